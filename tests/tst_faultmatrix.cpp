// Every request of the app against every way a feed server can fail it, through the real window:
// rows are faults, columns are the requests (an endpoint at the moment a screen sends it). In each
// cell the app must not crash, the screen must keep what it showed, every loading indicator must
// end, the fault must be shown the way that screen shows faults (one toast, the home screen's
// line, the schedule's day line, or nothing), and the request must not be sent again by itself.
// An answer that comes after its screen has gone must change nothing. In the last row the app
// keeps answers, and the cell has run once online before: refused, the screen shows what it had
// then, with its offline line and no toast, unless the request is not one whose answers are kept.
//
// One app serves all the rows of a column: each cell starts from the home screen with the test
// feed server's scripts cleared, and pushes its screens anew.

#include "HomeAnswers.h"
#include "UiFixture.h"
#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "feeds/KeptAnswers.h"
#include "pictures/PictureCache.h"
#include "views/contact/ContactUs.h"
#include "views/episode/EpisodeView.h"
#include "views/home/HomeView.h"
#include "views/scaffold/Screen.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QNetworkReply>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

class TestFaultMatrix;

using namespace Qt::StringLiterals;

namespace {

QString feed(const char* endpoint)
{
    return QStringLiteral("/SorvanTvFeeds/") + QLatin1String(endpoint);
}

const QString liveLinksPath = QStringLiteral("/provider/getlivemobilefeeds.aspx");
const QString videoFeedPath = QStringLiteral("/provider/mobilefeed/itw346");

enum class Fault {
    ErrorStatus,
    EmptyBody,
    Malformed,
    EntityBomb,
    DeepNesting,
    HugeBody,
    ResetMidBody,
    HtmlPage,
    RedirectElsewhere,
    NeverAnswers,
    Refused,
    LateAnswer,
    LateFault,
    ManyAttributes,
    ManyRecords,
    HtmlBody,
    DivRoot,
    Offline,
};

struct FaultRow
{
    Fault fault;
    const char* name;
};

const FaultRow faultRows[] = {
    { Fault::ErrorStatus, "error status" },
    { Fault::EmptyBody, "empty body" },
    { Fault::Malformed, "malformed xml" },
    { Fault::EntityBomb, "entity bomb" },
    { Fault::DeepNesting, "100000 levels" },
    { Fault::HugeBody, "50 MB body" },
    { Fault::ResetMidBody, "reset mid-body" },
    { Fault::HtmlPage, "html page" },
    { Fault::RedirectElsewhere, "redirect to another host" },
    { Fault::NeverAnswers, "never answers" },
    { Fault::Refused, "refused connection" },
    { Fault::LateAnswer, "answer after the screen is gone" },
    { Fault::LateFault, "fault after the screen is gone" },
    { Fault::ManyAttributes, "200000 attributes" },
    { Fault::ManyRecords, "records to the cap" },
    { Fault::HtmlBody, "html page, body root" },
    { Fault::DivRoot, "div root served as xml" },
    // Last: the screen it leaves may show its offline line, and the next column starts anew.
    { Fault::Offline, "refused with a kept answer" },
};

// The shapes of answer that once held the GUI thread for a minute or more.
bool isCostly(Fault fault)
{
    return fault == Fault::DeepNesting || fault == Fault::ManyAttributes
        || fault == Fault::ManyRecords;
}

bool isLate(Fault fault)
{
    return fault == Fault::LateAnswer || fault == Fault::LateFault;
}

// How the screen that sent the request shows its fault.
enum class Shows {
    Toast, // "Connetction error"
    SendToast, // the contact form's "Connection error"
    HomeLine, // the home screen's line with its retry control, and no toast
    DayLine, // the toast, and the schedule's failed-day line with its retry control
    Nothing,
};

struct Column
{
    const char* name;
    QString path;
    Shows shows;
    // The answers of the requests that come before the faulted one.
    std::function<void(FeedStub&)> answers = {};
    // An answer the screen would show, for the row where it comes too late.
    FeedAnswer answer;
    // Brings the screen to where the request is sent, all its answers in. May be empty.
    std::function<void(TestFaultMatrix&)> prepare = {};
    // Sends the faulted request, as a user does.
    std::function<void(TestFaultMatrix&)> trigger;
    // Takes the screen away; by default the system back key.
    std::function<void(TestFaultMatrix&)> leave = {};
};

QByteArray categories()
{
    return "<R><Categories>"
           "<Item><ID>4</ID><IndexID>1</IndexID><Title>حوارية</Title></Item>"
           "<Item><ID>9</ID><IndexID>2</IndexID><Title>أطفال</Title></Item>"
           "</Categories><LiveShow><Title>على الهواء</Title><ID>77</ID></LiveShow></R>";
}

QByteArray programs(int count, int cat = 4)
{
    QString xml = QStringLiteral("<R><Programs>");
    for (int i = 1; i <= count; ++i)
        xml += QStringLiteral("<Item><ID>%1</ID><EpisodeTitle>برنامج %1</EpisodeTitle>"
                              "<PublishingDate>01/02/2026</PublishingDate><LastEpisodeID>5"
                              "</LastEpisodeID><CatID>%2</CatID><CatTitle>فئة</CatTitle></Item>")
                   .arg(cat * 100 + i)
                   .arg(cat);
    return (xml + QStringLiteral("</Programs></R>")).toUtf8();
}

QByteArray episode(int others, const QString& videoType = QString())
{
    QString xml = QStringLiteral("<EpisodeDetails><EpisodeInfo><Item><Title>حلقة</Title>"
                                 "<PublishingDate>2026-12-20</PublishingDate></Item>"
                                 "</EpisodeInfo><OtherEpisodes>");
    for (int k = 0; k < others; ++k)
        xml += QStringLiteral("<Item><ID>%1</ID><ProgramId>12</ProgramId><Title>حلقة %1</Title>"
                              "</Item>")
                   .arg(500 + k);
    xml += QStringLiteral("</OtherEpisodes><EpisodeVideo>");
    if (!videoType.isEmpty())
        xml += QStringLiteral("<Item><VideoType>%1</VideoType><ItworksId>itw346</ItworksId>"
                              "</Item>")
                   .arg(videoType);
    return (xml + QStringLiteral("</EpisodeVideo></EpisodeDetails>")).toUtf8();
}

QByteArray scheduleDates()
{
    const char* const names[] = { "FirstDay", "SecondDay", "ThirdDay", "FourthDay", "FifthDay",
        "SixthDay", "Yesterday", "Today", "Tomorrow", "TenthDay", "EleventhDay", "TwelfthDay",
        "ThirteenthDay", "FourteenthDay", "FifteenthDay" };
    QByteArray xml = "<ScheduleDates>";
    for (int i = 0; i < 15; ++i) {
        const QByteArray name = names[i];
        const QByteArray n = QByteArray::number(i + 1);
        xml += "<Day><" + name + ">day " + n + "</" + name + "><" + name + "Text>" + n + "/12</"
            + name + "Text></Day>";
    }
    return xml + "</ScheduleDates>";
}

QByteArray schedulePrograms(int count)
{
    QByteArray xml = "<SchedulePrograms>";
    for (int i = 1; i <= count; ++i) {
        const QByteArray id = QByteArray::number(i);
        xml += "<Programs><ID>" + id + "</ID><Title>برنامج " + id
            + "</Title><FromTime>08:00</FromTime><ProgramTime>30 دقيقة</ProgramTime>"
              "<NowVisible>false</NowVisible></Programs>";
    }
    return xml + "</SchedulePrograms>";
}

// A page of `groups` date groups of three notifications each.
QByteArray notifications(int groups)
{
    QString xml = QStringLiteral("<Notifications><NotificationDate>");
    for (int g = 1; g <= groups; ++g) {
        xml += QStringLiteral("<ItemDate><DateSent>%1 آذار 2024</DateSent>").arg(g);
        for (int n = 1; n <= 3; ++n)
            xml += QStringLiteral("<Notifications><RecType>News</RecType><RecID>%1</RecID>"
                                  "<Title>إشعار %1</Title><Message>نص</Message></Notifications>")
                       .arg(g * 10 + n);
        xml += QStringLiteral("</ItemDate>");
    }
    return (xml + QStringLiteral("</NotificationDate></Notifications>")).toUtf8();
}

// Counts the toasts a screen shows: each time its message box comes into view.
class ToastWatch
{
public:
    explicit ToastWatch(Screen* screen)
        : m_shown(screen->messageVisible())
    {
        QObject::connect(screen, &Screen::messageChanged, &m_context, [this, screen] {
            if (!m_shown && screen->messageVisible()) {
                ++m_count;
                m_text = screen->messageText();
            }
            m_shown = screen->messageVisible();
        });
    }
    int count() const { return m_count; }
    QString text() const { return m_text; }

private:
    QObject m_context;
    bool m_shown;
    int m_count = 0;
    QString m_text;
};

// The time the app takes over an answer to `path`: from the moment the network has it whole to
// the moment the feed client has handed it over (the events queued behind it included).
class HandlingTime
{
public:
    HandlingTime(QNetworkAccessManager* network, FeedClient* feeds, const QString& path)
    {
        QObject::connect(network, &QNetworkAccessManager::finished, &m_context,
            [this, path](QNetworkReply* reply) {
                if (reply->url().path() == path)
                    m_timer.start();
            });
        QObject::connect(feeds, &FeedClient::pendingCountChanged, &m_context, [this, feeds] {
            if (m_timer.isValid() && m_ms < 0 && feeds->pendingCount() == 0)
                QMetaObject::invokeMethod(
                    &m_context, [this] { m_ms = m_timer.elapsed(); }, Qt::QueuedConnection);
        });
    }
    // Negative until measured.
    qint64 ms() const { return m_ms; }

private:
    QObject m_context;
    QElapsedTimer m_timer;
    qint64 m_ms = -1;
};

// The longest time the GUI thread goes without coming back to its event loop, while this lives:
// what a user sees as a frozen window.
class LongestTurn
{
public:
    LongestTurn()
    {
        m_tick.setInterval(0);
        QObject::connect(&m_tick, &QTimer::timeout,
            [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_tick.start();
    }
    qint64 ms() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

class TestFaultMatrix : public QObject
{
    Q_OBJECT

public:
    std::optional<UiFixture> f;
    // Another host, for the redirect row: it must never hear of the request.
    std::optional<FeedStub> elsewhere;

    QQuickItem* shown(const QString& name) const { return f->ui->shown(name); }

    void tap(const QString& name)
    {
        QVERIFY2(f->ui->tap(shown(name)), qPrintable(name));
        f->settle(100);
    }

    // Opens a screen from the side menu.
    void menu(const QString& entry)
    {
        tap(QStringLiteral("BurgerMenu"));
        f->settle(400);
        tap(entry);
        // The menu pushes its screen 420 ms after it has closed.
        f->settle(500);
    }

    void push(ScreenKind kind, const QVariantMap& request = {})
    {
        f->app->navigator()->pushScreen(kind, request);
        f->settle(100);
    }

    // Text as a soft keyboard gives it, to the item with the keyboard focus.
    void type(const QString& text)
    {
        QObject* focused = QGuiApplication::focusObject();
        QVERIFY(focused);
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(focused, &event);
    }

    // Scrolls the flickable `name` of the screen in view to its end, as a finger would.
    void scrollToEnd(const QString& name)
    {
        QQuickItem* list = shown(name);
        QVERIFY2(list, qPrintable(name));
        const auto end
            = [list] { return list->property("contentHeight").toDouble() - list->height(); };
        QVERIFY2(f->waitFor([&] {
            f->ui->window()->grabWindow();
            return end() > 10;
        }),
            "the list is too short to scroll");
        const double originY = list->property("originY").toDouble();
        list->setProperty("contentY", originY + end() - 10);
        list->setProperty("contentY", originY + end());
        f->settle(20);
    }

    bool idle()
    {
        return f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
    }

    void waitUntilIdle() { QVERIFY(idle()); }

private:
    int m_column = -1;
    bool m_clean = false;

    static const QList<Column>& columns();

    Screen* activeScreen() const { return f->app->navigator()->activeScreen(); }

    // The view of the screen in view: the loaded item of its holder in the screen stack.
    QQuickItem* activeView() const
    {
        const QObject* screen = activeScreen();
        QList<QQuickItem*> items { f->ui->window()->contentItem() };
        while (!items.isEmpty()) {
            QQuickItem* item = items.takeFirst();
            if (item->property("viewSource").isValid()
                && item->property("screen").value<QObject*>() == screen
                && item->property("active").toBool())
                return item->property("item").value<QQuickItem*>();
            items += item->childItems();
        }
        return nullptr;
    }

    // A loading indicator: a loading bar, or the text a refresh shows while it is on its way.
    static bool isLoader(const QQuickItem* item)
    {
        return QByteArray(item->metaObject()->className()).startsWith("LoadingBar")
            || item->objectName() == u"loadingGroup";
    }

    // What the screen shows: every item in view with its name, text and picture, in tree order.
    // The toast, the loading indicators and the parts named in `apart` are left out.
    static void collect(const QQuickItem* item, const QStringList& apart, QStringList& out)
    {
        if (!item->isVisible() || item->opacity() == 0 || isLoader(item)
            || apart.contains(item->objectName()) || item->objectName() == u"BcPopUpMsg")
            return;
        QString line = QString::fromLatin1(item->metaObject()->className()).section(u'_', 0, 0)
            + u'#' + item->objectName();
        if (const QVariant text = item->property("text"); text.isValid())
            line += u'=' + text.toString();
        if (const QVariant source = item->property("source"); source.isValid())
            line += u'@' + source.toString();
        out << line;
        for (const QQuickItem* child : item->childItems())
            collect(child, apart, out);
    }

    QStringList shownNow(const QStringList& apart = {}) const
    {
        QStringList out;
        if (QQuickItem* view = activeView())
            collect(view, apart, out);
        return out;
    }

    // The loading indicators of the screen in view that are still shown.
    QStringList loadersShown() const
    {
        QStringList shownLoaders;
        QQuickItem* view = activeView();
        if (!view)
            return { QStringLiteral("<no view>") };
        for (QQuickItem* item : view->findChildren<QQuickItem*>()) {
            if (!isLoader(item) || !item->isVisible())
                continue;
            double opacity = 1;
            for (QQuickItem* up = item; up && up != view; up = up->parentItem())
                opacity *= up->opacity();
            if (opacity > 0)
                shownLoaders << item->objectName() + u'/' + item->parentItem()->objectName();
        }
        return shownLoaders;
    }

    FeedAnswer faultAnswer(Fault fault, const Column& column) const
    {
        switch (fault) {
        case Fault::ErrorStatus:
            return FeedAnswer::error(500);
        case Fault::EmptyBody:
            return FeedAnswer::empty();
        case Fault::Malformed:
            return FeedAnswer::malformed();
        case Fault::EntityBomb:
            return FeedAnswer::entityBomb();
        case Fault::DeepNesting:
            return FeedAnswer::nested(100'000);
        case Fault::HugeBody:
            return FeedAnswer::streamed(50 * 1024 * 1024);
        case Fault::ResetMidBody:
            return FeedAnswer::resetMidBody();
        case Fault::HtmlPage:
            return FeedAnswer::htmlPage();
        case Fault::RedirectElsewhere: {
            // The same loopback interface under another host name.
            QUrl target = elsewhere->url(column.path);
            target.setHost(QStringLiteral("localhost"));
            return FeedAnswer::redirect(target.toEncoded());
        }
        case Fault::LateFault:
            return FeedAnswer::error(503);
        case Fault::ManyAttributes: {
            QByteArray root = "<Root";
            for (int i = 0; i < 200'000; ++i)
                root += " a" + QByteArray::number(i) + "=\"\"";
            return FeedAnswer::xml(root + "><Item><ID>1</ID></Item></Root>");
        }
        case Fault::ManyRecords: {
            // One record repeated to just under the answer cap of 4 MiB.
            const QByteArray record = QStringLiteral("<Item><ID>101</ID><Title>برنامج</Title>"
                                                     "<Thumbnail>p.jpg</Thumbnail></Item>")
                                          .toUtf8();
            const QByteArray head = "<Root><controls><control1>";
            const QByteArray tail = "</control1></controls></Root>";
            const qsizetype count
                = (4 * 1024 * 1024 - 1024 - head.size() - tail.size()) / record.size();
            return FeedAnswer::xml(head + record.repeated(count) + tail);
        }
        case Fault::HtmlBody: {
            FeedAnswer page = FeedAnswer::xml(QStringLiteral(
                "<body dir=\"rtl\"><h1>تسجيل الدخول</h1><form><input name=\"code\"/></form>"
                "</body>")
                                                  .toUtf8());
            page.contentType = "text/html; charset=utf-8";
            return page;
        }
        case Fault::DivRoot:
            return FeedAnswer::xml(
                QByteArrayLiteral("<div class=\"portal\"><p>Sign in to continue</p></div>"));
        case Fault::NeverAnswers:
        case Fault::Refused:
        case Fault::LateAnswer:
        case Fault::Offline:
            break;
        }
        return column.answer;
    }

    // Whether an answer is kept for the column's request on its way (the same request, answered
    // online before).
    bool isKept(const Column& column, KeptAnswers& store) const
    {
        const QString name = column.path.section(u'/', -1);
        for (int e = 0; e <= int(Endpoint::DeviceForPush); ++e) {
            if (endpointInfo(Endpoint(e)).name != name)
                continue;
            FeedFields fields;
            for (const auto& [field, value] : f->stub.lastRequest(column.path).form) {
                if (field != u"U" && field != u"P")
                    fields.append({ field, value });
            }
            const QByteArray key = f->app->feeds()->keptKey(Endpoint(e), fields);
            return !key.isEmpty() && store.find(key).has_value();
        }
        return false;
    }

    void resetStub()
    {
        f->stub.clear();
        f->stub.setDefaultAnswer(FeedAnswer::xml(QByteArrayLiteral("<Root/>")));
        elsewhere->clear();
    }

    // A new app for a column, on the fakes, in its window, on the home screen.
    void newApp()
    {
        dropApp();
        f.emplace();
        elsewhere.emplace();
        QMap<QString, QString> values = AppFixture::settingsFor(f->stub.base());
        values.insert(QStringLiteral("MobileFeedLocation"),
            f->stub.url(QStringLiteral("/provider/mobilefeed/")).toString());
        // One app at a time: the window's singleton is the app made last.
        f->app.reset();
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), f->fakes.platform(), &f->network);
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QVERIFY(f->startApp());
        f->settle(1200);
    }

    void dropApp()
    {
        if (f)
            QVERIFY_UI_TORN_DOWN(f);
        elsewhere.reset();
    }

    // Back to the first home screen, with nothing on its way and the server's scripts cleared.
    void backToHome()
    {
        resetStub();
        while (f->app->navigator()->depth() > 1)
            f->app->navigator()->pop();
        QVERIFY(idle());
        f->settle(700);
        resetStub();
    }

    void checkShown(const Column& column, Fault fault, const ToastWatch& toasts)
    {
        const Shows shows = isLate(fault) ? Shows::Nothing : column.shows;
        const QString toast = shows == Shows::SendToast ? QStringLiteral("Connection error")
                                                        : QStringLiteral("Connetction error");
        switch (shows) {
        case Shows::Toast:
        case Shows::SendToast:
        case Shows::DayLine:
            QCOMPARE(toasts.count(), 1);
            QCOMPARE(toasts.text(), toast);
            QVERIFY(shown(QStringLiteral("BcPopUpMsg")));
            QCOMPARE(shown(QStringLiteral("lblMsg"))->property("text").toString(), toast);
            break;
        case Shows::HomeLine:
        case Shows::Nothing:
            QCOMPARE(toasts.count(), 0);
            QVERIFY(!shown(QStringLiteral("BcPopUpMsg")));
            break;
        }
        if (shows == Shows::HomeLine) {
            QVERIFY(shown(QStringLiteral("lblHomeFault")));
            QVERIFY(shown(QStringLiteral("btnHomeRetry"))->isEnabled());
            QVERIFY(!shown(QStringLiteral("HGPresSlider")));
        }
        if (shows == Shows::DayLine) {
            QCOMPARE(shown(QStringLiteral("lblDayMessage"))->property("text").toString(),
                QStringLiteral("تعذّر تحميل برامج هذا اليوم"));
            QVERIFY(shown(QStringLiteral("btnRetry")));
        }
        if (shows == Shows::SendToast)
            QVERIFY(shown(QStringLiteral("btnSend"))->isEnabled());
    }

    // What a column leaves out of the comparison: the parts that show its fault.
    static QStringList faultParts(const Column& column, Fault fault)
    {
        if (isLate(fault))
            return {};
        switch (column.shows) {
        case Shows::HomeLine:
            // The line takes the place of every section: checked on its own.
            return { QStringLiteral("HomeView") };
        case Shows::DayLine:
            return { QStringLiteral("BcSchedulePrograms") };
        default:
            return {};
        }
    }

private slots:
    void faultMatrix_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("fault");
        for (int c = 0; c < columns().size(); ++c) {
            for (int r = 0; r < int(std::size(faultRows)); ++r)
                QTest::addRow("%s: %s", columns()[c].name, faultRows[r].name) << c << r;
        }
    }

    void faultMatrix()
    {
        QFETCH(int, column);
        QFETCH(int, fault);
        const Column& c = columns()[column];
        const Fault kind = faultRows[fault].fault;
        if (column != m_column || !m_clean) {
            newApp();
            if (QTest::currentTestFailed())
                return;
            m_column = column;
        }
        m_clean = false;

        if (c.answers)
            c.answers(f->stub);
        if (c.prepare) {
            c.prepare(*this);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(idle());
        f->settle(700);
        QTemporaryDir keptFolder;
        KeptAnswers store;
        // The app keeps nothing once the cell is over, whatever its outcome.
        const std::unique_ptr<FeedClient, void (*)(FeedClient*)> keepNothing(
            f->app->feeds(), [](FeedClient* client) { client->keepAnswersIn(nullptr); });
        if (kind == Fault::Offline) {
            // Once online, keeping what comes; then from the home screen again.
            QVERIFY(store.setFolder(keptFolder.filePath(QStringLiteral("answers"))));
            f->app->feeds()->keepAnswersIn(&store);
            f->stub.answer(c.path, c.answer);
            c.trigger(*this);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(idle());
            f->settle(700);
            backToHome();
            if (c.answers)
                c.answers(f->stub);
            if (c.prepare) {
                c.prepare(*this);
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(idle());
            f->settle(700);
        }
        const int asked = f->stub.requestCount(c.path);
        f->stub.answer(c.path, faultAnswer(kind, c));
        f->stub.hold(c.path);
        c.trigger(*this);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(f->waitFor([&] {
            return f->stub.heldCount() == 1 && f->app->feeds()->pendingCount() == 1;
        }),
            "the request is not on its way, or not alone");
        const bool kept = kind == Fault::Offline && isKept(c, store);
        // The banner strip's request is its own, not the screen's: its kept banner comes without
        // the line.
        const bool offlineLine = kept && c.path != feed("getBanners.aspx");
        f->settle(700);
        if (isLate(kind)) {
            if (c.leave)
                c.leave(*this);
            else
                QTest::keyClick(f->ui->window(), Qt::Key_Escape);
            QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 1; }));
            f->settle(700);
        }

        QPointer<Screen> screen = activeScreen();
        QVERIFY(screen);
        const QStringList apart = faultParts(c, kind);
        const QStringList before = shownNow(apart);
        ToastWatch toasts(screen);
        HandlingTime handling(&f->network, f->app->feeds(), c.path);
        std::optional<LongestTurn> longest;
        if (isCostly(kind))
            longest.emplace();

        switch (kind) {
        case Fault::NeverAnswers:
            // Past the feed client's deadline of 90 s.
            f->settle(91'000);
            break;
        case Fault::Refused:
        case Fault::Offline:
            f->stub.refuseConnections();
            break;
        default:
            QVERIFY(f->stub.release(0));
            break;
        }
        QVERIFY(idle());
        if (kind == Fault::Refused || kind == Fault::Offline)
            f->stub.acceptConnections();
        if (kind == Fault::DeepNesting) {
            QVERIFY(f->waitFor([&] { return handling.ms() >= 0; }));
            QVERIFY2(handling.ms() < 100, qPrintable(QString::number(handling.ms()) + " ms"));
        }
        if (longest) {
            // 22 s to over a minute once, for answers under the cap; the reading is away from
            // the GUI thread now, with room for a busy machine.
            QVERIFY2(longest->ms() < 500, qPrintable(QString::number(longest->ms()) + " ms"));
            longest.reset();
        }

        f->settle(400);
        QCOMPARE(activeScreen(), screen.data());
        if (kept) {
            QCOMPARE(toasts.count(), 0);
            QCOMPARE(bool(shown(QStringLiteral("lblOffline"))), offlineLine);
            if (offlineLine)
                QVERIFY(shown(QStringLiteral("btnOfflineRetry"))->isEnabled());
            QVERIFY(!shown(QStringLiteral("lblHomeFault")));
        } else {
            checkShown(c, kind, toasts);
        }
        if (QTest::currentTestFailed())
            return;
        f->settle(2400);
        QCOMPARE(activeScreen(), screen.data());
        QCOMPARE(toasts.count(),
            kept || c.shows == Shows::HomeLine || c.shows == Shows::Nothing || isLate(kind) ? 0
                                                                                            : 1);
        QVERIFY(!screen->refreshTextVisible());
        const QStringList loaders = loadersShown();
        QVERIFY2(loaders.isEmpty(), qPrintable(u"loading: "_s + loaders.join(u", ")));
        // The kept answer takes the place of what was shown.
        if (!kept)
            QCOMPARE(shownNow(apart), before);
        // Neither the app nor its network client sent it again.
        QCOMPARE(f->stub.requestCount(c.path), asked + 1);
        QCOMPARE(elsewhere->requests().size(), 0);
        const QStringList warnings = f->takeQmlWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

        backToHome();
        if (QTest::currentTestFailed())
            return;
        m_clean = true;
    }

    // HTML texts of shapes that once froze the window, on every screen that shows one: nested
    // tables (18 levels held the GUI thread over 95 s, 25 never let it go) and a thousand
    // pictures of the feed's own host. Each screen shows its text, asks for no more than 16 of
    // the pictures, keeps the window answering and prints no warning.
    void richTextShapes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("html");
        const QString tables = QStringLiteral("<table><tr><td>").repeated(25) + "نص";
        const QString closedTables = QStringLiteral("<table><tr><td>").repeated(18) + "نص"
            + QStringLiteral("</td></tr></table>").repeated(18);
        QString pictures = QStringLiteral("<p>نص</p>");
        for (int i = 0; i < 1000; ++i)
            pictures += QStringLiteral("<img src=\"/pics/p%1.png\" width=\"20\">").arg(i);
        struct Shown
        {
            const char* name;
            ScreenKind kind;
            QVariantMap request;
            const char* endpoint;
            QString answer;
            const char* label;
        };
        const Shown screens[] = {
            { "program", ScreenKind::ProgramDetails, { { "ProgID", 12 } }, "getProgram.aspx",
                "<Root><Program><HeaderInfo><Item><ProgramName>برنامج</ProgramName>"
                "<ProgramLongDescription>%1</ProgramLongDescription></Item></HeaderInfo>"
                "</Program></Root>",
                "lblDescription" },
            { "episode", ScreenKind::EpisodeView, { { "EpisodeID", 345 }, { "ProgID", 12 } },
                "getEpisode.aspx",
                "<Root><EpisodeInfo><Item><Title>حلقة</Title>"
                "<EpisodesLongDescription>%1</EpisodesLongDescription></Item></EpisodeInfo>"
                "</Root>",
                "lblDescription" },
            { "about", ScreenKind::AboutUs, {}, "getAboutUs.aspx",
                "<AboutUs><Info><AboutText1>%1</AboutText1></Info></AboutUs>", "lblAboutText1" },
        };
        for (const Shown& screen : screens) {
            const std::pair<const char*, QString> shapes[]
                = { { "25 tables, never closed", tables }, { "18 tables", closedTables },
                      { "1000 pictures", pictures } };
            for (const auto& [shape, html] : shapes)
                QTest::addRow("%s: %s", screen.name, shape)
                    << int(screen.kind) << screen.request << QString::fromLatin1(screen.endpoint)
                    << screen.answer << QString::fromLatin1(screen.label) << html;
        }
    }

    void richTextShapes()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, request);
        QFETCH(QString, endpoint);
        QFETCH(QString, answer);
        QFETCH(QString, label);
        QFETCH(QString, html);
        if (!f || m_column != -2 || !m_clean) {
            newApp();
            if (QTest::currentTestFailed())
                return;
            m_column = -2;
        }
        m_clean = false;
        f->stub.answer(feed(endpoint.toLatin1().constData()), answer.arg(html.toHtmlEscaped()));
        std::optional<LongestTurn> longest(std::in_place);
        push(ScreenKind(kind), request);
        waitUntilIdle();
        // Rich text lays out, and asks for its pictures, as it is drawn.
        f->settle(1200);
        QVERIFY(f->waitFor([&] { return f->app->pictures()->pendingCount() == 0; }));
        f->settle(100);
        const qint64 stall = longest->ms();
        longest.reset();
        QVERIFY2(stall < 1000, qPrintable(QString::number(stall) + " ms"));
        QQuickItem* text = shown(label);
        QVERIFY(text);
        QVERIFY(text->height() > 0);
        int asked = 0;
        for (const FeedRequest& r : f->stub.requests())
            asked += r.path.startsWith(QStringLiteral("/pics/")) ? 1 : 0;
        QVERIFY2(asked <= 16, qPrintable(QString::number(asked)));
        const QStringList warnings = f->takeQmlWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        backToHome();
        if (QTest::currentTestFailed())
            return;
        m_clean = true;
    }

