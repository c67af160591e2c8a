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
    // The bytes of a file; a relative name is looked up in the tests' fixture folder (tests/data).
    // A missing file is a 500 answer naming it, so the test fails visibly.
    static FeedAnswer file(const QString& fileName);
};

Q_DECLARE_METATYPE(FeedAnswer)
