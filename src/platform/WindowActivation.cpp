/*
 * Carries a desktop's activation token from a later start to the running app and spends it there.
 * startToken() reads the token from the environment, withToken() puts it among the launch
 * arguments, and takeToken() takes it out again at the other end. activate() then shows and raises
 * the window and uses the token in the way the window system expects: through the environment
 * under Wayland, through X messages under X11. The X11 part is compiled only with
 * SORVANTV_HAVE_XCB.
 */
#include "WindowActivation.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QWindow>

#if SORVANTV_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace {

const QString tokenMark = QStringLiteral("--activation-token=");
constexpr qsizetype maxTokenLength = 512;

#if SORVANTV_HAVE_XCB
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // Waits for the server's answer. The reply is null on an error, and its memory belongs to the
    // caller, hence the free() below.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_query_tree_reply_t* tree
        = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

// Ends the launcher's startup feedback for `startupId` ("remove: ID=..."), in the 20-byte pieces
// of the startup notification protocol.
void endStartupFeedback(
    xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, const QString& startupId)
{
    QByteArray message = "remove: ID=\"";
    // A quote or backslash inside the id is escaped, since the id itself stands between quotes:
    // a"b is sent as "a\"b".
    for (const char c : startupId.toUtf8()) {
        if (c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    message += "\"";
    // The terminating zero is part of the message and marks its end for the receiver, which gets
    // no length.
    message += '\0';
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    // The first piece has the BEGIN type and the later ones the other, so a receiver can tell
    // where a message starts. For the id "a" the message is 15 bytes with its zero and goes out as
    // one event; 45 bytes would take three, of 20, 20 and 5.
    for (qsizetype at = 0; at < message.size(); at += 20) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = window;
        event.type = at == 0 ? begin : more;
        // The last piece may be shorter than 20 bytes; the rest of the event's data stays zero
        // from its initialisation.
        const QByteArray piece = message.mid(at, 20);
        std::memcpy(event.data.data8, piece.constData(), size_t(piece.size()));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
            reinterpret_cast<const char*>(&event));
    }
}

// Asks an EWMH window manager to activate the window, for the user's action at `time`.
void activateOnX11(QWindow* window, const QString& startupId)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return;
    // Sets the id on the window before the activation request, so that a window manager handling
    // the request can already find it there.
    if (!startupId.isEmpty()) {
        const QByteArray value = startupId.toUtf8();
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
            atom(connection, "_NET_STARTUP_ID"), atom(connection, "UTF8_STRING"), 8,
            uint32_t(value.size()), value.constData());
    }
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = atom(connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // a request of the application itself
    event.data.data32[1] = WindowActivation::startupTime(startupId);
    // Sent to the root window with the substructure masks, which is where a window manager listens
    // for such requests.
    xcb_send_event(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&event));
    if (!startupId.isEmpty())
        endStartupFeedback(connection, root, id, startupId);
    // xcb buffers requests; without the flush they could stay unsent until something else uses the
    // connection.
    xcb_flush(connection);
}
#endif

} // namespace

namespace WindowActivation {

QString startToken(const QString& platformName)
{
    if (platformName.startsWith(QLatin1String("wayland")))
        return qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (platformName == QLatin1String("xcb"))
        return qEnvironmentVariable("DESKTOP_STARTUP_ID");
    return {};
}

QStringList withToken(QStringList arguments, const QString& token)
{
    // Ahead of the addresses, so that a cap on their number never drops it.
    if (!token.isEmpty() && token.size() <= maxTokenLength && !token.contains(u'\n'))
        arguments.prepend(tokenMark + token);
    return arguments;
}

QString takeToken(QStringList* arguments)
{
    QString token;
    // Goes backwards so that removeAt() does not shift entries still to be visited. Every marked
    // argument is removed, and with several the one nearest the front wins, being read last.
    for (qsizetype k = arguments->size() - 1; k >= 0; --k) {
        if (arguments->at(k).startsWith(tokenMark)) {
            token = arguments->at(k).mid(tokenMark.size()).left(maxTokenLength);
            arguments->removeAt(k);
        }
    }
    return token;
}

quint32 startupTime(const QString& startupId)
{
    // At most ten digits are matched, so toULongLong() cannot overflow, but ten digits can still
    // exceed 32 bits: "x_TIME4294967295" gives 4294967295, "x_TIME4294967296" gives 0.
    static const QRegularExpression time(QStringLiteral("_TIME([0-9]{1,10})$"));
    const QRegularExpressionMatch match = time.match(startupId);
    if (!match.hasMatch())
        return 0;
    const qulonglong value = match.captured(1).toULongLong();
    return value <= 0xffffffffULL ? quint32(value) : 0;
}

void activate(QWindow* window, const QString& token)
{
    if (!window)
        return;
    // Clears just the minimised bit, so a maximised or full-screen window keeps that state.
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    if (!window->isVisible())
        window->show();
    window->raise();
    const QString platform = QGuiApplication::platformName();
    // Qt's Wayland shell reads the token from the environment when the window asks to be
    // activated, and takes it from there.
    if (platform.startsWith(QLatin1String("wayland")) && !token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    window->requestActivate();
#if SORVANTV_HAVE_XCB
    // Follows requestActivate() with a request that carries the token's own time and ends the
    // launcher's feedback. An empty token gives time 0 and skips the feedback.
    if (platform == QLatin1String("xcb"))
        activateOnX11(window, token);
#endif
}

} // namespace WindowActivation
