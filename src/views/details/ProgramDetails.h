#pragma once

#include "feeds/FeedListModel.h"
#include "views/scaffold/Screen.h"

#include <QUrl>

class SocialSharing;

// The program details screen: the program's picture, name, air time and description, its latest
// episode, the about and episodes tabs (episodes paged ten at a time), and the share buttons.
//
// The episode list's height is state here (every row is 145 x Ratio), so the whole screen
// scrolls as one; the view instantiates only the rows near the viewport.
class ProgramDetails : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY programChanged)
    // The answer has come and holds no program (an address for one that does not exist): the
    // screen shows only missingMessage, without the program's parts or the share buttons.
    Q_PROPERTY(bool programMissing READ isProgramMissing NOTIFY programChanged)
    Q_PROPERTY(QString missingMessage READ missingMessage CONSTANT)
    Q_PROPERTY(QUrl ImgHeader READ headerPicture NOTIFY programChanged)
    Q_PROPERTY(QString lblProgName READ programName NOTIFY programChanged)
    Q_PROPERTY(QString lblDateTime READ dateTime NOTIFY programChanged)
    Q_PROPERTY(QString lblDescription READ description NOTIFY programChanged)
    Q_PROPERTY(bool lastEpisodeAvailable READ lastEpisodeAvailable NOTIFY programChanged)

    Q_PROPERTY(bool EpisodesTabVisible READ episodesTabVisible NOTIFY tabsChanged)
    Q_PROPERTY(bool VGEpisodesTabVisible READ episodesTabShown NOTIFY tabsChanged)
    Q_PROPERTY(QString lblAboutColor READ aboutLabelColor NOTIFY tabsChanged)
    Q_PROPERTY(QString AboutInfoBarColor READ aboutBarColor NOTIFY tabsChanged)
    Q_PROPERTY(QString lblEpisodesColor READ episodesLabelColor NOTIFY tabsChanged)
    Q_PROPERTY(QString EpisodesBarColor READ episodesBarColor NOTIFY tabsChanged)
    Q_PROPERTY(double topTabsLoaderOpacity READ topTabsLoaderOpacity NOTIFY tabsLoaderChanged)

    Q_PROPERTY(FeedListModel* lstAboutInfo READ aboutRows CONSTANT)
    Q_PROPERTY(FeedListModel* lstLatestShows READ episodes CONSTANT)
    Q_PROPERTY(QString listType READ listType CONSTANT)
    Q_PROPERTY(double listHeight READ listHeight NOTIFY listChanged)

public:
    static constexpr double rowHeight = 145;

    explicit ProgramDetails(const ScreenContext& context, QObject* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    bool isProgramMissing() const { return m_programMissing; }
    QString missingMessage() const { return QStringLiteral("تعذّر العثور على هذا البرنامج"); }
    QUrl headerPicture() const { return m_headerPicture; }
    QString programName() const { return m_programName; }
    QString dateTime() const { return m_dateTime; }
    QString description() const { return m_description; }
    bool lastEpisodeAvailable() const { return m_lastEpisodeId != 0; }
    int LastEpisodeID() const { return m_lastEpisodeId; }

    // True while the episodes tab is the one chosen.
    bool episodesTabVisible() const { return m_episodesTabVisible; }
    bool episodesTabShown() const { return m_episodesTabShown; }
    QString aboutLabelColor() const;
    QString aboutBarColor() const;
    QString episodesLabelColor() const;
    QString episodesBarColor() const;
    // The tabs loader: faded out with the screen's loaders, in again at each tab switch.
    double topTabsLoaderOpacity() const;

    FeedListModel* aboutRows() { return &m_aboutRows; }
    FeedListModel* episodes() { return &m_episodes; }
    QString listType() const { return QStringLiteral("Episode"); }
    double listHeight() const;

    // Request.ProgID as a whole number (0 when absent or not a number), and as text.
    int progId() const;
    QString progIdText() const { return QString::number(progId()); }
    // The program's page on the site, ending in "/".
    QString programUrl() const;

    void GetProgramData();
    void GetProgramsDataLoadMore();
    void ShowAboutInfo();
    void ShowEpisodes();

    Q_INVOKABLE void lblAbout_clickHandler();
    Q_INVOKABLE void lblEpisodes_clickHandler();
    Q_INVOKABLE void GoToLastEpisode();
    Q_INVOKABLE void btnFBShare_clickHandler();
    Q_INVOKABLE void btnTwitterShare_clickHandler();
    Q_INVOKABLE void btnWhatsAppShare_clickHandler();

    // "whatsapp://send?text=" followed by `text` percent-encoded as UTF-8.
    static QUrl whatsAppAddress(const QString& text);

signals:
    void programChanged();
    void tabsChanged();
    void tabsLoaderChanged();
    void listChanged();

protected:
    void sendFirstRequests() override { GetProgramData(); }
    // The program again; the episodes that come with it take the place of the pages shown.
    void reloadFresh() override
    {
        LastIndex = pageSize;
        GetProgramData();
    }
    void loadNextPage() override { GetProgramsDataLoadMore(); }
    bool loadMoreAllowed() const override { return m_episodesTabVisible; }

private:
    void programAnswered(const FeedDocument& document);
    void pageAnswered(const FeedDocument& document);
    void showTab(bool episodes);
    // The share composers when they may be used, set up with the Facebook application.
    SocialSharing* preparedSharing() const;

    bool m_loaded = false;
    bool m_programMissing = false;
    QUrl m_headerPicture;
    QString m_programName;
    QString m_dateTime;
    QString m_description;
    bool m_episodesTabShown = false;
    FeedListModel m_aboutRows;
    FeedListModel m_episodes;

    double m_switchLoaderOpacity = 0;
    Tween* m_switchLoaderFade = nullptr;
    Timer* m_switchLoaderOut = nullptr;
    // The switch loader goes when ShowMainView comes.
    bool m_switchLoaderWithMainView = false;
    int m_lastEpisodeId = 0;
    bool m_episodesTabVisible = false;
};
