#include "TfrmTrovaLezioni.h"

#include "CourseFile.h"
#include "Formats.h"
#include "LessonRecord.h"
#include "LessonRows.h"
#include "TfrmCorsi.h"

#include <QLabel>
#include <QLineEdit>

namespace {
QString rememberedFind;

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

TfrmTrovaLezioni::TfrmTrovaLezioni(TfrmCorsi* editor)
    : SearchListScreen(editor,
                       {QStringLiteral("TfrmTrovaLezioni"), QStringLiteral(" Trova lezioni in archivio"),
                        QStringLiteral("RISULTATI DI RICERCA"), Kind::Search, true},
                       rememberedFind, boxTable(), QStringLiteral(" schede.")),
      m_editor(editor) {
    Formats::applyProcessWide();
    const QList<QLineEdit*>& boxes = SearchListScreen::filterBoxes();
    txtTipo = boxes[0];
    txtIstruttore = boxes[1];
    txtData = boxes[2];
    txtOraInizio = boxes[3];
    txtPartecipanti = boxes[4];
    txtNote = boxes[5];
}

void TfrmTrovaLezioni::open(TfrmCorsi* editor) {
    TfrmTrovaLezioni screen(editor);
    screen.lblMemory->setText(QStringLiteral("corsi"));
    screen.exec();
}

void TfrmTrovaLezioni::scanArchive(const Visit& visit) const {
    const CourseFile course(m_editor->courseFilePath());
    course.scanRecords(visit);
}

void TfrmTrovaLezioni::appendRow(const char* record, QString& row) const {
    LessonRows::appendRow(record, row);
}

bool TfrmTrovaLezioni::mayBeRow(const char* record, QStringView key) const {
    return LessonRows::mayLead(record, key);
}

QByteArrayView TfrmTrovaLezioni::fieldOf(const char* record, int field) const {
    return LessonRecord::fieldBytes(record, LessonRecord::Index(field));
}

void TfrmTrovaLezioni::deliver(qint64 position, const char* record) {
    if (lblMemory->text() == QStringLiteral("corsi"))
        m_editor->showCard(LessonRecord::decode(record), position);
}
