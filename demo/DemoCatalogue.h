#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// The generated content of the demo channel. Everything is derived from fixed tables and
// formulas, so two catalogues are equal and every answer is the same from run to run; only the
// schedule's and the prayer panel's "today" follow the calendar, and the server applies it.

struct DemoCategory
{
    int id = 0;
    int indexId = 0; // position in the category strip, from 1
    QString title;
};

struct DemoEpisode
{
    int id = 0; // program id × 100 + number
    int programId = 0;
    int number = 0; // from 1, the oldest
    QString title;
    QDate published;
    QString thumbnail;
    QString descriptionPicture; // file in the general image folder, or empty
    QString videoType; // "1" YouTube embed, "2" streaming provider
    QString youtubeVideoId;
    QString itworksId;
};

struct DemoProgram
{
    int id = 0;
    int categoryId = 0;
    QString name;
    QString thumbnail;
    QString descriptionPicture; // file in the general image folder, or empty
    QString summary;
    QString presenter;
    int airDay = 1; // 1 = Monday
    QTime airTime;
    QList<DemoEpisode> episodes; // newest first

    int lastEpisodeId() const { return episodes.isEmpty() ? 0 : episodes.first().id; }
    QDate published() const;
};

struct DemoCountry
{
    int id = 0;
    QString name;
    double timeZone = 0; // hours east of UTC
    double latitude = 0;
    double longitude = 0;
};

struct DemoNotification
{
    int id = 0;
    QDate sent;
    QString recType; // "Programs" or "News"
    int recId = 0;
    QString title;
    QString message;
};

struct DemoScheduleSlot
{
    const DemoProgram* program = nullptr;
    QTime start;
    int minutes = 0;
    bool onAir = false;
};

class DemoCatalogue
{
public:
    DemoCatalogue();

    // Days of the schedule on each side of today.
    static constexpr int scheduleReach = 7;
    // The day of the schedule that has no programs, so that the app's empty day can be seen.
    static constexpr int emptyScheduleDay = 5;

    const QList<DemoCategory>& categories() const { return m_categories; }
    const DemoCategory* category(int id) const;
    const QList<DemoProgram>& programs() const { return m_programs; }
    QList<const DemoProgram*> programsOf(int categoryId) const;
    const DemoProgram* program(int id) const;
    const DemoEpisode* episode(int id) const;
    // Every episode of the program but `exceptId`, newest first.
    QList<const DemoEpisode*> otherEpisodes(int programId, int exceptId) const;

    // The newest episodes over all programs, newest first.
    QList<const DemoEpisode*> latestEpisodes(int count) const;
    // The first program of each category that has programs.
    QList<const DemoProgram*> sliderPrograms() const;

    const QList<DemoCountry>& countries() const { return m_countries; }
    // The country, or the first one for an unknown id (0 included).
    const DemoCountry& countryOrFirst(int id) const;

    // Newest first.
    const QList<DemoNotification>& notifications() const { return m_notifications; }

    // The programs of the day `dayOffset` days from today; empty beyond the reach and on the
    // empty day.
    QList<DemoScheduleSlot> schedule(int dayOffset) const;
    // The program of today's slot that is marked on air.
    const DemoProgram& onAirProgram() const;

private:
    QList<DemoCategory> m_categories;
    QList<DemoProgram> m_programs;
    QList<DemoCountry> m_countries;
    QList<DemoNotification> m_notifications;
};
