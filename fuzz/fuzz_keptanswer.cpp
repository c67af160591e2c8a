// The kept answers' entry reader over arbitrary bytes: whatever a file in the user's cache folder
// holds. The input is a key, a zero byte, then the file. An entry that is read stays within the
// limit, has a fetch time, and is exactly what writing it again gives.

#include "FuzzSupport.h"
#include "feeds/KeptAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const qsizetype split = input.indexOf('\0');
    const QByteArray key = split < 0 ? QByteArray("getAboutUs.aspx?") : input.first(split);
    const QByteArray file = split < 0 ? input : input.sliced(split + 1);
    const auto entry = KeptAnswers::decode(key, file);
    if (!entry)
        return 0;
    Fuzz::check(file.size() <= KeptAnswers::maxEntryBytes, "the entry is within its limit");
    Fuzz::check(entry->fetchedAt.isValid() && entry->fetchedAt.toMSecsSinceEpoch() > 0,
        "the entry has a fetch time");
    Fuzz::check(KeptAnswers::encode(key, entry->body, entry->fetchedAt) == file,
        "an entry read is what writing it gives");
    return 0;
}
