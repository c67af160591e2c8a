#include "AppWindow.h"

#include "SorvanTvMobileApp.h"
#include "feeds/EngineNetwork.h"
#include "pictures/PictureImageProvider.h"
#include "theme/ThemePalette.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace AppWindow {

void prepareApplication()
{
    QGuiApplication::setFont(QFont(ThemePalette::bodyFont));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

void addFaces()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    QDirIterator fonts(QStringLiteral(":/SorvanTv/fonts"));
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

QQuickWindow* load(QQmlApplicationEngine& engine, EngineNetwork& network, SorvanTvMobileApp& app)
{
    engine.setNetworkAccessManagerFactory(&network);
    engine.addImportPath(QStringLiteral("qrc:/"));
    PictureImageProvider::install(&engine, app.pictures());
    engine.load(QUrl(QStringLiteral("qrc:/SorvanTv/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
}

} // namespace AppWindow
