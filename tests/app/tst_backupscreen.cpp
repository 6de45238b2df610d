/*
 * Checks BackupPolicy, which stores the destination, the closing-copy switch and how many
 * automatic copies to keep, makes copies with a suffix and copies on closing. It also checks
 * TfrmCopie, which lists, makes and restores copies and edits those settings, and the copy taken
 * before a course is deleted from TfrmApriCatalogo. Each test starts from SchoolFolder::write in a
 * fresh TestEnv, whose clock setNow moves so that each copy gets its own name. Prompts and their
 * answers go through env: messages, confirmAnswers, dialogAnswers and opened.
 */
#include "BackupPolicy.h"
#include "ClickableLabel.h"
#include "Modal.h"
#include "SchoolFolder.h"
#include "ScreenSet.h"
#include "Screens.h"
#include "TfrmApriCatalogo.h"
#include "TfrmAvvio.h"
#include "TfrmCopie.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using SchoolFolder::kArchive;

// A folder that does not exist, so copies aimed at it fail as unavailable.
const QString kAway = QStringLiteral("/nonexistent/chiavetta");

QStringList rowTexts(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
        texts.append(grid->item(row, c)->text());
    return texts;
}

} // namespace

// The backups screen, and the copies made by themselves: on closing and before a course goes.
class TestBackupScreen final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rotationKeepsTheNewestAutomaticAndEveryManual();
    void closingCopy_data();
    void closingCopy();
    void aSchoolWithoutDatabaseIsCopiedOnce();
    void aCopyBeforeACourseIsDeleted();
    void screenListsMakesAndRestores();
    void aRefusedRestoreChangesNothing();
    void settingsAreTheSchools();
    void openedFromTheStartScreen();

private:
    QString destination() const { return env->file(QStringLiteral("Copie di sicurezza")); }
    QStringList backupsIn(const QString& folder) const {
        return QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    }
    std::unique_ptr<TestEnv> env;
};

void TestBackupScreen::init() {
    env = std::make_unique<TestEnv>();
    SchoolFolder::write(*env);
}

void TestBackupScreen::cleanup() {
    env.reset();
}

void TestBackupScreen::rotationKeepsTheNewestAutomaticAndEveryManual() {
    // Keeps 3 automatic copies.
    BackupPolicy::store({destination(), true, 3});
    QStringList manual;
    for (int i = 0; i < 7; ++i) {
        env->setNow(QDateTime(QDate(2026, 12, 1 + i), QTime(18, 0)));
        // Copies with i = 0, 3 and 6 have no suffix and are counted as manual; the others carry
        // the closing suffix.
        const QString made = BackupPolicy::make(i % 3 == 0 ? QString() : QStringLiteral("chiusura"));
        if (i % 3 == 0)
            manual.append(QFileInfo(made).fileName());
    }
    env->setNow(QDateTime(QDate(2026, 12, 9), QTime(8, 0)));
    BackupPolicy::make(QStringLiteral("prima-di-eliminare-Salsa"));
    // Automatic ones were made on the 2nd, 3rd, 5th, 6th and 9th: the last three stay.
    QCOMPARE(
        backupsIn(destination()),
        (QStringList{manual[0], manual[1], // 1 and 4 December
                     "Velvanta_2026-12-05_18-00-00_chiusura.zip", "Velvanta_2026-12-06_18-00-00_chiusura.zip",
                     manual[2], "Velvanta_2026-12-09_08-00-00_prima-di-eliminare-Salsa.zip"}));
}

// Each row sets the closing-copy switch, what changes before closing, an optional other
// destination, and whether a closing copy is expected.
void TestBackupScreen::closingCopy_data() {
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("copied");
    QTest::newRow("a card saved") << true << "archive"
                                  << "" << true;
    QTest::newRow("a certificate date") << true << "database"
                                        << "" << true;
    QTest::newRow("a photo") << true << "photo"
                             << "" << true;
    QTest::newRow("nothing saved") << true << ""
                                   << "" << false;
    QTest::newRow("a setting only") << true << "setting"
                                    << "" << false;
    QTest::newRow("not wanted") << false << "archive"
                                << "" << false;
    QTest::newRow("stick not plugged in") << true << "archive" << kAway << false;
}

