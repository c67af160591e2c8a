#include "FeedDocument.h"

#include "netrules/ResourceLimits.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

namespace {

// The text of an element: its own text and that of every element in it, in document order, up
// to `limit` characters and one more, so that the cut can tell a longer text.
void appendText(const FeedTree& tree, int node, QString& out, qsizetype limit)
{
    for (int child = tree.nodes[node].firstChild; child >= 0 && out.size() <= limit;
         child = tree.nodes[child].nextSibling) {
        const FeedTree::Node& n = tree.nodes[child];
        if (n.name < 0)
            out += QStringView(tree.text).sliced(n.text, n.length).left(limit + 1 - out.size());
        else
            appendText(tree, child, out, limit);
    }
}

// The one piece of text an element holds, as a field does; -1 when it holds anything else.
int onlyText(const FeedTree& tree, int node)
{
    const FeedTree::Node& n = tree.nodes[node];
    if (n.firstChild >= 0 && n.firstChild == n.lastChild && tree.nodes[n.firstChild].name < 0)
        return n.firstChild;
    return -1;
}

enum class Cut { Plain, Label };

QString textOf(const FeedTree& tree, int node, qsizetype limit, Cut cut = Cut::Label)
{
    const auto cutTo = cut == Cut::Label ? cutLabel : cutText;
    if (const int piece = onlyText(tree, node); piece >= 0) {
        const FeedTree::Node& n = tree.nodes[piece];
        return cutTo(QStringView(tree.text).sliced(n.text, n.length), limit);
    }
    QString out;
    appendText(tree, node, out, limit);
    return cutTo(out, limit);
}

// Whether `name` is an element of HTML's that a page begins with, rather than a root the feed
// answers with: a captive portal's login page or a proxy's error page may be well-formed XML,
// under any of these.
bool isHtmlElement(QStringView name)
{
    static const char* const names[] = { "html", "head", "body", "div", "p", "table", "form",
        "title", "h1", "h2", "h3", "h4", "h5", "h6", "section", "article", "main", "header",
        "footer", "nav", "center", "pre", "iframe", "frameset", "noscript", "script", "style" };
    for (const char* html : names) {
        if (name.compare(QLatin1String(html), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int firstChildNamed(const FeedTree& tree, int node, int name)
{
    for (int child = tree.nodes[node].firstChild; child >= 0;
         child = tree.nodes[child].nextSibling) {
        if (tree.nodes[child].name == name)
            return child;
    }
    return -1;
}

} // namespace

QString cutText(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    // A character outside the basic plane is two units: both stay or both go.
    const bool splitsPair
        = limit > 0 && text[limit - 1].isHighSurrogate() && text[limit].isLowSurrogate();
    return text.left(splitsPair ? limit - 1 : limit).toString();
}

QString withLatinDigits(const QString& text)
{
    QString latin = text;
    for (QChar& c : latin) {
        if (c.isDigit() && c.unicode() > 0x7f)
            c = QChar(u'0' + c.digitValue());
    }
    return latin;
}

QString cutLabel(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    if (limit < 1)
        return {};
    return cutText(text, limit - 1) + u'…';
}

int feedNumber(const QString& text)
{
    bool ok = false;
    const int value = withLatinDigits(text.trimmed()).toInt(&ok);
    return ok ? value : 0;
}

std::optional<double> feedDecimal(const QString& text)
{
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    static const QRegularExpression infinity(QStringLiteral("^([+-]?)Infinity$"));
    static const QRegularExpression hexadecimal(QStringLiteral("^0[xX]([0-9A-Fa-f]+)$"));
    const QString latin = withLatinDigits(text.trimmed());
    bool ok = false;
    if (decimal.match(latin).hasMatch()) {
        const double value = latin.toDouble(&ok);
        if (ok)
            return value;
        // Beyond the range of a double: as small or as large as a number gets.
        if (latin.contains(QLatin1String("e-"), Qt::CaseInsensitive))
            return 0.0;
        return latin.startsWith(u'-') ? -qInf() : qInf();
    }
    if (const QRegularExpressionMatch m = infinity.match(latin); m.hasMatch())
        return m.captured(1) == u"-" ? -qInf() : qInf();
    if (const QRegularExpressionMatch m = hexadecimal.match(latin); m.hasMatch()) {
        const double value = double(m.captured(1).toULongLong(&ok, 16));
        return ok ? value : qInf();
    }
    return std::nullopt;
}

int FeedTree::nameId(QStringView name) const
{
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        if (names[i] == name)
            return int(i);
    }
    return -1;
}

int FeedRecord::descend(const QString& path, QString* last) const
{
    if (m_node < 0)
        return -1;
    QStringList steps = path.split(u'/', Qt::SkipEmptyParts);
    if (last) {
        if (steps.isEmpty())
            return -1;
        *last = steps.takeLast();
    }
    int node = m_node;
    for (const QString& step : steps) {
        const int name = m_tree->nameId(step);
        node = name < 0 ? -1 : firstChildNamed(*m_tree, node, name);
        if (node < 0)
            return -1;
    }
    return node;
}

QString FeedRecord::text(const QString& path) const
{
    const int node = descend(path, nullptr);
    return node < 0 ? QString() : textOf(*m_tree, node, ResourceLimits::fieldTextLength);
}

QString FeedRecord::readerText(const QString& path) const
{
    const int node = descend(path, nullptr);
    return node < 0 ? QString() : textOf(*m_tree, node, ResourceLimits::readerTextLength);
}

QString FeedRecord::richText(const QString& path) const
{
    const int node = descend(path, nullptr);
    return node < 0 ? QString() : textOf(*m_tree, node, ResourceLimits::richTextLength, Cut::Plain);
}

QList<FeedRecord> FeedRecord::list(const QString& path) const
{
    QString last;
    const int parent = descend(path, &last);
    QList<FeedRecord> records;
    if (parent < 0)
        return records;
    const int name = m_tree->nameId(last);
    if (name < 0)
        return records;
    for (int child = m_tree->nodes[parent].firstChild; child >= 0;
         child = m_tree->nodes[child].nextSibling) {
        if (m_tree->nodes[child].name == name)
            records.append(FeedRecord(m_tree, child));
    }
    return records;
}

FeedRecord FeedRecord::first(const QString& path) const
{
    const int node = descend(path, nullptr);
    return node < 0 ? FeedRecord() : FeedRecord(m_tree, node);
}

QVariantMap FeedRecord::fields() const
{
    if (m_node < 0)
        return {};
    // Built as the standard map the QVariantMap holds, then handed over whole: one look-up for
    // each field, the first of a name kept.
    std::map<QString, QVariant> map;
    for (int child = m_tree->nodes[m_node].firstChild; child >= 0;
         child = m_tree->nodes[child].nextSibling) {
        const FeedTree::Node& n = m_tree->nodes[child];
        if (n.name < 0)
            continue;
        const auto [field, added] = map.try_emplace(m_tree->names[n.name]);
        if (!added)
            continue;
        field->second = textOf(*m_tree, child, ResourceLimits::fieldTextLength);
    }
    return QVariantMap(std::move(map));
}

bool FeedDocument::attributesWithin(const QByteArray& body, int limit)
{
    const char* const begin = body.constData();
    const char* const end = begin + body.size();
    // Where `what` ends after `from`, or the end of the body.
    const auto after = [end](const char* from, const char* what) {
        const std::string_view rest(from, std::size_t(end - from));
        const std::size_t at = rest.find(what);
        return at == std::string_view::npos ? end : from + at + std::strlen(what);
    };
    for (const char* c = begin; c < end;) {
        c = static_cast<const char*>(std::memchr(c, '<', std::size_t(end - c)));
        if (!c)
            break;
        const std::string_view rest(c, std::size_t(end - c));
        if (rest.starts_with("<!--")) {
            c = after(c + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            c = after(c + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            c = after(c + 2, "?>");
        } else if (rest.starts_with("<!")) {
            // A declaration, with its quoted texts and any declarations inside it.
            int depth = 0;
            for (char quote = 0; c < end; ++c) {
                if (quote) {
                    quote = *c == quote ? 0 : quote;
                } else if (*c == '"' || *c == '\'') {
                    quote = *c;
                } else if (*c == '<') {
                    ++depth;
                } else if (*c == '>' && --depth == 0) {
                    ++c;
                    break;
                }
            }
        } else {
            // A tag: every "=" outside its quoted values is an attribute.
            int attributes = 0;
            for (char quote = 0; ++c < end;) {
                if (quote) {
                    quote = *c == quote ? 0 : quote;
                } else if (*c == '"' || *c == '\'') {
                    quote = *c;
                } else if (*c == '=') {
                    if (++attributes > limit)
                        return false;
                } else if (*c == '>' || *c == '<') {
                    break;
                }
            }
        }
    }
    return true;
}

std::optional<FeedDocument> FeedDocument::parse(const QByteArray& body, int records)
{
    if (!attributesWithin(body, ResourceLimits::attributesPerElement))
        return std::nullopt;
    auto tree = std::make_shared<FeedTree>();
    // Each element and each piece of text begins at a "<" or just after a ">": room for that
    // many nodes (at most one per three bytes) is made at once, so the lists seldom grow.
    const qsizetype most = std::min(body.count('<'), body.size() / 3) + 1;
    tree->nodes.reserve(most);
    tree->text.reserve(body.size() / 2);
    QXmlStreamReader reader(body);
    // The elements from the root to the one being read: no more than the nesting limit.
    QVarLengthArray<int, ResourceLimits::nestingDepth> open;
    // How many elements each of them holds so far.
    QVarLengthArray<int, ResourceLimits::nestingDepth> held;
    auto attach = [&](int node) {
        FeedTree::Node& parent = tree->nodes[open.back()];
        if (parent.lastChild >= 0)
            tree->nodes[parent.lastChild].nextSibling = node;
        else
            parent.firstChild = node;
        parent.lastChild = node;
    };
    // The records of a list repeat one run of names: the name that followed the last one is
    // tried first, and is nearly always the one.
    QList<int> following;
    int previous = -1;
    bool hasRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= ResourceLimits::nestingDepth)
                return std::nullopt;
            if (!held.isEmpty() && ++held.back() > records)
                return std::nullopt;
            const QStringView elementName = reader.name();
            // A web page is no answer of the feed, however well-formed: a captive portal's login
            // page or a proxy's error page would otherwise read as an answer without records.
            if (!hasRoot && isHtmlElement(elementName))
                return std::nullopt;
            const int guess = previous >= 0 ? following[previous] : -1;
            int name = guess >= 0 && tree->names[guess] == elementName ? guess
                                                                       : tree->nameId(elementName);
            if (name < 0) {
                if (tree->names.size() >= ResourceLimits::elementNames)
                    return std::nullopt;
                name = int(tree->names.size());
                tree->names.append(elementName.toString());
                following.append(-1);
            }
            if (previous >= 0)
                following[previous] = name;
            previous = name;
            const int node = int(tree->nodes.size());
            tree->nodes.append(FeedTree::Node { name, -1, -1, -1, -1 });
            if (!open.isEmpty())
                attach(node);
            hasRoot = true;
            open.append(node);
            held.append(0);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            held.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // Spacing between elements is no text of theirs.
            if (!open.isEmpty() && (reader.isCDATA() || !reader.isWhitespace())) {
                const int node = int(tree->nodes.size());
                const QStringView piece = reader.text();
                tree->nodes.append(
                    FeedTree::Node { -1, -1, -1, -1, int(tree->text.size()), int(piece.size()) });
                tree->text += piece;
                attach(node);
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !hasRoot)
        return std::nullopt;
    // The tree lives as long as a record of it: without the room made for it in advance.
    tree->nodes.squeeze();
    tree->text.squeeze();
    FeedDocument document;
    document.m_root = FeedRecord(std::move(tree), 0);
    return document;
}
