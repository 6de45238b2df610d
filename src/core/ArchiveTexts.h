/*
 * Holds the messages the card editors show for archive access, an empty archive, saving and
 * duplicating a card. Each function builds a fresh QString from a literal on every call, so the
 * wording lives in one place.
 */
#pragma once

#include <QString>

// What both card editors tell the user, worded once.
namespace ArchiveTexts {

inline QString accessFailure() {
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                          "del programma.");
}
inline QString empty() {
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}
inline QString inserted() {
    return QStringLiteral("La scheda corrente è stata inserita in archivio.");
}
inline QString updated() {
    return QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
}
// Shown when duplication is asked for on a card that has not yet been stored in the archive.
inline QString duplicateNotSaved() {
    return QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto se questa è già "
                          "stata inserita in archivio.");
}
inline QString duplicated() {
    return QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                          "Al termine premere Salva per inserire la scheda in archivio.");
}

} // namespace ArchiveTexts
