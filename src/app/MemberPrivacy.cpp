/*
 * Finds and erases one member's traces across the program's files. collect() reads the card,
 * derives the member's participant entry, and gathers the photo, the attachments, the certificate
 * date and each lesson whose participants memo holds that entry as a whole line. anonymise() goes
 * through the same places in turn (card, photo, unshared attachments, lesson memos, school
 * database), recording each failure and carrying on. replaceEntry() and holdsEntry() do the
 * whole-line matching, with linesOf() keeping every original line break. leavers() lists cards not
 * yet anonymised whose membership expired long enough ago.
 */
#include "MemberPrivacy.h"

#include "AttachmentFolder.h"
#include "CourseCatalogue.h"
#include "CourseFile.h"
#include "Cp1252.h"
#include "FileError.h"
#include "Formats.h"
#include "MemberArchive.h"
#include "MemberPhoto.h"
#include "MemberRows.h"
#include "ProgramFolder.h"
#include "RecordFile.h"
#include "SchoolDatabase.h"

#include <QFileInfo>
#include <QSet>

namespace {

namespace F = MemberRecord;
namespace L = LessonRecord;

// A memo cut into its lines and the breaks after them ("\r\n", "\r", "\n" or none at the end).
struct Line {
    QStringView text;
    QStringView breakAfter;
};

// Splits on \r\n, a lone \r and a lone \n, and always adds one last piece after the final break,
// so "a\r\nb\n" gives a+\r\n, b+\n and empty+none, and joining the pieces rebuilds the memo
// exactly. The views point into memo, which must outlive the list.
QList<Line> linesOf(QStringView memo) {
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < memo.size(); ++i) {
        if (memo[i] != u'\r' && memo[i] != u'\n')
            continue;
        const qsizetype breakSize = memo[i] == u'\r' && i + 1 < memo.size() && memo[i + 1] == u'\n' ? 2 : 1;
        lines.append({memo.mid(start, i - start), memo.mid(i, breakSize)});
        i += breakSize - 1;
        start = i + 1;
    }
    lines.append({memo.mid(start), {}});
    return lines;
}

// The photo path depends only on the archive position, so it is the same before and after the card
// is blanked.
QString photoOf(qint64 position) {
    return MemberPhoto::folder() + QStringLiteral("/Scheda_Iscritto_%1.jpg").arg(position);
}

QStringList attachmentsOf(const TSchedaIscritto& card) {
    QStringList names;
    for (F::Field field : {F::File01, F::File02, F::File03})
        if (!card.value(field).isEmpty())
            names.append(card.value(field));
    return names;
}

} // namespace

