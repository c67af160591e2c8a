/*
 * Runs a web page in a window of its own process and links it to the app through two descriptors
 * and a shared frame buffer. readInput() collects bytes into messages, and handle() turns each
 * into a resize, a page load or an input event for the view. In the other direction, send()
 * reports address and loading changes, while a swapped frame goes through frameSwapped() and
 * writeFrame() into one of two slots in the buffer. The app gives a slot back with a Release
 * message, so a slot marked busy must not be written. A malformed message, a closed input or a
 * failed write leads to end(), which stops the traffic and quits.
 */
#include "Player.h"

#include "netrules/PageNavigation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSocketNotifier>
#include <QWheelEvent>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using PlayerChannel::Kind;

namespace {

const QUrl pageAddress(QStringLiteral("qrc:/SorvanTvPlayer/PlayerPage.qml"));

// Positions come in 64ths of a logical pixel.
QPointF position(qint32 x, qint32 y)
{
    // For example, 96 becomes 1.5.
    return QPointF(x / 64.0, y / 64.0);
}

bool flag(qint32 value)
{
    return value == 1;
}

bool isFlag(qint32 value)
{
    return value == 0 || value == 1;
}

} // namespace

Player::Player(int input, int output, int frames)
    : m_output(output)
    , m_frames(frames)
{
    m_clock.start();
    m_view.setColor(Qt::white);
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    // Initial properties are applied while the root object is created, so they must be set before
    // setSource().
    m_view.setInitialProperties(
        { { QStringLiteral("guard"), QVariant::fromValue<QObject*>(this) } });
    m_view.setSource(pageAddress);
    m_page = m_view.rootObject();
    if (!m_page) {
        qWarning("sorvantv-player: the page cannot be made");
        // Queued, because quit() has no effect before the event loop runs. No notifier has been
        // made on this path, which is why end() tests m_input.
        QMetaObject::invokeMethod(this, &Player::end, Qt::QueuedConnection);
        return;
    }
    connect(&m_view, &QQuickWindow::frameSwapped, this, &Player::frameSwapped);

    ::fcntl(input, F_SETFL, ::fcntl(input, F_GETFL) | O_NONBLOCK);
    // The descriptor must be non-blocking: readInput() reads until nothing is left, and the last
    // read would otherwise stall the event loop.
    m_input = new QSocketNotifier(input, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &Player::readInput);
}

Player::~Player()
{
    if (m_map)
        ::munmap(m_map, size_t(m_mapSize));
}

bool Player::mayNavigate(const QUrl& address, bool mainFrame) const
{
    return PageNavigation::mayNavigate(address, mainFrame, m_sentTo);
}

void Player::addressChanged(const QUrl& address)
{
    // An address that would not fit in a message, with 64 bytes kept free for the rest of it, is
    // reported as empty rather than cut into a different address.
    QByteArray text = address.toEncoded();
    if (text.size() > PlayerChannel::maxLength - 64)
        text.clear();
    send(Kind::Address, {}, text);
}

void Player::loadingChanged(bool loading)
{
    send(Kind::Loading, { loading ? 1 : 0 });
}

void Player::loadFinished(bool ok)
{
    send(Kind::Loaded, { ok ? 1 : 0 });
}

