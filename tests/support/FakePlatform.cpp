/*
 * Hands out the addresses of this object's own fakes, so the object must outlive whatever uses the
 * returned value; a second call points at the same fakes.
 */
#include "FakePlatform.h"

Platform FakePlatform::platform()
{
    Platform p;
    p.clock = &clock;
    p.push = &push;
    p.launch = &launch;
    p.analytics = &analytics;
    p.sharing = &sharing;
    p.opener = &opener;
    p.idle = &idle;
    p.orientation = &orientation;
    p.sound = &sound;
    p.webViews = &webViews;
    p.email = &email;
    p.storage = &storage;
    p.notifier = &notifier;
    p.saveDialog = &saveDialog;
    p.documents = &documents;
    p.runtimeVersion = runtimeVersion;
    return p;
}
