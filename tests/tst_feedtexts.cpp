#include "DemoFeedAnswers.h"
#include "UiFixture.h"
#include "app/AppHeader.h"
#include "app/Navigator.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

namespace {

// The feed fields that labels show as text. Every one of them holds markup in this test.
const QStringList plainFields = { "Title", "ProgramName", "EpisodeTitle", "PublishingDate",
    "CatTitle", "CategoryTitle", "CountryName", "DateNow", "PrayerSeason", "DayDescription",
    "TimeDescription", "Name", "PropertyValue", "ProgramTime", "DateSent", "Message" };
// The names of the schedule's days and their dates (FirstDay, FirstDayText, Today, ...).
const QRegularExpression dayField(
    QStringLiteral("^(?:[A-Za-z]+Day|Yesterday|Today|Tomorrow)(?:Text)?$"));
// The fields that hold HTML, shown as rich text.
const QRegularExpression htmlField(QStringLiteral(
    "^(?:Description|ProgramLongDescription|EpisodesLongDescription|AboutText\\d)$"));

} // namespace

// Markup in every feed field, through every screen of the real window walked by taps: every label
// that shows a field shows its text as written, and nothing that the markup names is fetched,
// neither from another host nor from the feed's own.
class TestFeedTexts : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    // Where the markup's pictures and links point: no request may reach it.
    std::unique_ptr<FeedStub> elsewhere;

    static QString marker(const QString& field) { return u'«' + field + u'»'; }

    // What a plain field holds: tags, a picture of another host and one of the feed's own, a
    // link, an entity and a sign that markup would swallow.
    QString markup(const QString& field) const
    {
        return QStringLiteral("<b>%1</b><img src=\"%2\"><img src=\"%3\"> <a href=\"%4\">%1</a> "
                              "&amp; <i>")
            .arg(marker(field), elsewhere->url("/" + field + ".png").toString(),
                f->stub.url("/uploadImages/" + field + "-markup.png").toString(),
                elsewhere->url("/" + field).toString());
    }

    // The description fields are HTML: their pictures of another host stay unfetched.
    QString html() const
    {
        return QStringLiteral("<p><b>نص</b> <img src=\"%1\"> <a href=\"%2\">رابط</a></p>")
            .arg(elsewhere->url("/html.png").toString(), elsewhere->url("/html").toString());
    }

    bool isPlainField(const QString& name) const
    {
        return plainFields.contains(name) || dayField.match(name).hasMatch();
    }

    // The answer with markup in each of its text fields.
    QByteArray marked(const QByteArray& answer) const
    {
        static const QRegularExpression element(
            QStringLiteral("<([A-Za-z0-9]+)>(<!\\[CDATA\\[(?:.|\\n)*?\\]\\]>|[^<]*)</\\1>"));
        QString xml = QString::fromUtf8(answer);
        QString out;
        qsizetype at = 0;
        for (auto it = element.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(1);
            QString value;
            if (htmlField.match(name).hasMatch())
                value = QStringLiteral("<![CDATA[") + html() + QStringLiteral("]]>");
            else if (isPlainField(name))
                value = markup(name).toHtmlEscaped();
            else
                continue;
            out += xml.mid(at, m.capturedStart(0) - at);
            out += QStringLiteral("<%1>%2</%1>").arg(name, value);
            at = m.capturedEnd(0);
        }
        out += xml.mid(at);
        return out.toUtf8();
    }

    static void allItems(QQuickItem* item, QList<QQuickItem*>& items)
    {
        items << item;
        for (QQuickItem* child : item->childItems())
            allItems(child, items);
    }

    // The label's text holds the markup as written, or, where the label cuts its text, as much
    // of it as fits, ending in "…".
    static bool holdsAsWritten(const QString& text, const QString& markup)
    {
        const qsizetype start = text.indexOf(markup.left(markup.indexOf(u'»') + 1));
        if (start < 0)
            return false;
        const QString rest = text.mid(start);
        return rest.startsWith(markup)
            || (rest.endsWith(u'…') && markup.startsWith(rest.chopped(1)));
    }

    // Not faded out, nor inside something faded out.
    static bool shownThrough(const QQuickItem* item)
    {
        for (; item; item = item->parentItem()) {
            if (item->opacity() == 0)
                return false;
        }
        return true;
    }

    // The plain fields that the window's shown labels hold; a label that holds one but shows it
    // otherwise than as written is a problem.
    QSet<QString> shownFields(const QString& step, QStringList& problems) const
    {
        QList<QQuickItem*> items;
        allItems(f->ui->window()->contentItem(), items);
        QSet<QString> seen;
        for (QQuickItem* item : std::as_const(items)) {
            if (!item->isVisible() || !shownThrough(item)
                || !(item->inherits("QQuickText") || item->inherits("QQuickTextEdit")
                    || item->inherits("QQuickTextInput")))
                continue;
            const QString text = item->property("text").toString();
            if (!text.contains(u'«'))
                continue;
            // TextInput has no textFormat: it is always plain.
            const QVariant format = item->property("textFormat");
            static const QRegularExpression named(QStringLiteral("«([A-Za-z]+)»"));
            for (auto it = named.globalMatch(text); it.hasNext();) {
                const QString field = it.next().captured(1);
                const QString who = step + u' ' + item->objectName() + u' ' + field;
                if (format.isValid() && format.toInt() != Qt::PlainText)
                    problems << who + QStringLiteral(": text format ") + format.toString();
                if (!holdsAsWritten(text, markup(field)))
                    problems << who + QStringLiteral(": shows ") + text;
                seen.insert(field);
            }
        }
        return seen;
    }

    QQuickItem* shown(const QString& name) const { return f->ui->shown(name); }

    bool settled()
    {
        return f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
    }

    // A side menu entry, as a user chooses it: the burger, then the entry, then the new screen's
    // answers and its fade-in.
    bool choose(const QString& entry)
    {
        if (!f->ui->tap(shown(QStringLiteral("MenuGroup"))))
            return false;
        f->settle(AppHeader::menuSlideMs + 20);
        if (!f->ui->tap(shown(entry)))
            return false;
        f->settle(420 + 50);
        const bool answered = settled();
        f->settle(1200);
        return answered && settled();
    }

    // A finger on the scroller moves its content up by `dy` (down when negative) and lifts.
    void drag(QQuickItem* flickable, double dy)
    {
        QQuickWindow* window = f->ui->window();
        const QPointF start
            = flickable->mapToScene(QPointF(flickable->width() / 2, flickable->height() / 2));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
        constexpr int steps = 12;
        for (int k = 1; k <= steps; ++k) {
            QTest::mouseMove(window, (start - QPointF(0, dy * k / steps)).toPoint(), 16);
            f->settle(16);
        }
        QTest::mouseRelease(
            window, Qt::LeftButton, Qt::NoModifier, (start - QPointF(0, dy)).toPoint(), 16);
        f->settle(2000);
    }

    // Drags the scroller until `item` stands in the window, below the header.
    bool scrollTo(const QString& scroller, QQuickItem* item)
    {
        QQuickItem* flickable = shown(scroller);
        if (!flickable || !item)
            return false;
        const double top = flickable->mapToScene(QPointF()).y();
        const double bottom = f->ui->window()->height();
        for (int tries = 0; tries < 20; ++tries) {
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (box.top() >= top && box.bottom() <= bottom)
                return true;
            const double dy = box.top() - (top + 50);
            drag(flickable, std::clamp(dy, -250.0, 250.0));
        }
        return false;
    }

