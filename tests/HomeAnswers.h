/*
 * Builds a home document as text, one list after another, from the counts the caller gives. A
 * shared helper repeats an item maker for i from 1 to the count, and a second lambda makes the
 * item maker for a category. A count of 0 leaves its container in place but empty.
 */
#pragma once

#include <QByteArray>
#include <QString>

// Home answers of a chosen shape: `slides` slider pages, `latest` latest shows and two blocks.
inline QByteArray homeAnswer(
    int slides, int latest, int block1, int block2, int category1 = 4, int category2 = 9)
{
    auto items = [](int count, auto item) {
        QString xml;
        for (int i = 1; i <= count; ++i)
            xml += item(i);
        return xml;
    };
    const auto program = [](int category) {
        return [category](int i) {
            // Each arg() fills every place of the lowest marker left, so one number serves several
            // fields: item 3 of category 4 gets ID 403 and picture p403-800x450.png. Two blocks of
            // the same category repeat ids.
            return QStringLiteral("<Item><ID>%1</ID><Title>برنامج %1</Title>"
                                  "<Thumbnail>p%1-800x450.png</Thumbnail>"
                                  "<CategoryTitle>فئة %2</CategoryTitle>"
                                  "<CategoryID>%2</CategoryID></Item>")
                .arg(category * 100 + i)
                .arg(category);
        };
    };
    const QString xml = QStringLiteral("<Home><controls>") + QStringLiteral("<controlPres1>")
        + items(slides,
            [](int i) {
                return QStringLiteral("<Item><ID>%1</ID><LastEpisodeID>%1%1</LastEpisodeID>"
                                      "<Title>شريحة %1</Title></Item>")
                    .arg(i);
            })
        + QStringLiteral("</controlPres1><LatestShows>")
        + items(latest,
            [](int i) {
                // Latest ids start at 501, so a block of category 5 would share them.
                return QStringLiteral("<Item><ID>%1</ID><ProgramId>7</ProgramId>"
                                      "<Thumbnail>latest.png</Thumbnail></Item>")
                    .arg(500 + i);
            })
        + QStringLiteral("</LatestShows><control1>") + items(block1, program(category1))
        + QStringLiteral("</control1><control2>") + items(block2, program(category2))
        + QStringLiteral("</control2></controls></Home>");
    return xml.toUtf8();
}
