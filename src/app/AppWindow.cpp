#include "AppWindow.h"

#include "SorvanTvMobileApp.h"
#include "feeds/EngineNetwork.h"
#include "pictures/PictureImageProvider.h"
#include "theme/ThemePalette.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace {

// "NotoKufiArabic-Bold" is the face "Noto Kufi Arabic": the family's words run together before
// the style.
QString familyOfFile(const QString& baseName)
{
    QString family;
    for (const QChar c : baseName.section(u'-', 0, 0)) {
        if (c.isUpper() && !family.isEmpty())
            family += u' ';
        family += c;
    }
    return family;
}

bool systemHas(const QString& family)
{
    const QStringList styles = QFontDatabase::styles(family);
    return styles.contains(QStringLiteral("Regular")) && styles.contains(QStringLiteral("Bold"));
}

} // namespace

namespace AppWindow {

void prepareApplication()
{
    QGuiApplication::setFont(QFont(ThemePalette::bodyFont));
    // Left to itself, the font system takes these signs from one face after an Arabic letter and
    // from another on their own (a date), opening both in both weights.
    for (const QString& family : ThemePalette::faces)
        QFont::insertSubstitution(family, ThemePalette::signsFont);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

void addFaces()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    // A face the system has already, in both weights, is the system's: the embedded copy would
    // only be loaded into memory beside it (Debian's fonts are these same files). Going through
    // the embedded faces' folder brings most of their megabyte of bytes into memory, so it is
    // not gone through at all when the system has the three.
    const auto system = [](const QString& family) { return systemHas(family); };
    if (std::all_of(std::begin(ThemePalette::faces), std::end(ThemePalette::faces), system))
        return;
    QDirIterator fonts(QStringLiteral(":/SorvanTv/fonts"));
    while (fonts.hasNext()) {
        const QString file = fonts.next();
        if (!systemHas(familyOfFile(QFileInfo(file).completeBaseName())))
            QFontDatabase::addApplicationFont(file);
    }
}

QSize parseSize(const QString& text)
{
    // Most starts give no size: the pattern is not compiled for them, before the first frame.
    if (text.isEmpty())
        return {};
    static const QRegularExpression form(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    return { match.captured(1).toInt(), match.captured(2).toInt() };
}

QQuickWindow* load(QQmlApplicationEngine& engine, EngineNetwork& network, SorvanTvMobileApp& app,
    QSize size, const std::function<void(QQuickWindow*)>& place)
{
    // Set before the window's bindings run, so that the first layout is already at this size.
    QVariantMap initial;
    if (size.isValid()) {
        initial.insert(QStringLiteral("width"), size.width());
        initial.insert(QStringLiteral("height"), size.height());
    }
    if (place)
        initial.insert(QStringLiteral("visible"), false);
    engine.setInitialProperties(initial);
    engine.setNetworkAccessManagerFactory(&network);
    engine.addImportPath(QStringLiteral("qrc:/"));
    PictureImageProvider::install(&engine, app.pictures());
    engine.load(QUrl(QStringLiteral("qrc:/SorvanTv/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    // A size under the window's smallest is taken up to it, as a desktop's window manager would.
    if (window && window->size() != window->size().expandedTo(window->minimumSize()))
        window->resize(window->size().expandedTo(window->minimumSize()));
    if (window && place) {
        place(window);
        window->setVisible(true);
    }
    return window;
}

} // namespace AppWindow
