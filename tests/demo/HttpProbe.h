#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <initializer_list>
#include <utility>

class QNetworkReply;

// One finished (or timed-out) HTTP exchange.
struct HttpAnswer
{
    bool finished = false;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    // The value of header field `name` (in any case); empty without it.
    QByteArray header(const QByteArray& name) const;
    // The body parsed as XML; a null document when it is not XML.
    QDomDocument xml() const;
};

// Talks HTTP to a loopback server and waits for each answer on its finished signal.
class HttpProbe
{
public:
    HttpAnswer get(const QUrl& url, const QList<std::pair<QByteArray, QByteArray>>& headers = {});
    HttpAnswer post(const QUrl& url, const QByteArray& formBody);

    // application/x-www-form-urlencoded, every reserved character percent-encoded.
    static QByteArray form(std::initializer_list<std::pair<QString, QString>> fields);

private:
    HttpAnswer wait(QNetworkReply* reply);

    QNetworkAccessManager m_network;
};

// The elements below `root` along a path of child names ("controls/LatestShows/Item"); every
// step takes all children of that name.
QList<QDomElement> elementsAt(const QDomElement& root, const QString& path);
