#pragma once

class QUrl;

// Where a page shown in a web view may go, asked before each of its navigations.
namespace PageNavigation {

// The main frame stays on the origin its view was sent to (`sentTo`), its scheme, host and port:
// a page that sends itself elsewhere, or is redirected elsewhere, is stopped. The frames inside it
// may show the provider's player from wherever it comes. No frame reaches anything but web pages,
// so no local file and no "javascript:" address either. The blank page is the main frame's only
// when the view was sent there.
bool mayNavigate(const QUrl& address, bool mainFrame, const QUrl& sentTo);

} // namespace PageNavigation
