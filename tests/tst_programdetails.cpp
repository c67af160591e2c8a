/*
 * Drives the program details screen through its public handlers and properties while a stubbed
 * feed answers its requests and fakes record what it shares, opens and reports. A test registers
 * its answers first, then starts the app, pushes the screen and waits until no feed request is
 * pending, before it compares state. Most tests go through open(), which loads no window and fixes
 * the stage size; those that need real items, layout timing or scrolling load the window
 * themselves. The fixture is rebuilt before each test or data row, so request counts and recorded
 * shares start from nothing.
 */
#include "TestPictures.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureImageProvider.h"
#include "views/details/ProgramDetails.h"

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QTest>

namespace {
// The first path answers with the header, the about rows and the first episodes; the second is
// asked for further episodes as the list nears its end.
const QString programPath = QStringLiteral("/SorvanTvFeeds/getProgram.aspx");
const QString pagePath = QStringLiteral("/SorvanTvFeeds/getProgramLoadMore.aspx");
// Used both to recognise a WhatsApp address and to strip its front, so that only the encoded text
// is left to decode.
const QString whatsAppPrefix = QStringLiteral("whatsapp://send?text=");

// A program answer with only the header block, for the share texts.
QByteArray namedProgram(const QString& name)
{
    // The escaping keeps the answer well-formed XML for names such as "Tom & Jerry", which travels
    // as "Tom &amp;amp; Jerry" and is read back as typed. There is a single arg() call, so a
    // percent sign in the name is never taken for a further place marker.
    return QStringLiteral("<Root><Program><HeaderInfo><Item><ProgramName>%1</ProgramName>"
                          "<LastEpisodeID>0</LastEpisodeID></Item></HeaderInfo></Program></Root>")
        .arg(name.toHtmlEscaped())
        .toUtf8();
}

// A PNG shaded from `from` at the top left to `to` at the bottom right.
QByteArray png(int width, int height, const QColor& from, const QColor& to)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    // A new QImage holds undefined pixels; this fill covers its whole rectangle, so none of them
    // reach the PNG.
    painter.fillRect(image.rect(), gradient);
    painter.end();
    // The leading :: is needed: inside this namespace the plain name finds the four-argument
    // function above and hides the global one that takes an image.
    return ::png(image);
}

// Episode rows numbered from `first`, as a program's answer and its further pages hold them.
QByteArray episodeItems(int first, int count)
{
    QByteArray items;
    for (int i = first; i < first + count; ++i) {
        // Row 11 gets the ID 1011, the title number 11 and the thumbnail episode11.png. The first
        // arg() fills %1 and the second fills %2 in both its places, so the order of the calls
        // matters.
        items += QStringLiteral("<Item><ID>%1</ID><ProgramId>12</ProgramId>"
                                "<ProgramName>عالم الأطفال</ProgramName><Title>الحلقة %2</Title>"
                                "<PublishingDate>01/03/2024</PublishingDate>"
                                "<Thumbnail>episode%2.png</Thumbnail></Item>")
                     .arg(1000 + i)
                     .arg(i)
                     .toUtf8();
    }
    return items;
}
} // namespace

