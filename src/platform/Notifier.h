#pragma once

#include <QString>
#include <functional>

// The system's notification area: shows a notice of the app now, over whatever the user is
// doing, the app's window hidden or not. Best effort: where the system has no notification
// service, or refuses the notice, nothing is shown and nothing is reported, and the app goes on.
// The call never blocks.
class Notifier
{
public:
    virtual ~Notifier() = default;
    // `title` is the notice's heading, `body` its line of text; both plain text. `onActivated`,
    // when given, is called when the user clicks the notice, where the service reports clicks: at
    // most once, on the thread of the call, and never once the notifier has gone.
    virtual void notify(
        const QString& title, const QString& body, std::function<void()> onActivated)
        = 0;
    void notify(const QString& title, const QString& body) { notify(title, body, {}); }
};
