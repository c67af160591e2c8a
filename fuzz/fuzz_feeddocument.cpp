// The feed answer reader over arbitrary bytes: every answer parses or is refused, and whatever
// parses can be walked through the reader's whole interface.

#include "FuzzSupport.h"
#include "feeds/FeedDocument.h"

namespace {

// Every field of `record`, and every list under each field name, a few levels down.
void walk(const FeedRecord& record, int depth)
{
    const QVariantMap fields = record.fields();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        Fuzz::check(record.text(it.key()) == it.value().toString(), "fields() agrees with text()");
        if (depth > 0) {
            for (const FeedRecord& child : record.list(it.key()))
                walk(child, depth - 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto document = FeedDocument::parse(Fuzz::bytes(data, size));
    if (!document)
        return 0;
    walk(document->root(), 6);
    // The paths the screens read, against whatever this answer holds.
    for (const char* path :
        { "controls/LatestShows/Item", "HeaderInfo/Item/ProgramName", "Item", "a//b/" }) {
        const QString p = QString::fromLatin1(path);
        document->text(p);
        Fuzz::check(document->first(p).isNull() == document->list(p).isEmpty(),
            "first() is the head of list()");
    }
    document->text(QString());
    document->list(QStringLiteral("/"));
    return 0;
}
