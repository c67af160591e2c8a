// The scrolling behaviours of the screen base: pull-to-refresh, load-more, the showing-now slide.

#include "FrameTicker.h"
#include "Screen.h"
#include "Tween.h"
#include "app/AppMetrics.h"
#include "settings/AppSettings.h"

#include <algorithm>

// All three measures are stored before the handler runs, because it works out the distance to the
// end from them. A change of the content or viewport height alone does not run it; the next real
// move does.
void Screen::scrollPositionChanged(double y, double contentHeight, double viewportHeight)
{
    const bool moved = y != m_scrollY;
    m_scrollY = y;
    m_contentHeight = contentHeight;
    m_viewportHeight = viewportHeight;
    if (moved)
        propertyChangeHandler();
}

void Screen::setLoadingGroupHeight(double height)
{
    if (m_loadingGroupHeight == height)
        return;
    m_loadingGroupHeight = height;
    emit pullChanged();
}

// Starts the per-frame tracking of a pull. The flag stays up until endPullTracking, so a second
// start within the same pull does nothing.
void Screen::onChangeStart()
{
    if (traits().pullToRefresh == PullToRefresh::None || m_enterFrameFlag)
        return;
    m_enterFrameFlag = true;
    m_frames->start();
}

void Screen::onEnterFrame()
{
    const double v = m_scrollY;
    // Frames keep coming while the finger rests, so an unmoved position ends the work here.
    if (v == m_previousVScrollValue)
        return;
    m_previousVScrollValue = v;
    if (v < 0) {
        setState(State::Pulled);
        const bool pastTrigger = v < refreshTrigger;
        // The group's offset is the pulled distance less its own height and a scaled gap of 10. At
        // ratio 1 with a group 60 high, a pull to -100 gives 100 - 60 - 10 = 30.
        setPullState(pastTrigger ? 180 : 0,
            pastTrigger ? settings().strReleaseText : settings().strPullText,
            -v - m_loadingGroupHeight - 10 * metrics()->ratio());
    } else {
        setPullState(m_arrowRotation, m_loadText, 0);
        setState(State::Normal);
    }
}

void Screen::onMouseStop()
{
    if (!m_enterFrameFlag)
        return;
    const double v = m_scrollY;
    if (m_state == State::Loading)
        return;
    // The state comes from the last tracked frame but the position is read now, so a pull that has
    // slid back to the trigger or above it no longer refreshes.
    if (m_state == State::Pulled && v < refreshTrigger) {
        m_refreshing = true;
        setState(State::Loading);
        setPullState(m_arrowRotation, settings().strLoadingText, m_loadGroupY);
        LastIndex = 0;
        pullRefresh();
    } else {
        setState(State::Normal);
    }
    endPullTracking();
}

// Runs the same refresh as a released pull, without the frame tracking. True means the request was
// taken, also when a load is already under way and no second one is started; false means this kind
// of screen has no refresh.
bool Screen::refreshFromKeyboard()
{
    if (traits().pullToRefresh == PullToRefresh::None)
        return false;
    if (m_state == State::Loading)
        return true;
    m_refreshing = true;
    setState(State::Loading);
    setPullState(m_arrowRotation, settings().strLoadingText, m_loadGroupY);
    LastIndex = 0;
    pullRefresh();
    return true;
}

// Only the offset goes back to zero. The arrow and the text stay, so a loading text set just
// before remains.
void Screen::endPullTracking()
{
    setPullState(m_arrowRotation, m_loadText, 0);
    m_frames->stop();
    m_enterFrameFlag = false;
}

bool Screen::showingNowComing() const
{
    // The target alone would not do: a tween's target is 0 before its first play, which would read
    // as a badge sliding in.
    return m_showingNowVisible && m_showingNowSlide->target() == 0;
}

void Screen::setPullState(double arrow, const QString& text, double groupY)
{
    if (arrow == m_arrowRotation && text == m_loadText && groupY == m_loadGroupY)
        return;
    m_arrowRotation = arrow;
    m_loadText = text;
    m_loadGroupY = groupY;
    emit pullChanged();
}

void Screen::propertyChangeHandler()
{
    const ScreenTraits& t = traits();
    if (t.showingNowSlide) {
        // Taken before play, which changes the target, so that the comparison below can tell
        // whether the direction has turned. A slide out has no start hook and is announced only
        // there.
        const bool coming = showingNowComing();
        if (m_scrollY > showingNowFrom) {
            // SlideInFromLeft; its start shows the badge.
            m_showingNowSlide->play(0, [this] {
                m_showingNowVisible = true;
                emit showingNowChanged();
            });
        } else {
            m_showingNowSlide->play(-1); // SlideOutFromLeft
        }
        if (showingNowComing() != coming)
            emit showingNowChanged();
    }
    // A list asks for its next page once its end is a screen's height below the view (at its
    // own distance in a shorter view), so that the page's rows and their pictures are in before
    // a scroll reaches them.
    const double ahead = std::max<double>(t.loadMoreDistance(), m_viewportHeight);
    const bool nearEnd = distanceToEnd() <= ahead;
    if (t.loadMore == LoadMore::Flag && nearEnd && LoadMore) {
        // Lowered before the request, so further scrolling near the end cannot ask for the same
        // page again, and an answer that came at once could still raise it.
        LoadMore = false;
        loadNextPage();
    } else if (t.loadMore == LoadMore::Detaching && m_loadMoreAttached && nearEnd
        && loadMoreAllowed()) {
        detachLoadMore();
        loadNextPage();
    }
}

void Screen::flagPageArrived(int count)
{
    // An empty page leaves the flag down, which ends the paging.
    if (count > 0)
        LoadMore = true;
}

void Screen::attachLoadMore()
{
    m_loadMoreAttached = true;
}

void Screen::detachLoadMore()
{
    m_loadMoreAttached = false;
}

void Screen::furtherPageArrived(qsizetype count)
{
    // As with the flag, a page without rows leaves load-more detached, so the end of the list is
    // not asked for again.
    if (count > 0)
        attachLoadMore();
}
