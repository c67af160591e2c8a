// The picture disk cache's entry reader over arbitrary bytes: whatever a file in the cache
// folder holds. An entry that is read stays within the limits, names an absolute address, and
// reads back the same once written again.

#include "FuzzSupport.h"
#include "pictures/PictureDiskEntry.h"

#include <QDateTime>
#include <QNetworkRequest>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto entry = PictureDiskEntry::decode(Fuzz::bytes(data, size));
    if (!entry)
        return 0;
    Fuzz::check(
        entry->body.size() <= PictureDiskEntry::maxBodyBytes, "the body is within its limit");
    Fuzz::check(entry->metaData.rawHeaders().size() <= PictureDiskEntry::maxHeaders,
        "the headers are within their limit");
    Fuzz::check(entry->metaData.url().isValid() && !entry->metaData.url().isRelative(),
        "the address is absolute");
    const int status
        = entry->metaData.attributes().value(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Fuzz::check(status >= 100 && status <= 599, "the status is a status");
    const auto again = PictureDiskEntry::encode(entry->metaData, entry->body);
    Fuzz::check(again.has_value(), "an entry read can be written");
    const auto back = PictureDiskEntry::decode(*again);
    Fuzz::check(back && back->body == entry->body && back->metaData.url() == entry->metaData.url()
            && back->metaData.rawHeaders() == entry->metaData.rawHeaders()
            && back->metaData.expirationDate() == entry->metaData.expirationDate(),
        "an entry written reads back the same");
    return 0;
}
