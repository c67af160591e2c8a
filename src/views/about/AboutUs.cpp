/*
 * Requests the about page once the screen sends its first requests, then keeps the picture address
 * and the three texts of the answer and announces them with one signal. The texts stay as
 * received; the view calls richText() with its own width to get them ready for display.
 */
#include "AboutUs.h"

#include "app/AppMetrics.h"
#include "feeds/FeedHtml.h"
#include "feeds/ScreenAnalytics.h"
#include "pictures/PictureAddress.h"
#include "settings/AppSettings.h"

AboutUs::AboutUs(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::AboutUs, context, parent)
{ }

void AboutUs::sendFirstRequests()
{
    getAboutUs();
}

void AboutUs::getAboutUs()
{
    FadeInTopLoader();
    request(Endpoint::AboutUs, {}, [this](const FeedDocument& document) {
        analytics().record(QStringLiteral("AboutUs"));
        const FeedRecord info = document.first(QStringLiteral("Info"));
        // The visit is already recorded, but m_loaded stays false and no signal goes out.
        if (info.isNull())
            return;
        m_loaded = true;
        m_picture = PictureAddress::urlIn(
            settings().ImagesLocation, info.text(QStringLiteral("AboutImage")));
        m_texts[0] = info.richText(QStringLiteral("AboutText1"));
        m_texts[1] = info.richText(QStringLiteral("AboutText2"));
        m_texts[2] = info.richText(QStringLiteral("AboutText3"));
        // Emitted last, so bindings that share this signal read the new picture and texts
        // together.
        emit aboutChanged();
    });
}

QString AboutUs::richText(const QString& html, double labelWidth) const
{
    if (html.isEmpty())
        return QString();
    return FeedHtml(settings())
        .forLabel(html, pictureFolder(), labelWidth, metrics()->appHeight(),
            FeedHtml::PictureWidths::KeepWidths);
}

QString AboutUs::pictureFolder() const
{
    return settings().ImagesLocation;
}
