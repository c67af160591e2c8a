#pragma once

#include <QString>

// What the demo server expects: the feed's user and password (fields U and P) and the
// streaming provider's live-links password. The defaults are demo values, not secrets.
struct DemoCredentials
{
    QString feedUser = QStringLiteral("SorvanTvMobileAppUsers");
    QString feedPassword = QStringLiteral("DemoFeedPass");
    QString liveLinksPassword = QStringLiteral("Demo123");
};
