#include "PlayerWebViewHost.h"

#include "MemoryRelease.h"
#include "PlayerChannel.h"
#include "PlayerFrame.h"
#include "netrules/AddressPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

using PlayerChannel::Kind;

namespace {

const QUrl componentAddress(QStringLiteral("qrc:/SorvanTv/platform/StagePlayerView.qml"));

const QUrl blankPage(QStringLiteral("about:blank"));

// Above Qt Quick Controls' overlay (z 1000001), as a native view lies above the whole window.
constexpr qreal topZ = 2000000;

// How long a player whose view has gone may take to end by itself before it is ended.
constexpr int endingTime = 10'000;
// How long the app, as it ends, waits for such a player before it ends it.
constexpr int quittingTime = 3'000;

// The environment of a player: its window offscreen at the app's device pixel ratio.
QProcessEnvironment playerEnvironment(qreal ratio)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    return environment;
}

// The buffer a view shares with its player, as the app maps it, for reading only. A frame shown
// holds it as well as the view: it is unmapped once the view and every frame shown from it have
// let it go, so a frame never outlives the pixels it shows.
struct FrameMapping
{
    uchar* data = nullptr;
    qint64 size = 0;

    ~FrameMapping()
    {
        if (data)
            ::munmap(data, size_t(size));
    }
};

// Where the player's slots come back to it: once a frame's last copy has gone (its item shows a
// newer one and the scene graph has let go of its texture of it), the player may write that slot
// again. The last copy may go on the scene graph's render thread: the release is sent from the
// GUI thread, and not at all once the view has gone. `release` is read and written on the GUI
// thread only.
struct SlotReturns
{
    std::function<void(int)> release;
};

struct HeldFrame
{
    std::shared_ptr<SlotReturns> returns;
    std::shared_ptr<FrameMapping> mapping;
    int slot = 0;
};

void frameLetGo(void* info)
{
    const std::unique_ptr<HeldFrame> held(static_cast<HeldFrame*>(info));
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [returns = held->returns, slot = held->slot] {
            if (returns->release)
                returns->release(slot);
        },
        Qt::QueuedConnection);
}

} // namespace

// One view: its item on the stage, its player and the buffer they share, from creation to
// destruction.
class PlayerStageWebView final : public NativeWebView
{
    Q_OBJECT
public:
    PlayerStageWebView(PlayerFrame* item, QQuickWindow* window, QProcess* player, int frames)
        : m_item(item)
        , m_window(window)
        , m_player(player)
        , m_frames(frames)
        , m_returns(std::make_shared<SlotReturns>())
    {
        m_item->setSink([this](const QByteArray& message) { send(message); });
        m_returns->release
            = [this](int slot) { send(PlayerChannel::encode(Kind::Release, { slot })); };
        connect(m_player, &QProcess::readyReadStandardOutput, this, &PlayerStageWebView::read);
        connect(m_player, &QProcess::finished, this, [this] { fail(); });
        connect(m_player, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart || error == QProcess::Crashed)
                fail();
        });
    }

    ~PlayerStageWebView() override
    {
        m_returns->release = {};
        if (m_item) {
            m_item->setSink({});
            m_item->setVisible(false);
            m_item->setParentItem(nullptr);
            m_item->deleteLater();
        }
        end();
        ::close(m_frames);
    }

    void setViewport(const QRect& viewport) override
    {
        m_viewport = viewport;
        if (!m_item || !m_window)
            return;
        const qreal ratio = m_window->devicePixelRatio();
        m_item->setPosition(QPointF(viewport.x() / ratio, viewport.y() / ratio));
        m_item->setSize(QSizeF(viewport.width() / ratio, viewport.height() / ratio));
        if (viewport.width() <= 0 || viewport.height() <= 0)
            return;
        const int width = qMin(viewport.width(), PlayerChannel::maxSide);
        const int height = qMin(viewport.height(), PlayerChannel::maxSide);
        if (!growFrames(2 * qint64(width) * height * 4 + 128))
            return fail();
        send(PlayerChannel::encode(Kind::Size, { width, height }));
    }

    QRect viewport() const override { return m_viewport; }

    void load(const QUrl& address) override
    {
        if (!AddressPolicy::mayShowInWebView(address)) {
            QMetaObject::invokeMethod(
                this, [this] { emit loadFinished(false); }, Qt::QueuedConnection);
            return;
        }
        m_silenced = false;
        m_address = address;
        if (m_failed) {
            QMetaObject::invokeMethod(
                this, [this] { emit loadFinished(false); }, Qt::QueuedConnection);
            return;
        }
        m_loading = true;
        send(PlayerChannel::encode(Kind::Load, {}, address.toEncoded()));
    }

    QUrl address() const override { return m_address; }

    // The blank page replaces the owner's; its own load is not reported to the owner.
    void silence()
    {
        if (m_address.isEmpty())
            return;
        m_silenced = true;
        m_loading = false;
        m_address = blankPage;
        send(PlayerChannel::encode(Kind::Load, {}, m_address.toEncoded()));
    }

