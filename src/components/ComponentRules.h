#pragma once

#include "app/ScreenContext.h"

#include <QObject>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

// The base of the C++ rules behind a component that QML makes (side menu, footer, cards): it takes
// the application's parts as `context` (QML gives App.screenContext) and starts once it has them
// and its component is complete. Made in C++, it is complete at once. Nothing here sends a
// request: a component's feed data is asked for by its owner.
class ComponentRules : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_UNCREATABLE("The base of the components' rules")
    Q_PROPERTY(ScreenContext context READ context WRITE setContext NOTIFY contextChanged)

public:
    const ScreenContext& context() const { return m_context; }
    // The parts are taken once; a later, different context is refused.
    void setContext(const ScreenContext& context);
    bool hasContext() const { return m_context.metrics != nullptr; }

    void classBegin() override;
    void componentComplete() override;

    Q_INVOKABLE void ResizeMe();

signals:
    void contextChanged();

protected:
    explicit ComponentRules(QObject* parent = nullptr);

    // Runs once, when the parts are there and the component is complete.
    virtual void start() { }
    // The application's metrics changed, once started.
    virtual void takeMetrics() { }

    bool isStarted() const { return m_started; }
    AppMetrics* metrics() const { return m_context.metrics; }
    AppHeader* header() const { return m_context.header; }
    Navigator* navigator() const { return m_context.navigator; }
    FeedClient* feeds() const { return m_context.feeds; }
    const Platform* platform() const { return m_context.platform; }
    const AppSettings* settings() const { return m_context.settings; }

private:
    void startWhenReady();

    ScreenContext m_context;
    bool m_complete = true;
    bool m_started = false;
};
