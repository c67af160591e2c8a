/*
 * Puts the shares for both networks in a single list, each tagged with its network, so the order
 * between them is kept. Setup calls go to a list of their own.
 */
#pragma once

#include "platform/SocialSharing.h"

#include <QList>

// Share composers that record what they were asked to post.
class FakeSocialSharing final : public SocialSharing
{
public:
    enum class Network { Facebook, Twitter };
    struct Share
    {
        Network network;
        QString text;
        QUrl link;
    };
    struct Setup
    {
        QString facebookAppId;
        QString second;
    };

    // The two flags only feed these queries. The setup and share methods record their arguments
    // whatever the flags say, so a share made while unsupported still shows up.
    bool isSupported() const override { return supported; }
    bool supportsFacebook() const override { return facebook; }
    void setup(const QString& facebookAppId, const QString& second) override
    {
        setups.append({ facebookAppId, second });
    }
    void shareOnFacebook(const QString& text, const QUrl& link) override
    {
        shares.append({ Network::Facebook, text, link });
    }
    void shareOnTwitter(const QString& text, const QUrl& link) override
    {
        shares.append({ Network::Twitter, text, link });
    }

    bool supported = true;
    bool facebook = true;
    QList<Setup> setups;
    QList<Share> shares;
};
