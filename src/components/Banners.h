#pragma once

#include "ComponentRules.h"

#include <QUrl>

class FeedDocument;

// The banner strip: fetches the top banner when its owner, the screen that places it, loads it
// (LoadData) and opens the banner's link on a tap. Faults are ignored: the strip keeps its layout
// state.
//
// The strip is hidden until a banner arrives. The picture's box is the layout size (the width
// less 30 design units, 200 design units high) until a banner gives its own width and height;
// without them the picture keeps the layout size and is letterboxed in it.
class Banners : public ComponentRules
{
    Q_OBJECT
    // components/Banners.qml is the strip that screens place; this is its behaviour, which the
    // screen makes and hands to it.
    QML_NAMED_ELEMENT(BannerStrip)
    QML_UNCREATABLE("Banner strips are made by their screens")

    Q_PROPERTY(double AppWidth READ appWidth NOTIFY metricsChanged)
    Q_PROPERTY(double Ratio READ ratio NOTIFY metricsChanged)
    Q_PROPERTY(double MenuWidth READ menuWidth NOTIFY metricsChanged)
    Q_PROPERTY(double width READ width NOTIFY metricsChanged)
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY bannerChanged)
    Q_PROPERTY(double pictureWidth READ pictureWidth NOTIFY pictureSizeChanged)
    Q_PROPERTY(double pictureHeight READ pictureHeight NOTIFY pictureSizeChanged)
    Q_PROPERTY(bool letterboxed READ letterboxed NOTIFY bannerChanged)
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY bannerChanged)
    Q_PROPERTY(QString BannerLink1 READ bannerLink1 NOTIFY bannerChanged)

public:
    static constexpr double marginUnits = 30;
    static constexpr double layoutHeightUnits = 200;

    explicit Banners(QObject* parent = nullptr);
    explicit Banners(const ScreenContext& context, QObject* parent = nullptr);

    double appWidth() const { return m_appWidth; }
    double ratio() const { return m_ratio; }
    double menuWidth() const { return m_menuWidth; }
    double width() const { return m_width; }
    bool bannerVisible() const { return m_bannerVisible; }
    double pictureWidth() const;
    double pictureHeight() const;
    bool letterboxed() const { return !m_sized; }
    QUrl pictureSource() const { return m_pictureSource; }
    QString bannerLink1() const { return m_bannerLink1; }

    // ResizeMe, then the request for the top banner.
    void LoadData();
    void GetBanners();
    // Opens BannerLink1 with the system, once per call; an empty link opens nothing.
    Q_INVOKABLE void OpenBannerLink1();

signals:
    void metricsChanged();
    void bannerChanged();
    void pictureSizeChanged();

private:
    void start() override;
    void takeMetrics() override;
    void applyAnswer(const FeedDocument& document);

    double m_appWidth = 0;
    double m_ratio = 0;
    double m_menuWidth = 0;
    double m_width = 0;

    bool m_bannerVisible = false;
    // True once a banner has given its width and height; the box below is then its own.
    void sizePicture();

    bool m_sized = false;
    // The banner's own size, as its answer gives it.
    double m_givenWidth = 0;
    double m_givenHeight = 0;
    double m_sizedWidth = 0;
    double m_sizedHeight = 0;
    QUrl m_pictureSource;
    QString m_bannerLink1;
};
