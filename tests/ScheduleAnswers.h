#pragma once

#include <QByteArray>
#include <functional>

// One day of a schedule dates answer: its title and its text ("8 كانون الثاني").
struct ScheduleDay
{
    QByteArray title;
    QByteArray text;
};

// A schedule dates answer: the fifteen days under the names the feed gives them, day i (0 to 14)
// as `day(i)` makes it; `after` follows the days.
inline QByteArray scheduleDatesAnswer(
    const std::function<ScheduleDay(int)>& day, const QByteArray& after = {})
{
    const char* const names[] = { "FirstDay", "SecondDay", "ThirdDay", "FourthDay", "FifthDay",
        "SixthDay", "Yesterday", "Today", "Tomorrow", "TenthDay", "EleventhDay", "TwelfthDay",
        "ThirteenthDay", "FourteenthDay", "FifteenthDay" };
    QByteArray xml = "<R>";
    for (int i = 0; i < 15; ++i) {
        const QByteArray name = names[i];
        const ScheduleDay shown = day(i);
        xml += "<Day><" + name + ">" + shown.title + "</" + name + "><" + name + "Text>"
            + shown.text + "</" + name + "Text></Day>";
    }
    return xml + after + "</R>";
}
