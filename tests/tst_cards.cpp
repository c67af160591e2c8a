/*
 * Checks where a card leads, which texts and picture it shows and whether it closes the menu,
 * first on bare Card objects and then on the QML cards drawn in a window. init() registers a plain
 * coloured picture with the stub, creates a new PictureCache, builds the UI over it and pushes the
 * schedule, so a test starts at navigation depth 2. A record built by episode() and altered by
 * with() goes into the card; the navigator's top record, the header's menu state, the cache's
 * counters and the stub's request counts show what came of it. Cards get no network of their own
 * here: pictures pass through the shared cache, whose fetch count therefore starts at zero in each
 * test.
 */
#include "TestPictures.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "components/Card.h"
#include "feeds/FeedListModel.h"
#include "pictures/PictureCache.h"

#include <QQuickItem>
#include <QTest>

namespace {

// Ends in a slash, so a file name can be appended as it is.
const QString picturesPath = QStringLiteral("/uploadImages/ProgramsImages/");
// The test pictures are filled with this one colour, so a single pixel tells a drawn picture from
// a placeholder.
const char* const pictureColour = "#1a499a";

// An episode record as the home and program feeds send it.
QVariantMap episode()
{
    // The three ids differ on purpose of the checks: 57, 12 and 903 show in a request which field
    // each value was taken from.
    return { { "ID", "57" }, { "ProgramId", "12" }, { "LastEpisodeID", "903" },
        { "Title", "الحلقة الأولى" }, { "ProgramName", "صباح الخير" },
        { "PublishingDate", "12 مايو 2024" }, { "Thumbnail", "p57.png" }, { "FromTime", "08:30" },
        { "ProgramTime", "45 دقيقة" }, { "NowVisible", "true" } };
}

// An invalid value, written {} or QVariant(), removes the field; QVariant("") is valid and leaves
// the field present but empty. The record is a copy, so the caller's map stays as it was.
QVariantMap with(QVariantMap record, const QString& field, const QVariant& value)
{
    if (value.isValid())
        record.insert(field, value);
    else
        record.remove(field);
    return record;
}

// The order of the values here has to match the order of the addColumn() calls in
// aTapLeadsByTheCardsRules_data(), since QTest pairs them by position.
void tapRow(const char* name, Card::Kind kind, const QString& type, const QString& target,
    const QVariantMap& record, ScreenKind screen, const QVariantMap& request, bool closesMenu)
{
    QTest::newRow(name) << kind << type << target << record << screen << request << closesMenu;
}

} // namespace

// The cards' rules on Card objects, then the four QML cards over the application object with
// their pictures served by the stub.
class TestCards : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    // The UI is built with a raw pointer to this cache, so the cache has to outlive it; cleanup()
    // keeps that order.
    std::unique_ptr<PictureCache> pictures;

    Navigator* nav() const { return f->app->navigator(); }
    // The record of the uppermost screen. It needs a depth of at least 1, which init() provides.
    NavRecord top() const { return nav()->record(nav()->depth() - 1); }

    // The menu counts as open only after its slide, so the wait comes before the check. Tests call
    // this to make both outcomes of a tap visible: the menu closing and the menu staying.
    void openMenu()
    {
        f->app->header()->ClickMenu();
        f->settle(AppHeader::menuSlideMs + 50);
        QVERIFY(f->app->header()->menuOpen());
    }

    // Calls the card's method by its name, without any QML item, so the data table can choose the
    // part that is tapped. An unknown name makes invokeMethod() return false and fails the check.
    void tap(Card& card, const QString& target)
    {
        QVERIFY(QMetaObject::invokeMethod(&card, target.toLatin1().constData()));
    }

    // Stops the whole test program when the item is missing, so callers may use the result without
    // a null check, also inside the conditions given to waitFor().
    QQuickItem* item(const char* name) const
    {
        QQuickItem* found = f->ui->findItem(QString::fromLatin1(name));
        if (!found)
            qFatal("no item named %s", name);
        return found;
    }

    QObject* load(const char* card, const QVariantMap& properties)
    {
        return f->loadModule(QStringLiteral("components/") + QLatin1String(card), properties);
    }

    // The colour the window shows at the centre of `name`, as drawn.
    QColor shownAt(const char* name) const
    {
        // The item's centre is mapped to the scene because the grabbed image covers the whole
        // window. Each call grabs a new image, so waitFor() can poll it: an image may report that
        // it is ready before a frame shows it.
        QQuickItem* target = item(name);
        const QPointF centre
            = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        return f->ui->window()->grabWindow().pixelColor(centre.toPoint());
    }

    bool imageReady(const char* name) const
    {
        return item(name)->property("status").toInt() == 1; // Image.Ready
    }

