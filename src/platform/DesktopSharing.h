#pragma once

#include "SocialSharing.h"

class SystemOpener;

// Sharing on the desktop: the networks' web share pages, opened in the browser. Every value goes
// into the page's query percent-encoded, so that Arabic text and '&', '#', '+' or spaces reach the
// network as they were given. Whether the viewer posts is not followed, as with the composers.
class DesktopSharing final : public SocialSharing
{
public:
    explicit DesktopSharing(SystemOpener* opener);

    bool isSupported() const override { return true; }
    bool supportsFacebook() const override { return true; }
    void setup(const QString& facebookAppId, const QString& second) override;
    void shareOnFacebook(const QString& text, const QUrl& link) override;
    void shareOnTwitter(const QString& text, const QUrl& link) override;

    // The web share pages need no application identifier; it is kept for the record.
    QString facebookAppId() const { return m_facebookAppId; }

private:
    SystemOpener* m_opener;
    QString m_facebookAppId;
};
