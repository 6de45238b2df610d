// Takes the pictures of the program for the README, headlessly, over a made-up school: the
// start screen, the member card editor, a member search, the lesson card editor and a printed
// member card (as a PDF, which scripts/screenshots.sh turns into a PNG). With --all it also
// grabs every other screen, to check the look at any QT_SCALE_FACTOR.
//
//   screenshots [--all] <output folder>

#include "Attendance.h"
#include "BackupPolicy.h"
#include "Clock.h"
#include "CourseFile.h"
#include "ExportScreen.h"
#include "LessonRecord.h"
#include "MemberArchive.h"
#include "MemberDataExport.h"
#include "MemberPhoto.h"
#include "PrintService.h"
#include "ProgramFolder.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "ReportTemplate.h"
#include "SchoolDatabase.h"
#include "ScreenSet.h"
#include "Screens.h"
#include "TfrmAnteprimaLezione.h"
#include "TfrmAnteprimaTiratori.h"
#include "TfrmApriCatalogo.h"
#include "TfrmAvvio.h"
#include "TfrmCalendario.h"
#include "TfrmCambiaPassword.h"
#include "TfrmCodFisc.h"
#include "TfrmCopie.h"
#include "TfrmCorsi.h"
#include "TfrmCreaCatalogo.h"
#include "TfrmDaConfermare.h"
#include "TfrmExpCorso.h"
#include "TfrmExpTiratori.h"
#include "TfrmGuida.h"
#include "TfrmImc.h"
#include "TfrmInfo.h"
#include "TfrmPartitaIva.h"
#include "TfrmPassword.h"
#include "TfrmPresenze.h"
#include "TfrmRiepSenzaPartner.h"
#include "TfrmScadenze.h"
#include "TfrmSociCessati.h"
#include "TfrmSplash.h"
#include "TfrmStampaLezione.h"
#include "TfrmStatistiche.h"
#include "TfrmTessereScadute.h"
#include "TfrmTiratori.h"
#include "TfrmTrovaLezioni.h"
#include "TfrmTrovaTiratori.h"
#include "TfrmZoom.h"
#include "VelvantaApplication.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace {

// Absolute output folder with a trailing slash, set in main before any grab. File names are
// appended to it directly.
QString out;

// Runs several rounds of event processing, because events posted while handling one round, such as
// layout and repaint requests, need a later round before a grab shows them.
void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Writes the widget as <out><name>.png. A failed save is not reported.
void save(QWidget* widget, const QString& name) {
    settle();
    widget->grab().save(out + name + QStringLiteral(".png"));
}

// A resident screen at a laptop's size rather than maximised on the virtual screen.
void saveResident(QWidget* widget, const QString& name) {
    // showNormal comes first so a maximised screen leaves that state and the 1366×768 resize takes
    // effect.
    widget->showNormal();
    widget->resize(1366, 768);
    save(widget, name);
}

// show() is not modal and returns at once, so the dialog can be grabbed and closed here. It is
// closed, not destroyed, so the caller keeps owning it.
void saveDialog(QDialog* dialog, const QString& name) {
    dialog->show();
    save(dialog, name);
    dialog->close();
}

// One made-up member as UTF-8 text, with dates written as dd/MM/yyyy. An empty partner means the
// member has none.
struct Member {
    const char* name;
    const char* sex;
    const char* born;
    const char* place;
    const char* courses;
    const char* level;
    const char* card;
    const char* expiry;
    const char* partner;
};

