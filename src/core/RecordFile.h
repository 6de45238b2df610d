#pragma once

#include "FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>

// A file of fixed-size records with no header: record i (0-based) starts at i * recordSize.
// Opening creates a missing file empty (the open-or-create rule). A partial record at the end
// is not counted and the next append overwrites it. Writes take an exclusive advisory lock for
// their duration, so several copies of the program sharing the folder never append onto the
// same place, and reach the disk before write() or append() returns.
// Lives for one user action: construct, work, let it go out of scope.
class RecordFile {
public:
    RecordFile(const QString& path, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    qint64 count() const;
    QByteArray read(qint64 index) const;
    // Overwrites an existing record: an index at or past the end is refused.
    void write(qint64 index, const QByteArray& record);
    // Returns the 0-based index the record was written at.
    qint64 append(const QByteArray& record);

    // Calls visit(index, record bytes) for every whole record in file order, reading in large
    // blocks. Stops early when visit returns false.
    void scan(const std::function<bool(qint64, const char*)>& visit) const;

    // Hands the whole records, in blocks and in file order, to `take` while holding the write lock,
    // so a record another copy of the program is saving is in the copy whole or not at all.
    // Returns the number of records.
    qint64 copyLocked(const std::function<void(QByteArrayView block)>& take);

    // Offers every whole record to `change` while holding the write lock, and writes back the
    // replacements it gives (it returns true): a read-change-write no save of another copy can
    // fall between. Returns how many were written.
    qint64 changeLocked(
        const std::function<bool(qint64 index, const char* record, QByteArray& replacement)>& change);

    int recordSize() const { return m_recordSize; }

    // Tests switch the lock off to show that what they check depends on it.
    static void setLockingForTesting(bool on);
    QString path() const { return m_file.fileName(); }

private:
    class WriteLock;
    void writeAt(qint64 index, const QByteArray& record);
    [[noreturn]] void fail(const char* what) const;

    mutable QFile m_file;
    int m_recordSize;
};
