/*
 * Keeps the school database in an SQLite file through a connection named for each object, opened
 * by the constructor and removed by the destructor. Every statement goes through run, which
 * prepares, binds values in order and turns any failure into a SchoolDatabaseError worded by
 * reasonOf, and every change is wrapped in inTransaction. The constructor sets the rollback
 * journal and calls migrate, which brings the schema up step by step. Attendance registers are
 * stored as byte rows built by registerBytes and read back through forEachTick, so statistics can
 * walk them without decoding. contentDigest and copyTo read the whole file for comparisons and
 * copies.
 */
#include "SchoolDatabase.h"

#include "Cp1252.h"
#include "ProgramFolder.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <atomic>

namespace {

// Read by each constructor as it opens its connection, so a change through
// setBusyTimeoutForTesting affects only databases opened afterwards.
std::atomic<int> busyTimeout{5000};
// Numbers the connection names: Qt keeps named connections process-wide, so two SchoolDatabase
// objects alive together get their own, such as velvanta-school-0 and velvanta-school-1.
QAtomicInteger<quint64> connections;

// Certificate dates are stored as text in this form; a stored text that does not parse gives a
// null QDate.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// SQLite's own word for what went wrong, as the user may act on it.
QString reasonOf(const QSqlError& error) {
    // The native error code is compared as a decimal string; any code not listed falls through to
    // the generic message, which quotes the driver's own text.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("5") || code == QLatin1String("6")) // SQLITE_BUSY, SQLITE_LOCKED
        return QStringLiteral("il file %1 è in uso da un altro computer").arg(SchoolDatabase::fileName());
    if (code == QLatin1String("11") || code == QLatin1String("26")) // SQLITE_CORRUPT, SQLITE_NOTADB
        return QStringLiteral("il file %1 è danneggiato").arg(SchoolDatabase::fileName());
    if (code == QLatin1String("8") || code == QLatin1String("14")) // SQLITE_READONLY, SQLITE_CANTOPEN
        return QStringLiteral("la cartella del programma non permette di scrivere il file %1")
            .arg(SchoolDatabase::fileName());
    return QStringLiteral("il file %1 non è accessibile (%2)")
        .arg(SchoolDatabase::fileName(), error.text().trimmed());
}

// Binds `values` positionally, in order, to the ? placeholders and returns the executed query
// positioned before its first row, so callers call next() before reading. A failed prepare or exec
// throws, so callers never check a result.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw SchoolDatabaseError(reasonOf(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw SchoolDatabaseError(reasonOf(query.lastError()));
    return query;
}

