#pragma once

#include <QString>

// The one record the app persists: the device identifier and three fields kept for the record.
struct UserPrefs
{
    QString UUID = QStringLiteral(" ");
    QString Font = QStringLiteral("Set Off");
    QString Push = QStringLiteral("Set ALL");
    QString showViews = QStringLiteral("No");

    // An identifier shorter than this counts as missing.
    static constexpr qsizetype minimumIdLength = 8;

    friend bool operator==(const UserPrefs&, const UserPrefs&) = default;
};
