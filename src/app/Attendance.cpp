/*
 * Builds, saves and prints a lesson's attendance register and reports attendance across courses.
 * `read` makes one row per distinct trimmed participant line of a lesson card, matches each row to
 * member archive cards by the full "name (cel. mobile)" entry, and takes certificate expiries and
 * the saved ticks from the school database. `save` writes the ticks to that database and the
 * lesson's total into the course file while the course file is locked. `statistics` works on the
 * archive's 8-bit bytes: it numbers each line once and combines the course files, the saved
 * registers and the members' sex. `sheet` lays out a register as A4 pages of photo, name and
 * signature rows.
 */
#include "Attendance.h"

#include "CourseFile.h"
#include "Cp1252.h"
#include "Formats.h"
#include "MemberArchive.h"
#include "MemberPhoto.h"
#include "MemberRecord.h"
#include "MemberRows.h"
#include "ProgramFolder.h"
#include "RecordFile.h"
#include "ReportTemplate.h"
#include "SchoolDatabase.h"
#include "ScreenLook.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

namespace {

namespace F = MemberRecord;
namespace L = LessonRecord;

// Band heights in millimetres; `sheet` fits as many row bands as it can between one header and one
// footer on each page.
constexpr double kHeaderMm = 30;
constexpr double kRowMm = 17;
constexpr double kFooterMm = 8;

} // namespace

namespace Attendance {

// Counts the rows ticked present; `save` stores this figure as the lesson's total.
int Register::present() const {
    return int(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.present; }));
}

// Rows keep the order in which lines first appear. A line that is blank or that repeats once
// trimmed is dropped, so " A ", "A" and "" give a single row "A".
Register read(const QString& course, qint64 lesson, const TSchedaLezione& card) {
    Register reg;
    reg.course = course;
    reg.lesson = lesson;
    reg.card = card;
    QSet<QString> seen;
    for (const QString& raw : L::participantLines(card.Partecipanti)) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !seen.contains(line)) {
            seen.insert(line);
            Row row;
            row.line = line;
            reg.rows.append(row);
        }
    }
    // When the lesson date does not parse, `cardExpired` stays false for every row.
    const QDate day = Formats::parseDate(card.Data.trimmed());

    // The cards whose entry is one of the lines: a card's name is looked up first, in the
    // archive's 8-bit form, and its entry built only when some line begins with it.
    QHash<QString, Row*> byLine;
    QSet<QByteArray> names;
    for (Row& row : reg.rows) {
        byLine.insert(row.line, &row);
        // The name is the text before the last " (cel. ". A line that has no such part, or that
        // starts with it, adds no name, so no card can ever match it.
        const qsizetype cel = row.line.lastIndexOf(QStringLiteral(" (cel. "));
        if (cel > 0)
            names.insert(Cp1252::encode(QStringView(row.line).left(cel)));
    }
    try {
        // The cheap byte comparison of the card's name runs first, and a card's full entry is
        // built only when that name is among the lines' names.
        MemberArchive().scanRecords([&](qint64 position, const char* record) {
            const QByteArrayView name = F::trimmedBytes(record, F::Tiratore);
            if (!names.contains(QByteArray::fromRawData(name.data(), name.size())))
                return true;
            // A card counts only when its whole entry equals a row's line; anonymised cards are
            // never matched.
            Row* row = byLine.value(MemberRows::participantEntry(record));
            if (!row || MemberRows::anonymised(record))
                return true;
            // The first matching card supplies the member position, mobile and expiry. Any later
            // card only raises `cards`, which `marks` reports.
            if (++row->cards == 1) {
                row->member = position;
                row->mobile = F::readField(record, F::Cel);
                const QDate expiry = Formats::parseDate(F::readField(record, F::FineTes));
                // Both dates must be valid. A card that expires on the lesson day itself is not
                // counted as expired.
                row->cardExpired = day.isValid() && expiry.isValid() && expiry < day;
            }
            return true;
        });
    } catch (const FileError&) {
        reg.notRead.append(QStringLiteral("l'archivio degli iscritti non è leggibile"));
    }

    // With no database file, no row has a certificate flag or a saved tick, and nothing is added
    // to `notRead`.
    if (QFileInfo::exists(SchoolDatabase::path())) {
        try {
            const SchoolDatabase db;
            const QHash<qint64, QDate> certificates = db.certificateExpiries();
            for (Row& row : reg.rows)
                if (row.member > 0 && day.isValid() && certificates.contains(row.member))
                    row.certificateExpired = certificates.value(row.member) < day;
            // Ticks saved for lines that are no longer among the rows find no row and are ignored.
            for (const auto& [line, present] : db.attendance(course, lesson))
                if (Row* row = byLine.value(line))
                    row->present = present;
        } catch (const SchoolDatabaseError& e) {
            reg.notRead.append(e.reason());
        }
    }
    return reg;
}

