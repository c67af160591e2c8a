/*
 * Keeps one position along a strip of pages and moves it through a single animation, shared by the
 * timed turns, the snap after a touch and the mouse wheel. The bullets are marked anew when a
 * slide reaches its end. Touch and wheel input stop the rotation timer and start it afresh, so a
 * full interval passes before the next automatic turn.
 */
#include "HomeSlider.h"

#include "app/AppMetrics.h"
#include "platform/Clock.h"
#include "theme/ThemePalette.h"

#include <algorithm>
#include <cmath>

HomeSlider::HomeSlider(const AppMetrics* metrics, Clock* clock, QObject* parent)
    : QObject(parent)
    , m_metrics(metrics)
    , m_records(this)
{
    m_animNew.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animNew, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        m_position = x.toDouble();
        emit positionChanged();
    });
    // Stopping a slide midway does not emit finished, so the mark stays as it was until a later
    // slide completes.
    connect(&m_animNew, &QVariantAnimation::finished, this, &HomeSlider::SetNewsIndexNew);

    m_knownWidth = pageWidth();
    connect(metrics, &AppMetrics::metricsChanged, this, &HomeSlider::followWidth);

    m_myInterval = clock->createTimer(this);
    connect(m_myInterval, &Timer::timeout, this, &HomeSlider::rotateTopNewsNew);
    m_myInterval->start(rotationMs);
}

double HomeSlider::pageWidth() const
{
    return m_metrics->appWidth();
}

double HomeSlider::contentWidth() const
{
    return m_records.count() * pageWidth();
}

bool HomeSlider::isAnimating() const
{
    return m_animNew.state() == QAbstractAnimation::Running;
}

QVariantList HomeSlider::bullets() const
{
    QVariantList list;
    for (int k = 0; k < maxBullets; ++k) {
        const bool marked = k == m_marked;
        list.append(QVariantMap { { QStringLiteral("visible"), m_shown[k] },
            { QStringLiteral("ringOpacity"), marked ? 1.0 : 0.0 },
            { QStringLiteral("centreColor"),
                marked ? ThemePalette::markedBullet.name() : ThemePalette::bullet.name() } });
    }
    return list;
}

void HomeSlider::SetSliderPagingSize(int count)
{
    m_topNews = count;
    // With 5 pages the first five bullets show; with 9 none do, since more pages than bullets
    // hides them all.
    for (int k = 0; k < maxBullets; ++k)
        m_shown[k] = count <= maxBullets && k < count;
    emit bulletsChanged();
}

void HomeSlider::followWidth()
{
    const double width = pageWidth();
    if (width == m_knownWidth)
        return;
    // A page number cannot be worked out from a zero width, so only the new width is remembered.
    if (m_knownWidth <= 0 || width <= 0) {
        m_knownWidth = width;
        return;
    }
    double page = m_position / m_knownWidth;
    // A turn or a snap under way ends at once on its page, in the new width.
    const bool wasAnimating = isAnimating();
    if (wasAnimating) {
        // A slide towards 800 at width 400 is heading for page 2, which at width 600 lies at 1200.
        // At rest or in a drag the fraction is kept: 600 becomes 900.
        page = std::round(m_animNew.endValue().toDouble() / m_knownWidth);
        m_animNew.stop();
    }
    m_knownWidth = width;
    m_position = page * width;
    emit positionChanged();
    // The stopped animation will not report its end, so the bullets are marked here.
    if (wasAnimating)
        SetNewsIndexNew();
}

void HomeSlider::rotateTopNewsNew()
{
    // A tick that falls in a running slide or while the screen is covered is skipped, not made up
    // later.
    if (!m_onDisplay || m_records.count() == 0 || isAnimating())
        return;
    // The last page, or anything past it: the next turn goes back to the first. Half a page of
    // slack keeps rounding from ever taking the strip beyond its end.
    const double last = contentWidth() - pageWidth();
    slideTo(m_position >= last - pageWidth() / 2 ? 0 : m_position + pageWidth(), turnMs);
}

void HomeSlider::slideTo(double target, int durationMs)
{
    m_animNew.stop();
    m_animNew.setDuration(durationMs);
    // Starting from the current position lets a new slide take over from an interrupted one
    // without a jump.
    m_animNew.setStartValue(m_position);
    m_animNew.setEndValue(target);
    m_animNew.start();
}

void HomeSlider::SetNewsIndexNew()
{
    m_marked = -1;
    const double c = contentWidth();
    if (c > 0) {
        // At position 800 in a content width of 2000 with 5 pages this gives 2, the third bullet.
        // A result past the last bullet leaves none marked.
        const long p = std::lround(m_position / c * m_topNews);
        if (p >= 0 && p < maxBullets)
            m_marked = int(p);
    }
    emit bulletsChanged();
}

double HomeSlider::snapTarget(double x, double pageWidth, double contentWidth)
{
    // Walks back from the last page, one gap between pages at a time. With five pages of 400, x =
    // 1300 lies between 1200 and 1600 and snaps to 1200; so does the midpoint 1400.
    for (int k = 1; k <= maxBullets; ++k) {
        const double a = contentWidth - k * pageWidth;
        const double b = a - pageWidth;
        if (b <= x && x <= a)
            return a - x < x - b ? a : b;
    }
    return 0;
}

void HomeSlider::topEpisodesScroller_touchInteractionStartHandler()
{
    // Both stop, or a turn would pull the strip from under the finger and overwrite the positions
    // set by dragTo.
    m_myInterval->stop();
    m_animNew.stop();
}

void HomeSlider::dragTo(double x)
{
    if (m_position == x)
        return;
    m_position = x;
    emit positionChanged();
}

void HomeSlider::topEpisodesScroller_touchInteractionEndHandler()
{
    slideTo(snapTarget(m_position, pageWidth(), contentWidth()), snapMs);
    m_myInterval->start(rotationMs);
}

void HomeSlider::turnPages(int pages)
{
    const double page = pageWidth();
    if (page <= 0 || m_records.count() == 0)
        return;
    // Counting from the target of a running slide lets quick wheel steps add up: two single steps
    // from page 0 reach page 2.
    const double from = isAnimating() ? m_animNew.endValue().toDouble() : m_position;
    const double last = std::max(0.0, contentWidth() - page);
    const double target = std::clamp((std::round(from / page) + pages) * page, 0.0, last);
    m_myInterval->stop();
    slideTo(target, snapMs);
    m_myInterval->start(rotationMs);
}