// One change, whole or not at all.
template <typename Work> void inTransaction(QSqlDatabase db, Work work) {
    // IMMEDIATE takes SQLite's write lock at the start, so waiting for another computer happens
    // here, under the busy timeout, rather than partway through the work.
    run(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        run(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // Run directly rather than through run, so a failing rollback cannot throw over the
        // exception being passed on.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace

SchoolDatabaseError::SchoolDatabaseError(const QString& reason)
    : std::runtime_error(reason.toStdString()), m_reason(reason) {}

QString SchoolDatabase::path() {
    return ProgramFolder::file(fileName());
}

void SchoolDatabase::setBusyTimeoutForTesting(int milliseconds) {
    busyTimeout = milliseconds;
}

SchoolDatabase::SchoolDatabase()
    : m_connection(QStringLiteral("velvanta-school-%1").arg(connections.fetchAndAddRelaxed(1))) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw SchoolDatabaseError(QStringLiteral("manca il driver SQLite (pacchetto libqt6sql6-sqlite)"));
    {
        // Kept in its own block so this handle is gone before removeDatabase may be called below,
        // since that call expects no QSqlDatabase handle to the connection to remain.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path());
        // Set before open(): SQLite waits this many milliseconds for another computer's lock
        // before a statement fails as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout.load()));
    }
    try {
        // false fetches the connection without opening it, so open() below is the one place an
        // opening failure is reported.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (!db.open())
            throw SchoolDatabaseError(reasonOf(db.lastError()));
        // A folder shared over the network: the rollback journal works there, WAL does not.
        run(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        migrate();
    } catch (...) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

SchoolDatabase::~SchoolDatabase() {
    // The temporary handle ends with this statement, so removeDatabase finds no handle left.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

int SchoolDatabase::schemaVersion() const {
    QSqlQuery query = run(QSqlDatabase::database(m_connection, false), QStringLiteral("PRAGMA user_version"));
    // A new, empty file reports 0.
    return query.next() ? query.value(0).toInt() : 0;
}

void SchoolDatabase::migrate() {
    // Checked first outside any transaction, so the usual case of an up-to-date file takes no
    // write lock.
    const int version = schemaVersion();
    if (version == kSchemaVersion)
        return;
    if (version > kSchemaVersion)
        throw SchoolDatabaseError(
            QStringLiteral("il file %1 è di una versione più recente del programma").arg(fileName()));
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    inTransaction(db, [&] {
        // Counted again inside the transaction: another computer may have migrated meanwhile.
        const int now = schemaVersion();
        // Steps are cumulative: a file at version 0 runs every step, one at 1 only step 2, and
        // CREATE TABLE IF NOT EXISTS makes a repeated step harmless. If another computer already
        // reached kSchemaVersion, nothing at all is written.
        if (now < 1) {
            run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS certificati ("
                                   "iscritto INTEGER PRIMARY KEY, scadenza TEXT NOT NULL)"));
            run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS impostazioni ("
                                   "chiave TEXT PRIMARY KEY, valore INTEGER NOT NULL)"));
        }
        // 2: the attendance registers, a row per lesson.
        if (now < 2)
            run(db, QStringLiteral(
                        "CREATE TABLE IF NOT EXISTS presenze (corso TEXT NOT NULL, lezione INTEGER NOT NULL, "
                        "registro TEXT NOT NULL, PRIMARY KEY (corso, lezione))"));
        // Each later schema adds its step here: if (now < 3) { ... }
        if (now < kSchemaVersion)
            run(db, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    });
}

QDate SchoolDatabase::certificateExpiry(qint64 member) const {
    QSqlQuery query = run(QSqlDatabase::database(m_connection, false),
                          QStringLiteral("SELECT scadenza FROM certificati WHERE iscritto = ?"), {member});
    // A member without a row and a stored text that does not parse both give a null date.
    return query.next() ? QDate::fromString(query.value(0).toString(), kDateFormat) : QDate();
}

void SchoolDatabase::setCertificateExpiry(qint64 member, const QDate& expiry) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    inTransaction(db, [&] {
        // INSERT OR REPLACE on the primary key iscritto keeps one row per member; a null date for
        // member 12 deletes that member's row, or does nothing when there is none.
        if (expiry.isValid())
            run(db, QStringLiteral("INSERT OR REPLACE INTO certificati (iscritto, scadenza) VALUES (?, ?)"),
                {member, expiry.toString(kDateFormat)});
        else
            run(db, QStringLiteral("DELETE FROM certificati WHERE iscritto = ?"), {member});
    });
}

QHash<qint64, QDate> SchoolDatabase::certificateExpiries() const {
    QHash<qint64, QDate> dates;
    QSqlQuery query = run(QSqlDatabase::database(m_connection, false),
                          QStringLiteral("SELECT iscritto, scadenza FROM certificati"));
    while (query.next()) {
        const QDate date = QDate::fromString(query.value(1).toString(), kDateFormat);
        // Rows whose text does not parse are left out, so the hash holds only valid dates.
        if (date.isValid())
            dates.insert(query.value(0).toLongLong(), date);
    }
    return dates;
}

// A lesson's register is one row: its lines in the course files' 8-bit form, each after "1"
// (present) or "0" and a tab, joined by line feeds (a participants line never holds one), stored
// as bytes so that the statistics of many lessons read them without converting.
namespace {

// A line feed goes only between lines: ticks (A, present) and (B, absent) give 1, tab, A, line
// feed, 0, tab, B, with no feed at the end. An empty list gives empty bytes, which reads back as
// the same empty list as a register never saved.
QByteArray registerBytes(const QList<std::pair<QString, bool>>& ticks) {
    QByteArray bytes;
    for (const auto& [line, present] : ticks) {
        if (!bytes.isEmpty())
            bytes += '\n';
        bytes += present ? "1\t" : "0\t";
        bytes += Cp1252::encode(line);
    }
    return bytes;
}

// Splits on line feeds; a line shorter than two bytes or without a tab second is skipped, and any
// first byte but '1' counts as absent. Past the last line start becomes size + 1 and the loop
// ends. Each view handed on points into `bytes`, so it is valid only while those bytes live.
template <typename Take> void forEachTick(QByteArrayView bytes, Take take) {
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (line.size() >= 2 && line[1] == '\t')
            take(line.sliced(2), line[0] == '1');
        start = end + 1;
    }
}

QList<std::pair<QString, bool>> registerTicks(const QByteArray& bytes) {
    QList<std::pair<QString, bool>> ticks;
    forEachTick(bytes, [&](QByteArrayView line, bool present) {
        ticks.append({Cp1252::decode(line.data(), line.size()), present});
    });
    return ticks;
}

} // namespace

QList<std::pair<QString, bool>> SchoolDatabase::attendance(const QString& course, qint64 lesson) const {
    QSqlQuery query = run(QSqlDatabase::database(m_connection, false),
                          QStringLiteral("SELECT registro FROM presenze WHERE corso = ? AND lezione = ?"),
                          {course, lesson});
    // No row gives an empty list, the same as a saved empty register.
    return query.next() ? registerTicks(query.value(0).toByteArray()) : QList<std::pair<QString, bool>>();
}

void SchoolDatabase::setAttendance(const QString& course, qint64 lesson,
                                   const QList<std::pair<QString, bool>>& ticks) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // One row, one statement: another computer saving the same register meanwhile stands whole or not.
    inTransaction(db, [&] {
        run(db, QStringLiteral("INSERT OR REPLACE INTO presenze (corso, lezione, registro) VALUES (?, ?, ?)"),
            {course, lesson, registerBytes(ticks)});
    });
}

void SchoolDatabase::forEachPresent(
    const QString& course, const std::function<void(qint64 lesson, QByteArrayView line)>& take) const {
    QSqlQuery query = run(QSqlDatabase::database(m_connection, false),
                          QStringLiteral("SELECT lezione, registro FROM presenze WHERE corso = ?"), {course});
    // No ORDER BY: lessons come in whatever order SQLite returns them.
    while (query.next()) {
        const qint64 lesson = query.value(0).toLongLong();
        // Each line handed to take points into this row's bytes, so take must copy it to keep it
        // past the call.
        const QByteArray bytes = query.value(1).toByteArray();
        forEachTick(bytes, [&](QByteArrayView line, bool present) {
            if (present)
                take(lesson, line);
        });
    }
}

void SchoolDatabase::renameAttendanceLine(const QString& line, const QString& replacement) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Set outside the transaction, as a connection setting, so the old line's text does not stay
    // readable in freed pages after the update.
    run(db, QStringLiteral("PRAGMA secure_delete = ON"));
    inTransaction(db, [&] {
        // instr on the encoded bytes only narrows the rows: it also matches a register where
        // `line` is part of a longer line, and that register is written back with its lines
        // unchanged. Only whole, equal lines are replaced below.
        QSqlQuery holding = run(db,
                                QStringLiteral("SELECT corso, lezione, registro FROM presenze WHERE "
                                               "instr(registro, ?) > 0"),
                                {Cp1252::encode(line)});
        struct Changed {
            QString course;
            qint64 lesson;
            QList<std::pair<QString, bool>> ticks;
        };
        // Every matching row is read first and updated only after the SELECT is done, so no update
        // changes the table while the query is still stepping through it.
        QList<Changed> changed;
        while (holding.next()) {
            QList<std::pair<QString, bool>> ticks = registerTicks(holding.value(2).toByteArray());
            for (auto& tick : ticks)
                if (tick.first == line)
                    tick.first = replacement;
            changed.append({holding.value(0).toString(), holding.value(1).toLongLong(), ticks});
        }
        for (const Changed& reg : changed)
            run(db, QStringLiteral("UPDATE presenze SET registro = ? WHERE corso = ? AND lezione = ?"),
                {registerBytes(reg.ticks), reg.course, reg.lesson});
    });
}

