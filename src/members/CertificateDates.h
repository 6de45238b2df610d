#pragma once

#include <QString>

// The expiry of a member's medical certificate, kept in the school database by the member's
// position, as the member card shows it: dd/MM/yyyy, empty when none is stored. What cannot be
// done is said to the user in one sentence; the card and its archive never depend on it.
namespace CertificateDates {

// The date stored for the member at `position` (0: a new card, no date). When the school database
// cannot be read the date is empty and `problem` says why; reading never creates the database.
QString shown(qint64 position, QString& problem);

// Stores the shown date for the member at `position`; an empty text removes it. Returns the
// warning for the user when it could not be stored, empty when it was.
QString store(qint64 position, const QString& shown);

} // namespace CertificateDates
