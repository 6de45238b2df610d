/*
 * Opens the program-folder member archive with records of MemberRecord::kSize.
 */
#include "MemberArchive.h"

#include "ProgramFolder.h"

QString MemberArchive::path() {
    return ProgramFolder::file(fileName());
}

MemberArchive::MemberArchive() : TypedArchive(path(), MemberRecord::kSize) {}
