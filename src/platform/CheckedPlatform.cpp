/*
 * Puts an address check in front of a platform's opener and web views. CheckedPlatform copies the
 * given Platform and replaces those two pointers with guards that it owns, leaving the rest of the
 * copy as it was. The guards ask AddressPolicy first and pass on to the wrapped object only what
 * it allows.
 */
#include "CheckedPlatform.h"

#include "netrules/AddressPolicy.h"

#include <QMetaObject>

namespace {

// A refused address is not opened and reported as not opened; callers ignore the result.
class CheckedOpener final : public SystemOpener
{
public:
    explicit CheckedOpener(SystemOpener* inner)
        : m_inner(inner)
    { }

    bool open(const QUrl& address) override
    {
        return AddressPolicy::mayOpenOutside(address) && m_inner->open(address);
    }

private:
    // Not owned: the wrapped opener has to outlive this guard.
    SystemOpener* m_inner;
};

// A refused address leaves the view on whatever it showed and reports a failed load, later, as
// the platform's own view reports one.
class CheckedWebView final : public NativeWebView
{
public:
    explicit CheckedWebView(std::unique_ptr<NativeWebView> inner)
        : m_inner(std::move(inner))
    {
        // Callers connect to this wrapper, so the inner view's results have to be sent on as its
        // own signal.
        connect(m_inner.get(), &NativeWebView::loadFinished, this, &NativeWebView::loadFinished);
    }

    void setViewport(const QRect& viewport) override { m_inner->setViewport(viewport); }
    QRect viewport() const override { return m_inner->viewport(); }
    QUrl address() const override { return m_inner->address(); }

    void load(const QUrl& address) override
    {
        if (AddressPolicy::mayShowInWebView(address)) {
            m_inner->load(address);
            return;
        }
        // Queued, so that load() returns before the signal comes. With `this` as context, the call
        // is dropped if the view is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { emit loadFinished(false); }, Qt::QueuedConnection);
    }

private:
    std::unique_ptr<NativeWebView> m_inner;
};

class CheckedWebViewHost final : public WebViewHost
{
public:
    explicit CheckedWebViewHost(WebViewHost* inner)
        : m_inner(inner)
    { }

    bool isAvailable() const override { return m_inner->isAvailable(); }

    std::unique_ptr<NativeWebView> create() override
    {
        std::unique_ptr<NativeWebView> view = m_inner->create();
        // A failed creation stays null for the caller instead of becoming a wrapper around
        // nothing.
        if (!view)
            return nullptr;
        return std::make_unique<CheckedWebView>(std::move(view));
    }

private:
    WebViewHost* m_inner;
};

} // namespace

struct CheckedPlatform::Guards
{
    std::unique_ptr<CheckedOpener> opener;
    std::unique_ptr<CheckedWebViewHost> webViews;
};

CheckedPlatform::CheckedPlatform(const Platform& inner)
    : m_guards(std::make_unique<Guards>())
    , m_platform(inner)
{
    // A missing service stays null in the copy, so callers can still tell that it is absent.
    if (inner.opener) {
        m_guards->opener = std::make_unique<CheckedOpener>(inner.opener);
        m_platform.opener = m_guards->opener.get();
    }
    if (inner.webViews) {
        m_guards->webViews = std::make_unique<CheckedWebViewHost>(inner.webViews);
        m_platform.webViews = m_guards->webViews.get();
    }
}

// Defined here, where Guards is complete, since unique_ptr needs the whole type to delete it.
CheckedPlatform::~CheckedPlatform() = default;
