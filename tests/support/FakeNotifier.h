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
        // The system's click on the notice; empty for a notice that takes none.
        std::function<void()> onActivated;
    };

    using Notifier::notify;
    void notify(
        const QString& title, const QString& body, std::function<void()> onActivated) override
    {
        notices.append({ title, body, std::move(onActivated) });
    }

    QList<Notice> notices;
};
