/*
 * Turns one feed record into the texts, number and picture address a card shows, and a tap into a
 * screen push. Nothing derived from the record is stored: the getters look it up again on every
 * read, so setRecord only has to announce the change. The picture address also depends on the
 * context's settings and therefore has its own signal. Taps do nothing until the context is there;
 * then the kind or the Type picks the screen and its parameters.
 */
#include "Card.h"

#include "app/AppHeader.h"
#include "app/Navigator.h"
#include "feeds/FeedDocument.h"
#include "pictures/PictureAddress.h"
#include "settings/AppSettings.h"

Card::Card(QObject* parent)
    : ComponentRules(parent)
{
    // Without the settings the address is empty, so a record set before the context needs this
    // second signal for bindings to read the address again.
    connect(this, &ComponentRules::contextChanged, this, &Card::pictureChanged);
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
    // A missing field reads as empty text, so the fallbacks in title(), date() and episodeTitle()
    // treat missing and empty alike.
    return m_record.value(QLatin1String(name)).toString();
}

int Card::wholeNumber(const QString& name) const
{
    return feedNumber(m_record.value(name).toString());
}

bool Card::nowShowing() const
{
    // The match is exact: "True" or "1" counts as not showing.
    return field("NowVisible") == QLatin1String("true");
}

QString Card::pictureAddress() const
{
    if (!hasContext())
        return {};
    return PictureAddress::in(settings()->ProgramsImagesLocation, field("Thumbnail"));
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

QString Card::episodeTitle() const
{
    const QString text = field("Title");
    return text.isEmpty() ? field("EpisodeTitle") : text;
}

// A push may take the card's list away with its screen, so each tap reads what it needs first
// and touches only the parts after the push.
void Card::GoToDetails()
{
    if (!hasContext())
        return;
    Navigator* nav = navigator();
    AppHeader* bar = header();
    switch (m_kind) {
    case Horizontal:
        bar->CloseMyMenu();
        pushByType(nav);
        break;
    case BigSlider:
        nav->pushScreen(ScreenKind::ProgramDetails, programDetails());
        bar->CloseMyMenu();
        break;
    case LatestShow:
        // Its tile calls GoToVideoDetails.
        break;
    case Vertical:
        bar->CloseMyMenu();
        nav->pushScreen(ScreenKind::ProgramDetails, programDetails());
        break;
    }
}

void Card::GoToVideoPlayer()
{
    if (!hasContext())
        return;
    AppHeader* bar = header();
    // The record is read while the arguments are built, before the push; afterwards only the local
    // bar is used. LastEpisodeID "57" with ID "12" gives EpisodeID 57 and ProgID 12.
    navigator()->pushScreen(ScreenKind::EpisodeView,
        QVariantMap { { QStringLiteral("EpisodeID"), wholeNumber(QStringLiteral("LastEpisodeID")) },
            { QStringLiteral("ProgID"), recordId() } });
    bar->CloseMyMenu();
}

void Card::GoToVideoDetails()
{
    if (hasContext())
        pushByType(navigator());
}

QVariantMap Card::programDetails() const
{
    return { { QStringLiteral("ProgID"), recordId() } };
}

void Card::pushByType(Navigator* navigator) const
{
    if (!opensEpisode()) {
        navigator->pushScreen(ScreenKind::ProgramDetails, programDetails());
        return;
    }
    // Here ID is the episode's own and the program comes from ProgramId, while in GoToVideoPlayer
    // ID is the program's.
    navigator->pushScreen(ScreenKind::EpisodeView,
        QVariantMap { { QStringLiteral("EpisodeID"), recordId() },
            { QStringLiteral("ProgID"), field("ProgramId") } });
}
