#pragma once

#include <QByteArray>

// A schedule dates answer: the fifteen days under the names the feed gives them, each titled
// "يوم" with the text "<n> <month>", n counting from `firstDay`; `after` follows the days.
inline QByteArray scheduleDatesAnswer(
    int firstDay, const QByteArray& month, const QByteArray& after = {})
{
    const char* const names[] = { "FirstDay", "SecondDay", "ThirdDay", "FourthDay", "FifthDay",
        "SixthDay", "Yesterday", "Today", "Tomorrow", "TenthDay", "EleventhDay", "TwelfthDay",
        "ThirteenthDay", "FourteenthDay", "FifteenthDay" };
    QByteArray xml = "<R>";
    for (int i = 0; i < 15; ++i) {
        const QByteArray name = names[i];
        xml += "<Day><" + name + ">يوم</" + name + "><" + name + "Text>"
            + QByteArray::number(firstDay + i) + " " + month + "</" + name + "Text></Day>";
    }
    return xml + after + "</R>";
}
