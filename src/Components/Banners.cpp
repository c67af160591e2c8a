/*
 * Fetches one banner record from the feed and turns it into what a view shows: a picture address,
 * its size, a link and whether the strip is visible. Work begins once, when the application is set
 * and the component is complete, whichever comes last. The application's metrics arrive through
 * takeMetrics, and the feed's answer through applyAnswer, which combines the record's size with
 * those metrics. A tap leaves through the platform's opener.
 */
#include "Banners.h"

#include "SorvanTvMobileApp.h"
#include "feeds/FeedClient.h"

Banners::Banners(QObject* parent)
    : QObject(parent)
{ }

void Banners::setApp(SorvanTvMobileApp* app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    if (m_app)
        connect(m_app, &SorvanTvMobileApp::metricsChanged, this, &Banners::takeMetrics);
    emit appChanged();
    startWhenReady();
}

void Banners::classBegin()
{
    m_complete = false;
}

void Banners::componentComplete()
{
    m_complete = true;
    startWhenReady();
}

void Banners::startWhenReady()
{
    if (m_started || !m_complete || !m_app)
        return;
    m_started = true;
    ResizeMe();
    LoadData();
}

double Banners::pictureWidth() const
{
    return m_sized ? m_sizedWidth : m_appWidth - marginUnits * m_ratio;
}

double Banners::pictureHeight() const
{
    return m_sized ? m_sizedHeight : layoutHeightUnits * m_ratio;
}

void Banners::ResizeMe()
{
    if (m_app)
        m_app->ResizeMe();
    takeMetrics();
}

void Banners::takeMetrics()
{
    if (!m_app)
        return;
    // The application's ResizeMe already brings the new values here through metricsChanged, so the
    // direct call from ResizeMe then finds them equal and emits nothing twice.
    if (m_appWidth == m_app->appWidth() && m_ratio == m_app->ratio()
        && m_menuWidth == m_app->menuWidth())
        return;
    m_appWidth = m_app->appWidth();
    m_ratio = m_app->ratio();
    m_menuWidth = m_app->menuWidth();
    m_width = m_menuWidth;
    emit metricsChanged();
    // A size taken from a record stays fixed until the next answer, so new metrics change the
    // picture only while no such size is held.
    if (!m_sized)
        emit pictureSizeChanged();
}

void Banners::LoadData()
{
    ResizeMe();
    GetBanners();
}

void Banners::GetBanners()
{
    if (!m_app)
        return;
    // A fault leaves the strip as it is.
    m_app->feeds()->post(Endpoint::Banners,
        { { QStringLiteral("Position1"), QStringLiteral("MobileBannerTop") } }, this,
        [this](const FeedDocument& document) { applyAnswer(document); });
}

void Banners::applyAnswer(const FeedDocument& document)
{
    const FeedRecord item = document.first(QStringLiteral("Banners/Banner1/Item"));
    if (item.isNull()) {
        // Only the visibility changes here; the last picture, size and link stay in place.
        m_bannerVisible = false;
        emit bannerChanged();
        return;
    }

    // Sizes that are missing, unreadable or not positive count as not given.
    const double w = item.text(QStringLiteral("Width")).toDouble();
    const double h = item.text(QStringLiteral("Height")).toDouble();
    m_sized = w > 0 && h > 0;
    if (m_sized) {
        m_sizedWidth = m_appWidth - marginUnits * m_ratio;
        // With an application width of 750 and a ratio of 1, a 600 by 120 record gives 750 * 120 /
        // 600 = 150, while a 1500 by 300 one is wider than the application and gives 300 * 1 =
        // 300.
        m_sizedHeight = w > m_appWidth ? h * m_ratio : m_appWidth * h / w;
    }
    emit pictureSizeChanged();

    m_pictureSource
        = QUrl(m_app->settings().BannersImagesLocation + item.text(QStringLiteral("FileName")));
    m_bannerLink1 = item.text(QStringLiteral("Link"));
    m_bannerVisible = true;
    emit bannerChanged();
}

void Banners::OpenBannerLink1()
{
    if (m_bannerLink1.isEmpty() || !m_app || !m_app->platform().opener)
        return;
    try {
        m_app->platform().opener->open(QUrl(m_bannerLink1));
    } catch (...) {
        // The system could not open it; the strip carries on.
    }
}
