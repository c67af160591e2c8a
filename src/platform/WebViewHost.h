#pragma once

#include <QObject>
#include <QRect>
#include <QUrl>
#include <memory>

// A native web view placed over the stage. The viewport is in the stage's device pixels.
class NativeWebView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setViewport(const QRect& viewport) = 0;
    virtual QRect viewport() const = 0;
    virtual void load(const QUrl& address) = 0;
    virtual QUrl address() const = 0;

signals:
    // The page has finished loading (successfully or not).
    void loadFinished(bool ok);
};

// Creates web views. A view is on the stage from creation until it is destroyed.
class WebViewHost
{
public:
    virtual ~WebViewHost() = default;
    virtual bool isAvailable() const = 0;
    virtual std::unique_ptr<NativeWebView> create() = 0;
};