void Player::readInput()
{
    char bytes[16384];
    for (;;) {
        const ssize_t got = ::read(int(m_input->socket()), bytes, sizeof bytes);
        if (got > 0) {
            m_reader.append(QByteArray(bytes, got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The app has closed its side, or is gone.
        return end();
    }
    // One read can hold several messages or part of one; an unfinished one stays in the reader
    // until more bytes come.
    while (std::optional<PlayerChannel::Message> message = m_reader.next()) {
        if (!handle(*message))
            return end();
    }
    // next() also returns nothing when the stream is broken, so the failure has to be asked for
    // separately.
    if (m_reader.failed())
        end();
}

// Returns false for a message that breaks the protocol, and the caller then ends the player.
// Counts and ranges are checked before the numbers are used.
bool Player::handle(const PlayerChannel::Message& message)
{
    const QList<qint32>& n = message.numbers;
    switch (message.kind) {
    case Kind::Size: {
        if (n.size() != 2 || n[0] < 1 || n[1] < 1 || n[0] > PlayerChannel::maxSide
            || n[1] > PlayerChannel::maxSide)
            return false;
        // The size comes in device pixels while the window takes logical ones. Rounding up keeps
        // the window from being smaller than asked: 1001 pixels at a ratio of 2 give 501, which is
        // 1002 pixels.
        const qreal ratio = m_view.devicePixelRatio();
        m_view.resize(int(std::ceil(n[0] / ratio)), int(std::ceil(n[1] / ratio)));
        if (!m_view.isVisible()) {
            m_view.show();
            m_view.requestActivate();
        }
        return true;
    }
    case Kind::Load: {
        if (!n.isEmpty())
            return false;
        // Stored before the page gets its url, so that a mayNavigate() call caused by the change
        // already compares with the new address.
        m_sentTo = QUrl::fromEncoded(message.text, QUrl::StrictMode);
        m_page->setProperty("url", m_sentTo);
        return true;
    }
    case Kind::Mouse: {
        if (n.size() != 6)
            return false;
        const auto type = QEvent::Type(n[0]);
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        const QPointF at = position(n[1], n[2]);
        QMouseEvent event(type, at, at, m_view.mapToGlobal(at), Qt::MouseButton(n[3]),
            Qt::MouseButtons(n[4]), Qt::KeyboardModifiers(n[5]));
        // The clock's reference plus the time elapsed gives the present on the same monotonic
        // clock, so intervals between events come out right.
        event.setTimestamp(ulong(m_clock.msecsSinceReference() + m_clock.elapsed()));
        QCoreApplication::sendEvent(&m_view, &event);
        return true;
    }
    case Kind::Wheel: {
        if (n.size() != 10 || !isFlag(n[9]) || n[8] < Qt::NoScrollPhase
            || n[8] > Qt::ScrollMomentum)
            return false;
        const QPointF at = position(n[0], n[1]);
        QWheelEvent event(at, m_view.mapToGlobal(at), QPoint(n[2], n[3]), QPoint(n[4], n[5]),
            Qt::MouseButtons(n[6]), Qt::KeyboardModifiers(n[7]), Qt::ScrollPhase(n[8]), flag(n[9]));
        event.setTimestamp(ulong(m_clock.msecsSinceReference() + m_clock.elapsed()));
        QCoreApplication::sendEvent(&m_view, &event);
        return true;
    }
    case Kind::Key: {
        // The upper bound also keeps the repeat count within the quint16 it is cast to below.
        if (n.size() != 5 || !isFlag(n[3]) || n[4] < 1 || n[4] > 1000)
            return false;
        const auto type = QEvent::Type(n[0]);
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        QKeyEvent event(type, n[1], Qt::KeyboardModifiers(n[2]), QString::fromUtf8(message.text),
            flag(n[3]), quint16(n[4]));
        event.setTimestamp(ulong(m_clock.msecsSinceReference() + m_clock.elapsed()));
        QCoreApplication::sendEvent(&m_view, &event);
        return true;
    }
    case Kind::Focus: {
        if (n.size() != 1 || !isFlag(n[0]))
            return false;
        // A zero is accepted and changes nothing.
        if (flag(n[0])) {
            m_view.requestActivate();
            if (auto* item = qobject_cast<QQuickItem*>(m_page))
                item->forceActiveFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    case Kind::Release: {
        if (n.size() != 1 || n[0] < 0 || n[0] > 1)
            return false;
        // The app is done with this slot. A frame held back because both were busy can go out now,
        // without waiting for another swap.
        m_busy[n[0]] = false;
        if (m_frameWaiting)
            writeFrame();
        return true;
    }
    default:
        return false;
    }
}

void Player::send(Kind kind, const QList<qint32>& numbers, const QByteArray& text)
{
    if (m_ended)
        return;
    const QByteArray bytes = PlayerChannel::encode(kind, numbers, text);
    qsizetype written = 0;
    // write() may take just part of the bytes, so the loop goes on from where it stopped; a signal
    // is no failure.
    while (written < bytes.size()) {
        const ssize_t wrote
            = ::write(m_output, bytes.constData() + written, bytes.size() - written);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return end();
        written += wrote;
    }
}

// The window has drawn a new frame: it goes to the app once the event loop is back, as one
// write however many frames come before.
void Player::frameSwapped()
{
    // Ignores a swap signalled while writeFrame() grabs the window, since a grab that asked for
    // another grab would never come to rest.
    if (m_grabbing)
        return;
    m_frameWaiting = true;
    if (m_writeQueued)
        return;
    m_writeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_writeQueued = false;
            writeFrame();
        },
        Qt::QueuedConnection);
}

void Player::writeFrame()
{
    if (m_ended || !m_frameWaiting)
        return;
    // Takes the slot whose turn it is, or the other if that one is still busy.
    const int slot = !m_busy[m_nextSlot] ? m_nextSlot
        : !m_busy[1 - m_nextSlot]        ? 1 - m_nextSlot
                                         : -1;
    // Both slots hold frames the app has not taken yet: the newest frame goes when one is free.
    if (slot < 0)
        return;
    // Cleared once a slot is certain; the early return above leaves it set, so that Release can
    // try again.
    m_frameWaiting = false;
    m_grabbing = true;
    QImage frame = m_view.grabWindow();
    m_grabbing = false;
    if (frame.isNull() || !mapFrames())
        return;
    if (frame.format() != QImage::Format_ARGB32_Premultiplied)
        frame.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Each slot gets half of the buffer, rounded down to a multiple of 64 bytes: a buffer of 1000
    // bytes gives slots of 448, the second starting at 448.
    const qint64 slotSize = m_mapSize / 2 / 64 * 64;
    const qint64 row = qint64(frame.width()) * 4;
    // A frame from before the window's last resize may not fit yet; the next one will.
    if (row * frame.height() > slotSize || frame.width() > PlayerChannel::maxSide
        || frame.height() > PlayerChannel::maxSide)
        return;
    uchar* to = m_map + slot * slotSize;
    // Copied line by line because the image may pad its lines, while the buffer holds them packed
    // at four bytes a pixel.
    for (int y = 0; y < frame.height(); ++y)
        std::memcpy(to + y * row, frame.constScanLine(y), size_t(row));
    // Marked busy before the app hears of the frame; from here on the slot is the app's until it
    // sends Release.
    m_busy[slot] = true;
    m_nextSlot = 1 - slot;
    send(Kind::Frame, { slot, qint32(slot * slotSize), frame.width(), frame.height() });
}

// The app grows the buffer before it asks for a larger window; it never shrinks it.
bool Player::mapFrames()
{
    struct stat status;
    if (::fstat(m_frames, &status) != 0)
        return false;
    // The mapping is reused while the size stays the same. Both sizes are 0 for an empty buffer,
    // hence the null test.
    if (status.st_size == m_mapSize)
        return m_map != nullptr;
    if (m_map)
        ::munmap(m_map, size_t(m_mapSize));
    // Reset before the new attempt, so that a failure leaves neither a dangling pointer for the
    // destructor nor a size that would stop the next call from trying again.
    m_map = nullptr;
    m_mapSize = 0;
    if (status.st_size <= 0)
        return false;
    void* map
        = ::mmap(nullptr, size_t(status.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, m_frames, 0);
    if (map == MAP_FAILED)
        return false;
    m_map = static_cast<uchar*>(map);
    m_mapSize = status.st_size;
    return true;
}

// May be reached several times, from a failed write and again from readInput(); the first call
// counts. Setting m_ended also silences send() and writeFrame().
void Player::end()
{
    if (m_ended)
        return;
    m_ended = true;
    // A closed input stays readable and would keep waking the loop until it stops.
    if (m_input)
        m_input->setEnabled(false);
    QCoreApplication::quit();
}
