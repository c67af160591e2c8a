/*
 * Holds one feed record as a map and answers a card's texts, picture address and taps from it. The
 * text getters look their fields up by name when asked, so a missing field reads as empty text and
 * can give way to the next choice. The tap methods build a request from the same record and push a
 * screen on the application; in GoToDetails the card's kind decides whether the menu closes, and
 * whether before or after the push.
 */
#include "Card.h"

#include "SorvanTvMobileApp.h"
#include "feeds/FeedDocument.h"

Card::Card(QObject* parent)
    : QObject(parent)
{ }

void Card::setApp(SorvanTvMobileApp* app)
{
    if (app == m_app)
        return;
    m_app = app;
    emit appChanged();
    // The picture's address begins with a folder from the application's settings, so it changes
    // with the application too.
    emit pictureChanged();
}

void Card::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

void Card::setType(const QString& type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
}

void Card::setRecord(const QVariantMap& record)
{
    // An empty map does not clear the card; it keeps the record it had.
    if (record.isEmpty() || record == m_record)
        return;
    m_record = record;
    emit recordChanged();
    emit pictureChanged();
}

void Card::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    emit indexChanged();
}

QString Card::field(const char* name) const
{
    return m_record.value(QLatin1String(name)).toString();
}

int Card::wholeNumber(const QString& name) const
{
    return feedNumber(m_record.value(name).toString());
}

bool Card::nowShowing() const
{
    // The comparison is exact: "True" or "1" counts as not showing.
    return field("NowVisible") == QLatin1String("true");
}

QString Card::pictureAddress() const
{
    if (!m_app)
        return {};
    return m_app->settings().ProgramsImagesLocation + field("Thumbnail");
}

QString Card::title() const
{
    for (const char* name : { "Title", "ProgramName", "EpisodeTitle" }) {
        const QString text = field(name);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QString Card::date() const
{
    const QString published = field("PublishingDate");
    return published.isEmpty() ? field("Date") : published;
}

// Passes over ProgramName, unlike title: for a record with only ProgramName and EpisodeTitle,
// title gives the former and this the latter.
QString Card::episodeTitle() const
{
    const QString text = field("Title");
    return text.isEmpty() ? field("EpisodeTitle") : text;
}

// A push may take the card's list away with its screen, so each tap reads what it needs first
// and touches only the application after the push.
void Card::GoToDetails()
{
    SorvanTvMobileApp* app = m_app;
    if (!app)
        return;
    switch (m_kind) {
    case Horizontal:
        app->CloseMyMenu();
        pushByType(app);
        break;
    case BigSlider:
        // The request is built before the push begins, so closing the menu afterwards needs only
        // the local pointer.
        app->pushScreen(ScreenKind::ProgramDetails, programDetails());
        app->CloseMyMenu();
        break;
    case LatestShow:
        pushByType(app);
        break;
    case Vertical:
        app->CloseMyMenu();
        app->pushScreen(ScreenKind::ProgramDetails, programDetails());
        break;
    }
}

void Card::GoToVideoPlayer()
{
    SorvanTvMobileApp* app = m_app;
    if (!app)
        return;
    app->pushScreen(ScreenKind::EpisodeView,
        QVariantMap { { QStringLiteral("EpisodeID"), wholeNumber(QStringLiteral("LastEpisodeID")) },
            { QStringLiteral("ProgID"), recordId() } });
    app->CloseMyMenu();
}

void Card::GoToVideoDetails()
{
    if (SorvanTvMobileApp* app = m_app)
        pushByType(app);
}

QVariantMap Card::programDetails() const
{
    return { { QStringLiteral("ProgID"), recordId() } };
}

// The record's own identifier names an episode or a program, depending on opensEpisode. An episode
// with identifier 12 and ProgramId 5 is pushed as EpisodeID 12 and ProgID "5", the latter as text.
// Nothing of the card is read after the push, which callers rely on.
void Card::pushByType(SorvanTvMobileApp* app) const
{
    if (!opensEpisode()) {
        app->pushScreen(ScreenKind::ProgramDetails, programDetails());
        return;
    }
    app->pushScreen(ScreenKind::EpisodeView,
        QVariantMap { { QStringLiteral("EpisodeID"), recordId() },
            { QStringLiteral("ProgID"), field("ProgramId") } });
}
