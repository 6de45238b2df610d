/*
 * Builds the package a member receives with all their data. lines() turns a Holdings into the
 * report's plain-text lines, report() lays them out on an A4 template under a title and an
 * optional photo band, and write() renders that template to a PDF in a temporary folder. write()
 * then zips the PDF with the photo and whichever attachment files exist, and only then renames the
 * zip onto the chosen path. The PDF text and the zip entries use the same folder names, Foto/ and
 * Documenti_Allegati/, so the PDF can point at files inside the same archive.
 */
#include "MemberDataExport.h"

#include "AttachmentFolder.h"
#include "CourseCatalogue.h"
#include "Formats.h"
#include "ReportPainter.h"
#include "ReportTemplate.h"
#include "ScreenLook.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <zip.h>

namespace {

namespace F = MemberRecord;

// Every field of the card, under the caption the card editor gives it.
struct Caption {
    // Captions are UTF-16 literals, so characters such as à, € and ° reach QString::fromUtf16
    // unchanged.
    F::Field field;
    const char16_t* text;
};
const Caption kCaptions[] = {
    {F::Tiratore, u"Cognome e nome"},
    {F::Sesso, u"Sesso"},
    {F::DataNasc, u"Data nascita"},
    {F::Cittadinanza, u"Cittadinanza"},
    {F::LuogoNasc, u"Luogo nascita"},
    {F::Indirizzo, u"Indirizzo residenza"},
    {F::Citta, u"Città"},
    {F::Cap, u"CAP"},
    {F::Nazione, u"Nazione"},
    {F::CodFisc, u"Codice fiscale"},
    {F::Gruppo, u"Peso in kg"},
    {F::Professione, u"Statura in cm"},
    {F::Studio, u"Corsi di ballo frequentati"},
    {F::Ente, u"Livello di competenza"},
    {F::Email, u"E-mail"},
    {F::Tel, u"Tel. casa"},
    {F::Cel, u"Tel. cellulare"},
    {F::Tessera, u"Tessera n."},
    {F::Quota, u"Quota: €"},
    {F::InizioTes, u"Data rilascio"},
    {F::FineTes, u"Data scadenza"},
    {F::Armi, u"Partner di ballo"},
    {F::Porto, u"Luogo di nascita del partner"},
    {F::InizioPor, u"Data di nascita del partner"},
    {F::FinePor, u"Indirizzo del partner"},
    {F::Note, u"Note"},
    {F::File01, u"1° file allegato"},
    {F::Desc01, u"Descrizione 1° file allegato"},
    {F::File02, u"2° file allegato"},
    {F::Desc02, u"Descrizione 2° file allegato"},
    {F::File03, u"3° file allegato"},
    {F::Desc03, u"Descrizione 3° file allegato"},
};
// The table must have as many entries as MemberRecord has fields, so adding a field without a
// caption stops the build here.
static_assert(std::size(kCaptions) == F::kFieldCount);

// Height of one text line in millimetres; the data band and memo are sized from it, so 50 lines
// give a 250 mm memo in a 252 mm band.
constexpr double kLineMm = 5;

// The report text follows a fixed order: archive position and extraction date, every card field,
// photo, certificate, attachments, lessons, and the failures only when something could not be
// read. The empty QStrings become blank lines between sections.
QStringList lines(const MemberPrivacy::Holdings& held, const QDate& today) {
    QStringList out;
    out << QStringLiteral("Posizione in archivio: %1").arg(held.position)
        << QStringLiteral("Dati estratti il %1").arg(Formats::date(today)) << QString()
        << QStringLiteral("SCHEDA");
    for (const Caption& caption : kCaptions)
        out << QString::fromUtf16(caption.text) + QStringLiteral(": ") + held.card.value(caption.field);
    out << QString() << QStringLiteral("FOTO")
        << (held.photo.isEmpty() ? QStringLiteral("Nessuna foto.")
                                 : QStringLiteral("Nel file %1 di questo archivio.")
                                       .arg(QStringLiteral("Foto/") + QFileInfo(held.photo).fileName()));
    out << QString() << QStringLiteral("CERTIFICATO MEDICO")
        << (held.certificate.isValid() ? QStringLiteral("Scadenza: %1").arg(Formats::date(held.certificate))
                                       : QStringLiteral("Nessuna data di scadenza registrata."));
    out << QString() << QStringLiteral("DOCUMENTI ALLEGATI");
    if (held.attachments.isEmpty())
        out << QStringLiteral("Nessun documento allegato.");
    // Each attachment is listed by name whether or not its file exists, so the reader learns of
    // documents the folder no longer has; write() zips only the files it finds.
    for (const QString& name : held.attachments)
        out << name + (QFileInfo::exists(AttachmentFolder::fileFor(name))
                           ? QStringLiteral(" (nel file Documenti_Allegati/%1 di questo archivio)").arg(name)
                           : QStringLiteral(" (il file non è presente nella cartella)"));
    out << QString() << QStringLiteral("LEZIONI PRENOTATE");
    if (held.lessons.isEmpty())
        out << QStringLiteral("Nessuna lezione.");
    for (const MemberPrivacy::LessonHeld& found : held.lessons) {
        const TSchedaLezione& l = found.lesson;
        // A flag that cannot be read counts as not confirmed, the same as an explicit false.
        const std::optional<bool> confirmed = LessonRecord::confirmedFlag(l.Confermata.trimmed());
        out << QStringLiteral("Corso %1, %2 dalle %3 alle %4, %5, istruttore %6, %7")
                   .arg(CourseCatalogue::courseNameOf(found.course), l.Data.trimmed(), l.OraInizio.trimmed(),
                        l.OraFine.trimmed(), l.Tipo.trimmed(), l.Istruttore.trimmed(),
                        confirmed.value_or(false) ? QStringLiteral("confermata")
                                                  : QStringLiteral("non confermata"));
    }
    if (!held.unreadable.isEmpty()) {
        out << QString() << QStringLiteral("NON È STATO POSSIBILE LEGGERE");
        out += held.unreadable;
    }
    return out;
}

// Deleter for the unique_ptr: on any throw before zip_close, the half-built archive is discarded
// instead of written.
struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};

} // namespace