// Each slot with a _data partner runs once per row of it. The helpers above the slots rely on f
// being filled by init(), and those that scroll share m_scrollY, so a test never has to keep
// positions itself.
class TestProgramDetails : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    // The last position reported by scrollToEnd(). It grows with each report, so that a screen
    // staying silent cannot be put down to a repeated position.
    double m_scrollY = 0;

    // The home screen, then the program details pushed with `request`, at a stage 375 wide
    // (Ratio 0.5), once its program answer has been handled.
    ProgramDetails* open(const QVariantMap& request, const FeedAnswer& answer)
    {
        // The answer has to be in place before the push, because the screen asks for its program
        // once it is opened.
        f->stub.answer(programPath, answer);
        f->app->metrics()->setStageSize(375, 667);
        // QVERIFY returns without a value when it fails and so cannot be used in a function that
        // returns a pointer; qFatal ends the whole run instead.
        if (!f->startApp())
            qFatal("no home answer");
        f->app->navigator()->pushScreen(ScreenKind::ProgramDetails, request);
        auto* details = qobject_cast<ProgramDetails*>(f->app->navigator()->activeScreen());
        // Waits on the pending count and not on isLoaded(), which stays false after a failed
        // answer; failedProgramLeavesTheScreenEmpty() opens the screen through here too.
        if (!details || !f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }))
            qFatal("no program answer");
        return details;
    }

    // Opens program 12 with a stored answer. The request has no EpisodesOpen, so the screen starts
    // on its about tab, and tests of paging must switch tabs first.
    ProgramDetails* open12(const QString& fixture = QStringLiteral("program_full.xml"))
    {
        return open({ { "ProgID", 12 } }, FeedAnswer::file(fixture));
    }

    // Reports a scroll position 100 from the end of the content, a new one every time.
    void scrollToEnd(ProgramDetails* details)
    {
        m_scrollY += 10;
        // The arguments are position, content height and view height. The first report is 10, 710
        // and 600, which leaves 710 - 600 - 10 = 100 below the view; the content grows with the
        // position, so every later report leaves the same 100.
        details->scrollPositionChanged(m_scrollY, m_scrollY + 100 + 600, 600);
    }

    // Scrolls to the end and waits for the page request and its answer.
    void nextPage(ProgramDetails* details)
    {
        // The count is taken before scrolling because a pending count of zero also holds before
        // any request has gone out; only one request more, with nothing pending, means the page
        // was asked for and answered. A QVERIFY that fails here leaves this helper but not the
        // test that called it, which is still marked as failed.
        const int asked = f->stub.requestCount(pagePath);
        scrollToEnd(details);
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount(pagePath) == asked + 1
                && f->app->feeds()->pendingCount() == 0;
        }));
    }

    // Gives back the decoded text of the last address opened. Anything wrong comes back as a text
    // in angle brackets, so the caller's QCOMPARE fails and prints the reason beside the text it
    // expected.
    QString sharedWhatsAppText() const
    {
        if (f->fakes.opener.opened.isEmpty())
            return QStringLiteral("<nothing opened>");
        // The fully encoded form keeps the escapes as they travel; a decoded form would hide a
        // character that had been left unescaped.
        const QString address = f->fakes.opener.opened.last().toString(QUrl::FullyEncoded);
        if (!address.startsWith(whatsAppPrefix))
            return QStringLiteral("<not WhatsApp: %1>").arg(address);
        const QString encoded = address.mid(whatsAppPrefix.size());
        // Nothing the receiving side could read as a delimiter may travel unescaped.
        for (QChar c : encoded) {
            // isLetterOrNumber() also accepts Arabic letters, hence the limit of 128: they have to
            // arrive as UTF-8 escapes. The percent sign is let through because it begins each
            // escape.
            if (!(c.isLetterOrNumber() && c.unicode() < 128)
                && !QStringLiteral("-._~%").contains(c))
                return QStringLiteral("<unescaped '%1' in %2>").arg(c).arg(encoded);
        }
        // Turns "Tom%20%26%20Jerry" back into "Tom & Jerry". A plus sign is not read as a space
        // here, and a bare one has already been turned away by the loop.
        return QUrl::fromPercentEncoding(encoded.toUtf8());
    }

    QString programUrl(int id) const
    {
        // For id 12 this is the stub's base address followed by /program/12/, the link that the
        // share texts are expected to carry.
        return f->stub.base().toString() + QStringLiteral("/program/%1/").arg(id);
    }

