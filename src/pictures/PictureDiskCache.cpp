/*
 * Keeps network answers as files in one folder, each named by a hash of its address. An answer to
 * be stored is collected in a memory buffer from prepare(), then insert() encodes it and write()
 * puts it in place through a temporary file and a rename. On the way out, metaData() reads the
 * whole entry and holds it in m_last, so that a data() call for the same address needs no second
 * read; changes to the folder drop m_last. m_size is a running total, and once it passes the bound
 * the oldest entries go, either at once or in a round on a worker thread whose result counts only
 * while its number is still m_round.
 */
#include "PictureDiskCache.h"

#include "PictureDiskEntry.h"
#include "storage/PosixFiles.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PosixFiles::retrying;
using PosixFiles::writeAll;

// An entry is "<40 hex digits>.pic"; its temporary file while written "<name>.<8 hex digits>".
constexpr qsizetype hashLength = 40;
const QByteArray entryEnd = QByteArrayLiteral(".pic");

// The name cannot be turned back into the address, so read() compares the address stored inside
// the entry.
QByteArray entryName(const QUrl& url)
{
    return QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex() + entryEnd;
}

// Lower case alone is enough, as both toHex() and QByteArray::number() write it.
bool isHex(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(),
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isEntryName(QByteArrayView name)
{
    return name.size() == hashLength + entryEnd.size() && name.endsWith(entryEnd)
        && isHex(name.first(hashLength));
}

bool isTemporaryName(QByteArrayView name)
{
    const qsizetype base = hashLength + entryEnd.size();
    // The 9 is the dot and eight hex digits: an entry's name has 44 characters, a temporary one
    // 53.
    return name.size() == base + 9 && isEntryName(name.first(base)) && name.at(base) == '.'
        && isHex(name.sliced(base + 1));
}

// The answer as the network writes it, kept only while within the entry's limit.
class BoundedBuffer final : public QBuffer
{
public:
    using QBuffer::QBuffer;
    bool overflowed() const { return m_overflowed; }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_overflowed || size() + length > PictureDiskEntry::maxBodyBytes) {
            m_overflowed = true;
            buffer().clear();
            // Claims the whole length as written, so the writer sees no error and the download
            // goes on; insert() then finds the overflow and stores nothing.
            return length;
        }
        return QBuffer::writeData(data, length);
    }

private:
    bool m_overflowed = false;
};

} // namespace

PictureDiskCache::PictureDiskCache(QObject* parent)
    : QAbstractNetworkCache(parent)
{
    // A single thread, so two rounds never delete side by side.
    m_expiry.setMaxThreadCount(1);
}

PictureDiskCache::~PictureDiskCache()
{
    // The round posts its result to `this`, so it must end before the object goes.
    m_expiry.waitForDone();
    // Buffers handed out by prepare() that never came back through insert() or remove() are still
    // owned here.
    qDeleteAll(m_inserting.keyBegin(), m_inserting.keyEnd());
    if (m_folder >= 0)
        ::close(m_folder);
}

bool PictureDiskCache::setFolder(const QString& folder, QString* problem)
{
    const auto refuse = [&](const char* why) {
        if (problem)
            *problem
                = QStringLiteral("the picture cache folder %1 %2").arg(folder, QLatin1String(why));
        return false;
    };
    // A round still running works on the old folder, and its total must not become the size of the
    // new one.
    endRound();
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
    m_size = 0;
    // Temporary files of writes that were cut short go as it opens.
    const PosixFiles::OpenedFolder opened = PosixFiles::openPrivateFolder(folder, isTemporaryName);
    if (opened.refusal)
        return refuse(opened.refusal);
    m_folder = opened.fd;
    // A file under an entry's name that no entry can be is removed before it counts.
    for (const Found& entry : entries()) {
        if (entry.size > PictureDiskEntry::maxFileBytes)
            discard(entry.name);
        else
            m_size += entry.size;
    }
    expire();
    return true;
}

void PictureDiskCache::setMaximumSize(qint64 bytes)
{
    m_maximumSize = bytes;
    expire();
}

QList<PictureDiskCache::Found> PictureDiskCache::entriesIn(int folder)
{
    return PosixFiles::regularFiles(folder, isEntryName);
}

