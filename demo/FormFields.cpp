/*
 * Splits an encoded form at '&' and '=' first and decodes each piece afterwards, so an escaped %26
 * or %3D stays inside its value.
 */
#include "FormFields.h"

namespace {

QString decodeComponent(QByteArrayView raw)
{
    QByteArray bytes = raw.toByteArray();
    // The plus sign is replaced before percent-decoding, so an encoded "%2B" survives as '+'.
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

} // namespace

FormFields FormFields::parse(QByteArrayView encoded)
{
    FormFields fields;
    qsizetype start = 0;
    // The bound includes size() itself: after a trailing '&' start equals size(), and sliced()
    // then gives an empty pair that is skipped.
    while (start <= encoded.size()) {
        qsizetype end = encoded.indexOf('&', start);
        if (end < 0)
            end = encoded.size();
        const QByteArrayView pair = encoded.sliced(start, end - start);
        if (!pair.isEmpty()) {
            const qsizetype eq = pair.indexOf('=');
            const QString name = decodeComponent(eq < 0 ? pair : pair.first(eq));
            const QString value = eq < 0 ? QString() : decodeComponent(pair.sliced(eq + 1));
            if (!fields.m_values.contains(name))
                fields.m_values.insert(name, value);
        }
        start = end + 1;
    }
    return fields;
}

int FormFields::number(const QString& name, int fallback) const
{
    bool ok = false;
    // toInt() fails on empty text and on numbers beyond int, so both give the fallback; "0" gives
    // 0.
    const int result = m_values.value(name).trimmed().toInt(&ok);
    return ok ? result : fallback;
}