private slots:
    void init()
    {
        // emplace() destroys a fixture still held before it builds the new one, so no state passes
        // from one row to the next.
        f.emplace();
        m_scrollY = 0;
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void requestAndScreenView_data()
    {
        QTest::addColumn<QVariant>("progId");
        QTest::addColumn<QString>("sent");
        QTest::newRow("number") << QVariant(12) << "12";
        QTest::newRow("text") << QVariant(QStringLiteral("25")) << "25";
        // Digits typed in either Arabic form must reach the feed as ASCII "25", as must the same
        // program given as a number or as plain text.
        QTest::newRow("arabic-indic digits") << QVariant(QStringLiteral("٢٥")) << "25";
        QTest::newRow("eastern arabic-indic digits") << QVariant(QStringLiteral("۲۵")) << "25";
    }

    void requestAndScreenView()
    {
        QFETCH(QVariant, progId);
        QFETCH(QString, sent);
        ProgramDetails* details
            = open({ { "ProgID", progId } }, FeedAnswer::file("program_full.xml"));
        // Takes the request as the stub received it, so the comparisons below cover what was
        // really sent and not what the screen holds.
        const FeedRequest asked = f->stub.lastRequest(programPath);
        QCOMPARE(asked.formValue("ProgID"), sent);
        QCOMPARE(asked.formValue("top"), QStringLiteral("10"));
        // The label joins the normalised id with the program's name. The name comes from the
        // answer, so this view can only be recorded once the answer has been handled.
        QCOMPARE(f->fakes.analytics.screenViews.last(),
            QStringLiteral("UA-1:program/%1/عالم الأطفال").arg(sent));
        QCOMPARE(details->programUrl(), programUrl(sent.toInt()));
    }

    void answerFillsTheScreen()
    {
        ProgramDetails* details = open12();
        QVERIFY(details->isLoaded());
        QCOMPARE(details->programName(), QStringLiteral("عالم الأطفال"));
        QCOMPARE(details->dateTime(), QStringLiteral("كل جمعة الساعة 10:00"));
        QVERIFY(details->description().contains("<IMG src="));
        // The answer names only the picture; the screen puts the configured images location in
        // front of it.
        QCOMPARE(
            details->headerPicture(), QUrl(f->app->settings().ProgramsImagesLocation + "kids.png"));
        QCOMPARE(details->LastEpisodeID(), 345);
        QCOMPARE(details->episodes()->count(), 10);
        // Ten rows of 145 design units at Ratio 0.5 make 725 pixels. The figure depends on the
        // stage width of 375 set in open().
        QCOMPARE(details->listHeight(), 10 * 145 * 0.5);
        QCOMPARE(details->aboutRows()->count(), 3);
        QCOMPARE(details->aboutRows()->at(1).value("PropertyValue").toString(),
            QStringLiteral("سارة أحمد"));
        // Two separate things: "shown" means the program has an episodes tab to offer, "visible"
        // means that tab is the one selected. Here it is offered while the about tab is selected,
        // which the colours below confirm.
        QVERIFY(details->episodesTabShown());
        QVERIFY(!details->episodesTabVisible());
        QCOMPARE(details->aboutLabelColor(), QStringLiteral("#f15524"));
        QCOMPARE(details->aboutBarColor(), QStringLiteral("#f15524"));
        QCOMPARE(details->episodesLabelColor(), QStringLiteral("#000000"));
        QCOMPARE(details->episodesBarColor(), QStringLiteral("#f4f4f2"));
    }

    void failedProgramLeavesTheScreenEmpty()
    {
        // The stub is given a fixture name that stands for no stored answer, so the request fails:
        // the message appears, and the name, tab and episodes stay as empty as before.
        ProgramDetails* details = open12("missing-on-purpose.xml");
        QCOMPARE(details->messageText(), QStringLiteral("Connetction error"));
        QVERIFY(details->messageVisible());
        QVERIFY(!details->isLoaded());
        QVERIFY(details->programName().isEmpty());
        QVERIFY(!details->episodesTabShown());
        QCOMPARE(details->episodes()->count(), 0);
    }

    void pagesFollowOneAnother()
    {
        ProgramDetails* details = open12();
        // Pages are asked for only while the episodes tab is selected; without this tap nextPage()
        // would wait for a request that never comes.
        details->lblEpisodes_clickHandler();
        f->stub.enqueue(pagePath, FeedAnswer::file("episodes_page3.xml"));
        nextPage(details);
        FeedRequest asked = f->stub.lastRequest(pagePath);
        QCOMPARE(asked.formValue("ProgID"), QStringLiteral("12"));
        // The "li" value tells the feed where the next page starts: 10 after the first ten
        // episodes.
        QCOMPARE(asked.formValue("li"), QStringLiteral("10"));
        QCOMPARE(asked.formValue("top"), QStringLiteral("10"));
        QCOMPARE(details->episodes()->count(), 13);
        QCOMPARE(details->episodes()->at(10).value("ID").toString(), QStringLiteral("1011"));
        // The three appended rows add 217.5 to the first 725, giving 942.5.
        QCOMPARE(details->listHeight(), 10 * 145 * 0.5 + 3 * 145 * 0.5);
        QCOMPARE(details->state(), QStringLiteral("normal"));

        nextPage(details);
        // The index moves on by the page size and not by the rows received: 20 is asked for
        // although the list holds only 13.
        QCOMPARE(f->stub.lastRequest(pagePath).formValue("li"), QStringLiteral("20"));
    }

    void pagingEndsForGood_data()
    {
        QTest::addColumn<FeedAnswer>("page");
        QTest::addColumn<QString>("message");
        // Both an empty page and a failed one end the paging; they differ only in the message,
        // which stays empty when the feed simply has no more.
        QTest::newRow("empty") << FeedAnswer::xml(QByteArrayLiteral("<Root/>")) << "";
        QTest::newRow("fault") << FeedAnswer::error(500) << "Connetction error";
    }

    void pagingEndsForGood()
    {
        QFETCH(FeedAnswer, page);
        QFETCH(QString, message);
        ProgramDetails* details = open12();
        details->lblEpisodes_clickHandler();
        f->stub.answer(pagePath, page);
        nextPage(details);
        QCOMPARE(details->messageText(), message);
        QCOMPARE(details->episodes()->count(), 10);
        // The index does not advance for a page that brought nothing.
        QCOMPARE(details->LastIndex, 10);
        // Two further reports at new positions near the end, either of which would ask again if
        // paging were still on. The total of one request shows that neither did.
        scrollToEnd(details);
        scrollToEnd(details);
        QCOMPARE(f->app->feeds()->pendingCount(), 0);
        QCOMPARE(f->stub.requestCount(pagePath), 1);
    }

    void noPagingOnTheAboutTab()
    {
        ProgramDetails* details = open12();
        // A position near the end would ask for a page on the episodes tab; here the selected tab
        // alone holds it back.
        scrollToEnd(details);
        QCOMPARE(f->app->feeds()->pendingCount(), 0);
        // Back on the about tab after visiting the episodes, still nothing.
        details->lblEpisodes_clickHandler();
        details->lblAbout_clickHandler();
        scrollToEnd(details);
        QCOMPARE(f->app->feeds()->pendingCount(), 0);
        QCOMPARE(f->stub.requestCount(pagePath), 0);
    }

    void episodesOpen_data()
    {
        QTest::addColumn<QVariant>("episodesOpen");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("tabShown");
        QTest::addColumn<bool>("onEpisodes");
        QTest::newRow("asked") << QVariant(1) << "program_full.xml" << true << true;
        // The flag counts whether it comes as the number 1 or as the text "1".
        QTest::newRow("asked as text") << QVariant("1") << "program_full.xml" << true << true;
        QTest::newRow("not asked") << QVariant(0) << "program_full.xml" << true << false;
        // Asking for the episodes of a program that has none leaves the about tab selected, since
        // there is no other tab to select.
        QTest::newRow("no episodes") << QVariant(1) << "program_no_episodes.xml" << false << false;
    }

    void episodesOpen()
    {
        QFETCH(QVariant, episodesOpen);
        QFETCH(QString, fixture);
        QFETCH(bool, tabShown);
        QFETCH(bool, onEpisodes);
        ProgramDetails* details = open(
            { { "ProgID", 12 }, { "EpisodesOpen", episodesOpen } }, FeedAnswer::file(fixture));
        QCOMPARE(details->episodesTabShown(), tabShown);
        QCOMPARE(details->episodesTabVisible(), onEpisodes);
        // One tab is always highlighted: the episodes label and the about bar must change in
        // opposite directions.
        QCOMPARE(details->episodesLabelColor(), onEpisodes ? "#f15524" : "#000000");
        QCOMPARE(details->aboutBarColor(), onEpisodes ? "#f4f4f2" : "#f15524");
    }

    void answerWithoutHeader()
    {
        ProgramDetails* details = open12("program_no_header.xml");
        // Without a header there is no name to report, so no program view may be recorded at all,
        // not even one with an empty name. as_const keeps the loop from detaching the shared
        // container.
        for (const QString& view : std::as_const(f->fakes.analytics.screenViews))
            QVERIFY2(!view.contains("program/"), qPrintable(view));
        QCOMPARE(details->LastEpisodeID(), 0);
        QCOMPARE(details->episodes()->count(), 2);
        // A LastEpisodeID of 0 means there is no episode to go to, so the call must push no screen
        // and the depth must stay the same.
        const int depth = f->app->navigator()->depth();
        details->GoToLastEpisode();
        QCOMPARE(f->app->navigator()->depth(), depth);
    }

    // The program's name is a field a label lays out, cut at 4096 characters; its description
    // is HTML and keeps up to 262144.
    void longTextsAreCut_data()
    {
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("descriptionLength");
        QTest::addColumn<int>("nameKept");
        QTest::addColumn<int>("descriptionKept");
        QTest::newRow("three megabyte name") << 3'000'000 << 100 << 4096 << 100;
        QTest::newRow("long description") << 100 << 10'000 << 100 << 10'000;
        // The 300,000 characters sent are cut to 262,144, while the 10,000 of the row before pass
        // whole, although they exceed the 4096 allowed for a name.
        QTest::newRow("description over its limit") << 100 << 300'000 << 100 << 262144;
    }

    void longTextsAreCut()
    {
        QFETCH(int, nameLength);
        QFETCH(int, descriptionLength);
        QFETCH(int, nameKept);
        QFETCH(int, descriptionKept);
        // The filler is plain ASCII, so a length in bytes here equals the length in characters
        // that size() gives for the QString later.
        const QByteArray answer = "<Root><Program><HeaderInfo><Item><ProgramName>"
            + QByteArray(nameLength, 'n') + "</ProgramName><ProgramLongDescription>"
            + QByteArray(descriptionLength, 'd')
            + "</ProgramLongDescription><LastEpisodeID>0</LastEpisodeID></Item></HeaderInfo>"
              "</Program></Root>";
        ProgramDetails* details = open({ { "ProgID", 12 } }, FeedAnswer::xml(answer));
        QCOMPARE(details->programName().size(), nameKept);
        QCOMPARE(details->description().size(), descriptionKept);
    }

    void lastEpisodeOpensTheEpisode()
    {
        ProgramDetails* details
            = open({ { "ProgID", "12" } }, FeedAnswer::file("program_full.xml"));
        details->GoToLastEpisode();
        Navigator* navigator = f->app->navigator();
        QCOMPARE(navigator->activeScreen()->kind(), ScreenKind::EpisodeView);
        // depth() - 1 is the index of the topmost record, that of the screen just pushed. Its
        // request must carry the LastEpisodeID 345 from the answer and the program 12 it was
        // opened from.
        const QVariantMap pushed = *navigator->record(navigator->depth() - 1).request;
        QCOMPARE(pushed.value("EpisodeID"), QVariant(345));
        QCOMPARE(pushed.value("ProgID"), QVariant(12));
    }

    // Opened on its episodes by an answer that comes after the view's first layout pass: the tab
    // loader goes with the content's fade-in, 600 + 150 ms after that pass, not 600 ms after the
    // answer, and no loader stands over content fully shown.
    void episodesOpenedByTheAnswerLeaveWithTheContent()
    {
        // The program path is answered now but put on hold just before the push, so the test
        // itself decides when the answer arrives.
        f->stub.answer(programPath, FeedAnswer::file(QStringLiteral("program_full.xml")));
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->settle(1000);
        f->stub.hold(programPath);
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 12 }, { "EpisodesOpen", 1 } });
        auto* details = qobject_cast<ProgramDetails*>(f->app->navigator()->activeScreen());
        QVERIFY(details);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        // Lets the first layout pass happen and 200 ms go by before the answer is released, so
        // that the two possible starting points of the timer lie clearly apart.
        f->settle(200);
        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        QVERIFY(details->episodesTabVisible());
        // The loader has to be found on screen at this point; otherwise an opacity of 0 at the end
        // would say nothing about it having gone away.
        QQuickItem* loader = f->ui->shown(QStringLiteral("TopTabsLoader"));
        QVERIFY(loader);

        // 600 + 150 ms after the push and its first layout pass, with a frame to spare.
        f->settle(600 + 150 + 20 - 200);
        // By now 200 + 570 = 770 ms have passed since the push, just over the 750 needed. Counted
        // from the answer it would be only 570, short of 600, and the loader would still stand
        // over the content.
        QCOMPARE(details->contentOpacity(), 1.0);
        QCOMPARE(loader->opacity(), 0.0);
        QCOMPARE(details->topLoaderOpacity(), 0.0);
    }

    void tabTapsOnTheShownTabDoNothing()
    {
        ProgramDetails* details = open12();
        // No window is loaded here, so the test reports the layout pass itself; the waiting time
        // of the first loader runs from this call.
        details->updateCompleteHandler(50);
        f->settle(600 + Screen::fadeMs + 50);
        QCOMPARE(details->topTabsLoaderOpacity(), 0.0);

        details->lblAbout_clickHandler();
        f->settle(100);
        QVERIFY(!details->episodesTabVisible());
        QCOMPARE(details->topTabsLoaderOpacity(), 0.0);

        // A real change of tab brings the loader back: it is fully opaque once the fade is over,
        // and has faded out again after the 600 ms and a second fade.
        details->lblEpisodes_clickHandler();
        f->settle(Screen::fadeMs + 20);
        QVERIFY(details->episodesTabVisible());
        QCOMPARE(details->topTabsLoaderOpacity(), 1.0);
        f->settle(600 + Screen::fadeMs);
        QCOMPARE(details->topTabsLoaderOpacity(), 0.0);

        // The tab is already selected, so a second tap must not start the loader again; after 100
        // ms a restarted one would show an opacity above 0.
        details->lblEpisodes_clickHandler();
        f->settle(100);
        QVERIFY(details->episodesTabVisible());
        QCOMPARE(details->topTabsLoaderOpacity(), 0.0);
    }

    void shares_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("latin") << "Kids";
        QTest::newRow("arabic") << "عالم الأطفال";
        QTest::newRow("spaces") << "Tom and Jerry";
        // The ampersand, hash, plus and percent each have a meaning inside an address. Left raw,
        // "Tom & Jerry" would end the text value at the ampersand.
        QTest::newRow("ampersand") << "Tom & Jerry";
        QTest::newRow("hash") << "#1 Show";
        QTest::newRow("plus") << "C++ 100%";
    }

    void shares()
    {
        QFETCH(QString, name);
        ProgramDetails* details = open({ { "ProgID", 12 } }, FeedAnswer::xml(namedProgram(name)));
        const QString link = programUrl(12);
        details->btnWhatsAppShare_clickHandler();
        QCOMPARE(sharedWhatsAppText(), name + u' ' + link);

        details->btnFBShare_clickHandler();
        details->btnTwitterShare_clickHandler();
        const auto& shares = f->fakes.sharing.shares;
        // Two entries in the order of the taps. Facebook gets the name alone with the link beside
        // it, whereas the Twitter text repeats the link after the name.
        QCOMPARE(shares.size(), 2);
        QCOMPARE(shares.at(0).network, FakeSocialSharing::Network::Facebook);
        QCOMPARE(shares.at(0).text, name);
        QCOMPARE(shares.at(0).link, QUrl(link));
        QCOMPARE(shares.at(1).network, FakeSocialSharing::Network::Twitter);
        QCOMPARE(shares.at(1).text, name + u' ' + link);
        QCOMPARE(shares.at(1).link, QUrl(link));
        // The sharing is set up once per share, so two taps leave two entries.
        QCOMPARE(f->fakes.sharing.setups.size(), 2);
        QCOMPARE(f->fakes.sharing.setups.at(0).facebookAppId, QStringLiteral("test-FacebookAppID"));
        QCOMPARE(f->fakes.sharing.setups.at(0).second, QString());
    }

    void sharingNeedsFacebookSupport_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("facebook");
        // Either flag alone is enough to stop both composers: with only Facebook lacking, the
        // Twitter button does nothing either.
        QTest::newRow("unsupported") << false << true;
        QTest::newRow("no facebook") << true << false;
    }

    void sharingNeedsFacebookSupport()
    {
        QFETCH(bool, supported);
        QFETCH(bool, facebook);
        f->fakes.sharing.supported = supported;
        f->fakes.sharing.facebook = facebook;
        ProgramDetails* details = open12();
        details->btnFBShare_clickHandler();
        details->btnTwitterShare_clickHandler();
        QVERIFY(f->fakes.sharing.shares.isEmpty());
        QVERIFY(f->fakes.sharing.setups.isEmpty());
        // WhatsApp goes through the system, not the share composers.
        details->btnWhatsAppShare_clickHandler();
        QCOMPARE(sharedWhatsAppText(), QStringLiteral("عالم الأطفال ") + programUrl(12));
    }

    void shareBeforeTheAnswer()
    {
        // open() cannot serve here, as it waits for the answer; the hold keeps the screen in the
        // state before its program is known.
        f->stub.hold(programPath);
        QVERIFY(f->startApp());
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 12 } });
        auto* details = qobject_cast<ProgramDetails*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        details->btnWhatsAppShare_clickHandler();
        // The name is still empty, so the text begins with the space that joins it to the link.
        // The link is already complete because its id comes from the request.
        QCOMPARE(sharedWhatsAppText(), u' ' + programUrl(12));
        details->btnFBShare_clickHandler();
        QCOMPARE(f->fakes.sharing.shares.size(), 1);
        QCOMPARE(f->fakes.sharing.shares.at(0).text, QString());
    }

    // A launch address for a program the feed does not have: the screen says so in one line,
    // with no picture, name, tabs or share buttons.
    void programNotFound_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("found");
        QTest::newRow("empty program") << QByteArray("<Root><Program/></Root>") << false;
        QTest::newRow("no program") << QByteArray("<Root/>") << false;
        QTest::newRow("empty blocks") << QByteArray(
            "<Root><Program><HeaderInfo/><AirTime/><AllEpisodes/><AboutProgram/>"
            "</Program></Root>") << false;
        // The counterpart to the rows above: a name alone is enough for the program to count as
        // found.
        QTest::newRow("name only") << namedProgram(QStringLiteral("Kids")) << true;
    }

    void programNotFound()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, found);
        f->stub.answer(programPath, FeedAnswer::xml(answer));
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QVERIFY(f->startApp());
        f->settle(400);
        // The address is delivered while the app is running and has settled on the home screen;
        // its number must then come back as the ProgID of the feed request below.
        f->fakes.launch.deliver({ QStringLiteral("sorvantv://Programs-99999") });
        auto* details = qobject_cast<ProgramDetails*>(f->app->navigator()->activeScreen());
        QVERIFY(details);
        // isLoaded() turns true for an answer without a program as well; only a failed request
        // leaves it false.
        QVERIFY(f->waitFor(
            [&] { return details->isLoaded() && f->app->feeds()->pendingCount() == 0; }));
        f->settle(1500);
        QCOMPARE(f->stub.lastRequest(programPath).formValue("ProgID"), QStringLiteral("99999"));
        QQuickItem* view = f->ui->shown(QStringLiteral("ProgramDetails"));
        QVERIFY(view);
        QQuickItem* line = f->ui->shown(QStringLiteral("lblProgramMissing"), view);
        // The line and the usual controls exclude each other: the line exists exactly when the
        // program was not found, and the five items checked below exactly when it was.
        QCOMPARE(line != nullptr, !found);
        if (line) {
            QCOMPARE(
                line->property("text").toString(), QStringLiteral("تعذّر العثور على هذا البرنامج"));
            QCOMPARE(line->property("textFormat").toInt(), int(Qt::PlainText));
        }
        for (const char* name :
            { "btnFBShare", "btnTwitterShare", "btnWhatsAppShare", "lblProgName", "lblAbout" })
            QVERIFY2((f->ui->shown(QLatin1String(name), view) != nullptr) == found, name);
    }

    // A finger scrolls a program's episodes down through four pages, 40 pixels a frame: each
    // further page is asked for once the end of the list is a screen's height below the view,
    // so that its rows and pictures have the time a screen's height takes to scroll to come in.
    void scrollAsksForThePagesAScreenAhead()
    {
        f->stub.answer(programPath,
            FeedAnswer::xml("<ProgramDetails><Program><HeaderInfo><Item><ID>12</ID>"
                            "<ProgramName>عالم الأطفال</ProgramName><LastEpisodeID>1001"
                            "</LastEpisodeID></Item></HeaderInfo><AllEpisodes>"
                + episodeItems(1, 10) + "</AllEpisodes></Program></ProgramDetails>"));
        // Queues the pages starting at 11, 21 and 31, which with the ten rows of the first answer
        // make 40. Queued answers are used up in the order they were added.
        for (int first = 11; first <= 31; first += 10) {
            f->stub.enqueue(pagePath,
                FeedAnswer::xml("<ProgramEpisodes><Program><AllEpisodes>" + episodeItems(first, 10)
                    + "</AllEpisodes></Program></ProgramEpisodes>"));
        }
        // The empty page that ends the paging; it is why four requests are expected for three
        // pages of rows.
        f->stub.enqueue(pagePath, FeedAnswer::xml(QByteArrayLiteral("<Root/>")));
        FeedAnswer picture;
        picture.contentType = "image/png";
        picture.body = png(160, 90, QColor("#1a499a"), QColor("#f15524"));
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->settle(400);
        // Set only after the home screen has settled; from here on the episode thumbnails, which
        // have no answers of their own, are served this picture.
        f->stub.setDefaultAnswer(picture);
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 12 }, { "EpisodesOpen", 1 } });
        auto* details = qobject_cast<ProgramDetails*>(f->app->navigator()->activeScreen());
        QVERIFY(details);
        QVERIFY(f->waitFor(
            [&] { return details->isLoaded() && f->app->feeds()->pendingCount() == 0; }));
        f->settle(1500);
        QQuickItem* list = f->ui->shown(QStringLiteral("MainScroller"));
        QVERIFY(list);

        double lastY = list->property("contentY").toDouble();
        // Returns an empty text while all is well and otherwise the message that fails the test.
        const auto checkPage = [&]() -> QString {
            const double y = list->property("contentY").toDouble();
            const bool moved = y != lastY;
            lastY = y;
            const double viewBottom = y + list->height();
            // The content of a list view need not begin at 0, so its end is the origin plus the
            // height.
            const double contentEnd
                = list->property("originY").toDouble() + list->property("contentHeight").toDouble();
            const int pagesIn = int(list->property("count").toInt()) / 10;
            // Nothing is due on a frame that did not move, nor while more than a view's height is
            // left below.
            if (!moved || contentEnd - viewBottom > list->height() || pagesIn >= 5)
                return QString();
            // Asked for at once, on this frame's scroll.
            if (f->stub.requestCount(pagePath) < pagesIn && f->app->feeds()->pendingCount() == 0)
                return QStringLiteral("page %1 not asked for, %2 px from the end")
                    .arg(pagesIn + 1)
                    .arg(contentEnd - viewBottom);
            // Waits for the page before the finger moves on, so that the next frame is judged
            // against the new length of the list.
            if (!f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }))
                return QStringLiteral("page %1 not in").arg(pagesIn + 1);
            f->settle(0);
            return QString();
        };
        // Drags of 480 pixels, 40 a frame, each let go with the finger still.
        const QString missing = f->scrollToEnd(
            list, { .step = 40, .fromBottom = 20, .rest = 200, .coastFrames = 60 }, checkPage);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(list->property("atYEnd").toBool());
        QCOMPARE(list->property("count").toInt(), 40);
        QCOMPARE(f->stub.requestCount(pagePath), 4);
    }

    // The real window: the tabs and a share button by their names, pages appended while only
    // the rows near the viewport exist.
    void inTheWindow()
    {
        f->stub.answer("/uploadImages/ProgramsImages/kids.png",
            png(800, 450, QColor("#1a499a"), QColor("#f15524")), 200, "image/png");
        // Thirteen thumbnails cover the ten first episodes and the three of the further page. The
        // hue i * 25 ends at 325, inside the range below 360 that fromHsv() accepts.
        for (int i = 1; i <= 13; ++i) {
            f->stub.answer(QStringLiteral("/uploadImages/ProgramsImages/episode%1.png").arg(i),
                png(320, 180, QColor("#0d2a5c"), QColor::fromHsv(i * 25, 160, 220)), 200,
                "image/png");
        }
        f->stub.answer(programPath, FeedAnswer::file("program_full.xml"));
        // answer() here serves every page request alike, so the list keeps growing by three rows a
        // time and never meets an empty page.
        f->stub.answer(pagePath, FeedAnswer::file("episodes_page3.xml"));
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QVERIFY(f->startApp());
        f->settle(400);
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 12 } });
        auto* details = qobject_cast<ProgramDetails*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor(
            [&] { return details->isLoaded() && f->app->feeds()->pendingCount() == 0; }));
        // The fetch count guards against passing too early: nothing is pending before the first
        // picture is asked for either.
        QVERIFY(f->waitFor([&] {
            return f->app->pictures()->fetchCount() > 0 && f->app->pictures()->pendingCount() == 0;
        }));
        f->settle(1500);
        QVERIFY(f->ui->tap("btnWhatsAppShare"));
        QCOMPARE(sharedWhatsAppText(), QStringLiteral("عالم الأطفال ") + programUrl(12));

        // Down to the tabs, which the description has pushed below the window. The list no longer
        // keeps to its top, as after the user's drag.
        QQuickItem* scroller = f->ui->findItem("MainScroller");
        QVERIFY(scroller);
        scroller->setProperty("stayAtTop", false);
        const double originY = scroller->property("originY").toDouble();
        const double end
            = originY + scroller->property("contentHeight").toDouble() - scroller->height();
        // Content shorter than the window would give an end above the origin; the maximum then
        // keeps the list at its top.
        scroller->setProperty("contentY", std::max(originY, end));
        f->settle(50);
        // Measured in scene coordinates before the tap, so that the same item can be compared
        // after the tab's content has been exchanged.
        const double tabsAt = f->ui->findItem("lblEpisodes")->mapToScene(QPointF()).y();
        QVERIFY(f->ui->tap("lblEpisodes"));
        QVERIFY(details->episodesTabVisible());
        // The switch keeps the tabs where they were.
        QVERIFY(qAbs(f->ui->findItem("lblEpisodes")->mapToScene(QPointF()).y() - tabsAt) < 1);
        f->settle(1500);
        QVERIFY(
            f->waitFor([&] { return f->ui->findItem("HorizontalArticleLstRender") != nullptr; }));

        // Each scroll to the end asks for a page; one that lands near the end again may ask once
        // more.
        while (details->episodes()->count() < 10 + 3 * 12) {
            // Read before scrolling, so the wait below ends only when rows were really added. If
            // none come, the QVERIFY leaves the test and the loop cannot run on forever.
            const int before = details->episodes()->count();
            QMetaObject::invokeMethod(scroller, "positionViewAtEnd");
            QVERIFY(f->waitFor([&] { return details->episodes()->count() > before; }));
            f->settle(50);
        }
        // Reaching 46 rows takes twelve pages of three. The first asked for index 10 and each
        // later one for ten more, so the twelfth, at position 11, asks for 10 + 11 * 10 = 120.
        QCOMPARE(f->stub.requests(pagePath).at(11).formValue("li"), QStringLiteral("120"));
        int rows = 0;
        // The content item may have other children than rows, so they are told apart by object
        // name.
        for (QQuickItem* child :
            scroller->property("contentItem").value<QQuickItem*>()->childItems())
            rows += child->objectName() == QLatin1String("HorizontalArticleLstRender");
        // At least 46 episodes are in the model, so fewer than 30 row items shows that rows far
        // from the view are not kept; more than 0 shows that the name matched at all.
        QVERIFY2(rows > 0 && rows < 30, qPrintable(QString::number(rows)));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after it for
// its meta-object to be built.
QTEST_MAIN(TestProgramDetails)
#include "tst_programdetails.moc"
