/*
 * Splits form-encoded text into name and value pairs and looks values up in them. Repeated names
 * are all kept in order, and a lookup returns the first match.
 */
#include "FeedRequest.h"

namespace {

QString decodePart(QByteArray part)
{
    // '+' first: an escaped plus (%2B) must stay a plus.
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

QString firstValue(const FeedRequest::Fields& fields, const QString& name)
{
    for (const auto& [key, value] : fields) {
        if (key == name)
            return value;
    }
    return {};
}

} // namespace

QString FeedRequest::queryValue(const QString& name) const
{
    return firstValue(query, name);
}

QString FeedRequest::formValue(const QString& name) const
{
    return firstValue(form, name);
}

QByteArray FeedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

FeedRequest::Fields FeedRequest::decodeForm(const QByteArray& encoded)
{
    Fields fields;
    // Splitting comes before unescaping, so an escaped separator stays inside its value:
    // "b=x+y%26z" gives "x y&z".
    for (const QByteArray& pair : encoded.split('&')) {
        // Empty pieces, as in "a=1&&b=2" or an empty input, give no field.
        if (pair.isEmpty())
            continue;
        // Only the first '=' separates: "a=b=c" is the name "a" with the value "b=c".
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            fields.append({ decodePart(pair), QString() });
        else
            fields.append({ decodePart(pair.left(equals)), decodePart(pair.mid(equals + 1)) });
    }
    return fields;
}
