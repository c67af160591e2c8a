#pragma once

#include "DemoAnswerContext.h"

#include <QByteArray>

// Answers of the feed endpoints around the programs: prayer times and their countries, the
// banner, the schedule, notifications, the contact form's countries and send, the about page
// and the push registration.
//
// Schedule records carry ID, Title, FromTime ("HH:mm"), ProgramTime (the length, "60 دقيقة"),
// Thumbnail and NowVisible. Notification records carry NotificationID, RecType, RecID, Title (the
// row's line) and Message. `li` and `top` of the notifications count notifications, not dates.
class DemoChannelAnswers
{
public:
    explicit DemoChannelAnswers(const DemoAnswerContext& context)
        : m_context(context)
    { }

    QByteArray prayerTime(const FormFields& form) const;
    QByteArray prayerCountries(const FormFields& form) const;
    QByteArray banners(const FormFields& form) const;
    QByteArray scheduleDates(const FormFields& form) const;
    QByteArray schedulePrograms(const FormFields& form) const;
    QByteArray notifications(const FormFields& form) const;
    QByteArray countries(const FormFields& form) const;
    QByteArray contactUs(const FormFields& form) const;
    QByteArray aboutUs(const FormFields& form) const;
    QByteArray pushRegistration(const FormFields& form) const;

private:
    DemoAnswerContext m_context;
};