private slots:
    void init()
    {
        f.emplace();
        // The answer is registered before any card is loaded, so the first request already finds
        // it.
        f->stub.answer(picturesPath + "p57.png", png(800, 450, pictureColour), 200, "image/png");
        pictures = std::make_unique<PictureCache>();
        f->makeUi(pictures.get());
        QVERIFY(f->startApp());
        // The home screen closes the menu whenever it is covered; the cards are tapped over
        // another screen so that only their own rules move the menu.
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        f->settle(400);
    }

    // The UI goes first, while the cache it points to still exists, then the cache, and the
    // fixture is checked last.
    void cleanup()
    {
        f->dropUi();
        pictures.reset();
        QVERIFY_UI_TORN_DOWN(f);
    }

    void aTapLeadsByTheCardsRules_data()
    {
        QTest::addColumn<Card::Kind>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<ScreenKind>("screen");
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<bool>("closesMenu");

        const QVariantMap r = episode();
        // Two kinds of request. An episode is asked for by the record's ID as a number and its
        // ProgramId as the text it came as; a program is asked for by the record's ID alone, under
        // ProgID.
        const QVariantMap episode57 { { "EpisodeID", 57 }, { "ProgID", "12" } };
        const QVariantMap program57 { { "ProgID", 57 } };
        // An ID that is not a number becomes 0, and the tap still leads to the screen.
        const QVariantMap zero { { "ProgID", 0 } };
        const QVariantMap episode0 { { "EpisodeID", 0 }, { "ProgID", "12" } };
        // The play button takes LastEpisodeID as the episode and the record's own ID as the
        // program, so 903 goes with 57, not with ProgramId 12.
        const QVariantMap latest { { "EpisodeID", 903 }, { "ProgID", 57 } };
        const QVariantMap noLatest { { "EpisodeID", 0 }, { "ProgID", 57 } };
        const QString details = QStringLiteral("GoToDetails");
        const QString player = QStringLiteral("GoToVideoPlayer");
        const QString video = QStringLiteral("GoToVideoDetails");
        // A null string, which the test reads as "do not call setType()", so these rows cover the
        // card's default type.
        const QString unset;
        const ScreenKind ep = ScreenKind::EpisodeView;
        const ScreenKind pd = ScreenKind::ProgramDetails;
        using K = Card;

        // clang-format off
        tapRow("row, Episode",            K::Horizontal, "Episode", details, r, ep, episode57, true);
        tapRow("row, Program",            K::Horizontal, "Program", details, r, pd, program57, true);
        tapRow("row, unset",              K::Horizontal, unset,     details, r, pd, program57, true);
        // The type is compared with its case: "episode" does not count as "Episode" and leads to
        // the program.
        tapRow("row, episode",            K::Horizontal, "episode", details, r, pd, program57, true);
        tapRow("row, id not a number",    K::Horizontal, "Program", details,
               with(r, "ID", "abc"), pd, zero, true);
        tapRow("row, Episode without id", K::Horizontal, "Episode", details,
               with(r, "ID", {}), ep, episode0, true);
        // The tile is the one kind in this table that leaves the menu open.
        tapRow("tile, Episode",           K::LatestShow, "Episode", video, r, ep, episode57, false);
        tapRow("tile, unset",             K::LatestShow, unset,     video, r, pd, program57, false);
        tapRow("slider title",            K::BigSlider,  unset,     details, r, pd, program57, true);
        tapRow("slider play",             K::BigSlider,  unset,     player, r, ep, latest, true);
        // The field is there but empty, which gives episode 0 while the program id is kept.
        tapRow("slider play, no latest",  K::BigSlider,  unset,     player,
               with(r, "LastEpisodeID", ""), ep, noLatest, true);
        // A schedule entry leads to the program even when its type is Episode.
        tapRow("schedule, Episode",       K::Vertical,   "Episode", details, r, pd, program57, true);
        // clang-format on
    }

    void aTapLeadsByTheCardsRules()
    {
        QFETCH(Card::Kind, kind);
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QVariantMap, record);
        QFETCH(ScreenKind, screen);
        QFETCH(QVariantMap, request);
        QFETCH(bool, closesMenu);

        Card card;
        card.setContext(f->app->screenContext());
        card.setKind(kind);
        // isNull() and not isEmpty(), since only the null string means that the type is left
        // alone.
        if (!type.isNull())
            card.setType(type);
        card.setRecord(record);
        openMenu();

        tap(card, target);
        f->settle(AppHeader::menuSlideMs + 50);
        // The start screen, the schedule pushed by init() and the one screen this tap opened.
        QCOMPARE(nav()->depth(), 3);
        QCOMPARE(top().kind, screen);
        // The whole map is compared, so a surplus key fails as much as a missing one. A record
        // without a request counts as an empty map.
        QCOMPARE(top().request.value_or(QVariantMap()), request);
        QCOMPARE(f->app->header()->menuOpen(), !closesMenu);
    }

    void theSeparatorHidesOnTheFirstRowOnly_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("visible");
        QTest::newRow("first") << 0 << false;
        QTest::newRow("second") << 1 << true;
        QTest::newRow("third") << 2 << true;
    }

    void theSeparatorHidesOnTheFirstRowOnly()
    {
        QFETCH(int, index);
        QFETCH(bool, visible);
        Card card;
        // Index 7 comes first so that the tested index is a change, as on a reused card: going
        // from 7 to 0 has to hide a separator that was visible.
        card.setIndex(7);
        card.setIndex(index);
        QCOMPARE(card.separatorVisible(), visible);
    }

    void theNowShowingMarkNeedsExactlyTrue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("true") << QVariant("true") << true;
        QTest::newRow("capitalised") << QVariant("True") << false;
        QTest::newRow("upper case") << QVariant("TRUE") << false;
        QTest::newRow("false") << QVariant("false") << false;
        QTest::newRow("padded") << QVariant(" true") << false;
        QTest::newRow("empty") << QVariant("") << false;
        // The field is removed from a record that still has its others, so the mark set by the
        // record before has to go out. A wholly empty record behaves differently; see
        // anEmptyRecordChangesNothing().
        QTest::newRow("missing") << QVariant() << false;
    }

    void theNowShowingMarkNeedsExactlyTrue()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, shown);
        Card card;
        // A reused card follows its new record both ways.
        card.setRecord(with(episode(), "NowVisible", shown ? "false" : "true"));
        card.setRecord(with(episode(), "NowVisible", value));
        QCOMPARE(card.nowShowing(), shown);
    }

    void thePictureIsTheFolderThenTheFileName_data()
    {
        // The Arabic name with its space is expected unchanged, so the address is plain text
        // without percent encoding.
        QTest::addColumn<QVariant>("thumbnail");
        QTest::addColumn<QString>("file");
        QTest::newRow("file") << QVariant("p57.png") << "p57.png";
        QTest::newRow("arabic") << QVariant("صورة 1.jpg") << "صورة 1.jpg";
        QTest::newRow("missing: no picture") << QVariant() << "";
        QTest::newRow("empty: no picture") << QVariant("") << "";
    }

    void thePictureIsTheFolderThenTheFileName()
    {
        QFETCH(QVariant, thumbnail);
        QFETCH(QString, file);
        Card card;
        card.setContext(f->app->screenContext());
        card.setRecord(with(episode(), "Thumbnail", thumbnail));
        const QString folder = f->app->settings().ProgramsImagesLocation;
        QCOMPARE(folder, f->stub.base().toString() + picturesPath);
        // Without a file name the address is empty and not the bare folder, which would be fetched
        // like a picture.
        QCOMPARE(card.pictureAddress(), file.isEmpty() ? QString() : folder + file);
    }

    void theTextsFallBack_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date");
        // All five fields are filled, so the first case shows which one wins. Titles fall back
        // from Title to ProgramName to EpisodeTitle, dates from PublishingDate to Date to an empty
        // text.
        const QVariantMap full { { "Title", "أ" }, { "ProgramName", "ب" }, { "EpisodeTitle", "ج" },
            { "PublishingDate", "1" }, { "Date", "2" } };
        // Takes out the first choice of both the title and the date, so one case covers the second
        // step of each.
        const QVariantMap noTitle = with(with(full, "Title", {}), "PublishingDate", {});
        const QVariantMap onlyEpisodeTitle { { "EpisodeTitle", "ج" } };
        QTest::newRow("title, publishing date") << full << "أ"
                                                << "1";
        QTest::newRow("program name, date") << noTitle << "ب"
                                            << "2";
        QTest::newRow("episode title, no date") << onlyEpisodeTitle << "ج"
                                                << "";
    }

    void theTextsFallBack()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, title);
        QFETCH(QString, date);
        Card card;
        card.setRecord(record);
        QCOMPARE(card.title(), title);
        QCOMPARE(card.date(), date);
    }

    // An empty map is ignored rather than clearing the card: the id 57 and the mark stay from the
    // record before.
    void anEmptyRecordChangesNothing()
    {
        Card card;
        card.setRecord(episode());
        card.setRecord({});
        QCOMPARE(card.recordId(), 57);
        QVERIFY(card.nowShowing());
    }

    // Follows one picture from placeholder to drawn bitmap. Scaled to a width of 190, an 800 x 450
    // picture is 106.875 high, rounded to 107; at four bytes a pixel that takes 81,320 bytes in
    // the cache instead of 1,440,000.
    void aRowShowsItsCachedPictureAndOpensTheEpisode()
    {
        QVERIFY(load("HorizontalArticleLstRender",
            { { "record", episode() }, { "index", 0 }, { "cardType", "Episode" } }));
        QCOMPARE(item("HorizontalArticleLstRender")->height(), 145.0);
        QVERIFY(!item("ItemSeperator")->isVisible());
        QCOMPARE(item("lblTitle")->property("text").toString(), episode().value("Title"));
        QCOMPARE(item("lblDate")->property("text").toString(), episode().value("PublishingDate"));
        // Checked before anything waits, while the picture is still on its way; after the next
        // line the placeholder is already hidden.
        QVERIFY(item("Thumbnail_default")->isVisible());
        QVERIFY(f->waitFor([&] { return imageReady("ImgNews"); }));
        QVERIFY(!item("Thumbnail_default")->isVisible());
        QVERIFY(f->waitFor([&] { return shownAt("ImgNews") == QColor(pictureColour); }));
        QCOMPARE(pictures->fetchCount(), 1);
        // Decoded at the frame's 190 x 107, not at its own 800 x 450.
        QCOMPARE(pictures->cachedBytes(), qint64(190 * 107 * 4));

        openMenu();
        QVERIFY(f->ui->tap(item("HorizontalArticleLstRender")));
        f->settle(AppHeader::menuSlideMs + 50);
        QCOMPARE(top().kind, ScreenKind::EpisodeView);
        QCOMPARE(top().request->value("EpisodeID"), QVariant(57));
        QCOMPARE(top().request->value("ProgID"), QVariant("12"));
        QVERIFY(!f->app->header()->menuOpen());
    }

    void aFailedPictureLeavesThePlaceholder()
    {
        // The stub was given no answer for this file, so the fetch fails.
        const QVariantMap record = with(episode(), "Thumbnail", "missing.png");
        QVERIFY(load("HorizontalArticleLstRender", { { "record", record }, { "index", 1 } }));
        // Both counters are needed: nothing is pending before the fetch begins either, so a
        // pending count of zero alone could end the wait too early.
        QVERIFY(
            f->waitFor([&] { return pictures->fetchCount() == 1 && !pictures->pendingCount(); }));
        f->settle();
        QVERIFY(item("Thumbnail_default")->isVisible());
        QCOMPARE(item("ImgNews")->property("status").toInt(), 0); // Image.Null
        // The address is not asked for again while the app runs: the next card shows its
        // placeholder at once.
        f->makeUi();
        QVERIFY(load("BigSliderLstRender", { { "record", record }, { "index", 0 } }));
        // Read directly after loading, before the event loop has run again, so a second fetch that
        // was merely queued would show.
        QCOMPARE(pictures->pendingCount(), 0);
        f->settle();
        QVERIFY(item("Thumbnail_default")->isVisible());
        QVERIFY(!item("ImgPrograms")->isVisible());
        QCOMPARE(item("BigSliderLstRender")->height(), 422.0);
        QCOMPARE(item("BcSliderOverlay")->height(), 422.0);
        // The cache's count and the stub's are both checked: the first covers what the cache set
        // out to fetch, the second what reached the server.
        QCOMPARE(pictures->fetchCount(), 1);
        QCOMPARE(f->stub.requestCount(picturesPath + "missing.png"), 1);
    }

    // A record without a Thumbnail asks for no picture: the bare folder is none.
    void aCardWithoutPictureShowsThePlaceholderAtOnce_data()
    {
        // The picture item is named differently in the slider, so each row gives its name along
        // with the card's.
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("picture");
        QTest::newRow("row") << "HorizontalArticleLstRender"
                             << "ImgNews";
        QTest::newRow("slider") << "BigSliderLstRender"
                                << "ImgPrograms";
        QTest::newRow("entry") << "VerticalArticleLstRender"
                               << "ImgNews";
    }

    void aCardWithoutPictureShowsThePlaceholderAtOnce()
    {
        QFETCH(QString, card);
        QFETCH(QString, picture);
        const QVariantMap record = with(episode(), "Thumbnail", QVariant());
        QVERIFY(load(card.toLatin1().constData(), { { "record", record }, { "index", 1 } }));
        // Read before settling, since a request that failed quickly would no longer be pending
        // afterwards.
        QCOMPARE(pictures->pendingCount(), 0);
        f->settle();
        QVERIFY(item("Thumbnail_default")->isVisible());
        QVERIFY(item(picture.toLatin1().constData())->property("source").toUrl().isEmpty());
        QCOMPARE(pictures->fetchCount(), 0);
        // Asks for the folder itself: a card that joined the folder and an empty file name would
        // have requested exactly this path.
        QCOMPARE(f->stub.requestCount(picturesPath), 0);
    }

    void onlyTheFirstRowOfAListGoesWithoutSeparator()
    {
        FeedListModel model;
        // Three equal records, so the rows can differ only by their index, and all ask for the
        // same picture.
        model.replace(QList<QVariantMap> { episode(), episode(), episode() });
        QVERIFY(f->loadTestData("CardList.qml", { { "model", QVariant::fromValue(&model) } }));
        QVERIFY(f->waitFor(
            [&] { return pictures->pendingCount() == 0 && pictures->fetchCount() == 1; }));
        const QList<QQuickItem*> rows = item("rows")->childItems();
        QList<bool> separators;
        for (QQuickItem* row : rows) {
            // The container may hold other items than the rows, which have no separator to look
            // up, so only items with the card's name are read.
            if (row->objectName() == QLatin1String("HorizontalArticleLstRender"))
                separators << row->findChild<QQuickItem*>("ItemSeperator")->isVisible();
        }
        // Comparing the list as a whole also checks that there are exactly three rows.
        QCOMPARE(separators, (QList<bool> { false, true, true }));
        // The three rows share one download.
        QCOMPARE(f->stub.requestCount(picturesPath + "p57.png"), 1);
    }

    void theSliderFitsItsPictureAndPlaysTheLatestEpisode()
    {
        QVERIFY(load("BigSliderLstRender", { { "record", episode() }, { "index", 0 } }));
        QVERIFY(f->waitFor([&] { return item("ImgPrograms")->isVisible(); }));
        // An 800 x 450 picture drawn 750 wide is 750 * 450 / 800 = 421.875 high. The overlay and
        // the card have to take the same unrounded height; with the placeholder they are 422.
        QCOMPARE(item("ImgPrograms")->height(), 421.875);
        QCOMPARE(item("BcSliderOverlay")->height(), 421.875);
        QCOMPARE(item("BigSliderLstRender")->height(), 421.875);

        // The three taps go to the same card, which stays in the window while the navigator stacks
        // a screen for each: from depth 2 to 5 at the end.
        QVERIFY(f->ui->tap(item("play")));
        f->settle();
        QCOMPARE(top().kind, ScreenKind::EpisodeView);
        QCOMPARE(*top().request, (QVariantMap { { "EpisodeID", 903 }, { "ProgID", 57 } }));

        QVERIFY(f->ui->tap(item("all_epis")));
        f->settle();
        QCOMPARE(top().kind, ScreenKind::ProgramDetails);
        QCOMPARE(*top().request, (QVariantMap { { "ProgID", 57 } }));

        // The title leads to the same place as the tap before it, so the top record alone could
        // not show that this tap did anything; the depth does.
        QVERIFY(f->ui->tap(item("VGSliderText")));
        f->settle();
        QCOMPARE(top().kind, ScreenKind::ProgramDetails);
        QCOMPARE(nav()->depth(), 5);
    }

    // The tile's picture comes through the picture cache, as every other picture does.
    void aTileLoadsItsPictureThroughTheCacheAndLeavesTheMenu()
    {
        QVERIFY(load("ListBottomLatestShows",
            { { "record", episode() }, { "index", 3 }, { "cardType", "Episode" } }));
        // Ready only means that the image is loaded; the colour polled next shows that it has also
        // been drawn.
        QVERIFY(f->waitFor([&] { return imageReady("imgNewsThumbRTL"); }));
        // The bitmap the tile is drawn from holds the picture, not the placeholder.
        QVERIFY(f->waitFor([&] { return shownAt("imgNewsThumbRTL") == QColor(pictureColour); }));
        QCOMPARE(pictures->fetchCount(), 1);
        QCOMPARE(f->stub.requestCount(picturesPath + "p57.png"), 1);
        QVERIFY(!item("preloaderImgThumb")->isVisible());
        QCOMPARE(
            item("lblProgramName")->property("text").toString(), episode().value("ProgramName"));
        QCOMPARE(item("lblEpisodeTitle")->property("text").toString(), episode().value("Title"));

        openMenu();
        QVERIFY(f->ui->tap(item("ListBottomLatestShows")));
        f->settle(AppHeader::menuSlideMs + 50);
        QCOMPARE(top().kind, ScreenKind::EpisodeView);
        QCOMPARE(*top().request, (QVariantMap { { "EpisodeID", 57 }, { "ProgID", "12" } }));
        // A row closes the menu on the same kind of tap; the tile opens its episode and leaves the
        // menu as it was.
        QVERIFY(f->app->header()->menuOpen());
    }

    void aScheduleEntryMarksTheProgramOnAir_data()
    {
        QTest::addColumn<QString>("nowVisible");
        QTest::addColumn<bool>("marked");
        QTest::newRow("on air") << "true" << true;
        QTest::newRow("capitalised") << "True" << false;
    }

    void aScheduleEntryMarksTheProgramOnAir()
    {
        QFETCH(QString, nowVisible);
        QFETCH(bool, marked);
        QVERIFY(load("VerticalArticleLstRender",
            { { "record", with(episode(), "NowVisible", nowVisible) }, { "index", 0 } }));
        QCOMPARE(item("VerticalArticleLstRender")->height(), 673.0);
        // Follows the exact "true" of the record, so "True" leaves the mark hidden.
        QCOMPARE(item("VGNowShowing")->isVisible(), marked);
        QCOMPARE(item("lblFromTime")->property("text").toString(), QStringLiteral("08:30"));
        QCOMPARE(
            item("lblProgramTime")->property("text").toString(), episode().value("ProgramTime"));
        QVERIFY(f->waitFor([&] { return item("ImgNews")->isVisible(); }));
        QVERIFY(f->waitFor([&] { return shownAt("ImgNews") == QColor(pictureColour); }));
        const double frame = item("VGMain")->width();
        // The picture fills the width and keeps its proportions. The order of the factors matters:
        // `frame` is a double, so the division is not an integer one, whereas 450 / 800 on its own
        // would be 0.
        QCOMPARE(item("ImgNews")->height(), frame * 450 / 800);

        openMenu();
        QVERIFY(f->ui->tap(item("VGMain")));
        f->settle(AppHeader::menuSlideMs + 50);
        // The entry opens the program by the record's ID although the record describes an episode.
        QCOMPARE(top().kind, ScreenKind::ProgramDetails);
        QCOMPARE(*top().request, (QVariantMap { { "ProgID", 57 } }));
        QVERIFY(!f->app->header()->menuOpen());
    }

    // The entry is 673 units high whatever the picture: a portrait picture keeps its proportions
    // but shows only its middle, and the mark, title and times stay inside the card.
    void aTallPictureLeavesTheEntryItsTexts()
    {
        // Added to the stub before the card is loaded, because an address that has failed once is
        // not asked for again.
        f->stub.answer(picturesPath + "tall.png", png(450, 800, pictureColour), 200, "image/png");
        QVERIFY(load("VerticalArticleLstRender",
            { { "record", with(episode(), "Thumbnail", "tall.png") }, { "index", 0 } }));
        QVERIFY(f->waitFor([&] { return imageReady("ImgNews"); }));
        f->settle(100);
        QQuickItem* body = item("VGMain");
        QCOMPARE(item("ImgNews")->height(), body->width() * 800 / 450);
        // The frame is lower than the picture inside it, so part of the picture is cut off instead
        // of pushing the texts down.
        QVERIFY(item("HGPictureFrame")->height() < item("ImgNews")->height());
        for (const char* text : { "VGNowShowing", "lblTitle", "lblFromTime", "lblProgramTime" }) {
            QQuickItem* label = item(text);
            // The label's lower edge is taken in the card body's own coordinates, so it can be
            // compared with the body's height directly. On a failure the message names the label.
            const QPointF bottom = label->mapToItem(body, QPointF(0, label->height()));
            QVERIFY2(bottom.y() <= body->height(), text);
        }
        // The title may lie within the card and still be painted over; a centre pixel in another
        // colour than the picture's shows that the picture does not cover it.
        QVERIFY(f->waitFor([&] { return shownAt("lblTitle") != QColor(pictureColour); }));
    }
};

// As the class is declared here, the generated code included below supplies its meta-object,
// through which QTest finds the private slots and pairs each test with its _data function.
QTEST_MAIN(TestCards)
#include "tst_cards.moc"
