#pragma once

#include <QStringList>

class QNetworkAccessManager;

// Keeps a test program on the loopback interface, so that no test reaches the network by
// mistake: every Qt network connection of the process (the feed client's, the picture cache's,
// the QML engine's) to a host that is not on the loopback range (127.0.0.0/8, ::1, localhost)
// goes to a proxy on a loopback port where nothing listens, and fails as a refused connection.
// The host is never looked up. AppFixture installs it; installing it again changes nothing.
//
// Qt's application-wide proxy rule sends a name that begins with "localhost." straight to the
// resolver, past any application factory; only a manager's own factory sees it. So the manager
// that AppFixture hands to the app (the feed client's) takes the rule itself.
namespace LoopbackOnly {

void install();
// As install(), and `network` refuses off-loopback hosts itself, "localhost." names included.
void install(QNetworkAccessManager* network);

// The hosts refused since the program started, in order.
QStringList refusedHosts();

} // namespace LoopbackOnly
