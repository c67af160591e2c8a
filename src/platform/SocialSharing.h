#pragma once

#include <QString>
#include <QUrl>

// The system's share composers. The outcome of a share (posted or cancelled) is not reported.
class SocialSharing
{
public:
    virtual ~SocialSharing() = default;
    virtual bool isSupported() const = 0;
    virtual bool supportsFacebook() const = 0;
    virtual void setup(const QString& facebookAppId, const QString& second) = 0;
    virtual void shareOnFacebook(const QString& text, const QUrl& link) = 0;
    virtual void shareOnTwitter(const QString& text, const QUrl& link) = 0;
};
