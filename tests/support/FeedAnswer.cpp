/*
 * Builds the ready-made answers that a stub server sends. Many of the builders start from xml() or
 * error() and then change the one field that makes their case special. Nothing is sent here: the
 * fields only describe what the sender is to do.
 */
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
    // The bare '&' and the unclosed elements each break the rules of XML.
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
        // Built on error() for its status and plain-text type; only the body is replaced.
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

FeedAnswer FeedAnswer::resetMidBody(const QByteArray& body)
{
    FeedAnswer answer = xml(body.isEmpty()
            ? QByteArray("<Root><Value>") + QByteArray(8 * 1024, 'x') + "</Value></Root>"
            : body);
    // The default body is 13 + 8192 + 15 = 8220 bytes, so the cut comes after 4110. A one-byte
    // body gives 0, which still means a reset, straight after the headers.
    answer.resetAfter = answer.body.size() / 2;
    return answer;
}

FeedAnswer FeedAnswer::streamed(qint64 bytes)
{
    FeedAnswer answer = xml(QByteArray("<?xml version=\"1.0\"?><Root><Value>"));
    // The total includes the 34 bytes of opening text: streamed(1000) sends those and 966 bytes of
    // filler.
    answer.streamedBytes = bytes;
    return answer;
}

FeedAnswer FeedAnswer::htmlPage()
{
    FeedAnswer answer = xml(QStringLiteral(
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ar\" dir=\"rtl\">"
        "<head><meta charset=\"utf-8\"/><title>تسجيل الدخول إلى الشبكة</title></head>"
        "<body><form method=\"post\" action=\"/login\"><p>أدخل رمز الدخول</p>"
        "<input name=\"code\"/><input type=\"submit\" value=\"دخول\"/></form></body></html>"));
    answer.contentType = "text/html; charset=utf-8";
    return answer;
}

FeedAnswer FeedAnswer::entityBomb()
{
    QByteArray doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE Root [\n<!ENTITY lol0 \"lol\">\n";
    // Each entity refers ten times to the one before, so lol1 stands for 10 copies of "lol", lol2
    // for 100 and so on, while the document itself stays small.
    for (int i = 1; i <= 9; ++i) {
        doctype += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            doctype += "&lol" + QByteArray::number(i - 1) + ';';
        doctype += "\">\n";
    }
    return xml(doctype + "]>\n<Root><Value>&lol9;</Value></Root>");
}

FeedAnswer FeedAnswer::nested(int levels)
{
    QByteArray body;
    // A level takes 7 bytes, 3 to open and 4 to close: nested(2) is "<a><a></a></a>".
    body.reserve(levels * 7);
    for (int i = 0; i < levels; ++i)
        body += "<a>";
    for (int i = 0; i < levels; ++i)
        body += "</a>";
    return xml(body);
}
