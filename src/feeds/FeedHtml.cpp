#include "FeedHtml.h"

#include "FeedDocument.h"
#include "netrules/AddressPolicy.h"
#include "netrules/ResourceLimits.h"
#include "pictures/PictureImageProvider.h"
#include "settings/AppSettings.h"

#include <QRegularExpression>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

struct Attribute
{
    QString name; // lower case
    QString value; // entities decoded
};

struct Tag
{
    QString name; // lower case
    bool closing = false;
    bool selfClosing = false;
    QList<Attribute> attributes;

    std::optional<QString> attribute(QLatin1String key) const
    {
        for (const Attribute& a : attributes)
            if (a.name == key)
                return a.value;
        return std::nullopt;
    }
};

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A character of an element's name as a tag is read: "td-x" and "td:x" are names of their own,
// not the cell "td".
bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u':';
}

// The text of an attribute value with its character references replaced. A reference this does
// not know stays as written, and is shown as written since the output escapes every "&".
QString decodeEntities(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'&') {
            out += raw[i];
            continue;
        }
        const qsizetype end = raw.indexOf(u';', i + 1);
        if (end < 0 || end - i > 12) {
            out += raw[i];
            continue;
        }
        const QStringView name = raw.sliced(i + 1, end - i - 1);
        char32_t code = 0;
        bool known = true;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint value = hex ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok);
            known = ok && value > 0 && value <= 0x10FFFF;
            code = value;
        } else if (name == u"amp") {
            code = u'&';
        } else if (name == u"lt") {
            code = u'<';
        } else if (name == u"gt") {
            code = u'>';
        } else if (name == u"quot") {
            code = u'"';
        } else if (name == u"apos") {
            code = u'\'';
        } else if (name == u"nbsp") {
            code = 0xA0;
        } else {
            known = false;
        }
        if (!known) {
            out += raw[i];
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        i = end;
    }
    return out;
}

QString escaped(const QString& value)
{
    QString out = value;
    out.replace(u'&', QLatin1String("&amp;"));
    out.replace(u'"', QLatin1String("&quot;"));
    out.replace(u'<', QLatin1String("&lt;"));
    out.replace(u'>', QLatin1String("&gt;"));
    return out;
}

// An attribute name rich text reads as it is written.
bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z][a-z0-9-]*$"));
    return plain.match(name).hasMatch();
}

// Where earlier reads of tags ran to the end of the text without finding their ">". A read that
// comes to the start of an attribute where a failed read already stood fails the same way, so
// it stops there: without this, every "<" of a text that never closes its tags would be read to
// the end, and a 64 Ki character description of them took 16 s.
struct FailedReads
{
    explicit FailedReads(qsizetype size)
        : doomed(size + 1, false)
    { }
    std::vector<bool> doomed; // by position: an attribute read from there finds no ">"
    QList<qsizetype> passed; // the attribute starts of the read under way
};

