#pragma once

#include <QByteArray>
#include <QString>

// Small HTML pages in place of the video players and of the channel's site. A player page shows
// its title over a picture that moves by CSS alone, so a "video" plays without the internet.
namespace DemoPages {

// `kind` is a short line under the title (the source of the video).
QByteArray player(const QString& title, const QString& kind);
// The channel's site: its home page, or the page of one program.
QByteArray site(const QString& title, const QString& text);

} // namespace DemoPages