void save(const Register& reg) {
    QList<std::pair<QString, bool>> ticks;
    for (const Row& row : reg.rows)
        ticks.append({row.line, row.present});
    // The total's stored bytes come from encoding a card that has only `Totale` set and cutting
    // out that field's slice, so they match the course file's layout.
    const L::Field& total = L::kFields[L::Totale];
    TSchedaLezione only;
    only.Totale = QString::number(reg.present());
    const QByteArray totalBytes = L::encode(only).mid(total.offset, total.size);

    RecordFile file(ProgramFolder::file(reg.course), L::kSize);
    bool found = false;
    // The callback leaves every other record unchanged by returning false. Lessons are numbered
    // from 1 and indexes from 0, so lesson 3 is index 2.
    file.changeLocked([&](qint64 index, const char* record, QByteArray& replacement) {
        if (index != reg.lesson - 1)
            return false;
        found = true;
        // The ticks are stored while the course file is locked: the register and the total are
        // saved together or not at all.
        SchoolDatabase().setAttendance(reg.course, reg.lesson, ticks);
        // Only the total's bytes are replaced; every other byte of the record stays exactly as it
        // was read.
        replacement = QByteArray(record, L::kSize);
        replacement.replace(total.offset, total.size, totalBytes);
        return true;
    });
    // When the lesson is missing the callback never ran, so no ticks were written either.
    if (!found)
        throw FileError(QStringLiteral("no lesson %1 in %2").arg(reg.lesson).arg(reg.course).toStdString());
}

namespace {

// What QString::trimmed() removes, for the characters a course file can hold.
bool isBlank(char c) {
    // The checks cover space, tab to CR (9 to 13) and 0xA0, the no-break space of the 8-bit form.
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 9 && u <= 13) || u == 0xA0;
}

// Returns a view into `text` without copying; text made only of blanks gives an empty view.
QByteArrayView trimmedBytes(QByteArrayView text) {
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// Calls `take` with each line of a stored participants text (broken at CR LF, CR or LF), trimmed.
template <typename Take> void forEachLine(QByteArrayView text, Take take) {
    qsizetype start = 0;
    // The loop runs to `i == size` so that a last line with no break is still passed on. "A\r\nB"
    // gives "A" then "B", and "A\n" gives "A" then an empty line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n')
            continue;
        take(trimmedBytes(text.sliced(start, i - start)));
        // A CR followed by LF is a single break, not two breaks with an empty line between them.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
}

} // namespace

