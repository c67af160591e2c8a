#pragma once

#include "feeds/FeedListModel.h"

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class Clock;
class AppMetrics;
class Timer;

// The home screen's slider: one program page per application width, paging bullets for up to
// seven pages, a turn every 10 s and a snap to a page when a touch ends.
//
// Positions run from 0 (the first page) to C - W (the last page), where W is the application's
// width and C the content width; the view maps them onto its right-to-left strip. When the width
// changes, the position keeps its page: it is counted in pages of the new width.
class HomeSlider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the home screen")
    Q_PROPERTY(FeedListModel* lstTopNews READ records CONSTANT)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(int TopNews READ topNews NOTIFY bulletsChanged)
    Q_PROPERTY(QVariantList bullets READ bullets NOTIFY bulletsChanged)

public:
    static constexpr int rotationMs = 10'000;
    static constexpr int turnMs = 1'000;
    static constexpr int snapMs = 300;
    static constexpr int maxBullets = 7;

    HomeSlider(const AppMetrics* metrics, Clock* clock, QObject* parent);

    FeedListModel* records() { return &m_records; }
    double position() const { return m_position; }
    int topNews() const { return m_topNews; }
    QVariantList bullets() const;
    bool isBulletShown(int k) const { return m_shown[k]; }
    int markedBullet() const { return m_marked; }
    bool isAnimating() const;

    // Whether the home screen is on the display; the rotation turns nothing while it is covered.
    void setOnDisplay(bool on) { m_onDisplay = on; }

    void SetSliderPagingSize(int count);
    void rotateTopNewsNew();
    void SetNewsIndexNew();

    // The target of a snap from position x: the nearer page boundary among the last seven pages
    // (half-way goes to the one nearer the start), or 0 beyond the last page or further back.
    static double snapTarget(double x, double pageWidth, double contentWidth);

    Q_INVOKABLE void topEpisodesScroller_touchInteractionStartHandler();
    // The finger has moved the strip to `x`.
    Q_INVOKABLE void dragTo(double x);
    Q_INVOKABLE void topEpisodesScroller_touchInteractionEndHandler();
    // The mouse wheel turns the slider by whole pages (later pages for positive `pages`), from
    // the page in view or the one a turn under way goes to, and never past either end; the
    // next automatic turn comes a rotation after it.
    Q_INVOKABLE void turnPages(int pages);

signals:
    void positionChanged();
    void bulletsChanged();

private:
    double pageWidth() const;
    double contentWidth() const;
    void followWidth();
    void slideTo(double target, int durationMs);

    const AppMetrics* m_metrics;
    FeedListModel m_records;
    Timer* m_myInterval;
    QVariantAnimation m_animNew;
    double m_position = 0;
    int m_topNews = 5;
    bool m_shown[maxBullets] = {};
    // The first page is marked until the first slide animation ends.
    int m_marked = 0;
    bool m_onDisplay = true;
    // The page width the position is counted in.
    double m_knownWidth = 0;
};
