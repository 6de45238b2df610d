/*
 * Fills the grid of the shared ExportScreen with one row per member card. The screen's name,
 * title, output file, sheet title, help topic, art and column layout go to the base class.
 * fillRows walks the archive and copies 25 stored fields of each card, in grid column order, into
 * the model. exportArchive shows the screen modally on the stack.
 */
#include "TfrmExpTiratori.h"

#include "MemberArchive.h"

#include <array>

namespace {

namespace M = MemberRecord;

// Grid columns 1 to 25; the sex and the attachments are neither shown nor exported.
constexpr std::array<M::Field, 25> kFields = {
    M::Tiratore, M::DataNasc,  M::Cittadinanza, M::LuogoNasc,   M::Indirizzo, M::Citta,   M::Cap,
    M::Nazione,  M::CodFisc,   M::Gruppo,       M::Professione, M::Studio,    M::Ente,    M::Email,
    M::Tel,      M::Cel,       M::Tessera,      M::Quota,       M::InizioTes, M::FineTes, M::Armi,
    M::Porto,    M::InizioPor, M::FinePor,      M::Note};

// Entry i describes the grid column of kFields[i], so the two arrays must keep the same order and
// length. Each entry holds an object name, a header, two widths and a flag, and
// ExportScreen::Column gives them their meaning.
constexpr std::array<ExportScreen::Column, 25> kColumns = {{
    {"colTiratore", "Cognome e nome", 250, false, 250},
    {"colDataNasc", "Data di nascita", 150, false, 200},
    {"colCittadinanza", "Cittadinanza", 200, false, 250},
    {"colLuogoNasc", "Luogo di nascita", 250, true, 300},
    {"colIndirizzo", "Indirizzo di residenza", 250, true, 300},
    {"colCitta", "Città", 220, true, 250},
    {"colCAP", "CAP", 100, true, 150},
    {"colNazione", "Nazione", 200, false, 250},
    {"colCodFisc", "Codice fiscale", 180, false, 250},
    {"colGruppo", "Peso in kg", 150, true, 200},
    {"colProfessione", "Statura in cm", 150, false, 200},
    {"colStudio", "Corsi di ballo frequentati", 300, false, 400},
    {"colEnte", "Livello di competenza", 200, false, 250},
    {"colEmail", "E-mail", 220, true, 250},
    {"colTelCasa", "Tel. casa", 180, false, 200},
    {"colTelCel", "Tel. cellulare", 180, true, 200},
    {"colTessera", "Tessera n.", 200, false, 250},
    {"colQuota", "Quota", 150, true, 200},
    {"colInizioTes", "Data di rilascio", 150, true, 200},
    {"colFineTes", "Data di scadenza", 150, true, 200},
    {"colArmi", "Partner di ballo", 250, true, 250},
    {"colPorto", "Luogo di nascita", 250, true, 300},
    {"colInizioPor", "Data di nascita", 150, true, 200},
    {"colFinePor", "Indirizzo", 300, true, 400},
    {"colNote", "Note", 350, true, 400},
}};

} // namespace

TfrmExpTiratori::TfrmExpTiratori(QWidget* parent)
    : ExportScreen(parent, {QStringLiteral("TfrmExpTiratori"),
                            QStringLiteral(" Esportazione archivio iscritti in Microsoft Excel"),
                            QStringLiteral("Archivio_Iscritti.xls"), QStringLiteral("Riepilogo Iscritti"),
                            HelpTopic::MemberExport, QStringLiteral("members/esporta"),
                            QStringLiteral("members/guida"), QStringLiteral("members/esci"), kColumns}) {}

void TfrmExpTiratori::exportArchive(QWidget* owner) {
    TfrmExpTiratori screen(owner);
    screen.exec();
}

void TfrmExpTiratori::fillRows(ExportGridModel& model) {
    const MemberArchive archive;
    // One view per field, reused for every card. The views point into the record passed to the
    // current call and are overwritten for the next card.
    std::array<QByteArrayView, kFields.size()> values;
    // The position is ignored. Every card yields a row, whatever it holds.
    archive.scanRecords([&](qint64, const char* record) {
        for (std::size_t i = 0; i < kFields.size(); ++i)
            values[i] = MemberRecord::storedBytes(record, kFields[i]);
        model.appendStoredRow(values);
        return true;
    });
}
