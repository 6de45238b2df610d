#pragma once

#include <QList>

class QWidget;

// The data-protection actions as the user meets them: the questions, the backup first, and the
// closing message that says exactly what was done and what was not.
namespace PrivacyActions {

// "Esporta tutti i dati del socio...": the zip of everything held on the member, saved where the
// user chooses.
void exportData(QWidget* parent, qint64 position);

// After the caller's confirmations: a backup ("prima-di-anonimizzare"), then each member
// forgotten. False when nothing was changed (the backup could not be made).
bool anonymise(QWidget* parent, const QList<qint64>& positions);

// "Anonimizza socio...": two confirmations, the second naming the member, then anonymise().
bool anonymiseOne(QWidget* parent, qint64 position);

} // namespace PrivacyActions