// The two partner pairs name each other. Galli's partner, Moretti Carla, is not a member but is
// the instructor of the sample lessons.
constexpr Member kMembers[] = {
    {"Rossi Maria", "F", "12/04/1990", "Perugia", "Salsa, bachata", "Intermedio", "2026/014", "31/08/2027",
     "Bianchi Luca"},
    {"Bianchi Luca", "M", "03/11/1987", "Assisi", "Salsa, bachata", "Intermedio", "2026/015", "31/08/2027",
     "Rossi Maria"},
    {"Conti Giulia", "F", "21/01/2001", "Foligno", "Balli di gruppo", "Principiante", "2026/022",
     "30/11/2026", ""},
    {"Esposito Marco", "M", "08/07/1979", "Spoleto", "Tango argentino", "Avanzato", "2025/101", "31/10/2026",
     ""},
    {"Ferri Anna", "F", "15/09/1995", "Todi", "Salsa", "Principiante", "2026/030", "31/08/2027", ""},
    {"Galli Paolo", "M", "30/05/1968", "Gubbio", "Liscio, valzer", "Avanzato", "2026/031", "31/08/2027",
     "Moretti Carla"},
};

// Writes through ProgramFolder, so it must run only after main has pointed ProgramFolder at the
// temporary folder.
void writeSchool() {
    MemberArchive archive;
    int n = 0;
    for (const Member& m : kMembers) {
        TSchedaIscritto r;
        r.setValue(MemberRecord::Tiratore, QString::fromUtf8(m.name));
        r.setValue(MemberRecord::Sesso, QString::fromUtf8(m.sex));
        r.setValue(MemberRecord::DataNasc, QString::fromUtf8(m.born));
        r.setValue(MemberRecord::Cittadinanza, QStringLiteral("Italiana"));
        r.setValue(MemberRecord::LuogoNasc, QString::fromUtf8(m.place));
        r.setValue(MemberRecord::Indirizzo, QStringLiteral("Via dei Mille %1").arg(12 + n));
        r.setValue(MemberRecord::Citta, QStringLiteral("Perugia"));
        r.setValue(MemberRecord::Cap, QStringLiteral("06121"));
        r.setValue(MemberRecord::Nazione, QStringLiteral("Italia"));
        r.setValue(MemberRecord::Gruppo, QString::number(58 + 4 * n));
        r.setValue(MemberRecord::Professione, QString::number(162 + 3 * n));
        r.setValue(MemberRecord::Studio, QString::fromUtf8(m.courses));
        r.setValue(MemberRecord::Ente, QString::fromUtf8(m.level));
        r.setValue(MemberRecord::Email, QStringLiteral("socio%1@esempio.it").arg(n + 1));
        // The index is padded to two digits, so n = 2 gives "075 555 0102" here and "3335550102"
        // below. These are the same mobile numbers the lesson participants list quotes.
        r.setValue(MemberRecord::Tel, QStringLiteral("075 555 01%1").arg(n, 2, 10, QLatin1Char('0')));
        r.setValue(MemberRecord::Cel, QStringLiteral("33355501%1").arg(n, 2, 10, QLatin1Char('0')));
        r.setValue(MemberRecord::Tessera, QString::fromUtf8(m.card));
        r.setValue(MemberRecord::Quota, QStringLiteral("120,00"));
        r.setValue(MemberRecord::InizioTes, QStringLiteral("01/09/2026"));
        r.setValue(MemberRecord::FineTes, QString::fromUtf8(m.expiry));
        r.setValue(MemberRecord::Armi, QString::fromUtf8(m.partner));
        r.setValue(MemberRecord::Note, QStringLiteral("Certificato medico consegnato."));
        archive.append(r);
        ++n;
    }
    // A drawn portrait for the first card.
    QImage photo(MemberPhoto::kWidth, MemberPhoto::kHeight, QImage::Format_RGB32);
    {
        // The painter lives in its own block so it is destroyed, and the drawing completed, before
        // writeFile reads the image.
        QPainter p(&photo);
        QLinearGradient sky(0, 0, 0, photo.height());
        sky.setColorAt(0, QColor(250, 214, 165));
        sky.setColorAt(1, QColor(214, 120, 90));
        p.fillRect(photo.rect(), sky);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 50, 40));
        // Later shapes cover earlier ones. The hair goes first so the slightly lower face ellipse
        // leaves a rim of it showing.
        p.drawEllipse(QPointF(153, 150), 78, 92); // hair
        p.setBrush(QColor(241, 194, 160));
        p.drawEllipse(QPointF(153, 165), 58, 72); // face
        p.setBrush(QColor(160, 30, 60));
        p.drawEllipse(QPointF(153, 420), 140, 150); // dress
    }
    // The photo is stored under "1", the same number passed to setCertificateExpiry,
    // Attendance::read and MemberPrivacy::collect later on.
    MemberPhoto::writeFile(QStringLiteral("1"), photo);
    // The certificate of the first card runs out within a month, so the bell has it to count.
    SchoolDatabase().setCertificateExpiry(1, Clock::today().addDays(20));

    // The file name must match the one main gives to lblFile. Otherwise the lesson screen would
    // not find these lessons.
    CourseFile course(ProgramFolder::file(QStringLiteral("Salsa e bachata.gym")));
    // Three lessons, one week apart.
    const char* days[] = {"06/01/2027", "13/01/2027", "20/01/2027"};
    for (int i = 0; i < 3; ++i) {
        TSchedaLezione c;
        c.Tipo = QStringLiteral("Salsa cubana - livello intermedio");
        c.Data = QString::fromLatin1(days[i]);
        c.OraInizio = QStringLiteral("20:30");
        c.OraFine = QStringLiteral("22:00");
        c.Istruttore = QStringLiteral("Moretti Carla");
        // Participants are separated by blank lines (\r\n\r\n). Totale is set by hand to match the
        // three names.
        c.Partecipanti = QStringLiteral("Rossi Maria (cel. 3335550100)\r\n\r\nBianchi Luca (cel. "
                                        "3335550101)\r\n\r\nFerri Anna (cel. 3335550104)");
        c.Totale = QStringLiteral("3");
        c.Location = QStringLiteral("Sala grande");
        c.Note = QStringLiteral("Portare scarpe da ballo.");
        // Only the first lesson (i == 0) gets the confirmed text. The other two get
        // confirmedText(false).
        c.Confermata = LessonRecord::confirmedText(i == 0);
        course.append(c);
    }
}

