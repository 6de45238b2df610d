#pragma once

#include "RecordFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The cards of one archive file (the member archive, a course file), numbered from 1 as the
// user sees them: a record file of fixed-size cards with no header. Opening creates a missing
// file empty. Lives for one user action: construct, work, let it go out of scope. Every failure
// raises FileError; an update of a position that is not there (another copy of the program may
// have shortened the file) is refused under the write lock, never turned into an append.
class CardArchive {
public:
    // Visits a card's position and its stored bytes (the record size given at opening).
    using Visit = std::function<bool(qint64 position, const char* record)>;

    CardArchive(const QString& path, int recordSize) : m_file(path, recordSize) {}

    qint64 count() const { return m_file.count(); }
    // position 1..count
    QByteArray read(qint64 position) const { return m_file.read(position - 1); }
    void update(qint64 position, const QByteArray& record) { m_file.write(position - 1, record); }
    // Returns the new card's position: the count taken under the lock, plus one.
    qint64 append(const QByteArray& record) { return m_file.append(record) + 1; }
    // Every whole card in file order, read in large blocks; stops when visit returns false.
    void scan(const Visit& visit) const {
        m_file.scan([&](qint64 index, const char* record) { return visit(index + 1, record); });
    }

private:
    RecordFile m_file;
};

// An archive of one kind of card: the same verbs over the card type, through its record codec.
template <typename Card, QByteArray (*Encode)(const Card&), Card (*Decode)(const char*)> class TypedArchive {
public:
    qint64 count() const { return m_cards.count(); }
    Card read(qint64 position) const { return Decode(m_cards.read(position).constData()); }
    void update(qint64 position, const Card& card) { m_cards.update(position, Encode(card)); }
    qint64 append(const Card& card) { return m_cards.append(Encode(card)); }
    void scan(const std::function<bool(qint64 position, const Card& card)>& visit) const {
        m_cards.scan([&](qint64 position, const char* record) { return visit(position, Decode(record)); });
    }
    // The same over the stored bytes, for scans that read only a few fields.
    void scanRecords(const CardArchive::Visit& visit) const { m_cards.scan(visit); }

protected:
    TypedArchive(const QString& path, int recordSize) : m_cards(path, recordSize) {}

private:
    CardArchive m_cards;
};
