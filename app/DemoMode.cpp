#include "DemoMode.h"

#include "DemoSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

// The descriptor under which the server finds its listening socket.
constexpr int serverSocket = 3;

// A socket listening on the loopback at a free port, or -1; `port` takes the port.
int listenOnLoopback(quint16* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // As QTcpServer does: the server, once offline, listens on the port again while connections
    // it accepted on this socket, which take its options, are closing.
    const int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(fd, SOMAXCONN) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

} // namespace

DemoMode::DemoMode() = default;

DemoMode::~DemoMode()
{
    if (!m_server)
        return;
    QObject::disconnect(m_server.get(), nullptr, nullptr, nullptr);
    // Its input closed, the server ends by itself.
    m_server->closeWriteChannel();
    if (!m_server->waitForFinished(5000)) {
        m_server->kill();
        m_server->waitForFinished();
    }
}

QString DemoMode::serverProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const char* folder : { SORVANTV_DEMO_SERVER_BUILT, SORVANTV_DEMO_SERVER_INSTALLED }) {
        const QFileInfo program(
            here.filePath(QLatin1String(folder) + QLatin1String("/sorvantv-demo-server")));
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

bool DemoMode::start(QString* error)
{
    const QString program = serverProgram();
    if (program.isEmpty()) {
        *error
            = QStringLiteral("the demo feed server (sorvantv-demo-server) is not beside the app");
        return false;
    }
    quint16 port = 0;
    const int listening = listenOnLoopback(&port);
    if (listening < 0) {
        *error = QStringLiteral("the demo feed server cannot listen on the loopback");
        return false;
    }
    m_server = std::make_unique<QProcess>();
    m_server->setProgram(program);
    m_server->setArguments({ QStringLiteral("--listen-fd"), QString::number(serverSocket),
        QStringLiteral("--commands") });
    // The server draws its pictures offscreen, whatever the app's window runs on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_server->setProcessEnvironment(environment);
    // Its standard output answers the app's commands; what it says on stderr is the app's too.
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const pid_t app = ::getpid();
    // Between fork and exec, in the server: only calls that are safe there.
    m_server->setChildProcessModifier([listening, app] {
        if (listening == serverSocket)
            ::fcntl(serverSocket, F_SETFD, 0);
        else
            ::dup2(listening, serverSocket);
#ifdef __linux__
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
        // The app may have gone before the signal was asked for.
        if (::getppid() != app)
            ::_exit(1);
    });
    m_server->start();
    // The server has its own copy now; once it stops listening, nothing else holds the port.
    ::close(listening);
    QObject::connect(m_server.get(), &QProcess::errorOccurred, m_server.get(),
        [server = m_server.get()](QProcess::ProcessError) {
            std::fprintf(
                stderr, "sorvantv: the demo feed server: %s\n", qPrintable(server->errorString()));
        });
    QObject::connect(m_server.get(), &QProcess::finished, m_server.get(), [](int code) {
        std::fprintf(stderr, "sorvantv: the demo feed server ended (exit code %d)\n", code);
    });
    m_origin.setScheme(QStringLiteral("http"));
    m_origin.setHost(QStringLiteral("127.0.0.1"));
    m_origin.setPort(port);
    return true;
}

QMap<QString, QString> DemoMode::settingsValues() const
{
    return DemoSettings::values(m_origin);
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
    const QByteArray command = online ? "online\n" : "offline\n";
    m_server->write(command);
    // The server answers each command with its word, or "failed", once it has done it.
    while (!m_server->canReadLine()) {
        if (!m_server->waitForReadyRead(30'000)) {
            std::fprintf(stderr, "sorvantv: the demo feed server did not answer\n");
            return;
        }
    }
    if (m_server->readLine() != command)
        std::fprintf(stderr, "sorvantv: the demo feed server cannot listen again\n");
}
