#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The Arabic words of the demo catalogue: names, topics and the calendar.
namespace DemoTexts {

struct CategoryNames
{
    QString title;
    QStringList programs;
};

// The categories in the order of the strip, each with the names of its programs.
QList<CategoryNames> categories();
// Episode topics, cycled through by episode number.
QStringList topics();
QStringList presenters();
// Sentences for descriptions, cycled through by program.
QStringList sentences();

// 1 = Monday, as QDate counts.
QString weekdayName(int dayOfWeek);
QString monthName(int month);
// "الثلاثاء 12 آذار 2024"
QString longDate(QDate date);
// "12/03/2024"
QString shortDate(QDate date);
// "الربيع", "الصيف", ... by the month.
QString season(QDate date);

} // namespace DemoTexts
