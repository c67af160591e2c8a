#pragma once

#include "EventWait.h"
#include "FakePlatform.h"
#include "FeedStub.h"
#include "LoopbackOnly.h"
#include "app/Navigator.h"
#include "app/SorvanTvMobileApp.h"
#include "settings/AppSettings.h"
#include "views/home/HomeView.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <memory>

// The application object on the recording fakes, pointed at a FeedStub. Make one per test
// function, after the QGuiApplication. From the first one on, the program connects to loopback
// addresses only (LoopbackOnly).
struct AppFixture
{
    FakePlatform fakes;
    FeedStub stub;
    QNetworkAccessManager network;
    std::unique_ptr<SorvanTvMobileApp> app;

    static QMap<QString, QString> settingsFor(const QUrl& base)
    {
        QMap<QString, QString> values;
        for (const QString& key : AppSettings::requiredKeys())
            values.insert(key, QStringLiteral("test-") + key);
        values.insert(QStringLiteral("DomainName"), base.toString());
        values.insert(QStringLiteral("FeedPassword"), QStringLiteral("TestPass1234"));
        values.insert(QStringLiteral("GAAnalyticsAccount"), QStringLiteral("UA-1"));
        values.insert(QStringLiteral("LiveLinksLocation"),
            base.toString() + QStringLiteral("/provider/getlivemobilefeeds.aspx"));
        return values;
    }

    AppSettings settings() const
    {
        return *AppSettings::fromValues(settingsFor(stub.base()), nullptr);
    }

    AppFixture()
    {
        LoopbackOnly::install(&network);
        // Every screen's first request gets an empty, well-formed answer unless a test says else.
        stub.setDefaultAnswer(FeedAnswer::xml(QByteArrayLiteral("<Root/>")));
        app = std::make_unique<SorvanTvMobileApp>(settings(), fakes.platform(), &network);
    }

    ~AppFixture() { app.reset(); }

    // Starts the app, which opens the home screen, and waits until the home screen has had its
    // answer and the requests that follow it are done. A test that goes on to other screens starts
    // the app this way: the home answer would otherwise come when the network chooses, in the
    // middle of what the test looks at (the last screen view recorded, the requests counted).
    bool startApp()
    {
        app->start();
        auto* home = qobject_cast<HomeView*>(app->navigator()->activeScreen());
        return home
            && waitFor([&] { return home->answered() && app->feeds()->pendingCount() == 0; });
    }

    // Lets queued answers and deferred deletions run, frame by frame on the virtual clock.
    void settle(qint64 ms = 50) { fakes.clock.advance(ms); }

    // Waits for loopback network traffic (real sockets take real time) until `done` holds, moving
    // no virtual time: see waitForEvent().
    template <typename Done> bool waitFor(Done done)
    {
        return waitForEvent(std::function<bool()>(done), &fakes.clock);
    }
};