void TestBackupScreen::closingCopy() {
    QFETCH(bool, automatic);
    QFETCH(QString, change);
    QFETCH(QString, destination);
    QFETCH(bool, copied);
    const QString folder = destination.isEmpty() ? this->destination() : destination;
    BackupPolicy::store({folder, automatic, 10});
    BackupPolicy::store({this->destination(), true, 10});
    // A copy made first with the test destination, so closing has a last copy to compare the
    // school's data with; then the row's settings are put back.
    BackupPolicy::make({}); // the last copy
    BackupPolicy::store({folder, automatic, 10});
    const QStringList before = backupsIn(this->destination());

    // A later time, so the closing copy gets its own name.
    env->setNow(QDateTime(QDate(2026, 12, 12), QTime(19, 0)));
    if (change == QLatin1String("archive"))
        env->writeFile(kArchive, MemberCards::archive(3));
    else if (change == QLatin1String("database"))
        SchoolDatabase().setCertificateExpiry(1, QDate(2027, 1, 1));
    else if (change == QLatin1String("photo"))
        env->writeFile(QStringLiteral("Anagrafica/Scheda_Iscritto_2.jpg"), "foto");
    else if (change == QLatin1String("setting"))
        SchoolDatabase().setSetting(QStringLiteral("scadenze_giorni_futuri"), 5);

    QWidget start;
    start.setWindowTitle(QStringLiteral(" Velvanta"));
    BackupPolicy::atClose(&start);
    const QString closing = QStringLiteral("Velvanta_2026-12-12_19-00-00_chiusura.zip");
    QCOMPARE(backupsIn(this->destination()), copied ? before + QStringList{closing} : before);
    // An unavailable destination gives one warning, and the folder is not created.
    if (destination == kAway) {
        QCOMPARE(env->messages.size(), 1);
        QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
        QCOMPARE(env->lastText(),
                 QStringLiteral("Attenzione: la copia di sicurezza alla chiusura non è stata fatta "
                                "(la cartella /nonexistent/chiavetta non è disponibile).\r\n\r\nLa "
                                "copia doveva essere salvata in /nonexistent/chiavetta."));
        QVERIFY(!QFileInfo::exists(kAway));
    } else {
        QCOMPARE(env->messages.size(), 0);
    }
    // Once copied, closing again copies nothing more.
    BackupPolicy::atClose(&start);
    QCOMPARE(backupsIn(this->destination()).size(), before.size() + (copied ? 1 : 0));
}

// The first closing makes the database to remember the copy: that is no change of the school's.
void TestBackupScreen::aSchoolWithoutDatabaseIsCopiedOnce() {
    // Without the database, the first close copies and creates the database. The second close, at
    // a later time, does not count that new file as a change.
    QVERIFY(QFile::remove(env->file(SchoolDatabase::fileName())));
    BackupPolicy::atClose(nullptr);
    env->setNow(QDateTime(QDate(2026, 12, 12), QTime(19, 0)));
    BackupPolicy::atClose(nullptr);
    QCOMPARE(backupsIn(destination()), QStringList{"Velvanta_2026-12-12_10-30-00_chiusura.zip"});
    QVERIFY(QFile::exists(env->file(SchoolDatabase::fileName())));
}

void TestBackupScreen::aCopyBeforeACourseIsDeleted() {
    ScreenSet screens;
    TfrmApriCatalogo* list = screens.apriCatalogo();
    // Opens the course list, selects the file by clicking its row and presses Elimina.
    const auto deleteCourse = [&](const QString& file) {
        Screens::show(Screen::ApriCatalogo);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const QList<QListWidgetItem*> found = list->lstFiles->findItems(file, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(list->lstFiles->viewport(), Qt::LeftButton, {},
                          list->lstFiles->visualItemRect(found.first()).center());
        QTest::mouseClick(list->btnElimina, Qt::LeftButton);
    };

    deleteCourse(QStringLiteral("Salsa.gym"));
    QVERIFY(!QFileInfo::exists(env->file(QStringLiteral("Salsa.gym"))));
    // Before deleting, a copy with the course name in its suffix was made, and it holds Salsa's
    // bytes as they were.
    QCOMPARE(backupsIn(destination()),
             QStringList{"Velvanta_2026-12-12_10-30-00_prima-di-eliminare-Salsa.zip"});
    QCOMPARE(SchoolFolder::unzip(destination() + QStringLiteral("/") + backupsIn(destination()).first())
                 .bytes.value(QStringLiteral("Salsa.gym")),
             LessonCards::course(3));
    QCOMPARE(env->lastText(), QStringLiteral("L'archivio del corso è stato eliminato con successo."));

    // The copy cannot be made: asked, and No keeps the course.
    BackupPolicy::store({kAway, true, 10});
    env->messages.clear();
    // The first answer confirms the deletion and the second declines going on without a copy, so
    // Tango stays.
    env->confirmAnswers = {true, false};
    deleteCourse(QStringLiteral("Tango.gym"));
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->messages[1].kind, Messages::Kind::Confirmation);
    QCOMPARE(env->messages[1].text,
             QStringLiteral(
                 "Attenzione: la copia di sicurezza prima dell'eliminazione non è stata fatta (la cartella "
                 "/nonexistent/chiavetta non è disponibile).\r\n\r\nSi vuole eliminare comunque "
                 "l'archivio del corso?"));
    QCOMPARE(env->readFile(QStringLiteral("Tango.gym")), LessonCards::course(1));
    // Answering yes both times deletes it without a copy.
    env->confirmAnswers = {true, true};
    deleteCourse(QStringLiteral("Tango.gym"));
    QVERIFY(!QFileInfo::exists(env->file(QStringLiteral("Tango.gym"))));
}

