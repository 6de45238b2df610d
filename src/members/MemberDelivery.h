#pragma once

#include <QtGlobal>

// The member list screens hand a card back to the member card editor: its fields, attachments
// and position, then the photo of that position.
namespace MemberDelivery {

void showInEditor(qint64 position, const char* card);

} // namespace MemberDelivery
