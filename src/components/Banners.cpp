#include "Banners.h"

#include "app/AppMetrics.h"
#include "feeds/FeedClient.h"
#include "pictures/PictureAddress.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"

Banners::Banners(QObject* parent)
    : ComponentRules(parent)
{ }

Banners::Banners(const ScreenContext& context, QObject* parent)
    : ComponentRules(parent)
{
    setContext(context);
}

void Banners::start()
{
    ResizeMe();
}

double Banners::pictureWidth() const
{
    return m_sized ? m_sizedWidth : m_appWidth - marginUnits * m_ratio;
}

double Banners::pictureHeight() const
{
    return m_sized ? m_sizedHeight : layoutHeightUnits * m_ratio;
}

void Banners::takeMetrics()
{
    if (m_appWidth == metrics()->appWidth() && m_ratio == metrics()->ratio()
        && m_menuWidth == metrics()->menuWidth())
        return;
    m_appWidth = metrics()->appWidth();
    m_ratio = metrics()->ratio();
    m_menuWidth = metrics()->menuWidth();
    m_width = m_menuWidth;
    emit metricsChanged();
    // A desktop window is resized at any time: a sized picture follows the new width by the
    // rule it was sized by, as it would have been had its answer come at this width.
    if (m_sized)
        sizePicture();
    emit pictureSizeChanged();
}

void Banners::sizePicture()
{
    m_sizedWidth = m_appWidth - marginUnits * m_ratio;
    m_sizedHeight = m_givenWidth > m_appWidth ? m_givenHeight * m_ratio
                                              : m_appWidth * m_givenHeight / m_givenWidth;
}

void Banners::LoadData()
{
    ResizeMe();
    GetBanners();
}

void Banners::GetBanners()
{
    if (!hasContext())
        return;
    // A fault leaves the strip as it is.
    feeds()->post(Endpoint::Banners,
        { { QStringLiteral("Position1"), QStringLiteral("MobileBannerTop") } }, this,
        [this](const FeedDocument& document) { applyAnswer(document); });
}

void Banners::applyAnswer(const FeedDocument& document)
{
    const FeedRecord item = document.first(QStringLiteral("Banners/Banner1/Item"));
    if (item.isNull()) {
        m_bannerVisible = false;
        emit bannerChanged();
        return;
    }

    // Sizes that are missing, unreadable or not positive count as not given.
    const double w = item.text(QStringLiteral("Width")).toDouble();
    const double h = item.text(QStringLiteral("Height")).toDouble();
    m_sized = w > 0 && h > 0;
    if (m_sized) {
        m_givenWidth = w;
        m_givenHeight = h;
        sizePicture();
    }
    emit pictureSizeChanged();

    m_pictureSource = PictureAddress::urlIn(
        settings()->BannersImagesLocation, item.text(QStringLiteral("FileName")));
    m_bannerLink1 = item.text(QStringLiteral("Link"));
    m_bannerVisible = true;
    emit bannerChanged();
}

void Banners::OpenBannerLink1()
{
    if (m_bannerLink1.isEmpty() || !hasContext() || !platform()->opener)
        return;
    try {
        platform()->opener->open(QUrl(m_bannerLink1));
    } catch (...) {
        // The system could not open it; the strip carries on.
    }
}
