#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// What FeedStub does with a request.
struct FeedAnswer
{
    int status = 200;
    QByteArray contentType = "text/xml; charset=utf-8";
    QByteArray body;
    // Close the connection without a byte of answer.
    bool drop = false;
    // More header fields, such as a redirect's Location.
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Send the status, the headers (with the whole body's length) and this many bytes of the body,
    // then reset the connection; negative for the whole answer.
    qint64 resetAfter = -1;
    // A body of this many bytes, written as the connection drains rather than held in memory:
    // `body` first, then filler. Zero for `body` alone.
    qint64 streamedBytes = 0;

    // A redirect to `location`.
    static FeedAnswer redirect(const QByteArray& location, int status = 302);

    static FeedAnswer xml(const QByteArray& body, int status = 200);
    static FeedAnswer xml(const QString& body, int status = 200);
    // An error status with a short plain-text body.
    static FeedAnswer error(int status);
    // A 200 answer that no XML reader accepts.
    static FeedAnswer malformed();
    // A 200 answer with no body at all.
    static FeedAnswer empty();
    static FeedAnswer closeConnection();
    // `body` (by default a well-formed answer) cut by a connection reset after half its bytes.
    static FeedAnswer resetMidBody(const QByteArray& body = {});
    // A 200 answer of `bytes` bytes that starts as a feed document and never ends as one.
    static FeedAnswer streamed(qint64 bytes);
    // A 200 answer that is a well-formed HTML page (a captive portal's login page).
    static FeedAnswer htmlPage();
    // A document type whose entities expand a thousand million times (the "billion laughs").
    static FeedAnswer entityBomb();
    // Elements nested `levels` deep.
    static FeedAnswer nested(int levels);
    // The bytes of a file; a relative name is looked up in the tests' fixture folder (tests/data).
    // A missing file is a 500 answer naming it, so the test fails visibly.
    static FeedAnswer file(const QString& fileName);
};

Q_DECLARE_METATYPE(FeedAnswer)
