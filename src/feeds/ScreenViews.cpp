/*
 * Formats screen names and reports them as views through the analytics service. Its bodies match
 * those of ScreenAnalytics, so a change to a name's format has to be made in both for them to stay
 * alike.
 */
#include "ScreenViews.h"

#include "platform/Analytics.h"

ScreenViews::ScreenViews(Analytics* analytics, const QString& propertyId)
    : m_analytics(analytics)
    , m_propertyId(propertyId)
{ }

void ScreenViews::record(const QString& screenName) const
{
    if (!m_analytics)
        return;
    try {
        if (!m_analytics->isAvailable())
            return;
        AnalyticsTracker* tracker = m_analytics->tracker(m_propertyId);
        // The tracker is asked for anew on each call and may be null, in which case the view is
        // dropped.
        if (!tracker)
            return;
        tracker->setExceptionReporting(true);
        tracker->setScreenName(screenName);
        tracker->sendScreenView();
    } catch (...) {
        // Analytics never gets in the way of the app.
    }
}

QString ScreenViews::programsCategory(const QString& catId, const QString& catTitle)
{
    bool isNumber = false;
    const qlonglong id = catId.trimmed().toLongLong(&isNumber);
    if (catTitle.isEmpty() || !isNumber || id == 0)
        return QStringLiteral("ProgramsCategory");
    // Both values go into one arg() call, so a "%1" inside a title stays as text and is not filled
    // in again.
    return QStringLiteral("ProgramsCategory/%1/%2").arg(catId, catTitle);
}

QString ScreenViews::programDetails(const QString& progId, const QString& programName)
{
    return QStringLiteral("program/%1/%2").arg(progId, programName);
}

QString ScreenViews::episode(const QString& episodeId, const QString& title)
{
    return QStringLiteral("Episode/%1/%2").arg(episodeId, title);
}
