#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One running app per user on the desktop. The first start listens on a local socket in the
// user's private runtime folder; a later start hands its launch arguments (a "sorvantv://"
// address, or nothing) to the running one and ends, so the address opens there.
//
// What a connection sends is bounded: at most a few arguments of a few kilobytes, one per line
// in UTF-8; a connection that sends more, or does not end within a few seconds, is dropped.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maxMessageBytes = 16 * 1024;
    static constexpr int connectionMs = 3000;

    // `name` is a socket name or path; empty takes the app's own name in the runtime folder.
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands `arguments` to a running instance. True when one took them; false when none runs.
    bool handOver(const QStringList& arguments);
    // Becomes the running instance; a stale socket left by an instance that has gone is replaced.
    bool listen();

    QString name() const { return m_name; }
    static QString defaultName();

    // The arguments a connection sent, one per line; nothing when the message is too long or
    // its last line is cut off.
    static std::optional<QStringList> argumentsOf(const QByteArray& message);

signals:
    // A later start handed over its arguments.
    void received(const QStringList& arguments);

private:
    void accept();
    void finish(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};
