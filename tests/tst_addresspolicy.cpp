#include "FakePlatform.h"
#include "netrules/AddressPolicy.h"
#include "platform/CheckedPlatform.h"

#include <QSignalSpy>
#include <QTest>

// What may leave the app: the policy on a table of addresses, and the checked platform that puts
// it in front of the system opener and the web views.
class TestAddressPolicy : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakePlatform> fakes;

    static void addressTable()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<bool>("webView");

        const QString longPage
            = QStringLiteral("https://example.org/") + QString(10 * 1024, QLatin1Char('a'));
        QTest::newRow("https") << "https://example.org/program/25/" << true << true;
        QTest::newRow("http with port") << "http://127.0.0.1:8080/page" << true << true;
        QTest::newRow("capital scheme") << "HTTPS://example.org/" << true << true;
        QTest::newRow("tel") << "tel:+97150123456" << true << false;
        QTest::newRow("mailto") << "mailto:info@example.org" << true << false;
        QTest::newRow("whatsapp share")
            << "whatsapp://send?text=%D8%A3%D8%B7%D9%81%D8%A7%D9%84%20https://example.org/" << true
            << false;
        QTest::newRow("whatsapp other") << "whatsapp://call?phone=1" << false << false;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("javascript") << "javascript:alert(document.cookie)" << false << false;
        QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false << false;
        QTest::newRow("intent") << "intent://scan/#Intent;scheme=zxing;end" << false << false;
        QTest::newRow("own launch address") << "sorvantv://Programs-25" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("blank") << "   " << false << false;
        QTest::newRow("relative") << "/program/25/" << false << false;
        QTest::newRow("no host") << "http:///path" << false << false;
        QTest::newRow("ten kilobytes") << longPage << false << false;
        QTest::newRow("user and password") << "http://user:secret@example.org/" << false << false;
        QTest::newRow("user only") << "https://trusted.example@evil.example/" << false << false;
        QTest::newRow("tel empty") << "tel:" << false << false;
        QTest::newRow("ftp") << "ftp://example.org/file" << false << false;
    }

private slots:
    void init() { fakes = std::make_unique<FakePlatform>(); }
    void cleanup() { fakes.reset(); }

    void policy_data() { addressTable(); }
    void policy()
    {
        QFETCH(QString, address);
        QFETCH(bool, outside);
        QFETCH(bool, webView);
        QCOMPARE(AddressPolicy::mayOpenOutside(QUrl(address)), outside);
        QCOMPARE(AddressPolicy::mayShowInWebView(QUrl(address)), webView);
    }

    // The opener the app is given hands on only what the policy lets out, and says so.
    void checkedOpener_data() { addressTable(); }
    void checkedOpener()
    {
        QFETCH(QString, address);
        QFETCH(bool, outside);
        CheckedPlatform checked(fakes->platform());
        QCOMPARE(checked.platform().opener->open(QUrl(address)), outside);
        QCOMPARE(fakes->opener.opened.size(), outside ? 1 : 0);
    }

    // A refused address never reaches the platform's view, which reports a failed load.
    void checkedWebView_data() { addressTable(); }
    void checkedWebView()
    {
        QFETCH(QString, address);
        QFETCH(bool, webView);
        CheckedPlatform checked(fakes->platform());
        std::unique_ptr<NativeWebView> view = checked.platform().webViews->create();
        QVERIFY(view);
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->setViewport(QRect(0, 0, 720, 840));
        view->load(QUrl(address));
        QCOMPARE(fakes->webViews.record(0).viewports, QList<QRect> { QRect(0, 0, 720, 840) });
        QCOMPARE(fakes->webViews.record(0).loads.size(), webView ? 1 : 0);
        if (webView) {
            fakes->webViews.view(0)->finishLoad(true);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.at(0).at(0).toBool(), true);
        } else {
            QVERIFY(finished.wait(1000));
            QCOMPARE(finished.at(0).at(0).toBool(), false);
        }
    }

    // Of a long list of schemes, only those the opener takes get out, whatever the shape of the
    // address after them; the web view takes only web pages. Each scheme is tried as a page, a
    // number to dial, an e-mail address and a share, in small and capital letters.
    void onlyKnownSchemesPass_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<bool>("webView");
        for (const char* scheme : { "http", "https" })
            QTest::newRow(scheme) << scheme << true << true;
        for (const char* scheme : { "tel", "mailto", "whatsapp" })
            QTest::newRow(scheme) << scheme << true << false;
        for (const char* scheme :
            { "sms", "smsto", "mms", "mmsto", "fax", "callto", "sip", "sips", "skype", "facetime",
                "facetime-audio", "tg", "viber", "fb", "fb-messenger", "twitter", "instagram",
                "youtube", "market", "itms", "itms-apps", "itms-services", "intent", "android-app",
                "content", "file", "ftp", "ftps", "sftp", "ssh", "telnet", "ldap", "ldaps", "news",
                "nntp", "irc", "ircs", "xmpp", "geo", "maps", "webcal", "magnet", "bitcoin",
                "ms-settings", "shell", "javascript", "vbscript", "data", "blob", "about", "chrome",
                "chrome-extension", "view-source", "ws", "wss", "jar", "gopher", "feed", "rtsp",
                "rtmp", "mailtos", "telx", "httpx", "sorvantv", "x-apple-data-detectors", "qrc" })
            QTest::newRow(scheme) << scheme << false << false;
    }

    void onlyKnownSchemesPass()
    {
        QFETCH(QString, scheme);
        QFETCH(bool, outside);
        QFETCH(bool, webView);
        const QStringList shapes
            = { QStringLiteral("://example.org/page"), QStringLiteral(":+97150123456"),
                  QStringLiteral(":info@example.org"), QStringLiteral("://send?text=hello") };
        bool anyOutside = false;
        bool anyWebView = false;
        CheckedPlatform checked(fakes->platform());
        for (const QString& name : { scheme, scheme.toUpper() }) {
            for (const QString& shape : shapes) {
                const QUrl address(name + shape);
                const bool opened = checked.platform().opener->open(address);
                QCOMPARE(opened, AddressPolicy::mayOpenOutside(address));
                anyOutside = anyOutside || opened;
                anyWebView = anyWebView || AddressPolicy::mayShowInWebView(address);
            }
        }
        QCOMPARE(anyOutside, outside);
        QCOMPARE(anyWebView, webView);
        if (!outside)
            QVERIFY(fakes->opener.opened.isEmpty());
    }

    void otherServicesPassThrough()
    {
        const Platform inner = fakes->platform();
        CheckedPlatform checked(inner);
        QCOMPARE(checked.platform().clock, inner.clock);
        QCOMPARE(checked.platform().sharing, inner.sharing);
        QCOMPARE(checked.platform().idle, inner.idle);
        QCOMPARE(checked.platform().runtimeVersion, inner.runtimeVersion);
        QVERIFY(checked.platform().opener != inner.opener);
        QVERIFY(checked.platform().webViews != inner.webViews);
    }
};

QTEST_MAIN(TestAddressPolicy)
#include "tst_addresspolicy.moc"
