#include "TextFit.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

namespace {

const QChar ellipsis(0x2026);

QTextOption wordWrapped()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    // As Qt Quick lays out a label that is not drawn natively.
    option.setUseDesignMetrics(true);
    return option;
}

// The start of each line of `text` laid out `width` wide.
QList<int> lineStarts(const QString& text, const QFont& font, double width)
{
    // A line feed ends a line, as in a plain-text label.
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    layout.setTextOption(wordWrapped());
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();
    return starts;
}

// How wide `text` is on one line.
double oneLineWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

} // namespace

QString TextFit::elidedLines(const QString& text, const QFont& font, double width, int lines)
{
    if (text.isEmpty() || width <= 0 || lines < 1)
        return text;
    const QList<int> starts = lineStarts(text, font, width);
    if (starts.size() <= lines)
        return text;

    // The lines before the last stay as they are laid out; the rest of the text, up to the end of
    // its line, is cut at a character boundary to the longest start that fits the last line with
    // the "…". A pixel is left for the rounding of the label's own layout.
    const int lastStart = starts.at(lines - 1);
    const QString rest = text.sliced(lastStart).section(u'\n', 0, 0);
    const double room = width - 1;
    QList<int> cuts;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, rest);
    for (int at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        cuts.append(at);
    qsizetype low = 0;
    qsizetype high = cuts.size() - 1;
    int kept = 0;
    while (low <= high) {
        const qsizetype middle = (low + high) / 2;
        const QString candidate = rest.left(cuts.at(middle)).trimmed() + ellipsis;
        if (oneLineWidth(candidate, font) <= room) {
            kept = cuts.at(middle);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return text.left(lastStart) + rest.left(kept).trimmed() + ellipsis;
}