private:
    void send(const QByteArray& message)
    {
        if (!m_failed && m_player)
            m_player->write(message);
    }

    void read()
    {
        if (!m_player || m_failed)
            return;
        m_reader.append(m_player->readAllStandardOutput());
        while (std::optional<PlayerChannel::Message> message = m_reader.next()) {
            if (!handle(*message))
                return fail();
        }
        if (m_reader.failed())
            fail();
    }

    bool handle(const PlayerChannel::Message& message)
    {
        const std::optional<PlayerChannel::FromPlayer> said
            = PlayerChannel::checkFromPlayer(message, m_mapping ? m_mapping->size : 0);
        if (!said)
            return false;
        switch (said->kind) {
        case Kind::Frame: {
            // The frame is shown where the player drew it, in the buffer, and its slot stays the
            // app's until the frame has gone.
            auto* held = new HeldFrame { m_returns, m_mapping, said->slot };
            QImage frame(static_cast<const uchar*>(m_mapping->data + said->offset), said->width,
                said->height, qsizetype(said->width) * 4, QImage::Format_ARGB32_Premultiplied,
                frameLetGo, held);
            if (frame.isNull()) {
                frameLetGo(held);
                return true;
            }
            if (m_item)
                m_item->setFrame(std::move(frame), m_window ? m_window->devicePixelRatio() : 1);
            return true;
        }
        case Kind::Address:
            if (m_item)
                m_item->setUrl(QUrl::fromEncoded(said->address, QUrl::StrictMode));
            return true;
        case Kind::Loading:
            if (m_item)
                m_item->setLoading(said->flag);
            return true;
        case Kind::Loaded:
            if (!m_silenced) {
                m_loading = false;
                emit loadFinished(said->flag);
            }
            return true;
        default:
            return false;
        }
    }

    // The buffer grows with the viewport and never shrinks, so that a frame the player is writing
    // always lies inside it. The app maps it for reading only.
    bool growFrames(qint64 size)
    {
        const qint64 mapped = m_mapping ? m_mapping->size : 0;
        if (size <= mapped)
            return true;
        if (::ftruncate(m_frames, size) != 0)
            return false;
        // The player places its slots anew in the larger buffer, over the frame shown: the item
        // keeps a copy of it, and the slot goes back.
        if (m_item)
            m_item->keepOwnFrame();
        m_mapping.reset();
        void* map = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, m_frames, 0);
        if (map == MAP_FAILED)
            return false;
        m_mapping = std::make_shared<FrameMapping>();
        m_mapping->data = static_cast<uchar*>(map);
        m_mapping->size = size;
        return true;
    }

    // The player is given up: a load it had is reported failed, and so is every later one.
    void fail()
    {
        if (m_failed)
            return;
        m_failed = true;
        if (m_player) {
            disconnect(m_player, nullptr, this, nullptr);
            m_player->kill();
        }
        if (m_item) {
            m_item->setLoading(false);
            m_item->clearFrame();
        }
        if (m_loading && !m_silenced) {
            m_loading = false;
            QMetaObject::invokeMethod(
                this, [this] { emit loadFinished(false); }, Qt::QueuedConnection);
        }
    }

    // Its channel closed, the player ends by itself, and with it the engine's processes; one that
    // has not ended after a while is ended. The process object lives until then.
    void end()
    {
        if (!m_player)
            return;
        QProcess* player = m_player;
        disconnect(player, nullptr, this, nullptr);
        player->setParent(QCoreApplication::instance());
        if (player->state() == QProcess::NotRunning) {
            player->deleteLater();
            return;
        }
        connect(player, &QProcess::finished, player, &QObject::deleteLater);
        player->closeWriteChannel();
        QTimer::singleShot(endingTime, player, [player] { player->kill(); });
    }

    QPointer<PlayerFrame> m_item;
    QPointer<QQuickWindow> m_window;
    QPointer<QProcess> m_player;
    int m_frames = -1;
    std::shared_ptr<FrameMapping> m_mapping;
    std::shared_ptr<SlotReturns> m_returns;
    PlayerChannel::Reader m_reader;
    QRect m_viewport;
    QUrl m_address;
    bool m_silenced = false;
    bool m_loading = false;
    bool m_failed = false;
};