// Reads the tag that starts at `at` (a "<"); false when none is well formed there, then the "<"
// is text. `end` is the position after its ">".
bool readTag(const QString& html, qsizetype at, Tag& tag, qsizetype& end, FailedReads& failed)
{
    failed.passed.clear();
    auto fail = [&failed] {
        for (const qsizetype position : std::as_const(failed.passed))
            failed.doomed[position] = true;
        return false;
    };
    const qsizetype n = html.size();
    qsizetype i = at + 1;
    if (i < n && html[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    if (i >= n || !isAsciiLetter(html[i]))
        return false;
    const qsizetype nameStart = i;
    while (i < n && isNameCharacter(html[i]))
        ++i;
    tag.name = html.sliced(nameStart, i - nameStart).toLower();
    while (true) {
        if (failed.doomed[i])
            return fail();
        failed.passed.append(i);
        while (i < n && (isSpace(html[i]) || html[i] == u'/')) {
            tag.selfClosing = html[i] == u'/';
            ++i;
        }
        if (i >= n)
            return fail();
        if (html[i] == u'>') {
            end = i + 1;
            return true;
        }
        tag.selfClosing = false;
        const qsizetype keyStart = i;
        while (i < n && !isSpace(html[i]) && html[i] != u'=' && html[i] != u'>' && html[i] != u'/')
            ++i;
        Attribute attribute { html.sliced(keyStart, i - keyStart).toLower(), QString() };
        while (i < n && isSpace(html[i]))
            ++i;
        if (i < n && html[i] == u'=') {
            ++i;
            while (i < n && isSpace(html[i]))
                ++i;
            if (i >= n)
                return fail();
            if (html[i] == u'"' || html[i] == u'\'') {
                const qsizetype close = html.indexOf(html[i], i + 1);
                if (close < 0)
                    return fail();
                attribute.value = decodeEntities(QStringView(html).sliced(i + 1, close - i - 1));
                i = close + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !isSpace(html[i]) && html[i] != u'>')
                    ++i;
                attribute.value
                    = decodeEntities(QStringView(html).sliced(valueStart, i - valueStart));
            }
        }
        tag.attributes.append(attribute);
    }
}

// Whether style text may name something to fetch: an address, an import, or an escape that
// could spell either.
bool mayFetch(const QString& css)
{
    const QString lower = css.toLower();
    return lower.contains(QLatin1String("url")) || lower.contains(QLatin1String("@import"))
        || lower.contains(u'\\') || lower.contains(QLatin1String("image"));
}

// The declarations of a style attribute that fetch nothing.
QString cleanStyle(const QString& style)
{
    QStringList kept;
    for (const QString& declaration : style.split(u';', Qt::SkipEmptyParts)) {
        if (!mayFetch(declaration) && !declaration.trimmed().isEmpty())
            kept << declaration.trimmed();
    }
    return kept.join(QLatin1String("; "));
}

// Elements whose content is not text: their whole content goes with them.
bool isRawTextElement(const QString& name)
{
    return name == QLatin1String("script") || name == QLatin1String("style")
        || name == QLatin1String("textarea") || name == QLatin1String("xmp");
}

// Elements that load or run something, or that rich text would not show anyway.
bool isDroppedElement(const QString& name)
{
    static const QStringList names { "link", "base", "meta", "script", "iframe", "frame",
        "frameset", "object", "embed", "applet", "param", "input", "form", "textarea", "xmp", "svg",
        "math", "video", "audio", "source", "picture" };
    return names.contains(name);
}

// Elements that hold nothing, so never stay open.
bool isVoidElement(const QString& name)
{
    static const QStringList names { "br", "hr", "img", "wbr", "col", "area", "basefont", "track",
        "keygen" };
    return names.contains(name);
}

bool isRowOrCell(const QString& name)
{
    return name == QLatin1String("tr") || name == QLatin1String("td")
        || name == QLatin1String("th");
}

bool isTablePart(const QString& name)
{
    static const QStringList names { "tr", "td", "th", "tbody", "thead", "tfoot", "caption",
        "colgroup" };
    return names.contains(name);
}

// The elements HTML closes by itself when `name` opens (a new cell closes the cell before it),
// and the elements a search for them does not pass.
struct ImpliedClose
{
    QStringList closes;
    QStringList stopsAt;
};

const QStringList& cellBounds()
{
    static const QStringList names { "table", "td", "th", "caption" };
    return names;
}

const ImpliedClose& impliedClose(const QString& name)
{
    static const ImpliedClose nothing;
    static const ImpliedClose listItem { { "li" }, QStringList { "ul", "ol" } + cellBounds() };
    static const ImpliedClose term { { "dt", "dd" }, QStringList { "dl" } + cellBounds() };
    static const ImpliedClose cell { { "td", "th" }, { "tr", "table" } };
    static const ImpliedClose row { { "tr" }, { "table", "tbody", "thead", "tfoot" } };
    static const ImpliedClose section { { "tbody", "thead", "tfoot" }, { "table" } };
    static const ImpliedClose option { { "option" }, { "select" } };
    static const ImpliedClose paragraph { { "p" }, cellBounds() };
    static const QStringList closesParagraph { "p", "div", "ul", "ol", "dl", "table", "h1", "h2",
        "h3", "h4", "h5", "h6", "blockquote", "pre", "hr", "address", "article", "aside", "section",
        "header", "footer", "nav", "center", "menu", "fieldset", "figure" };
    if (name == QLatin1String("li"))
        return listItem;
    if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        return term;
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return cell;
    if (name == QLatin1String("tr"))
        return row;
    if (name == QLatin1String("tbody") || name == QLatin1String("thead")
        || name == QLatin1String("tfoot"))
        return section;
    if (name == QLatin1String("option"))
        return option;
    if (closesParagraph.contains(name))
        return paragraph;
    return nothing;
}

// The elements open in the rebuilt text, so that it nests no deeper than rich text lays out in
// a moment: past ResourceLimits::richTextNesting open elements, past
// ResourceLimits::richTextTableNesting tables in tables, or past ResourceLimits::richTextTableCells
// rows and cells, an element loses its tags and keeps its text. Every element kept is closed in the
// text, where HTML closes it by itself too, so rich text builds no deeper than counted here; a
// closing tag of nothing open goes.
class OpenElements
{
public:
    // Writes `startTag`, the rebuilt start tag of `name`, when the nesting allows it.
    void open(const QString& name, const QString& startTag, bool selfClosing, QString& out)
    {
        if (isVoidElement(name)) {
            out += startTag;
            return;
        }
        const ImpliedClose& implied = impliedClose(name);
        for (const QString& closed : implied.closes) {
            if (const qsizetype at = find(closed, implied.stopsAt); at >= 0)
                popTo(at, out);
        }
        bool keep = m_kept < ResourceLimits::richTextNesting;
        if (name == QLatin1String("table")) {
            keep = keep && m_tables < ResourceLimits::richTextTableNesting
                && m_cells < ResourceLimits::richTextTableCells;
        } else if (isTablePart(name)) {
            const qsizetype table = find(QStringLiteral("table"), {});
            keep = keep && table >= 0 && m_open[table].kept;
            if (keep && isRowOrCell(name) && ++m_cells > ResourceLimits::richTextTableCells) {
                // No more rows or cells: the tables around end here, and what is left of them
                // flows on after them as text.
                popTo(outermostTable(), out);
                keep = false;
            }
        }
        if (selfClosing) {
            // Written out whole: HTML would read "<table/>" as a table left open.
            if (keep)
                out += startTag + QLatin1String("</") + name + u'>';
            return;
        }
        // Past this many, an element is not even remembered, and so not kept: its closing tag
        // closes the innermost one of its name, if any, which nests the text less, never more.
        if (m_open.size() >= 4 * ResourceLimits::richTextNesting)
            return;
        if (keep)
            out += startTag;
        m_open.append({ name, keep });
        if (keep) {
            ++m_kept;
            if (name == QLatin1String("table"))
                ++m_tables;
        }
    }

    void close(const QString& name, QString& out)
    {
        static const QStringList none;
        const bool tableTag = name == QLatin1String("table") || isTablePart(name);
        if (const qsizetype at = find(name, tableTag ? none : cellBounds()); at >= 0)
            popTo(at, out);
    }

    void closeAll(QString& out)
    {
        if (!m_open.isEmpty())
            popTo(0, out);
    }

private:
    struct Open
    {
        QString name;
        bool kept;
    };

    // The innermost open `name` not beyond any of `stopsAt`; -1 when there is none.
    qsizetype find(const QString& name, const QStringList& stopsAt) const
    {
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (m_open[i].name == name)
                return i;
            if (stopsAt.contains(m_open[i].name))
                return -1;
        }
        return -1;
    }

    // The outermost table kept, which holds every other one.
    qsizetype outermostTable() const
    {
        for (qsizetype i = 0; i < m_open.size(); ++i) {
            if (m_open[i].kept && m_open[i].name == QLatin1String("table"))
                return i;
        }
        return m_open.size();
    }

    // Closes the element at `at` and every one inside it.
    void popTo(qsizetype at, QString& out)
    {
        while (m_open.size() > at) {
            const Open last = m_open.takeLast();
            if (!last.kept)
                continue;
            out += QLatin1String("</") + last.name + u'>';
            --m_kept;
            if (last.name == QLatin1String("table"))
                --m_tables;
        }
    }

    QList<Open> m_open;
    int m_kept = 0;
    int m_tables = 0;
    int m_cells = 0; // rows and cells kept, in every table so far
};

