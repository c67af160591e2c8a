#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ScreenKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScreenKind)

// Every screen of the app.
enum Kind {
    HomeView,
    Live,
    ProgramCategory,
    ProgramDetails,
    EpisodeView,
    NotificationsListing,
    Schedule,
    ContactUs,
    AboutUs,
};
Q_ENUM_NS(Kind)

} // namespace ScreenKinds

using ScreenKind = ScreenKinds::Kind;

// What every screen of a kind has in common: the names the footer and the header read, and the
// three arguments the screen gives the header when it is shown.
struct ScreenTraits
{
    QString name;
    QString title;
    QString menuSwitching[3];
    // Whether the screen keeps the display at the device's default orientation.
    bool locksOrientation;
};

const ScreenTraits& screenTraits(ScreenKind kind);
