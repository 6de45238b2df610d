/*
 * Each data row names a damage fixture and a screen. The test writes that fixture into a fresh
 * TestEnv folder, drives the screen, and then compares the messages shown and every file in the
 * folder with what was written. whenModal callbacks, registered before the open call, act inside
 * the modal dialogs. The helpers report failures through QVERIFY, so tour stops early when the
 * current test has already failed. cleanup closes windows and clears the screen and caller
 * registries between rows, so each row starts with no leftover state.
 */
#include "ExportScreen.h"
#include "LessonCards.h"
#include "MemberCards.h"
#include "Modal.h"
#include "PrintedReports.h"
#include "ProgramFolder.h"
#include "ScreenSet.h"
#include "Screens.h"
#include "TestEnv.h"
#include "TfrmAnteprimaTiratori.h"
#include "TfrmAvvio.h"
#include "TfrmCorsi.h"
#include "TfrmDaConfermare.h"
#include "TfrmExpCorso.h"
#include "TfrmExpTiratori.h"
#include "TfrmPassword.h"
#include "TfrmRiepSenzaPartner.h"
#include "TfrmTessereScadute.h"
#include "TfrmTiratori.h"
#include "TfrmTrovaLezioni.h"
#include "TfrmTrovaTiratori.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Every screen that reads a file, against files damaged the ways other software, a broken disk
// or a hand edit leave them: each screen shows what it can, tells what it must, stays usable,
// and writes nothing.
namespace {

// File names relative to the environment folder; they serve as keys in the fixture maps.
const QString kArchive = QStringLiteral("Archivio_Iscritti.pro");
const QString kCourse = QStringLiteral("Salsa.gym");
// Message the login must show when the stored text cannot be decoded.
const QString kStoreFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                   "della password. Si consiglia di reinstallare il software.");
const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");

// Fixtures by name: the files a damaged program folder holds.
QHash<QString, QByteArray> damaged(const QString& name) {
    using MemberCards::archive;
    using MemberCards::card;
    // Keys are relative paths. An unknown name returns an empty map, which tour rejects.
    QHash<QString, QByteArray> files;
    if (name == "length bytes beyond capacity") {
        QByteArray bytes = archive(2);
        for (const auto& layout : MemberRecord::layout())
            bytes[layout.offset] = char(0xff); // every field of card 1 claims 255 characters
        files[kArchive] = bytes;
    } else if (name == "partial last card") {
        // Two whole cards followed by the first 1000 bytes of a third.
        files[kArchive] = archive(2) + MemberRecord::encode(card(3)).left(1000);
    } else if (name == "bytes that are not text") {
        QByteArray bytes = archive(2);
        // The Tiratore field of card 1 gets a length byte of 6, and its six characters are
        // replaced with the bytes on the next line.
        const auto& field = MemberRecord::layout(MemberRecord::Tiratore);
        bytes[field.offset] = 6;
        bytes.replace(field.offset + 1, 6, QByteArray("\x81\x8d\x8f\x90\x9d\x00", 6));
        files[kArchive] = bytes;
    } else if (name == "photo that is not an image") {
        files[kArchive] = archive(1);
        // A photo file for card 1, placed in a subfolder, which tour creates first.
        files[QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg")] = "not a picture at all";
    } else if (name == "zero-byte photo") {
        files[kArchive] = archive(1);
        files[QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg")] = QByteArray();
    } else if (name == "course size not a multiple") {
        // 100 extra bytes, so the file size is not a whole number of lessons.
        files[kCourse] = LessonCards::course(2) + QByteArray(100, 'z');
    } else if (name == "lesson fields without their zero") {
        // One whole lesson, then a lesson-sized run of 'x' with no zero byte in it.
        files[kCourse] = LessonCards::course(1) + QByteArray(LessonRecord::kSize, 'x');
    } else if (name == "lesson bytes that are not text") {
        QByteArray bytes = LessonCards::course(2);
        bytes.replace(0, 6, QByteArray("\x81\x8d\x8f\x90\x9d\x00", 6));
        files[kCourse] = bytes;
    } else if (name == "store with odd-length text") {
        // Three digits: as the codec tests show, the odd digit is dropped and the rest still
        // decodes.
        files[QStringLiteral("unins000.dll")] = "[Accesso]\r\nValore=ABC\r\n";
    } else if (name == "store with text that is not hex") {
        // The pair ZZ is not hex, so decoding throws.
        files[QStringLiteral("unins000.dll")] = "[Accesso]\r\nValore=ZZ12\r\n";
    }
    return files;
}

// Walks every file, hidden ones and those in subfolders included, so any file a screen creates or
// changes shows up in the comparison. The folder prefix is cut from each path, and the comparison
// in tour needs these keys to equal damaged()'s keys.
QHash<QString, QByteArray> filesOf(const TestEnv& env) {
    QHash<QString, QByteArray> files;
    QDirIterator it(env.folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path.mid(env.folder().size())] = env.readFile(path.mid(env.folder().size()));
    }
    return files;
}

// On an empty list the screen is closed so its modal call returns. Otherwise row 0 is clicked and
// double-clicked at its centre, and the screen is closed if it is still open, so the modal ends
// either way.
void doubleClickFirstRow(SummaryListScreen* screen) {
    if (screen->lstRecords->model()->rowCount() == 0) {
        screen->close();
        return;
    }
    const QPoint at = screen->lstRecords->visualRect(screen->lstRecords->model()->index(0, 0)).center();
    QTest::mouseClick(screen->lstRecords->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(screen->lstRecords->viewport(), Qt::LeftButton, {}, at);
    if (screen->isVisible())
        screen->close();
}

} // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void tour_data();
    void tour();

private:
    void memberScreen(const QString& screen, const TestEnv& env);
    void lessonScreen(const QString& screen);
    void login();
};

