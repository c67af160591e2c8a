#pragma once

#include "SorvanTvMobileApp.h"

#include <QQmlEngine>

// Shows QML the application object that main made, as the singleton App.
struct AppSingleton
{
    Q_GADGET
    QML_FOREIGN(SorvanTvMobileApp)
    QML_SINGLETON
    QML_NAMED_ELEMENT(App)

public:
    static SorvanTvMobileApp* create(QQmlEngine*, QJSEngine* engine)
    {
        SorvanTvMobileApp* app = SorvanTvMobileApp::instance();
        Q_ASSERT(app);
        // The engine must not take it over.
        engine->setObjectOwnership(app, QJSEngine::CppOwnership);
        return app;
    }
};
