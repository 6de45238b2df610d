#pragma once

#include "MemberRecord.h"
#include "RecordFile.h"

#include <functional>

// The member archive Archivio_Iscritti.pro in the program folder, open for one user action:
// construct it (open-or-create), work, let it go out of scope (close). Positions are 1-based,
// as the user sees them. Every failure raises FileError. Updates and appends lock the file
// and reach the disk before they return; an append counts again under its lock, so two copies
// of the program appending at once get two different positions.
class MemberArchive {
public:
    static QString fileName() { return QStringLiteral("Archivio_Iscritti.pro"); }
    static QString path();

    MemberArchive();

    qint64 count() const { return m_file.count(); }
    // position 1..count
    MemberRecord read(qint64 position) const;
    void update(qint64 position, const MemberRecord& record);
    // Returns the new card's position.
    qint64 append(const MemberRecord& record);
    // Every card in file order, with its position; stops early when visit returns false.
    void scan(const std::function<bool(qint64 position, const MemberRecord& record)>& visit) const;
    // The same over the raw records (MemberRecord::kSize bytes each), for scans that read only
    // a few fields with MemberRecord::readField.
    void scanRecords(const std::function<bool(qint64 position, const char* record)>& visit) const;

private:
    RecordFile m_file;
};
