#pragma once

#include "platform/Notifier.h"

#include <QList>

// Records every notice shown, in order.
class FakeNotifier final : public Notifier
{
public:
    struct Notice
    {
        QString title;
        QString body;
    };

    void notify(const QString& title, const QString& body) override
    {
        notices.append({ title, body });
    }

    QList<Notice> notices;
};
