#pragma once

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
