/*
 * Fills four lists in the constructor, mostly by arithmetic on ids, and then answers lookups from
 * them without changing them. Programs are made together with their episodes and before the
 * notifications, which point at programs by id. The lookups lean on how the lists were built:
 * program ids run without gaps and episodes lie newest first, so an id converts straight to an
 * index. Returned pointers and references lead into the catalogue's own lists, so they must not
 * outlive it.
 */
#include "DemoCatalogue.h"

#include "DemoTexts.h"

#include <algorithm>

namespace {

// Paired by position with DemoTexts::categories(), so there must be at least as many ids here as
// category names.
const int categoryIds[] = { 4, 9, 12, 15, 21, 27 };
const int firstProgramId = 101;
// Today's slot that is on air.
const int onAirSlot = 3;

// Programs whose episode counts end the paging at chosen places; the others get 1 to 14.
int episodeCount(int programId)
{
    // A count must stay below 100, because an episode id keeps only two digits for the number. In
    // the default case program 107 gives 107 * 37 = 3959, 3959 % 14 = 11, so 12 episodes.
    switch (programId) {
    case 101:
        return 35;
    case 102:
        return 3;
    case 103:
        return 0;
    case 104:
        return 10;
    case 105:
        return 11;
    case 106:
        return 20;
    default:
        return 1 + programId * 37 % 14;
    }
}

QString programThumbnail(int programId)
{
    // The file name carries the picture's size. Program 107 (107 % 7 = 2) gets a square one, 110
    // (110 % 7 = 5) an upright one, and 101 stays wide.
    const char* size = "800x450";
    if (programId % 7 == 2)
        size = "600x600";
    else if (programId % 7 == 5)
        size = "450x800";
    return QStringLiteral("program-%1-%2.png").arg(programId).arg(QLatin1String(size));
}

// Reads the program's id and name, so both must be set before the call.
QList<DemoEpisode> makeEpisodes(const DemoProgram& program)
{
    const QStringList topics = DemoTexts::topics();
    const int count = episodeCount(program.id);
    // Spreads the newest dates over 23 days. Program 101 gives 505 % 23 = 22, so its newest
    // episode is dated 16 February 2024.
    const QDate newest = QDate(2024, 3, 9).addDays(-(program.id * 5 % 23));
    QList<DemoEpisode> episodes;
    // Counting down puts the newest episode first, which episode(), published() and
    // lastEpisodeId() depend on.
    for (int number = count; number >= 1; --number) {
        DemoEpisode episode;
        episode.id = program.id * 100 + number;
        episode.programId = program.id;
        episode.number = number;
        episode.title = QStringLiteral("%1 - الحلقة %2: %3")
                            .arg(program.name)
                            .arg(number)
                            .arg(topics.at((number - 1) % topics.size()));
        // Episodes are a week apart and the highest number gets the newest date. With three
        // episodes, number 1 lies 14 days before number 3.
        episode.published = newest.addDays(-7 * (count - number));
        episode.thumbnail = QStringLiteral("episode-%1-800x450.png").arg(episode.id);
        if (number % 4 == 0)
            episode.descriptionPicture = QStringLiteral("scene-%1-600x600.png").arg(episode.id);
        // Odd episodes play from the YouTube embed, even ones from the streaming provider; both
        // identifiers are always given.
        episode.videoType = number % 2 ? QStringLiteral("1") : QStringLiteral("2");
        episode.youtubeVideoId = QStringLiteral("yt%1").arg(episode.id);
        episode.itworksId = QStringLiteral("itw%1").arg(episode.id);
        episodes << episode;
    }
    return episodes;
}

QList<DemoCountry> makeCountries()
{
    // The first entry is what countryOrFirst() falls back to, so reordering changes the default
    // country. Western longitudes and zones are negative, and a half-hour zone is a fraction, as
    // 5.5.
    return {
        { 961, QStringLiteral("لبنان"), 2, 33.89, 35.50 },
        { 963, QStringLiteral("سوريا"), 3, 33.51, 36.29 },
        { 20, QStringLiteral("مصر"), 2, 30.04, 31.24 },
        { 966, QStringLiteral("السعودية"), 3, 21.42, 39.83 },
        { 971, QStringLiteral("الإمارات"), 4, 25.20, 55.27 },
        { 964, QStringLiteral("العراق"), 3, 33.31, 44.36 },
        { 212, QStringLiteral("المغرب"), 1, 34.02, -6.84 },
        { 91, QStringLiteral("الهند"), 5.5, 28.61, 77.21 },
        { 98, QStringLiteral("إيران"), 3.5, 35.69, 51.39 },
        { 1, QStringLiteral("كندا"), -5, 45.50, -73.57 },
    };
}

} // namespace