void SchoolDatabase::forgetMember(qint64 member) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Deleted rows are overwritten in the file, not left in its free pages.
    run(db, QStringLiteral("PRAGMA secure_delete = ON"));
    inTransaction(db, [&] {
        // Tables are found from the schema by a column named iscritto, so one added by a later
        // migration with that column is cleared too; the list is complete before any delete runs.
        QStringList keyed;
        QSqlQuery tables = run(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                  "name NOT LIKE 'sqlite_%'"));
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            // Column 1 of table_info's result is the column's name.
            QSqlQuery columns = run(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
            while (columns.next())
                if (columns.value(1).toString() == QLatin1String("iscritto"))
                    keyed.append(table);
        }
        for (const QString& table : keyed)
            run(db, QStringLiteral("DELETE FROM \"%1\" WHERE iscritto = ?").arg(table), {member});
    });
}

int SchoolDatabase::setting(const QString& key, int fallback) const {
    QSqlQuery query = run(QSqlDatabase::database(m_connection, false),
                          QStringLiteral("SELECT valore FROM impostazioni WHERE chiave = ?"), {key});
    // A missing key gives `fallback`; a present one is read with toInt.
    return query.next() ? query.value(0).toInt() : fallback;
}

void SchoolDatabase::setSetting(const QString& key, int value) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    inTransaction(db, [&] {
        run(db, QStringLiteral("INSERT OR REPLACE INTO impostazioni (chiave, valore) VALUES (?, ?)"),
            {key, value});
    });
}

