#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

// One request as FeedStub received it. Query items and form fields are decoded the way a form
// server decodes them: '+' is a space, then percent escapes give bytes, read as UTF-8.
struct FeedRequest
{
    using Fields = QList<std::pair<QString, QString>>;

    QByteArray method;
    QString path;
    QUrl url;
    Fields query;
    // Only for application/x-www-form-urlencoded bodies.
    Fields form;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    // The first value of `name`, or a null string when there is none.
    QString queryValue(const QString& name) const;
    QString formValue(const QString& name) const;
    // Case-insensitive; empty when absent.
    QByteArray header(const QByteArray& name) const;

    // Decodes "a=1&b=x+y%26z" into its fields, in order. A field without '=' has an empty value.
    static Fields decodeForm(const QByteArray& encoded);
};
