#pragma once

#include <QDir>
#include <QObject>
#include <functional>

class ContactField;
class ContactUs;
class EpisodeView;
class LaunchEvents;
class NotificationsListing;
class ProgramDetails;
class Schedule;
class QQuickItem;
class QQuickWindow;
class SorvanTvMobileApp;

// Walks the app through its screens and writes a PNG of each once its answers have arrived and
// its fades have ended, at the window's size. Each screen is also looked over for layout faults
// (LayoutProbe), for faults of its tappable controls (ControlProbe) and walked with the keyboard
// alone (KeyboardWalk); the faults are logged as warnings. A few steps press their control from
// the keyboard, as a user without a mouse does. Emits finished(true) when every picture is written
// and no screen had a fault.
class Tour : public QObject
{
    Q_OBJECT
public:
    Tour(SorvanTvMobileApp* app, QQuickWindow* window, QDir directory, QObject* parent = nullptr);

    // The calendar file the tour saves its reminders into, in its folder: the app must be made
    // with a save dialog that answers so (TourSaveDialog).
    static constexpr const char* calendarFile = "25-reminders-calendar.ics";

    void start();
    // Adds a last step: `arguments` arrive as a launch of the app by address, and the screen the
    // address opens is pictured once it has its answer.
    void openLaunchAddressAtTheEnd(LaunchEvents* launch, const QStringList& arguments);

    // Adds the last steps: the network goes (`setOnline(false)`) and each screen is pictured with
    // the answers kept from the steps before and its offline line; then the network comes back
    // and the last screen's retry brings its fresh answer.
    void showOfflineAtTheEnd(std::function<void(bool online)> setOnline);

signals:
    void finished(bool ok);

private:
    struct Step
    {
        QString file;
        std::function<void()> action;
        // True once the step's screen has what it waits for.
        std::function<bool()> ready;
    };

    void runStep();
    void waitUntilSettled();
    void capture();
    QQuickItem* item(const QString& objectName) const;
    EpisodeView* episode() const;
    ProgramDetails* details() const;
    NotificationsListing* notifications() const;
    ContactUs* contact() const;
    static void typeInto(ContactUs* form, ContactField* field, const QString& text);
    Schedule* schedule() const;
    bool scheduleShows(int day) const;
    void scrollToCardOnAir();
    void keyboardPress(const QString& objectName, int key);
    void scrollToEnd(const QString& scroller);
    void scrollToStart(const QString& scroller);
    bool scrollTo(const QString& objectName);

    SorvanTvMobileApp* m_app;
    QQuickWindow* m_window;
    QDir m_directory;
    QList<Step> m_steps;
    int m_current = -1;
    int m_waitedMs = 0;
    int m_faults = 0;
};
