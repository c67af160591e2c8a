#pragma once

#include <QStringList>

// Keeps a test program on the loopback interface, so that no test reaches the network by
// mistake: every Qt network connection of the process (the feed client's, the picture cache's,
// the QML engine's) to a host that is not on the loopback range (127.0.0.0/8, ::1, localhost)
// goes to a proxy on a loopback port where nothing listens, and fails as a refused connection.
// The host is never looked up. AppFixture installs it; installing it again changes nothing.
namespace LoopbackOnly {

void install();

// The hosts refused since the program started, in order.
QStringList refusedHosts();

} // namespace LoopbackOnly
