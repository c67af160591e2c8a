#pragma once

#include <QString>

class Analytics;

// The screen views that the screens record, and how their names are made.
class ScreenAnalytics
{
public:
    ScreenAnalytics(Analytics* analytics, const QString& propertyId);

    // Takes the tracker of the property, switches its exception reporting on, sets the screen
    // name and sends one view, when the service is available; otherwise records nothing. A
    // failure of the service is swallowed.
    void record(const QString& screenName) const;

    // "ProgramsCategory/<CatID>/<CatTitle>", or "ProgramsCategory" alone when the title is empty
    // or the category is not a number other than 0.
    static QString programsCategory(const QString& catId, const QString& catTitle);
    // "program/<ProgID>/<ProgramName>".
    static QString programDetails(const QString& progId, const QString& programName);
    // "Episode/<EpisodeID>/<Title>".
    static QString episode(const QString& episodeId, const QString& title);

private:
    Analytics* m_analytics;
    QString m_propertyId;
};
