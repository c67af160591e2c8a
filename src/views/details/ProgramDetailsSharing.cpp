// The share buttons of the program details screen. Failures of the platform's services are
// swallowed: sharing never gets in the way of the screen.

#include "ProgramDetails.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"

SocialSharing* ProgramDetails::preparedSharing() const
{
    SocialSharing* sharing = platform().sharing;
    if (!sharing)
        return nullptr;
    try {
        if (!sharing->isSupported() || !sharing->supportsFacebook())
            return nullptr;
        sharing->setup(settings().FacebookAppID, QString());
    } catch (...) {
        return nullptr;
    }
    return sharing;
}

void ProgramDetails::btnFBShare_clickHandler()
{
    if (SocialSharing* sharing = preparedSharing()) {
        try {
            sharing->shareOnFacebook(m_programName, QUrl(programUrl()));
        } catch (...) {
            // The outcome of a share is not followed up.
        }
    }
}

void ProgramDetails::btnTwitterShare_clickHandler()
{
    if (SocialSharing* sharing = preparedSharing()) {
        const QString link = programUrl();
        try {
            sharing->shareOnTwitter(m_programName + u' ' + link, QUrl(link));
        } catch (...) {
            // The outcome of a share is not followed up.
        }
    }
}

void ProgramDetails::btnWhatsAppShare_clickHandler()
{
    SystemOpener* opener = platform().opener;
    if (!opener)
        return;
    try {
        opener->open(whatsAppAddress(m_programName + u' ' + programUrl()));
    } catch (...) {
        // Opening an address never gets in the way of the screen.
    }
}

QUrl ProgramDetails::whatsAppAddress(const QString& text)
{
    return QUrl::fromEncoded(
        QByteArrayLiteral("whatsapp://send?text=") + QUrl::toPercentEncoding(text),
        QUrl::StrictMode);
}
