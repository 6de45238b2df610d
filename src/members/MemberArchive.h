#pragma once

#include "CardArchive.h"
#include "MemberRecord.h"

// The member archive Archivio_Iscritti.pro in the program folder, open for one user action.
class MemberArchive final
    : public TypedArchive<TSchedaIscritto, &MemberRecord::encode, &MemberRecord::decode> {
public:
    static QString fileName() { return QStringLiteral("Archivio_Iscritti.pro"); }
    static QString path();

    MemberArchive();
};
