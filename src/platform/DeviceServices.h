#pragma once

#include <QString>

// Keeps the screen from dimming or locking while a video plays.
class IdleMode
{
public:
    virtual ~IdleMode() = default;
    virtual void setKeepAwake(bool keepAwake) = 0;
    virtual bool keepAwake() const = 0;
};

// Display orientation control.
class Orientation
{
public:
    virtual ~Orientation() = default;
    virtual void setAutoRotate(bool on) = 0;
    virtual void setDefaultOrientation() = 0;
};

// Stops every sound the application plays.
class SoundControl
{
public:
    virtual ~SoundControl() = default;
    virtual void stopAll() = 0;
};

// The e-mail address syntax check of the platform: yes or no.
class EmailCheck
{
public:
    virtual ~EmailCheck() = default;
    virtual bool isValidAddress(const QString& address) const = 0;
};

// The application's private storage folder, readable only by the app.
class Storage
{
public:
    virtual ~Storage() = default;
    virtual QString privateDirectory() const = 0;
};
