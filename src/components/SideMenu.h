#pragma once

#include "ComponentRules.h"

#include <QColor>
#include <memory>

// The side menu of a screen: the entries that lead to the main screens, the channel's site and its
// four social pages, and the close area. components/SideMenu.qml draws it; this is its behaviour.
//
// Choosing an entry closes the menu first, then sets myPage, then 420 ms later (on the platform
// clock) opens it: GoToPage for a screen key, GoToUrlPage for an address. The delayed call reads
// myPage as it is when the call runs, and it runs even when the menu has gone with its screen in
// the meantime: a second choice within the delay redirects the first one.
//
// When the menu starts it takes MenuWidth and AppHeight as its size, then runs ResizeMe.
class SideMenu : public ComponentRules
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SideMenuRules)

    Q_PROPERTY(QString myPage READ myPage NOTIFY myPageChanged)
    Q_PROPERTY(double width READ width NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height NOTIFY sizeChanged)
    Q_PROPERTY(QColor labelColor READ labelColor CONSTANT)
    Q_PROPERTY(QColor homeLabelColor READ homeLabelColor NOTIFY labelColorsChanged)
    Q_PROPERTY(
        QColor notificationsLabelColor READ notificationsLabelColor NOTIFY labelColorsChanged)
    Q_PROPERTY(bool homeChosen READ homeChosen NOTIFY labelColorsChanged)
    Q_PROPERTY(bool notificationsChosen READ notificationsChosen NOTIFY labelColorsChanged)

public:
    static constexpr int delayMs = 420;

    explicit SideMenu(QObject* parent = nullptr);
    ~SideMenu() override;

    QString myPage() const;
    double width() const { return m_width; }
    double height() const { return m_height; }
    // The entries' text colour on the menu's dark background.
    QColor labelColor() const;
    // "#490232" once the home entry was chosen, for the rest of the menu's life.
    QColor homeLabelColor() const;
    // "#490232" once the notifications entry was chosen, for the rest of the menu's life.
    QColor notificationsLabelColor() const;
    bool homeChosen() const { return m_homeChosen; }
    bool notificationsChosen() const { return m_notificationsChosen; }

    // The entries, in the menu's order.
    Q_INVOKABLE void GoToSorvanWebsite();
    Q_INVOKABLE void GotoHome();
    Q_INVOKABLE void GotoPrograms();
    Q_INVOKABLE void GotoSchedule();
    // The reminders the user has set, in the menu right after the schedule they are set on.
    Q_INVOKABLE void GotoReminders();
    Q_INVOKABLE void hgroup1_clickHandler();
    Q_INVOKABLE void GotoContactUs();
    Q_INVOKABLE void GotoAboutUs();
    Q_INVOKABLE void GotoInstagramL();
    Q_INVOKABLE void GotoYoutubeL();
    Q_INVOKABLE void GotoTwitterL();
    Q_INVOKABLE void GotoFacebookL();
    // The close area: a tap, a touch starting on it or moving over it. Opens nothing.
    Q_INVOKABLE void CloseMyMenu();

    // Pushes the screen of the key in myPage; an unknown key pushes a home screen.
    void GoToPage();
    // Asks the system to open the address in myPage; a failure is ignored.
    void GoToUrlPage();

signals:
    void myPageChanged();
    void sizeChanged();
    void labelColorsChanged();

private:
    struct Destination;
    enum class Then { Page, UrlPage };

    void start() override;
    void takeMetrics() override;
    // Closes the menu and sets myPage: the first two steps of every entry.
    void choose(const QString& page);
    void later(Then then);

    // Shared with the delayed calls, which may outlive the menu.
    std::shared_ptr<Destination> m_destination;
    double m_width = 0;
    double m_height = 0;
    bool m_homeChosen = false;
    bool m_notificationsChosen = false;
};
