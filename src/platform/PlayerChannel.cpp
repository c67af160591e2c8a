/*
 * Turns a kind, numbers and text into the byte form of a message, and bytes back into messages in
 * two stages. Reader cuts the stream by length and count and leaves the kind unjudged;
 * checkFromPlayer then refuses kinds and values a player may not send.
 */
#include "PlayerChannel.h"

#include "netrules/AddressPolicy.h"

#include <QtEndian>

namespace PlayerChannel {

// The length leaves out its own 4 bytes: two numbers and no text give 2 + 8 = 10, in 14 bytes. The
// limits are only asserted, so callers must keep them.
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

std::optional<FromPlayer> checkFromPlayer(const Message& message, qint64 bufferSize)
{
    const QList<qint32>& n = message.numbers;
    FromPlayer said;
    said.kind = message.kind;
    switch (message.kind) {
    case Kind::Frame: {
        if (n.size() != 4 || n[0] < 0 || n[0] > 1 || !message.text.isEmpty())
            return std::nullopt;
        const qint64 offset = n[1];
        const qint64 width = n[2];
        const qint64 height = n[3];
        // The sides are bounded before they are multiplied, since two sides near 2^31, times 4,
        // would overflow even 64 bits.
        if (offset < 0 || offset % 4 != 0 || width < 1 || height < 1 || width > maxSide
            || height > maxSide || offset + width * height * 4 > bufferSize)
            return std::nullopt;
        said.slot = n[0];
        said.offset = offset;
        said.width = int(width);
        said.height = int(height);
        return said;
    }
    case Kind::Address:
        if (!n.isEmpty() || message.text.size() > AddressPolicy::maxLength)
            return std::nullopt;
        said.address = message.text;
        return said;
    case Kind::Loading:
    case Kind::Loaded:
        if (n.size() != 1 || (n[0] != 0 && n[0] != 1) || !message.text.isEmpty())
            return std::nullopt;
        said.flag = n[0] == 1;
        return said;
    default:
        return std::nullopt;
    }
}

void Reader::append(const QByteArray& bytes)
{
    if (m_failed)
        return;
    // Bytes already handed out by next() are dropped here, once per append, not after each
    // message.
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
    // Judged before the body has come, so that an excessive length fails at once instead of being
    // waited for.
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
    // With length 15 and two numbers the text starts at 14 and runs 19 - 14 = 5 bytes.
    message.text = QByteArray(in + textStart, 4 + qsizetype(length) - textStart);
    m_read += 4 + length;
    return message;
}

} // namespace PlayerChannel
