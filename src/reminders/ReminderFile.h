#pragma once

#include "Reminder.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// Reads and writes the reminders file "reminders.json" in the app's private folder, the way the
// device identity is kept (PrivateFile: whole, atomic, private, never through a link).
//
// The reader takes the file for ours only when it holds at most maximumCount reminders, each with
// a whole-number program identifier, a title of at most maximumTitleLength characters and a start
// written as an ISO date and time of at most maximumStartLength characters, and, when it has one,
// the schedule day it is listed under as an ISO date ("2026-01-15", maximumDayLength characters).
// Anything else (cut short, another format or version, a field too long, a start that is no time,
// a day that is no date) reads as no reminders at all: a file that breaks one rule is not ours,
// and none of it is trusted. A reminder written before the day was kept has none; so has one
// read by an app that did not keep it, which writes it back without.
//
// The file also keeps how long before a start its notice comes (the lead, in minutes: one of
// leadChoices, defaultLeadMinutes in a file that does not say).
class ReminderFile
{
public:
    static constexpr const char* fileName = "reminders.json";
    // The schedule shows eight days to come of some ten programs each.
    static constexpr int maximumCount = 200;
    static constexpr int maximumTitleLength = 200;
    static constexpr int maximumStartLength = 40;
    static constexpr int maximumDayLength = 10;
    // Two hundred titles at their longest, written out, with room to spare.
    static constexpr qsizetype maximumFileSize = 512 * 1024;
    static constexpr int defaultLeadMinutes = 5;
    static constexpr std::array<int, 5> leadChoices { 0, 5, 10, 15, 30 };
    static bool isLeadChoice(int minutes);

    explicit ReminderFile(QString directory);

    // No reminders when the file is missing or not ours; `leadMinutes`, when given, gets the
    // file's lead (the default then).
    QList<Reminder> read(int* leadMinutes = nullptr) const;
    // False when the file could not be written; it then holds what it held.
    bool write(const QList<Reminder>& reminders, int leadMinutes = defaultLeadMinutes) const;
    // One change against what another app on the same folder may have written meanwhile: under
    // the file's lock, the reminders read from the file go through `change` and what it gives is
    // written. That list, or nothing when the lock could not be had or the write failed (the file
    // then holds what it held). The lead becomes `leadMinutes` when given, and stays as the file
    // had it otherwise; `leadWritten` gets the one written.
    using Change = std::function<QList<Reminder>(QList<Reminder> stored)>;
    std::optional<QList<Reminder>> update(const Change& change,
        std::optional<int> leadMinutes = std::nullopt, int* leadWritten = nullptr) const;

    QString filePath() const;

    static QByteArray encode(
        const QList<Reminder>& reminders, int leadMinutes = defaultLeadMinutes);
    // Nothing when `bytes` break a rule of the file.
    static std::optional<QList<Reminder>> decode(
        const QByteArray& bytes, int* leadMinutes = nullptr);

private:
    QString m_directory;
};
