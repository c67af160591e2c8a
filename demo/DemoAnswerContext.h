#pragma once

#include "DemoCatalogue.h"
#include "FormFields.h"

#include <QDate>
#include <QList>
#include <QString>

// What an answer is built from: the catalogue, the server's origin (for addresses inside
// answers) and the day the server counts as today.
struct DemoAnswerContext
{
    const DemoCatalogue& catalogue;
    QString origin; // "http://127.0.0.1:PORT", no trailing '/'
    QDate today;

    QString imagesFolder() const { return origin + QStringLiteral("/Images/"); }
};

// The page that the fields `li` (index of the first item) and `top` (page size) ask for.
// A missing or unreadable `li` starts at 0, a missing `top` asks for 10; `top` is capped at 100.
struct DemoPage
{
    int first = 0;
    int size = 10;

    static DemoPage from(const FormFields& form)
    {
        return { qMax(0, form.number(QStringLiteral("li"), 0)),
            qBound(0, form.number(QStringLiteral("top"), 10), 100) };
    }

    template <typename T> QList<T> of(const QList<T>& items) const
    {
        return first >= items.size() ? QList<T>() : items.mid(first, size);
    }
};
