/*
 * Holds back a component's start() until both the context and the completed component are there,
 * in whichever order they come, and then passes metrics changes on to takeMetrics().
 */
#include "ComponentRules.h"

#include "app/AppMetrics.h"

ComponentRules::ComponentRules(QObject* parent)
    : QObject(parent)
{ }

void ComponentRules::setContext(const ScreenContext& context)
{
    if (hasContext() || !context.metrics)
        return;
    m_context = context;
    emit contextChanged();
    startWhenReady();
}

void ComponentRules::classBegin()
{
    // QML calls this before it sets properties, so a context set meanwhile waits for
    // componentComplete().
    m_complete = false;
}

void ComponentRules::componentComplete()
{
    m_complete = true;
    startWhenReady();
}

void ComponentRules::startWhenReady()
{
    if (m_started || !m_complete || !hasContext())
        return;
    // Set before start(), so that a ResizeMe() made inside it already reaches takeMetrics().
    m_started = true;
    connect(metrics(), &AppMetrics::metricsChanged, this, &ComponentRules::takeMetrics);
    start();
}

void ComponentRules::ResizeMe()
{
    if (!hasContext())
        return;
    metrics()->ResizeMe();
    // Taken here too: the metrics tell nothing when they have not changed since they last told.
    if (m_started)
        takeMetrics();
}
