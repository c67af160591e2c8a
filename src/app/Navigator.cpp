/*
 * Keeps the history of visited screens as a stack and offers the live ones to the view as rows of
 * a list model. A push or pop changes the stack, drops the screen that goes, builds or reactivates
 * the one that comes, and tells the view through the model and signals. A dropped screen whose
 * view was shown stays as a row, marked leaving, until viewFaded or the time limit removes it. Its
 * entry, if still on the stack, keeps the record from which pop builds the screen again.
 */
#include "Navigator.h"

#include "AppHeader.h"
#include "platform/Clock.h"
#include "platform/MemoryRelease.h"
#include "views/scaffold/Screen.h"

#include <memory>

namespace {

// The view's fade-out takes 250 ms; past this the leaving screen goes even unreported.
constexpr int LeavingLimitMs = 500;

} // namespace

Navigator::Navigator(Factory factory, AppHeader* header, Clock* clock, QObject* parent)
    : QAbstractListModel(parent)
    , m_factory(std::move(factory))
    , m_header(header)
    , m_clock(clock)
{ }

Navigator::~Navigator()
{
    // Goes by the rows, not the stack: a leaving screen has a row but no entry points to it any
    // more.
    for (Screen* screen : std::as_const(m_alive))
        delete screen;
}

Screen* Navigator::activeScreen() const
{
    // Null also while the factory runs for a new top entry, whose screen is set only afterwards.
    return m_entries.isEmpty() ? nullptr : m_entries.constLast().screen.data();
}

Screen* Navigator::screenAt(int index) const
{
    return m_entries.at(index).screen.data();
}

QString Navigator::activeScreenName() const
{
    const Screen* active = activeScreen();
    return active ? active->name() : QString();
}

void Navigator::pushScreen(ScreenKind kind, std::optional<QVariantMap> request)
{
    if (!m_entries.isEmpty()) {
        Entry& covered = m_entries.last();
        if (covered.screen) {
            covered.screen->deactivate();
            // HomeView stays alive under the others. With HomeView and Live on the stack, pushing
            // Schedule leaves three entries, but Live's has only its record.
            if (covered.record.kind != ScreenKind::HomeView)
                dropScreen(covered);
        }
    }
    m_entries.append({ NavRecord { kind, std::move(request) }, nullptr });
    Screen* screen = build(m_entries.last().record);
    // Set before show, so that activeScreen and ActiveRole already answer with this screen when
    // its row is inserted.
    m_entries.last().screen = screen;
    show(screen);
    screen->creationCompleteHandler();
}

void Navigator::pop()
{
    // The bottom entry is never popped.
    if (m_entries.size() <= 1)
        return;
    Entry top = m_entries.takeLast();
    if (top.screen)
        dropScreen(top);

    Entry& uncovered = m_entries.last();
    // A covered entry still has its screen only if it is a HomeView. Its row was never removed, so
    // it is activated in place, without init or creationCompleteHandler again.
    if (uncovered.screen) {
        uncovered.screen->activate();
        announceActive();
        uncovered.screen->addedToStageHandler();
        return;
    }
    Screen* screen = build(uncovered.record);
    uncovered.screen = screen;
    show(screen);
    screen->creationCompleteHandler();
}

void Navigator::GoLive()
{
    pushScreen(ScreenKind::Live);
}

void Navigator::GoBack()
{
    pop();
}

void Navigator::systemBack()
{
    if (m_header->menuOpen()) {
        m_header->CloseMyMenu();
        return;
    }
    // Reached only at menu offset 0: a back pressed while the menu is still sliding out is used up
    // above.
    if (Screen* screen = activeScreen(); screen && screen->handleSystemBack())
        return;
    GoBack();
}

Screen* Navigator::build(const NavRecord& record)
{
    Screen* screen = m_factory(record.kind);
    Q_ASSERT(screen && screen->kind() == record.kind);
    // Comes before show calls init. A request that is an empty map is still passed on; only an
    // absent one is not.
    if (record.request)
        screen->setData(*record.request);
    return screen;
}

// Puts a new screen on the stage: init(), then the row that makes its view, then
// addedToStageHandler().
void Navigator::show(Screen* screen)
{
    screen->init();
    const int row = int(m_alive.size());
    beginInsertRows({}, row, row);
    m_alive.append(screen);
    endInsertRows();
    announceActive();
    screen->addedToStageHandler();
    // Once its content is in, the memory the screens before it left free goes back to the
    // system: the views they had, the pictures, the pages of a video.
    auto shown = std::make_shared<QMetaObject::Connection>();
    *shown = connect(screen, &Screen::fadesChanged, this, [this, screen, shown] {
        if (screen->contentOpacity() < 1)
            return;
        // Once per show: a later fade of the same screen must not announce settled content again.
        QObject::disconnect(*shown);
        emit contentSettled();
        MemoryRelease::trimHeaps();
    });
}

