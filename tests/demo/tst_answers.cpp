/*
 * Posts requests to the demo feed server and checks the XML that comes back. One table pairs each
 * endpoint and its form fields with short check strings, and a single function sends the request
 * and reads those strings as element counts or texts. Three further functions cover what one
 * answer cannot show: prayer times in different zones, the one program on air across the schedule,
 * and notification rows spread over several pages. They go through feed() or feedRoot(), which use
 * the settings stored by initTestCase(), so the server has to be listening first.
 */
#include "TestDemoServer.h"

#include <QRegularExpression>
#include <QTest>
#include <QTime>

// Each row gives one run of endpointsAnswerTheirContainers(). Ids such as 101, 961 and 10135
// belong to the demo data, so a change there has to be carried over here. The path in a check may
// hold neither '=' nor '~', because the first of these ends it.
void TestDemoServer::endpointsAnswerTheirContainers_data()
{
    // "path=N": N elements at the path below the root, "+" for at least one;
    // "path~text": the text of the first of them.
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QStringList>("checks");

    QTest::newRow("home") << "getHomeView.aspx" << QByteArray()
                          << QStringList { "controls/controlPres1/Item=5",
                                 "controls/controlPres1/Item/LastEpisodeID~10135",
                                 "controls/LatestShows/Item=8",
                                 "controls/LatestShows/Item/ProgramId=8",
                                 "controls/control1/Item=4", "controls/control1/Item/CategoryID~4",
                                 "controls/control1/Item/CategoryTitle~برامج حوارية",
                                 "controls/control2/Item=4",
                                 "controls/control2/Item/CategoryID~9" };
    // Country 0 with a blank zone still gets a full record, in zone 2. The times are only counted
    // here; their order and their shift are left to prayerTimesFollowTheZone().
    QTest::newRow("prayer") << "getPrayerTime.aspx"
                            << QByteArray("CountryID=0&CalculateTimeZone=false&TimeZone=")
                            << QStringList { "PrayerTime=1", "PrayerTime/CountryName~لبنان",
                                   "PrayerTime/Fajr=1", "PrayerTime/Shuruk=1", "PrayerTime/Zuhor=1",
                                   "PrayerTime/Aaser=1", "PrayerTime/Qoros=1",
                                   "PrayerTime/Mghreb=1", "PrayerTime/Isha=1",
                                   "PrayerTime/MiddleNight=1", "PrayerTime/DateNow=1",
                                   "PrayerTime/PrayerSeason=1", "PrayerTime/TimeZone~2" };
    QTest::newRow("prayer countries") << "getPrayerCountries.aspx" << QByteArray()
                                      << QStringList { "Countries=10", "Countries/Name=10",
                                             "Countries/ID=10", "Countries/TimeZone=10" };
    QTest::newRow("banner") << "getBanners.aspx" << QByteArray("Position1=MobileBannerTop")
                            << QStringList { "Banners/Banner1/Item=1",
                                   "Banners/Banner1/Item/Width~1600",
                                   "Banners/Banner1/Item/Height~300",
                                   "Banners/Banner1/Item/FileName~banner-top-1600x300.png",
                                   "Banners/Banner1/Item/Link=1" };
    // An unknown position is no error: Banner1 is still there but holds no Item. Both checks are
    // needed, since Item=0 alone would also pass if Banner1 were missing.
    QTest::newRow("other banner") << "getBanners.aspx" << QByteArray("Position1=Elsewhere")
                                  << QStringList { "Banners/Banner1=1", "Banners/Banner1/Item=0" };
    QTest::newRow("live") << "getLive.aspx" << QByteArray()
                          << QStringList { "controls/LatestShows/Item=8" };
    QTest::newRow("categories") << "getProgramsCat.aspx" << QByteArray()
                                << QStringList { "Categories/Item=6", "Categories/Item/ID~4",
                                       "Categories/Item/IndexID~1", "Categories/Item/Title=6",
                                       "LiveShow=1", "LiveShow/Title=1", "LiveShow/Thumbnail=1",
                                       "LiveShow/ID=1" };
    // Episode 10135 is also what the home row expects first, so the two answers are held to agree.
    QTest::newRow("programs") << "getProgramsFromCat.aspx" << QByteArray("CatID=4&li=0&top=10")
                              << QStringList { "Programs/Item=10", "Programs/Item/ID~101",
                                     "Programs/Item/EpisodeTitle~حديث الساعة",
                                     "Programs/Item/LastEpisodeID~10135", "Programs/Item/CatID~4",
                                     "Programs/Item/CatTitle=10", "Programs/Item/Description=10",
                                     "Programs/Item/PublishingDate=10" };
    QTest::newRow("program") << "getProgram.aspx" << QByteArray("top=10&ProgID=101")
                             << QStringList { "Program/HeaderInfo/Item=1",
                                    "Program/HeaderInfo/Item/ProgramName~حديث الساعة",
                                    "Program/HeaderInfo/Item/LastEpisodeID~10135",
                                    "Program/HeaderInfo/Item/ProgramLongDescription=1",
                                    "Program/AirTime/Item/DayDescription=1",
                                    "Program/AirTime/Item/TimeDescription=1",
                                    "Program/AllEpisodes/Item=10",
                                    "Program/AllEpisodes/Item/ProgramId~101",
                                    "Program/AboutProgram/Item=+" };
    // For a program without episodes the last episode id is 0, not blank, and AllEpisodes stays in
    // the answer as an empty element.
    QTest::newRow("no episodes") << "getProgram.aspx" << QByteArray("top=10&ProgID=103")
                                 << QStringList { "Program/HeaderInfo/Item/LastEpisodeID~0",
                                        "Program/AllEpisodes=1", "Program/AllEpisodes/Item=0" };
    // The video type goes with the id element that names the video: 10107 is type 1 with yt10107
    // in YoutubeVideoID, and 10108 in the next row is type 2 with itw10108 in ItworksId.
    // videoPagesPlayLocally() uses the same two episodes.
    QTest::newRow("youtube episode")
        << "getEpisode.aspx" << QByteArray("top=10&ProgID=101&EpisodeID=10107")
        << QStringList { "EpisodeInfo/Item=1", "EpisodeInfo/Item/Title=1",
               "EpisodeInfo/Item/EpisodesLongDescription=1", "OtherEpisodes/Item=10",
               "EpisodeVideo/Item=1", "EpisodeVideo/Item/VideoType~1",
               "EpisodeVideo/Item/YoutubeVideoID~yt10107" };
    QTest::newRow("provider episode")
        << "getEpisode.aspx" << QByteArray("top=10&ProgID=101&EpisodeID=10108")
        << QStringList { "EpisodeVideo/Item/VideoType~2", "EpisodeVideo/Item/ItworksId~itw10108" };
    // The fifteen days match the offsets -7 to 7 that scheduleMarksTheProgramOnAir() walks
    // through. A marker such as FirstDay must occur once among them, not once in each.
    QTest::newRow("schedule dates")
        << "getScheduleDates.aspx" << QByteArray()
        << QStringList { "Day=15", "Day/FirstDay=1", "Day/FirstDayText=1", "Day/Yesterday=1",
               "Day/TodayText=1", "Day/Tomorrow=1", "Day/TenthDay=1", "Day/FifteenthDay=1",
               "Day/FifteenthDayText=1", "LiveShow/ID=1", "LiveShow/Thumbnail=1" };
    QTest::newRow("schedule day") << "getSchedulePrograms.aspx" << QByteArray("daysToBeAdded=-7")
                                  << QStringList { "Programs=+", "Programs/ID=+",
                                         "Programs/Title=+", "Programs/FromTime=+",
                                         "Programs/ProgramTime=+", "Programs/NowVisible~false" };
    // One past the last offset, 7: the answer has no programs, but still status 200 and an XML
    // root.
    QTest::newRow("no schedule") << "getSchedulePrograms.aspx" << QByteArray("daysToBeAdded=8")
                                 << QStringList { "Programs=0" };
    // This day lies inside the range and is empty all the same, so an answer without programs does
    // not mean that the schedule has ended.
    QTest::newRow("empty schedule day")
        << "getSchedulePrograms.aspx" << QByteArray("daysToBeAdded=5")
        << QStringList { "Programs=0" };
    // Counts add up across parents: the ten Notifications are the total over the three ItemDate
    // groups, not ten in each.
    QTest::newRow("notifications")
        << "GetNotifications.aspx" << QByteArray("li=0&top=10&myUUID=abcdefgh&DeviceType=IOS")
        << QStringList { "NotificationDate=1", "NotificationDate/ItemDate=3",
               "NotificationDate/ItemDate/DateSent=3", "NotificationDate/ItemDate/Notifications=10",
               "NotificationDate/ItemDate/Notifications/RecType~Programs",
               "NotificationDate/ItemDate/Notifications/RecID~106" };
    QTest::newRow("countries") << "getCountries.aspx" << QByteArray()
                               << QStringList { "Countries=10", "Countries/ID~961",
                                      "Countries/Name~لبنان" };
    // The body is built by form() because this message holds an '&', which would end the field
    // early if it were joined in raw.
    QTest::newRow("contact sent") << "getContactUs.aspx"
                                  << HttpProbe::form({ { "Name", "سامي" }, { "Phone", "+9611234" },
                                         { "Email", "a@example.com" }, { "CountryID", "961" },
                                         { "Message", "مرحبا & أهلاً" } })
                                  << QStringList { "MsgBack=1", "MsgBack/MsgBackDone~1" };
    // A name of one space counts as blank. The refusal is told in the body, by MsgBackDone 0; the
    // HTTP status must still be 200, as for each row of this table.
    QTest::newRow("contact blank")
        << "getContactUs.aspx"
        << HttpProbe::form({ { "Name", " " }, { "Phone", "1" }, { "Email", "a@example.com" },
               { "CountryID", "961" }, { "Message", "x" } })
        << QStringList { "MsgBack/MsgBackDone~0" };
    // All five fields are filled in and the answer is still 0, so a complete form is not enough to
    // get a 1.
    QTest::newRow("contact refused")
        << "getContactUs.aspx"
        << HttpProbe::form({ { "Name", "سامي" }, { "Phone", "1" }, { "Email", "a@example.com" },
               { "CountryID", "961" }, { "Message", "please Refuse this" } })
        << QStringList { "MsgBack/MsgBackDone~0" };
    QTest::newRow("about") << "getAboutUs.aspx" << QByteArray()
                           << QStringList { "Info=1", "Info/AboutImage~about-800x400.png",
                                  "Info/AboutText1=1", "Info/AboutText2=1", "Info/AboutText3=1" };
}

