/*
 * Passes a stop request to each registered source in turn, ignoring null and repeated
 * registrations.
 */
#include "DesktopSound.h"

#include <utility>

void DesktopSound::addSource(SoundSource* source)
{
    if (source && !m_sources.contains(source))
        m_sources.append(source);
}

void DesktopSound::stopAll()
{
    for (SoundSource* source : std::as_const(m_sources))
        source->silence();
}