// Stored as a blob: the column's integer affinity would turn a text such as "007" into 7.
QString SchoolDatabase::textSetting(const QString& key, const QString& fallback) const {
    QSqlQuery query = run(QSqlDatabase::database(m_connection, false),
                          QStringLiteral("SELECT valore FROM impostazioni WHERE chiave = ?"), {key});
    // Decoded from UTF-8, matching the bytes setTextSetting stores.
    return query.next() ? QString::fromUtf8(query.value(0).toByteArray()) : fallback;
}

void SchoolDatabase::setTextSetting(const QString& key, const QString& value) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    inTransaction(db, [&] {
        run(db, QStringLiteral("INSERT OR REPLACE INTO impostazioni (chiave, valore) VALUES (?, ?)"),
            {key, value.toUtf8()});
    });
}

QByteArray SchoolDatabase::contentDigest() const {
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Tables by name and rows by rowid give the same order on every computer, so equal contents
    // give an equal digest.
    QSqlQuery tables = run(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                              "name <> 'impostazioni' AND name NOT LIKE 'sqlite_%' "
                                              "ORDER BY name"));
    while (tables.next()) {
        // Each row with its table's name, so a database without rows gives the digest of nothing,
        // as a missing one does.
        const QByteArray table = tables.value(0).toString().toUtf8();
        QSqlQuery rows =
            run(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QString::fromUtf8(table)));
        // Each row starts with its table's name and every value is followed by a one-byte
        // separator, so values split differently across columns are not hashed as the same bytes.
        while (rows.next())
            for (int i = 0; i < rows.record().count(); ++i) {
                if (i == 0)
                    hash.addData(table);
                hash.addData(rows.value(i).toByteArray());
                hash.addData(QByteArrayView("\x1F", 1));
            }
    }
    // Returned as hex text, 64 characters for SHA-256.
    return hash.result().toHex();
}

void SchoolDatabase::copyTo(const QString& path) const {
    // VACUUM INTO reads the database in one read transaction, so the copy is consistent while
    // others write; the path is bound as a value, not placed in the SQL text.
    run(QSqlDatabase::database(m_connection, false), QStringLiteral("VACUUM INTO ?"), {path});
}
