/*
 * Holds the fixed Arabic wording as plain lists and turns a QDate into Arabic text. The word lists
 * are built anew on each call and keep no position, so cycling through them is left to the caller.
 * longDate() takes its words from weekdayName() and monthName(), which turn QDate's counting from
 * 1 into list positions from 0. An invalid date gives blanks, zeros or a default instead of an
 * error.
 */
#include "DemoTexts.h"

namespace DemoTexts {

// The sizes differ widely, from 22 programs in the first category to none in the last, so a caller
// must not assume that a category has a first program.
QList<CategoryNames> categories()
{
    return {
        { QStringLiteral("برامج حوارية"),
            { QStringLiteral("حديث الساعة"), QStringLiteral("من الذاكرة"),
                QStringLiteral("صباح الخير"), QStringLiteral("في الميزان"),
                QStringLiteral("نافذة على العالم"), QStringLiteral("أوراق ثقافية"),
                QStringLiteral("مساء الخير"), QStringLiteral("وجهاً لوجه"),
                QStringLiteral("بلا حدود"), QStringLiteral("قضايا وآراء"),
                QStringLiteral("ضيف وحكاية"), QStringLiteral("الحصاد"),
                QStringLiteral("على الطاولة"), QStringLiteral("منبر الشباب"),
                QStringLiteral("صوت الناس"), QStringLiteral("أهل الفكر"),
                QStringLiteral("ملف اليوم"), QStringLiteral("رأي آخر"),
                QStringLiteral("ليالي الشرق"), QStringLiteral("كتاب وقارئ"),
                QStringLiteral("شاشة مفتوحة"), QStringLiteral("أسئلة وأجوبة") } },
        { QStringLiteral("أطفال"),
            { QStringLiteral("حكايات جدتي"), QStringLiteral("عالم الأطفال"),
                QStringLiteral("مدرسة المرح"), QStringLiteral("رحلة إلى الفضاء"),
                QStringLiteral("أصدقاء الغابة"), QStringLiteral("ألوان وأشكال"),
                QStringLiteral("المخترع الصغير"), QStringLiteral("نجوم صغار") } },
        { QStringLiteral("دراما"),
            { QStringLiteral("بيت العائلة"), QStringLiteral("ظلال المدينة"),
                QStringLiteral("الطريق الطويل"), QStringLiteral("أيام زمان"),
                QStringLiteral("رسائل من الماضي") } },
        { QStringLiteral("برامج دينية"),
            { QStringLiteral("نور الهدى"), QStringLiteral("في رحاب القرآن"),
                QStringLiteral("سيرة وعبرة"), QStringLiteral("دعاء وتأمل") } },
        { QStringLiteral("وثائقيات"),
            { QStringLiteral("كنوز الأرض"), QStringLiteral("مدن عريقة"),
                QStringLiteral("على خطى الرحالة") } },
        // A category without programs: its first page is empty.
        { QStringLiteral("رياضة"), {} },
    };
}

// There are twelve topics, so cycling by episode number comes back to the same one after twelve
// episodes. Adding or removing one changes which topic later episode numbers fall on.
QStringList topics()
{
    return { QStringLiteral("البداية"), QStringLiteral("لقاء مع الجمهور"),
        QStringLiteral("أسرار المهنة"), QStringLiteral("ذكريات الطفولة"),
        QStringLiteral("حوار مفتوح"), QStringLiteral("من القرية إلى المدينة"),
        QStringLiteral("الكتاب والقراءة"), QStringLiteral("رحلة في التاريخ"),
        QStringLiteral("الصحة والغذاء"), QStringLiteral("شباب اليوم"),
        QStringLiteral("الفن والحياة"), QStringLiteral("ختام الموسم") };
}

QStringList presenters()
{
    return { QStringLiteral("سامر الخوري"), QStringLiteral("ليلى حداد"), QStringLiteral("رامي نصر"),
        QStringLiteral("هالة منصور"), QStringLiteral("كريم عيسى"), QStringLiteral("نادين سليمان") };
}

QStringList sentences()
{
    return {
        QStringLiteral("برنامج أسبوعي يستضيف نخبة من الضيوف للحديث عن قضايا تهم المشاهد."),
        QStringLiteral("رحلة ممتعة بين الماضي والحاضر مع حكايات من حياة الناس."),
        QStringLiteral("يقدم البرنامج فقرات متنوعة تجمع بين المعرفة والتسلية."),
        QStringLiteral("نلتقي كل أسبوع مع قصة جديدة وأسئلة يطرحها المشاهدون."),
        QStringLiteral("لقاءات وتقارير من مختلف المناطق تنقل صورة الحياة اليومية."),
    };
}

QString weekdayName(int dayOfWeek)
{
    // Static, so the list is built on the first call only. The position carries the meaning,
    // Monday first, so the order must stay.
    static const QStringList names = {
        QStringLiteral("الإثنين"),
        QStringLiteral("الثلاثاء"),
        QStringLiteral("الأربعاء"),
        QStringLiteral("الخميس"),
        QStringLiteral("الجمعة"),
        QStringLiteral("السبت"),
        QStringLiteral("الأحد"),
    };
    // value() returns an empty string for a position out of range, which operator[] does not
    // allow. An invalid QDate has weekday 0, hence position -1.
    return names.value(dayOfWeek - 1);
}

QString monthName(int month)
{
    static const QStringList names = {
        QStringLiteral("كانون الثاني"),
        QStringLiteral("شباط"),
        QStringLiteral("آذار"),
        QStringLiteral("نيسان"),
        QStringLiteral("أيار"),
        QStringLiteral("حزيران"),
        QStringLiteral("تموز"),
        QStringLiteral("آب"),
        QStringLiteral("أيلول"),
        QStringLiteral("تشرين الأول"),
        QStringLiteral("تشرين الثاني"),
        QStringLiteral("كانون الأول"),
    };
    // March is month 3 and sits at position 2; month 0 of an invalid date gives an empty name.
    return names.value(month - 1);
}

QString longDate(QDate date)
{
    // Each arg() fills the lowest marker left, so the calls must keep this order. 12 March 2024 is
    // weekday 2 and month 3, which are positions 1 and 2 in their lists.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(weekdayName(date.dayOfWeek()))
        .arg(date.day())
        .arg(monthName(date.month()))
        .arg(date.year());
}

QString shortDate(QDate date)
{
    // The month needs capital MM. Day and month are padded to two digits, and an invalid date
    // gives an empty string.
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString season(QDate date)
{
    // Seasons change with whole calendar months: 31 May is still spring and 1 June is summer.
    switch (date.month()) {
    case 3:
    case 4:
    case 5:
        return QStringLiteral("الربيع");
    case 6:
    case 7:
    case 8:
        return QStringLiteral("الصيف");
    case 9:
    case 10:
    case 11:
        return QStringLiteral("الخريف");
    // December, January and February, and also month 0 of an invalid date.
    default:
        return QStringLiteral("الشتاء");
    }
}

} // namespace DemoTexts
