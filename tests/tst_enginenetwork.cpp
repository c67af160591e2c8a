#include "EventWait.h"
#include "FeedStub.h"
#include "TestPictures.h"
#include "feeds/EngineNetwork.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

// Pictures that the QML engine loads by itself follow the feed client's redirect policy.
class TestEngineNetwork : public QObject
{
    Q_OBJECT

    // The status an Image ends with for `source`, loaded by an engine with our network.
    static int imageStatus(const QUrl& source)
    {
        EngineNetwork network;
        QQmlEngine engine;
        engine.setNetworkAccessManagerFactory(&network);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { }", QUrl());
        std::unique_ptr<QObject> image(
            component.createWithInitialProperties({ { QStringLiteral("source"), source } }));
        // Image.Loading is 2: waits for the loopback answer. A wait that gives up leaves 2, which
        // no case expects.
        waitForEvent([&] { return image->property("status").toInt() != 2; });
        return image->property("status").toInt();
    }

private slots:
    void redirects_data()
    {
        QTest::addColumn<bool>("sameOrigin");
        QTest::addColumn<int>("status");
        QTest::newRow("same origin is followed") << true << 1; // Image.Ready
        QTest::newRow("other origin is refused") << false << 3; // Image.Error
    }

    void redirects()
    {
        QFETCH(bool, sameOrigin);
        QFETCH(int, status);
        FeedStub site;
        FeedStub elsewhere;
        FeedStub& target = sameOrigin ? site : elsewhere;
        target.answer(QStringLiteral("/picture.png"), png(8, 8, Qt::blue), 200, "image/png");
        site.answer(QStringLiteral("/moved.png"),
            FeedAnswer::redirect(target.url(QStringLiteral("/picture.png")).toEncoded()));

        QCOMPARE(imageStatus(site.url(QStringLiteral("/moved.png"))), status);
        QCOMPARE(elsewhere.requestCount(QStringLiteral("/picture.png")), 0);
    }
};

QTEST_MAIN(TestEngineNetwork)
#include "tst_enginenetwork.moc"