PlayerWebViewHost::PlayerWebViewHost(const QString& program)
    : m_program(program)
{ }

// The players of the views already gone are given a moment to end by themselves, their channel
// closed, before the app goes on ending.
PlayerWebViewHost::~PlayerWebViewHost()
{
    for (const QPointer<QProcess>& player : std::as_const(m_players)) {
        if (!player || player->state() == QProcess::NotRunning)
            continue;
        player->closeWriteChannel();
        if (!player->waitForFinished(quittingTime)) {
            player->kill();
            player->waitForFinished();
        }
    }
}

QString PlayerWebViewHost::defaultProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& folder :
        { QStringLiteral("."), QStringLiteral(SORVANTV_PLAYER_INSTALLED) }) {
        const QFileInfo program(here.filePath(folder + QStringLiteral("/sorvantv-player")));
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

void PlayerWebViewHost::setStage(QQuickWindow* window, QQmlEngine* engine)
{
    m_window = window;
    m_engine = engine;
    delete m_component;
}

bool PlayerWebViewHost::isAvailable() const
{
    if (!m_window || m_program.isEmpty())
        return false;
    const QQmlComponent* made = component();
    return made && made->isReady();
}

QQmlComponent* PlayerWebViewHost::component() const
{
    if (m_component || !m_window || !m_engine)
        return m_component;
    // Owned by the engine, which must outlive it.
    m_component
        = new QQmlComponent(m_engine, componentAddress, QQmlComponent::PreferSynchronous, m_engine);
    if (m_component->isError())
        qWarning("PlayerWebViewHost: %s", qPrintable(m_component->errorString()));
    return m_component;
}

std::unique_ptr<NativeWebView> PlayerWebViewHost::create()
{
    if (!isAvailable())
        return nullptr;
    const int frames = ::memfd_create("sorvantv-frames", MFD_CLOEXEC);
    if (frames < 0)
        return nullptr;
    auto* item = qobject_cast<PlayerFrame*>(component()->create());
    if (!item) {
        ::close(frames);
        return nullptr;
    }
    // The window's content owns the item too, so that it goes with the window at the latest.
    item->setParent(m_window->contentItem());
    QObject::connect(item, &QObject::destroyed, m_window, [window = m_window.data()] {
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (!stageHasPage(window))
                    MemoryRelease::trimHeaps();
            },
            Qt::QueuedConnection);
    });
    item->setParentItem(m_window->contentItem());
    item->setZ(topZ);

    // The player ends with the app, however the app ends: the system ends it when the app's
    // thread that started it is gone, and it ends itself when its channel closes.
    auto* player = new QProcess;
    const pid_t app = ::getpid();
    player->setChildProcessModifier([frames, app] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != app)
            ::_exit(1);
        ::fcntl(frames, F_SETFD, 0);
    });
    player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player->setProcessEnvironment(playerEnvironment(m_window->devicePixelRatio()));
    player->start(m_program, { QStringLiteral("--frames"), QString::number(frames) });

    auto view = std::make_unique<PlayerStageWebView>(item, m_window, player, frames);
    m_views.removeAll(nullptr);
    m_views.append(view.get());
    m_players.removeAll(nullptr);
    m_players.append(player);
    return view;
}

void PlayerWebViewHost::silence()
{
    for (const QPointer<PlayerStageWebView>& view : std::as_const(m_views)) {
        if (view)
            view->silence();
    }
}

bool PlayerWebViewHost::stageHasPage(QQuickWindow* window)
{
    const QList<QQuickItem*> items = window->contentItem()->childItems();
    return std::any_of(items.cbegin(), items.cend(),
        [](const QQuickItem* item) { return item->objectName() == u"stageWebView"; });
}

int PlayerWebViewHost::openCount() const
{
    return int(std::count_if(m_views.cbegin(), m_views.cend(),
        [](const QPointer<PlayerStageWebView>& view) { return !view.isNull(); }));
}

QList<qint64> PlayerWebViewHost::players() const
{
    QList<qint64> running;
    for (const QPointer<QProcess>& player : m_players) {
        if (player && player->state() != QProcess::NotRunning)
            running.append(player->processId());
    }
    return running;
}

#include "PlayerWebViewHost.moc"
