/*
 * Gives each view a record that host and view own together, while the caller alone owns the view,
 * so the record outlives it.
 */
#include "FakeWebViewHost.h"

std::unique_ptr<NativeWebView> FakeWebViewHost::create()
{
    auto record = std::make_shared<Record>();
    auto view = std::make_unique<FakeWebView>(record);
    // A guarded pointer: Qt nulls it when the view is destroyed, which is how liveView() skips
    // dead views.
    record->view = view.get();
    m_records.append(record);
    return view;
}

FakeWebView* FakeWebViewHost::liveView() const
{
    for (auto it = m_records.crbegin(); it != m_records.crend(); ++it) {
        if ((*it)->view)
            return (*it)->view;
    }
    return nullptr;
}

FakeWebView::FakeWebView(std::shared_ptr<FakeWebViewHost::Record> record)
    : m_record(std::move(record))
{ }

FakeWebView::~FakeWebView()
{
    m_record->disposed = true;
}

void FakeWebView::setViewport(const QRect& viewport)
{
    m_viewport = viewport;
    m_record->viewports.append(viewport);
}

void FakeWebView::load(const QUrl& address)
{
    m_address = address;
    m_record->loads.append(address);
}