// Checks the transport before the content. A failed QVERIFY or QCOMPARE returns at once, so the
// check strings are not tried on an unfinished answer, a wrong status or a body of another type.
void TestDemoServer::endpointsAnswerTheirContainers()
{
    QFETCH(QString, endpoint);
    QFETCH(QByteArray, fields);
    QFETCH(QStringList, checks);

    const HttpAnswer answer = feed(endpoint, fields);
    QVERIFY(answer.finished);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, xmlType);
    const QDomElement root = answer.xml().documentElement();
    // A body that does not parse leaves a null root. The raw body is the failure message, as it
    // shows what came instead.
    QVERIFY2(!root.isNull(), answer.body.constData());

    for (const QString& check : checks) {
        // For "Countries/ID~961" the split is 12: left(12) is the path "Countries/ID" and mid(13)
        // is "961". Without a separator the split would be -1, which at() does not accept, so each
        // check needs one.
        const qsizetype split = check.indexOf(QRegularExpression(QStringLiteral("[=~]")));
        const QList<QDomElement> found = elementsAt(root, check.left(split));
        const QString expected = check.mid(split + 1);
        if (check.at(split) == u'~') {
            // When nothing matched, value(0) is a null element with empty text. A missing element
            // therefore fails against any real text, but a check ending in '~' could not tell it
            // from an empty element; use a count for that.
            const QString text = found.value(0).text();
            QVERIFY2(text == expected, qPrintable(check + " but is " + text));
        } else if (expected == u'+') {
            QVERIFY2(!found.isEmpty(), qPrintable(check));
        } else {
            // toInt() gives 0 for text that is not a number, so a mistyped count would be read as
            // "none".
            QVERIFY2(found.size() == expected.toInt(),
                qPrintable(check + " but there are " + QString::number(found.size())));
        }
    }
}

