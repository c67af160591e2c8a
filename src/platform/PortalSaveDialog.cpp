/*
 * Asks the desktop portal over D-Bus where to save a file and passes the choice on through a
 * callback. Each ask() makes one PortalRequest, which subscribes to the Response signal before
 * SaveFile is sent. The reply to that call only names the request object or reports an error; the
 * user's choice comes later, through response(). Both ways end in finish(), which lets just the
 * first result through and posts it to the dialog's event loop.
 */
#include "PortalSaveDialog.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMetaObject>
#include <QUrl>

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString chooser = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString request = QStringLiteral("org.freedesktop.portal.Request");

// A filter as the portal takes it: a name and its patterns, each a kind (0, a glob) and a text.
struct FilterRule
{
    uint kind = 0;
    QString pattern;
};
struct Filter
{
    QString name;
    QList<FilterRule> rules;
};

// The order of the fields is the wire format: a rule travels as the structure (us), so the kind
// must stay before the pattern. The reading operators mirror the writing ones and are needed for
// registration, although nothing here reads a filter back.
QDBusArgument& operator<<(QDBusArgument& argument, const FilterRule& rule)
{
    argument.beginStructure();
    argument << rule.kind << rule.pattern;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, FilterRule& rule)
{
    argument.beginStructure();
    argument >> rule.kind >> rule.pattern;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const Filter& filter)
{
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, Filter& filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FilterRule)
Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(QList<Filter>)

PortalSaveDialog::PortalSaveDialog(QObject* parent)
    : QObject(parent)
{ }

PortalSaveDialog::PortalSaveDialog(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{ }

void PortalSaveDialog::ask(const Question& question, Answer answer)
{
    // Runs once, at the first question. Without it QtDBus cannot marshal the filters held in the
    // options.
    static const bool registered = [] {
        qDBusRegisterMetaType<FilterRule>();
        qDBusRegisterMetaType<QList<FilterRule>>();
        qDBusRegisterMetaType<Filter>();
        qDBusRegisterMetaType<QList<Filter>>();
        return true;
    }();
    Q_UNUSED(registered)
    auto* waiting = new PortalRequest(*m_bus, std::move(answer), this);
    // The request exists before this check, so a missing bus is reported through finish() too, and
    // the answer still comes after ask() has returned.
    if (!m_bus->isConnected()) {
        waiting->finish(Result::Unavailable);
        return;
    }
    // The portal names the request object after the caller and this token; listening there
    // before asking means no answer can come first.
    const QString token = QStringLiteral("sorvantv%1").arg(++m_requests);
    // The bus name ":1.42" becomes "1_42", so the first question listens at
    // ".../request/1_42/sorvantv1" and the second at ".../request/1_42/sorvantv2".
    QString sender = m_bus->baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString expected
        = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    waiting->listen(expected);

    QVariantMap options {
        { QStringLiteral("handle_token"), token },
        { QStringLiteral("modal"), true },
        { QStringLiteral("current_name"), question.suggestedName },
    };
    if (!question.filterPattern.isEmpty()) {
        const Filter filter { question.filterName, { { 0, question.filterPattern } } };
        options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<Filter> { filter }));
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filter));
    }
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, chooser, QStringLiteral("SaveFile"));
    // SaveFile takes its arguments by position: parent window, title, options.
    call << QString() << question.title << options;
    // The watcher is a child of the request. If the Response comes first and the request is
    // deleted, the watcher goes with it and its handler does not run on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call), waiting);
    connect(watcher, &QDBusPendingCallWatcher::finished, waiting,
        [waiting, expected](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *answered;
            if (!reply.isValid()) {
                waiting->finish(Result::Unavailable);
                return;
            }
            // An older portal names another object.
            if (reply.value().path() != expected) {
                // The old subscription must go first: listen() overwrites the path that forget()
                // needs.
                waiting->forget();
                waiting->listen(reply.value().path());
            }
        });
}

// The parent must not be null, since finish() posts the answer to it.
PortalRequest::PortalRequest(const QDBusConnection& bus, SaveDialog::Answer answer, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_answer(std::move(answer))
{ }

bool PortalRequest::listen(const QString& path)
{
    m_path = path;
    return m_bus.connect(service, path, request, QStringLiteral("Response"), this,
        SLOT(response(uint, QVariantMap)));
}

void PortalRequest::forget()
{
    m_bus.disconnect(service, m_path, request, QStringLiteral("Response"), this,
        SLOT(response(uint, QVariantMap)));
}

void PortalRequest::response(uint code, const QVariantMap& results)
{
    // 0 is a choice, 1 the user's cancel, anything else the portal's own failure.
    if (code == 1) {
        finish(SaveDialog::Result::Cancelled);
        return;
    }
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    const QUrl chosen = uris.size() == 1 ? QUrl(uris.first()) : QUrl();
    if (code != 0 || !chosen.isLocalFile() || chosen.toLocalFile().isEmpty()) {
        finish(SaveDialog::Result::Unavailable);
        return;
    }
    finish(SaveDialog::Result::Chosen, chosen.toLocalFile());
}

void PortalRequest::finish(SaveDialog::Result result, const QString& path)
{
    // An empty callback marks a request already answered, so an error reply and a Response cannot
    // both get through.
    if (!m_answer)
        return;
    forget();
    SaveDialog::Answer answer = std::move(m_answer);
    // A moved-from std::function has no specified state; clearing it makes the check above
    // reliable.
    m_answer = {};
    // Deletion waits for the event loop because this can run inside a signal handler of the
    // request. The answer is posted to the parent, which outlives the request; if the parent goes
    // first, the posted call is dropped.
    deleteLater();
    // Never inside ask().
    QMetaObject::invokeMethod(
        parent(), [answer, result, path] { answer(result, path); }, Qt::QueuedConnection);
}
