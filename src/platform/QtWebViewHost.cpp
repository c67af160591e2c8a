#include "QtWebViewHost.h"

#include "EngineProcesses.h"
#include "MemoryRelease.h"
#include "netrules/AddressPolicy.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#ifndef SORVANTV_WITH_WEBENGINE_VIEW
#include <QtWebView>
#endif
#include <algorithm>

namespace {

#ifdef SORVANTV_WITH_WEBENGINE_VIEW
const QUrl componentAddress(QStringLiteral("qrc:/SorvanTv/platform/StageWebEngineView.qml"));
#else
const QUrl componentAddress(QStringLiteral("qrc:/SorvanTv/platform/StageWebView.qml"));
#endif

const QUrl blankPage(QStringLiteral("about:blank"));

// Above Qt Quick Controls' overlay (z 1000001), as a native view lies above the whole window.
constexpr qreal topZ = 2000000;

// Whether the web engine runs without its sandbox: told so by its flags or by its own variable.
bool sandboxOff(const QByteArray& flags)
{
    return flags.split(' ').contains("--no-sandbox")
        || qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0;
}

} // namespace

// One view: the WebView item while it lives, positioned in the window's logical pixels.
class QtStageWebView final : public NativeWebView
{
    Q_OBJECT
public:
    QtStageWebView(QQuickItem* item, QQuickWindow* window)
        : m_item(item)
        , m_window(window)
    {
        connect(item, SIGNAL(loadFinished(bool)), this, SLOT(itemLoadFinished(bool)));
        item->setProperty("guard", QVariant::fromValue<QObject*>(this));
    }

    // The item is taken off the stage now and deleted by the event loop, out of whatever signal
    // of the page may be running.
    ~QtStageWebView() override
    {
        if (!m_item)
            return;
        m_item->setVisible(false);
        m_item->setParentItem(nullptr);
        m_item->deleteLater();
    }

    void setViewport(const QRect& viewport) override
    {
        m_viewport = viewport;
        if (!m_item || !m_window)
            return;
        const qreal ratio = m_window->devicePixelRatio();
        m_item->setPosition(QPointF(viewport.x() / ratio, viewport.y() / ratio));
        m_item->setSize(QSizeF(viewport.width() / ratio, viewport.height() / ratio));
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
        if (m_item)
            m_item->setProperty("url", address);
    }

    QUrl address() const override { return m_address; }

    // The blank page replaces the owner's; its own load is not reported to the owner.
    void silence()
    {
        if (!m_item || m_address.isEmpty())
            return;
        m_silenced = true;
        m_address = blankPage;
        m_item->setProperty("url", m_address);
    }

    // Asked by the page's view before every navigation, where its engine can ask. The main frame
    // stays on the origin the view was sent to, its scheme, host and port (a page that sends
    // itself elsewhere, or is redirected elsewhere, is stopped); the frames inside it may show
    // the provider's player from wherever it comes. No frame reaches anything but web pages, so
    // no local file and no "javascript:" address either.
    Q_INVOKABLE bool mayNavigate(const QUrl& address, bool mainFrame) const
    {
        if (address == blankPage)
            return !mainFrame || m_address == blankPage;
        if (!AddressPolicy::mayShowInWebView(address))
            return !mainFrame && address.scheme() == u"about";
        return !mainFrame || sameOrigin(address, m_address);
    }

private:
    static bool sameOrigin(const QUrl& a, const QUrl& b)
    {
        const auto port = [](const QUrl& url) {
            return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
        };
        return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
            && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
    }

private slots:
    void itemLoadFinished(bool ok)
    {
        if (!m_silenced)
            emit loadFinished(ok);
    }

private:
    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QRect m_viewport;
    QUrl m_address;
    bool m_silenced = false;
};

QtWebViewHost::QtWebViewHost() = default;

QtWebViewHost::~QtWebViewHost() = default;