void TestBackupScreen::screenListsMakesAndRestores() {
    // Whole cards only, so the restored archive, which the backup trims, matches this snapshot.
    env->writeFile(kArchive, MemberCards::archive(2));
    const QMap<QString, QByteArray> backedUp = SchoolFolder::data(*env);
    BackupPolicy::make(QStringLiteral("chiusura"));
    env->setNow(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    // A file added after the copy; restoring must remove it for the data to match at the end.
    env->writeFile(QStringLiteral("Documenti_Allegati/rotto.zip"), "x");
    QDir().mkpath(destination());
    // A zip with an earlier name that cannot be read.
    env->writeFile(QStringLiteral("Copie di sicurezza/Velvanta_2026-12-11_09-00-00.zip"), "non è uno zip");

    TfrmCopie screen(nullptr);
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Copie di sicurezza"));
    QCOMPARE(screen.txtDestinazione->text(), QDir::toNativeSeparators(destination()));
    QCOMPARE(screen.grdCopie->rowCount(), 2);
    // Newest first. Columns are time, kind, size (taken as shown), then the manifest's members and
    // lessons and its 8 files (nine entries less the manifest).
    QCOMPARE(rowTexts(screen.grdCopie, 0), (QStringList{"12/12/2026 10:30:00", "chiusura",
                                                        rowTexts(screen.grdCopie, 0)[2], "2", "4", "8"}));
    QCOMPARE(rowTexts(screen.grdCopie, 1),
             (QStringList{"11/12/2026 09:00:00", "manuale", "0 KB", "", "", "?"}));
    QCOMPARE(screen.lblStato->text(),
             QStringLiteral("Copie nella cartella: 2. Copie illeggibili (segnate con ?): 1."));

    // Made now, by hand: at the top.
    screen.btnCrea->click();
    QCOMPARE(env->lastText(),
             QStringLiteral("La copia di sicurezza è stata creata:\r\n\r\n") +
                 QDir::toNativeSeparators(destination() + "/Velvanta_2026-12-12_12-00-00.zip"));
    QCOMPARE(rowTexts(screen.grdCopie, 0).mid(0, 2), (QStringList{"12/12/2026 12:00:00", "manuale"}));

    // Restored from the selected row after one confirmation.
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Row 1 is now the closing copy.
    QTest::mouseClick(screen.grdCopie->viewport(), Qt::LeftButton, {},
                      screen.grdCopie->visualItemRect(screen.grdCopie->item(1, 0)).center());
    // The copy of the current state made before restoring takes this time in its name.
    env->setNow(QDateTime(QDate(2026, 12, 12), QTime(12, 5)));
    env->messages.clear();
    screen.btnRipristina->click();
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->messages[0].text,
             QStringLiteral("Si sta per sostituire tutti i dati del programma con quelli della "
                            "copia Velvanta_2026-12-12_10-30-00_chiusura.zip.\r\n\r\nPrima "
                            "del ripristino verrà fatta una copia dello stato attuale. Si "
                            "conferma il ripristino?"));
    QCOMPARE(env->messages[1].text,
             QStringLiteral("Il ripristino è stato completato. Lo stato precedente è stato "
                            "salvato nella copia "
                            "Velvanta_2026-12-12_12-05-00_prima-del-ripristino.zip."));
    QCOMPARE(screen.result(), int(QDialog::Accepted));
    QVERIFY(!screen.isVisible());
    // The restore replaced the data exactly, including removing the added file.
    QCOMPARE(SchoolFolder::data(*env), backedUp);

    // Nothing selected: a zip chosen with the file dialog, starting in the destination.
    TfrmCopie again(nullptr);
    // An empty answer stands for a cancelled dialog.
    env->dialogAnswers = {QString()};
    env->messages.clear();
    again.btnRipristina->click();
    // With no row selected, the file dialog starts in the destination.
    QCOMPARE(env->dialogRequests.last().defaultName, destination());
    QCOMPARE(env->messages.size(), 0); // cancelled: nothing asked, nothing done
}