// Runs `open`, which opens a modal screen of type T, and hands that screen to `use` once shown.
template <typename T> void whenShown(const std::function<void()>& open, const std::function<void(T*)>& use) {
    // The zero timer is queued before open() because open() does not return until the screen is
    // closed. The timer then fires from the event loop running while the screen is up, when the
    // screen is the active modal widget.
    QTimer::singleShot(0, [use] {
        // If the active modal widget is missing or is not a T, use is skipped and nothing is
        // saved.
        if (auto* screen = qobject_cast<T*>(QApplication::activeModalWidget())) {
            use(screen);
            // Closing the screen lets open() return, so the caller goes on to the next screen.
            screen->close();
        }
    });
    open();
}

} // namespace

int main(int argc, char** argv) {
    VelvantaApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool all = args.contains(QStringLiteral("--all"));
    // --all may stand anywhere, but the folder must be the last argument. A trailing option, or
    // only the program name, gives exit 2.
    if (args.size() < 2 || args.last().startsWith(u'-')) {
        std::fprintf(stderr, "usage: screenshots [--all] <output folder>\n");
        return 2;
    }
    out = QDir(args.last()).absolutePath() + u'/';
    QDir().mkpath(out);
    // The temporary folder is removed when main returns, so the sample school exists only for this
    // run.
    QTemporaryDir school;
    ProgramFolder::setPathForTesting(school.path() + u'/');
    writeSchool();

    ScreenSet screens;
    screens.start();
    if (all)
        save(screens.password(), QStringLiteral("login"));
    Screens::handOver(screens.password(), Screen::Avvio);
    saveResident(screens.avvio(), QStringLiteral("avvio"));

    TfrmTiratori* tiratori = screens.tiratori();
    Screens::handOver(screens.avvio(), Screen::Tiratori);
    tiratori->cmdPrimo->click();
    saveResident(tiratori, QStringLiteral("tiratori"));

    // The template argument is given explicitly, which lets each lambda, including the generic
    // auto* ones below, convert to std::function<void(T*)>.
    whenShown<TfrmTrovaTiratori>([&] { TfrmTrovaTiratori::open(tiratori, QStringLiteral("tiratori")); },
                                 [](TfrmTrovaTiratori* search) {
                                     search->txtStudio->setText(QStringLiteral("salsa"));
                                     search->btnCerca->click();
                                     save(search, QStringLiteral("ricerca"));
                                 });

    // The printed card: the page the preview would show, written as a PDF (with --all, also
    // the preview window over it).
    PrintService::setHandlerForTesting([all](PrintService::Request, const PreparedReport& report) {
        ReportPainter::writePdf(report, out + QStringLiteral("scheda-stampata.pdf"));
        if (all) {
            // The preview window is a local object, shown, grabbed and destroyed inside the
            // handler.
            ReportPreview preview(report);
            preview.resize(1000, 700);
            preview.show();
            save(&preview, QStringLiteral("anteprima-finestra"));
        }
    });
    {
        // The preview is scoped so it is gone before the handler is replaced.
        TfrmAnteprimaTiratori preview(tiratori);
        preview.show();
        // Events are processed before clicking, so the preview has built its page by the time it
        // prints.
        settle();
        if (all)
            save(&preview, QStringLiteral("anteprima-tiratori"));
        preview.btnStampa->click();
    }
    // The handler is replaced with an empty one straight after the single print it was set for.
    PrintService::setHandlerForTesting({});

    TfrmCorsi* corsi = screens.corsi();
    // This is the same path writeSchool wrote the lessons to.
    corsi->lblFile->setText(ProgramFolder::file(QStringLiteral("Salsa e bachata.gym")));
    corsi->lblNome->setText(QStringLiteral("Salsa e bachata"));
    Screens::handOver(tiratori, Screen::Corsi);
    corsi->cmdPrimo->click();
    saveResident(corsi, QStringLiteral("lezioni"));

    if (all) {
        whenShown<ExportScreen>([&] { TfrmExpTiratori::exportArchive(tiratori); },
                                [](auto* s) { save(s, QStringLiteral("esporta-iscritti")); });
        whenShown<ExportScreen>([&] { TfrmExpCorso::exportCourse(corsi, corsi->courseFilePath()); },
                                [](auto* s) { save(s, QStringLiteral("esporta-corso")); });
        // The other two printouts, as PDF files.
        PrintService::setHandlerForTesting([](PrintService::Request, const PreparedReport& report) {
            ReportPainter::writePdf(report, out + report.documentName + QStringLiteral(".pdf"));
        });
        {
            TfrmAnteprimaLezione lesson(corsi);
            lesson.show();
            settle();
            lesson.btnStampa->click();
        }
        // This time the search runs with no text entered. Events are processed before printing so
        // the results are in place.
        whenShown<TfrmTrovaTiratori>([&] { TfrmTrovaTiratori::open(tiratori, QStringLiteral("tiratori")); },
                                     [](TfrmTrovaTiratori* search) {
                                         search->btnCerca->click();
                                         settle();
                                         search->btnStampa->click();
                                     });
        PrintService::setHandlerForTesting({});
        whenShown<TfrmTessereScadute>([&] { TfrmTessereScadute::open(tiratori); },
                                      [](auto* s) { save(s, QStringLiteral("scadute")); });
        whenShown<TfrmRiepSenzaPartner>([&] { TfrmRiepSenzaPartner::open(tiratori); },
                                        [](auto* s) { save(s, QStringLiteral("senzapartner")); });
        whenShown<TfrmTrovaLezioni>([&] { TfrmTrovaLezioni::open(corsi, corsi->courseFilePath()); },
                                    [](auto* s) { save(s, QStringLiteral("trovalezioni")); });
        whenShown<TfrmDaConfermare>(
            [&] { TfrmDaConfermare::open(corsi, corsi->courseFilePath(), corsi->courseName()); },
            [](auto* s) { save(s, QStringLiteral("daconfermare")); });
        whenShown<TfrmScadenze>([&] { TfrmScadenze::open(screens.avvio()); },
                                [](auto* s) { save(s, QStringLiteral("scadenze")); });
        // BackupPolicy::make runs twice, once with "chiusura" and once with an empty argument,
        // before the screens that follow.
        BackupPolicy::make(QStringLiteral("chiusura"));
        BackupPolicy::make({});
        // Only the file name, without its folder, e.g. "Salsa e bachata.gym", as Attendance::read
        // and TfrmStatistiche::open take it.
        const QString courseFile = QFileInfo(corsi->courseFilePath()).fileName();
        whenShown<TfrmPresenze>(
            [&] {
                // The register is read inside the lambda, at the moment the screen is opened.
                TfrmPresenze::open(corsi, Attendance::read(courseFile, 1, corsi->card()),
                                   corsi->courseName());
            },
            [](auto* s) { save(s, QStringLiteral("presenze")); });
        {
            // The sign-in sheet and a member's data, as PDFs to open.
            const Attendance::Register reg = Attendance::read(courseFile, 1, corsi->card());
            // The sign-in sheet is prepared and written straight to PDF, with no screen or print
            // handler involved.
            ReportPainter::writePdf(Attendance::sheet(reg, corsi->courseName())->prepare(),
                                    out + QStringLiteral("foglio-presenze.pdf"));
            MemberDataExport::write(MemberPrivacy::collect(1), Clock::today(),
                                    out + QStringLiteral("dati-socio.zip"));
        }
        whenShown<TfrmStatistiche>([&] { TfrmStatistiche::open(corsi, courseFile, corsi->courseName()); },
                                   [](auto* s) { save(s, QStringLiteral("statistiche")); });
        whenShown<TfrmSociCessati>([&] { TfrmSociCessati::open(screens.avvio()); },
                                   [](auto* s) { save(s, QStringLiteral("soci-cessati")); });
        whenShown<TfrmCopie>([&] { TfrmCopie::open(screens.avvio()); },
                             [](auto* s) { save(s, QStringLiteral("copie")); });
        // These dialogs are locals that live until the end of the block. saveDialog only closes
        // them.
        TfrmStampaLezione stampa(corsi);
        saveDialog(&stampa, QStringLiteral("stampa-lezione"));
        saveResident(screens.creaCatalogo(), QStringLiteral("creacatalogo"));
        saveResident(screens.apriCatalogo(), QStringLiteral("apricatalogo"));
        // Grabbed as it stands, without being shown or resized first.
        save(screens.cambiaPassword(), QStringLiteral("cambiapassword"));
        TfrmCodFisc codFisc;
        // The code is filled in before showing, so the grab has a code in it.
        codFisc.putCode(QStringLiteral("RSSMRA90D52G478X"));
        saveDialog(&codFisc, QStringLiteral("codfisc"));
        TfrmPartitaIva partitaIva;
        saveDialog(&partitaIva, QStringLiteral("partitaiva"));
        TfrmImc imc;
        saveDialog(&imc, QStringLiteral("imc"));
        TfrmGuida guida;
        saveDialog(&guida, QStringLiteral("guida"));
        TfrmInfo info;
        saveDialog(&info, QStringLiteral("info"));
        TfrmSplash splash;
        saveDialog(&splash, QStringLiteral("splash"));
        TfrmCalendario calendario;
        saveDialog(&calendario, QStringLiteral("calendario"));
    }
    // Returns 0 even if some image saves failed, since save does not report them.
    return 0;
}
