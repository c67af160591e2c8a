/*
 * Holds the state of the category screen in separate parts, namely tabs, strip position, first
 * program, program on air and cards, each with its own change signal so that the view updates just
 * what changed. The view reports taps and tab widths back through the invokable methods. First
 * requests and refreshes lead to GetProgCatData(), further pages to GetProgramsData(). An answer
 * with programs is accepted only if both its generation and its category are still current.
 */
#pragma once

#include "feeds/FeedListModel.h"
#include "views/scaffold/Screen.h"

#include <QUrl>
#include <QVariantAnimation>

// The program categories screen: a strip of category tabs, the first program of the chosen
// category shown large, the others as cards paged ten at a time, and the program on air.
class ProgramCategory : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")
    Q_PROPERTY(FeedListModel* lstProgramCat READ categories CONSTANT)
    Q_PROPERTY(QVariantList tabSelected READ tabSelected NOTIFY tabsChanged)
    Q_PROPERTY(bool BGProgramsSliderVisible READ stripVisible NOTIFY tabsChanged)
    Q_PROPERTY(double stripPosition READ stripPosition NOTIFY stripPositionChanged)

    Q_PROPERTY(bool FirstShowContainerVisible READ firstVisible NOTIFY firstChanged)
    Q_PROPERTY(QUrl ImgFirstProg READ firstPicture NOTIFY firstChanged)
    Q_PROPERTY(QString lblTitle READ title_ NOTIFY firstChanged)
    Q_PROPERTY(QString lblDate READ date NOTIFY firstChanged)
    Q_PROPERTY(QString lblDescription READ description NOTIFY firstChanged)
    Q_PROPERTY(bool lastEpisodeAvailable READ lastEpisodeAvailable NOTIFY firstChanged)

    Q_PROPERTY(QString lblProgramName READ showingNowName NOTIFY showingNowDataChanged)
    Q_PROPERTY(QUrl ImgShowingNow READ showingNowPicture NOTIFY showingNowDataChanged)

    Q_PROPERTY(FeedListModel* lstLatestShows READ programs CONSTANT)
    Q_PROPERTY(QString listType READ listType CONSTANT)
    Q_PROPERTY(double listHeight READ listHeight NOTIFY listChanged)
    Q_PROPERTY(bool HGLatestShowsVisible READ listVisible NOTIFY listChanged)
    Q_PROPERTY(bool emptyCategory READ emptyCategory NOTIFY listChanged)

public:
    // Height of one card before scaling; listHeight() multiplies it by the metrics ratio.
    static constexpr double rowHeight = 145;
    static constexpr int stripScrollMs = 300;

    explicit ProgramCategory(const ScreenContext& context, QObject* parent = nullptr);

    FeedListModel* categories() { return &m_categories; }
    QVariantList tabSelected() const;
    // value() gives false for a row out of range, so such a row reads as not selected.
    bool isTabSelected(int row) const { return m_tabSelected.value(row); }
    bool stripVisible() const { return m_stripVisible; }
    double stripPosition() const { return m_stripPosition; }

    bool firstVisible() const { return m_firstVisible; }
    QUrl firstPicture() const { return m_firstPicture; }
    QString title_() const { return m_title; }
    QString date() const { return m_date; }
    QString description() const { return m_description; }
    bool lastEpisodeAvailable() const { return m_firstProgLastEpisodeId != 0; }

    QString showingNowName() const { return m_showingNowName; }
    QUrl showingNowPicture() const { return m_showingNowPicture; }

    FeedListModel* programs() { return &m_programs; }
    QString listType() const { return QStringLiteral("Program"); }
    double listHeight() const;
    bool listVisible() const { return m_listVisible; }
    bool emptyCategory() const { return m_emptyCategory; }

    // Set when the programs are asked for, not when they arrive; loadNextPage() asks for its next
    // page with it.
    int CategoryID = 0;
    // The first program's and its latest episode's identifiers, and the program showing now.
    int FirstProgID() const { return m_firstProgId; }
    int FirstProgLastEpisodeID() const { return m_firstProgLastEpisodeId; }
    int ShowingNowID() const { return m_showingNowId; }

    void GetProgCatData();
    // Asks for the page at LastIndex and does not start a list itself: for a new category,
    // startList() has to run first.
    void GetProgramsData(int catId);
    // Marks the category's tab and scrolls to it; it neither requests programs nor unmarks the
    // other tabs.
    void SelectProgCat(int catId);
    // Takes a position counted from 1, not a row; 0 and 1 both scroll to the start of the strip.
    void ProgramsCatScroller(int indexId);

    Q_INVOKABLE void lstProgramCat_clickHandler(int row);
    // The view reports the width of each tab as it lays the strip out.
    Q_INVOKABLE void tabLaidOut(int row, double width);
    Q_INVOKABLE void GoToFirstProgram();
    Q_INVOKABLE void GoToFirstProgramLastEpisode();
    Q_INVOKABLE void GoToFirstProgramOpenEpisodes();
    Q_INVOKABLE void GoToShowingNow();

signals:
    void tabsChanged();
    void stripPositionChanged();
    void firstChanged();
    void showingNowDataChanged();
    void listChanged();

protected:
    void sendFirstRequests() override { GetProgCatData(); }
    void pullRefresh() override;
    // A reload is a full refresh: it asks for the tabs again and only then for the programs.
    void reloadFresh() override { pullRefresh(); }
    void loadNextPage() override { GetProgramsData(CategoryID); }

private:
    // A tab tap or a refresh starts the list anew: pages asked for before belong to an older
    // list and are dropped when they come; paging waits for the new first page.
    void startList();
    void categoriesAnswered(const FeedDocument& document);
    // The generation and category are those of the moment the page was asked for, to be compared
    // with the current ones.
    void programsAnswered(int generation, int category, const FeedDocument& document);
    // Requires at least one record.
    void showFirstPage(const QList<FeedRecord>& records);
    void setTabSelected(int row, bool selected);
    int requestedCategory() const;

    FeedListModel m_categories;
    // One mark per row of m_categories, sized before the tabs are replaced so that the view's
    // early reports find their place.
    QList<bool> m_tabSelected;
    // 0 until the view reports a tab's width, which ProgramsCatScroller() takes as not laid out
    // yet.
    QList<double> m_tabWidths;
    // True from the start, so the strip is hidden only by an answer without tabs.
    bool m_stripVisible = true;
    double m_stripPosition = 0;
    QVariantAnimation m_stripScroll;

    bool m_firstVisible = false;
    QUrl m_firstPicture;
    QString m_title;
    QString m_date;
    QString m_description;

    QString m_showingNowName;
    QUrl m_showingNowPicture;

    // The category's programs without the first one, which the members above hold.
    FeedListModel m_programs;
    // Raised by startList(); an answer carrying an older number is dropped.
    int m_listGeneration = 0;
    bool m_listVisible = false;
    // Set by a first page without records, and reset by the next page that has some.
    bool m_emptyCategory = false;
    int m_firstProgId = 0;
    // 0 while there is none, which also turns off lastEpisodeAvailable().
    int m_firstProgLastEpisodeId = 0;
    int m_showingNowId = 0;
};
