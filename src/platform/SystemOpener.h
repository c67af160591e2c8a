#pragma once

#include <QString>
#include <QUrl>

// Opens an address outside the app: web pages in the browser, "tel:", "mailto:" and messenger
// addresses in the application the system picks.
class SystemOpener
{
public:
    virtual ~SystemOpener() = default;
    // False when the system could not open it; callers ignore the result.
    virtual bool open(const QUrl& address) = 0;
};

// Opens a file the app has written in the application the system picks for its type (a calendar
// file in the calendar).
class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;
    // False when the system could not open it.
    virtual bool openDocument(const QString& path) = 0;
};
