/*
 * Loads the home screen: the base's first load calls sendFirstRequests(), whose answer records the
 * view and sets `answered`.
 */
#include "HomeView.h"

#include "SorvanTvMobileApp.h"
#include "feeds/ScreenViews.h"

HomeView::HomeView(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::HomeView, context, parent)
{
}

void HomeView::creationCompleteHandler()
{
    app()->ResizeMe();
    Screen::creationCompleteHandler();
}

void HomeView::removedFromStageHandler()
{
    app()->CloseMyMenu();
}

void HomeView::sendFirstRequests()
{
    GetHomeViewData();
}

void HomeView::GetHomeViewData()
{
    request(Endpoint::HomeView, {}, [this](const FeedDocument& document) {
        applyHomeAnswer(document);
    });
}

void HomeView::applyHomeAnswer(const FeedDocument&)
{
    // Recorded on the answer, not on opening, so a failed request leaves no record and a repeated
    // one adds another.
    context().screenViews->record(QStringLiteral("HomeView"));
    m_answered = true;
    emit answeredChanged();
}