// The lines are numbered once, in the archive's 8-bit form as the course files hold them; all
// the counting after that works on the numbers.
Statistics statistics(const QStringList& courses, const QDate& today, int weeks) {
    Statistics stats;
    QHash<QByteArray, int> ids;
    QList<ParticipantFigures> people;
    QList<QDate> lastBooked;
    QList<qint64> seenIn;        // the lesson (counted across courses) a line was last seen in
    QList<QList<int>> presentIn; // per month (in `months` order of first use), the lines present
    // Looks a line up without copying it. A new line gets the next id and one new entry in each of
    // `people`, `lastBooked` and `seenIn`, which always stay the same length.
    const auto idOf = [&](QByteArrayView line) {
        const auto found = ids.constFind(QByteArray::fromRawData(line.data(), line.size()));
        if (found != ids.cend())
            return *found;
        const int id = int(people.size());
        const QByteArray key = line.toByteArray();
        ids.insert(key, id);
        ParticipantFigures person;
        person.line = Cp1252::decode(key);
        people.append(person);
        lastBooked.append(QDate());
        seenIn.append(-1);
        return id;
    };
    // Each saved register: the lines ticked present, by course and lesson.
    QHash<QString, QHash<qint64, QList<int>>> present;
    // The saved ticks are numbered first, so a line that appears only in a register still gets an
    // id. Such lines are dropped at the end.
    if (QFileInfo::exists(SchoolDatabase::path())) {
        try {
            const SchoolDatabase db;
            for (const QString& course : courses) {
                QHash<qint64, QList<int>>& lessons = present[course];
                db.forEachPresent(
                    course, [&](qint64 lesson, QByteArrayView line) { lessons[lesson].append(idOf(line)); });
            }
        } catch (const SchoolDatabaseError& e) {
            stats.notRead.append(e.reason());
        }
    }

    QMap<QDate, MonthFigures> months;
    QHash<QDate, int> monthIndex;
    // Counts lessons across all courses. `seenIn[id] == stamp` means the line is booked in the
    // current lesson, and `-stamp` means it has already been counted present there.
    qint64 stamp = 0;
    for (const QString& course : courses) {
        const QHash<qint64, QList<int>> registers = present.value(course);
        try {
            CourseFile(ProgramFolder::file(course)).scanRecords([&](qint64 lesson, const char* record) {
                ++stamp;
                const QDate day = Formats::parseDate(L::readField(record, L::Data).trimmed());
                forEachLine(L::storedBytes(record, L::kFields[L::Partecipanti]), [&](QByteArrayView line) {
                    if (line.isEmpty())
                        return;
                    const int id = idOf(line);
                    if (seenIn[id] == stamp)
                        return; // twice in one lesson: once
                    seenIn[id] = stamp;
                    ++people[id].booked;
                    // The last booking counts only lessons dated today or earlier, so future
                    // lessons do not make someone look recent.
                    if (day.isValid() && day <= today && day > lastBooked[id])
                        lastBooked[id] = day;
                });
                // A lesson with no saved register adds nothing to the month figures, not even to
                // `held`.
                const auto saved = registers.constFind(lesson);
                if (saved == registers.cend())
                    return true;
                MonthFigures* month = nullptr;
                QList<int>* monthPresent = nullptr;
                // A lesson with no valid date still counts toward each person's `attended`, but
                // toward no month.
                if (day.isValid()) {
                    const QDate first(day.year(), day.month(), 1);
                    month = &months[first];
                    month->month = first;
                    ++month->held;
                    if (!monthIndex.contains(first)) {
                        monthIndex.insert(first, int(presentIn.size()));
                        presentIn.append(QList<int>());
                    }
                    monthPresent = &presentIn[monthIndex.value(first)];
                }
                for (const int id : *saved) {
                    // A tick counts only for a line still booked in this lesson. Setting `-stamp`
                    // keeps a line the database lists twice from being counted twice.
                    if (seenIn[id] != stamp)
                        continue;        // a line no longer among the participants
                    seenIn[id] = -stamp; // counted once
                    ParticipantFigures& person = people[id];
                    ++person.attended;
                    if (day.isValid() && day > person.lastAttended)
                        person.lastAttended = day;
                    if (month) {
                        ++month->present;
                        monthPresent->append(id);
                    }
                }
                return true;
            });
        } catch (const FileError&) {
            // An unreadable course is skipped; the figures of the other courses still count.
            stats.notRead.append(QStringLiteral("il corso %1 non è leggibile").arg(course));
        }
    }
    // The women and men present, from the cards whose entry is one of the lines: one look-up of the
    // card's name, then its mobile compared with those of the lines of that name.
    QList<char> sexOf(people.size(), '\0');
    // For "Rossi Maria 7 (cel. 333 7)" the key is "Rossi Maria 7" and the mobile is "333 7": it
    // starts 7 bytes after `cel` and leaves out the closing ")".
    QHash<QByteArray, QList<std::pair<QByteArray, int>>> byName; // name -> (mobile, line) of each entry
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        const QByteArray& line = it.key();
        const qsizetype cel = line.lastIndexOf(" (cel. ");
        if (cel > 0 && line.endsWith(')'))
            byName[line.left(cel)].append({line.mid(cel + 7, line.size() - cel - 8), it.value()});
    }
    // The archive is read only if at least one line has the "name (cel. mobile)" form.
    if (!byName.isEmpty()) {
        try {
            MemberArchive().scanRecords([&](qint64, const char* record) {
                const QByteArrayView name = F::trimmedBytes(record, F::Tiratore);
                const auto found = byName.constFind(QByteArray::fromRawData(name.data(), name.size()));
                const QByteArrayView sex = F::trimmedBytes(record, F::Sesso);
                if (found == byName.cend() || sex.isEmpty())
                    return true;
                const QByteArrayView mobile = F::trimmedBytes(record, F::Cel);
                // The first card with the same name, the same mobile and a non-empty sex decides,
                // using its first byte in upper case. Any letter other than F or M counts as
                // neither.
                for (const auto& [cel, id] : *found)
                    if (cel == mobile && sexOf[id] == '\0')
                        sexOf[id] = char(QChar::toUpper(uint(static_cast<unsigned char>(sex.front()))));
                return true;
            });
        } catch (const FileError&) {
            stats.notRead.append(QStringLiteral("l'archivio degli iscritti non è leggibile"));
        }
    }
    // `presentIn` holds one entry per presence, so someone present at three lessons in a month
    // adds three to that month's women or men.
    for (auto it = monthIndex.cbegin(); it != monthIndex.cend(); ++it)
        for (const int id : presentIn.at(it.value())) {
            months[it.key()].women += sexOf[id] == 'F' ? 1 : 0;
            months[it.key()].men += sexOf[id] == 'M' ? 1 : 0;
        }

    // For example, with today 31/03/2026 and weeks 4, `recent` is 31/01/2026 and `since` is
    // 03/03/2026. A line booked since the first date but not attended since the second is listed
    // as absent.
    const QDate recent = today.addMonths(-2);
    const QDate since = today.addDays(-7 * weeks);
    for (int id = 0; id < int(people.size()); ++id) {
        // Lines that are in a register but no longer booked in any lesson are left out of both
        // lists.
        if (people[id].booked == 0)
            continue; // ticked in a register only, no longer booked anywhere
        stats.participants.append(people[id]);
        if (lastBooked[id] >= recent && !(people[id].lastAttended >= since))
            stats.absent.append(people[id].line);
    }
    std::sort(stats.participants.begin(), stats.participants.end(),
              [](const ParticipantFigures& a, const ParticipantFigures& b) { return a.line < b.line; });
    std::sort(stats.absent.begin(), stats.absent.end());
    // The map is ordered by date, so the months come out in calendar order.
    stats.months = months.values();
    return stats;
}

