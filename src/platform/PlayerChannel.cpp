#include "PlayerChannel.h"

#include <QtEndian>

namespace PlayerChannel {

QByteArray encode(Kind kind, const QList<qint32>& numbers, const QByteArray& text)
{
    Q_ASSERT(numbers.size() <= maxNumbers);
    const qsizetype length = 2 + 4 * numbers.size() + text.size();
    Q_ASSERT(length <= maxLength);
    QByteArray bytes(4 + length, Qt::Uninitialized);
    char* out = bytes.data();
    qToLittleEndian(quint32(length), out);
    out[4] = char(kind);
    out[5] = char(numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i)
        qToLittleEndian(numbers.at(i), out + 6 + 4 * i);
    std::copy(text.cbegin(), text.cend(), out + 6 + 4 * numbers.size());
    return bytes;
}

void Reader::append(const QByteArray& bytes)
{
    if (m_failed)
        return;
    if (m_read > 0) {
        m_buffer.remove(0, m_read);
        m_read = 0;
    }
    m_buffer.append(bytes);
}

std::optional<Message> Reader::next()
{
    if (m_failed || m_buffer.size() - m_read < 4)
        return std::nullopt;
    const char* in = m_buffer.constData() + m_read;
    const quint32 length = qFromLittleEndian<quint32>(in);
    if (length < 2 || length > quint32(maxLength)) {
        m_failed = true;
        return std::nullopt;
    }
    if (m_buffer.size() - m_read < 4 + qsizetype(length))
        return std::nullopt;
    const int count = quint8(in[5]);
    if (count > maxNumbers || 2 + 4 * qsizetype(count) > qsizetype(length)) {
        m_failed = true;
        return std::nullopt;
    }
    Message message;
    message.kind = Kind(quint8(in[4]));
    message.numbers.reserve(count);
    for (int i = 0; i < count; ++i)
        message.numbers.append(qFromLittleEndian<qint32>(in + 6 + 4 * i));
    const qsizetype textStart = 6 + 4 * qsizetype(count);
    message.text = QByteArray(in + textStart, 4 + qsizetype(length) - textStart);
    m_read += 4 + length;
    return message;
}

} // namespace PlayerChannel
