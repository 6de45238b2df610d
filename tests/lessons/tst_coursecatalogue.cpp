/*
 * Tests for the course-creation screen (crea) and the course list (apri), driven by real clicks
 * and keys against the temporary program folder of a TestEnv, with the lesson card editor (corsi)
 * as the screen the list hands a course to. init builds one instance of each screen and registers
 * it with Screens, so the show and hand-over calls made inside the screens reach these objects;
 * cleanup empties Screens before destroying them. Each test reads its outcome from three places:
 * widget state, the files in env's folder, and env->messages, which records the message boxes
 * raised with their kind and title, while lastText gives the latest text. Confirmation boxes take
 * their answers from env->confirmAnswers.
 */
#include "LessonRecord.h"
#include "Screens.h"
#include "TestEnv.h"
#include "TfrmApriCatalogo.h"
#include "TfrmCorsi.h"
#include "TfrmCreaCatalogo.h"
#include "TypeText.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

// The create-course and course list screens, resident as in the program, with the start screen
// and the lesson card editor they hand over to.
class TestCourseCatalogue : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void blockedCharactersAreRefusedWhileTyping();
    void createsTheEmptyCourseFileAndReturnsToStart();
    void refusedNames_data();
    void refusedNames();
    void nameTakenIgnoresLetterCase();
    void creationFailureKeepsTheScreen();

    void listsCourseFilesInOrderWithTheirCount();
    void openHandsTheCourseToTheEditor();
    void aLongCourseNameStaysReadable();
    void openAndDeleteNeedARow_data();
    void openAndDeleteNeedARow();
    void deleteAskedFirst();
    void deletingTheOnlyCourseEmptiesTheList();
    void refusedDeleteIsToldAndTheListRebuilt();
    void closingReturnsToStart();

private:
    void showCreate();
    void showList();
    void select(const QString& row);
    QStringList rows() const;

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> avvio;
    std::unique_ptr<TfrmCreaCatalogo> crea;
    std::unique_ptr<TfrmApriCatalogo> apri;
    std::unique_ptr<TfrmCorsi> corsi;
};

// A fresh environment and fresh screens for every test function, so no field text, list content or
// registration carries over between tests; avvio is a plain QWidget registered as the start
// screen, and tests only check whether it is visible.
void TestCourseCatalogue::init() {
    env = std::make_unique<TestEnv>();
    avvio = std::make_unique<QWidget>();
    crea = std::make_unique<TfrmCreaCatalogo>();
    apri = std::make_unique<TfrmApriCatalogo>();
    corsi = std::make_unique<TfrmCorsi>();
    // Registering all four screens lets Cancel reach Avvio and Open reach Corsi through Screens,
    // as the hand-over tests below expect.
    Screens::registerScreen(Screen::Avvio, avvio.get(), false);
    Screens::registerScreen(Screen::CreaCatalogo, crea.get(), false);
    Screens::registerScreen(Screen::ApriCatalogo, apri.get(), false);
    Screens::registerScreen(Screen::Corsi, corsi.get(), false);
}

// Screens is emptied before the widgets it was given are destroyed, and the environment with its
// folder goes last.
void TestCourseCatalogue::cleanup() {
    Screens::unregisterAll();
    corsi.reset();
    apri.reset();
    crea.reset();
    avvio.reset();
    env.reset();
}

// Waits until the screen is the active window and txtFile holds focus, which arrives through the
// event loop after showing; the focus check also verifies that every show puts the cursor in the
// name field.
void TestCourseCatalogue::showCreate() {
    Screens::show(Screen::CreaCatalogo);
    QVERIFY(QTest::qWaitForWindowActive(crea.get()));
    QTRY_VERIFY(crea->txtFile->hasFocus());
}

// The list only has to be exposed, not active: its tests click on it directly and do not rely on
// keyboard focus.
void TestCourseCatalogue::showList() {
    Screens::show(Screen::ApriCatalogo);
    QVERIFY(QTest::qWaitForWindowExposed(apri.get()));
}

