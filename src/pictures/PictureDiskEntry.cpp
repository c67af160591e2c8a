/*
 * Turns a network answer's metadata and body into the bytes of one cache file, and such bytes back
 * into an entry. encode() writes and decode() reads the same layout, so a change to a field's
 * order or width has to be made in both. A failed check ends either function with nullopt, not
 * with a partly filled entry. Reader carries the position through decode(), which moves from the
 * fixed numbers to the fields, the headers and last the body.
 */
#include "PictureDiskEntry.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <QtEndian>

namespace {

const QByteArray magic = QByteArrayLiteral("SVTVPIC1");

// After the mark: the number of headers, the body's length and the cache data's length, each
// four bytes, big-endian. The cache data are these fields, in this order, each a length and its
// bytes; then the headers, a name and a value each. Then the body.
enum Field { Address, Expires, LastModified, Status, Reason, FieldCount };

// An empty field still takes four zero bytes and so keeps its place in the order; "200" takes
// seven bytes, the length 3 and then the digits.
void appendField(QByteArray& out, const QByteArray& field)
{
    char length[4];
    qToBigEndian(quint32(field.size()), length);
    out.append(length, 4);
    out.append(field);
}

QByteArray msecs(const QDateTime& time)
{
    return time.isValid() ? QByteArray::number(time.toMSecsSinceEpoch()) : QByteArray();
}

// A time field: empty for none; nothing when it is not a time.
std::optional<QDateTime> timeOf(const QByteArray& field)
{
    if (field.isEmpty())
        return QDateTime();
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    // The longest qint64 in decimal is a sign and 19 digits, 20 characters in all, so a longer
    // field is padded and was not written by msecs().
    if (!ok || field.size() > 20)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(value, Qt::UTC);
}

// Holds a reference to the bytes, which must outlive it. After a failed read the position may
// already be past a length, so decoding has to stop there.
class Reader
{
public:
    Reader(const QByteArray& bytes, qsizetype at)
        : m_bytes(bytes)
        , m_at(at)
    { }

    std::optional<quint32> number()
    {
        if (m_bytes.size() - m_at < 4)
            return std::nullopt;
        const quint32 value = qFromBigEndian<quint32>(m_bytes.constData() + m_at);
        m_at += 4;
        return value;
    }

    // `within` is an offset from the start of the bytes, not a count of bytes left.
    std::optional<QByteArray> field(qint64 within)
    {
        const std::optional<quint32> length = number();
        // number() looks only at the end of the file, so a length may straddle `within`. With two
        // bytes left before it, `within - m_at` is then -2, and even a length of 0 is refused.
        if (!length || qint64(*length) > within - m_at || qint64(*length) > m_bytes.size() - m_at)
            return std::nullopt;
        QByteArray field = m_bytes.mid(m_at, qsizetype(*length));
        m_at += qsizetype(*length);
        return field;
    }

    qsizetype at() const { return m_at; }

private:
    const QByteArray& m_bytes;
    qsizetype m_at;
};

} // namespace

std::optional<QByteArray> PictureDiskEntry::encode(
    const QNetworkCacheMetaData& metaData, const QByteArray& body)
{
    const QNetworkCacheMetaData::RawHeaderList headers = metaData.rawHeaders();
    if (!metaData.url().isValid() || body.size() > maxBodyBytes || headers.size() > maxHeaders)
        return std::nullopt;
    const auto attributes = metaData.attributes();
    QByteArray cacheData;
    appendField(cacheData, metaData.url().toEncoded());
    appendField(cacheData, msecs(metaData.expirationDate()));
    appendField(cacheData, msecs(metaData.lastModified()));
    // An answer without a status attribute is stored as 200, because decode() refuses an empty
    // status.
    appendField(cacheData,
        QByteArray::number(
            attributes.value(QNetworkRequest::HttpStatusCodeAttribute, 200).toInt()));
    appendField(
        cacheData, attributes.value(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    for (const auto& [name, value] : headers) {
        appendField(cacheData, name);
        appendField(cacheData, value);
    }
    // The limit counts the length prefixes too: a header "ETag" with the value "abc" takes 4 + 4 +
    // 4 + 3 = 15 bytes.
    if (cacheData.size() > maxHeaderBytes)
        return std::nullopt;
    QByteArray out = magic;
    char number[4];
    qToBigEndian(quint32(headers.size()), number);
    out.append(number, 4);
    qToBigEndian(quint32(body.size()), number);
    out.append(number, 4);
    appendField(out, cacheData);
    return out + body;
}

std::optional<PictureDiskEntry::Entry> PictureDiskEntry::decode(const QByteArray& bytes)
{
    if (bytes.size() > maxFileBytes || !bytes.startsWith(magic))
        return std::nullopt;
    Reader reader(bytes, magic.size());
    const std::optional<quint32> headerCount = reader.number();
    const std::optional<quint32> bodyLength = reader.number();
    const std::optional<quint32> cacheLength = reader.number();
    // The cache length is checked against the bytes left before cacheEnd is built from it, so
    // cacheEnd lies within the file.
    if (!headerCount || *headerCount > maxHeaders || !bodyLength
        || qint64(*bodyLength) > maxBodyBytes || !cacheLength
        || qint64(*cacheLength) > maxHeaderBytes
        || qint64(*cacheLength) > bytes.size() - reader.at())
        return std::nullopt;
    // The mark and the three numbers take 20 bytes, so a cache length of 100 puts cacheEnd at 120,
    // where the body starts.
    const qint64 cacheEnd = reader.at() + qint64(*cacheLength);

    QByteArray fields[FieldCount];
    for (QByteArray& field : fields) {
        std::optional<QByteArray> read = reader.field(cacheEnd);
        if (!read)
            return std::nullopt;
        field = std::move(*read);
    }
    QNetworkCacheMetaData::RawHeaderList headers;
    for (quint32 i = 0; i < *headerCount; ++i) {
        std::optional<QByteArray> name = reader.field(cacheEnd);
        std::optional<QByteArray> value = reader.field(cacheEnd);
        if (!name || !value || name->isEmpty())
            return std::nullopt;
        headers.append({ std::move(*name), std::move(*value) });
    }
    // Bytes left over between the last header and the body mean that the header count and the
    // cache length disagree.
    if (reader.at() != cacheEnd)
        return std::nullopt;

    const QUrl address = QUrl::fromEncoded(fields[Address], QUrl::StrictMode);
    const std::optional<QDateTime> expires = timeOf(fields[Expires]);
    const std::optional<QDateTime> lastModified = timeOf(fields[LastModified]);
    bool statusOk = false;
    const int status = fields[Status].toInt(&statusOk);
    // The size check also refuses padded forms that toInt() would accept, such as "0200".
    if (!address.isValid() || address.isRelative() || !expires || !lastModified || !statusOk
        || fields[Status].size() > 3 || status < 100 || status > 599)
        return std::nullopt;

    Entry entry;
    entry.metaData.setUrl(address);
    entry.metaData.setExpirationDate(*expires);
    entry.metaData.setLastModified(*lastModified);
    entry.metaData.setRawHeaders(headers);
    // This flag is not stored in the file; it is set for every decoded entry.
    entry.metaData.setSaveToDisk(true);
    entry.metaData.setAttributes({ { QNetworkRequest::HttpStatusCodeAttribute, status },
        { QNetworkRequest::HttpReasonPhraseAttribute, fields[Reason] } });
    // A file cut short, or grown, is no entry.
    if (bytes.size() - cacheEnd != qint64(*bodyLength))
        return std::nullopt;
    entry.body = bytes.mid(qsizetype(cacheEnd));
    return entry;
}
