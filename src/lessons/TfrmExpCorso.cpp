/*
 * Fills the export grid with one row per lesson card of the course file, taking nine fields from
 * each record, while the title, file name, help topic and column layout go to ExportScreen.
 * exportCourse() runs the screen modally on the stack.
 */
#include "TfrmExpCorso.h"

#include "CourseFile.h"
#include "LessonRecord.h"

#include <array>

namespace {

// Grid columns 1 to 9, by their place in the card: the participants are neither shown nor exported.
using namespace LessonRecord;
// Must stay in the order of kColumns: field kExported[i] fills column kColumns[i], so reordering
// one array without the other puts values under the wrong heading.
constexpr std::array<Index, 9> kExported = {Tipo,   Data,     OraInizio, OraFine,   Istruttore,
                                            Totale, Location, Note,      Confermata};

constexpr std::array<ExportScreen::Column, 9> kColumns = {{
    {"colTipo", "Tipo lezione", 250, true, 300},
    {"colData", "Data lezione", 160, false, 180},
    {"colOraInizio", "Ora inizio", 140, true, 160},
    {"colOraFine", "Ora fine", 140, false, 160},
    {"colIstruttore", "Istruttore", 220, true, 300},
    {"colTotale", "Totale presenti", 140, false, 180},
    {"colLocation", "Location", 250, true, 300},
    {"colNote", "Note", 350, true, 400},
    {"colConfermata", "Confermata", 140, false, 180},
}};

} // namespace

TfrmExpCorso::TfrmExpCorso(QWidget* parent, const QString& courseFile)
    : ExportScreen(parent,
                   {QStringLiteral("TfrmExpCorso"),
                    QStringLiteral(" Esporta archivio lezioni in Microsoft Excel"),
                    QStringLiteral("Archivio_Lezioni_Corso.xls"), QStringLiteral("Archivio Lezioni Corso"),
                    HelpTopic::CourseExport, QStringLiteral("lessons/excel"), QStringLiteral("lessons/guida"),
                    QStringLiteral("lessons/esci"), kColumns}),
      m_courseFile(courseFile) {}

void TfrmExpCorso::exportCourse(QWidget* owner, const QString& courseFile) {
    TfrmExpCorso screen(owner, courseFile);
    screen.exec();
}

void TfrmExpCorso::fillRows(ExportGridModel& model) {
    const CourseFile file(m_courseFile);
    // One slot per exported field, overwritten for each record before its row is appended; the
    // size follows kExported, so adding a field means extending both arrays.
    std::array<QByteArrayView, kExported.size()> values;
    file.scanRecords([&](qint64, const char* record) {
        for (std::size_t i = 0; i < kExported.size(); ++i)
            values[i] = storedBytes(record, kExported[i]);
        model.appendStoredRow(values);
        return true;
    });
}
