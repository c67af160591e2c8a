/*
 * Turns typed values into text and joins them as percent-encoded pairs, with one encoder serving
 * both bodies and queries.
 */
#include "FormEncoding.h"

#include <QLocale>

namespace FormEncoding {

QString fieldText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        // Gives the fewest digits that read back as the same double, so 0.1 goes out as "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

QByteArray encode(const FormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        // Even a pair with empty name and value adds "=", so an empty body can only mean the first
        // pair.
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(fieldText(value));
    }
    return body;
}

QUrl withQuery(const QUrl& address, const FormFields& fields)
{
    QUrl url = address;
    if (!fields.isEmpty())
        url.setQuery(QString::fromLatin1(encode(fields)), QUrl::StrictMode);
    return url;
}

} // namespace FormEncoding
