/*
 * Keeps fixed-size records in one file opened read-write, each at index times the record size, and
 * turns every failure into a FileError naming the action, the file and the system error. Methods
 * that write or depend on the count under change take an exclusive whole-file lock first, so other
 * processes sharing the file see a consistent record count. Each write is pushed to disk before
 * returning. scan reads in blocks of about one megabyte and stops early when its visitor returns
 * false.
 */
#include "RecordFile.h"

#include <QList>

#include <atomic>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {
// Process-wide switch read by every WriteLock; when off, locks report success without holding
// anything.
std::atomic<bool> locking{true};
}

void RecordFile::setLockingForTesting(bool on) {
    locking = on;
}

// Holds an exclusive lock on the whole file for its lifetime; on Windows the MAXDWORD range covers
// every byte, elsewhere flock is retried when a signal interrupts it. m_held marks a lock actually
// taken, so the destructor releases only that.
class RecordFile::WriteLock {
public:
    explicit WriteLock(QFile& file) : m_fd(file.handle()) {
        if (!locking) {
            m_ok = true;
            m_held = false;
            return;
        }
#ifdef Q_OS_WIN
        OVERLAPPED ov{};
        m_ok = LockFileEx(HANDLE(_get_osfhandle(m_fd)), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &ov);
#else
        int rc;
        do
            rc = ::flock(m_fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        m_ok = rc == 0;
#endif
        m_held = m_ok;
    }
    ~WriteLock() {
        if (!m_held)
            return;
#ifdef Q_OS_WIN
        OVERLAPPED ov{};
        UnlockFileEx(HANDLE(_get_osfhandle(m_fd)), 0, MAXDWORD, MAXDWORD, &ov);
#else
        ::flock(m_fd, LOCK_UN);
#endif
    }
    bool ok() const {
        return m_ok;
    }

private:
    int m_fd;
    bool m_ok = false;
    bool m_held = false;
};

RecordFile::RecordFile(const QString& path, int recordSize) : m_file(path), m_recordSize(recordSize) {
    if (!m_file.open(QIODevice::ReadWrite))
        fail("cannot open");
}

RecordFile::~RecordFile() = default;

void RecordFile::fail(const char* what) const {
    throw FileError(QStringLiteral("%1 %2: %3")
                        .arg(QString::fromLatin1(what), m_file.fileName(), m_file.errorString())
                        .toStdString());
}

qint64 RecordFile::count() const {
    // A tail shorter than one record is not counted: 250 bytes with 100-byte records gives 2.
    return m_file.size() / m_recordSize;
}

QByteArray RecordFile::read(qint64 index) const {
    if (index < 0 || index >= count() || !m_file.seek(index * m_recordSize))
        fail("cannot seek in");
    QByteArray record = m_file.read(m_recordSize);
    if (record.size() != m_recordSize)
        fail("cannot read");
    return record;
}

void RecordFile::writeAt(qint64 index, const QByteArray& record) {
    Q_ASSERT(record.size() == m_recordSize);
    // Qt's buffer is flushed and the system then forced to write to disk, so a return means the
    // record is stored.
    if (!m_file.seek(index * m_recordSize) || m_file.write(record) != m_recordSize || !m_file.flush())
        fail("cannot write");
#ifdef Q_OS_WIN
    if (!FlushFileBuffers(HANDLE(_get_osfhandle(m_file.handle()))))
        fail("cannot flush");
#else
    if (::fsync(m_file.handle()) != 0)
        fail("cannot flush");
#endif
}

void RecordFile::write(qint64 index, const QByteArray& record) {
    WriteLock lock(m_file);
    if (!lock.ok())
        fail("cannot lock");
    // Counted under the lock: a record another copy cut away is not written back at the end.
    if (index < 0 || index >= count())
        fail("no such record in");
    writeAt(index, record);
}

qint64 RecordFile::append(const QByteArray& record) {
    WriteLock lock(m_file);
    if (!lock.ok())
        fail("cannot lock");
    const qint64 index = count(); // counted under the lock: another copy may have appended
    writeAt(index, record);
    return index;
}

void RecordFile::scan(const std::function<bool(qint64, const char*)>& visit) const {
    constexpr qint64 kBlockBytes = 1 << 20;
    // At least one record per block even if a record exceeds 1 MiB; with 100-byte records a block
    // holds 10485.
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / m_recordSize);
    const qint64 total = count();
    if (!m_file.seek(0))
        fail("cannot seek in");
    QByteArray block;
    for (qint64 first = 0; first < total; first += perBlock) {
        const qint64 n = std::min(perBlock, total - first);
        block.resize(n * m_recordSize);
        if (m_file.read(block.data(), block.size()) != block.size())
            fail("cannot read");
        for (qint64 i = 0; i < n; ++i)
            if (!visit(first + i, block.constData() + i * m_recordSize))
                return;
    }
}

qint64 RecordFile::changeLocked(
    const std::function<bool(qint64 index, const char* record, QByteArray& replacement)>& change) {
    WriteLock lock(m_file);
    if (!lock.ok())
        fail("cannot lock");
    // Replacements are gathered during the scan and written afterwards, so writeAt's seeks do not
    // move the read position the scan relies on.
    QList<std::pair<qint64, QByteArray>> changed;
    scan([&](qint64 index, const char* bytes) {
        QByteArray replacement;
        if (change(index, bytes, replacement)) {
            Q_ASSERT(replacement.size() == m_recordSize);
            changed.append({index, replacement});
        }
        return true;
    });
    for (const auto& [index, record] : changed)
        writeAt(index, record);
    return changed.size();
}

qint64 RecordFile::copyLocked(const std::function<void(QByteArrayView block)>& take) {
    WriteLock lock(m_file);
    if (!lock.ok())
        fail("cannot lock");
    const qint64 total = count(); // counted under the lock
    if (!m_file.seek(0))
        fail("cannot seek in");
    constexpr qint64 kBlockBytes = 1 << 20;
    QByteArray block;
    // Only whole records are copied; a partial tail stays out, and the last block is shorter when
    // the size is not a multiple of 1 MiB.
    for (qint64 left = total * m_recordSize; left > 0;) {
        block.resize(std::min(kBlockBytes, left));
        if (m_file.read(block.data(), block.size()) != block.size())
            fail("cannot read");
        take(block);
        left -= block.size();
    }
    return total;
}
