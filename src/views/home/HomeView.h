#pragma once

#include "HomeSlider.h"
#include "PrayerPanel.h"
#include "components/Banners.h"
#include "feeds/FeedListModel.h"
#include "views/popups/CountryPopupBase.h"
#include "views/scaffold/Screen.h"

#include <QPointer>

// The first screen of the app, and the one the logo opens: the slider, the latest shows, two
// blocks of programs and the prayer-times panel. It stays alive while other screens cover it.
class HomeView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")
    Q_PROPERTY(HomeSlider* slider READ slider CONSTANT)
    Q_PROPERTY(PrayerPanel* prayer READ prayer CONSTANT)
    Q_PROPERTY(Banners* banner READ banner CONSTANT)
    Q_PROPERTY(bool answered READ answered NOTIFY answerChanged)
    Q_PROPERTY(bool faultVisible READ faultVisible NOTIFY faultChanged)
    Q_PROPERTY(bool retrying READ retrying NOTIFY faultChanged)
    Q_PROPERTY(bool HGPresSliderVisible READ sliderVisible NOTIFY answerChanged)
    Q_PROPERTY(FeedListModel* lstLatestShows READ latestShows CONSTANT)
    Q_PROPERTY(QString latestShowsType READ latestShowsType NOTIFY answerChanged)
    Q_PROPERTY(bool BGVideosSliderVisible READ latestShowsVisible NOTIFY answerChanged)
    Q_PROPERTY(FeedListModel* lstProgCat1 READ block1 CONSTANT)
    Q_PROPERTY(FeedListModel* lstProgCat2 READ block2 CONSTANT)
    Q_PROPERTY(QString lblProgCat1 READ block1Title NOTIFY answerChanged)
    Q_PROPERTY(QString lblProgCat2 READ block2Title NOTIFY answerChanged)
    Q_PROPERTY(bool VGProgCat1Visible READ block1Visible NOTIFY answerChanged)
    Q_PROPERTY(bool VGProgCat2Visible READ block2Visible NOTIFY answerChanged)
    Q_PROPERTY(double lstProgCat1Height READ block1Height NOTIFY answerChanged)
    Q_PROPERTY(double lstProgCat2Height READ block2Height NOTIFY answerChanged)
    Q_PROPERTY(CountryPopupBase* countriesPopup READ countriesPopup NOTIFY countriesPopupChanged)

public:
    static constexpr double rowHeight = 145;

    explicit HomeView(const ScreenContext& context, QObject* parent = nullptr);

    HomeSlider* slider() { return m_slider; }
    PrayerPanel* prayer() { return m_prayer; }
    // The banner strip under the slider; the first load asks for its banner too.
    Banners* banner() { return m_banner; }
    bool answered() const { return m_answered; }
    // The home request failed and nothing has been shown yet: the view shows, in place of the
    // empty sections, a line that the channel could not be reached and a retry control. The toast
    // stays silent on this screen.
    bool faultVisible() const { return m_faultVisible; }
    // A retry is on its way.
    bool retrying() const { return m_retrying; }
    bool sliderVisible() const { return m_sliderVisible; }
    FeedListModel* latestShows() { return &m_latestShows; }
    QString latestShowsType() const { return m_latestShowsType; }
    bool latestShowsVisible() const { return m_latestShowsVisible; }
    FeedListModel* block1() { return &m_blocks[0].list; }
    FeedListModel* block2() { return &m_blocks[1].list; }
    QString block1Title() const { return m_blocks[0].title; }
    QString block2Title() const { return m_blocks[1].title; }
    bool block1Visible() const { return m_blocks[0].visible; }
    bool block2Visible() const { return m_blocks[1].visible; }
    double block1Height() const;
    double block2Height() const;
    int Ctrl1ID() const { return m_blocks[0].id; }
    int Ctrl2ID() const { return m_blocks[1].id; }

    // Also sets up the push and launch-address handlers.
    void init() override;
    void addedToStageHandler() override;
    void removedFromStageHandler() override;
    // The home screen has no message box.
    void Toask(const QString&, bool = true, bool = false) override { }

    void GetHomeViewData();
    // The retry control: sends the home request again.
    Q_INVOKABLE void retryHome();
    Q_INVOKABLE void GoToPCat(int block);

    // Push notifications and launch addresses.
    void OnPush(const QString& token);
    void onComming(const QVariantMap& payload);
    void onBrowserInvoke(const QStringList& arguments);

    // Opens the prayer country popup when the country list is there.
    Q_INVOKABLE void openCountriesPopupNew();
    CountryPopupBase* countriesPopup() const { return m_countriesPopup; }

signals:
    void answerChanged();
    void faultChanged();
    void countriesPopupChanged();

protected:
    void sendFirstRequests() override;

private:
    struct Block
    {
        FeedListModel list;
        QString title;
        int id = 0;
        bool visible = true;
    };

    void applyHomeAnswer(const FeedDocument& document);
    void fillBlock(Block& block, const QList<FeedRecord>& records);
    void setUpPushAndLaunch();

    HomeSlider* m_slider;
    PrayerPanel* m_prayer;
    Banners* m_banner;
    bool m_answered = false;
    bool m_faultVisible = false;
    bool m_retrying = false;
    bool m_sliderVisible = true;
    FeedListModel m_latestShows;
    QString m_latestShowsType = QStringLiteral("Program");
    bool m_latestShowsVisible = true;
    Block m_blocks[2];
    QPointer<CountryPopupBase> m_countriesPopup;
};
