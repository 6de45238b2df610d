#include "MemberDelivery.h"

#include "CallerTargets.h"
#include "MemberRecord.h"
#include "TfrmTiratori.h"

namespace MemberDelivery {

void showInEditor(qint64 position, const char* card) {
    // The member card editor is the member card target the resident screens registered.
    if (auto* editor = dynamic_cast<TfrmTiratori*>(CallerTargets::memberCard()))
        editor->showFoundCard(MemberRecord::fromBytes(card), position);
}

} // namespace MemberDelivery