namespace MemberDataExport {

// Control characters below 32 and the characters Windows forbids in file names become underscores,
// so a name "A/B" yields "Dati_A_B_<yyyy-MM-dd>.zip". An empty name still gives
// "Dati__<date>.zip".
QString proposedName(const MemberPrivacy::Holdings& held, const QDate& today) {
    QString name = held.card.value(F::Tiratore);
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    return QStringLiteral("Dati_%1_%2.zip").arg(name, today.toString(QStringLiteral("yyyy-MM-dd")));
}

std::unique_ptr<ReportTemplate> report(const MemberPrivacy::Holdings& held, const QDate& today) {
    auto page = std::make_unique<ReportTemplate>(QStringLiteral("Dati iscritto"), QPageSize::A4,
                                                 QPageLayout::Portrait, 15);
    // Both the title memo and the data memo span the template's printable area.
    const double width = page->areaSize().width();
    page->addBand(QStringLiteral("Titolo"), 12);
    page->addMemo(QStringLiteral("Titolo"), QStringLiteral("txtTitolo"), QRectF(0, 0, width, 10),
                  ScreenLook::font(QStringLiteral("Arial"), 14, true),
                  QStringLiteral("Dati dell'iscritto ") + held.card.value(F::Tiratore));
    // The photo band is added only when a photo file was found; a file QImage cannot load gives a
    // null image, not an exception.
    if (!held.photo.isEmpty()) {
        page->addBand(QStringLiteral("Foto"), 62);
        page->addPicture(QStringLiteral("Foto"), QStringLiteral("imgFoto"), QRectF(0, 0, 46, 59))
            .setPicture(QImage(held.photo));
    }
    const QStringList text = lines(held, today);
    // The band is 2 mm taller than the memo it holds, and both grow with the line count.
    page->addBand(QStringLiteral("Dati"), double(text.size()) * kLineMm + 2, true);
    ReportObject& data = page->addMemo(QStringLiteral("Dati"), QStringLiteral("txtDati"),
                                       QRectF(0, 0, width, text.size() * kLineMm),
                                       ScreenLook::font(QStringLiteral("Arial"), 10));
    // Word wrap is off and every line has a fixed height, so each text line takes exactly one line
    // and the precomputed memo height matches.
    data.lineHeight = kLineMm;
    data.wordWrap = false;
    for (const QString& line : text)
        data.appendLine(line);
    return page;
}

// Everything is built in a temporary folder beside the destination, so the final rename stays on
// the same file system. QTemporaryDir removes the folder and any leftovers when it goes out of
// scope, whether write() returns or throws.
void write(const MemberPrivacy::Holdings& held, const QDate& today, const QString& path) {
    QTemporaryDir work(QFileInfo(path).absolutePath() + QStringLiteral("/.velvanta-dati-XXXXXX"));
    if (!work.isValid())
        throw Error(QStringLiteral("la cartella %1 non permette di scrivere")
                        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    const QString pdf = work.filePath(QStringLiteral("Dati.pdf"));
    std::unique_ptr<ReportTemplate> page = report(held, today);
    ReportPainter::writePdf(page->prepare(), pdf);
    // The file's existence is the only check made on the outcome of writePdf here.
    if (!QFileInfo::exists(pdf))
        throw Error(QStringLiteral("il PDF dei dati non è stato scritto"));

    const QString part = work.filePath(QStringLiteral("dati.zip"));
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(
        zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip)
        throw Error(QStringLiteral("il file dei dati non può essere creato"));
    const auto add = [&](const QString& name, const QString& file) {
        // The source names a file on disk; libzip reads its bytes when the archive is closed.
        zip_source_t* source = zip_source_file(zip.get(), QFile::encodeName(file).constData(), 0, -1);
        if (!source || zip_file_add(zip.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes ownership of the source only on success, so on failure the source
            // is freed here before throwing.
            zip_source_free(source);
            throw Error(QStringLiteral("il file %1 non può essere aggiunto").arg(name));
        }
    };
    add(QStringLiteral("Dati.pdf"), pdf);
    if (!held.photo.isEmpty())
        add(QStringLiteral("Foto/") + QFileInfo(held.photo).fileName(), held.photo);
    for (const QString& name : held.attachments) {
        const QString file = AttachmentFolder::fileFor(name);
        // Attachments whose path is empty or is not a regular file are left out without an error;
        // the PDF already lists missing files as absent.
        if (!file.isEmpty() && QFileInfo(file).isFile())
            add(QStringLiteral("Documenti_Allegati/") + QFileInfo(file).fileName(), file);
    }
    // On success zip_close writes the archive and frees the handle, and release() keeps the
    // deleter from discarding it a second time.
    if (zip_close(zip.get()) != 0)
        throw Error(QStringLiteral("il file dei dati non è stato scritto per intero"));
    zip.release();
    // The old file is removed first because QFile::rename does not replace an existing target.
    QFile::remove(path);
    if (!QFile::rename(part, path))
        throw Error(QStringLiteral("il file %1 non può essere scritto").arg(QDir::toNativeSeparators(path)));
}

} // namespace MemberDataExport
