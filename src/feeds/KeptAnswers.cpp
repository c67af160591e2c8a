/*
 * Stores each answer as one file in a private folder and gives it back only when every part of the
 * file checks out. keep() encodes an answer, writes it to a temporary file and renames that to a
 * name hashed from the key; find() opens the same name and has decode() check the contents.
 * setFolder() has to succeed first: the file calls work relative to the descriptor it opens, and
 * while that is -1, find(), keep() and forget() do nothing. expire() brings the folder back within
 * its limits after it is opened and after an entry is kept.
 */
#include "KeptAnswers.h"

#include "storage/PosixFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PosixFiles::retrying;
using PosixFiles::writeAll;

constexpr QByteArrayView mark = "SorvanTV kept answer 1\n";
constexpr QByteArrayView entryEnd = ".answer";
// The hash's hexadecimal digits in an entry's name.
constexpr qsizetype hashDigits = 40;
// A temporary file is an entry's name, a dot and eight hexadecimal digits.
constexpr qsizetype temporaryTail = 9;

bool isHex(QByteArrayView text)
{
    // Lower case only, as toHex() and QByteArray::number() write it; an upper-case digit makes the
    // name a stranger's.
    return std::all_of(text.begin(), text.end(),
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isEntryName(QByteArrayView name)
{
    return name.size() == hashDigits + entryEnd.size() && name.endsWith(entryEnd)
        && isHex(name.first(hashDigits));
}

bool isTemporaryName(QByteArrayView name)
{
    const qsizetype base = hashDigits + entryEnd.size();
    // The size is tested first because first(), at() and sliced() need positions inside the name.
    // A temporary name has 40 + 7 + 9 = 56 characters.
    return name.size() == base + temporaryTail && isEntryName(name.first(base))
        && name.at(base) == '.' && isHex(name.sliced(base + 1));
}

// A decimal number of at most 19 digits, no sign, no leading zero but for 0 itself.
std::optional<qint64> decimal(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 18
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (text.size() > 1 && text.front() == '0')
        return std::nullopt;
    // Eighteen digits stay below the qint64 maximum of about 9.2e18, so this cannot overflow.
    qint64 value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

KeptAnswers::~KeptAnswers()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

QString KeptAnswers::userCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("answers"));
}

bool KeptAnswers::setFolder(const QString& folder, QString* problem)
{
    const auto refuse = [&](const char* why) {
        if (problem)
            *problem
                = QStringLiteral("the kept answers folder %1 %2").arg(folder, QLatin1String(why));
        return false;
    };
    // The old folder is closed before the new one is tried, so after a refusal no folder is open
    // and nothing is kept.
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
    // Temporary files of writes that were cut short go as it opens.
    const PosixFiles::OpenedFolder opened = PosixFiles::openPrivateFolder(folder, isTemporaryName);
    if (opened.refusal)
        return refuse(opened.refusal);
    m_folder = opened.fd;
    expire();
    return true;
}

QByteArray KeptAnswers::entryName(const QByteArray& key)
{
    // Hashing gives a name of fixed length without slashes, whatever the key holds. The key is
    // also stored in the file, so decode() would notice two keys sharing a name.
    return QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex() + entryEnd.toByteArray();
}

// Writes the mark, then the key, the time in milliseconds and the body's length on a line each,
// then the body as it is. Key "news", time 1000 and body "abc" give the lines "news", "1000" and
// "3", followed by "abc". The key must hold no newline, which keep() checks beforehand.
QByteArray KeptAnswers::encode(const QByteArray& key, const QByteArray& body, const QDateTime& at)
{
    QByteArray bytes;
    // The 48 spare bytes cover three newlines and two numbers of at most 20 characters each.
    bytes.reserve(mark.size() + key.size() + body.size() + 48);
    bytes += mark;
    bytes += key;
    bytes += '\n';
    bytes += QByteArray::number(at.toMSecsSinceEpoch());
    bytes += '\n';
    bytes += QByteArray::number(body.size());
    bytes += '\n';
    bytes += body;
    return bytes;
}

std::optional<KeptAnswers::Entry> KeptAnswers::decode(
    const QByteArray& key, const QByteArray& bytes)
{
    if (bytes.size() > maxEntryBytes || !bytes.startsWith(mark) || key.contains('\n'))
        return std::nullopt;
    QByteArrayView rest = QByteArrayView(bytes).sliced(mark.size());
    // Cuts the next line off the front of `rest`, without its newline; a missing newline means the
    // header is incomplete. The views point into `bytes`, so nothing is copied until the body is
    // returned.
    const auto line = [&rest]() -> std::optional<QByteArrayView> {
        const qsizetype end = rest.indexOf('\n');
        if (end < 0)
            return std::nullopt;
        const QByteArrayView found = rest.first(end);
        rest = rest.sliced(end + 1);
        return found;
    };
    const auto storedKey = line();
    if (!storedKey || *storedKey != key)
        return std::nullopt;
    const auto fetchedLine = line();
    const auto fetched = fetchedLine ? decimal(*fetchedLine) : std::nullopt;
    const auto lengthLine = line();
    const auto length = lengthLine ? decimal(*lengthLine) : std::nullopt;
    // What follows the third line must be exactly as long as stated, so a file cut short or added
    // to is refused. The body itself may contain newlines, since no more lines are split off.
    if (!fetched || *fetched == 0 || !length || *length != rest.size())
        return std::nullopt;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(*fetched);
    if (!at.isValid())
        return std::nullopt;
    return Entry { rest.toByteArray(), at };
}

std::optional<KeptAnswers::Entry> KeptAnswers::find(const QByteArray& key)
{
    if (m_folder < 0)
        return std::nullopt;
    const QByteArray name = entryName(key);
    // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps a named pipe without a writer
    // from holding up the call.
    const int fd = retrying([this, &name] {
        return ::openat(
            m_folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    });
    if (fd < 0) {
        if (errno != ENOENT)
            discard(name);
        return std::nullopt;
    }
    struct stat status;
    std::optional<Entry> entry;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxEntryBytes) {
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
        // For a file of 100 bytes the buffer has 101: a steady file gives 100, one that grew gives
        // 101 and one that shrank gives fewer, and only the first is decoded.
        if (done == status.st_size) {
            bytes.truncate(done);
            entry = decode(key, bytes);
        }
    }
    ::close(fd);
    // Whatever failed the checks is removed, so the next find() for this key does not read it
    // again.
    if (!entry)
        discard(name);
    return entry;
}

bool KeptAnswers::keep(const QByteArray& key, const QByteArray& body, const QDateTime& fetchedAt)
{
    if (m_folder < 0 || key.contains('\n') || !fetchedAt.isValid())
        return false;
    const QByteArray bytes = encode(key, body, fetchedAt);
    const QByteArray name = entryName(key);
    if (bytes.size() > maxEntryBytes) {
        // An answer grown past the limit leaves no older one to be shown in its place.
        discard(name);
        return false;
    }
    // Padding keeps the random part at eight digits, 2f becoming 0000002f; otherwise
    // isTemporaryName() would not recognise a leftover when the folder is next opened.
    const QByteArray temporary = name + '.'
        + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
    // O_EXCL makes the open fail if the name is already taken, so an existing file is never
    // written into.
    const int fd = retrying([this, &temporary] {
        return ::openat(m_folder, temporary.constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    });
    if (fd < 0)
        return false;
    // The process's umask may have taken bits from the mode given to openat(); fchmod() sets it
    // exactly.
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes);
    // Closing comes first in the condition so that the descriptor is released even after a failed
    // write. Its result counts too, as some file systems report a write error only then.
    if (::close(fd) != 0 || !written) {
        ::unlinkat(m_folder, temporary.constData(), 0);
        return false;
    }
    // A folder under the entry's name is left alone, and the rename then fails.
    discard(name);
    if (::renameat(m_folder, temporary.constData(), m_folder, name.constData()) != 0) {
        ::unlinkat(m_folder, temporary.constData(), 0);
        return false;
    }
    expire();
    return true;
}

void KeptAnswers::forget(const QByteArray& key)
{
    if (m_folder >= 0)
        discard(entryName(key));
}

void KeptAnswers::discard(const QByteArray& name)
{
    struct stat status;
    // A link is examined and removed itself, leaving its target alone.
    if (::fstatat(m_folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && !S_ISDIR(status.st_mode))
        ::unlinkat(m_folder, name.constData(), 0);
}

QList<KeptAnswers::Found> KeptAnswers::entries() const
{
    return PosixFiles::regularFiles(m_folder, isEntryName);
}

int KeptAnswers::count() const
{
    return int(entries().size());
}

qint64 KeptAnswers::totalBytes() const
{
    qint64 size = 0;
    // Sizes are read from the folder on each call, with no running total to keep in step.
    for (const Found& entry : entries())
        size += entry.size;
    return size;
}

void KeptAnswers::expire()
{
    QList<Found> found = entries();
    qint64 size = 0;
    for (const Found& entry : std::as_const(found))
        size += entry.size;
    if (found.size() <= maxEntries && size <= maxTotalBytes)
        return;
    // Written longest ago first; the name settles a tie, so the order is the same every time.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.name < b.name;
    });
    qsizetype left = found.size();
    for (const Found& entry : std::as_const(found)) {
        // Both limits have to hold before the loop stops: with the count two over and the bytes
        // within bounds, the two oldest go.
        if (left <= maxEntries && size <= maxTotalBytes)
            break;
        // A file too large to be an entry goes as well as an old one.
        if (::unlinkat(m_folder, entry.name.constData(), 0) == 0) {
            // Only a file really removed is deducted; when one cannot be, the loop goes on to the
            // next oldest.
            size -= entry.size;
            --left;
        }
    }
}
