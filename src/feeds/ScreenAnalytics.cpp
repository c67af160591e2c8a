/*
 * Builds the names of screen views and sends them to the analytics service. The static builders
 * only format text, while recording sends whatever name it is handed, without checking it.
 */
#include "ScreenAnalytics.h"

#include "platform/Analytics.h"

ScreenAnalytics::ScreenAnalytics(Analytics* analytics, const QString& propertyId)
    : m_analytics(analytics)
    , m_propertyId(propertyId)
{ }

void ScreenAnalytics::record(const QString& screenName) const
{
    // A null service is allowed and turns recording off.
    if (!m_analytics)
        return;
    try {
        if (!m_analytics->isAvailable())
            return;
        AnalyticsTracker* tracker = m_analytics->tracker(m_propertyId);
        if (!tracker)
            return;
        tracker->setExceptionReporting(true);
        tracker->setScreenName(screenName);
        // The send takes no arguments, so the name has to be set on the tracker before it.
        tracker->sendScreenView();
    } catch (...) {
        // Analytics never gets in the way of the app.
    }
}

QString ScreenAnalytics::programsCategory(const QString& catId, const QString& catTitle)
{
    bool isNumber = false;
    // Trimming serves the test only: " 7 " counts as a number, but the name keeps the spaces.
    const qlonglong id = catId.trimmed().toLongLong(&isNumber);
    if (catTitle.isEmpty() || !isNumber || id == 0)
        return QStringLiteral("ProgramsCategory");
    return QStringLiteral("ProgramsCategory/%1/%2").arg(catId, catTitle);
}

QString ScreenAnalytics::programDetails(const QString& progId, const QString& programName)
{
    return QStringLiteral("program/%1/%2").arg(progId, programName);
}

QString ScreenAnalytics::episode(const QString& episodeId, const QString& title)
{
    return QStringLiteral("Episode/%1/%2").arg(episodeId, title);
}