void TestBackupScreen::aRefusedRestoreChangesNothing() {
    env->writeFile(QStringLiteral("altro.zip"), "non sono una copia");
    const QMap<QString, QByteArray> before = SchoolFolder::data(*env);
    TfrmCopie screen(nullptr);
    env->dialogAnswers = {env->file(QStringLiteral("altro.zip"))};
    screen.btnRipristina->click();
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->messages[1].kind, Messages::Kind::Warning);
    // The confirmation comes first and the zip's failure second.
    QCOMPARE(env->lastText(),
             QStringLiteral("Attenzione: la copia non è stata ripristinata (il file della copia non "
                            "è leggibile o è danneggiato).\r\n\r\nI dati del programma non sono "
                            "stati modificati."));
    QCOMPARE(SchoolFolder::data(*env), before);
    // No copy of the current state was made, so the zip is checked before that copy.
    QCOMPARE(backupsIn(destination()), QStringList());
}

void TestBackupScreen::settingsAreTheSchools() {
    const QString stick = env->file(QStringLiteral("chiavetta"));
    QDir().mkpath(stick);
    {
        TfrmCopie screen(nullptr);
        // The defaults: closing copy on, 10 kept.
        QVERIFY(screen.chkAutomatica->isChecked());
        QCOMPARE(screen.spnDaTenere->value(), 10);
        env->dialogAnswers = {stick};
        screen.btnDestinazione->click();
        // The destination is chosen with a folder dialog.
        QVERIFY(env->dialogRequests.last().folder);
        QCOMPARE(screen.txtDestinazione->text(), QDir::toNativeSeparators(stick));
        screen.chkAutomatica->click();
        screen.spnDaTenere->setValue(4);
        // The value is stored on editingFinished; setValue alone does not emit it.
        emit screen.spnDaTenere->editingFinished();
        screen.btnApriCartella->click();
        // The folder is opened by its quoted native path.
        QCOMPARE(env->opened, QStringList{u'"' + QDir::toNativeSeparators(stick) + u'"'});
        screen.btnCrea->click();
    }
    QCOMPARE(backupsIn(stick), QStringList{"Velvanta_2026-12-12_10-30-00.zip"});
    // The screen is gone, and the settings read back are the ones it stored.
    const BackupPolicy::Settings stored = BackupPolicy::settings();
    QCOMPARE(stored.destination, stick);
    QVERIFY(!stored.atClose);
    QCOMPARE(stored.keep, 4);
    TfrmCopie reopened(nullptr);
    QCOMPARE(reopened.txtDestinazione->text(), QDir::toNativeSeparators(stick));
    QVERIFY(!reopened.chkAutomatica->isChecked());
    QCOMPARE(reopened.spnDaTenere->value(), 4);

    // A stick taken out: said, nothing opened.
    QDir(stick).removeRecursively();
    env->opened.clear();
    // With the folder gone there is a warning and nothing is opened.
    reopened.btnApriCartella->click();
    QCOMPARE(env->opened, QStringList());
    QCOMPARE(
        env->lastText(),
        QStringLiteral("Attenzione: la cartella %1 non è disponibile.").arg(QDir::toNativeSeparators(stick)));
}

void TestBackupScreen::openedFromTheStartScreen() {
    TfrmAvvio start;
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    // The start screen's copies image has a fixed place and size.
    QCOMPARE(start.imgCopie->geometry(), QRect(880, 20, 48, 48));
    bool seen = false;
    whenModal<TfrmCopie>([&](TfrmCopie* screen) {
        seen = true;
        QTest::mouseClick(screen->btnChiudi, Qt::LeftButton);
    });
    // Clicking it opens TfrmCopie modally; the callback closes it.
    QTest::mouseClick(start.imgCopie, Qt::LeftButton);
    QVERIFY(seen);
}

QTEST_MAIN(TestBackupScreen)
#include "tst_backupscreen.moc"
