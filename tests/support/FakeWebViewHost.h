#pragma once

#include "platform/WebViewHost.h"

#include <QList>
#include <QPointer>
#include <memory>

class FakeWebView;

// Makes recording web views. What each view went through stays readable after the app has
// destroyed it.
class FakeWebViewHost final : public WebViewHost
{
public:
    struct Record
    {
        QList<QRect> viewports;
        QList<QUrl> loads;
        bool disposed = false;
        QPointer<FakeWebView> view;
    };

    bool isAvailable() const override { return available; }
    std::unique_ptr<NativeWebView> create() override;

    int createdCount() const { return int(m_records.size()); }
    const Record& record(int index) const { return *m_records.at(index); }
    // The view made `index`-th, or null once the app has destroyed it.
    FakeWebView* view(int index) const { return m_records.at(index)->view; }
    // The most recent view that is still alive, or null.
    FakeWebView* liveView() const;

    bool available = true;

private:
    QList<std::shared_ptr<Record>> m_records;
};

class FakeWebView final : public NativeWebView
{
    Q_OBJECT
public:
    explicit FakeWebView(std::shared_ptr<FakeWebViewHost::Record> record);
    ~FakeWebView() override;

    void setViewport(const QRect& viewport) override;
    QRect viewport() const override { return m_viewport; }
    void load(const QUrl& address) override;
    QUrl address() const override { return m_address; }

    // Reports the page as loaded, as the platform's view would.
    void finishLoad(bool ok = true) { emit loadFinished(ok); }

private:
    std::shared_ptr<FakeWebViewHost::Record> m_record;
    QRect m_viewport;
    QUrl m_address;
};
