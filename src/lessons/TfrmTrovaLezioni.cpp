/*
 * Runs the lesson search: the base builds one labelled box per entry of boxTable() and scans the
 * course file record by record, with fieldOf giving the stored bytes of the field a box filters
 * on. The constructor names the six boxes, and open() marks the screen with the caller token
 * "corsi" before showing it modally; deliver() checks that token.
 */
#include "TfrmTrovaLezioni.h"

#include "CallerTargets.h"
#include "CourseFile.h"
#include "LessonRecord.h"
#include "LessonRows.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Shared by every instance of this screen, so it outlives each one.
QString rememberedFind;

// The order here is the order of filterBoxes(): the constructor reads box 0 as the type and box 5
// as the notes, so a new or moved entry must move those lines too.
QList<SearchListScreen::FilterBox> boxTable() {
    return {
        {QStringLiteral("Tipo lezione:"), QStringLiteral("txtTipo"), QStringLiteral("effTipo"),
         LessonRecord::Tipo},
        {QStringLiteral("Istruttore:"), QStringLiteral("txtIstruttore"), QStringLiteral("effIstruttore"),
         LessonRecord::Istruttore},
        {QStringLiteral("Data lezione (gg/mm/aaaa):"), QStringLiteral("txtData"), QStringLiteral("effData"),
         LessonRecord::Data},
        {QStringLiteral("Ora inizio (hh:mm):"), QStringLiteral("txtOraInizio"),
         QStringLiteral("effOraInizio"), LessonRecord::OraInizio},
        {QStringLiteral("Partecipanti:"), QStringLiteral("txtPartecipanti"),
         QStringLiteral("effPartecipanti"), LessonRecord::Partecipanti},
        {QStringLiteral("Note:"), QStringLiteral("txtNote"), QStringLiteral("effNote"), LessonRecord::Note},
    };
}
} // namespace

TfrmTrovaLezioni::TfrmTrovaLezioni(QWidget* owner, const QString& courseFile)
    : SearchListScreen(owner,
                       {QStringLiteral("TfrmTrovaLezioni"), QStringLiteral(" Trova lezioni in archivio"),
                        QStringLiteral("RISULTATI DI RICERCA"), Kind::Search, true},
                       rememberedFind, boxTable(), QStringLiteral(" schede.")),
      m_courseFile(courseFile) {
    const QList<QLineEdit*>& boxes = SearchListScreen::filterBoxes();
    txtTipo = boxes[0];
    txtIstruttore = boxes[1];
    txtData = boxes[2];
    txtOraInizio = boxes[3];
    txtPartecipanti = boxes[4];
    txtNote = boxes[5];
}

void TfrmTrovaLezioni::open(QWidget* owner, const QString& courseFile) {
    TfrmTrovaLezioni screen(owner, courseFile);
    screen.lblMemory->setText(QStringLiteral("corsi"));
    screen.exec();
}

void TfrmTrovaLezioni::scanArchive(const Visit& visit) const {
    const CourseFile course(m_courseFile);
    course.scanRecords(visit);
}

void TfrmTrovaLezioni::appendRow(const char* record, QString& row) const {
    LessonRows::appendRow(record, row);
}

bool TfrmTrovaLezioni::mayBeRow(const char* record, QStringView key) const {
    return LessonRows::mayLead(record, key);
}

// field is read as a LessonRecord index, like the last member of each boxTable() entry.
QByteArrayView TfrmTrovaLezioni::fieldOf(const char* record, int field) const {
    return LessonRecord::storedBytes(record, LessonRecord::Index(field));
}

// A screen built without open(), whose label lacks "corsi", never passes a card on; neither does
// one opened while no lesson card target is registered.
void TfrmTrovaLezioni::deliver(qint64 position, const char* record) {
    if (lblMemory->text() != QStringLiteral("corsi"))
        return;
    if (LessonCardTarget* editor = CallerTargets::lessonCard())
        editor->showLessonCard(position, record);
}
