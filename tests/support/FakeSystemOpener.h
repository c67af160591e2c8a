#pragma once

#include "platform/SystemOpener.h"

#include <QList>

// Records every address it is asked to open, also when told to fail.
class FakeSystemOpener final : public SystemOpener
{
public:
    bool open(const QUrl& address) override
    {
        opened.append(address);
        return !fail;
    }

    bool fail = false;
    QList<QUrl> opened;
};
