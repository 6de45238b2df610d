/*
 * Feeds the SummaryListScreen base from the member archive. A card the base visits is listed when
 * MemberRows finds it has no partner, and its row uses the without-partner layout. A chosen card
 * goes to the registered member card editor, and the list is filled when the screen is shown.
 */
#include "TfrmRiepSenzaPartner.h"

#include "CallerTargets.h"
#include "MemberArchive.h"
#include "MemberRows.h"

#include <QLineEdit>

namespace {
// One string shared by every instance of this summary and handed to the base at construction.
QString rememberedFind;
}

TfrmRiepSenzaPartner::TfrmRiepSenzaPartner(QWidget* parent)
    : SummaryListScreen(parent,
                        {QStringLiteral("TfrmRiepSenzaPartner"),
                         QStringLiteral(" Riepilogo iscritti senza partner di ballo"),
                         QStringLiteral("ISCRITTI SENZA PARTNER DI BALLO"), Kind::Summary, true},
                        rememberedFind) {}

void TfrmRiepSenzaPartner::open(QWidget* owner) {
    TfrmRiepSenzaPartner screen(owner);
    screen.exec();
}

void TfrmRiepSenzaPartner::scanArchive(const Visit& visit) const {
    const MemberArchive archive;
    archive.scanRecords(visit);
}

void TfrmRiepSenzaPartner::appendRow(const char* record, QString& row) const {
    MemberRows::appendWithoutPartner(record, row);
}

bool TfrmRiepSenzaPartner::mayBeRow(const char* record, QStringView key) const {
    return MemberRows::mayLead(record, key);
}

bool TfrmRiepSenzaPartner::lists(const char* record) const {
    return MemberRows::hasNoPartner(record);
}

void TfrmRiepSenzaPartner::deliver(qint64 position, const char* record) {
    // Without a registered editor, the chosen card is dropped.
    if (MemberCardTarget* editor = CallerTargets::memberCard())
        editor->showMemberCard(position, record);
}

void TfrmRiepSenzaPartner::shown() {
    fillListQuietly();
}