    void cleanupTestCase() { dropApp(); }
};

const QList<Column>& TestFaultMatrix::columns()
{
    using T = TestFaultMatrix;
    const auto logo = [](T& t) { t.tap(QStringLiteral("LogoGroup")); };
    const auto answerFile = [](const QString& path, const QString& file) {
        return [path, file](FeedStub& stub) { stub.answerFile(path, file); };
    };
    static const QList<Column> all = {
        { .name = "home",
            .path = feed("getHomeView.aspx"),
            .shows = Shows::HomeLine,
            .answer = FeedAnswer::xml(homeAnswer(3, 2, 2, 2)),
            .trigger = logo },
        { .name = "banner",
            .path = feed("getBanners.aspx"),
            .shows = Shows::Nothing,
            .answer = FeedAnswer::file(QStringLiteral("banners_two.xml")),
            .trigger = logo },
        { .name = "prayer times",
            .path = feed("getPrayerTime.aspx"),
            .shows = Shows::Nothing,
            .answer = FeedAnswer::file(QStringLiteral("prayer_two.xml")),
            .trigger = logo },
        { .name = "prayer countries",
            .path = feed("getPrayerCountries.aspx"),
            .shows = Shows::Nothing,
            .answers = answerFile(feed("getPrayerTime.aspx"), QStringLiteral("prayer_two.xml")),
            .answer = FeedAnswer::file(QStringLiteral("prayer_countries.xml")),
            .trigger = logo },
        { .name = "push registration",
            .path = feed("SetDeviceForPushNotification.aspx"),
            .shows = Shows::Nothing,
            .answer = FeedAnswer::xml(QByteArrayLiteral("<Root><Done>1</Done></Root>")),
            .trigger = [](T& t) { t.f->fakes.push.fireTokenRegistered(QStringLiteral("token-1")); },
            .leave = logo },
        { .name = "home retry",
            .path = feed("getHomeView.aspx"),
            .shows = Shows::HomeLine,
            .answers
            = [](FeedStub& stub) { stub.answer(feed("getHomeView.aspx"), FeedAnswer::error(503)); },
            .answer = FeedAnswer::xml(homeAnswer(3, 2, 2, 2)),
            .prepare = logo,
            .trigger = [](T& t) { t.tap(QStringLiteral("btnHomeRetry")); } },
        { .name = "prayer time zone",
            .path = feed("getPrayerTime.aspx"),
            .shows = Shows::Nothing,
            .answer = FeedAnswer::file(QStringLiteral("prayer_two.xml")),
            .trigger = [](T& t) { t.tap(QStringLiteral("btnPlus")); },
            // Not the logo: a new home screen would ask for the prayer times too.
            .leave = [](T& t) { t.tap(QStringLiteral("HGImgLive")); } },
        { .name = "live",
            .path = feed("getLive.aspx"),
            .shows = Shows::Toast,
            .answers = answerFile(liveLinksPath, QStringLiteral("live_links.xml")),
            .answer = FeedAnswer::file(QStringLiteral("live_two.xml")),
            .trigger = [](T& t) { t.tap(QStringLiteral("HGImgLive")); } },
        { .name = "live link",
            .path = liveLinksPath,
            .shows = Shows::Toast,
            .answers = answerFile(feed("getLive.aspx"), QStringLiteral("live_two.xml")),
            .answer = FeedAnswer::file(QStringLiteral("live_links.xml")),
            .trigger = [](T& t) { t.tap(QStringLiteral("HGImgLive")); } },
        { .name = "categories",
            .path = feed("getProgramsCat.aspx"),
            .shows = Shows::Toast,
            .answers
            = [](FeedStub& stub) { stub.answer(feed("getProgramsFromCat.aspx"), programs(3)); },
            .answer = FeedAnswer::xml(categories()),
            .trigger = [](T& t) { t.menu(QStringLiteral("lblMenuPrograms")); } },
        { .name = "category tab",
            .path = feed("getProgramsFromCat.aspx"),
            .shows = Shows::Toast,
            .answers =
                [](FeedStub& stub) {
                    stub.answer(feed("getProgramsCat.aspx"), categories());
                    stub.answer(feed("getProgramsFromCat.aspx"), programs(3));
                },
            .answer = FeedAnswer::xml(programs(4, 9)),
            .prepare = [](T& t) { t.menu(QStringLiteral("lblMenuPrograms")); },
            .trigger = [](T& t) { t.tap(QStringLiteral("ProgramCategoryInnerClass0_1")); } },
        { .name = "category page",
            .path = feed("getProgramsFromCat.aspx"),
            .shows = Shows::Toast,
            .answers =
                [](FeedStub& stub) {
                    stub.answer(feed("getProgramsCat.aspx"), categories());
                    stub.answer(feed("getProgramsFromCat.aspx"), programs(10));
                },
            .answer = FeedAnswer::xml(programs(10, 4)),
            .prepare = [](T& t) { t.menu(QStringLiteral("lblMenuPrograms")); },
            .trigger = [](T& t) { t.scrollToEnd(QStringLiteral("MainScroller")); } },
        { .name = "program",
            .path = feed("getProgram.aspx"),
            .shows = Shows::Toast,
            .answer = FeedAnswer::file(QStringLiteral("program_full.xml")),
            .trigger =
                [](T& t) {
                    t.push(ScreenKind::ProgramDetails, { { "ProgID", 12 } });
                } },
        { .name = "program episodes",
            .path = feed("getProgramLoadMore.aspx"),
            .shows = Shows::Toast,
            .answers = answerFile(feed("getProgram.aspx"), QStringLiteral("program_full.xml")),
            .answer = FeedAnswer::file(QStringLiteral("program_full.xml")),
            .prepare =
                [](T& t) {
                    t.push(ScreenKind::ProgramDetails, { { "ProgID", 12 } });
                    t.waitUntilIdle();
                    t.f->settle(700);
                    t.tap(QStringLiteral("VGEpisodesTab"));
                    t.f->settle(700);
                },
            .trigger = [](T& t) { t.scrollToEnd(QStringLiteral("MainScroller")); } },
        { .name = "episode",
            .path = feed("getEpisode.aspx"),
            .shows = Shows::Toast,
            .answer = FeedAnswer::xml(episode(3)),
            .trigger =
                [](T& t) {
                    t.push(ScreenKind::EpisodeView, { { "EpisodeID", 345 }, { "ProgID", 12 } });
                } },
        { .name = "episode page",
            .path = feed("getEpisodeLoadMore.aspx"),
            .shows = Shows::Toast,
            .answers = [](FeedStub& stub) { stub.answer(feed("getEpisode.aspx"), episode(10)); },
            .answer = FeedAnswer::xml(episode(10)),
            .prepare =
                [](T& t) {
                    t.push(ScreenKind::EpisodeView, { { "EpisodeID", 345 }, { "ProgID", 12 } });
                },
            .trigger = [](T& t) { t.scrollToEnd(QStringLiteral("MainScroller")); } },
        { .name = "episode video",
            .path = videoFeedPath,
            .shows = Shows::Nothing,
            .answers
            = [](FeedStub& stub) { stub.answer(feed("getEpisode.aspx"), episode(0, "2")); },
            .answer = FeedAnswer::xml(
                QByteArrayLiteral("<Feed><Item><Link>http://127.0.0.1:9/v</Link></Item></Feed>")),
            .prepare =
                [](T& t) {
                    t.push(ScreenKind::EpisodeView, { { "EpisodeID", 345 }, { "ProgID", 12 } });
                },
            .trigger = [](T& t) { t.tap(QStringLiteral("btnPlayVideo")); } },
        { .name = "schedule dates",
            .path = feed("getScheduleDates.aspx"),
            .shows = Shows::Toast,
            .answers =
                [](FeedStub& stub) {
                    stub.answer(feed("getSchedulePrograms.aspx"), schedulePrograms(2));
                },
            .answer = FeedAnswer::xml(scheduleDates()),
            .trigger = [](T& t) { t.menu(QStringLiteral("lblMenuTvGrid")); } },
        { .name = "schedule day",
            .path = feed("getSchedulePrograms.aspx"),
            .shows = Shows::DayLine,
            .answers =
                [](FeedStub& stub) {
                    stub.answer(feed("getScheduleDates.aspx"), scheduleDates());
                    stub.answer(feed("getSchedulePrograms.aspx"), schedulePrograms(2));
                },
            .answer = FeedAnswer::xml(schedulePrograms(3)),
            .prepare = [](T& t) { t.menu(QStringLiteral("lblMenuTvGrid")); },
            .trigger = [](T& t) { t.tap(QStringLiteral("BcTommorow")); } },
        { .name = "schedule retry",
            .path = feed("getSchedulePrograms.aspx"),
            .shows = Shows::DayLine,
            .answers =
                [](FeedStub& stub) {
                    stub.answer(feed("getScheduleDates.aspx"), scheduleDates());
                    stub.enqueue(
                        feed("getSchedulePrograms.aspx"), FeedAnswer::xml(schedulePrograms(2)));
                    stub.enqueue(feed("getSchedulePrograms.aspx"), FeedAnswer::error(503));
                },
            .answer = FeedAnswer::xml(schedulePrograms(3)),
            .prepare =
                [](T& t) {
                    t.menu(QStringLiteral("lblMenuTvGrid"));
                    t.waitUntilIdle();
                    t.f->settle(700);
                    t.tap(QStringLiteral("BcTommorow"));
                    // Until the toast of that fault has gone.
                    t.waitUntilIdle();
                    t.f->settle(3000);
                },
            .trigger = [](T& t) { t.tap(QStringLiteral("btnRetry")); } },
        { .name = "notifications",
            .path = feed("GetNotifications.aspx"),
            .shows = Shows::Toast,
            .answer = FeedAnswer::file(QStringLiteral("notifications_page1.xml")),
            .trigger = [](T& t) { t.menu(QStringLiteral("lblMenuNotifications")); } },
        { .name = "notifications page",
            .path = feed("GetNotifications.aspx"),
            .shows = Shows::Toast,
            .answers
            = [](FeedStub& stub) { stub.answer(feed("GetNotifications.aspx"), notifications(10)); },
            .answer = FeedAnswer::xml(notifications(2)),
            .prepare = [](T& t) { t.menu(QStringLiteral("lblMenuNotifications")); },
            .trigger = [](T& t) { t.scrollToEnd(QStringLiteral("NotificationsScroller")); } },
        { .name = "countries",
            .path = feed("getCountries.aspx"),
            .shows = Shows::Toast,
            .answer = FeedAnswer::file(QStringLiteral("contact_countries.xml")),
            .trigger = [](T& t) { t.menu(QStringLiteral("lblMenuContactUs")); } },
        { .name = "contact send",
            .path = feed("getContactUs.aspx"),
            .shows = Shows::SendToast,
            .answers
            = answerFile(feed("getCountries.aspx"), QStringLiteral("contact_countries.xml")),
            .answer = FeedAnswer::xml(QByteArrayLiteral(
                "<ContactUs><MsgBack><MsgBackDone>1</MsgBackDone></MsgBack></ContactUs>")),
            .prepare =
                [](T& t) {
                    t.menu(QStringLiteral("lblMenuContactUs"));
                    t.waitUntilIdle();
                    t.f->settle(700);
                    const std::pair<const char*, QString> fields[] = {
                        { "BCName", QStringLiteral("سارة") },
                        { "BCPhone", QStringLiteral("+9613123456") },
                        { "BCEmail", QStringLiteral("a@example.com") },
                        { "BCMessage", QStringLiteral("سؤال") },
                    };
                    for (const auto& [box, text] : fields) {
                        t.tap(QString::fromLatin1(box));
                        t.type(text);
                    }
                    QTest::keyClick(t.f->ui->window(), Qt::Key_Return);
                    t.tap(QStringLiteral("BCCountry"));
                    t.f->settle(400);
                    QQuickItem* list = t.shown(QStringLiteral("lstCountries"));
                    QVERIFY(list && QMetaObject::invokeMethod(list, "forceLayout"));
                    t.tap(QStringLiteral("countryRow2"));
                    t.f->settle(400);
                },
            .trigger = [](T& t) { t.tap(QStringLiteral("btnSend")); } },
        { .name = "about",
            .path = feed("getAboutUs.aspx"),
            .shows = Shows::Toast,
            .answer = FeedAnswer::xml(QByteArrayLiteral(
                "<AboutUs><Info><AboutText1>&lt;p&gt;نحن&lt;/p&gt;</AboutText1></Info></AboutUs>")),
            .trigger = [](T& t) { t.menu(QStringLiteral("lblMenuAboutUs")); } },
    };
    return all;
}

QTEST_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
