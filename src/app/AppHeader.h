#pragma once

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class AppMetrics;

// The header bar over every screen and the side menu's slide. The header shows the menu group
// (the burger), the logo group, and either the live or the back button, as the screens switch
// them; the eight combinations are the action bar's states. ClickMenu slides the whole
// application aside by the menu's width to bring the menu in, CloseMyMenu slides it back.
class AppHeader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The header belongs to the application")

    Q_PROPERTY(bool menuGroupVisible READ menuGroupVisible NOTIFY headerChanged FINAL)
    Q_PROPERTY(bool logoGroupVisible READ logoGroupVisible NOTIFY headerChanged FINAL)
    Q_PROPERTY(bool liveVisible READ liveVisible NOTIFY headerChanged FINAL)
    Q_PROPERTY(bool backVisible READ backVisible NOTIFY headerChanged FINAL)
    Q_PROPERTY(bool burgerVisible READ burgerVisible NOTIFY headerChanged FINAL)
    Q_PROPERTY(QString actionBarState READ actionBarState NOTIFY headerChanged FINAL)
    Q_PROPERTY(double burgerOpacity READ burgerOpacity NOTIFY burgerOpacityChanged FINAL)
    Q_PROPERTY(double menuOffset READ menuOffset NOTIFY menuOffsetChanged FINAL)
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuOffsetChanged FINAL)

public:
    static constexpr int menuSlideMs = 250;
    static constexpr int burgerFadeMs = 200;

    // `metrics` gives the menu's width and must outlive the header.
    explicit AppHeader(const AppMetrics* metrics, QObject* parent = nullptr);

    bool menuGroupVisible() const { return m_menuGroupVisible; }
    bool logoGroupVisible() const { return m_logoGroupVisible; }
    bool liveVisible() const { return m_liveVisible; }
    bool backVisible() const { return m_backVisible; }
    bool burgerVisible() const { return m_burgerVisible; }
    QString actionBarState() const;
    double burgerOpacity() const { return m_burgerOpacity; }
    double menuOffset() const { return m_menuOffset; }
    bool menuOpen() const { return m_menuOffset != 0; }

    Q_INVOKABLE void MenuSwitching(const QString& first = QStringLiteral("Menu"),
        const QString& second = QStringLiteral("Logo"),
        const QString& third = QStringLiteral("Live"));
    Q_INVOKABLE void ClickMenu();
    Q_INVOKABLE void CloseMyMenu();

    // Taps on the header, forwarded by the view; the active screen listens.
    Q_INVOKABLE void tapHeaderGroup() { emit headerGroupTapped(); }
    Q_INVOKABLE void tapLogoGroup() { emit logoGroupTapped(); }

signals:
    void headerChanged();
    void burgerOpacityChanged();
    void menuOffsetChanged();
    void headerGroupTapped();
    void logoGroupTapped();

private:
    void followMenuWidth();
    void slideMenu(double to);
    void fadeBurger(double to);

    const AppMetrics* m_metrics;
    bool m_menuGroupVisible = true;
    bool m_logoGroupVisible = true;
    bool m_liveVisible = true;
    bool m_backVisible = false;
    bool m_burgerVisible = true;
    double m_burgerOpacity = 1;
    double m_menuOffset = 0;
    QVariantAnimation m_menuSlide;
    QVariantAnimation m_burgerFade;
};
