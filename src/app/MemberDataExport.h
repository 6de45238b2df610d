#pragma once

#include "MemberPrivacy.h"

#include <QDate>
#include <QString>

#include <memory>
#include <stdexcept>

class ReportTemplate;

// Everything the school holds on one member, handed over as one zip: a PDF with every field of
// the card under its caption, the photo, the certificate date, the attachments and every lesson
// the member was booked on, and beside it the photo file and the attached documents themselves.
namespace MemberDataExport {

// Why the zip could not be written, as one sentence fragment.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// "Dati_<Cognome Nome>_<AAAA-MM-GG>.zip", the name proposed in the save dialog.
QString proposedName(const MemberPrivacy::Holdings& held, const QDate& today);

// The PDF's report, for the zip and for the tests that read it.
std::unique_ptr<ReportTemplate> report(const MemberPrivacy::Holdings& held, const QDate& today);

// Writes the zip at `path` (the save dialog has asked before replacing a file there): it is made
// beside it and takes the name once complete. Raises Error.
void write(const MemberPrivacy::Holdings& held, const QDate& today, const QString& path);

} // namespace MemberDataExport