// The size is looked up before the unlink, as it cannot be had afterwards. Neither call follows a
// link, so the link itself goes and its target stays. A file that is already gone changes no
// total.
void PictureDiskCache::discard(const QByteArray& name)
{
    m_last.reset();
    struct stat status;
    if (::fstatat(m_folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
        || S_ISDIR(status.st_mode))
        return;
    if (::unlinkat(m_folder, name.constData(), 0) == 0 && S_ISREG(status.st_mode)) {
        m_size = std::max<qint64>(0, m_size - qint64(status.st_size));
        // Remembered apart from m_size, for expired() to add to what a round in progress reports.
        m_sizeChange -= qint64(status.st_size);
    }
}

std::optional<PictureDiskEntry::Entry> PictureDiskCache::read(const QUrl& url)
{
    if (m_folder < 0 || !url.isValid())
        return std::nullopt;
    const QByteArray name = entryName(url);
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps a pipe under the name from
    // blocking the open.
    const int fd = retrying([this, &name] {
        return ::openat(
            m_folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    });
    if (fd < 0) {
        // A link under the name goes; a failure of the moment (no descriptor left) leaves the
        // entry for the next time.
        if (errno == ELOOP || errno == ENXIO)
            discard(name);
        return std::nullopt;
    }
    struct stat status;
    std::optional<PictureDiskEntry::Entry> entry;
    // Type and size are checked on the open descriptor, so they belong to the very file that is
    // read, and before memory is set aside for it.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
        && status.st_size <= PictureDiskEntry::maxFileBytes) {
        // One byte more than the file says tells a file that grows while it is read.
        QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const auto got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        // For a file of 1000 bytes the buffer has 1001: a whole read ends at 1000, a file that
        // grew gives 1001 and one that shrank gives less, and both of those are dropped.
        if (done == status.st_size) {
            bytes.truncate(done);
            entry = PictureDiskEntry::decode(bytes);
            if (entry && entry->metaData.url() != url)
                entry.reset();
        }
        // Read last: the oldest read goes first when the folder is over its bound.
        if (entry)
            ::futimens(fd, nullptr);
    }
    ::close(fd);
    // Whatever opened but gave no valid entry for this address is removed, so it is not read again
    // at the next request.
    if (!entry)
        discard(name);
    return entry;
}

// The old entry stays in place until the new bytes are completely written, so a write that fails
// before then costs nothing but the new answer.
bool PictureDiskCache::write(const QUrl& url, const QByteArray& bytes)
{
    if (m_folder < 0)
        return false;
    m_last.reset();
    const QByteArray name = entryName(url);
    const QByteArray temporary = name + '.'
        + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
    // O_EXCL makes the open fail if the random name is already taken, instead of writing into
    // another file.
    const int fd = retrying([this, &temporary] {
        return ::openat(m_folder, temporary.constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    });
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    // close() stands first in the condition so that the descriptor is closed even when the write
    // failed.
    if (::close(fd) != 0 || !written) {
        ::unlinkat(m_folder, temporary.constData(), 0);
        return false;
    }
    // Takes the replaced file out of m_size before the new one is added: with a total of 1000, an
    // old entry of 300 and a new one of 500 give 700, then 1200. Should the rename fail, the
    // address is simply no longer cached.
    discard(name);
    if (::renameat(m_folder, temporary.constData(), m_folder, name.constData()) != 0) {
        ::unlinkat(m_folder, temporary.constData(), 0);
        return false;
    }
    m_size += bytes.size();
    m_sizeChange += bytes.size();
    expireLater();
    return true;
}

// Works from the descriptor it is given and touches no member, so it can run on the worker as well
// as on the calling thread. With entries of 40, 30 and 30 bytes, oldest first, and a goal of 72,
// the first goes and 60 is returned. A file that cannot be removed stays in the total.
qint64 PictureDiskCache::removeOldest(int folder, qint64 goal)
{
    QList<Found> found = entriesIn(folder);
    std::sort(found.begin(), found.end(),
        [](const Found& a, const Found& b) { return a.modified < b.modified; });
    qint64 size = 0;
    for (const Found& entry : std::as_const(found))
        size += entry.size;
    for (const Found& entry : std::as_const(found)) {
        if (size <= goal)
            break;
        if (::unlinkat(folder, entry.name.constData(), 0) == 0)
            size -= entry.size;
    }
    return size;
}

void PictureDiskCache::expire()
{
    if (m_folder < 0 || m_size <= m_maximumSize)
        return;
    // Waits out a round on the worker, so that the two do not list and delete in the same folder
    // at once.
    endRound();
    // Goes a tenth below the bound, so that the next write does not call for another pass: 64 MiB
    // gives a goal of 60397974 bytes. The total is counted anew from the folder.
    m_size = removeOldest(m_folder, m_maximumSize / 10 * 9);
    m_last.reset();
}

void PictureDiskCache::expireLater()
{
    if (m_folder < 0 || m_size <= m_maximumSize || m_expiring)
        return;
    // The worker gets a descriptor of its own, which it closes itself. If none can be had, a later
    // write tries again.
    const int folder = ::dup(m_folder);
    if (folder < 0)
        return;
    m_expiring = true;
    // Starts at zero with the round, to gather what is written and discarded here from now on.
    m_sizeChange = 0;
    const int round = ++m_round;
    const qint64 goal = m_maximumSize / 10 * 9;
    m_expiry.start([this, folder, goal, round] {
        const qint64 left = removeOldest(folder, goal);
        ::close(folder);
        QMetaObject::invokeMethod(
            this, [this, round, left] { expired(round, left); }, Qt::QueuedConnection);
    });
}

void PictureDiskCache::expired(int round, qint64 left)
{
    // A result may already be queued when endRound() is called; its number is then out of date and
    // it is dropped.
    if (round != m_round || !m_expiring)
        return;
    m_expiring = false;
    // What the round left, and what was written and removed here while it ran.
    m_size = std::max<qint64>(0, left + m_sizeChange);
    m_last.reset();
    // Writes made during the round may have passed the bound again.
    expireLater();
}

// Waiting ends the worker's part but not a result already posted, so the number moves on as well.
void PictureDiskCache::endRound()
{
    m_expiry.waitForDone();
    m_expiring = false;
    ++m_round;
}

QNetworkCacheMetaData PictureDiskCache::metaData(const QUrl& url)
{
    std::optional<PictureDiskEntry::Entry> entry = read(url);
    if (!entry)
        return QNetworkCacheMetaData();
    m_lastUrl = url;
    m_last = std::make_unique<PictureDiskEntry::Entry>(std::move(*entry));
    return m_last->metaData;
}

// The headers are stored in the same file as the body, so the whole entry is written again with
// the body just read. When encoding gives nothing, the old entry stays.
void PictureDiskCache::updateMetaData(const QNetworkCacheMetaData& metaData)
{
    const std::optional<PictureDiskEntry::Entry> entry = read(metaData.url());
    if (!entry)
        return;
    if (const auto bytes = PictureDiskEntry::encode(metaData, entry->body))
        write(metaData.url(), *bytes);
}

QIODevice* PictureDiskCache::data(const QUrl& url)
{
    QByteArray body;
    if (m_last && m_lastUrl == url) {
        // The body is moved out, not copied, so m_last is spent and a second call reads the file
        // again.
        body = std::move(m_last->body);
        m_last.reset();
    } else if (std::optional<PictureDiskEntry::Entry> entry = read(url)) {
        body = std::move(entry->body);
    } else {
        return nullptr;
    }
    auto* device = new QBuffer;
    device->setData(std::move(body));
    device->open(QIODevice::ReadOnly);
    return device;
}

bool PictureDiskCache::remove(const QUrl& url)
{
    // An answer still being written whose download has failed goes too.
    for (auto it = m_inserting.begin(); it != m_inserting.end();) {
        if (it.value().url() == url) {
            delete it.key();
            it = m_inserting.erase(it);
        } else {
            ++it;
        }
    }
    if (m_folder < 0 || !url.isValid())
        return false;
    const QByteArray name = entryName(url);
    struct stat status;
    // Looked up before discard(), because the result says whether something was there, not whether
    // it could be removed.
    const bool there = ::fstatat(m_folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    discard(name);
    return there;
}

qint64 PictureDiskCache::cacheSize() const
{
    return m_size;
}

// A null result means the answer is not stored. Otherwise the buffer belongs to this object until
// insert(), remove() or the destructor deletes it.
QIODevice* PictureDiskCache::prepare(const QNetworkCacheMetaData& metaData)
{
    if (m_folder < 0 || !metaData.isValid() || !metaData.url().isValid() || !metaData.saveToDisk())
        return nullptr;
    // A picture larger than an entry may hold is not kept, nor is anything but a whole answer.
    const QVariant status = metaData.attributes().value(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        return nullptr;
    // A missing or unreadable length passes as 0 or is never seen; BoundedBuffer then enforces the
    // limit on the bytes that really arrive.
    for (const auto& [name, value] : metaData.rawHeaders()) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0
            && value.trimmed().toLongLong() > PictureDiskEntry::maxBodyBytes)
            return nullptr;
    }
    auto* device = new BoundedBuffer;
    device->open(QIODevice::ReadWrite);
    m_inserting.insert(device, metaData);
    return device;
}

void PictureDiskCache::insert(QIODevice* device)
{
    const auto found = m_inserting.constFind(device);
    if (found == m_inserting.constEnd())
        return;
    const QNetworkCacheMetaData metaData = *found;
    m_inserting.erase(found);
    // The cast holds because prepare() alone fills m_inserting, and with nothing but
    // BoundedBuffers; a device not found there was left alone above.
    auto* buffer = static_cast<BoundedBuffer*>(device);
    if (!buffer->overflowed()) {
        if (const auto bytes = PictureDiskEntry::encode(metaData, buffer->data()))
            write(metaData.url(), *bytes);
    }
    delete device;
}

void PictureDiskCache::clear()
{
    // Ends the round first, or its late result would overwrite the zero set below.
    endRound();
    m_last.reset();
    for (const Found& entry : entries())
        ::unlinkat(m_folder, entry.name.constData(), 0);
    m_size = 0;
}
