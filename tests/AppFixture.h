#pragma once

#include "FakePlatform.h"
#include "FeedStub.h"
#include "app/AppSettings.h"
#include "app/SorvanTvMobileApp.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <memory>

// The application object on the recording fakes, pointed at a FeedStub. Make one per test
// function, after the QGuiApplication.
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
        // Every screen's first request gets an empty, well-formed answer unless a test says else.
        stub.setDefaultAnswer(FeedAnswer::xml(QByteArrayLiteral("<Root/>")));
        app = std::make_unique<SorvanTvMobileApp>(settings(), fakes.platform(), &network);
    }

    ~AppFixture() { app.reset(); }

    // Lets queued answers and deferred deletions run, frame by frame on the virtual clock.
    void settle(qint64 ms = 50) { fakes.clock.advance(ms); }

    // Waits for loopback network traffic (real sockets take real time) until `done` holds.
    template <typename Done> bool waitFor(Done done)
    {
        return QTest::qWaitFor(
            [&] {
                fakes.clock.advance(1);
                return done();
            },
            10'000);
    }
};