void Navigator::announceActive()
{
    if (!m_alive.isEmpty())
        emit dataChanged(index(0), index(int(m_alive.size()) - 1), { ActiveRole });
    emit activeScreenChanged();
}

void Navigator::viewShown(Screen* screen)
{
    // A late report for a screen without a row is ignored, or m_shown would keep a pointer to a
    // deleted screen.
    if (m_alive.contains(screen))
        m_shown.insert(screen);
}

void Navigator::viewFaded(Screen* screen)
{
    if (!m_leaving.contains(screen))
        return;
    // Not within the view's own handler: removing the row destroys that view.
    QMetaObject::invokeMethod(
        screen, [this, screen] { removeLeaving(screen); }, Qt::QueuedConnection);
}

void Navigator::dropScreen(Entry& entry)
{
    Screen* screen = entry.screen;
    // Cleared before drop(), so the entry no longer leads to a screen that is going.
    entry.screen = nullptr;
    screen->drop();
    // A view never reported as shown has no fade to wait for, so its row goes at once.
    if (!m_shown.contains(screen)) {
        removeFromModel(screen);
        // Later, not now: the screen may be the caller of this push or pop.
        screen->deleteLater();
        return;
    }
    // The dropped screen ignores late answers; its view stays until it has faded out.
    m_leaving.insert(screen);
    const int row = int(m_alive.indexOf(screen));
    emit dataChanged(index(row), index(row), { LeavingRole });
    m_clock->callLater(LeavingLimitMs, screen, [this, screen] { removeLeaving(screen); });
}

void Navigator::removeLeaving(Screen* screen)
{
    // The fade's end and the time limit both lead here; whichever comes second finds the screen
    // gone from the set and does nothing.
    if (!m_leaving.remove(screen))
        return;
    removeFromModel(screen);
    screen->deleteLater();
}

void Navigator::removeFromModel(Screen* screen)
{
    // Looked up at each removal, since rows shift: when row 1 of three goes, row 2 becomes row 1.
    const int row = int(m_alive.indexOf(screen));
    if (row < 0)
        return;
    // Told while the row still exists, before the view is destroyed with it.
    emit viewGoing(screen);
    beginRemoveRows({}, row, row);
    m_alive.removeAt(row);
    m_shown.remove(screen);
    endRemoveRows();
}

int Navigator::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_alive.size());
}

QVariant Navigator::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_alive.size())
        return {};
    Screen* screen = m_alive.at(index.row());
    switch (role) {
    case ScreenRole:
        return QVariant::fromValue(screen);
    case ViewSourceRole:
        return viewSource(screen->kind());
    case ActiveRole:
        // The active screen need not be the last row: after a pop to HomeView, the leaving
        // screen's row still follows it.
        return screen == activeScreen();
    case LeavingRole:
        return m_leaving.contains(screen);
    default:
        return {};
    }
}

QHash<int, QByteArray> Navigator::roleNames() const
{
    return { { ScreenRole, "screen" }, { ViewSourceRole, "viewSource" }, { ActiveRole, "active" },
        { LeavingRole, "leaving" } };
}

QUrl Navigator::viewSource(ScreenKind kind)
{
    switch (kind) {
    case ScreenKind::HomeView:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/home/HomeView.qml"));
    case ScreenKind::Live:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/live/Live.qml"));
    case ScreenKind::ProgramCategory:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/programs/ProgramCategory.qml"));
    case ScreenKind::ProgramDetails:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/details/ProgramDetails.qml"));
    case ScreenKind::EpisodeView:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/episode/EpisodeView.qml"));
    case ScreenKind::NotificationsListing:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/notifications/NotificationsListing.qml"));
    case ScreenKind::ContactUs:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/contact/ContactUs.qml"));
    case ScreenKind::Schedule:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/schedule/Schedule.qml"));
    case ScreenKind::AboutUs:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/about/AboutUs.qml"));
    case ScreenKind::RemindersListing:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/reminders/RemindersListing.qml"));
    // A kind without a case above gets the pending view rather than an empty address.
    default:
        return QUrl(QStringLiteral("qrc:/SorvanTv/views/scaffold/PendingView.qml"));
    }
}
