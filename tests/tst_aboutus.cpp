#include "TestPictures.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "pictures/PictureCache.h"
#include "views/about/AboutUs.h"

#include <QImage>
#include <QQuickItem>
#include <QTest>

namespace {
const QString aboutPath = QStringLiteral("/SorvanTvFeeds/getAboutUs.aspx");

QByteArray png(int width, int height)
{
    return ::png(width, height, QColor("#1a499a"));
}

QByteArray info(
    const QString& image, const QString& text1, const QString& text2, const QString& text3)
{
    QString xml = QStringLiteral("<Info>");
    if (!image.isNull())
        xml += QStringLiteral("<AboutImage>%1</AboutImage>").arg(image);
    const QString texts[] = { text1, text2, text3 };
    for (int i = 0; i < 3; ++i) {
        if (!texts[i].isNull())
            xml += QStringLiteral("<AboutText%1>%2</AboutText%1>")
                       .arg(i + 1)
                       .arg(texts[i].toHtmlEscaped());
    }
    return (xml + QStringLiteral("</Info>")).toUtf8();
}
} // namespace

// The about page in the real window: the picture at the box's width, the three texts.
class TestAboutUs : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    AboutUs* about = nullptr;

    // The about page over the home screen in a window `width` wide, once its answer is handled.
    void open(const QByteArray& answer, int width = 700, int status = 200)
    {
        f->stub.answer(aboutPath, answer, status);
        QVERIFY(f->loadAppWindow(QSize(width, 1000)));
        QVERIFY(f->startApp());
        f->app->navigator()->pushScreen(ScreenKind::AboutUs);
        about = qobject_cast<AboutUs*>(f->app->navigator()->activeScreen());
        QVERIFY(about);
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(1000);
    }

    QQuickItem* part(const QString& name) const
    {
        QQuickItem* view = f->ui->shown(QStringLiteral("AboutUs"));
        return view ? view->findChild<QQuickItem*>(name) : nullptr;
    }

    QString shownText(const QString& name) const
    {
        QQuickItem* item = part(name);
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }

