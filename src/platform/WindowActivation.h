#pragma once

#include <QString>
#include <QStringList>

class QWindow;

// Bringing the app's window to the front when a later start hands its launch address over. A
// desktop gives the start it launches a token that entitles that start's window to come to the
// front (under Wayland XDG_ACTIVATION_TOKEN, under X11 the startup notification's
// DESKTOP_STARTUP_ID, which carries the time of the user's click); the later start passes its
// token on with the address, and the running app activates its window with it, so that the
// desktop's focus-stealing prevention lets the window come up.
namespace WindowActivation {

// The token this start was given, for the window system the app runs on ("wayland" or "xcb");
// empty when it was given none.
QString startToken(const QString& platformName);

// The hand-over carries the token as one more argument, marked so that it can be told from an
// address.
QStringList withToken(QStringList arguments, const QString& token);
// Takes the token out of handed-over arguments; empty when there is none.
QString takeToken(QStringList* arguments);

// The X11 time of the user's action in a startup notification's id ("..._TIME<time>"); 0 when
// it names none.
quint32 startupTime(const QString& startupId);

// Brings `window` out of the minimised state, raises it and asks the desktop to activate it,
// with `token` when there is one.
void activate(QWindow* window, const QString& token);

} // namespace WindowActivation