// Runs after every row, so windows and registrations never carry over.
void TestDamagedFiles::cleanup() {
    closeAllWindows();
    Screens::unregisterAll();
    CallerTargets::clearAll();
}

void TestDamagedFiles::tour_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("message"); // what the screen tells, if anything
    // 5 damages × 6 screens = 30 member rows, 3 × 4 = 12 lesson rows, and 2 login rows make 44
    // rows. An empty message means nothing may be shown.
    const QStringList memberDamage{"length bytes beyond capacity", "partial last card",
                                   "bytes that are not text", "photo that is not an image",
                                   "zero-byte photo"};
    for (const QString& damage : memberDamage)
        for (const char* screen : {"member card editor", "member search", "expired cards",
                                   "members without partner", "member card printout", "member export"})
            QTest::addRow("%s: %s", qPrintable(damage), screen) << damage << screen << "";
    for (const char* damage :
         {"course size not a multiple", "lesson fields without their zero", "lesson bytes that are not text"})
        for (const char* screen :
             {"lesson card editor", "lesson search", "unconfirmed lessons", "course export"})
            QTest::addRow("%s: %s", damage, screen) << damage << screen << "";
    // An odd digit count still decodes to a password, just a wrong one. Digits that are not hex
    // make the store unreadable, which gets its own message.
    QTest::newRow("store with odd-length text: login") << "store with odd-length text"
                                                       << "login" << kWrongPassword;
    QTest::newRow("store with text that is not hex: login") << "store with text that is not hex"
                                                            << "login" << kStoreFailure;
}

void TestDamagedFiles::tour() {
    QFETCH(QString, damage);
    QFETCH(QString, screen);
    QFETCH(QString, message);
    TestEnv env;
    const QHash<QString, QByteArray> files = damaged(damage);
    QVERIFY(!files.isEmpty());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // Creates subfolders such as the one for the photo before writing into them.
        QDir().mkpath(QFileInfo(env.file(it.key())).absolutePath());
        env.writeFile(it.key(), it.value());
    }

    // Rows that contain the member archive go to the member screens; all other non-login rows go
    // to the lesson screens.
    if (screen == "login")
        login();
    else if (files.contains(kArchive))
        memberScreen(screen, env);
    else
        lessonScreen(screen);
    // A failed QVERIFY returns only from the helper, so this check is what stops the row here.
    if (QTest::currentTestFailed())
        return;

    QStringList told;
    for (const TestEnv::Message& m : env.messages)
        told << m.text;
    // The exact list of messages is compared, so any extra warning fails the row.
    QCOMPARE(told, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(filesOf(env), files); // nothing written, nothing created
}

