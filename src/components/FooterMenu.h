#pragma once

#include "ComponentRules.h"

#include <QColor>

// How one tab of the footer looks: marked, or in its normal look.
struct FooterTab
{
    Q_GADGET
    QML_VALUE_TYPE(footerTab)
    QML_UNCREATABLE("Footer tabs come from the footer")

    Q_PROPERTY(bool marked MEMBER marked CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(bool normalIconVisible MEMBER normalIconVisible CONSTANT)
    Q_PROPERTY(bool whiteIconVisible MEMBER whiteIconVisible CONSTANT)
    Q_PROPERTY(QColor labelColor MEMBER labelColor CONSTANT)

public:
    bool marked = false;
    QColor background = Qt::transparent;
    bool normalIconVisible = true;
    bool whiteIconVisible = false;
    QColor labelColor;

    bool operator==(const FooterTab&) const = default;
};

// The footer bar of a screen: four tabs (programs, TV grid, notifications, contact) that open
// those screens, the one of the screen that holds the footer marked. components/FooterMenu.qml
// draws it; this is its behaviour.
//
// When the footer starts it takes ViewName from the active screen's name and chooses its state
// from it, once: the footer keeps both for its life. Taps push screens and leave the side menu as
// it is.
class FooterMenu : public ComponentRules
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FooterMenuRules)

    Q_PROPERTY(QString ViewName READ viewName NOTIFY stateChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(FooterTab programsTab READ programsTab NOTIFY stateChanged)
    Q_PROPERTY(FooterTab tvGridTab READ tvGridTab NOTIFY stateChanged)
    Q_PROPERTY(FooterTab notificationsTab READ notificationsTab NOTIFY stateChanged)
    Q_PROPERTY(FooterTab contactTab READ contactTab NOTIFY stateChanged)

public:
    enum Tab { Programs, TVGrid, Notifications, Contact };
    Q_ENUM(Tab)

    explicit FooterMenu(QObject* parent = nullptr);

    QString viewName() const { return m_viewName; }
    // "Program", "Schedule", "Notifications", "ContactUs" or "Other"; "Program" until started.
    QString state() const { return m_state; }
    QColor background() const;
    FooterTab tab(Tab which) const;
    FooterTab programsTab() const { return tab(Programs); }
    FooterTab tvGridTab() const { return tab(TVGrid); }
    FooterTab notificationsTab() const { return tab(Notifications); }
    FooterTab contactTab() const { return tab(Contact); }

    // Programs opens the first category from every screen, also from a programs screen; the
    // other three open their screen unless the footer belongs to it.
    Q_INVOKABLE void goPrograms();
    Q_INVOKABLE void goTVGrid();
    Q_INVOKABLE void goNotifications();
    Q_INVOKABLE void goContact();

signals:
    void stateChanged();

private:
    void start() override;

    QString m_viewName;
    QString m_state = QStringLiteral("Program");
};