std::optional<double> lengthOf(const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    QString text = value->trimmed();
    if (text.endsWith(QLatin1String("px"), Qt::CaseInsensitive))
        text.chop(2);
    bool ok = false;
    const double length = text.toDouble(&ok);
    if (!ok || !std::isfinite(length) || length <= 0)
        return std::nullopt;
    return length;
}

// A width given as a percentage ("100%"), as a number from 0 to 100.
std::optional<double> percentageOf(const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    QString text = value->trimmed();
    if (!text.endsWith(u'%'))
        return std::nullopt;
    text.chop(1);
    bool ok = false;
    const double share = text.toDouble(&ok);
    if (!ok || !std::isfinite(share) || share <= 0)
        return std::nullopt;
    return std::min(share, 100.0);
}

// A style sheet without the sizes it gives: a sheet's width for pictures would outweigh the one
// the picture is given here.
QString withoutSizes(const QString& css)
{
    static const QRegularExpression sizes(
        QStringLiteral("(?<![-\\w])(?:min-|max-)?(?:width|height)\\s*:[^;}]*;?"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = css;
    return out.remove(sizes);
}

// A length in whole units, the fraction dropped. A text may give any length ("1e300"); past a
// million units, far beyond any screen, it is taken as a million, so it always fits a qint64.
qint64 wholeUnits(double length)
{
    constexpr double longest = 1'000'000;
    return length > 0 ? qint64(std::min(length, longest)) : 0; // NaN is not > 0
}

// `clean` (markup as forLabel writes it: every "<" opens a tag of its own) with the cells of
// each table row in the other order, so that the row reads from the right: rich text lays a row
// out from the left whatever the text's direction. A row's cells are gathered until the row
// ends (its closing tag, the next row, the end of its table or of the text); a table in a cell
// is turned the same way, as part of that cell.
QString rightToLeftTables(const QString& clean)
{
    enum class Kind { Table, Row, Cell };
    struct Open
    {
        Kind kind;
        QString markup; // the opening tag and what followed it, up to the first cell in a row
        QStringList cells; // a row's cells, each with its tags
    };
    QList<Open> open;
    QString out;
    out.reserve(clean.size());
    auto target = [&]() -> QString& { return open.isEmpty() ? out : open.last().markup; };
    // Ends the innermost open part: a cell joins its row, a row (its cells turned) and a table
    // join what holds them.
    auto close = [&] {
        Open part = open.takeLast();
        if (part.kind == Kind::Cell && !open.isEmpty() && open.last().kind == Kind::Row) {
            open.last().cells.append(part.markup);
            return;
        }
        QString markup = part.markup;
        for (auto cell = part.cells.crbegin(); cell != part.cells.crend(); ++cell)
            markup += *cell;
        target() += markup;
    };
    auto innermost = [&]() { return open.isEmpty() ? std::optional<Kind>() : open.last().kind; };
    auto inTable = [&] {
        return std::any_of(
            open.cbegin(), open.cend(), [](const Open& part) { return part.kind == Kind::Table; });
    };

    qsizetype i = 0;
    const qsizetype n = clean.size();
    while (i < n) {
        if (clean[i] != u'<') {
            const qsizetype next = clean.indexOf(u'<', i);
            target() += QStringView(clean).sliced(i, (next < 0 ? n : next) - i);
            i = next < 0 ? n : next;
            continue;
        }
        const qsizetype end = clean.indexOf(u'>', i);
        const qsizetype tagEnd = end < 0 ? n : end + 1;
        const QString tag = clean.sliced(i, tagEnd - i);
        i = tagEnd;
        const bool closing = tag.startsWith(QLatin1String("</"));
        qsizetype nameEnd = closing ? 2 : 1;
        while (nameEnd < tag.size() && isNameCharacter(tag[nameEnd]))
            ++nameEnd;
        const QString name = tag.sliced(closing ? 2 : 1, nameEnd - (closing ? 2 : 1));
        const bool cell = name == QLatin1String("td") || name == QLatin1String("th");
        const bool row = name == QLatin1String("tr");
        const bool section = name == QLatin1String("thead") || name == QLatin1String("tbody")
            || name == QLatin1String("tfoot");

        if (name == QLatin1String("table") && !closing) {
            open.append({ Kind::Table, tag, {} });
        } else if (name == QLatin1String("table") && closing && inTable()) {
            while (innermost() != Kind::Table)
                close();
            open.last().markup += tag;
            close();
        } else if ((row || section) && inTable()) {
            // Ends the open row of this table, with its cell.
            while (innermost() != Kind::Table && innermost() != Kind::Row && innermost())
                close();
            if (innermost() == Kind::Row)
                close();
            if (row && !closing)
                open.append({ Kind::Row, tag, {} });
            else
                target() += tag;
        } else if (cell && !closing && (innermost() == Kind::Row || innermost() == Kind::Cell)) {
            if (innermost() == Kind::Cell)
                close();
            open.append({ Kind::Cell, tag, {} });
        } else if (cell && closing && innermost() == Kind::Cell) {
            open.last().markup += tag;
            close();
        } else {
            target() += tag;
        }
    }
    while (!open.isEmpty())
        close();
    return out;
}

QUrl originOf(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    if (address.host().isEmpty() || !address.userInfo().isEmpty())
        return {};
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(address.host().toLower());
    origin.setPort(address.port(scheme == QLatin1String("https") ? 443 : 80));
    return origin;
}

} // namespace

FeedHtml::FeedHtml(const AppSettings& settings)
    : FeedHtml(QList<QUrl> { QUrl(settings.DomainName), QUrl(settings.ImagesLocation),
        QUrl(settings.ProgramsImagesLocation), QUrl(settings.BannersImagesLocation) })
{ }

FeedHtml::FeedHtml(const QList<QUrl>& origins)
{
    for (const QUrl& address : origins) {
        const QUrl origin = originOf(address);
        if (origin.isValid() && !origin.isEmpty() && !m_origins.contains(origin))
            m_origins.append(origin);
    }
}

bool FeedHtml::isOwnPicture(const QUrl& address) const
{
    if (!address.isValid() || address.toEncoded().size() > AddressPolicy::maxLength)
        return false;
    const QUrl origin = originOf(address);
    return !origin.isEmpty() && m_origins.contains(origin);
}

QString FeedHtml::forLabel(const QString& html, const QString& pictureFolder, double labelWidth,
    double viewHeight, PictureWidths widths) const
{
    // A text past the limit is cut; what is left of a tag it cuts shows as text.
    if (html.size() > ResourceLimits::richTextLength)
        return forLabel(cutText(html, ResourceLimits::richTextLength), pictureFolder, labelWidth,
            viewHeight, widths);
    const QUrl folder(pictureFolder);
    const qint64 width = wholeUnits(labelWidth);
    const qint64 tallest = wholeUnits(viewHeight);

    const QLatin1String opening("<div dir=\"rtl\">");
    QString out;
    out.reserve(html.size() + 32);
    const qsizetype n = html.size();
    FailedReads failed(n);
    OpenElements open;
    int pictures = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = html[i];
        if (c == u'>') {
            out += QLatin1String("&gt;");
            ++i;
            continue;
        }
        if (c != u'<') {
            out += c;
            ++i;
            continue;
        }
        // Comments, declarations and processing instructions show nothing: they go.
        if (QStringView(html).sliced(i).startsWith(u"<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), i + 4);
            i = close < 0 ? n : close + 3;
            continue;
        }
        if (i + 1 < n && (html[i + 1] == u'!' || html[i + 1] == u'?')) {
            const qsizetype close = html.indexOf(u'>', i);
            i = close < 0 ? n : close + 1;
            continue;
        }
        Tag tag;
        qsizetype end = 0;
        if (!readTag(html, i, tag, end, failed)) {
            out += QLatin1String("&lt;");
            ++i;
            continue;
        }
        i = end;

        if (!tag.closing && isRawTextElement(tag.name)) {
            static const QString closer = QStringLiteral("</");
            qsizetype close = i;
            while ((close = html.indexOf(closer + tag.name, close, Qt::CaseInsensitive)) >= 0) {
                const qsizetype after = close + 2 + tag.name.size();
                if (after >= n || html[after] == u'>' || isSpace(html[after])
                    || html[after] == u'/')
                    break;
                close = after;
            }
            const QString content = html.sliced(i, (close < 0 ? n : close) - i);
            const qsizetype closeEnd = close < 0 ? n : html.indexOf(u'>', close);
            i = closeEnd < 0 ? n : closeEnd + 1;
            if (tag.name == QLatin1String("style") && !mayFetch(content) && !content.contains(u'<'))
                out += QLatin1String("<style>") + withoutSizes(content) + QLatin1String("</style>");
            continue;
        }
        if (isDroppedElement(tag.name))
            continue;
        if (tag.closing) {
            open.close(tag.name, out);
            continue;
        }

        if (tag.name == QLatin1String("img")) {
            const QString source
                = tag.attribute(QLatin1String("src")).value_or(QString()).trimmed();
            const QUrl address = folder.resolved(QUrl(source));
            if (source.isEmpty() || !isOwnPicture(address))
                continue;
            if (++pictures > ResourceLimits::richTextPictures)
                continue;
            const std::optional<double> givenWidth
                = lengthOf(tag.attribute(QLatin1String("width")));
            const std::optional<double> givenHeight
                = lengthOf(tag.attribute(QLatin1String("height")));
            // Fitted, every picture is as wide as the label; kept, a picture keeps the width
            // its text gives it (a share of the label's for a percentage), but is never wider
            // than the label. A kept picture given no width is shown at its own size, which the
            // source bounds by the label's width; a height alone would set its width in its
            // proportions, so it goes too.
            std::optional<qint64> shownWidth;
            if (widths == PictureWidths::FitLabel)
                shownWidth = width;
            else if (givenWidth)
                shownWidth = width > 0 ? std::min(wholeUnits(*givenWidth), width)
                                       : wholeUnits(*givenWidth);
            else if (const std::optional<double> share
                     = percentageOf(tag.attribute(QLatin1String("width")));
                     share && width > 0)
                shownWidth = std::min(wholeUnits(width * *share / 100), width);
            // Decoded at the width it is shown, or at most at the label's when the text gives
            // none; past any screen, at its own.
            const qint64 decodedWidth = shownWidth ? *shownWidth : width;
            const int widest = decodedWidth > 0 && decodedWidth <= 99999 ? int(decodedWidth) : 0;
            out += QLatin1String("<img src=\"")
                + escaped(PictureImageProvider::quietSourceFor(
                    address.toString(QUrl::FullyEncoded), widest)
                              .toString(QUrl::FullyEncoded))
                + u'"';
            if (shownWidth)
                out += QLatin1String(" width=\"") + QString::number(*shownWidth) + u'"';
            if (givenHeight && (widths == PictureWidths::FitLabel || givenWidth || width <= 0)) {
                double height = givenWidth && shownWidth && *givenWidth > 0
                    ? *givenHeight * double(*shownWidth) / *givenWidth
                    : *givenHeight;
                if (tallest > 0)
                    height = std::min(height, double(tallest));
                out += QLatin1String(" height=\"") + QString::number(wholeUnits(height)) + u'"';
            }
            for (const char* kept : { "alt", "title", "align" }) {
                if (const auto value = tag.attribute(QLatin1String(kept)))
                    out += u' ' + QLatin1String(kept) + QLatin1String("=\"") + escaped(*value)
                        + u'"';
            }
            out += u'>';
            continue;
        }

        QString start = u'<' + tag.name;
        for (const Attribute& attribute : std::as_const(tag.attributes)) {
            QString value = attribute.value;
            if (!isPlainName(attribute.name) || attribute.name == QLatin1String("background")
                || attribute.name == QLatin1String("src") || attribute.name.startsWith(u"on"))
                continue;
            if (attribute.name == QLatin1String("style")) {
                value = cleanStyle(value);
                if (value.isEmpty())
                    continue;
            }
            start += u' ' + attribute.name + QLatin1String("=\"") + escaped(value) + u'"';
        }
        // A table stands at the right of the text, as its lines do, unless it says otherwise.
        if (tag.name == QLatin1String("table") && !tag.attribute(QLatin1String("align")))
            start += QLatin1String(" align=\"right\"");
        start += tag.selfClosing && isVoidElement(tag.name) ? QLatin1String(" />")
                                                            : QLatin1String(">");
        open.open(tag.name, start, tag.selfClosing, out);
    }
    open.closeAll(out);
    return opening + rightToLeftTables(out) + QLatin1String("</div>");
}
