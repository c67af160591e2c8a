#include "TextDirection.h"

#include <QStringView>
#include <optional>

namespace {

constexpr QChar rightToLeftMark(0x200F);
constexpr QChar leftToRightMark(0x200E);
// The longest tag-like run passed over at a line's start: markup is short.
constexpr qsizetype longestTag = 256;

// Where the line goes on after the tag-like text (and white space) at its start.
qsizetype afterLeadingTags(QStringView line)
{
    qsizetype at = 0;
    while (true) {
        qsizetype i = at;
        while (i < line.size() && line[i].isSpace())
            ++i;
        if (i >= line.size() || line[i] != u'<')
            return at;
        const qsizetype close = line.indexOf(u'>', i + 1);
        if (close < 0 || close - i > longestTag || line.sliced(i + 1, close - i - 1).contains(u'<'))
            return at;
        at = close + 1;
    }
}

// The direction of the first strong letter of `text`, if it has one.
std::optional<Qt::LayoutDirection> firstStrong(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

Qt::LayoutDirection TextDirection::of(const QString& line)
{
    const QStringView view(line);
    return firstStrong(view.sliced(afterLeadingTags(view))).value_or(Qt::RightToLeft);
}

QString TextDirection::marked(const QString& line)
{
    if (line.isEmpty())
        return line;
    const Qt::LayoutDirection wanted = of(line);
    const bool labelReadsRightToLeft = line.isRightToLeft();
    if ((wanted == Qt::RightToLeft) == labelReadsRightToLeft)
        return line;
    return (wanted == Qt::RightToLeft ? rightToLeftMark : leftToRightMark) + line;
}
