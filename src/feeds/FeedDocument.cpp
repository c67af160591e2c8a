#include "FeedDocument.h"

namespace {

QDomElement descend(QDomElement element, const QStringList& steps)
{
    for (const QString& step : steps) {
        if (element.isNull())
            break;
        element = element.firstChildElement(step);
    }
    return element;
}

} // namespace

int feedNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString FeedRecord::text(const QString& path) const
{
    const QDomElement element = descend(m_element, path.split(u'/', Qt::SkipEmptyParts));
    return element.isNull() ? QString() : element.text();
}

QList<FeedRecord> FeedRecord::list(const QString& path) const
{
    QStringList steps = path.split(u'/', Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return {};
    const QString last = steps.takeLast();
    const QDomElement parent = descend(m_element, steps);
    QList<FeedRecord> records;
    if (parent.isNull())
        return records;
    for (QDomElement e = parent.firstChildElement(last); !e.isNull();
         e = e.nextSiblingElement(last))
        records.append(FeedRecord(e));
    return records;
}

FeedRecord FeedRecord::first(const QString& path) const
{
    return FeedRecord(descend(m_element, path.split(u'/', Qt::SkipEmptyParts)));
}

QVariantMap FeedRecord::fields() const
{
    QVariantMap map;
    for (QDomElement e = m_element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!map.contains(e.tagName()))
            map.insert(e.tagName(), e.text());
    }
    return map;
}

std::optional<FeedDocument> FeedDocument::parse(const QByteArray& body)
{
    FeedDocument document;
    if (!document.m_document.setContent(body))
        return std::nullopt;
    const QDomElement root = document.m_document.documentElement();
    if (root.isNull())
        return std::nullopt;
    document.m_root = FeedRecord(root);
    return document;
}
