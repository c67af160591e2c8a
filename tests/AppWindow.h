#pragma once

#include "QmlHarness.h"
#include "app/SorvanTvMobileApp.h"
#include "pictures/PictureImageProvider.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <memory>

// Loads the app's real window, Main.qml, into an offscreen window of `size` over `app`, with the
// app's picture provider. The engine must go after the harness and before the app.
inline bool loadAppWindow(SorvanTvMobileApp* app, std::unique_ptr<QQmlEngine>& engine,
    std::unique_ptr<QmlHarness>& ui, QSize size)
{
    engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    PictureImageProvider::install(engine.get(), app->pictures());
    ui = std::make_unique<QmlHarness>(engine.get());
    if (!ui->load(QUrl(QStringLiteral("qrc:/SorvanTv/Main.qml"))))
        return false;
    ui->window()->resize(size);
    return true;
}