QDate DemoProgram::published() const
{
    // A program without episodes, as the zero count for 103 gives, still needs a date, so it gets
    // a fixed one.
    return episodes.isEmpty() ? QDate(2024, 1, 15) : episodes.first().published;
}

DemoCatalogue::DemoCatalogue()
    : m_countries(makeCountries())
{
    const QStringList presenters = DemoTexts::presenters();
    const QStringList sentences = DemoTexts::sentences();
    const QList<DemoTexts::CategoryNames> names = DemoTexts::categories();
    // The id runs on across categories and is not restarted, as program() needs ids without gaps
    // in list order.
    int programId = firstProgramId;
    for (int c = 0; c < names.size(); ++c) {
        m_categories << DemoCategory { categoryIds[c], c + 1, names[c].title };
        for (const QString& name : names[c].programs) {
            DemoProgram program;
            program.id = programId++;
            program.categoryId = categoryIds[c];
            program.name = name;
            program.thumbnail = programThumbnail(program.id);
            if (program.id % 3 == 0)
                program.descriptionPicture = QStringLiteral("scene-%1-800x450.png").arg(program.id);
            program.summary = sentences.at(program.id % sentences.size());
            program.presenter = presenters.at(program.id % presenters.size());
            // Days come out as 1 to 7 and times from 17:00 to 22:30. Program 101 airs on day 1 + 3
            // = 4, Thursday, at 22:30.
            program.airDay = 1 + program.id % 7;
            program.airTime = QTime(17 + program.id % 6, program.id % 2 ? 30 : 0);
            // Comes after the id and name are set, since the episode ids and titles are made from
            // them.
            program.episodes = makeEpisodes(program);
            m_programs << program;
        }
    }

    // Six days of notifications, four a day, newest first; every third one is a message to
    // read, the others point at a program. The first message holds markup, which the reader
    // shows as it is written, and the second has no text at all.
    int notificationId = 1;
    for (int day = 0; day < 6; ++day) {
        // Dates step back two days at a time, from 10 March to 29 February 2024. Ids grow as dates
        // get older, and the four of one date lie together, which the notifications answer needs
        // for its grouping.
        const QDate sent = QDate(2024, 3, 10).addDays(-2 * day);
        for (int i = 0; i < 4; ++i) {
            DemoNotification n;
            n.id = notificationId++;
            n.sent = sent;
            if (n.id % 3 == 0) {
                n.recType = QStringLiteral("News");
                n.recId = n.id;
                n.title = QStringLiteral("رسالة من القناة رقم %1").arg(n.id);
                n.message = QStringLiteral("أعزاءنا المشاهدين، نشكركم على متابعتكم. "
                                           "ترقبوا برامجنا الجديدة هذا الأسبوع. (%1)")
                                .arg(n.id);
                if (n.id == 3)
                    n.message = QStringLiteral("<b>موعد جديد</b> لبرنامج الصباح: من السبت "
                                               "<i>الساعة 8:00</i> & كل يوم <br/>شكراً لكم.");
                if (n.id == 6)
                    n.message.clear();
            } else {
                // Needs m_programs filled and not empty. The factor 5 keeps neighbouring
                // notifications from pointing at neighbouring programs.
                const DemoProgram& program = m_programs.at((n.id * 5) % m_programs.size());
                n.recType = QStringLiteral("Programs");
                n.recId = program.id;
                n.title = QStringLiteral("حلقة جديدة من %1").arg(program.name);
                n.message = QStringLiteral("شاهدوا الحلقة الجديدة من برنامج %1.").arg(program.name);
            }
            m_notifications << n;
        }
    }
}

