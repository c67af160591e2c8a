/*
 * Checks a banner strip from its feed request to the opened link, against a stubbed server and a
 * fake link opener. A test puts an answer in the stub, lets a strip load, waits until the feeds
 * have nothing pending, and then reads the strip's properties or what the opener recorded. A
 * fixture built anew for each test row holds the application, stub and fakes, and its stage starts
 * 600 units wide, which the expected sizes depend on. Answers must be set before LoadData, and the
 * last two tests put real QML over a strip that has to outlive it.
 */
#include "TestPictures.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "components/Banners.h"
#include "pictures/PictureCache.h"
#include "views/scaffold/Screen.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString bannersPath = QStringLiteral("/SorvanTvFeeds/getBanners.aspx");
const QString picturesPath = QStringLiteral("/uploadImages/BannersImages/");

// One banner item; a null text leaves its element out.
QString bannerAnswer(const QString& width, const QString& height,
    const QString& link = QStringLiteral("https://example.org/b"))
{
    // Null and empty differ here: QString() drops the element, while an empty text still writes an
    // opening and a closing tag. The text goes in unescaped, so a caller must not pass a bare
    // ampersand or angle bracket, which would make the answer malformed XML.
    auto element = [](const char* name, const QString& text) {
        return text.isNull() ? QString()
                             : QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
    };
    return QStringLiteral("<Root><Banners><Banner1><Item>") + element("Width", width)
        + element("Height", height) + element("FileName", QStringLiteral("top.png"))
        + element("Link", link) + QStringLiteral("</Item></Banner1></Banners></Root>");
}

} // namespace

class TestBanners : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    // A strip on the application `width` units wide, loaded as its screen loads it, and answered.
    std::unique_ptr<Banners> answeredStrip()
    {
        // Gives back null when no answer comes, because QVERIFY returns without a value and so
        // can't be used in a function that returns a pointer. Callers therefore check the pointer
        // before they use the strip.
        auto strip = std::make_unique<Banners>(f->app->screenContext());
        strip->LoadData();
        if (!waitForAnswer())
            return nullptr;
        return strip;
    }

    // Positions the column as the next frame would.
    static bool layOutColumn(const QmlHarness& ui)
    {
        // A QML positioner places its children at a later polish step, so a child's y may be stale
        // until this call. The result is false when the column is not found or can't be invoked,
        // so callers can verify it.
        QQuickItem* column = ui.findItem(QStringLiteral("screenColumn"));
        return column && QMetaObject::invokeMethod(column, "forceLayout");
    }

    // Both conditions are needed: the request count shows that the stub was asked, and the pending
    // count shows that the feeds have finished with the reply. The count alone would already hold
    // while the answer is still on its way.
    bool waitForAnswer()
    {
        return f->waitFor([&] {
            return f->stub.requestCount(bannersPath) >= 1 && f->app->feeds()->pendingCount() == 0;
        });
    }

    void setAppWidth(double width)
    {
        // The size is set first because ResizeMe takes none of its own. The height stays at 1000,
        // so width is the one thing that varies between calls.
        f->app->metrics()->setStageSize(width, 1000);
        f->app->metrics()->ResizeMe();
    }

    // What a strip shows before any banner: nothing, and the layout size of its picture.
    static void verifyLayoutState(const Banners& strip)
    {
        // The sizes hold for an application 600 wide, so call this before any resize. A failed
        // check returns from this helper alone; the test is still marked as failed, but its caller
        // runs on.
        QVERIFY(!strip.bannerVisible());
        QVERIFY(strip.letterboxed());
        QCOMPARE(strip.pictureWidth(), 576.0);
        QCOMPARE(strip.pictureHeight(), 160.0);
        QCOMPARE(strip.bannerLink1(), QString(""));
    }

