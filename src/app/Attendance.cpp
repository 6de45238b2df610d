#include "Attendance.h"

#include "CourseFile.h"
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

constexpr double kHeaderMm = 30;
constexpr double kRowMm = 17;
constexpr double kFooterMm = 8;

} // namespace

namespace Attendance {

int Register::present() const {
    return int(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.present; }));
}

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
    const QDate day = Formats::parseDate(card.Data.trimmed());

    // The cards whose entry is one of the lines.
    QHash<QString, Row*> byLine;
    for (Row& row : reg.rows)
        byLine.insert(row.line, &row);
    try {
        MemberArchive().scanRecords([&](qint64 position, const char* record) {
            Row* row = byLine.value(MemberRows::participantEntry(record));
            if (!row || MemberRows::anonymised(record))
                return true;
            if (++row->cards == 1) {
                row->member = position;
                row->mobile = F::readField(record, F::Cel);
                const QDate expiry = Formats::parseDate(F::readField(record, F::FineTes));
                row->cardExpired = day.isValid() && expiry.isValid() && expiry < day;
            }
            return true;
        });
    } catch (const FileError&) {
        reg.notRead.append(QStringLiteral("l'archivio degli iscritti non è leggibile"));
    }

    if (QFileInfo::exists(SchoolDatabase::path())) {
        try {
            const SchoolDatabase db;
            const QHash<qint64, QDate> certificates = db.certificateExpiries();
            for (Row& row : reg.rows)
                if (row.member > 0 && day.isValid() && certificates.contains(row.member))
                    row.certificateExpired = certificates.value(row.member) < day;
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
    const L::Field& total = L::kFields[L::Totale];
    TSchedaLezione only;
    only.Totale = QString::number(reg.present());
    const QByteArray totalBytes = L::encode(only).mid(total.offset, total.size);

    RecordFile file(ProgramFolder::file(reg.course), L::kSize);
    bool found = false;
    file.changeLocked([&](qint64 index, const char* record, QByteArray& replacement) {
        if (index != reg.lesson - 1)
            return false;
        found = true;
        // The ticks are stored while the course file is locked: the register and the total are
        // saved together or not at all.
        SchoolDatabase().setAttendance(reg.course, reg.lesson, ticks);
        replacement = QByteArray(record, L::kSize);
        replacement.replace(total.offset, total.size, totalBytes);
        return true;
    });
    if (!found)
        throw FileError(QStringLiteral("no lesson %1 in %2").arg(reg.lesson).arg(reg.course).toStdString());
}

Statistics statistics(const QStringList& courses, const QDate& today, int weeks) {
    Statistics stats;
    // Each member's sex by entry, for the monthly women and men.
    QHash<QString, QChar> sexOf;
    try {
        MemberArchive().scanRecords([&](qint64, const char* record) {
            const QString sex = F::readField(record, F::Sesso).toUpper();
            if (!sex.isEmpty())
                sexOf.insert(MemberRows::participantEntry(record), sex.front());
            return true;
        });
    } catch (const FileError&) {
        stats.notRead.append(QStringLiteral("l'archivio degli iscritti non è leggibile"));
    }
    // Each saved register: the lines ticked present, by course and lesson.
    QHash<QString, QHash<qint64, QSet<QString>>> present;
    if (QFileInfo::exists(SchoolDatabase::path())) {
        try {
            const SchoolDatabase db;
            for (const QString& course : courses)
                for (const SchoolDatabase::Register& saved : db.registers(course)) {
                    QSet<QString>& lines = present[course][saved.lesson];
                    for (const auto& [line, ticked] : saved.ticks)
                        if (ticked)
                            lines.insert(line);
                }
        } catch (const SchoolDatabaseError& e) {
            stats.notRead.append(e.reason());
        }
    }

    QHash<QString, ParticipantFigures> people;
    QMap<QDate, MonthFigures> months;
    QHash<QString, QDate> lastBooked;
    for (const QString& course : courses) {
        const QHash<qint64, QSet<QString>> registers = present.value(course);
        try {
            CourseFile(ProgramFolder::file(course)).scanRecords([&](qint64 lesson, const char* record) {
                const QDate day = Formats::parseDate(L::readField(record, L::Data).trimmed());
                const auto saved = registers.constFind(lesson);
                const QSet<QString> none;
                const QSet<QString>& ticked = saved == registers.cend() ? none : *saved;
                MonthFigures* month = nullptr;
                if (saved != registers.cend() && day.isValid()) {
                    const QDate first(day.year(), day.month(), 1);
                    month = &months[first];
                    month->month = first;
                    ++month->held;
                }
                QSet<QString> seen;
                for (const QString& raw : L::participantLines(L::readField(record, L::Partecipanti))) {
                    const QString line = raw.trimmed();
                    if (line.isEmpty() || seen.contains(line))
                        continue;
                    seen.insert(line);
                    ParticipantFigures& person = people[line];
                    person.line = line;
                    ++person.booked;
                    if (day.isValid() && day <= today && day > lastBooked.value(line))
                        lastBooked.insert(line, day);
                    if (!ticked.contains(line))
                        continue;
                    ++person.attended;
                    if (day.isValid() && day > person.lastAttended)
                        person.lastAttended = day;
                    if (month) {
                        ++month->present;
                        const QChar sex = sexOf.value(line);
                        month->women += sex == u'F' ? 1 : 0;
                        month->men += sex == u'M' ? 1 : 0;
                    }
                }
                return true;
            });
        } catch (const FileError&) {
            stats.notRead.append(QStringLiteral("il corso %1 non è leggibile").arg(course));
        }
    }
    stats.participants = people.values();
    std::sort(stats.participants.begin(), stats.participants.end(),
              [](const ParticipantFigures& a, const ParticipantFigures& b) { return a.line < b.line; });
    stats.months = months.values();
    const QDate recent = today.addMonths(-2);
    const QDate since = today.addDays(-7 * weeks);
    for (const ParticipantFigures& person : stats.participants)
        if (lastBooked.value(person.line) >= recent && !(person.lastAttended >= since))
            stats.absent.append(person.line);
    return stats;
}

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
    const int perPage = std::max(1, int((page->areaSize().height() - kHeaderMm - kFooterMm) / kRowMm));
    const int pages = std::max<int>(1, int((reg.rows.size() + perPage - 1) / perPage));
    const QFont title = ScreenLook::font(QStringLiteral("Arial"), 13, true);
    const QFont text = ScreenLook::font(QStringLiteral("Arial"), 10);
    const QFont small = ScreenLook::font(QStringLiteral("Arial"), 8, true);
    const TSchedaLezione& l = reg.card;
    const QImage placeholder = MemberPhoto::placeholder();

    // Each page is a header, its rows and a footer that fill it: the next header starts a page.
    for (int p = 0; p < pages; ++p) {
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
            const QImage photo =
                row.member > 0 ? MemberPhoto::readFile(QString::number(row.member)) : QImage();
            page->addPicture(band, QStringLiteral("imgFoto"), QRectF(0, 1, 11, 14))
                .setPicture(photo.isNull() ? placeholder : photo);
            page->addMemo(band, QStringLiteral("txtNome"), QRectF(14, 1, 110, 6), text, row.line);
            page->addMemo(band, QStringLiteral("txtCellulare"), QRectF(14, 7, 110, 5), small,
                          row.mobile.isEmpty() ? QString() : QStringLiteral("Cel. ") + row.mobile);
            page->addMemo(band, QStringLiteral("txtSegni"), QRectF(14, 11.5, 110, 5), small, marks(row))
                .color = Qt::darkRed;
            page->addRectangle(band, QRectF(128, 1, width - 128, 14), {}, Qt::black).name =
                QStringLiteral("shpFirma");
        }
        const QString footer = QStringLiteral("Pie%1").arg(p + 1);
        page->addBand(footer, kFooterMm);
        ReportObject& number = page->addMemo(footer, QStringLiteral("txtPagina"), QRectF(0, 2, width, 5),
                                             small, QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pages));
        number.alignment = Qt::AlignCenter;
    }
    return page;
}

} // namespace Attendance
