#include "feeds/FeedDocument.h"

#include <QTest>

class TestFeedDocument : public QObject
{
    Q_OBJECT

    static FeedDocument home()
    {
        return *FeedDocument::parse(R"(<?xml version="1.0" encoding="utf-8"?>
<Anything>
  <controls>
    <LatestShows>
      <Item><ID>57</ID><ProgramId>12</ProgramId><Title>حلقة أولى</Title></Item>
      <Item><ID>58</ID><ProgramId>12</ProgramId><Title>حلقة ثانية</Title></Item>
      <Other><ID>99</ID></Other>
    </LatestShows>
    <control1/>
  </controls>
  <controls><LatestShows><Item><ID>1000</ID></Item></LatestShows></controls>
</Anything>)");
    }

private slots:
    // An answer nested deeper than any feed writes is refused as a whole, and at once: 100,000
    // levels in 700 KB once froze the interface for over a minute.
    void deepNestingIsRefused_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("four levels, as the feed writes") << 4 << true;
        QTest::newRow("sixty levels") << 60 << true;
        QTest::newRow("a thousand levels") << 1000 << false;
        QTest::newRow("a hundred thousand levels") << 100000 << false;
    }

    void deepNestingIsRefused()
    {
        QFETCH(int, levels);
        QFETCH(bool, accepted);
        const QByteArray body = QByteArray("<a>").repeated(levels) + QByteArray("x")
            + QByteArray("</a>").repeated(levels);
        const std::optional<FeedDocument> document = FeedDocument::parse(body);
        QCOMPARE(document.has_value(), accepted);
        if (accepted)
            QCOMPARE(document->text(QStringLiteral("a/a/a").left(qMin(levels - 1, 3) * 2 - 1)),
                QStringLiteral("x"));
    }

    void lists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("items of a container")
            << "controls/LatestShows/Item" << QStringList { "57", "58" };
        QTest::newRow("empty container") << "controls/control1/Item" << QStringList {};
        QTest::newRow("missing container") << "controls/control2/Item" << QStringList {};
        QTest::newRow("missing top") << "nothing/LatestShows/Item" << QStringList {};
        QTest::newRow("names are case-sensitive") << "controls/latestshows/Item" << QStringList {};
        QTest::newRow("root name is not a step")
            << "Anything/controls/LatestShows/Item" << QStringList {};
    }

    void lists()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, ids);
        QStringList found;
        for (const FeedRecord& record : home().list(path))
            found << record.text(QStringLiteral("ID"));
        QCOMPARE(found, ids);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("arabic field") << "controls/LatestShows/Item/Title"
                                      << "حلقة أولى";
        QTest::newRow("missing field") << "controls/LatestShows/Item/Thumbnail"
                                       << "";
        QTest::newRow("missing path") << "a/b/c"
                                      << "";
    }

    void texts()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(home().text(path), text);
    }

    void recordFields()
    {
        const FeedRecord first = home().first(QStringLiteral("controls/LatestShows/Item"));
        QCOMPARE(first.fields().value("ProgramId").toString(), QStringLiteral("12"));
        QVERIFY(home().first(QStringLiteral("controls/none")).isNull());
        QVERIFY(home().first(QStringLiteral("controls/none")).fields().isEmpty());
    }

    void refusesWhatIsNotXml_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("html error page") << QByteArray("<html><body>Server Error");
        QTest::newRow("plain text") << QByteArray("Connection refused");
        QTest::newRow("cut short") << QByteArray("<Root><controls><Item>");
        // Well-formed, but a page for a browser: a captive portal's login, a proxy's notice.
        QTest::newRow("login page") << QByteArray(
            "<!DOCTYPE html><html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Login"
            "</title></head><body><form><input name=\"code\"/></form></body></html>");
        QTest::newRow("html in capitals") << QByteArray("<HTML><BODY>Sign in</BODY></HTML>");
        QTest::newRow("prefixed html")
            << QByteArray("<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:body/></h:html>");
    }

    void refusesWhatIsNotXml()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!FeedDocument::parse(body));
    }

    // Only the root is judged: a field named html, or a description holding a page, is data.
    void htmlBelowTheRootIsData()
    {
        const std::optional<FeedDocument> document = FeedDocument::parse(
            "<Root><html>field</html><Item><Description><![CDATA[<html><body>x</body></html>]]>"
            "</Description></Item></Root>");
        QVERIFY(document);
        QCOMPARE(document->text(QStringLiteral("html")), QStringLiteral("field"));
        QCOMPARE(document->text(QStringLiteral("Item/Description")),
            QStringLiteral("<html><body>x</body></html>"));
    }
};

QTEST_GUILESS_MAIN(TestFeedDocument)
#include "tst_feeddocument.moc"