// Gives an empty text for a row that has nothing to mark.
QString marks(const Row& row) {
    QStringList said;
    if (row.cardExpired)
        said << QStringLiteral("tessera scaduta");
    if (row.certificateExpired)
        said << QStringLiteral("certificato scaduto");
    if (row.cards > 1)
        said << QStringLiteral("%1 schede con questo nome").arg(row.cards);
    return said.join(QStringLiteral(", "));
}

std::unique_ptr<ReportTemplate> sheet(const Register& reg, const QString& courseName) {
    auto page = std::make_unique<ReportTemplate>(QStringLiteral("Foglio presenze"), QPageSize::A4,
                                                 QPageLayout::Portrait, 10);
    const double width = page->areaSize().width();
    // At least one row per page. For example, an area 277 mm high gives (277 − 30 − 8) / 17 =
    // 14.05, so 14 rows.
    const int perPage = std::max(1, int((page->areaSize().height() - kHeaderMm - kFooterMm) / kRowMm));
    // At least one page, so an empty register still prints a header and a footer.
    const int pages = std::max<int>(1, int((reg.rows.size() + perPage - 1) / perPage));
    const QFont title = ScreenLook::font(QStringLiteral("Arial"), 13, true);
    const QFont text = ScreenLook::font(QStringLiteral("Arial"), 10);
    const QFont small = ScreenLook::font(QStringLiteral("Arial"), 8, true);
    const TSchedaLezione& l = reg.card;
    const QImage placeholder = MemberPhoto::placeholder();

    // Each page is a header, its rows and a footer that fill it: the next header starts a page.
    for (int p = 0; p < pages; ++p) {
        // Bands are named by page number, and rows by row number, so every band name is unique
        // across the pages.
        const QString header = QStringLiteral("Intestazione%1").arg(p + 1);
        page->addBand(header, kHeaderMm);
        page->addMemo(header, QStringLiteral("txtCorso"), QRectF(0, 0, width, 8), title,
                      QStringLiteral("Foglio presenze - ") + courseName);
        page->addMemo(
            header, QStringLiteral("txtLezione"), QRectF(0, 9, width, 6), text,
            QStringLiteral("%1 - %2 dalle %3 alle %4")
                .arg(l.Tipo.trimmed(), l.Data.trimmed(), l.OraInizio.trimmed(), l.OraFine.trimmed()));
        page->addMemo(header, QStringLiteral("txtIstruttore"), QRectF(0, 15, width, 6), text,
                      QStringLiteral("Istruttore: %1    Location: %2")
                          .arg(l.Istruttore.trimmed(), l.Location.trimmed()));
        page->addLine(header, QPointF(0, 26), QPointF(width, 26));
        page->addMemo(header, QStringLiteral("txtColonne"), QRectF(0, 22, width, 4), small,
                      QStringLiteral("Foto        Nome e cellulare                                           "
                                     "              Firma"));

        for (int r = p * perPage; r < std::min<int>(int(reg.rows.size()), (p + 1) * perPage); ++r) {
            const Row& row = reg.rows.at(r);
            const QString band = QStringLiteral("Riga%1").arg(r + 1);
            page->addBand(band, kRowMm);
            // Rows with no matched card, and cards with no readable photo, show the placeholder.
            const QImage photo =
                row.member > 0 ? MemberPhoto::readFile(QString::number(row.member)) : QImage();
            page->addPicture(band, QStringLiteral("imgFoto"), QRectF(0, 1, 11, 14))
                .setPicture(photo.isNull() ? placeholder : photo);
            page->addMemo(band, QStringLiteral("txtNome"), QRectF(14, 1, 110, 6), text, row.line);
            page->addMemo(band, QStringLiteral("txtCellulare"), QRectF(14, 7, 110, 5), small,
                          row.mobile.isEmpty() ? QString() : QStringLiteral("Cel. ") + row.mobile);
            page->addMemo(band, QStringLiteral("txtSegni"), QRectF(14, 11.5, 110, 5), small, marks(row))
                .color = Qt::darkRed;
            // The signature box fills the width from 128 mm to the right edge of the area.
            page->addRectangle(band, QRectF(128, 1, width - 128, 14), {}, Qt::black).name =
                QStringLiteral("shpFirma");
        }
        const QString footer = QStringLiteral("Pie%1").arg(p + 1);
        page->addBand(footer, kFooterMm);
        ReportObject& number = page->addMemo(footer, QStringLiteral("txtPagina"), QRectF(0, 2, width, 5),
                                             small, QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pages));
        // The page number is centred across the full width.
        number.alignment = Qt::AlignCenter;
    }
    return page;
}

} // namespace Attendance
