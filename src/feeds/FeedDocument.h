#pragma once

#include "netrules/ResourceLimits.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

// `text` with every decimal digit of another script (Arabic-Indic "١٢") as the Latin one ("12").
QString withLatinDigits(const QString& text);

// A whole number as the feed writes it, in Latin or Arabic-Indic digits, white space at the ends
// ignored; any other text (empty, "abc", "1.5") reads as 0.
int feedNumber(const QString& text);

// What a text reads as as a number, white space at the ends dropped: decimal notation (an
// optional sign, digits with at most one point, an optional exponent), the word Infinity with or
// without a sign, or a whole number in hexadecimal after "0x" without a sign. Digits may be
// Arabic-Indic. Nothing for any other text.
std::optional<double> feedDecimal(const QString& text);

// `text` cut to at most `limit` UTF-16 units, between two characters.
QString cutText(QStringView text, qsizetype limit);
// The same for a label: a text that is cut ends with "…", within the `limit`.
QString cutLabel(QStringView text, qsizetype limit);

// The elements of one answer, read once by a streaming reader: names are kept once each and
// every element knows its first child and its next sibling. Every piece of text is kept in one
// string and nodes hold only indexes, so reading an answer allocates little beyond the reader.
struct FeedTree
{
    struct Node
    {
        int name = -1; // into `names`; -1 for a piece of text
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
        int text = -1; // a piece of text's first character in `text`
        int length = 0;
    };
    QList<QString> names;
    QList<Node> nodes;
    QString text; // every piece of text, one after the other

    int nameId(QStringView name) const;
};

// One element of a feed answer: a record whose fields are its child elements, read as text.
// Names are case-sensitive; a missing field reads as empty text and a missing list as empty.
class FeedRecord
{
public:
    FeedRecord() = default;
    FeedRecord(std::shared_ptr<const FeedTree> tree, int node)
        : m_tree(std::move(tree))
        , m_node(node)
    { }

    bool isNull() const { return m_node < 0; }

    // The text of the first element at `path` ("HeaderInfo/Item/ProgramName") below this one,
    // cut to ResourceLimits::fieldTextLength (ending in "…"): what a label lays out.
    QString text(const QString& path) const;
    // The same for a plain text shown whole on a screen of its own (the notification reader),
    // cut to ResourceLimits::readerTextLength (ending in "…").
    QString readerText(const QString& path) const;
    // The same for an HTML text (a description, an about text), cut to
    // ResourceLimits::richTextLength.
    QString richText(const QString& path) const;
    // Every element named as the last step of `path`, below the first element of each step before.
    QList<FeedRecord> list(const QString& path) const;
    // The first element of list(path), or a null record.
    FeedRecord first(const QString& path) const;

    // The child elements as field name to text (as text() cuts it), for the list models.
    QVariantMap fields() const;

private:
    int descend(const QString& path, QString* last) const;

    std::shared_ptr<const FeedTree> m_tree;
    int m_node = -1;
};

// A parsed answer of the feed server. Paths are read below the root element, whose own name is
// never examined.
class FeedDocument
{
public:
    // Nothing when `body` is not a well-formed XML document with a root element, when that root
    // is an element of HTML's (`html`, `body`, `div`, ... in any case: a web page is no answer),
    // or when it passes a limit, refused as soon as it is seen: elements nested deeper than
    // ResourceLimits::nestingDepth, more than `records` elements directly inside one element,
    // more than ResourceLimits::elementNames names, or more than
    // ResourceLimits::attributesPerElement attributes on one element (counted on the bytes
    // before anything is parsed). Safe to call on any thread.
    static std::optional<FeedDocument> parse(
        const QByteArray& body, int records = ResourceLimits::answerRecords);

    // Whether the start tags of `body` carry at most `limit` attributes each; comments, CDATA
    // sections, declarations and processing instructions are passed over.
    static bool attributesWithin(const QByteArray& body, int limit);

    QString text(const QString& path) const { return m_root.text(path); }
    QString richText(const QString& path) const { return m_root.richText(path); }
    QList<FeedRecord> list(const QString& path) const { return m_root.list(path); }
    FeedRecord first(const QString& path) const { return m_root.first(path); }
    const FeedRecord& root() const { return m_root; }

    // An answer kept from an earlier fetch, handed over because the network failed: the time
    // it was fetched. Null for an answer that has just come.
    QDateTime keptAt() const { return m_keptAt; }
    bool isKept() const { return m_keptAt.isValid(); }
    void setKeptAt(const QDateTime& at) { m_keptAt = at; }

private:
    FeedRecord m_root;
    QDateTime m_keptAt;
};
