#pragma once

#include <QQuickAsyncImageProvider>
#include <QString>
#include <QUrl>

class PictureCache;
class QQmlEngine;

// Shows QML the pictures of a PictureCache under the provider id "pictures":
//
//     Image { source: "image://pictures/" + <the percent-encoded absolute address> }
//
// sourceFor() builds such a source. The picture is decoded at the Image's sourceSize as the cache
// reads a requested size (PictureDecoder::decodedSize: with both sides given, it covers that
// box), off the engine's and the interface's threads. A picture the cache cannot fetch ends the
// image request with an error, so the Image stays at Image.Error and its placeholder stays in
// place.
//
// Rich text shows its pictures through the quiet twin of the provider, "textpictures"
// (quietSourceFor()): a picture that cannot be had there is an empty strip one pixel high, since
// rich text would report the error of each failed picture. A source may name the widest the
// picture may be shown ("image://textpictures/<widest>/<address>"): rich text shows a picture
// that its text gives no width at the picture's own size, so the picture is decoded at most
// that wide, in its proportions, and so is the empty strip.
//
// The engine calls requestImageResponse() on its picture reading thread; the cache is asked on
// its own thread. The cache must outlive every engine the provider is registered with.
class PictureImageProvider : public QQuickAsyncImageProvider
{
public:
    static constexpr auto providerId = "pictures";
    static constexpr auto quietProviderId = "textpictures";

    // A quiet provider answers a picture it cannot have with an empty picture, not an error.
    explicit PictureImageProvider(PictureCache* cache, bool quiet = false);

    PictureCache* cache() const { return m_cache; }

    // Registers both providers for `cache` with `engine` (which takes them over), before QML is
    // loaded.
    static void install(QQmlEngine* engine, PictureCache* cache);

    QQuickImageResponse* requestImageResponse(
        const QString& id, const QSize& requestedSize) override;

    // "image://pictures/<address>" with every reserved character of the address escaped; empty for
    // an empty address.
    static QUrl sourceFor(const QString& address);
    // The same through the quiet provider; with `widest` above 0, decoded at most that wide.
    static QUrl quietSourceFor(const QString& address, int widest = 0);
    // The address an image id of this provider names.
    static QUrl addressOf(const QString& id);
    // The widest an image id lets its picture be decoded, or 0 for no bound.
    static int widestOf(const QString& id);

private:
    PictureCache* m_cache;
    bool m_quiet;
};