// Opens `screen` over the member archive from the member card editor, uses it, and checks that
// the editor still shows and steps through the cards afterwards.
void TestDamagedFiles::memberScreen(const QString& screen, const TestEnv& env) {
    auto editor = MemberCards::openEditor();
    if (screen == "member card editor") {
        // Steps to the last, first, next and previous card. Each move must cope with the damaged
        // card.
        for (const char* button : {"cmdUltimo", "cmdPrimo", "cmdAvanti", "cmdIndietro"})
            QTest::mouseClick(editor->findChild<QWidget*>(button), Qt::LeftButton);
    } else if (screen == "member search") {
        // Registered before the open call, so it runs once the search dialog appears.
        whenModal<TfrmTrovaTiratori>([](TfrmTrovaTiratori* s) {
            QTest::mouseClick(s->btnCerca, Qt::LeftButton);
            doubleClickFirstRow(s);
        });
        TfrmTrovaTiratori::open(editor.get(), QStringLiteral("tiratori"));
    } else if (screen == "expired cards" || screen == "members without partner") {
        whenModal<SummaryListScreen>([](SummaryListScreen* s) { doubleClickFirstRow(s); });
        if (screen == "expired cards")
            TfrmTessereScadute::open(editor.get());
        else
            TfrmRiepSenzaPartner::open(editor.get());
    } else if (screen == "member export") {
        whenModal<ExportScreen>([](ExportScreen* s) {
            // The export must still list at least one row despite the damage.
            QVERIFY(s->grdRecords->model()->rowCount() > 0);
            QTest::mouseClick(s->cmdEsci, Qt::LeftButton);
        });
        TfrmExpTiratori::exportArchive(editor.get());
    } else if (screen == "member card printout") {
        // Moves to card 1 first, so the preview prints that card.
        QTest::mouseClick(editor->findChild<QWidget*>("cmdPrimo"), Qt::LeftButton);
        TfrmAnteprimaTiratori preview(editor.get());
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QTest::mouseClick(preview.btnStampa, Qt::LeftButton);
        // Exactly one report with a single page must reach the printer.
        QCOMPARE(env.prints().printed.size(), 1);
        QCOMPARE(env.prints().printed.first().report.pages.size(), 1);
    }
    // Afterwards the editor must still go back to card 1 and show a non-empty Tiratore field.
    QTest::mouseClick(editor->findChild<QWidget*>("cmdPrimo"), Qt::LeftButton);
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
    QVERIFY(!editor->txtTiratore->text().isEmpty());
    QVERIFY(editor->isVisible());
}

void TestDamagedFiles::lessonScreen(const QString& screen) {
    // A plain widget stands in for the start screen so the course screen can be shown through the
    // registry.
    QWidget avvio;
    TfrmCorsi corsi;
    Screens::registerScreen(Screen::Avvio, &avvio, false);
    Screens::registerScreen(Screen::Corsi, &corsi, false);
    // Points the course screen at the course file by its absolute path and gives it the name
    // Salsa.
    corsi.lblFile->setText(QFileInfo(ProgramFolder::file(kCourse)).absoluteFilePath());
    corsi.lblNome->setText(QStringLiteral("Salsa"));
    Screens::show(Screen::Corsi);
    QVERIFY(QTest::qWaitForWindowActive(&corsi));
    if (screen == "lesson card editor") {
        for (const char* button : {"cmdUltimo", "cmdPrimo", "cmdAvanti", "cmdIndietro"})
            QTest::mouseClick(corsi.findChild<QWidget*>(button), Qt::LeftButton);
    } else if (screen == "lesson search") {
        whenModal<TfrmTrovaLezioni>([](TfrmTrovaLezioni* s) {
            QTest::mouseClick(s->btnCerca, Qt::LeftButton);
            doubleClickFirstRow(s);
        });
        TfrmTrovaLezioni::open(&corsi, corsi.courseFilePath());
    } else if (screen == "course export") {
        whenModal<ExportScreen>([](ExportScreen* s) {
            QVERIFY(s->grdRecords->model()->rowCount() > 0);
            QTest::mouseClick(s->cmdEsci, Qt::LeftButton);
        });
        TfrmExpCorso::exportCourse(&corsi, corsi.courseFilePath());
    } else if (screen == "unconfirmed lessons") {
        whenModal<TfrmDaConfermare>([](TfrmDaConfermare* s) { doubleClickFirstRow(s); });
        TfrmDaConfermare::open(&corsi, corsi.courseFilePath(), corsi.courseName());
    }
    QTest::mouseClick(corsi.findChild<QWidget*>("cmdPrimo"), Qt::LeftButton);
    QCOMPARE(corsi.lblPosizione->text(), QStringLiteral("1"));
    QVERIFY(corsi.isVisible());
    // Unregisters here, so the registry holds no pointers to these locals once they go out of
    // scope.
    Screens::unregisterAll();
}

void TestDamagedFiles::login() {
    ScreenSet screens;
    screens.start();
    QVERIFY(QTest::qWaitForWindowActive(screens.password()));
    // A password is typed and confirmed with Return.
    QTest::keyClicks(screens.password()->txtPassword, "brunofelizqomp");
    QTest::keyClick(screens.password()->txtPassword, Qt::Key_Return);
    // With a damaged store the login is refused: the password screen stays and the start screen
    // never appears.
    QVERIFY(screens.password()->isVisible()); // still there to try again
    QVERIFY(!screens.avvio()->isVisible());
}

QTEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
