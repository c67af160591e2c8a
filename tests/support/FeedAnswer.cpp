#include "FeedAnswer.h"

#include <QDir>
#include <QFile>

FeedAnswer FeedAnswer::xml(const QByteArray& body, int status)
{
    FeedAnswer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

FeedAnswer FeedAnswer::xml(const QString& body, int status)
{
    return xml(body.toUtf8(), status);
}

FeedAnswer FeedAnswer::error(int status)
{
    FeedAnswer answer;
    answer.status = status;
    answer.contentType = "text/plain; charset=utf-8";
    answer.body = "error " + QByteArray::number(status);
    return answer;
}

FeedAnswer FeedAnswer::malformed()
{
    return xml(QByteArray("<html><body><h1>Server Error</h1><p>Unclosed & broken</body>"));
}

FeedAnswer FeedAnswer::empty()
{
    return xml(QByteArray());
}

FeedAnswer FeedAnswer::closeConnection()
{
    FeedAnswer answer;
    answer.drop = true;
    return answer;
}

FeedAnswer FeedAnswer::file(const QString& fileName)
{
    const QString path = QDir(QStringLiteral(SORVANTV_TEST_DATA)).absoluteFilePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FeedAnswer answer = error(500);
        answer.body = "missing fixture " + path.toUtf8();
        return answer;
    }
    return xml(file.readAll());
}

FeedAnswer FeedAnswer::redirect(const QByteArray& location, int status)
{
    FeedAnswer answer;
    answer.status = status;
    answer.contentType = "text/plain";
    answer.headers = { { "Location", location } };
    return answer;
}