void QtWebViewHost::initialize()
{
    // The web engine needs the contexts shared from the start; it sets this itself while the
    // application is made, but checks it first and warns.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The web engine's sandbox stays on: where it cannot run (as root, in a container) whoever
    // starts the app turns it off in the environment, as scripts/run and the tests do.
    //
    // Chromium forks its page processes from zygote processes that it starts with the engine and
    // keeps until the app ends, long after the last video has closed. The sandbox needs them;
    // without it each page process is started on its own and ends with its page, so that nothing
    // of the engine runs beside the app once the video is closed.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (sandboxOff(flags) && !flags.split(' ').contains("--no-zygote"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed() + " --no-zygote");
#ifndef SORVANTV_WITH_WEBENGINE_VIEW
    QtWebView::initialize();
#endif
    // With the web engine's own view, the shared contexts are all the engine asks for before the
    // application exists: its QML module loads it, and it starts, when the first view is made.
    // QtWebView's set-up would load its web engine plugin, and with it the whole engine, inside
    // the QGuiApplication constructor, though most starts never play a video.
}

void QtWebViewHost::setStage(QQuickWindow* window, QQmlEngine* engine)
{
    m_window = window;
    m_engine = engine;
    delete m_component;
}

bool QtWebViewHost::isAvailable() const
{
    const QQmlComponent* made = component();
    return m_window && made && made->isReady();
}

// The view's QML is compiled on the first call, when a video is first opened: that is when its
// module, and the web engine with it, are loaded.
QQmlComponent* QtWebViewHost::component() const
{
    if (m_component || !m_window || !m_engine)
        return m_component;
    // Owned by the engine, which must outlive it.
    m_component
        = new QQmlComponent(m_engine, componentAddress, QQmlComponent::PreferSynchronous, m_engine);
    if (m_component->isError())
        qWarning("QtWebViewHost: %s", qPrintable(m_component->errorString()));
    return m_component;
}

std::unique_ptr<NativeWebView> QtWebViewHost::create()
{
    if (!isAvailable())
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(component()->create());
    if (!item)
        return nullptr;
    // The window's content owns the item too, so that it goes with the window at the latest.
    item->setParent(m_window->contentItem());
    QObject::connect(item, &QObject::destroyed, m_window, [window = m_window.data()] {
        QMetaObject::invokeMethod(
            window, [window] { releaseEngine(window); }, Qt::QueuedConnection);
    });
    item->setParentItem(m_window->contentItem());
    item->setZ(topZ);
    auto view = std::make_unique<QtStageWebView>(item, m_window);
    m_views.removeAll(nullptr);
    m_views.append(view.get());
    return view;
}

void QtWebViewHost::silence()
{
    for (const QPointer<QtStageWebView>& view : std::as_const(m_views)) {
        if (view)
            view->silence();
    }
}

// Once the last page has gone and its process has ended, the web engine's code, tens of MiB of it
// resident after a video, goes back to the system until the next video, with the heap the page
// left free. The system takes back only the pages no other process maps: where the sandbox keeps
// the engine's zygotes, which map the same code, only the heap is trimmed.
void QtWebViewHost::releaseEngine(QQuickWindow* window)
{
    if (stageHasPage(window))
        return;
    const QList<qint64> running = EngineProcesses::running();
    if (!EngineProcesses::zygotes(running).isEmpty())
        return MemoryRelease::trimHeaps();
    auto* ends = new ProcessEnds(running, window);
    const auto release = [window, ends] {
        ends->deleteLater();
        if (stageHasPage(window))
            return;
        MemoryRelease::pageOut("libQt6WebEngineCore");
        MemoryRelease::trimHeaps();
    };
    if (ends->allEnded())
        return release();
    QObject::connect(ends, &ProcessEnds::ended, window, release);
}

bool QtWebViewHost::stageHasPage(QQuickWindow* window)
{
    const QList<QQuickItem*> items = window->contentItem()->childItems();
    return std::any_of(items.cbegin(), items.cend(),
        [](const QQuickItem* item) { return item->objectName() == u"stageWebView"; });
}

int QtWebViewHost::openCount() const
{
    return int(std::count_if(m_views.cbegin(), m_views.cend(),
        [](const QPointer<QtStageWebView>& view) { return !view.isNull(); }));
}

#include "QtWebViewHost.moc"