// Selects a row as a user would, clicking the centre of its visual rectangle in the viewport;
// exactly one row must have that exact text and the click must make it current, otherwise a test
// failure is recorded.
void TestCourseCatalogue::select(const QString& row) {
    const QList<QListWidgetItem*> found = apri->lstFiles->findItems(row, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QRect r = apri->lstFiles->visualItemRect(found.first());
    QTest::mouseClick(apri->lstFiles->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(apri->lstFiles->currentItem(), found.first());
}

// Texts of all rows from top to bottom, so comparisons check both which files are listed and in
// what order.
QStringList TestCourseCatalogue::rows() const {
    QStringList r;
    for (int i = 0; i < apri->lstFiles->count(); ++i)
        r << apri->lstFiles->item(i)->text();
    return r;
}

void TestCourseCatalogue::blockedCharactersAreRefusedWhileTyping() {
    showCreate();
    crea->txtFile->setText(QStringLiteral("leftover"));
    // Cancel leaves for the start screen, which must be active before the create screen is shown
    // again.
    QTest::mouseClick(crea->btnAnnulla, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(avvio.get()));
    showCreate();
    QCOMPARE(crea->txtFile->text(), QString()); // emptied on every show
    // typeText sends each character as a key press; the quote, asterisk, slash, colon, angle
    // brackets, question mark, backslash and °ÇÑçñ are dropped while letters, the bar and è get
    // through, leaving "Salsa|è".
    typeText(crea->txtFile, u"Sal\"*/:<>?\\°ÇÑçñsa|è"_qs);
    QCOMPARE(crea->txtFile->text(), u"Salsa|è"_qs);
    // 250 characters plus the four of ".gym" keep the file name at 254 characters at most.
    QCOMPARE(crea->txtFile->maxLength(), 250);

    // Characters composed from several keys are typed as well.
    QInputMethodEvent composed;
    // Of the committed "ñ°é", ñ and ° are dropped by the same rule as typed keys, so only é is
    // appended.
    composed.setCommitString(u"ñ°é"_qs);
    QApplication::sendEvent(crea->txtFile, &composed);
    QCOMPARE(crea->txtFile->text(), u"Salsa|èé"_qs);

    // Moving keys work, and a paste is not filtered.
    QApplication::clipboard()->setText(u"<1>"_qs);
    QTest::keyClick(crea->txtFile, Qt::Key_Home);
    // Paste inserts "<1>" at the start, angle brackets included, which is why refusedNames checks
    // such names again when Apply is pressed.
    QTest::keyClick(crea->txtFile, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(crea->txtFile->text(), u"<1>Salsa|èé"_qs);
}

void TestCourseCatalogue::createsTheEmptyCourseFileAndReturnsToStart() {
    showCreate();
    // Blanks on both sides are trimmed when the file is made: "  Salsa cubana " becomes "Salsa
    // cubana.gym".
    QTest::keyClicks(crea->txtFile, QStringLiteral("  Salsa cubana "));
    QTest::keyClick(crea->txtFile, Qt::Key_Return); // does nothing
    // No message shows Return did not run the Apply path, which in every case tested here ends
    // with a message box.
    QVERIFY(env->messages.isEmpty());
    QTest::mouseClick(crea->btnApplica, Qt::LeftButton);

    QVERIFY(QFile::exists(env->file("Salsa cubana.gym")));
    // A new course has no lesson cards, so its file has zero bytes.
    QCOMPARE(QFileInfo(env->file("Salsa cubana.gym")).size(), 0);
    // lblFile keeps the full path of the created file even after the screen gives way to the start
    // screen.
    QCOMPARE(crea->lblFile->text(), env->file("Salsa cubana.gym"));
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Information);
    QCOMPARE(env->messages[0].title, QStringLiteral(" Velvanta - Creazione nuovo corso"));
    QCOMPARE(env->lastText(),
             QStringLiteral("Il file di archivio relativo al nuovo corso è stato creato con successo."
                            "\r\n\r\nE' ora possibile visualizzarlo nell'elenco degli archivi "
                            "esistenti."));
    // After the information box the create screen closes and the start screen is shown.
    QVERIFY(avvio->isVisible());
    QVERIFY(!crea->isVisible());
}

// Each row's name is put in the field with setText, bypassing the typing filter, so only the Apply
// checks stand between the name and the disk.
void TestCourseCatalogue::refusedNames_data() {
    QTest::addColumn<QString>("typed"); // as pasted: not filtered while typing
    QTest::addColumn<QString>("warning");
    const QString unsafe =
        QStringLiteral("Attenzione: il nome del corso non può contenere le barre / e \\ né "
                       "caratteri di controllo, e non può essere \".\" o \"..\".\r\n\r\n"
                       "Inserire un nome diverso.");
    const QString empty =
        QStringLiteral("Attenzione: per creare l'archivio del corso è necessario indicarne il nome.");
    // Blank-only counts as empty: the name is trimmed before the emptiness check.
    QTest::newRow("empty") << "" << empty;
    QTest::newRow("blanks only") << "    " << empty;
    // Names that would climb out of the program folder or step into a subfolder are refused by the
    // slash rule.
    QTest::newRow("climbing out") << "../Salsa" << unsafe;
    QTest::newRow("into a folder") << "sub/Salsa" << unsafe;
    QTest::newRow("backslash") << "..\\Salsa" << unsafe;
    QTest::newRow("dot") << "." << unsafe;
    // " .. " is refused once trimmed to "..", so trimming runs before the dot checks.
    QTest::newRow("dot dot") << " .. " << unsafe;
    // A tab is a control character; setText would never let the typing filter see it.
    QTest::newRow("control character") << "Sal\tsa" << unsafe;
}

void TestCourseCatalogue::refusedNames() {
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    // A real "sub" folder exists so that "sub/Salsa" would succeed if it reached the file system;
    // its staying empty proves the name was refused.
    QDir(env->folder()).mkdir("sub");
    showCreate();
    crea->txtFile->setText(typed);
    QTest::mouseClick(crea->btnApplica, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(env->lastText(), warning);
    // lblFile stays empty because no file was made.
    QCOMPARE(crea->lblFile->text(), QString());
    // The field keeps the refused text as typed, untrimmed, for the user to correct.
    QCOMPARE(crea->txtFile->text(), typed);
    QVERIFY(crea->isVisible());
    QTRY_VERIFY(crea->txtFile->hasFocus());
    // Nothing created, here or anywhere around.
    QCOMPARE(QDir(env->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"sub"});
    QVERIFY(QDir(env->folder() + "sub").isEmpty());
    // The folder above the program folder is checked too, for the "../Salsa" row.
    QVERIFY(!QFile::exists(env->folder() + "../Salsa.gym"));
}

void TestCourseCatalogue::nameTakenIgnoresLetterCase() {
    // An existing course holding one encoded default card, so its bytes can be compared
    // afterwards.
    env->writeFile("Salsa.gym", LessonRecord::encode({}));
    showCreate();
    QTest::keyClicks(crea->txtFile, QStringLiteral("sALSA"));
    QTest::mouseClick(crea->btnApplica, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(env->lastText(),
             QStringLiteral("Attenzione: il nome assegnato al corso è già stato utilizzato in "
                            "precedenza.\r\n\r\nInserire un nome diverso oppure, se si desidera "
                            "aprire un corso già creato, premere il pulsante Prenotazione lezioni."));
    QCOMPARE(crea->txtFile->text(), QStringLiteral("sALSA"));
    QVERIFY(crea->isVisible());
    // Still one file: the refused name created nothing beside the existing one.
    QCOMPARE(QDir(env->folder()).entryList(QDir::Files), QStringList{"Salsa.gym"});
    QCOMPARE(env->readFile("Salsa.gym"), LessonRecord::encode({})); // untouched

    // Only a-z fold: an accented letter makes another course.
    env->writeFile(u"Città.gym"_qs, {});
    crea->txtFile->setText(u"CITTà"_qs);
    QTest::mouseClick(crea->btnApplica, Qt::LeftButton);
    QCOMPARE(env->messages.last().kind, Messages::Kind::Warning);
    // "CITTà" folded gives "città", equal to the folded "Città", so it was refused; "CITTÀ" keeps
    // À unfolded, differs, and creates a second course.
    crea->txtFile->setText(u"CITTÀ"_qs);
    QTest::mouseClick(crea->btnApplica, Qt::LeftButton);
    QCOMPARE(env->messages.last().kind, Messages::Kind::Information);
    QVERIFY(QFile::exists(env->file(u"CITTÀ.gym"_qs)));
}

void TestCourseCatalogue::creationFailureKeepsTheScreen() {
    showCreate();
    // The folder is made unusable after the screen is shown, so only the creation step fails.
    env->makeFolderUnusable();
    QTest::keyClicks(crea->txtFile, QStringLiteral("Tango"));
    QTest::mouseClick(crea->btnApplica, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    // A refusal by the system comes as a Plain message, unlike the Warning of a rejected name;
    // only the start of its text is compared.
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QVERIFY(env->lastText().startsWith(
        QStringLiteral("Attenzione: il sistema non ha permesso di creare l'archivio")));
    QVERIFY(crea->isVisible());
    QCOMPARE(crea->txtFile->text(), QStringLiteral("Tango"));
}

void TestCourseCatalogue::listsCourseFilesInOrderWithTheirCount() {
    showList();
    // With an empty folder the count reads 0.
    QCOMPARE(apri->lblCreati->text(), QStringLiteral("Sono stati creati 0 corsi."));
    QCOMPARE(apri->lstFiles->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(apri->lstFiles->font().pointSize(), 14);

    // Only regular files directly in the folder with a gym extension in any letter case are
    // listed: note.txt, the extensionless "gym", sub/Sotto.gym inside a subfolder and the folder
    // Cartella.gym are left out, while Tango.GYM is kept.
    for (const QString& name : {u"Zumba.gym"_qs, u"cha cha.gym"_qs, u"Bachata.gym"_qs, u"Tango.GYM"_qs,
                                u"_Latino.gym"_qs, u"Ápero.gym"_qs, u"note.txt"_qs, u"gym"_qs})
        env->writeFile(name, {});
    QDir(env->folder()).mkpath("sub/Sotto.gym.d");
    env->writeFile("sub/Sotto.gym", {});
    QDir(env->folder()).mkdir("Cartella.gym");

    apri->hide();
    showList(); // rebuilt on every show
    // Letter case is ignored in the order ("cha cha" between "Bachata" and "Tango.GYM"), while
    // "_Latino" and "Ápero" come after "Zumba"; six rows give the count 6.
    QCOMPARE(rows(), (QStringList{"Bachata.gym", "cha cha.gym", "Tango.GYM", "Zumba.gym", "_Latino.gym",
                                  u"Ápero.gym"_qs}));
    QCOMPARE(apri->lblCreati->text(), QStringLiteral("Sono stati creati 6 corsi."));
    QCOMPARE(apri->lblMemory->text(), QStringLiteral("avvio"));
}

void TestCourseCatalogue::openHandsTheCourseToTheEditor() {
    env->writeFile("Tango.GYM", {});
    // A file name whose leading blank is part of it, used in the second half.
    env->writeFile(" Salsa.gym", {});
    showList();
    select("Tango.GYM");
    // Text left in the editor beforehand, to prove that opening a course clears the card.
    corsi->txtTipo->setText(QStringLiteral("resto di una visita precedente"));
    QTest::mouseClick(apri->btnApri, Qt::LeftButton);
    QVERIFY(env->messages.isEmpty());
    QVERIFY(corsi->isVisible());
    QVERIFY(!apri->isVisible());
    // The editor receives the full path in lblFile and the name without extension in lblNome.
    QCOMPARE(corsi->lblFile->text(), env->file("Tango.GYM"));
    QCOMPARE(corsi->lblNome->text(), QStringLiteral("Tango"));
    QCOMPARE(corsi->txtTipo->text(), QString()); // the editor starts from a cleared card

    // A leading blank is part of the file name: the course opened is that file, not another.
    corsi->hide();
    showList();
    // Back on the list, lblFile is empty again and lblMemory still names the start screen.
    QCOMPARE(apri->lblMemory->text(), QStringLiteral("avvio"));
    QCOMPARE(apri->lblFile->text(), QString());
    select(" Salsa.gym");
    QTest::mouseClick(apri->btnApri, Qt::LeftButton);
    QCOMPARE(corsi->lblFile->text(), env->file(" Salsa.gym"));
    QCOMPARE(corsi->lblNome->text(), QStringLiteral(" Salsa"));
    // Opening the blank-led file created no file under the trimmed name.
    QVERIFY(!QFile::exists(env->file("Salsa.gym")));
}

void TestCourseCatalogue::aLongCourseNameStaysReadable() {
    // A 240-character name, made by repeating a phrase and cutting it, far wider than the list or
    // the editor's label.
    QString name;
    while (name.size() < 240)
        name += QStringLiteral("Corso avanzato di balli latino americani ");
    name = name.left(240);
    env->writeFile(name + ".gym", {});
    for (const char* f : {"Bachata.gym", "cha cha.gym", "Salsa.gym", "Tango.GYM", "Zumba.gym"})
        env->writeFile(f, {}); // short rows first
    showList();
    // The whole row is there to scroll to, not cut short.
    QListWidgetItem* row = apri->lstFiles->item(2);
    QCOMPARE(row->text(), name + ".gym");
    // The item rectangle is at least as wide as its text and the horizontal scroll range is not
    // zero, so the long row is neither elided nor clipped.
    QVERIFY(apri->lstFiles->visualItemRect(row).width() >=
            apri->lstFiles->fontMetrics().horizontalAdvance(row->text()));
    QVERIFY(apri->lstFiles->horizontalScrollBar()->maximum() > 0);

    select(name + ".gym");
    QTest::mouseClick(apri->btnApri, Qt::LeftButton);
    QCOMPARE(corsi->lblNome->text(), name);
    // The editor shows the beginning of the name and an ellipsis, within the label.
    const QString shown = corsi->lblNome->shownText();
    QVERIFY(shown.endsWith(u'…'));
    // More than 20 characters shown rules out a label squeezed to a stub.
    QVERIFY(shown.size() > 20);
    // Without the ellipsis the shown text must be a prefix of the name, so the cut is at the end,
    // not in the middle.
    QVERIFY(name.startsWith(shown.chopped(1)));
    QVERIFY(corsi->lblNome->fontMetrics().horizontalAdvance(shown) <= corsi->lblNome->width());
}

// Each of the two buttons with no course at all, and with a course listed but none selected; the
// empty-list warning is shared, the no-selection warnings differ by button.
void TestCourseCatalogue::openAndDeleteNeedARow_data() {
    QTest::addColumn<bool>("withCourse");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("warning");
    const QString none = QStringLiteral("Attenzione: l'elenco non contiene nessun corso.");
    QTest::newRow("open, empty list") << false << "btnApri" << none;
    QTest::newRow("delete, empty list") << false << "btnElimina" << none;
    QTest::newRow("open, nothing selected") << true << "btnApri"
                                            << "Attenzione: selezionare il corso di interesse dall'elenco "
                                               "prima di premere il pulsante Apri archivio.";
    QTest::newRow("delete, nothing selected") << true << "btnElimina"
                                              << "Attenzione: selezionare dall'elenco l'archivio da "
                                                 "eliminare prima di premere il pulsante del cestino.";
}

void TestCourseCatalogue::openAndDeleteNeedARow() {
    QFETCH(bool, withCourse);
    QFETCH(QString, button);
    QFETCH(QString, warning);
    if (withCourse)
        env->writeFile("Salsa.gym", {});
    showList();
    // The button is found by object name, so the data column must match the screen's child names.
    QTest::mouseClick(apri->findChild<QToolButton*>(button), Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(env->lastText(), warning);
    QVERIFY(apri->isVisible());
    QCOMPARE(apri->lblMemory->text(), QStringLiteral("avvio"));
    // The file exists only where one was written: delete without a selection removes nothing.
    QCOMPARE(QFile::exists(env->file("Salsa.gym")), withCourse);
}

void TestCourseCatalogue::deleteAskedFirst() {
    // Different contents let the test check the other course's bytes stay untouched.
    env->writeFile("Bachata.gym", "x");
    env->writeFile("Salsa.gym", "y");
    showList();
    select("Salsa.gym");
    const QString question =
        QStringLiteral("Si sta per eliminare l'archivio del corso selezionato. Si ricorda che il "
                       "file eliminato non potrà essere recuperato.\r\n\r\nSi conferma "
                       "l'eliminazione dell'archivio?");
    // The answer No to the confirmation must leave file, list and selection as they were.
    env->confirmAnswers = {false};
    QTest::mouseClick(apri->btnElimina, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Confirmation);
    QCOMPARE(env->lastText(), question);
    QVERIFY(QFile::exists(env->file("Salsa.gym")));
    QCOMPARE(rows(), (QStringList{"Bachata.gym", "Salsa.gym"}));
    QCOMPARE(apri->lstFiles->currentItem()->text(), QStringLiteral("Salsa.gym"));

    env->confirmAnswers = {true};
    QTest::mouseClick(apri->btnElimina, Qt::LeftButton);
    // Three messages in all: the refused question, the accepted question and the success notice.
    QCOMPARE(env->messages.size(), 3);
    QCOMPARE(env->messages[2].kind, Messages::Kind::Information);
    QCOMPARE(env->lastText(), QStringLiteral("L'archivio del corso è stato eliminato con successo."));
    QVERIFY(!QFile::exists(env->file("Salsa.gym")));
    QCOMPARE(env->readFile("Bachata.gym"), QByteArray("x"));
    // The list is rebuilt from the folder after deleting, the count follows it, and no file name
    // remains in lblFile.
    QCOMPARE(rows(), QStringList{"Bachata.gym"});
    QCOMPARE(apri->lblCreati->text(), QStringLiteral("Sono stati creati 1 corsi."));
    QCOMPARE(apri->lblFile->text(), QString());
    QCOMPARE(apri->lblMemory->text(), QStringLiteral("avvio"));
}

void TestCourseCatalogue::deletingTheOnlyCourseEmptiesTheList() {
    env->writeFile("Salsa.gym", {});
    showList();
    select("Salsa.gym");
    // No answer is queued here; the checks below expect the delete to go through.
    QTest::mouseClick(apri->btnElimina, Qt::LeftButton);
    QCOMPARE(rows(), QStringList());
    QCOMPARE(apri->lblCreati->text(), QStringLiteral("Sono stati creati 0 corsi."));
    // With the list now empty, Open gives the empty-list warning rather than the no-selection one.
    QTest::mouseClick(apri->btnApri, Qt::LeftButton);
    QCOMPARE(env->lastText(), QStringLiteral("Attenzione: l'elenco non contiene nessun corso."));
}

void TestCourseCatalogue::refusedDeleteIsToldAndTheListRebuilt() {
    env->writeFile("Salsa.gym", {});
    env->writeFile("Tango.gym", {});
    showList();
    select("Salsa.gym");
    // The system refuses to delete what is now a folder with content in its place.
    QVERIFY(QFile::remove(env->file("Salsa.gym")));
    QVERIFY(QDir(env->folder()).mkpath("Salsa.gym/dentro"));
    QTest::mouseClick(apri->btnElimina, Qt::LeftButton);
    // Two messages: the confirmation and the warning that the system refused.
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->messages[1].kind, Messages::Kind::Warning);
    QCOMPARE(env->lastText(),
             QStringLiteral("Attenzione: il sistema non ha permesso di eliminare l'archivio del "
                            "corso selezionato.\r\n\r\nAccertarsi che il file non sia aperto in un "
                            "altro programma e di possedere i privilegi di scrittura nella cartella "
                            "di installazione del programma."));
    QVERIFY(QDir(env->file("Salsa.gym")).exists());
    QCOMPARE(rows(), QStringList{"Tango.gym"}); // the folder as it really is
    QCOMPARE(apri->lblCreati->text(), QStringLiteral("Sono stati creati 1 corsi."));

    // A file that vanished meanwhile is gone, which is what the user asked for.
    select("Tango.gym");
    // Removed behind the screen; deleting it anyway reports success and empties the list.
    QVERIFY(QFile::remove(env->file("Tango.gym")));
    QTest::mouseClick(apri->btnElimina, Qt::LeftButton);
    QCOMPARE(env->lastText(), QStringLiteral("L'archivio del corso è stato eliminato con successo."));
    QCOMPARE(rows(), QStringList());
}

void TestCourseCatalogue::closingReturnsToStart() {
    env->writeFile("Salsa.gym", {});
    showList();
    select("Salsa.gym");
    // Cancel goes to the start screen even with a row selected, not to the editor.
    QTest::mouseClick(apri->btnAnnulla, Qt::LeftButton);
    QVERIFY(avvio->isVisible());
    QVERIFY(!apri->isVisible());
    QVERIFY(!corsi->isVisible());

    showCreate();
    crea->close(); // the window's close box
    QVERIFY(!crea->isVisible());
    QVERIFY(avvio->isVisible());
}

QTEST_MAIN(TestCourseCatalogue)
#include "tst_coursecatalogue.moc"