// CalculateTimeZone decides whether the posted zone counts: with false the country's own zone
// holds, with true the times move by the difference. The shifts are compared in plain minutes
// without wrapping at midnight, so they need a time that stays within the same day.
void TestDemoServer::prayerTimesFollowTheZone()
{
    auto prayer = [this](const QByteArray& fields) {
        return elementsAt(feedRoot("getPrayerTime.aspx", fields), "PrayerTime").value(0);
    };
    // Turns "05:30" into 330. A missing element, or text that is not in the form HH:mm, gives -1,
    // which the checks for >= 0 catch.
    auto minutes = [](const QDomElement& record, const char* name) {
        const QTime time = QTime::fromString(record.firstChildElement(name).text(), "HH:mm");
        return time.isValid() ? time.msecsSinceStartOfDay() / 60000 : -1;
    };

    // Zone 7 is posted but must be ignored: the answer has to name zone 2.
    const QDomElement own = prayer("CountryID=961&CalculateTimeZone=false&TimeZone=7");
    QCOMPARE(own.firstChildElement("TimeZone").text(), QStringLiteral("2"));
    const char* day[] = { "Fajr", "Shuruk", "Zuhor", "Aaser", "Qoros", "Mghreb", "Isha" };
    // Six pairs of neighbours cover seven times. Isha needs no check for -1 of its own, as it must
    // exceed Mghreb, which is at least 0.
    for (int i = 1; i < 7; ++i) {
        QVERIFY2(minutes(own, day[i - 1]) >= 0 && minutes(own, day[i - 1]) < minutes(own, day[i]),
            day[i]);
    }
    // Kept out of the rising order, because a time after midnight is a small number of minutes:
    // 00:10 is 10.
    QVERIFY(minutes(own, "MiddleNight") >= 0);

    const QDomElement shifted = prayer("CountryID=961&CalculateTimeZone=true&TimeZone=3");
    QCOMPARE(shifted.firstChildElement("TimeZone").text(), QStringLiteral("3"));
    QCOMPARE(minutes(shifted, "Zuhor"), minutes(own, "Zuhor") + 60);

    // The same hour's shift, backwards and between half-hour zones: 4.5 - 5.5 is -1 hour. Cutting
    // the posted zone to 4 would move the time by 90 minutes instead of 60.
    const QDomElement india = prayer("CountryID=91&CalculateTimeZone=false&TimeZone=");
    QCOMPARE(india.firstChildElement("TimeZone").text(), QStringLiteral("5.5"));
    const QDomElement halfBack = prayer("CountryID=91&CalculateTimeZone=true&TimeZone=4.5");
    QCOMPARE(minutes(halfBack, "Zuhor"), minutes(india, "Zuhor") - 60);
}

