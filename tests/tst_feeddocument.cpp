/*
 * Checks how feed XML is read: which bodies are accepted, how paths find records and texts, how
 * number texts are converted and where long texts are cut. Bodies go through
 * FeedDocument::parse(), which gives an empty optional when it refuses one; an accepted document
 * is then asked for lists, records or texts by a path of element names below the root. Most tests
 * are pairs of a data table and a short check, with limits tested at the last value allowed and
 * the first one past it. No network or screen takes part.
 */
#include "feeds/FeedDocument.h"

#include <QElapsedTimer>
#include <QTest>

class TestFeedDocument : public QObject
{
    Q_OBJECT

    static FeedDocument home()
    {
        // Dereferenced without a check because the sample is well-formed. The literal opens right
        // with the XML declaration, which may not stand behind a line break. The element named
        // Other, the empty control1 and the second controls are there to be left out of results.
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
        // The limit is 64 elements open at once.
        QTest::newRow("63 levels") << 63 << true;
        QTest::newRow("64 levels, the limit") << 64 << true;
        QTest::newRow("65 levels, one past") << 65 << false;
        QTest::newRow("a thousand levels") << 1000 << false;
        QTest::newRow("a hundred thousand levels") << 100000 << false;
    }

    void deepNestingIsRefused()
    {
        QFETCH(int, levels);
        QFETCH(bool, accepted);
        // The text sits in the innermost element, so an accepted document can show that it was
        // read all the way down.
        const QByteArray body = QByteArray("<a>").repeated(levels) + QByteArray("x")
            + QByteArray("</a>").repeated(levels);
        const std::optional<FeedDocument> document = FeedDocument::parse(body);
        QCOMPARE(document.has_value(), accepted);
        // Takes up to three steps below the root: 4 levels give left(5), "a/a/a", which is the
        // innermost element. With 64 levels the same path stops at the fourth, so text() must also
        // gather text from elements further down. An accepted row needs at least two levels for
        // the path to work.
        if (accepted)
            QCOMPARE(document->text(QStringLiteral("a/a/a").left(qMin(levels - 1, 3) * 2 - 1)),
                QStringLiteral("x"));
    }

