/*
 * Lists the app's screens in one enum that QML sees as ScreenKind and C++ reaches through an alias
 * of that name.
 */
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
    RemindersListing,
};
Q_ENUM_NS(Kind)

} // namespace ScreenKinds

using ScreenKind = ScreenKinds::Kind;