namespace MemberPrivacy {

// A blank entry replaces nothing; otherwise it would match every blank line of the memo.
QString replaceEntry(const QString& memo, const QString& entry, const QString& replacement, int* replaced) {
    const QString wanted = entry.trimmed();
    QString result;
    result.reserve(memo.size());
    int count = 0;
    for (const Line& line : linesOf(memo)) {
        if (!wanted.isEmpty() && line.text.trimmed() == wanted) {
            result += replacement;
            ++count;
        } else {
            result += line.text;
        }
        result += line.breakAfter;
    }
    if (replaced)
        *replaced = count;
    return result;
}

// The substring test is a cheap early rejection. Only a line whose trimmed text equals the trimmed
// entry counts, so "X (cel. 1)" does not match a line "X (cel. 12)".
bool holdsEntry(const QString& memo, const QString& entry) {
    const QString wanted = entry.trimmed();
    if (wanted.isEmpty() || !memo.contains(wanted))
        return false;
    for (const Line& line : linesOf(memo))
        if (line.text.trimmed() == wanted)
            return true;
    return false;
}

Holdings collect(qint64 position) {
    Holdings held;
    held.position = position;
    // A card that cannot be read lets FileError escape collect(); the later sources only add to
    // unreadable.
    held.card = MemberArchive().read(position);
    held.entry = MemberRows::participantEntry(held.card);
    if (QFileInfo::exists(photoOf(position)))
        held.photo = photoOf(position);
    held.attachments = attachmentsOf(held.card);
    // The database is opened only when its file exists, so a school without one gets a null
    // certificate date and no error.
    if (QFileInfo::exists(SchoolDatabase::path())) {
        try {
            held.certificate = SchoolDatabase().certificateExpiry(position);
        } catch (const SchoolDatabaseError& e) {
            held.unreadable.append(e.reason());
        }
    }
    for (const QString& course : CourseCatalogue::courseFiles()) {
        try {
            const CourseFile file(ProgramFolder::file(course));
            file.scanRecords([&](qint64 lesson, const char* record) {
                // Every course is matched against the same entry; a course that cannot be opened
                // or read adds one line to unreadable, and the remaining courses are still
                // scanned.
                if (holdsEntry(L::readField(record, L::Partecipanti), held.entry))
                    held.lessons.append({course, lesson, L::decode(record)});
                return true;
            });
        } catch (const FileError&) {
            held.unreadable.append(QStringLiteral("il corso %1 non è leggibile").arg(course));
        }
    }
    return held;
}

// The other cards are scanned only when this card names attachments, comparing trimmed CP1252
// bytes, so a document shared with another member is kept. An unreadable card stops everything
// before any change; from here on, each step is tried on its own.
QStringList anonymise(qint64 position) {
    QStringList notDone;
    TSchedaIscritto card;
    QSet<QString> namedElsewhere;
    try {
        MemberArchive archive;
        card = archive.read(position);
        // Which of its documents other cards name too (only read when it has any).
        QList<QByteArray> own;
        for (const QString& name : attachmentsOf(card))
            own.append(Cp1252::encode(name));
        if (!own.isEmpty())
            archive.scanRecords([&](qint64 other, const char* record) {
                if (other != position)
                    for (F::Field field : {F::File01, F::File02, F::File03})
                        if (own.contains(F::trimmedBytes(record, field)))
                            namedElsewhere.insert(F::readField(record, field));
                return true;
            });
    } catch (const FileError&) {
        return {QStringLiteral("la scheda n. %1 non è leggibile: non è stato cambiato nulla").arg(position)};
    }
    // The entry and marker come from the card as it was read, before blanking, because the lesson
    // memos still hold the old entry.
    const QString entry = MemberRows::participantEntry(card);
    const QString marker = MemberRows::anonymisedName(position);

    // The card in place: every other card keeps its position.
    try {
        // A default card with only the name set overwrites the record at the same position, so no
        // other card changes position.
        TSchedaIscritto blank;
        blank.setValue(F::Tiratore, marker);
        MemberArchive().update(position, blank);
    } catch (const FileError&) {
        notDone.append(QStringLiteral("la scheda n. %1 non è stata cancellata").arg(position));
    }

    if (QFileInfo::exists(photoOf(position)) && !QFile::remove(photoOf(position)))
        notDone.append(QStringLiteral("la foto %1 non è stata eliminata")
                           .arg(QStringLiteral("Anagrafica/") + QFileInfo(photoOf(position)).fileName()));

    for (const QString& name : attachmentsOf(card)) {
        const QString file = AttachmentFolder::fileFor(name);
        // Names still used by another card, names with no resolvable file and files already gone
        // are skipped without counting as failures.
        if (namedElsewhere.contains(name) || file.isEmpty() || !QFileInfo::exists(file))
            continue;
        if (!QFile::remove(file))
            notDone.append(QStringLiteral("il documento allegato %1 non è stato eliminato").arg(name));
    }

    // Each course under its own lock, rewriting only the lessons that name the member.
    const L::Field& memo = L::kFields[L::Partecipanti];
    // The entry is encoded once, so each record can be rejected by a raw byte search before its
    // memo is decoded.
    const QByteArray entryBytes = Cp1252::encode(entry);
    for (const QString& course : CourseCatalogue::courseFiles()) {
        QStringList tooLong;
        try {
            RecordFile file(ProgramFolder::file(course), L::kSize);
            file.changeLocked([&](qint64 index, const char* record, QByteArray& replacement) {
                // The bytes first: most lessons do not hold the entry at all.
                if (!L::storedBytes(record, memo).contains(entryBytes))
                    return false;
                const QString before = L::readField(record, memo);
                // The byte match can also hit a longer line or text inside another line; only a
                // whole-line match is rewritten.
                if (!holdsEntry(before, entry))
                    return false;
                TSchedaLezione only;
                only.Partecipanti = replaceEntry(before, entry, marker);
                // Only the participants' bytes change; a memo the name would no longer fit in is
                // left as it is and said.
                QByteArray patched(record, L::kSize);
                // A lesson with only Partecipanti set is encoded, and just the memo's byte range
                // is copied into the original record, leaving every other field's bytes as they
                // were.
                patched.replace(memo.offset, memo.size, L::encode(only).mid(memo.offset, memo.size));
                // Decoding the patched memo shows whether the new text fit the field's fixed size;
                // if it came back different, the lesson is skipped and reported. Numbers are
                // one-based, so index 0 is reported as lesson 1.
                if (L::readField(patched.constData(), memo) != only.Partecipanti) {
                    tooLong.append(QString::number(index + 1));
                    return false;
                }
                replacement = patched;
                return true;
            });
        } catch (const FileError&) {
            notDone.append(QStringLiteral("il corso %1 non è stato aggiornato").arg(course));
            continue;
        }
        // All lessons of one course that lacked space are reported in a single sentence.
        if (!tooLong.isEmpty())
            notDone.append(
                QStringLiteral("nel corso %1 le lezioni n. %2 non hanno spazio per il nome anonimo")
                    .arg(course, tooLong.join(QStringLiteral(", "))));
    }

    // Both database steps share one connection and one error message. The attendance line is
    // renamed with the same entry and marker used for the lesson memos.
    if (QFileInfo::exists(SchoolDatabase::path())) {
        try {
            SchoolDatabase db;
            db.forgetMember(position);
            db.renameAttendanceLine(entry, marker);
        } catch (const SchoolDatabaseError& e) {
            notDone.append(QStringLiteral("i dati nel database della scuola non sono stati eliminati (%1)")
                               .arg(e.reason()));
        }
    }
    return notDone;
}

// The cutoff is a strict "before": with months 12 and an expiry exactly twelve months ago, the
// card is not listed yet. Cards whose expiry does not parse, and cards already anonymised, are
// skipped.
QList<Leaver> leavers(const QDate& today, int months) {
    const QDate before = today.addMonths(-months);
    QList<Leaver> found;
    MemberArchive().scanRecords([&](qint64 position, const char* record) {
        const QDate expiry = Formats::parseDate(F::readField(record, F::FineTes));
        if (expiry.isValid() && expiry < before && !MemberRows::anonymised(record))
            found.append({position, F::readField(record, F::Tiratore), F::readField(record, F::Cel),
                          F::readField(record, F::Tessera), expiry});
        return true;
    });
    // A stable sort keeps archive order among cards with the same expiry.
    std::stable_sort(found.begin(), found.end(),
                     [](const Leaver& a, const Leaver& b) { return a.expiry < b.expiry; });
    return found;
}

} // namespace MemberPrivacy
