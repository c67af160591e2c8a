#include "DemoNotice.h"

QString DemoNotice::text() const
{
    if (m_settingsFile.isEmpty())
        return {};
    // The path reads left to right inside the Arabic line.
    return QStringLiteral("يعمل التطبيق على بيانات تجريبية. لربطه بخادم القناة اكتب إعداداته في "
                          "الملف \u2066%1\u2069")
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
