// How long the feed reader takes over an answer, against a bare QXmlStreamReader pass over the
// same bytes: the least any XML reader of that answer can do. Three answers: a home answer of
// about 10 KB and a 100-record list, the sizes the app reads, and one large list.
//
//   bench_feedreader [rounds] [records]     (default: 41 rounds, 10000 records)
//
// The large answer is a program list of `records` items of seven fields each, Arabic titles, as the
// feed writes its lists (about 2.1 MB for 10,000). Each round times, in turn, the bare pass (every
// token read, nothing kept), FeedDocument::parse alone, and parse followed by the list models'
// reading of every record (FeedRecord::fields). Times are the thread's CPU time, which a busy
// machine disturbs far less than the wall clock. Prints the median of each and their ratios.

#include "feeds/FeedDocument.h"
#include "netrules/ResourceLimits.h"

#include <QByteArray>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Nanoseconds of CPU time this thread has used.
qint64 cpuNow()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

QByteArray answer(int records)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProgramsFromCategory><Programs>";
    for (int i = 0; i < records; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<Item><ID>" + n + "</ID><Title>" + QStringLiteral("حلقة رقم ").toUtf8() + n
            + "</Title><Thumbnail>episode" + n + ".png</Thumbnail><ProgramId>12</ProgramId>"
            + "<LastEpisodeID>345</LastEpisodeID><PublishingDate>16/02/2024</PublishingDate>"
            + "<Type>Episode</Type></Item>";
    }
    return xml + "</Programs></ProgramsFromCategory>";
}

// A home answer as the feed writes it: five slides, ten latest shows and two blocks of eight
// programs, about 10 KB.
QByteArray homeAnswer()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><HomeView><controls>";
    auto items = [&](const char* list, int count, int first, bool category) {
        xml += QByteArray("<") + list + ">";
        for (int i = first; i < first + count; ++i) {
            const QByteArray n = QByteArray::number(i);
            xml += "<Item><ID>" + n + "</ID><ProgramId>" + n + "</ProgramId><LastEpisodeID>"
                + QByteArray::number(i * 10) + "</LastEpisodeID><Title>"
                + QStringLiteral("برنامج رقم ").toUtf8() + n + "</Title><EpisodeTitle>"
                + QStringLiteral("الحلقة الأخيرة من البرنامج ").toUtf8() + n
                + "</EpisodeTitle><PublishingDate>16/02/2024</PublishingDate><Thumbnail>program" + n
                + ".jpg</Thumbnail>";
            if (category)
                xml += "<CategoryTitle>" + QStringLiteral("برامج دينية").toUtf8()
                    + "</CategoryTitle><CategoryID>4</CategoryID>";
            xml += "</Item>";
        }
        xml += QByteArray("</") + list + ">";
    };
    items("controlPres1", 5, 1, false);
    items("LatestShows", 10, 100, false);
    items("control1", 8, 200, true);
    items("control2", 8, 300, true);
    return xml + "</controls></HomeView>";
}

qint64 bare(const QByteArray& body, qsizetype& sink)
{
    const qint64 start = cpuNow();
    QXmlStreamReader reader(body);
    while (!reader.atEnd())
        reader.readNext();
    sink += reader.hasError() ? 0 : reader.characterOffset();
    return cpuNow() - start;
}

qint64 parse(const QByteArray& body, int records, const QStringList& lists, bool readRecords,
    qsizetype& sink)
{
    const qint64 start = cpuNow();
    // `records` bounds the elements directly inside one element: the app's own bound for the
    // answers of its sizes, the large list's own length for it.
    const auto document = FeedDocument::parse(body, records);
    if (!document)
        qFatal("the answer did not parse");
    if (readRecords) {
        for (const QString& path : lists) {
            for (const FeedRecord& record : document->list(path))
                sink += record.fields().size();
        }
    }
    return cpuNow() - start;
}

double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2] / 1e6;
}

// Times `repeat` readings of `body` in each of `rounds` rounds, the three ways in turn, and
// prints the medians of one reading.
void measure(const QString& what, const QByteArray& body, int records, const QStringList& lists,
    int rounds, int repeat, qsizetype& sink)
{
    std::vector<qint64> bareTimes, parseTimes, readTimes;
    for (int i = 0; i < 3; ++i) { // warm the caches and the allocator
        bare(body, sink);
        parse(body, records, lists, true, sink);
    }
    for (int i = 0; i < rounds; ++i) {
        qint64 b = 0, p = 0, r = 0;
        for (int k = 0; k < repeat; ++k)
            b += bare(body, sink);
        for (int k = 0; k < repeat; ++k)
            p += parse(body, records, lists, false, sink);
        for (int k = 0; k < repeat; ++k)
            r += parse(body, records, lists, true, sink);
        bareTimes.push_back(b / repeat);
        parseTimes.push_back(p / repeat);
        readTimes.push_back(r / repeat);
    }
    const double b = median(bareTimes), p = median(parseTimes), r = median(readTimes);
    QTextStream out(stdout);
    out << "feed reader over " << what << " of " << body.size() << " bytes, medians of " << rounds
        << " alternating rounds of " << repeat << " readings, thread CPU time of one reading\n";
    out << QStringLiteral("  bare QXmlStreamReader pass     %1 ms\n").arg(b, 0, 'f', 3);
    out << QStringLiteral("  FeedDocument::parse            %1 ms  %2x the bare pass\n")
               .arg(p, 0, 'f', 3)
               .arg(p / b, 0, 'f', 2);
    out << QStringLiteral("  parse + fields() of every item %1 ms  %2x the bare pass\n")
               .arg(r, 0, 'f', 3)
               .arg(r / b, 0, 'f', 2);
}

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 41;
    const int records = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    const QStringList programs { QStringLiteral("Programs/Item") };
    qsizetype sink = 0;
    // The sizes the app reads: a home answer and a long page of a list, then a large list.
    measure(QStringLiteral("a home answer (5 slides, 10 latest shows, 2 blocks of 8)"),
        homeAnswer(), ResourceLimits::answerRecords,
        { QStringLiteral("controls/controlPres1/Item"), QStringLiteral("controls/LatestShows/Item"),
            QStringLiteral("controls/control1/Item"), QStringLiteral("controls/control2/Item") },
        rounds, 200, sink);
    measure(QStringLiteral("a 100-record answer"), answer(100), ResourceLimits::answerRecords,
        programs, rounds, 100, sink);
    measure(QStringLiteral("a %1-record answer").arg(records), answer(records), records, programs,
        rounds, 1, sink);
    return sink == 0 ? 1 : 0;
}