// Takes the id on air from getScheduleDates.aspx and looks for it in the programs of each day.
// Comparing whole lists catches a missing mark, a wrong id and a second mark alike: offset 0 must
// give exactly that id, the other fourteen days nothing.
void TestDemoServer::scheduleMarksTheProgramOnAir()
{
    const QString onAir
        = elementsAt(feedRoot("getScheduleDates.aspx", {}), "LiveShow/ID").value(0).text();
    // An empty id would equal that of a marked program without an ID element, so it is ruled out
    // first.
    QVERIFY(!onAir.isEmpty());
    for (int offset = -7; offset <= 7; ++offset) {
        const QDomElement root
            = feedRoot("getSchedulePrograms.aspx", "daysToBeAdded=" + QByteArray::number(offset));
        QStringList marked;
        for (const QDomElement& program : elementsAt(root, "Programs")) {
            if (program.firstChildElement("NowVisible").text() == u"true")
                marked << program.firstChildElement("ID").text();
        }
        QCOMPARE(marked, offset == 0 ? QStringList { onAir } : QStringList());
    }
}

// Three pages of date groups, then an empty one; rows of both kinds, among them a message that
// holds markup and one without any text.
void TestDemoServer::notificationsHoldEveryKindOfRow()
{
    QStringList kinds;
    QStringList messages;
    // li moves on by the value of top, so each request starts where the one before it ended.
    for (int li : { 0, 10, 20 }) {
        const QDomElement root = feedRoot(
            "GetNotifications.aspx", "li=" + QByteArray::number(li) + "&top=10&DeviceType=IOS");
        QVERIFY(!elementsAt(root, "NotificationDate/ItemDate").isEmpty());
        for (const QDomElement& n : elementsAt(root, "NotificationDate/ItemDate/Notifications")) {
            kinds << n.firstChildElement("RecType").text();
            messages << n.firstChildElement("Message").text();
        }
    }
    QCOMPARE(messages.size(), 24);
    QVERIFY(kinds.contains("Programs") && kinds.contains("News"));
    // text() leaves out the tags of real child elements, so finding "<b>" shows that the markup
    // travelled as text.
    QCOMPARE(messages.filter("<b>").size(), 1);
    // In Qt a null string equals an empty one, so this finds the blank message. A row with no
    // Message element at all would count too.
    QCOMPARE(messages.count(QString()), 1);
    QVERIFY(elementsAt(feedRoot("GetNotifications.aspx", "li=30&top=10&DeviceType=IOS"),
        "NotificationDate/ItemDate")
                .isEmpty());
}
