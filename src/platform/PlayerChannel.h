#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// The messages between the app and a player process (the program that hosts a web page for the
// app, sorvantv-player), over a pipe each way. A message is its length (4 bytes, little-endian,
// not counting itself), its kind (1 byte), a count of numbers (1 byte), the numbers (4 bytes
// each, little-endian, signed) and a text of UTF-8 bytes to the end. Each side reads the other's
// messages as outside input: a message longer than maxLength, or of a form its kind does not
// have, is a fault of the peer, which is then given up.
namespace PlayerChannel {

// Room for a web address at its longest and a key's text, with the numbers.
constexpr int maxLength = 8192;
constexpr int maxNumbers = 12;
// The largest frame side, in device pixels.
constexpr int maxSide = 8192;

enum class Kind : quint8 {
    // App to player.
    Size = 1, // width, height (device pixels)
    Load, // text: the address
    Mouse, // event type, x, y (1/64 logical pixel), button, buttons, modifiers
    Wheel, // x, y, pixel dx, dy, angle dx, dy, buttons, modifiers, phase, inverted
    Key, // event type, key, modifiers, auto-repeat, count; text
    Focus, // 1 in, 0 out
    Release, // slot: the app shows that frame no more, the player may write it again
    // Player to app.
    Frame = 64, // slot, offset, width, height: a frame of ARGB32 (premultiplied) in the buffer
    Address, // text: the page's address now
    Loading, // 1 while a load runs
    Loaded, // 1 succeeded, 0 failed or stopped
};

struct Message
{
    Kind kind = Kind::Size;
    QList<qint32> numbers;
    QByteArray text;
};

QByteArray encode(Kind kind, const QList<qint32>& numbers, const QByteArray& text = {});

// What a player says to the app, once checked.
struct FromPlayer
{
    Kind kind = Kind::Loaded;
    // A frame: its slot (0 or 1), where it starts in the shared buffer (a multiple of 4 bytes),
    // its width and height in device pixels (1 to maxSide); it lies wholly inside the buffer.
    int slot = 0;
    qint64 offset = 0;
    int width = 0;
    int height = 0;
    // The page's address, encoded: at most as long as an address the app shows.
    QByteArray address;
    // A load runs (Loading); the load succeeded (Loaded).
    bool flag = false;
};

// The player's `message` as the app reads it: nothing when its kind is none the player sends, its
// numbers or text are not of its kind's form, or a frame lies outside the buffer the two share
// (`bufferSize` bytes). Either is the player's fault.
std::optional<FromPlayer> checkFromPlayer(const Message& message, qint64 bufferSize);

// Cuts messages out of the bytes of a pipe as they come.
class Reader
{
public:
    void append(const QByteArray& bytes);
    // The next whole message, if one has come. Once failed(), gives nothing more.
    std::optional<Message> next();
    // A message was longer than maxLength, or shorter than its own head.
    bool failed() const { return m_failed; }

private:
    QByteArray m_buffer;
    qsizetype m_read = 0;
    bool m_failed = false;
};

} // namespace PlayerChannel
