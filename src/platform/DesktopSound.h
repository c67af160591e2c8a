#pragma once

#include "DeviceServices.h"

#include <QList>

// Something of the desktop build that can play sound.
class SoundSource
{
public:
    virtual ~SoundSource() = default;
    // Ends every sound it is playing now; it may play again when it is next told to.
    virtual void silence() = 0;
};

// The desktop build plays sound only inside its web views, so stopping all sound silences the
// sources registered here. A source must outlive this object.
class DesktopSound final : public SoundControl
{
public:
    void addSource(SoundSource* source);
    void stopAll() override;

private:
    QList<SoundSource*> m_sources;
};
