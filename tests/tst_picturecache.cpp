/*
 * Tests the picture cache against a local stub server: how often an address is downloaded, at
 * which size a picture is decoded, what is held in memory and what is kept on disk. Most tests go
 * through ask(), which sends one request and returns an Answer that the cache's callback fills in,
 * at once or later. The image provider and FittedPicture are tested on top of the same cache. The
 * stub's request counts tell a download from an answer the cache already had. Each test starts
 * with a new stub and cache, and those that play a second run replace the cache on the same
 * folder.
 */
#include "EventWait.h"
#include "FeedStub.h"
#include "TestPictures.h"
#include "pictures/FittedPicture.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureImageProvider.h"

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names in `folder`, whatever they are.
QStringList namesIn(const QString& folder)
{
    // System is needed for pipes and broken links, and Hidden for names that start with a dot;
    // without them an odd entry could go unseen. Sorting by name lets two listings be compared
    // directly.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray png(int width, int height)
{
    // The leading colons are needed: inside this namespace the two-argument png() hides the
    // three-argument one from TestPictures.h.
    return ::png(width, height, QColor("#1a499a"));
}

// What one request of the cache answered.
struct Answer
{
    // Tells a request that failed, called with a null picture, from one that has not been answered
    // yet.
    bool called = false;
    QImage picture;
};

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<FeedStub> stub;
    std::unique_ptr<PictureCache> cache;

    void servePicture(const QString& path, int width, int height)
    {
        stub->answer(path, png(width, height), 200, "image/png");
    }

    // The callback shares ownership of the Answer, so it can still be filled in after this
    // function has returned. When the cache can answer at once, called is already true on return,
    // which tests use to check that nothing was waited for. The invalid default size asks for the
    // natural one. A living Answer also holds its picture, as a view would.
    std::shared_ptr<Answer> ask(
        const QString& path, QObject* context = nullptr, const QSize& requested = QSize())
    {
        auto answer = std::make_shared<Answer>();
        cache->request(stub->url(path), requested, context, [answer](const QImage& picture) {
            answer->called = true;
            answer->picture = picture;
        });
        return answer;
    }

private slots:
    void init()
    {
        stub = std::make_unique<FeedStub>();
        cache = std::make_unique<PictureCache>();
    }

    void cleanup()
    {
        // The cache goes first, while the server it downloads from is still there.
        cache.reset();
        stub.reset();
    }

    void anAddressIsFetchedOnce()
    {
        const QString path = QStringLiteral("/ProgramsImages/p1.png");
        servePicture(path, 800, 450);
        // Holding the answer keeps the download open until both requests are in, so the second has
        // to join it and cannot be served from a finished one.
        stub->hold(path);

        const auto first = ask(path);
        const auto second = ask(path);
        QCOMPARE_EVENTUALLY(stub->heldCount(), 1);
        QCOMPARE(cache->pendingCount(), 1);
        QVERIFY(stub->release(0));
        QVERIFY_EVENTUALLY(first->called && second->called);
        QCOMPARE(first->picture.size(), QSize(800, 450));
        QCOMPARE(second->picture.size(), QSize(800, 450));
        QCOMPARE(cache->pendingCount(), 0);

        // Afterwards the cache answers at once.
        const auto third = ask(path);
        // No event loop has run since the request, so the callback must have been called from
        // inside it.
        QVERIFY(third->called);
        QCOMPARE(third->picture.size(), QSize(800, 450));
        QCOMPARE(cache->cached(stub->url(path)).size(), QSize(800, 450));
        QCOMPARE(cache->fetchCount(), 1);
        QCOMPARE(stub->requestCount(path), 1);
    }

    // The size a view asks for (QML's sourceSize) and the size the picture is decoded at.
    void aPictureIsDecodedAtTheSizeItIsShown_data()
    {
        // The decoded size keeps the proportions and covers the requested box. The larger of the
        // two scale factors counts, and it stops at 1, so a picture is not enlarged. A side that
        // is 0 or negative sets no limit.
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("no size") << QSize(800, 450) << QSize() << QSize(800, 450);
        QTest::newRow("zero size") << QSize(800, 450) << QSize(0, 0) << QSize(800, 450);
        QTest::newRow("a row's frame") << QSize(800, 450) << QSize(103, 58) << QSize(103, 58);
        // The missing side follows from the proportions: 450 × 400 / 800 = 225.
        QTest::newRow("width only") << QSize(800, 450) << QSize(400, -1) << QSize(400, 225);
        QTest::newRow("height only") << QSize(800, 450) << QSize(0, 225) << QSize(400, 225);
        QTest::newRow("banner in a taller box")
            << QSize(1600, 300) << QSize(389, 162) << QSize(864, 162);
        // The height decides: 100 / 450 gives a width of 177.8, rounded to 178.
        QTest::newRow("square box") << QSize(800, 450) << QSize(100, 100) << QSize(178, 100);
        QTest::newRow("portrait") << QSize(450, 800) << QSize(103, 58) << QSize(103, 183);
        QTest::newRow("larger than the picture")
            << QSize(800, 450) << QSize(1600, 900) << QSize(800, 450);
        // The width would need a factor of 1.25. That is cut to 1, so the small height asked for
        // makes no difference.
        QTest::newRow("one side larger") << QSize(800, 450) << QSize(1000, 100) << QSize(800, 450);
        // Covering one pixel takes the factor 1 / 450. The width becomes 1.78, rounded to 2, and
        // the height 1.
        QTest::newRow("one pixel") << QSize(800, 450) << QSize(1, 1) << QSize(2, 1);
    }

    void aPictureIsDecodedAtTheSizeItIsShown()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, requested);
        QFETCH(QSize, decoded);
        const QString path = QStringLiteral("/ProgramsImages/sized.png");
        servePicture(path, natural.width(), natural.height());
        const auto answer = ask(path, nullptr, requested);
        QVERIFY_EVENTUALLY(answer->called);
        QCOMPARE(answer->picture.size(), decoded);
        // The served picture has one colour throughout, so its centre must have that colour at any
        // decoded size.
        QCOMPARE(answer->picture.pixelColor(decoded.width() / 2, decoded.height() / 2),
            QColor("#1a499a"));
        // The budget counts decoded pixels, not the bytes of the download, and a single request
        // leaves a single decoded picture.
        QCOMPARE(cache->cachedBytes(), answer->picture.sizeInBytes());
        QCOMPARE(cache->cached(stub->url(path), requested).size(), decoded);
    }

    // One download serves every size: the answer is kept, and decoded again for another view.
    void anotherSizeIsDecodedFromTheSameDownload()
    {
        const QString path = QStringLiteral("/ProgramsImages/twice.png");
        servePicture(path, 800, 450);
        const auto small = ask(path, nullptr, QSize(103, 58));
        QVERIFY_EVENTUALLY(small->called);
        // Both are asked for before either is answered, after the first download has ended. The
        // two sizes must come from the answer kept, since the request count below stays at 1.
        const auto large = ask(path, nullptr, QSize(400, 0));
        const auto whole = ask(path);
        QVERIFY_EVENTUALLY(large->called && whole->called);
        QCOMPARE(small->picture.size(), QSize(103, 58));
        QCOMPARE(large->picture.size(), QSize(400, 225));
        QCOMPARE(whole->picture.size(), QSize(800, 450));
        QCOMPARE(stub->requestCount(path), 1);
        QCOMPARE(cache->pendingCount(), 0);

        // A size that decodes to one already held is answered at once.
        const auto same = ask(path, nullptr, QSize(103, 0));
        QVERIFY(same->called);
        // A width of 103 gives a height of 450 × 103 / 800 = 57.9, rounded to 58. That is the size
        // already decoded for the first request.
        QCOMPARE(same->picture.size(), QSize(103, 58));
    }

    // Its size is read without decoding the picture, from the same download.
    void theNaturalSizeIsReadOnce()
    {
        const QString path = QStringLiteral("/ProgramsImages/natural.png");
        servePicture(path, 450, 800);
        // With the answer held, the size request and the picture request have to share one
        // download.
        stub->hold(path);
        QSize natural;
        cache->requestSize(stub->url(path), nullptr, [&](const QSize& size) { natural = size; });
        const auto picture = ask(path, nullptr, QSize(45, 0));
        QCOMPARE_EVENTUALLY(stub->heldCount(), 1);
        QVERIFY(stub->release(0));
        QVERIFY_EVENTUALLY(picture->called);
        // The wait above was for the picture only, so this also checks that the size is handed
        // over no later than the picture.
        QCOMPARE(natural, QSize(450, 800));
        QCOMPARE(picture->picture.size(), QSize(45, 80));
        // One picture of 45 × 80 at 4 bytes a pixel makes 14,400 bytes. Had the size request
        // decoded the whole picture and kept it, the count would be far higher.
        QCOMPARE(cache->cachedBytes(), qint64(45 * 80 * 4));

        QSize again;
        cache->requestSize(stub->url(path), nullptr, [&](const QSize& size) { again = size; });
        QCOMPARE(again, QSize(450, 800));
        QCOMPARE(stub->requestCount(path), 1);
    }

    void aFailedPictureIsAskedForOnce_data()
    {
        QTest::addColumn<FeedAnswer>("failure");
        QTest::newRow("not found") << FeedAnswer::error(404);
        QTest::newRow("server error") << FeedAnswer::error(500);
        QTest::newRow("not a picture") << FeedAnswer::xml(QByteArrayLiteral("<Root/>"));
        QTest::newRow("empty body") << FeedAnswer::empty();
        FeedAnswer huge;
        huge.contentType = "image/png";
        // The body starts as a sound picture and is padded past the limit, so its length is what
        // must get it refused.
        huge.body = png(8, 8) + QByteArray(PictureCache::maxAnswerBytes, 'x');
        QTest::newRow("over the size cap") << huge;
        // A small file that names more pixels than one decoded picture may have.
        QImage wide(4097, 4096, QImage::Format_Mono);
        // A new QImage has undefined pixels until it is filled. One even value also lets its 4097
        // × 4096 pixels, 16,781,312 in all, compress into a small file.
        wide.fill(0);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
        FeedAnswer tooManyPixels;
        tooManyPixels.contentType = "image/png";
        tooManyPixels.body = buffer.data();
        QTest::newRow("over the pixel cap") << tooManyPixels;
        // A sound header over a cut body: known as damaged only once decoded.
        FeedAnswer cut;
        cut.contentType = "image/png";
        // The PNG signature and header chunk take the first 33 bytes, so 80 bytes still state the
        // size of 400 × 300 but hold too little of the pixel data.
        cut.body = png(400, 300).left(80);
        QTest::newRow("cut short") << cut;
    }

    // The server will answer the same again: the address is not asked for again while the app
    // runs, at any size.
    void aFailedPictureIsAskedForOnce()
    {
        QFETCH(FeedAnswer, failure);
        const QString path = QStringLiteral("/ProgramsImages/broken.png");
        // The queued failure is served once, ahead of the good picture set next. If the cache
        // asked again it would get that picture, and the checks for a null one would fail.
        stub->enqueue(path, failure);
        servePicture(path, 40, 30);

        const auto failed = ask(path, nullptr, QSize(20, 15));
        QVERIFY_EVENTUALLY(failed->called);
        QVERIFY(failed->picture.isNull());
        QVERIFY(cache->cached(stub->url(path)).isNull());
        QCOMPARE(cache->pendingCount(), 0);

        // Another size than the first request's, so the failure has to be remembered for the
        // address and not for one size of it.
        const auto again = ask(path);
        QVERIFY(again->called);
        QVERIFY(again->picture.isNull());
        bool sized = false;
        // Starts as a valid size, so that the invalid one reported for a failure can be told from
        // no change.
        QSize natural(1, 1);
        cache->requestSize(stub->url(path), nullptr, [&](const QSize& size) {
            sized = true;
            natural = size;
        });
        QVERIFY(sized);
        QVERIFY(!natural.isValid());
        QCOMPARE(cache->pendingCount(), 0);
        QCOMPARE(cache->fetchCount(), 1);
        QCOMPARE(stub->requestCount(path), 1);
    }

    // A download that got no answer may get one later.
    void aDownloadWithoutAnswerIsTriedAgain()
    {
        const QString path = QStringLiteral("/ProgramsImages/dropped.png");
        // The network sends a request once more when its connection closes without an answer.
        stub->enqueue(path, FeedAnswer::closeConnection());
        // The first download uses up both closed connections, one for the request and one for its
        // repeat. The picture is then left for the retry.
        stub->enqueue(path, FeedAnswer::closeConnection());
        servePicture(path, 40, 30);

        const auto failed = ask(path);
        QVERIFY_EVENTUALLY(failed->called);
        QVERIFY(failed->picture.isNull());
        QCOMPARE(cache->pendingCount(), 0);

        const auto retried = ask(path);
        QVERIFY_EVENTUALLY(retried->called);
        QCOMPARE(retried->picture.size(), QSize(40, 30));
        // Counts the cache's own downloads, so the network's repeat within the first one is not
        // included.
        QCOMPARE(cache->fetchCount(), 2);
    }

    void theBudgetEvictsTheOldest()
    {
        const QStringList paths { "/ProgramsImages/a.png", "/ProgramsImages/b.png" };
        for (const QString& path : paths)
            servePicture(path, 200, 100);
        const auto a = ask(paths[0]);
        QVERIFY_EVENTUALLY(a->called);
        // At 4 bytes a pixel this is 80,000 bytes. The budget set below is then 120,000, while
        // both pictures together would need 160,000.
        const qint64 one = a->picture.sizeInBytes();
        QCOMPARE(cache->cachedBytes(), one);

        // Room for one picture and a half: the second pushes the first out.
        cache->setBudgetBytes(one * 3 / 2);
        const auto b = ask(paths[1]);
        QVERIFY_EVENTUALLY(b->called);
        // The first picture is dropped although its Answer still holds a copy: over the budget age
        // decides, not use.
        QVERIFY(cache->cached(stub->url(paths[0])).isNull());
        QVERIFY(!cache->cached(stub->url(paths[1])).isNull());
        QVERIFY(cache->cachedBytes() <= cache->budgetBytes());

        // Decoded again from the answer kept, not downloaded again.
        const auto again = ask(paths[0]);
        QVERIFY_EVENTUALLY(again->called);
        QCOMPARE(again->picture.size(), QSize(200, 100));
        // One download for each address. The third request added none.
        QCOMPARE(cache->fetchCount(), 2);
        QCOMPARE(stub->requestCount(paths[0]), 1);
    }

    void picturesNoViewHoldsAreLetGo()
    {
        const QStringList paths { "/ProgramsImages/shown.png", "/ProgramsImages/gone.png" };
        for (const QString& path : paths)
            servePicture(path, 200, 100);
        auto shown = ask(paths[0]);
        auto gone = ask(paths[1]);
        QVERIFY_EVENTUALLY(shown->called && gone->called);
        // The view of the second has gone with its screen; the first is still shown.
        gone.reset();
        cache->dropUnshown();
        QVERIFY(!cache->cached(stub->url(paths[0])).isNull());
        QVERIFY(cache->cached(stub->url(paths[1])).isNull());
        QCOMPARE(cache->cachedBytes(), shown->picture.sizeInBytes());

        // Asked for again, it is decoded from the answer kept, not downloaded again.
        const auto again = ask(paths[1]);
        QVERIFY_EVENTUALLY(again->called);
        QCOMPARE(again->picture.size(), QSize(200, 100));
        QCOMPARE(stub->requestCount(paths[1]), 1);
    }

    void aPictureOverTheBudgetIsHandedOverNotKept()
    {
        const QString path = QStringLiteral("/ProgramsImages/wide.png");
        servePicture(path, 400, 300);
        // Far below the 480,000 bytes that 400 × 300 pixels take at 4 bytes each, so the picture
        // could not be kept even in an empty cache.
        cache->setBudgetBytes(1024);
        const auto answer = ask(path);
        QVERIFY_EVENTUALLY(answer->called);
        QCOMPARE(answer->picture.size(), QSize(400, 300));
        QVERIFY(cache->cached(stub->url(path)).isNull());
    }

    void aGoneContextIsNotCalled()
    {
        const QString path = QStringLiteral("/ProgramsImages/late.png");
        servePicture(path, 64, 36);
        stub->hold(path);
        auto gone = std::make_unique<QObject>();
        QObject alive;
        const auto forGone = ask(path, gone.get());
        const auto forAlive = ask(path, &alive);
        QCOMPARE_EVENTUALLY(stub->heldCount(), 1);
        // The context goes while the download is under way. The other request still has to be
        // answered, so losing one asker must not stop the download they share.
        gone.reset();
        QVERIFY(stub->release(0));
        QVERIFY_EVENTUALLY(forAlive->called);
        QVERIFY(!forGone->called);
    }

    void theProviderNamesAnyAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << QStringLiteral("http://127.0.0.1:8080/ProgramsImages/p1.jpg");
        QTest::newRow("arabic") << QStringLiteral("http://127.0.0.1/صور/برنامج.jpg");
        QTest::newRow("spaces") << QStringLiteral("http://127.0.0.1/Programs Images/a b.jpg");
        // The escaped slash has to stay escaped: decoded on the way, it would become a path
        // separator and name another address.
        QTest::newRow("escapes") << QStringLiteral("http://127.0.0.1/a%20b%2Fc.jpg");
        // The question mark and the hash must travel as part of the image id, or they would become
        // the query and fragment of the image address itself.
        QTest::newRow("query") << QStringLiteral("http://127.0.0.1/p.aspx?id=5&size=big#top");
    }

    void theProviderNamesAnyAddress()
    {
        QFETCH(QString, address);
        const QUrl source = PictureImageProvider::sourceFor(address);
        QCOMPARE(source.scheme(), QStringLiteral("image"));
        QCOMPARE(source.host(), QStringLiteral("pictures"));
        // The image id the engine hands to a provider.
        const QString id = source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        QCOMPARE(PictureImageProvider::addressOf(id), QUrl(address));
        // The same through the text a QML source is written as.
        const QUrl fromText(source.toString(QUrl::FullyEncoded));
        // The path starts with a slash that is not part of the id, so mid(1) takes it off here as
        // well.
        QCOMPARE(PictureImageProvider::addressOf(
                     fromText.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1)),
            QUrl(address));
        // A record without a picture gives an empty source, not an image address that would ask
        // for nothing.
        QVERIFY(PictureImageProvider::sourceFor(QString()).isEmpty());
    }

    void theProviderAnswersFromTheCache()
    {
        const QString good = QStringLiteral("/ProgramsImages/ok.png");
        servePicture(good, 800, 450);
        PictureImageProvider provider(cache.get());

        const auto idOf = [this](const QString& path) {
            return PictureImageProvider::sourceFor(stub->url(path).toString())
                .toString(QUrl::RemoveScheme | QUrl::RemoveAuthority)
                .mid(1);
        };
        std::unique_ptr<QQuickImageResponse> response(
            provider.requestImageResponse(idOf(good), QSize()));
        // The spy can be attached only once the response has been returned, as with the engine.
        // The signal therefore has to come later, from the event loop, and not during the request.
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        QCOMPARE_EVENTUALLY(finished.count(), 1);
        QVERIFY(response->errorString().isEmpty());
        std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
        QCOMPARE(texture->textureSize(), QSize(800, 450));

        // At the Image's sourceSize.
        std::unique_ptr<QQuickImageResponse> sized(
            provider.requestImageResponse(idOf(good), QSize(103, 58)));
        QSignalSpy sizedFinished(sized.get(), &QQuickImageResponse::finished);
        QCOMPARE_EVENTUALLY(sizedFinished.count(), 1);
        std::unique_ptr<QQuickTextureFactory> small(sized->textureFactory());
        QCOMPARE(small->textureSize(), QSize(103, 58));

        std::unique_ptr<QQuickImageResponse> failed(provider.requestImageResponse(
            idOf(QStringLiteral("/ProgramsImages/missing.png")), QSize()));
        QSignalSpy failedFinished(failed.get(), &QQuickImageResponse::finished);
        QCOMPARE_EVENTUALLY(failedFinished.count(), 1);
        // A failure is reported through the error text after the same finished signal, so whoever
        // waits for the picture is not left waiting.
        QVERIFY(!failed->errorString().isEmpty());
        // One download for the good address, which served both sizes, and one for the missing one.
        QCOMPARE(cache->fetchCount(), 2);
    }

    void aFittedPictureKeepsItsProportions_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<double>("frameWidth");
        QTest::addColumn<double>("height");
        // The height is the frame width times the natural proportions: 750 × 450 / 800 = 421.875.
        // It is not rounded.
        QTest::newRow("800x450 in 750") << QSize(800, 450) << 750.0 << 421.875;
        QTest::newRow("portrait") << QSize(450, 800) << 360.0 << 640.0;
        // Here the frame decides, not the picture: 710 × 50 / 100 = 355 stretches it to seven
        // times its width.
        QTest::newRow("smaller than the frame") << QSize(100, 50) << 710.0 << 355.0;
    }

    void aFittedPictureKeepsItsProportions()
    {
        QFETCH(QSize, natural);
        QFETCH(double, frameWidth);
        QFETCH(double, height);
        const QString path = QStringLiteral("/ProgramsImages/fitted.png");
        servePicture(path, natural.width(), natural.height());

        FittedPicture picture;
        picture.setPlaceholderHeight(300);
        picture.setFrameWidth(frameWidth);
        picture.setCache(cache.get());
        picture.setSource(stub->url(path));
        // Until the answer comes the placeholder height holds the layout, and the empty picture
        // source gives the view nothing to load yet.
        QCOMPARE(picture.pictureHeight(), 300.0);
        QVERIFY(!picture.isReady());
        QVERIFY(picture.pictureSource().isEmpty());

        QVERIFY_EVENTUALLY(picture.isReady());
        QCOMPARE(picture.naturalWidth(), natural.width());
        QCOMPARE(picture.naturalHeight(), natural.height());
        QCOMPARE(picture.pictureHeight(), height);
        QCOMPARE(picture.pictureSource().scheme(), QStringLiteral("image"));

        QSignalSpy heightChanged(&picture, &FittedPicture::pictureHeightChanged);
        picture.setFrameWidth(frameWidth / 2);
        // A new frame width changes the height in one step, without another answer from the cache:
        // half the width gives half the height.
        QCOMPARE(heightChanged.count(), 1);
        QCOMPARE(picture.pictureHeight(), height / 2);
    }

    void aFailedFittedPictureKeepsTheLayoutHeight()
    {
        const QString good = QStringLiteral("/ProgramsImages/good.png");
        servePicture(good, 800, 450);
        FittedPicture picture;
        picture.setPlaceholderHeight(422);
        picture.setFrameWidth(750);
        picture.setCache(cache.get());
        picture.setSource(stub->url(good));
        QVERIFY_EVENTUALLY(picture.isReady());

        // The next record's picture is missing: the earlier one's state goes, the layout stays.
        picture.setSource(stub->url(QStringLiteral("/ProgramsImages/gone.png")));
        QVERIFY(!picture.isReady());
        // Waiting for the second fetch first makes sure it was started. An empty pending count
        // after that means it has ended, and not that it has yet to begin.
        QCOMPARE_EVENTUALLY(cache->fetchCount(), 2);
        QCOMPARE_EVENTUALLY(cache->pendingCount(), 0);
        QVERIFY(!picture.isReady());
        // The placeholder of 422 and the earlier picture's 421.875 differ just enough to show
        // which of the two is in use.
        QCOMPARE(picture.pictureHeight(), 422.0);
        QCOMPARE(picture.naturalWidth(), 0);
        QVERIFY(picture.pictureSource().isEmpty());
    }

    void aFittedPictureIgnoresAnEarlierSource()
    {
        const QString slow = QStringLiteral("/ProgramsImages/slow.png");
        const QString fast = QStringLiteral("/ProgramsImages/fast.png");
        servePicture(slow, 100, 100);
        servePicture(fast, 800, 450);
        stub->hold(slow);
        FittedPicture picture;
        picture.setFrameWidth(750);
        picture.setCache(cache.get());
        picture.setSource(stub->url(slow));
        QCOMPARE_EVENTUALLY(stub->heldCount(), 1);
        // The source changes while the slow download is held, so its answer arrives after the fast
        // one has already been shown.
        picture.setSource(stub->url(fast));
        QVERIFY_EVENTUALLY(picture.isReady());
        QVERIFY(stub->release(0));
        QCOMPARE_EVENTUALLY(cache->pendingCount(), 0);
        // The slow picture is square and would give a height of 750. The value is still that of
        // the 800 × 450 one.
        QCOMPARE(picture.pictureHeight(), 421.875);
    }

    // The answers are kept on disk as the server's cache headers allow: the next run (a new
    // cache on the same folder) asks the server for nothing still fresh.
    void theNextRunIsServedFromTheDisk_data()
    {
        using Headers = QList<std::pair<QByteArray, QByteArray>>;
        QTest::addColumn<Headers>("headers");
        // Requests over both runs: 1 when the second run is served from the disk alone, 2 when it
        // has to ask the server again.
        QTest::addColumn<int>("requests");
        QTest::newRow("kept a day") << Headers { { "Cache-Control", "max-age=86400" } } << 1;
        QTest::newRow("not to be kept") << Headers { { "Cache-Control", "no-store" } } << 2;
        QTest::newRow("to be checked") << Headers { { "Cache-Control", "no-cache" } } << 2;
        QTest::newRow("expired") << Headers { { "Expires", "Thu, 01 Jan 2004 00:00:00 GMT" } } << 2;
        QTest::newRow("no headers") << Headers {} << 2;
    }

    void theNextRunIsServedFromTheDisk()
    {
        using Headers = QList<std::pair<QByteArray, QByteArray>>;
        // QFETCH is a macro and would take the comma inside the pair type as the end of its
        // argument, so the type needs a short name.
        QFETCH(Headers, headers);
        QFETCH(int, requests);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = QStringLiteral("/ProgramsImages/kept.png");
        FeedAnswer picture;
        picture.contentType = "image/png";
        picture.body = png(800, 450);
        picture.headers = headers;
        stub->answer(path, picture);

        cache->useDiskCache(folder.path());
        const auto first = ask(path, nullptr, QSize(103, 58));
        QVERIFY_EVENTUALLY(first->called);
        QCOMPARE(first->picture.size(), QSize(103, 58));

        // The assignment destroys the first cache before the new one is given the folder, as when
        // one run ends and the next begins.
        cache = std::make_unique<PictureCache>();
        cache->useDiskCache(folder.path());
        QSize natural;
        // Sent together with the picture request below, so that a second run which has to ask
        // still does so once for both.
        cache->requestSize(stub->url(path), nullptr, [&](const QSize& size) { natural = size; });
        const auto next = ask(path, nullptr, QSize(103, 58));
        QVERIFY_EVENTUALLY(next->called);
        QCOMPARE(natural, QSize(800, 450));
        QCOMPARE(next->picture.size(), QSize(103, 58));
        QCOMPARE(stub->requestCount(path), requests);
    }

    // One run keeps the picture; then what is under its entry's name is replaced, and the next
    // run takes it for a miss: it asks the server again, at once, without waiting on a pipe or
    // reading a huge file, and keeps the new answer in place of what was there.
    void oddEntryIsAMiss_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << QStringLiteral("pipe");
        QTest::newRow("link to a kept entry") << QStringLiteral("link");
        QTest::newRow("grown to 1 GB") << QStringLiteral("huge");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("garbage") << QStringLiteral("garbage");
        QTest::newRow("cut short") << QStringLiteral("cut");
        QTest::newRow("another address") << QStringLiteral("other");
    }

    void oddEntryIsAMiss()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString cachePath = folder.filePath(QStringLiteral("pictures"));
        const QString path = QStringLiteral("/ProgramsImages/kept.png");
        const QString otherPath = QStringLiteral("/ProgramsImages/other.png");
        FeedAnswer picture;
        picture.contentType = "image/png";
        picture.body = png(800, 450);
        picture.headers = { { "Cache-Control", "max-age=86400" } };
        stub->answer(path, picture);
        stub->answer(otherPath, picture);

        // The other address first, so that its entry can stand in for this one's.
        QVERIFY(cache->useDiskCache(cachePath));
        const auto other = ask(otherPath);
        QVERIFY_EVENTUALLY(other->called);
        // The test does not know how entries are named. It lists the folder before and after the
        // second address is kept, and the name that is new belongs to that address.
        const QStringList before = namesIn(cachePath);
        QCOMPARE(before.size(), 1);
        const auto first = ask(path);
        QVERIFY_EVENTUALLY(first->called);
        QStringList names = namesIn(cachePath);
        QCOMPARE(names.size(), 2);
        names.removeAll(before.first());
        const QString entry = QDir(cachePath).filePath(names.first());
        const QString otherEntry = QDir(cachePath).filePath(before.first());
        const QByteArray native = QFile::encodeName(entry);
        // Reading inside a function closes the file before the entry is replaced. An unreadable
        // file gives an empty array, which the next check catches.
        const QByteArray kept = [&] {
            QFile file(entry);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(!kept.isEmpty());

        // The name has to be free first, since neither a pipe nor a link can be made where
        // something already exists.
        QVERIFY(QFile::remove(entry));
        if (kind == u"pipe") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (kind == u"link") {
            QVERIFY(QFile::link(otherEntry, entry));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(entry));
        } else {
            QFile file(entry);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == u"garbage")
                file.write(QByteArray(4096, '\x7f'));
            else if (kind == u"cut")
                file.write(kept.left(kept.size() - 10));
            else if (kind == u"other") {
                // A whole and valid entry, but for another address. Only a check of the address it
                // was kept for can tell that it does not belong here.
                QFile source(otherEntry);
                QVERIFY(source.open(QIODevice::ReadOnly));
                file.write(source.readAll());
            }
            file.close();
            // Done after closing, on a file that is still empty. It becomes 1,073,741,824 bytes
            // long but reads as zeros and takes almost no disk space.
            if (kind == u"huge")
                QCOMPARE(::truncate(native.constData(), qint64(1) << 30), 0);
        }

        cache = std::make_unique<PictureCache>();
        QVERIFY(cache->useDiskCache(cachePath));
        const auto next = ask(path);
        QVERIFY_EVENTUALLY(next->called);
        QCOMPARE(next->picture.size(), QSize(800, 450));
        // One request from the first run and one from this, so the odd entry did not answer. The
        // request for the other address is counted under its own path.
        QCOMPARE(stub->requestCount(path), 2);
        // The other entry is as it was, whatever stood in for this one.
        QFile source(otherEntry);
        QVERIFY(source.open(QIODevice::ReadOnly));
        // For the link this shows that the cache did not write through it into the entry it points
        // to.
        QVERIFY(source.size() < 1024 * 1024);
        // What was odd is gone and the new answer kept (a folder stays, and nothing is kept).
        struct stat status;
        // lstat looks at the name itself. stat would follow a link left in place and report the
        // regular file behind it.
        QCOMPARE(::lstat(native.constData(), &status), 0);
        if (kind == u"folder") {
            QVERIFY(S_ISDIR(status.st_mode));
        } else {
            QVERIFY(S_ISREG(status.st_mode));
            // The same answer for the same address makes an entry as long as the first one was.
            QCOMPARE(QFile(entry).size(), kept.size());
        }
    }

    // A cache folder that is a link, or that others may write or own, is refused: nothing is
    // written there or where it points, nothing there is deleted, and every run asks the server.
    void cacheFolderMustBeTheUsersOwn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link") << QStringLiteral("link");
        QTest::newRow("others may write") << QStringLiteral("shared");
        QTest::newRow("another user's") << QStringLiteral("other");
    }

    void cacheFolderMustBeTheUsersOwn()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString target = folder.filePath(QStringLiteral("target"));
        const QString cachePath
            = kind == u"link" ? folder.filePath(QStringLiteral("pictures")) : target;
        QVERIFY(QDir().mkpath(target));
        // Files that were there before. None may go, not even the one named with 40 hex digits and
        // .pic.
        for (const char* name :
            { "notes.d", "photo.jpg", "0123456789abcdef0123456789abcdef01234567.pic" }) {
            QFile file(QDir(target).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(1000, 'x'));
        }
        const QByteArray native = QFile::encodeName(target);
        if (kind == u"link")
            QVERIFY(QFile::link(target, cachePath));
        else if (kind == u"shared")
            QCOMPARE(::chmod(native.constData(), 01777), 0);
        else if (geteuid() != 0)
            QSKIP("only root makes a folder of another user");
        else
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        // Listed after the folder has been prepared, so that any later difference comes from the
        // cache.
        const QStringList before = namesIn(target);

        const QString path = QStringLiteral("/ProgramsImages/kept.png");
        FeedAnswer picture;
        picture.contentType = "image/png";
        picture.body = png(800, 450);
        picture.headers = { { "Cache-Control", "max-age=86400" } };
        stub->answer(path, picture);
        for (int run = 1; run <= 2; ++run) {
            cache = std::make_unique<PictureCache>();
            QString problem;
            // The bound of 1 byte is below the 1,000 bytes of each file, so a cache that accepted
            // the folder would have reason to start deleting there at once.
            QVERIFY(!cache->useDiskCache(cachePath, &problem, 1));
            QVERIFY2(problem.contains(cachePath), qPrintable(problem));
            const auto answer = ask(path);
            QVERIFY_EVENTUALLY(answer->called);
            QCOMPARE(answer->picture.size(), QSize(800, 450));
            // Equal to the number of runs, so each new cache had to ask the server although the
            // answer may be kept for a day.
            QCOMPARE(stub->requestCount(path), run);
        }
        QCOMPARE(namesIn(target), before);
    }

    // Over its bound the cache removes its oldest entries, and nothing else: not the other files
    // of the folder, not what is below it, not what a link in it points to.
    void expiryStaysInItsFolder()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString cachePath = folder.filePath(QStringLiteral("pictures"));
        const QString outside = folder.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(cachePath + QStringLiteral("/below")));
        QVERIFY(QDir().mkpath(outside));
        const auto put = [](const QString& file) {
            QFile out(file);
            return out.open(QIODevice::WriteOnly) && out.write(QByteArray(5000, 'x')) == 5000;
        };
        QVERIFY(put(cachePath + QStringLiteral("/notes.d")));
        QVERIFY(put(cachePath + QStringLiteral("/photo.jpg")));
        QVERIFY(put(cachePath + QStringLiteral("/below/x.d")));
        QVERIFY(put(outside + QStringLiteral("/victim.d")));
        QVERIFY(put(outside + QStringLiteral("/0123456789abcdef0123456789abcdef01234567.pic")));
        QVERIFY(
            QFile::link(outside + QStringLiteral("/0123456789abcdef0123456789abcdef01234567.pic"),
                cachePath + QStringLiteral("/fedcba9876543210fedcba9876543210fedcba98.pic")));
        QVERIFY(QFile::link(outside, cachePath + QStringLiteral("/escape")));
        // Listed before the cache gets the folder, so whatever is in it now is not the cache's and
        // has to be there at the end.
        const QStringList foreign = namesIn(cachePath);

        // Room for about two of the pictures.
        QVERIFY(cache->useDiskCache(cachePath, nullptr, 2 * png(400, 300).size() + 1000));
        for (int i = 0; i < 6; ++i) {
            const QString path = QStringLiteral("/ProgramsImages/p%1.png").arg(i);
            FeedAnswer picture;
            picture.contentType = "image/png";
            picture.body = png(400, 300);
            picture.headers = { { "Cache-Control", "max-age=86400" } };
            stub->answer(path, picture);
            // Each picture is waited for before the next is asked for, which gives the entries a
            // definite order of age.
            const auto answer = ask(path);
            QVERIFY_EVENTUALLY(answer->called);
        }
        // The oldest go in the background, while later answers are still being written.
        const auto kept = [&] {
            QStringList names = namesIn(cachePath);
            for (const QString& name : foreign)
                names.removeAll(name);
            return names;
        };
        // Removal runs in the background, so the bound is reached some time after the last answer
        // and not together with it.
        QVERIFY_EVENTUALLY(kept().size() <= 2);
        const QStringList names = namesIn(cachePath);
        for (const QString& name : foreign)
            QVERIFY2(names.contains(name), qPrintable(name));
        // At least one entry has to remain, so that emptying the whole folder does not pass for
        // keeping to the bound.
        QVERIFY2(kept().size() >= 1, qPrintable(names.join(u' ')));
        QCOMPARE(
            namesIn(cachePath + QStringLiteral("/below")), QStringList { QStringLiteral("x.d") });
        // Both files behind the links are still there: removing entries neither followed the
        // linked file nor went down into the linked folder.
        QCOMPARE(namesIn(outside).size(), 2);
    }

    void aFreshPictureIsDownloadedAnew_data()
    {
        QTest::addColumn<FeedAnswer>("first");
        FeedAnswer kept;
        kept.contentType = "image/png";
        // A different size from the later 600 × 400 frame, so an old picture handed out again
        // would show in the size.
        kept.body = png(60, 40);
        kept.headers = { { "Cache-Control", "max-age=86400" } };
        QTest::newRow("kept a day") << kept;
        QTest::newRow("not found before") << FeedAnswer::error(404);
        QTest::newRow("not a picture before") << FeedAnswer::xml(QByteArrayLiteral("<Root/>"));
    }

    // A current frame of a stream: every fresh request downloads it again, whatever the cache
    // holds of it or refused before, and it is never kept on disk for the next run. The view's
    // request for the picture is answered from that download.
    void aFreshPictureIsDownloadedAnew()
    {
        QFETCH(FeedAnswer, first);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = QStringLiteral("/provider/transcoderthumbnail");
        // Served to the first request only; every request after it gets the frame.
        stub->enqueue(path, first);
        FeedAnswer frame;
        frame.contentType = "image/png";
        frame.body = png(600, 400);
        frame.headers = { { "Cache-Control", "max-age=86400" } };
        stub->answer(path, frame);
        cache->useDiskCache(folder.path());

        auto fresh = [&] {
            // The optional tells no answer yet from an answer with an invalid size, which is what
            // a failed first download gives. It is shared because the callback comes after the
            // function has returned.
            auto natural = std::make_shared<std::optional<QSize>>();
            cache->requestFresh(
                stub->url(path), nullptr, [natural](const QSize& size) { *natural = size; });
            return natural;
        };
        const auto once = fresh();
        QVERIFY_EVENTUALLY(once->has_value());
        const auto twice = fresh();
        QVERIFY_EVENTUALLY(twice->has_value());
        QCOMPARE(**twice, QSize(600, 400));
        // Two fresh requests, two downloads, although the first answer could be kept for a day or
        // was a failure that ask() would not try again.
        QCOMPARE(stub->requestCount(path), 2);
        const auto shown = ask(path, nullptr, QSize(300, 0));
        QVERIFY_EVENTUALLY(shown->called);
        QCOMPARE(shown->picture.size(), QSize(300, 200));
        // The view's request adds none: its 300 × 200 picture is decoded from the second download.
        QCOMPARE(stub->requestCount(path), 2);

        cache = std::make_unique<PictureCache>();
        cache->useDiskCache(folder.path());
        const auto nextRun = ask(path);
        QVERIFY_EVENTUALLY(nextRun->called);
        QCOMPARE(nextRun->picture.size(), QSize(600, 400));
        // The new cache on the same folder has to ask once more, even though the frame's own
        // header allows keeping it for a day.
        QCOMPARE(stub->requestCount(path), 3);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
