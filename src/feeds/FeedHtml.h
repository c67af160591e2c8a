#pragma once

#include <QList>
#include <QString>
#include <QUrl>

struct AppSettings;

// HTML from the feed (descriptions, the about texts) made fit for a rich-text label.
//
// Rich text fetches by itself whatever the markup names, so the markup is rebuilt, tag by tag,
// from what is read here; the label sees only that:
// - a picture is kept only when its address, resolved against the screen's picture folder, is on
//   one of the feed's own origins; it is then named through the picture cache's quiet image
//   provider, so it is fetched once, under the cache's limits, and a picture that cannot be had
//   shows nothing and says nothing;
// - every picture is as wide as the label (whole units, fraction dropped), or keeps the width
//   the text gives it up to the label's (a percentage of the label's); one given no width is
//   shown at its own size up to the label's width; a height it gives is scaled with the width
//   and no picture is taller than the view; style sheets give no sizes; each is decoded at the
//   width it is shown (at most the label's when it is given none), and past
//   ResourceLimits::richTextPictures pictures the rest go;
// - `background` attributes, style declarations that name an address (url(), @import, escapes),
//   style sheets that do, and the elements that load or run something (link, script, ...) are
//   dropped; a "<" that opens no well-formed tag is shown as text;
// - elements nest no deeper than ResourceLimits::richTextNesting, tables in tables no deeper
//   than ResourceLimits::richTextTableNesting, and the tables hold no more than
//   ResourceLimits::richTextTableCells rows and cells: an element past any of these loses its
//   tags and keeps its text; every element is closed where HTML closes it, and a closing tag of
//   nothing open goes;
// - the whole is laid out right to left, tables too: a row's first cell is on the right, and a
//   table stands at the right unless it is aligned otherwise.
// Links stay in the text; a label hands a tapped one to its screen (Screen::openLink).
class FeedHtml
{
public:
    // The feed's own origins: those of DomainName and of the picture folders.
    explicit FeedHtml(const AppSettings& settings);
    explicit FeedHtml(const QList<QUrl>& origins);

    // How wide the pictures of a text are shown.
    enum class PictureWidths {
        FitLabel, // every picture as wide as the label
        KeepWidths, // the width the text gives, at most the label's; none given, none set
    };

    // `html` ready for a label `labelWidth` units wide in a view `viewHeight` units high, its
    // relative picture addresses taken from `pictureFolder`.
    QString forLabel(const QString& html, const QString& pictureFolder, double labelWidth,
        double viewHeight, PictureWidths widths = PictureWidths::FitLabel) const;

    // Whether a picture at `address` may be shown: a web address on one of the feed's origins.
    bool isOwnPicture(const QUrl& address) const;

private:
    QList<QUrl> m_origins;
};
