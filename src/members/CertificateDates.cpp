/*
 * Reads and writes the certificate expiry through SchoolDatabase, turning its errors into a
 * sentence for the user instead of letting them through. Both functions look for the database file
 * before opening it.
 */
#include "CertificateDates.h"

#include "Formats.h"
#include "SchoolDatabase.h"
#include "TextRules.h"

#include <QFile>

namespace CertificateDates {

QString shown(qint64 position, QString& problem) {
    problem.clear();
    // A position of 0 or less, or no database file, gives an empty date with no problem.
    if (position <= 0 || !QFile::exists(SchoolDatabase::path()))
        return {};
    try {
        const QDate date = SchoolDatabase().certificateExpiry(position);
        return date.isValid() ? Formats::date(date) : QString();
    } catch (const SchoolDatabaseError& e) {
        problem = QStringLiteral("Scadenza del certificato non disponibile: %1.").arg(e.reason());
        return {};
    }
}

QString store(qint64 position, const QString& shown) {
    const QString text = TextRules::trimmed(shown);
    const QDate date = Formats::parseDate(text);
    // Nothing to remove from a database that is not there: no database is made for it.
    if (text.isEmpty() && !QFile::exists(SchoolDatabase::path()))
        return {};
    QString reason;
    // A text that is not a date never reaches the database; every other case is written.
    if (!text.isEmpty() && !date.isValid()) {
        reason = QStringLiteral("\"%1\" non è una data").arg(text);
    } else {
        try {
            SchoolDatabase().setCertificateExpiry(position, date);
            return {};
        } catch (const SchoolDatabaseError& e) {
            reason = e.reason();
        }
    }
    return QStringLiteral("Attenzione: la scheda è stata salvata, ma non la data di scadenza del certificato "
                          "medico: %1.")
        .arg(reason);
}

} // namespace CertificateDates
