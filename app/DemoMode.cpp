#include "DemoMode.h"

#include "DemoFeedServer.h"

DemoMode::DemoMode() = default;
DemoMode::~DemoMode() = default;

bool DemoMode::start(QString* error)
{
    m_server = std::make_unique<DemoFeedServer>();
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        *error = QStringLiteral("the demo feed server cannot listen on the loopback");
        return false;
    }
    return true;
}

QMap<QString, QString> DemoMode::settingsValues() const
{
    return m_server->settingsValues();
}
