#include "DemoNotice.h"

QString DemoNotice::text() const
{
    if (m_settingsFile.isEmpty())
        return {};
    // The path reads left to right inside the Arabic line: a left-to-right mark on each side
    // keeps its first "/" before it. (Qt 6.4's layout leaves a neutral at the start of an
    // isolate or an embedding on the paragraph's side, so the path would read "tmp/.../".)
    return QStringLiteral("يعمل التطبيق على بيانات تجريبية. لربطه بخادم القناة اكتب إعداداته في "
                          "الملف \u200E%1\u200E")
        .arg(m_settingsFile);
}

void DemoNotice::show(const QString& settingsFile)
{
    m_settingsFile = settingsFile;
    m_shown = true;
    emit changed();
}

void DemoNotice::dismiss()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}
