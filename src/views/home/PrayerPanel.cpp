/*
 * Keeps the texts of the prayer-times panel and asks for new ones through two functions supplied
 * by its owner, which passes the answers back in. The country, the time zone text and the
 * CalculateTimeZone flag form the state that a request sends: choosing a country clears the flag,
 * shifting the zone sets it. Text changes meet in setTexts(), which signals the view.
 */
#include "PrayerPanel.h"

#include "feeds/FeedDocument.h"

#include <QLocale>
#include <cmath>

PrayerPanel::PrayerPanel(
    Sender sendPrayerTime, std::function<void()> sendCountries, QObject* parent)
    : QObject(parent)
    , m_sendPrayerTime(std::move(sendPrayerTime))
    , m_sendCountries(std::move(sendCountries))
    , m_countries(this)
{ }

void PrayerPanel::GetPrayerTime()
{
    m_sendPrayerTime(CountryID, CalculateTimeZone, m_texts.txtTimeZone);
}

void PrayerPanel::prayerTimeAnswered(const FeedDocument& document)
{
    const FeedRecord times = document.first(QStringLiteral("PrayerTime"));
    // Without a record the texts already shown stay as they are.
    if (!times.isNull()) {
        Texts texts;
        texts.lblCountry = times.text(QStringLiteral("CountryName"));
        texts.lblFajr = times.text(QStringLiteral("Fajr"));
        texts.lblShuruk = times.text(QStringLiteral("Shuruk"));
        texts.lblZuhor = times.text(QStringLiteral("Zuhor"));
        texts.lblMghreb = times.text(QStringLiteral("Mghreb"));
        texts.lblMiddleNight = times.text(QStringLiteral("MiddleNight"));
        texts.lblisha = times.text(QStringLiteral("Isha"));
        texts.lblqoros = times.text(QStringLiteral("Qoros"));
        texts.lbl3aser = times.text(QStringLiteral("Aaser"));
        texts.lblPrayerSeason = times.text(QStringLiteral("DateNow")) + QStringLiteral(" | ")
            + times.text(QStringLiteral("PrayerSeason"));
        // The answer's zone replaces the one held here, so the next shift starts from it.
        texts.txtTimeZone = times.text(QStringLiteral("TimeZone"));
        setTexts(texts);
    }
    // The countries are asked for after a times answer, and again after later ones for as long as
    // the list is empty.
    if (m_countries.count() == 0)
        m_sendCountries();
}

void PrayerPanel::countriesAnswered(const FeedDocument& document)
{
    m_countries.replace(document.list(QStringLiteral("Countries")));
}

void PrayerPanel::SetCountry(bool imOk, const QString& selectedName, const QString& selectedValue)
{
    if (imOk) {
        // Starts from a copy, so the old times stay on show under the new country name until the
        // answer comes.
        Texts texts = m_texts;
        texts.lblCountry = selectedName;
        CountryID = feedNumber(selectedValue);
        setTexts(texts);
    }
    // Done even when imOk is false, so each call sends a request.
    CalculateTimeZone = false;
    GetPrayerTime();
}

QString PrayerPanel::shiftedTimeZone(const QString& text, int hours)
{
    const QString trimmed = text.trimmed();
    bool ok = true;
    // Empty text counts as 0, so a shift of +1 gives "1"; " 5.5 " shifted by -1 gives "4.5". "abc"
    // gives "NaN", and further shifts leave it at that.
    const double value = trimmed.isEmpty() ? 0 : trimmed.toDouble(&ok);
    if (!ok || std::isnan(value))
        return QStringLiteral("NaN");
    const double shifted = value + hours;
    if (std::isinf(shifted))
        return shifted > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // -0 reads as 0.
    return QString::number(shifted == 0 ? 0.0 : shifted, 'g', QLocale::FloatingPointShortest);
}

void PrayerPanel::shiftTimeZone(int hours)
{
    // The text must be stored first, because GetPrayerTime() sends what m_texts holds.
    setTxtTimeZone(shiftedTimeZone(m_texts.txtTimeZone, hours));
    CalculateTimeZone = true;
    GetPrayerTime();
}

void PrayerPanel::setTxtTimeZone(const QString& text)
{
    Texts texts = m_texts;
    texts.txtTimeZone = text;
    setTexts(texts);
}

void PrayerPanel::setTexts(const Texts& texts)
{
    if (m_texts == texts)
        return;
    m_texts = texts;
    emit textsChanged();
}
