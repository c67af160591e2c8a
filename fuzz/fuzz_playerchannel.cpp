// The app's reader of its player's channel over arbitrary bytes: whatever a player (or whatever
// runs in its place) writes to its standard output, in reads of any size. The first two bytes
// choose the size of the buffer the two share and how the rest is cut into reads.
//
// Read in pieces or whole, the bytes give the same messages and the same fault; every message is
// within the channel's limits and is exactly the bytes it was cut from; a frame the app accepts
// lies inside the shared buffer (the app's copy of it is made here too, so a frame outside it is
// a read past the buffer's end); an address accepted is within the app's limit.

#include "FuzzSupport.h"
#include "netrules/AddressPolicy.h"
#include "platform/PlayerChannel.h"

#include <QImage>
#include <vector>

namespace {

using PlayerChannel::Message;

// Sizes of the shared buffer: none, one pixel, under a slot, two slots of 100 by 50 pixels and
// their header, and a larger one.
constexpr qint64 bufferSizes[] = { 0, 4, 1000, 2 * 100 * 50 * 4 + 128, 1 << 20 };

bool same(const Message& a, const Message& b)
{
    return a.kind == b.kind && a.numbers == b.numbers && a.text == b.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const qint64 bufferSize = bufferSizes[data[0] % std::size(bufferSizes)];
    const unsigned cut = data[1];
    const QByteArray bytes = Fuzz::bytes(data + 2, size - 2);

    PlayerChannel::Reader whole;
    whole.append(bytes);
    QList<Message> messages;
    while (std::optional<Message> message = whole.next())
        messages.append(*message);
    Fuzz::check(!whole.next(), "a reader that gave nothing gives nothing more at once");

    // The same bytes in reads of 1 to 64 bytes, their lengths drawn from `cut`, each read followed
    // by every message it completes, as the app reads a pipe.
    PlayerChannel::Reader pieces;
    QList<Message> inPieces;
    unsigned state = cut * 2654435761u + 1;
    for (qsizetype at = 0; at < bytes.size();) {
        state = state * 1103515245u + 12345u;
        const qsizetype length = qMin(qsizetype((state >> 16) % 64 + 1), bytes.size() - at);
        pieces.append(bytes.mid(at, length));
        at += length;
        while (std::optional<Message> message = pieces.next())
            inPieces.append(*message);
    }
    Fuzz::check(whole.failed() == pieces.failed(), "pieces fail where the whole fails");
    Fuzz::check(inPieces.size() == messages.size(), "pieces give as many messages as the whole");
    for (qsizetype i = 0; i < messages.size(); ++i)
        Fuzz::check(same(messages.at(i), inPieces.at(i)), "pieces give the whole's messages");

    std::vector<uchar> buffer(static_cast<size_t>(bufferSize));
    qsizetype consumed = 0;
    for (const Message& message : std::as_const(messages)) {
        Fuzz::check(message.numbers.size() <= PlayerChannel::maxNumbers, "numbers within limit");
        Fuzz::check(
            2 + 4 * message.numbers.size() + message.text.size() <= PlayerChannel::maxLength,
            "a message within the channel's length");
        const QByteArray again = PlayerChannel::encode(message.kind, message.numbers, message.text);
        Fuzz::check(
            bytes.mid(consumed, again.size()) == again, "a message is the bytes it came from");
        consumed += again.size();

        const std::optional<PlayerChannel::FromPlayer> said
            = PlayerChannel::checkFromPlayer(message, bufferSize);
        if (!said)
            continue;
        Fuzz::check(said->kind == message.kind, "what is said is of the message's kind");
        switch (said->kind) {
        case PlayerChannel::Kind::Frame: {
            Fuzz::check(said->slot == 0 || said->slot == 1, "a frame in one of two slots");
            Fuzz::check(said->width >= 1 && said->height >= 1
                    && said->width <= PlayerChannel::maxSide
                    && said->height <= PlayerChannel::maxSide,
                "a frame of a size the app draws");
            Fuzz::check(said->offset >= 0 && said->offset % 4 == 0
                    && said->offset + qint64(said->width) * said->height * 4 <= bufferSize,
                "a frame inside the buffer");
            // As the app takes the frame in: its pixels read, here into a copy.
            const QImage frame(buffer.data() + said->offset, said->width, said->height,
                said->width * 4, QImage::Format_ARGB32_Premultiplied);
            Fuzz::check(frame.copy().sizeInBytes() == qsizetype(said->width) * said->height * 4,
                "the frame is copied whole");
            break;
        }
        case PlayerChannel::Kind::Address:
            Fuzz::check(
                said->address.size() <= AddressPolicy::maxLength, "an address within limit");
            break;
        case PlayerChannel::Kind::Loading:
        case PlayerChannel::Kind::Loaded:
            break;
        default:
            Fuzz::check(false, "only what a player says is accepted");
        }
    }
    Fuzz::check(consumed <= bytes.size(), "no message beyond the bytes");
    if (!whole.failed())
        Fuzz::check(bytes.size() - consumed < 4 + PlayerChannel::maxLength,
            "what is left unread is at most one message's beginning");
    return 0;
}
