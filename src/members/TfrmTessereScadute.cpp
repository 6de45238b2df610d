/*
 * Feeds the SummaryListScreen base with the member cards whose expiry lies before today, using the
 * search-result row layout. A chosen card goes to the registered member card editor.
 */
#include "TfrmTessereScadute.h"

#include "CallerTargets.h"
#include "Clock.h"
#include "MemberArchive.h"
#include "MemberRows.h"

#include <QLineEdit>

namespace {
// One string shared by every instance of this summary and handed to the base at construction.
QString rememberedFind;
}

TfrmTessereScadute::TfrmTessereScadute(QWidget* parent)
    : SummaryListScreen(parent,
                        {QStringLiteral("TfrmTessereScadute"), QStringLiteral(" Riepilogo tessere scadute"),
                         QStringLiteral("RIEPILOGO TESSERE SCADUTE"), Kind::Summary, true},
                        rememberedFind) {}

void TfrmTessereScadute::open(QWidget* owner) {
    TfrmTessereScadute screen(owner);
    screen.exec();
}

void TfrmTessereScadute::scanArchive(const Visit& visit) const {
    const MemberArchive archive;
    archive.scanRecords(visit);
}

void TfrmTessereScadute::appendRow(const char* record, QString& row) const {
    MemberRows::appendResult(record, row);
}

bool TfrmTessereScadute::mayBeRow(const char* record, QStringView key) const {
    return MemberRows::mayLead(record, key);
}

bool TfrmTessereScadute::lists(const char* record) const {
    return MemberRows::expired(record, m_today);
}

void TfrmTessereScadute::deliver(qint64 position, const char* record) {
    if (MemberCardTarget* editor = CallerTargets::memberCard())
        editor->showMemberCard(position, record);
}

void TfrmTessereScadute::shown() {
    // m_today is invalid until this line runs, so lists() depends on the fill coming after it.
    // Every card in one fill is then compared against the same date.
    m_today = Clock::today();
    fillListQuietly();
}
