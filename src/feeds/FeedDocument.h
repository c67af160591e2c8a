#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// A whole number as the feed writes it; any other text (empty, "abc", "1.5") reads as 0.
int feedNumber(const QString& text);

// One element of a feed answer: a record whose fields are its child elements, read as text.
// Names are case-sensitive; a missing field reads as empty text and a missing list as empty.
class FeedRecord
{
public:
    FeedRecord() = default;
    explicit FeedRecord(const QDomElement& element)
        : m_element(element)
    { }

    bool isNull() const { return m_element.isNull(); }

    // The text of the first element at `path` ("HeaderInfo/Item/ProgramName") below this one.
    QString text(const QString& path) const;
    // Every element named as the last step of `path`, below the first element of each step before.
    QList<FeedRecord> list(const QString& path) const;
    // The first element of list(path), or a null record.
    FeedRecord first(const QString& path) const;

    // The child elements as field name to text, for the list models of the views.
    QVariantMap fields() const;

private:
    QDomElement m_element;
};

// A parsed answer of the feed server. Paths are read below the root element, whose own name is
// never examined.
class FeedDocument
{
public:
    // Nothing when `body` is not a well-formed XML document with a root element.
    static std::optional<FeedDocument> parse(const QByteArray& body);

    QString text(const QString& path) const { return m_root.text(path); }
    QList<FeedRecord> list(const QString& path) const { return m_root.list(path); }
    FeedRecord first(const QString& path) const { return m_root.first(path); }
    const FeedRecord& root() const { return m_root; }

private:
    QDomDocument m_document;
    FeedRecord m_root;
};