    void lists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("ids");
        // Gives 57 and 58 and nothing else: 99 is not in an Item, and 1000 is in the second
        // controls, which the path does not enter.
        QTest::newRow("items of a container")
            << "controls/LatestShows/Item" << QStringList { "57", "58" };
        // An empty container and a missing one give the same empty list, so a caller cannot tell
        // them apart.
        QTest::newRow("empty container") << "controls/control1/Item" << QStringList {};
        QTest::newRow("missing container") << "controls/control2/Item" << QStringList {};
        QTest::newRow("missing top") << "nothing/LatestShows/Item" << QStringList {};
        QTest::newRow("names are case-sensitive") << "controls/latestshows/Item" << QStringList {};
        // Paths start below the root, whose own name does not matter to them.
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
        // Two items have a title; the first in document order is taken.
        QTest::newRow("arabic field") << "controls/LatestShows/Item/Title"
                                      << "حلقة أولى";
        // A missing field reads as empty text and is no error.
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
        // The document is a temporary that is gone after this statement, so a record has to stay
        // usable without it.
        const FeedRecord first = home().first(QStringLiteral("controls/LatestShows/Item"));
        QCOMPARE(first.fields().value("ProgramId").toString(), QStringLiteral("12"));
        QVERIFY(home().first(QStringLiteral("controls/none")).isNull());
        // A null record can still be asked for its fields and has none.
        QVERIFY(home().first(QStringLiteral("controls/none")).fields().isEmpty());
    }

    // Whole numbers as the feed writes identifiers, in Latin or Arabic-Indic digits.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("latin") << "12" << 12;
        QTest::newRow("arabic-indic") << "١٢" << 12;
        // These digits have other code points than those of the row above, though both sets are
        // read alike.
        QTest::newRow("eastern arabic-indic") << "۱۲" << 12;
        QTest::newRow("spaces") << " ١٢ " << 12;
        QTest::newRow("minus") << "-٣" << -3;
        QTest::newRow("zero first") << "٠٠٧" << 7;
        // Zero stands for what cannot be read, so it cannot be told from a real 0. A fraction is
        // not cut down to 1 but refused.
        QTest::newRow("fraction") << "1.5" << 0;
        // The text must be a number to its end; the 12 in front is not used.
        QTest::newRow("letters") << "١٢a" << 0;
        QTest::newRow("empty") << "" << 0;
        // Above 2,147,483,647, the largest int; the result is 0, not a wrapped or capped value.
        QTest::newRow("too large") << "٩٩٩٩٩٩٩٩٩٩٩" << 0;
    }

    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(feedNumber(text), number);
    }

    // What reads as a number, as the contact form's send answer means it.
    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number"); // NaN: not a number
        // NaN marks the rows where no number is expected. It does not equal even itself, so the
        // test asks qIsNaN() instead of comparing.
        const double none = qQNaN();
        QTest::newRow("one") << "1" << 1.0;
        QTest::newRow("one point zero") << "1.0" << 1.0;
        QTest::newRow("trailing point") << "1." << 1.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        // Ten times a tenth: texts are compared by value, so this is as good a 1 as "1".
        QTest::newRow("exponent") << "10e-1" << 1.0;
        QTest::newRow("capital exponent") << "1E2" << 100.0;
        QTest::newRow("signs") << "+1e+0" << 1.0;
        QTest::newRow("spaces") << " \t1\n" << 1.0;
        QTest::newRow("arabic-indic") << "١.٠" << 1.0;
        // Read in base 16: 1 * 16 + 15 = 31. A sign in front, as in a later row, makes it no
        // number.
        QTest::newRow("hexadecimal") << "0x1F" << 31.0;
        QTest::newRow("infinity") << "-Infinity" << -qInf();
        // Too large for a double still counts as a number and becomes infinity; too small becomes
        // 0.
        QTest::newRow("huge") << "1e999" << qInf();
        QTest::newRow("tiny") << "1e-999" << 0.0;
        // Empty text is no number here, whereas feedNumber() turns it into 0.
        QTest::newRow("empty") << "" << none;
        QTest::newRow("point alone") << "." << none;
        QTest::newRow("sign alone") << "+" << none;
        QTest::newRow("two points") << "1.0.0" << none;
        // Spaces are dropped at the ends but not inside.
        QTest::newRow("inner space") << "1 0" << none;
        QTest::newRow("word") << "true" << none;
        QTest::newRow("signed hexadecimal") << "-0x1" << none;
        QTest::newRow("exponent without digits") << "1e" << none;
    }

    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        const std::optional<double> read = feedDecimal(text);
        // An empty optional is the sole sign of "not a number", so it has to match the NaN rows
        // exactly.
        QCOMPARE(read.has_value(), !qIsNaN(number));
        if (read)
            QCOMPARE(*read, number);
    }

    // A field is cut to what a label can lay out (a 3 MB title once cost 113 MiB), ending in
    // "…"; an HTML description to what a rich text can; a text read whole (the notification
    // reader's) to a limit of its own, also ending in "…". A cut never splits a character of two
    // units.
    void longTextsAreCut_data()
    {
        // One character in two UTF-16 units, the kind that a cut could split.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        // Five units with its space, so 40 repeats make the 200 expected in the first row.
        const QString arabic = QStringLiteral("حلقة ");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("inPieces"); // text, an element inside it, more text
        QTest::addColumn<QString>("kind"); // label, rich or reader
        QTest::addColumn<int>("kept"); // characters of the value kept, before any "…"
        QTest::newRow("arabic title") << arabic.repeated(40) << false << "label" << 200;
        QTest::newRow("title at the limit") << QString(4096, u'a') << false << "label" << 4096;
        // The limit of 4096 includes the ellipsis: of 4097 units, 4095 are kept and "…" fills the
        // last place.
        QTest::newRow("title one over") << QString(4097, u'a') << false << "label" << 4095;
        QTest::newRow("three megabyte title")
            << QString(3'000'000, u'a') << false << "label" << 4095;
        // A cut after 4095 units would fall between the two units of the emoji, so the whole pair
        // goes and 4094 are kept.
        QTest::newRow("pair across the cut")
            << QString(4094, u'a') + emoji + u'b' << false << "label" << 4094;
        // Here the pair takes units 4094 and 4095, so the cut falls just behind it and it stays.
        QTest::newRow("pair before the cut")
            << QString(4093, u'a') + emoji + QStringLiteral("bc") << false << "label" << 4095;
        // 5000 units, with an element after the first 2500: the limit holds for the joined text,
        // since neither piece alone passes it.
        QTest::newRow("title in pieces") << arabic.repeated(1000) << true << "label" << 4095;
        QTest::newRow("pair across the cut, in pieces")
            << QString(4094, u'a') + emoji + u'b' << true << "label" << 4094;
        QTest::newRow("description past a field's limit")
            << arabic.repeated(2000) << false << "rich" << 10000;
        // A cut description gets no ellipsis, so all 262144 units are its own text.
        QTest::newRow("description over its limit")
            << QString(300'000, u'a') << false << "rich" << 262144;
        // The pair would end at unit 262145, one past the limit, so it is left out whole.
        QTest::newRow("description pair across the cut")
            << QString(262143, u'a') + emoji << true << "rich" << 262143;
        QTest::newRow("message past a field's limit")
            << arabic.repeated(1607).left(8033) << false << "reader" << 8033;
        QTest::newRow("message at its limit") << QString(65536, u'a') << false << "reader" << 65536;
        // Again one place goes to the ellipsis: 65535 + 1 = 65536.
        QTest::newRow("message over its limit")
            << QString(300'000, u'a') << true << "reader" << 65535;
    }

    void longTextsAreCut()
    {
        QFETCH(QString, value);
        QFETCH(bool, inPieces);
        QFETCH(QString, kind);
        QFETCH(int, kept);
        QString content = value;
        // The middle of a value in pieces must not fall inside the emoji, or the markup would
        // split it. Values go into the XML without escaping, so they may not contain "<" or "&".
        if (inPieces)
            content.insert(value.size() / 2, QStringLiteral("<b/>"));
        const auto document = FeedDocument::parse(
            QStringLiteral("<Root><Item><Title>%1</Title></Item></Root>").arg(content).toUtf8());
        QVERIFY(document);
        const QString path = QStringLiteral("Item/Title");
        const QString text = kind == u"rich" ? document->richText(path)
            : kind == u"reader"              ? document->first("Item").readerText("Title")
                                             : document->text(path);
        // An ellipsis is expected when something was cut, and not for rich text.
        const bool ellipsis = kind != u"rich" && kept < value.size();
        const QString expected = value.left(kept) + (ellipsis ? QStringLiteral("…") : QString());
        // The sizes are compared first, so a failure prints two numbers; QVERIFY then checks the
        // content without printing texts of up to 262144 units.
        QCOMPARE(text.size(), expected.size());
        QVERIFY(text == expected);
        // fields() has to cut a value just as text() does.
        if (kind == u"label")
            QVERIFY(document->first("Item").fields().value("Title").toString() == text);
    }

    void refusesWhatIsNotXml_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("html error page") << QByteArray("<html><body>Server Error");
        QTest::newRow("plain text") << QByteArray("Connection refused");
        // Well-formed as far as it goes, but its elements are still open at the end.
        QTest::newRow("cut short") << QByteArray("<Root><controls><Item>");
        // Well-formed, but a page for a browser: a captive portal's login, a proxy's notice.
        QTest::newRow("login page") << QByteArray(
            "<!DOCTYPE html><html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Login"
            "</title></head><body><form><input name=\"code\"/></form></body></html>");
        // The root's name is matched without regard to case, though paths into a document are
        // case-sensitive.
        QTest::newRow("html in capitals") << QByteArray("<HTML><BODY>Sign in</BODY></HTML>");
        // The prefix is set aside: what counts is the name behind it.
        QTest::newRow("prefixed html")
            << QByteArray("<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:body/></h:html>");
        // Portal pages without their html element.
        QTest::newRow("body root") << QByteArray("<body><p>Sign in</p></body>");
        QTest::newRow("div root") << QByteArray("<div class=\"portal\"><form/></div>");
        QTest::newRow("head root") << QByteArray("<HEAD><title>x</title></HEAD>");
    }

    void refusesWhatIsNotXml()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!FeedDocument::parse(body));
    }

    // What a screen cannot use is refused before it costs anything: an element of more than 32
    // attributes (Qt's reader checks them against each other: 200,000 took a minute), more
    // elements in one element than the endpoint's records, more than 512 element names.
    void refusesWhatNoScreenCanUse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("read");
        // Numbered names keep the attributes distinct, as XML demands; a repeat would get the body
        // refused for another reason.
        const auto some = [](int count) {
            QByteArray list;
            for (int i = 0; i < count; ++i)
                list += " a" + QByteArray::number(i) + "=\"1\"";
            return list;
        };
        const auto attributes = [&some](int count) {
            return "<Root" + some(count) + "><Item><ID>1</ID></Item></Root>";
        };
        const auto items = [](int count) {
            return "<Root><List>" + QByteArray("<Item><ID>1</ID></Item>").repeated(count)
                + "</List></Root>";
        };
        const auto names = [](int count) {
            QByteArray xml = "<Root>";
            for (int i = 0; i < count; ++i)
                xml += "<n" + QByteArray::number(i) + "/>";
            return xml + "</Root>";
        };
        QTest::newRow("32 attributes") << attributes(32) << 100 << true;
        QTest::newRow("33 attributes") << attributes(33) << 100 << false;
        QTest::newRow("200000 attributes") << attributes(200'000) << 100 << false;
        // The limit holds for an element below the root too: 40 attributes are over 32.
        QTest::newRow("attributes of a nested element")
            << "<Root><Item" + some(40) + "/></Root>" << 100 << false;
        // A hundred equals signs in one quoted value are still one attribute. The rows that follow
        // do the same for comments, text and CDATA, where an equals sign belongs to no attribute.
        QTest::newRow("equals signs in quotes")
            << "<Root a=\"" + QByteArray("=").repeated(100) + "\"><Item/></Root>" << 100 << true;
        QTest::newRow("equals signs in a comment")
            << "<Root><!-- " + QByteArray("a=1 ").repeated(100) + "--></Root>" << 100 << true;
        QTest::newRow("equals signs in text")
            << "<Root><T>" + QByteArray("a=1 ").repeated(100) + "</T></Root>" << 100 << true;
        QTest::newRow("equals signs in cdata")
            << "<Root><T><![CDATA[<p " + QByteArray("a=1 ").repeated(100) + ">]]></T></Root>" << 100
            << true;
        // The declaration is accepted along with a root that has no content.
        QTest::newRow("declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><Root/>")
            << 100 << true;
        QTest::newRow("100 records") << items(100) << 100 << true;
        QTest::newRow("101 records") << items(101) << 100 << false;
        // The limit is the number passed to parse(), so the same kind of list passes or fails by
        // what its endpoint allows.
        QTest::newRow("50 records of the home") << items(50) << 50 << true;
        QTest::newRow("51 records of the home") << items(51) << 50 << false;
        QTest::newRow("20000 records") << items(20'000) << 300 << false;
        // The root's name counts as well: 511 children and Root make 512. The record limit of 600
        // is set above the number of children, so that it cannot be what refuses the next row.
        QTest::newRow("512 names") << names(511) << 600 << true;
        QTest::newRow("513 names") << names(512) << 600 << false;
    }

    void refusesWhatNoScreenCanUse()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, records);
        QFETCH(bool, read);
        QElapsedTimer timer;
        // The body was built with the data rows, so the time measured is that of parsing.
        timer.start();
        QCOMPARE(bool(FeedDocument::parse(body, records)), read);
        // A minute before; at once now, with room for a busy machine.
        QVERIFY2(timer.elapsed() < 2'000, qPrintable(QString::number(timer.elapsed())));
    }

    // Only the root is judged: a field named html, or a description holding a page, is data.
    void htmlBelowTheRootIsData()
    {
        // CDATA makes the page plain character data: its tags come back as text and are not read
        // as elements.
        const std::optional<FeedDocument> document = FeedDocument::parse(
            "<Root><html>field</html><Item><Description><![CDATA[<html><body>x</body></html>]]>"
            "</Description></Item></Root>");
        QVERIFY(document);
        QCOMPARE(document->text(QStringLiteral("html")), QStringLiteral("field"));
        QCOMPARE(document->text(QStringLiteral("Item/Description")),
            QStringLiteral("<html><body>x</body></html>"));
    }
};

// Starts without a GUI application, which parsing does not need. A test added here that uses
// windows or fonts would need another main macro.
QTEST_GUILESS_MAIN(TestFeedDocument)
#include "tst_feeddocument.moc"
