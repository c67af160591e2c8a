#include "DemoMode.h"

#include "DemoFeedServer.h"

#include <QTemporaryDir>
#include <cstdio>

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

QString DemoMode::pictureCacheFolder()
{
    if (!m_pictureCache)
        m_pictureCache = std::make_unique<QTemporaryDir>();
    return m_pictureCache->path();
}

QString DemoMode::keptAnswersFolder()
{
    if (!m_keptAnswers)
        m_keptAnswers = std::make_unique<QTemporaryDir>();
    return m_keptAnswers->filePath(QStringLiteral("answers"));
}

void DemoMode::setOnline(bool online)
{
    if (!m_server)
        return;
    if (!online)
        m_server->refuseConnections();
    else if (!m_server->acceptConnections())
        std::fprintf(stderr, "sorvantv: the demo feed server cannot listen again\n");
}
