#include "AppHeader.h"

#include "AppMetrics.h"

namespace {

// A slide or fade already on its way to the same end goes on as it is: restarting it would
// stretch it each time, and the content's hover closes the menu again at every frame it moves.
void runTowards(QVariantAnimation& animation, double from, double to)
{
    if (animation.state() == QAbstractAnimation::Running && animation.endValue() == to)
        return;
    animation.stop();
    {
        // A stopped animation tells its value anew as its ends change: at the end of the last
        // run, the new end would be told as if reached at once, before the run starts.
        const QSignalBlocker quiet(animation);
        animation.setStartValue(from);
        animation.setEndValue(to);
    }
    animation.start();
}

} // namespace

AppHeader::AppHeader(const AppMetrics* metrics, QObject* parent)
    : QObject(parent)
    , m_metrics(metrics)
{
    for (QVariantAnimation* animation : { &m_menuSlide, &m_burgerFade })
        animation->setEasingCurve(QEasingCurve::Linear);
    m_menuSlide.setDuration(menuSlideMs);
    m_burgerFade.setDuration(burgerFadeMs);
    connect(&m_menuSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_menuOffset = value.toDouble();
        emit menuOffsetChanged();
    });
    connect(&m_burgerFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_burgerOpacity = value.toDouble();
        emit burgerOpacityChanged();
    });
    connect(metrics, &AppMetrics::metricsChanged, this, &AppHeader::followMenuWidth);
}

void AppHeader::followMenuWidth()
{
    // An open menu, or one on its way in, is wholly in view at the new width at once; one that
    // is closed or on its way out goes to 0, which holds at any width.
    const bool sliding = m_menuSlide.state() == QAbstractAnimation::Running;
    const double target = sliding ? m_menuSlide.endValue().toDouble() : m_menuOffset;
    if (target == 0 || target == -m_metrics->menuWidth())
        return;
    m_menuSlide.stop();
    m_menuOffset = -m_metrics->menuWidth();
    emit menuOffsetChanged();
}

void AppHeader::MenuSwitching(const QString& first, const QString& second, const QString& third)
{
    if (first == QLatin1String("Menu"))
        m_menuGroupVisible = true;
    if (second == QLatin1String("Logo"))
        m_logoGroupVisible = true;
    if (third == QLatin1String("Live")) {
        m_liveVisible = true;
        m_backVisible = false;
    } else if (third == QLatin1String("Back")) {
        m_liveVisible = false;
        m_backVisible = true;
    }
    emit headerChanged();
}

QString AppHeader::actionBarState() const
{
    // The logo is the title content; the burger is the navigation part; live or back the action.
    const bool content = m_logoGroupVisible;
    const bool navigation = m_menuGroupVisible;
    const bool action = m_liveVisible || m_backVisible;
    QString state = content ? QStringLiteral("titleContent") : QStringLiteral("title");
    if (action && navigation)
        state += QStringLiteral("WithActionAndNavigation");
    else if (navigation)
        state += QStringLiteral("WithNavigation");
    else if (action)
        state += QStringLiteral("WithAction");
    return state;
}

void AppHeader::ClickMenu()
{
    if (m_menuOffset == 0) {
        fadeBurger(0);
        m_burgerVisible = false;
        emit headerChanged();
        // The menu waits past the right edge; the application slides left to bring it in.
        slideMenu(-m_metrics->menuWidth());
    } else {
        CloseMyMenu();
    }
}

void AppHeader::CloseMyMenu()
{
    fadeBurger(1);
    m_burgerVisible = true;
    emit headerChanged();
    slideMenu(0);
}

void AppHeader::slideMenu(double to)
{
    runTowards(m_menuSlide, m_menuOffset, to);
}

void AppHeader::fadeBurger(double to)
{
    runTowards(m_burgerFade, m_burgerOpacity, to);
}
