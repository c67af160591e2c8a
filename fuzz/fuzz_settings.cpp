// The settings file reader over arbitrary bytes. A file is read or refused with one line that
// names the key; a file that is read gives every required key a value and every folder its "/",
// and the site's address ends in neither "/" nor white space.

#include "FuzzSupport.h"
#include "settings/AppSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const auto settings
        = AppSettings::read(Fuzz::bytes(data, size), QStringLiteral("fuzz.ini"), &error);
    if (!settings) {
        Fuzz::check(!error.isEmpty() && !error.contains(u'\n'), "a refusal is one line");
        return 0;
    }
    Fuzz::check(!settings->DomainName.trimmed().isEmpty(), "DomainName has a value");
    Fuzz::check(settings->DomainName == settings->DomainName.trimmed()
            && !settings->DomainName.endsWith(u'/'),
        "DomainName ends in neither white space nor /");
    Fuzz::check(!settings->FeedPassword.trimmed().isEmpty(), "FeedPassword has a value");
    for (const QString* folder : { &settings->FeedsLocation, &settings->ImagesLocation,
             &settings->ProgramsImagesLocation, &settings->BannersImagesLocation })
        Fuzz::check(folder->endsWith(u'/'), "every folder ends in /");
    settings->programUrl(QStringLiteral("1"), QStringLiteral("x"));
    return 0;
}