const DemoCategory* DemoCatalogue::category(int id) const
{
    for (const DemoCategory& c : m_categories) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// Keeps the catalogue's order. An unknown category gives an empty list.
QList<const DemoProgram*> DemoCatalogue::programsOf(int categoryId) const
{
    QList<const DemoProgram*> result;
    for (const DemoProgram& p : m_programs) {
        if (p.categoryId == categoryId)
            result << &p;
    }
    return result;
}

const DemoProgram* DemoCatalogue::program(int id) const
{
    // Id 101 is index 0; ids outside the list give null.
    const qsizetype index = id - firstProgramId;
    return index >= 0 && index < m_programs.size() ? &m_programs.at(index) : nullptr;
}

const DemoEpisode* DemoCatalogue::episode(int id) const
{
    // Undoes the id formula: 10107 is program 101, number 7. With 35 episodes, newest first, that
    // is index 35 - 7 = 28. Number 0 belongs to no episode.
    const DemoProgram* p = program(id / 100);
    const int number = id % 100;
    if (!p || number < 1 || number > p->episodes.size())
        return nullptr;
    return &p->episodes.at(p->episodes.size() - number);
}

QList<const DemoEpisode*> DemoCatalogue::otherEpisodes(int programId, int exceptId) const
{
    QList<const DemoEpisode*> result;
    if (const DemoProgram* p = program(programId)) {
        for (const DemoEpisode& e : p->episodes) {
            if (e.id != exceptId)
                result << &e;
        }
    }
    return result;
}

// Takes just the newest episode of each program, so the result is at most as long as the program
// list, whatever the count.
QList<const DemoEpisode*> DemoCatalogue::latestEpisodes(int count) const
{
    QList<const DemoEpisode*> newest;
    for (const DemoProgram& p : m_programs) {
        if (!p.episodes.isEmpty())
            newest << &p.episodes.first();
    }
    // Stable, so programs whose newest episodes share a date keep the catalogue's order.
    std::stable_sort(newest.begin(), newest.end(),
        [](const DemoEpisode* a, const DemoEpisode* b) { return a->published > b->published; });
    return newest.mid(0, count);
}

QList<const DemoProgram*> DemoCatalogue::sliderPrograms() const
{
    QList<const DemoProgram*> result;
    for (const DemoCategory& c : m_categories) {
        const QList<const DemoProgram*> programs = programsOf(c.id);
        if (!programs.isEmpty())
            result << programs.first();
    }
    return result;
}

const DemoCountry& DemoCatalogue::countryOrFirst(int id) const
{
    for (const DemoCountry& c : m_countries) {
        if (c.id == id)
            return c;
    }
    return m_countries.first();
}

QList<DemoScheduleSlot> DemoCatalogue::schedule(int dayOffset) const
{
    // The range check also keeps `day` below from going negative, and with it the list index.
    if (dayOffset < -scheduleReach || dayOffset > scheduleReach || dayOffset == emptyScheduleDay)
        return {};
    static const int durations[] = { 30, 45, 60, 90, 120 };
    const int day = dayOffset + scheduleReach;
    // Gives 8 to 10 slots, which must stay above onAirSlot. Today is day 7, so it has 9.
    const int count = 8 + day % 3;
    QList<DemoScheduleSlot> result;
    QTime start(6, 0);
    for (int i = 0; i < count; ++i) {
        DemoScheduleSlot slot;
        slot.program = &m_programs.at((day * 5 + i * 3) % m_programs.size());
        slot.start = start;
        slot.minutes = durations[(slot.program->id + day) % 5];
        slot.onAir = dayOffset == 0 && i == onAirSlot;
        // Slots follow without gaps from 06:00. QTime wraps at midnight, so a late start can read
        // as early morning.
        start = start.addSecs(slot.minutes * 60);
        result << slot;
    }
    return result;
}

const DemoProgram& DemoCatalogue::onAirProgram() const
{
    // The slot list is temporary, but the program it points at lives in m_programs, so the
    // reference stays good. Today must not become the empty day, or there is no slot to take.
    return *schedule(0).at(onAirSlot).program;
}
