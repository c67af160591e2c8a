#pragma once

#include "feeds/FeedListModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class FeedDocument;

// The prayer-times panel of the home screen: the day's times for one country, and the time zone
// shifted an hour at a time. The feed server computes the times; the panel sends the country and
// the time-zone settings and shows the answer.
class PrayerPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the home screen")
    Q_PROPERTY(QString lblCountry READ lblCountry NOTIFY textsChanged)
    Q_PROPERTY(QString lblFajr READ lblFajr NOTIFY textsChanged)
    Q_PROPERTY(QString lblShuruk READ lblShuruk NOTIFY textsChanged)
    Q_PROPERTY(QString lblZuhor READ lblZuhor NOTIFY textsChanged)
    Q_PROPERTY(QString lbl3aser READ lbl3aser NOTIFY textsChanged)
    Q_PROPERTY(QString lblqoros READ lblqoros NOTIFY textsChanged)
    Q_PROPERTY(QString lblMghreb READ lblMghreb NOTIFY textsChanged)
    Q_PROPERTY(QString lblisha READ lblisha NOTIFY textsChanged)
    Q_PROPERTY(QString lblMiddleNight READ lblMiddleNight NOTIFY textsChanged)
    Q_PROPERTY(QString lblPrayerSeason READ lblPrayerSeason NOTIFY textsChanged)
    Q_PROPERTY(QString txtTimeZone READ txtTimeZone NOTIFY textsChanged)
    Q_PROPERTY(FeedListModel* xmllCollectionCountries READ countries CONSTANT)

public:
    // Sends the prayer-time request with the panel's current fields.
    using Sender
        = std::function<void(int countryId, bool calculateTimeZone, const QString& timeZone)>;

    PrayerPanel(Sender sendPrayerTime, std::function<void()> sendCountries, QObject* parent);

    int CountryID = 0;
    bool CalculateTimeZone = false;
    FeedListModel* countries() { return &m_countries; }

    QString lblCountry() const { return m_texts.lblCountry; }
    QString lblFajr() const { return m_texts.lblFajr; }
    QString lblShuruk() const { return m_texts.lblShuruk; }
    QString lblZuhor() const { return m_texts.lblZuhor; }
    QString lbl3aser() const { return m_texts.lbl3aser; }
    QString lblqoros() const { return m_texts.lblqoros; }
    QString lblMghreb() const { return m_texts.lblMghreb; }
    QString lblisha() const { return m_texts.lblisha; }
    QString lblMiddleNight() const { return m_texts.lblMiddleNight; }
    QString lblPrayerSeason() const { return m_texts.lblPrayerSeason; }
    QString txtTimeZone() const { return m_texts.txtTimeZone; }
    // The time zone field as the user would type it; the next request sends it.
    void setTxtTimeZone(const QString& text);

    void GetPrayerTime();
    void prayerTimeAnswered(const FeedDocument& document);
    void countriesAnswered(const FeedDocument& document);

    // Every click inside the open country popup: the choice, if any, then the times again.
    void SetCountry(bool imOk, const QString& selectedName, const QString& selectedValue);

    Q_INVOKABLE void btnPlus_clickHandler() { shiftTimeZone(+1); }
    Q_INVOKABLE void btnMinus_clickHandler() { shiftTimeZone(-1); }

    // The time zone text moved by `hours`, in the shortest decimal form; text that is not a
    // number gives "NaN".
    static QString shiftedTimeZone(const QString& text, int hours);

signals:
    void textsChanged();

private:
    struct Texts
    {
        QString lblCountry = QStringLiteral("مواقيت الصلاة");
        QString lblFajr = QStringLiteral("--:--");
        QString lblShuruk = QStringLiteral("--:--");
        QString lblZuhor = QStringLiteral("--:--");
        QString lbl3aser = QStringLiteral("--:--");
        QString lblqoros = QStringLiteral("--:--");
        QString lblMghreb = QStringLiteral("--:--");
        QString lblisha = QStringLiteral("--:--");
        QString lblMiddleNight = QStringLiteral("--:--");
        QString lblPrayerSeason;
        QString txtTimeZone = QStringLiteral("0");

        bool operator==(const Texts&) const = default;
    };

    void setTexts(const Texts& texts);
    void shiftTimeZone(int hours);

    Sender m_sendPrayerTime;
    std::function<void()> m_sendCountries;
    FeedListModel m_countries;
    Texts m_texts;
};