private slots:
    void init()
    {
        f.emplace();
        elsewhere = std::make_unique<FeedStub>();
        elsewhere->setDefaultAnswer(FeedAnswer::xml(QByteArrayLiteral("<Root/>")));
        const QDate today = f->fakes.clock.currentDateTime().date();
        const QMap<QString, QByteArray> answers
            = demoFeedAnswers(f->stub.base().toString(QUrl::StripTrailingSlash), today);
        for (auto it = answers.begin(); it != answers.end(); ++it)
            f->stub.answer(
                QStringLiteral("/SorvanTvFeeds/") + it.key(), FeedAnswer::xml(marked(it.value())));
    }

    void cleanup()
    {
        QVERIFY_UI_TORN_DOWN(f);
        elsewhere.reset();
    }

    void everyScreenShowsFeedTextsAsWritten()
    {
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->settle(1200);
        QVERIFY(settled());
        f->settle(200);

        QStringList problems;
        QMap<QString, QSet<QString>> seen;
        auto look = [&](const QString& step) {
            f->settle(100);
            seen[step] = shownFields(step, problems);
        };

        look(QStringLiteral("home"));

        QVERIFY(scrollTo(QStringLiteral("HomeViewScroller"), shown(QStringLiteral("countryBox"))));
        QVERIFY(f->ui->tap(shown(QStringLiteral("countryBox"))));
        f->settle(400);
        QQuickItem* countries = shown(QStringLiteral("lstCountries"));
        QVERIFY(countries && QMetaObject::invokeMethod(countries, "forceLayout"));
        look(QStringLiteral("prayer countries"));
        QVERIFY(f->ui->tap(shown(QStringLiteral("countryRow1"))));
        f->settle(400);
        QVERIFY(settled());
        look(QStringLiteral("home, country chosen"));
        QVERIFY(
            scrollTo(QStringLiteral("HomeViewScroller"), shown(QStringLiteral("HGPresSlider"))));

        QVERIFY(f->ui->tap(shown(QStringLiteral("HGImgLive"))));
        QVERIFY(settled());
        f->settle(1200);
        look(QStringLiteral("live"));

        QVERIFY(choose(QStringLiteral("lblMenuPrograms")));
        look(QStringLiteral("program categories"));

        QVERIFY(scrollTo(QStringLiteral("MainScroller"), shown(QStringLiteral("btnFirstProgram"))));
        QVERIFY(f->ui->tap(shown(QStringLiteral("btnFirstProgram"))));
        QVERIFY(settled());
        f->settle(1200);
        look(QStringLiteral("program details"));
        QVERIFY(scrollTo(QStringLiteral("MainScroller"), shown(QStringLiteral("lblEpisodes"))));
        QVERIFY(f->ui->tap(shown(QStringLiteral("lblEpisodes"))));
        f->settle(400);
        look(QStringLiteral("program episodes"));

        QVERIFY(scrollTo(
            QStringLiteral("MainScroller"), shown(QStringLiteral("HorizontalArticleLstRender"))));
        QVERIFY(f->ui->tap(shown(QStringLiteral("HorizontalArticleLstRender"))));
        QVERIFY(settled());
        f->settle(1200);
        look(QStringLiteral("episode"));

        QVERIFY(choose(QStringLiteral("lblMenuTvGrid")));
        f->settle(600);
        look(QStringLiteral("schedule"));

        QVERIFY(choose(QStringLiteral("lblMenuNotifications")));
        look(QStringLiteral("notifications"));
        QVERIFY(f->ui->tap(f->ui->shown(
            QStringLiteral("notificationRow2"), shown(QStringLiteral("NotificationsLstRender")))));
        f->settle(400);
        look(QStringLiteral("notification reader"));
        QVERIFY(f->ui->tap(shown(QStringLiteral("ion_close"))));
        f->settle(400);

        QVERIFY(choose(QStringLiteral("lblMenuContactUs")));
        QVERIFY(f->ui->tap(shown(QStringLiteral("BCCountry"))));
        f->settle(400);
        countries = shown(QStringLiteral("lstCountries"));
        QVERIFY(countries && QMetaObject::invokeMethod(countries, "forceLayout"));
        look(QStringLiteral("contact countries"));
        QVERIFY(f->ui->tap(shown(QStringLiteral("countryRow2"))));
        f->settle(400);
        look(QStringLiteral("contact"));

        QVERIFY(choose(QStringLiteral("lblMenuAboutUs")));
        look(QStringLiteral("about"));

        f->ui->window()->grabWindow();
        f->settle(200);
        for (const FeedRequest& request : elsewhere->requests())
            problems << QStringLiteral("fetched ") + request.url.toString();
        for (const FeedRequest& request : f->stub.requests()) {
            if (request.path.endsWith(QLatin1String("-markup.png")))
                problems << QStringLiteral("fetched ") + request.path;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        // The fields each screen shows, at the least.
        const QList<std::pair<QString, QStringList>> expected = {
            { "home",
                { "Title", "ProgramName", "PublishingDate", "CategoryTitle", "CountryName",
                    "DateNow", "PrayerSeason" } },
            { "prayer countries", { "Name" } },
            { "live", { "Title", "PublishingDate" } },
            { "program categories", { "Title", "EpisodeTitle", "PublishingDate" } },
            { "program details",
                { "ProgramName", "DayDescription", "TimeDescription", "Name", "PropertyValue" } },
            { "program episodes", { "Title", "PublishingDate" } },
            { "episode", { "Title", "PublishingDate" } },
            { "schedule",
                { "Title", "ProgramTime", "FirstDay", "FirstDayText", "TodayText", "Tomorrow",
                    "FifteenthDayText" } },
            { "notifications", { "DateSent", "Title" } },
            { "notification reader", { "Message" } },
            { "contact countries", { "Name" } },
            { "contact", { "Name" } },
        };
        for (const auto& [step, fields] : expected) {
            QStringList missing;
            for (const QString& field : fields) {
                if (!seen.value(step).contains(field))
                    missing << field;
            }
            QVERIFY2(missing.isEmpty(),
                qPrintable(step + QStringLiteral(" shows no ") + missing.join(u' ')));
        }
    }
};

QTEST_MAIN(TestFeedTexts)
#include "tst_feedtexts.moc"
