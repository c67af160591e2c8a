#include "FeedDocument.h"

#include "ResourceLimits.h"

#include <QXmlStreamReader>

namespace {

// The text of an element: its own text and that of every element in it, in document order, up
// to `limit` characters and one more, so that the cut can tell a longer text.
void appendText(const FeedTree& tree, int node, QString& out, qsizetype limit)
{
    for (int child = tree.nodes[node].firstChild; child >= 0 && out.size() <= limit;
         child = tree.nodes[child].nextSibling) {
        const FeedTree::Node& n = tree.nodes[child];
        if (n.name < 0)
            out += QStringView(n.text).left(limit + 1 - out.size());
        else
            appendText(tree, child, out, limit);
    }
}

QString textOf(const FeedTree& tree, int node, qsizetype limit)
{
    const FeedTree::Node& n = tree.nodes[node];
    // A field holds one piece of text: shared, not copied.
    if (n.firstChild >= 0 && n.firstChild == n.lastChild && tree.nodes[n.firstChild].name < 0)
        return cutText(tree.nodes[n.firstChild].text, limit);
    QString out;
    appendText(tree, node, out, limit);
    return cutText(out, limit);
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

QString cutText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // A character outside the basic plane is two units: both stay or both go.
    const bool splitsPair
        = limit > 0 && text[limit - 1].isHighSurrogate() && text[limit].isLowSurrogate();
    return text.left(splitsPair ? limit - 1 : limit);
}

int feedNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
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

QString FeedRecord::richText(const QString& path) const
{
    const int node = descend(path, nullptr);
    return node < 0 ? QString() : textOf(*m_tree, node, ResourceLimits::richTextLength);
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
    QVariantMap map;
    if (m_node < 0)
        return map;
    for (int child = m_tree->nodes[m_node].firstChild; child >= 0;
         child = m_tree->nodes[child].nextSibling) {
        const FeedTree::Node& n = m_tree->nodes[child];
        if (n.name >= 0 && !map.contains(m_tree->names[n.name]))
            map.insert(
                m_tree->names[n.name], textOf(*m_tree, child, ResourceLimits::fieldTextLength));
    }
    return map;
}

std::optional<FeedDocument> FeedDocument::parse(const QByteArray& body)
{
    auto tree = std::make_shared<FeedTree>();
    QXmlStreamReader reader(body);
    QList<int> open; // the elements from the root to the one being read
    auto attach = [&](int node) {
        FeedTree::Node& parent = tree->nodes[open.constLast()];
        if (parent.lastChild >= 0)
            tree->nodes[parent.lastChild].nextSibling = node;
        else
            parent.firstChild = node;
        parent.lastChild = node;
    };
    bool hasRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= ResourceLimits::nestingDepth)
                return std::nullopt;
            // A web page is no answer of the feed, however well-formed: a captive portal's login
            // page or a proxy's error page would otherwise read as an answer without records.
            if (!hasRoot && reader.name().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0)
                return std::nullopt;
            int name = tree->nameId(reader.name());
            if (name < 0) {
                name = int(tree->names.size());
                tree->names.append(reader.name().toString());
            }
            const int node = int(tree->nodes.size());
            tree->nodes.append(FeedTree::Node { name, -1, -1, -1, {} });
            if (!open.isEmpty())
                attach(node);
            hasRoot = true;
            open.append(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // Spacing between elements is no text of theirs.
            if (!open.isEmpty() && (reader.isCDATA() || !reader.isWhitespace())) {
                const int node = int(tree->nodes.size());
                tree->nodes.append(FeedTree::Node { -1, -1, -1, -1, reader.text().toString() });
                attach(node);
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !hasRoot)
        return std::nullopt;
    FeedDocument document;
    document.m_root = FeedRecord(std::move(tree), 0);
    return document;
}
