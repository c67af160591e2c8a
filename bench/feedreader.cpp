// How long the feed reader takes over one large answer, against a bare QXmlStreamReader pass over
// the same bytes: the least any XML reader of that answer can do.
//
//   bench_feedreader [rounds] [records]     (default: 41 rounds, 10000 records)
//
// The answer is a program list of `records` items of seven fields each, Arabic titles, as the
// feed writes its lists (about 2.1 MB for 10,000). Each round times, in turn, the bare pass (every
// token read, nothing kept), FeedDocument::parse alone, and parse followed by the list models'
// reading of every record (FeedRecord::fields). Times are the thread's CPU time, which a busy
// machine disturbs far less than the wall clock. Prints the median of each and their ratios.

#include "feeds/FeedDocument.h"

#include <QByteArray>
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

qint64 bare(const QByteArray& body, qsizetype& sink)
{
    const qint64 start = cpuNow();
    QXmlStreamReader reader(body);
    while (!reader.atEnd())
        reader.readNext();
    sink += reader.hasError() ? 0 : reader.characterOffset();
    return cpuNow() - start;
}

qint64 parse(const QByteArray& body, int records, bool readRecords, qsizetype& sink)
{
    const qint64 start = cpuNow();
    // The reader's own pace: without the limit an endpoint sets on its records.
    const auto document = FeedDocument::parse(body, records);
    if (!document)
        qFatal("the answer did not parse");
    if (readRecords) {
        for (const FeedRecord& record : document->list(QStringLiteral("Programs/Item")))
            sink += record.fields().size();
    }
    return cpuNow() - start;
}

double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 41;
    const int records = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    const QByteArray body = answer(records);
    qsizetype sink = 0;
    std::vector<qint64> bareTimes, parseTimes, readTimes;
    for (int i = 0; i < 3; ++i) { // warm the caches and the allocator
        bare(body, sink);
        parse(body, records, true, sink);
    }
    for (int i = 0; i < rounds; ++i) {
        bareTimes.push_back(bare(body, sink));
        parseTimes.push_back(parse(body, records, false, sink));
        readTimes.push_back(parse(body, records, true, sink));
    }
    const double b = median(bareTimes), p = median(parseTimes), r = median(readTimes);
    QTextStream out(stdout);
    out << "feed reader over a " << records << "-record answer of " << body.size()
        << " bytes, medians of " << rounds << " alternating rounds, thread CPU time\n";
    out << QStringLiteral("bare QXmlStreamReader pass     %1 ms\n").arg(b, 0, 'f', 2);
    out << QStringLiteral("FeedDocument::parse            %1 ms  %2x the bare pass\n")
               .arg(p, 0, 'f', 2)
               .arg(p / b, 0, 'f', 2);
    out << QStringLiteral("parse + fields() of every item %1 ms  %2x the bare pass\n")
               .arg(r, 0, 'f', 2)
               .arg(r / b, 0, 'f', 2);
    return sink == 0 ? 1 : 0;
}
