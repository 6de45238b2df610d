/*
 * Supplies the member-archive details to the generic search-and-list screen: a table of ten filter
 * boxes, the archive scan, the row text, the per-record checks and where a chosen card goes. The
 * constructor passes the table to the base screen and then takes back the built boxes by index, in
 * table order. open() runs one modal instance whose lblMemory holds the caller token. lists() and
 * deliver() read that token back, trimmed, to decide whether anonymised cards are hidden and who
 * receives the chosen record.
 */
#include "TfrmTrovaTiratori.h"

#include "CallerTargets.h"
#include "MemberArchive.h"
#include "MemberRows.h"
#include "TextRules.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Lives for the whole program and is handed to every instance, so whatever the base screen keeps
// in it outlasts each modal search.
QString rememberedFind;

// Each entry holds a caption, the filter box name, a second object name and the record field the
// box filters. The constructor depends on this order, so reordering entries means reordering its
// assignments.
QList<SearchListScreen::FilterBox> boxTable() {
    namespace F = MemberRecord;
    return {
        {QStringLiteral("Cognome e nome:"), QStringLiteral("txtTiratore"), QStringLiteral("effCampo01"),
         F::Tiratore},
        {QStringLiteral("Data di nascita (gg/mm/aaaa):"), QStringLiteral("txtDataNasc"),
         QStringLiteral("effCampo02"), F::DataNasc},
        {QStringLiteral("Corsi di ballo frequentati:"), QStringLiteral("txtStudio"),
         QStringLiteral("effCampo09"), F::Studio},
        {QStringLiteral("Luogo di nascita:"), QStringLiteral("txtLuogoNasc"), QStringLiteral("effCampo10"),
         F::LuogoNasc},
        {QStringLiteral("Codice fiscale:"), QStringLiteral("txtCodFisc"), QStringLiteral("effCampo05"),
         F::CodFisc},
        {QStringLiteral("Tel. cellulare:"), QStringLiteral("txtCel"), QStringLiteral("effCampo06"), F::Cel},
        {QStringLiteral("Tessera n."), QStringLiteral("txtTessera"), QStringLiteral("effCampo07"),
         F::Tessera},
        {QStringLiteral("Partner di ballo:"), QStringLiteral("txtArmi"), QStringLiteral("effCampo08"),
         F::Armi},
        {QStringLiteral("Livello di competenza:"), QStringLiteral("txtEnte"), QStringLiteral("effCampo03"),
         F::Ente},
        {QStringLiteral("Note:"), QStringLiteral("txtNote"), QStringLiteral("effCampo04"), F::Note},
    };
}
} // namespace

TfrmTrovaTiratori::TfrmTrovaTiratori(QWidget* parent)
    : SearchListScreen(parent,
                       {QStringLiteral("TfrmTrovaTiratori"),
                        QStringLiteral(" Trova schede iscritti in archivio"),
                        QStringLiteral("RISULTATI DI RICERCA"), Kind::Search, true},
                       rememberedFind, boxTable(), QStringLiteral(" schede")) {
    // Indices follow the table order: for example, entry 4, "Codice fiscale:", becomes txtCodFisc.
    const QList<QLineEdit*>& boxes = SearchListScreen::filterBoxes();
    txtTiratore = boxes[0];
    txtDataNasc = boxes[1];
    txtStudio = boxes[2];
    txtLuogoNasc = boxes[3];
    txtCodFisc = boxes[4];
    txtCel = boxes[5];
    txtTessera = boxes[6];
    txtArmi = boxes[7];
    txtEnte = boxes[8];
    txtNote = boxes[9];
}

void TfrmTrovaTiratori::open(QWidget* owner, const QString& caller) {
    // A stack object: exec() blocks until the screen closes, and the screen is destroyed when
    // open() returns.
    TfrmTrovaTiratori screen(owner);
    screen.lblMemory->setText(caller);
    screen.exec();
}

void TfrmTrovaTiratori::scanArchive(const Visit& visit) const {
    // A fresh archive object for each scan; scanRecords() passes each record to visit.
    const MemberArchive archive;
    archive.scanRecords(visit);
}

// An anonymised card is no member to book on a lesson; the search of the archive still finds it.
bool TfrmTrovaTiratori::lists(const char* record) const {
    // The base screen's check always applies. Anonymised cards are dropped only for the "corsi"
    // caller, so a "tiratori" search still lists them.
    return SearchListScreen::lists(record) &&
           !(TextRules::trimmed(lblMemory->text()) == QLatin1String("corsi") &&
             MemberRows::anonymised(record));
}

void TfrmTrovaTiratori::appendRow(const char* record, QString& row) const {
    MemberRows::appendResult(record, row);
}

bool TfrmTrovaTiratori::mayBeRow(const char* record, QStringView key) const {
    return MemberRows::mayLead(record, key);
}

QByteArrayView TfrmTrovaTiratori::fieldOf(const char* record, int field) const {
    return MemberRecord::trimmedBytes(record, MemberRecord::Field(field));
}

void TfrmTrovaTiratori::deliver(qint64 position, const char* record) {
    // Any other token delivers nothing, and so does a caller whose target is null.
    const QString caller = TextRules::trimmed(lblMemory->text());
    if (caller == QStringLiteral("tiratori")) {
        if (MemberCardTarget* editor = CallerTargets::memberCard())
            editor->showMemberCard(position, record);
    } else if (caller == QStringLiteral("corsi")) {
        if (LessonCardTarget* lesson = CallerTargets::lessonCard())
            lesson->appendParticipant(MemberRows::participantEntry(record));
    }
}
