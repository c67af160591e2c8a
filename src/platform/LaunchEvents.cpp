/*
 * Holds just the latest unheard launch until takePending() empties it; with a listener connected,
 * launches are emitted directly.
 */
#include "LaunchEvents.h"

void LaunchEvents::deliver(const QStringList& arguments)
{
    if (receivers(SIGNAL(invoked(QStringList))) == 0) {
        m_pending = arguments;
        return;
    }
    emit invoked(arguments);
}

std::optional<QStringList> LaunchEvents::takePending()
{
    return std::exchange(m_pending, std::nullopt);
}