private slots:
    void init()
    {
        f.emplace();
        f->stub.answer(
            QStringLiteral("/Images/about-800x400.png"), png(800, 400), 200, "image/png");
        f->stub.answer(QStringLiteral("/Images/inside.png"), png(300, 150), 200, "image/png");
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void pictureAtTheBoxWidth()
    {
        open("<AboutUs>"
            + info(QStringLiteral("about-800x400.png"), QStringLiteral("<p>أ</p>"),
                QStringLiteral("<p>ب</p>"), QStringLiteral("<p>ج</p>"))
            + "</AboutUs>");
        QQuickItem* box = part(QStringLiteral("BC1"));
        QVERIFY(box);
        QCOMPARE(box->width(), 700.0);
        QQuickItem* picture = part(QStringLiteral("ImgAbout"));
        QVERIFY(f->waitFor([&] { return picture->isVisible(); }));
        QCOMPARE(picture->height(), 350.0);
        QCOMPARE(box->height(), 350.0);

        // One request with U and P only, and the view recorded on the answer.
        const FeedRequest sent = f->stub.lastRequest(aboutPath);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.form.size(), 2);
        QCOMPARE(sent.formValue("U"), QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(sent.formValue("P"), QStringLiteral("TestPass1234"));
        QCOMPARE(f->stub.requestCount(aboutPath), 1);
        QCOMPARE(f->fakes.analytics.screenViews.last(), QStringLiteral("UA-1:AboutUs"));
        // The loader went out at creation.
        QVERIFY(!about->topLoaderVisible());
    }

    void onlyTheFirstInfoIsRead()
    {
        open("<AboutUs>"
            + info(QStringLiteral("about-800x400.png"), QStringLiteral("<p>الأول</p>"),
                QStringLiteral("<p>الثاني</p>"), QStringLiteral("<p>الثالث</p>"))
            + info(QStringLiteral("other.png"), QStringLiteral("<p>غير</p>"),
                QStringLiteral("<p>غير</p>"), QStringLiteral("<p>غير</p>"))
            + "</AboutUs>");
        QCOMPARE(about->text1(), QStringLiteral("<p>الأول</p>"));
        QCOMPARE(about->text3(), QStringLiteral("<p>الثالث</p>"));
        QVERIFY(about->picture().toString().endsWith(QStringLiteral("/Images/about-800x400.png")));
        QVERIFY(shownText(QStringLiteral("lblAboutText2")).contains(QStringLiteral("الثاني")));
        QCOMPARE(f->stub.requestCount(QStringLiteral("/Images/other.png")), 0);
    }

    void textsRightToLeftWithTheirOwnPictureWidths()
    {
        open("<AboutUs>"
            + info(QStringLiteral("about-800x400.png"),
                QStringLiteral(
                    "<h2>من نحن</h2><p>نص <a href=\"https://example.com/\">رابط</a></p>"),
                QStringLiteral("<p><IMG src=\"inside.png\" width=\"200\"></p>"),
                QStringLiteral("<p><img src=\"http://elsewhere.test/x.png\" width=\"50\">"
                               "<span style=\"background:url(http://elsewhere.test/y.png)\">"
                               "ق</span></p>"))
            + "</AboutUs>");
        const QString first = shownText(QStringLiteral("lblAboutText1"));
        QVERIFY2(first.startsWith(QStringLiteral("<div dir=\"rtl\">")), qPrintable(first));
        // A picture of the feed's folder keeps its width; a foreign one is dropped.
        const QString second = shownText(QStringLiteral("lblAboutText2"));
        QVERIFY2(second.contains(QStringLiteral("width=\"200\"")), qPrintable(second));
        const QString third = shownText(QStringLiteral("lblAboutText3"));
        QVERIFY2(!third.contains(QStringLiteral("elsewhere")), qPrintable(third));
        QVERIFY(third.contains(QStringLiteral("ق")));
        f->settle(500);
        QCOMPARE(f->fakes.opener.opened.size(), 0);
    }

    // A picture in an about text is never wider than the text, whatever it is given: before,
    // one given no width kept its 1,600 pixels and the text's paragraphs, aligned right, fell
    // outside the window.
    void widePicturesStayInsideTheText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("picture");
        const QString before = QStringLiteral("<p>نص قبل الصورة</p>");
        const QString after = QStringLiteral("<p>نص بعد الصورة</p>");
        QTest::newRow("no width") << before + "<img src=\"wide.png\">" + after << "wide.png";
        QTest::newRow("width 100%")
            << before + "<img src=\"wide.png\" width=\"100%\">" + after << "wide.png";
        QTest::newRow("wider width")
            << before + "<img src=\"wide.png\" width=\"2000\">" + after << "wide.png";
        QTest::newRow("height alone")
            << before + "<img src=\"wide.png\" height=\"800\">" + after << "wide.png";
        QTest::newRow("style sheet") << "<style>img { width: 1600px; height: 800px }</style>"
                + before + "<img src=\"wide.png\">"
                + after << "wide.png";
        QTest::newRow("missing picture")
            << before + "<img src=\"missing.png\">" + after << "missing.png";
    }

    void widePicturesStayInsideTheText()
    {
        QFETCH(QString, html);
        QFETCH(QString, picture);
        f->stub.answer(QStringLiteral("/Images/wide.png"), png(1600, 800), 200, "image/png");
        open("<AboutUs>" + info(QString(), html, QString(), QString()) + "</AboutUs>", 405);
        // Rich text asks for its pictures as it is laid out and drawn.
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount("/Images/" + picture) == 1
                && f->app->pictures()->pendingCount() == 0;
        }));
        // The picture reaches the text over a few frames.
        for (int frame = 0; frame < 5; ++frame) {
            f->settle(100);
            f->ui->window()->grabWindow();
        }
        QQuickItem* label = part(QStringLiteral("lblAboutText1"));
        QVERIFY(label);
        // A picture of 1,600 x 800 is laid out, at most 362 pixels wide: 181 high or more.
        if (picture == QLatin1String("wide.png"))
            QVERIFY(f->waitFor([&] { return label->height() > 181; }));
        // 405 - 2 x 40 units at 405 / 750.
        QVERIFY(qAbs(label->width() - (405 - 80 * 405.0 / 750)) < 0.5);
        const double content = label->property("contentWidth").toDouble();
        QVERIFY2(content <= label->width() + 0.5,
            qPrintable(QStringLiteral("content %1 px wide in a text of %2 px")
                           .arg(content)
                           .arg(label->width())));
        QVERIFY(label->height() > 0);
    }

    // A table reads from the right: its first column is the right one, and the table stands at
    // the text's right edge.
    void tablesReadFromTheRight()
    {
        open("<AboutUs>"
                + info(QString(),
                    QStringLiteral("<table><tr><td><a href=\"https://site.test/1\">الأول</a></td>"
                                   "<td><a href=\"https://site.test/2\">الثاني</a></td></tr>"
                                   "</table>"),
                    QString(), QString())
                + "</AboutUs>",
            405);
        QQuickItem* label = part(QStringLiteral("lblAboutText1"));
        QVERIFY(label);
        // Where each cell's link is drawn, found as a finger would find it.
        double first = -1;
        double second = -1;
        for (double y = 1; y < label->height(); y += 2) {
            for (double x = 1; x < label->width(); x += 2) {
                QString link;
                QMetaObject::invokeMethod(
                    label, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (link == QLatin1String("https://site.test/1"))
                    first = std::max(first, x);
                else if (link == QLatin1String("https://site.test/2"))
                    second = std::max(second, x);
            }
        }
        QVERIFY(first > 0 && second > 0);
        QVERIFY2(first > second,
            qPrintable(
                QStringLiteral("first column ends at %1, second at %2").arg(first).arg(second)));
        QVERIFY(first > label->width() - 40);
    }

    void missingPartsLeaveEmptyBlocks()
    {
        open("<AboutUs>"
            + info(QString(), QStringLiteral("<p>أ</p>"), QString(), QStringLiteral("<p>ج</p>"))
            + "</AboutUs>");
        QVERIFY(about->isLoaded());
        QCOMPARE(about->text2(), QString());
        QCOMPARE(shownText(QStringLiteral("lblAboutText2")), QString());
        QVERIFY(!part(QStringLiteral("lblAboutText2"))->isVisible());
        QVERIFY(part(QStringLiteral("lblAboutText3"))->isVisible());
        // No file name, no picture asked for; nothing is said about it.
        QVERIFY(about->picture().isEmpty());
        f->settle(500);
        QCOMPARE(f->stub.requestCount(QStringLiteral("/Images/")), 0);
        QVERIFY(!part(QStringLiteral("ImgAbout"))->isVisible());
        QCOMPARE(part(QStringLiteral("BC1"))->height(), 0.0);
        QVERIFY(about->messageText().isEmpty());
    }

    void failedPictureIsIgnored()
    {
        open("<AboutUs>"
            + info(QStringLiteral("missing.png"), QStringLiteral("<p>أ</p>"),
                QStringLiteral("<p>ب</p>"), QStringLiteral("<p>ج</p>"))
            + "</AboutUs>");
        QVERIFY(f->waitFor([&] { return f->stub.requestCount("/Images/missing.png") > 0; }));
        f->settle(500);
        QVERIFY(!part(QStringLiteral("ImgAbout"))->isVisible());
        QVERIFY(part(QStringLiteral("lblAboutText1"))->isVisible());
        QVERIFY(about->messageText().isEmpty());
    }

    void failedOrEmptyAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("server error") << QByteArray("oops") << 500 << "Connetction error";
        QTest::newRow("not XML") << QByteArray("<AboutUs><Info>") << 200 << "Connetction error";
        QTest::newRow("no Info") << QByteArray("<AboutUs/>") << 200 << "";
    }

    void failedOrEmptyAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, toast);
        open(answer, 700, status);
        QCOMPARE(about->messageText(), toast);
        QVERIFY(!about->isLoaded());
        QVERIFY(!part(QStringLiteral("ImgAbout"))->isVisible());
        QVERIFY(!part(QStringLiteral("lblAboutText1"))->isVisible());
        QCOMPARE(f->fakes.analytics.screenViews.contains(QStringLiteral("UA-1:AboutUs")),
            toast.isEmpty());
    }
};

QTEST_MAIN(TestAboutUs)
#include "tst_aboutus.moc"