private slots:
    void init()
    {
        // Qt Test calls init before each data row, so stub answers, request counts and opened
        // links don't carry over from one row to the next.
        f.emplace();
        setAppWidth(600);
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void asksForTheTopBanner()
    {
        auto strip = answeredStrip();
        QVERIFY(strip);
        QCOMPARE(f->stub.requestCount(bannersPath), 1);
        const FeedRequest request = f->stub.lastRequest(bannersPath);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.formValue("U"), QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(request.formValue("P"), QStringLiteral("TestPass1234"));
        QCOMPARE(request.formValue("Position1"), QStringLiteral("MobileBannerTop"));
        // The size tests build on these two numbers. The ratio fits width / 750, here 600 / 750 =
        // 0.8, and the picture is 0.96 of the strip's width, here 576.
        QCOMPARE(strip->width(), 600.0);
        QCOMPARE(strip->ratio(), 0.8);
    }

    void asksOnlyWhenItsScreenLoadsIt()
    {
        Banners strip(f->app->screenContext());
        // Lets the event loop run, so that a request started by the constructor would have time to
        // show. After LoadData the pending count is 1 at once, before any event is handled.
        f->settle();
        QCOMPARE(f->app->feeds()->pendingCount(), 0);
        strip.LoadData();
        QCOMPARE(f->app->feeds()->pendingCount(), 1);
        QVERIFY(waitForAnswer());
        QCOMPARE(f->stub.requestCount(bannersPath), 1);
    }

    void pictureSize_data()
    {
        // The banner's Width and Height texts; a missing one leaves its element out.
        QTest::addColumn<QStringList>("given");
        // The expected heights follow three cases. A banner wider than the strip has its height
        // multiplied by the ratio, one that is not wider grows by strip width / banner width, and
        // one without two usable numbers gets the letterboxed layout size.
        QTest::addColumn<double>("shownWidth");
        QTest::addColumn<double>("shownHeight");
        QTest::addColumn<bool>("letterboxed");
        // 1600 is more than 600, so the height is 300 * 0.8 = 240.
        QTest::newRow("wider than the app")
            << QStringList { "1600", "300" } << 576.0 << 240.0 << false;
        // 500 fits into 600, so the height is 100 * 600 / 500 = 120.
        QTest::newRow("narrower") << QStringList { "500", "100" } << 576.0 << 120.0 << false;
        // The boundary between the two rules: equal widths count as fitting, so 150 * 600 / 600 =
        // 150. The rule for wider banners would give 120.
        QTest::newRow("as wide as the app")
            << QStringList { "600", "150" } << 576.0 << 150.0 << false;
        QTest::newRow("width 0") << QStringList { "0", "300" } << 576.0 << 160.0 << true;
        QTest::newRow("height 0") << QStringList { "500", "0" } << 576.0 << 160.0 << true;
        // The list has one entry, so given.value(1) returns a null string and bannerAnswer leaves
        // the Height element out.
        QTest::newRow("height missing") << QStringList { "500" } << 576.0 << 160.0 << true;
        QTest::newRow("not a number") << QStringList { "wide", "100" } << 576.0 << 160.0 << true;
    }

    void pictureSize()
    {
        QFETCH(QStringList, given);
        QFETCH(double, shownWidth);
        QFETCH(double, shownHeight);
        QFETCH(bool, letterboxed);
        f->stub.answer(bannersPath, bannerAnswer(given.value(0), given.value(1)));

        auto strip = answeredStrip();
        QVERIFY(strip);
        QVERIFY(strip->bannerVisible());
        QCOMPARE(strip->pictureWidth(), shownWidth);
        QCOMPARE(strip->pictureHeight(), shownHeight);
        QCOMPARE(strip->letterboxed(), letterboxed);
        // Holds for the letterboxed rows too: a bad size changes how the picture is laid out, not
        // whether it is shown.
        QCOMPARE(strip->pictureSource(), f->stub.url(picturesPath + QStringLiteral("top.png")));
    }

    // The window resized after the answer: the picture is sized again by the same rule, at the
    // new width (the strip keeps no picture wider than itself), and back.
    void sizeFollowsAResize_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("shownWidth");
        QTest::addColumn<double>("shownHeight");
        // At 750 the banner still fits: 100 * 750 / 500 = 150, and the width is 750 * 0.96 = 720.
        QTest::newRow("narrower than a wider app")
            << QStringList { "500", "100" } << 750.0 << 720.0 << 150.0;
        // At 375 the same banner changes rule. It fitted at 600, but 500 is more than 375, so the
        // height is 100 * 375 / 750 = 50.
        QTest::newRow("wider than a narrower app")
            << QStringList { "500", "100" } << 375.0 << 360.0 << 50.0;
        QTest::newRow("wider than either")
            << QStringList { "1600", "300" } << 375.0 << 360.0 << 150.0;
        // The layout height scales with the strip: 160 * 375 / 600 = 100.
        QTest::newRow("letterboxed") << QStringList { "0", "300" } << 375.0 << 360.0 << 100.0;
    }

    void sizeFollowsAResize()
    {
        QFETCH(QStringList, given);
        QFETCH(double, width);
        QFETCH(double, shownWidth);
        QFETCH(double, shownHeight);
        f->stub.answer(bannersPath, bannerAnswer(given.value(0), given.value(1)));
        auto strip = answeredStrip();
        QVERIFY(strip);
        // Created after the answer, so that the size change made by loading is not counted. The
        // check asks for at least one signal, since one resize may announce more than one step.
        QSignalSpy sized(strip.get(), &Banners::pictureSizeChanged);
        setAppWidth(width);
        QCOMPARE(strip->width(), width);
        QCOMPARE(strip->pictureWidth(), shownWidth);
        QCOMPARE(strip->pictureHeight(), shownHeight);
        QVERIFY(sized.count() >= 1);
        setAppWidth(600);
        QCOMPARE(strip->pictureWidth(), 576.0);
    }

    void hiddenWithoutAnItem_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("empty position") << "banners_none.xml";
        QTest::newRow("no container") << "";
    }

    void hiddenWithoutAnItem()
    {
        QFETCH(QString, fixture);
        // With no fixture named, the stub keeps the answer it has by default for this path.
        if (!fixture.isEmpty())
            f->stub.answerFile(bannersPath, fixture);
        auto strip = answeredStrip();
        QVERIFY(strip);
        QVERIFY(!strip->bannerVisible());
        // A tap on a strip without a banner must be harmless, even though the view hides the area
        // that takes taps.
        strip->OpenBannerLink1();
        QVERIFY(f->fakes.opener.opened.isEmpty());
    }

    void onlyTheFirstItemIsShown()
    {
        f->stub.answerFile(bannersPath, QStringLiteral("banners_two.xml"));
        auto strip = answeredStrip();
        QVERIFY(strip);
        QCOMPARE(strip->pictureSource(), f->stub.url(picturesPath + QStringLiteral("first.png")));
        // XML needs the ampersand escaped, so this also shows that the link is unescaped before it
        // is kept.
        QCOMPARE(strip->bannerLink1(), QStringLiteral("https://example.org/offers?id=5&lang=ar"));
        QCOMPARE(strip->pictureWidth(), 576.0);
        QCOMPARE(strip->pictureHeight(), 240.0);
    }

    void faultIsIgnored_data()
    {
        QTest::addColumn<FeedAnswer>("answer");
        QTest::newRow("error status") << FeedAnswer::error(500);
        QTest::newRow("not xml") << FeedAnswer::malformed();
    }

    void faultIsIgnored()
    {
        QFETCH(FeedAnswer, answer);
        // A screen with a message box is in view: the strip's fault must not reach it.
        QVERIFY(f->startApp());
        f->app->navigator()->pushScreen(ScreenKind::Live);
        // The screen's own requests must end before the fault is set up, so that a message seen
        // later can come from the strip alone. The check that no message is visible yet gives the
        // starting point.
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        Screen* screen = f->app->navigator()->activeScreen();
        QVERIFY(!screen->messageVisible());

        f->stub.answer(bannersPath, answer);
        auto strip = answeredStrip();
        QVERIFY(strip);
        QVERIFY(!screen->messageVisible());
        verifyLayoutState(*strip);
        strip->OpenBannerLink1();
        QVERIFY(f->fakes.opener.opened.isEmpty());
    }

    void tapBeforeTheAnswerOpensNothing()
    {
        f->stub.answer(bannersPath, bannerAnswer("500", "100"));
        f->stub.hold(bannersPath);
        Banners strip(f->app->screenContext());
        strip.LoadData();
        // One held request proves that the stub has been asked and has not replied, so the tap
        // falls between the two.
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        strip.OpenBannerLink1();
        QVERIFY(f->fakes.opener.opened.isEmpty());

        QVERIFY(f->stub.release(0));
        QVERIFY(waitForAnswer());
        strip.OpenBannerLink1();
        // One entry, not two: the early tap was dropped, not kept until the link arrived.
        QCOMPARE(f->fakes.opener.opened, QList<QUrl> { QUrl("https://example.org/b") });
    }

    void emptyLinkOpensNothing_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("empty") << "";
        QTest::newRow("missing") << QString();
    }

    void emptyLinkOpensNothing()
    {
        QFETCH(QString, link);
        f->stub.answer(bannersPath, bannerAnswer("500", "100", link));
        auto strip = answeredStrip();
        QVERIFY(strip);
        // A banner without a link is still shown; just the tap has no effect.
        QVERIFY(strip->bannerVisible());
        strip->OpenBannerLink1();
        QVERIFY(f->fakes.opener.opened.isEmpty());
    }

    // The banner's link comes from the feed: only what may leave the app reaches the system.
    void linkOutsideThePolicyOpensNothing_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("launch address") << "sorvantv://Programs-25";
    }

    void linkOutsideThePolicyOpensNothing()
    {
        QFETCH(QString, link);
        f->stub.answer(bannersPath, bannerAnswer("500", "100", link));
        auto strip = answeredStrip();
        QVERIFY(strip);
        // The strip keeps the link as the feed gave it. The refusal happens when it is to be
        // opened, so the opener is never called.
        QCOMPARE(strip->bannerLink1(), link);
        strip->OpenBannerLink1();
        QVERIFY(f->fakes.opener.opened.isEmpty());
    }

    void eachTapOpensTheLinkOnce_data()
    {
        QTest::addColumn<bool>("openerFails");
        QTest::newRow("opened") << false;
        QTest::newRow("opener fails") << true;
    }

    void eachTapOpensTheLinkOnce()
    {
        QFETCH(bool, openerFails);
        f->fakes.opener.fail = openerFails;
        f->stub.answerFile(bannersPath, QStringLiteral("banners_two.xml"));
        auto strip = answeredStrip();
        QVERIFY(strip);
        const QUrl link("https://example.org/offers?id=5&lang=ar");

        strip->OpenBannerLink1();
        // The fake opener records the address even when told to fail, so both rows expect the same
        // list. A failed opening is neither repeated by itself nor a bar to the next tap.
        QCOMPARE(f->fakes.opener.opened, QList<QUrl> { link });
        strip->OpenBannerLink1();
        // The extra parentheses keep the comma between the links from splitting the macro's
        // arguments, as braces don't protect it.
        QCOMPARE(f->fakes.opener.opened, (QList<QUrl> { link, link }));
    }

    // The real strip's QML over a strip its screen loaded: it sizes its picture and opens the link
    // on a tap.
    void viewShowsAndOpensTheBanner()
    {
        f->stub.answer(picturesPath + QStringLiteral("first.png"), png(160, 30, Qt::darkCyan), 200,
            "image/png");
        f->stub.answerFile(bannersPath, QStringLiteral("banners_two.xml"));

        // The screen's strip outlives the view, as a screen outlives its view.
        Banners strip(f->app->screenContext());
        strip.LoadData();
        // Declared after the strip, so it runs before the strip is destroyed, also when a failed
        // check leaves the test early. Without it the QML would outlive the object it is bound to.
        const auto viewGoesFirst = qScopeGuard([&] { f->dropUi(); });
        QVERIFY(f->loadTestData(
            "BannerColumn.qml", { { "strip", QVariant::fromValue<QObject*>(&strip) } }));
        QmlHarness& ui = *f->ui;
        QVERIFY(!ui.findItem(QStringLiteral("BcBanner"))->isVisible());
        QVERIFY(waitForAnswer());

        QQuickItem* frame = ui.findItem(QStringLiteral("BcBanner"));
        QQuickItem* image = ui.findItem(QStringLiteral("imgBanner"));
        QVERIFY(frame->isVisible());
        QCOMPARE(ui.findItem(QStringLiteral("Banners"))->width(), 600.0);
        // The size comes from the banner's feed data, not from the picture, which is 160 by 30 and
        // has another shape.
        QCOMPARE(image->size(), QSizeF(576, 240));
        QVERIFY(layOutColumn(ui));
        // The block starts exactly where the frame ends, so the strip adds no space of its own to
        // the column.
        QCOMPARE(ui.findItem(QStringLiteral("blockBelow"))->y(), frame->height());
        QVERIFY(frame->height() >= 240);
        // Status 1 is Image.Ready. The picture arrives asynchronously, so the fetch count is read
        // after this wait; 1 means that sizing and showing it caused no second fetch.
        QVERIFY(f->waitFor([&] { return image->property("status").toInt() == 1; }));
        QCOMPARE(f->app->pictures()->fetchCount(), 1);

        QVERIFY(ui.tap(frame));
        QCOMPARE(f->fakes.opener.opened,
            QList<QUrl> { QUrl("https://example.org/offers?id=5&lang=ar") });
    }

    void viewTakesNoSpaceWithoutABanner()
    {
        f->stub.answerFile(bannersPath, QStringLiteral("banners_none.xml"));
        // The screen's strip outlives the view, as a screen outlives its view.
        Banners strip(f->app->screenContext());
        strip.LoadData();
        const auto viewGoesFirst = qScopeGuard([&] { f->dropUi(); });
        QVERIFY(f->loadTestData(
            "BannerColumn.qml", { { "strip", QVariant::fromValue<QObject*>(&strip) } }));
        QmlHarness& ui = *f->ui;
        QVERIFY(waitForAnswer());
        QVERIFY(!ui.findItem(QStringLiteral("Banners"))->isVisible());
        QVERIFY(!ui.findItem(QStringLiteral("BcBanner"))->isVisible());
        QVERIFY(layOutColumn(ui));
        // A column skips invisible items, so the block moves to the top once the strip itself is
        // hidden. Hiding just the frame inside it might still leave a gap.
        QCOMPARE(ui.findItem(QStringLiteral("blockBelow"))->y(), 0.0);
    }
};

// Quick items need a GUI application, which this macro creates when the build links Qt Gui.
QTEST_MAIN(TestBanners)
#include "tst_banners.moc"
