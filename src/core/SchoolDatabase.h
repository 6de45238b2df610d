#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QList>

#include <QString>
#include <functional>

#include <stdexcept>

// Why the school database cannot be used, as one sentence fragment for the user ("il file
// Velvanta.db è danneggiato"); the feature that failed says what it could not do before it.
class SchoolDatabaseError : public std::runtime_error {
public:
    explicit SchoolDatabaseError(const QString& reason);
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// The school database Velvanta.db in the program folder, beside the archives: what the school
// keeps that the archives have no place for (members' medical-certificate dates, school-wide
// settings). The archives never depend on it. SQLite with a rollback journal and a busy timeout,
// so several computers sharing the folder take turns; created on first use and brought to the
// current schema version by forward migrations. Open for one user action: construct, work, let
// it go out of scope; every change is one transaction. Every failure raises SchoolDatabaseError.
// Members are keyed by their position in the member archive.
class SchoolDatabase {
public:
    static QString fileName() { return QStringLiteral("Velvanta.db"); }
    static QString path();
    // The schema this program writes; an older database is migrated on opening, a newer one
    // (written by a later program) is refused rather than changed.
    static constexpr int kSchemaVersion = 2;

    SchoolDatabase();
    ~SchoolDatabase();
    SchoolDatabase(const SchoolDatabase&) = delete;
    SchoolDatabase& operator=(const SchoolDatabase&) = delete;

    int schemaVersion() const;

    // The expiry of the member's medical certificate; a null date when none is stored.
    QDate certificateExpiry(qint64 member) const;
    // Stores the date; a null date removes it.
    void setCertificateExpiry(qint64 member, const QDate& expiry);
    // Every stored date by member position.
    QHash<qint64, QDate> certificateExpiries() const;

    // The attendance register of one lesson (a course file's name and the lesson's 1-based
    // position): each participants line with whether that participant came. Empty when the
    // register was never saved.
    QList<std::pair<QString, bool>> attendance(const QString& course, qint64 lesson) const;
    // Stores the register of one lesson whole, in place of what it held.
    void setAttendance(const QString& course, qint64 lesson, const QList<std::pair<QString, bool>>& ticks);
    // The lines ticked present in each stored register of one course, by lesson, handed to
    // `take` one by one in the course files' 8-bit form (for the statistics of many lessons).
    void forEachPresent(const QString& course,
                        const std::function<void(qint64 lesson, QByteArrayView line)>& take) const;

    // Every register line `line` becomes `replacement` (a member anonymised).
    void renameAttendanceLine(const QString& line, const QString& replacement);

    // Removes every row the database holds on the member (each table keyed by "iscritto").
    void forgetMember(qint64 member);

    // A school-wide whole-number setting, `fallback` when none is stored.
    int setting(const QString& key, int fallback) const;
    void setSetting(const QString& key, int value);
    // A school-wide text setting (a folder, a digest), `fallback` when none is stored.
    QString textSetting(const QString& key, const QString& fallback = {}) const;
    void setTextSetting(const QString& key, const QString& value);

    // A digest of what the database holds on the school, the settings left out: it changes
    // when a member's data changes, not when a preference does. Without rows it is the digest
    // of nothing, as for no database at all.
    QByteArray contentDigest() const;

    // Writes a consistent copy of the whole database to `path` (which must not exist), while
    // other programs may be changing it.
    void copyTo(const QString& path) const;

    // Tests: how long a busy database is waited for before giving up, in milliseconds.
    static void setBusyTimeoutForTesting(int milliseconds);

private:
    void migrate();

    QString m_connection;
};
