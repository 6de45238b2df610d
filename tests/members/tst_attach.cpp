/*
 * Checks the attachment screen TfrmAllegaCartella against a scripted TestEnv, which supplies file
 * dialog and confirmation answers and records dialog requests, messages and opened paths. Browse
 * copies the chosen file into Documenti_Allegati under a name the card's code page can hold,
 * asking before it replaces a file of the same name. Apri opens only a bare file name inside that
 * folder. Apply hands the three file and description pairs to the member card target, a FakeCard
 * registered in init. editAttachments runs the screen modally and is driven by whenModal handlers
 * set up before the call.
 */
#include "AttachmentFolder.h"
#include "CallerTargets.h"
#include "ClickableLabel.h"
#include "Cp1252.h"
#include "Modal.h"
#include "TestEnv.h"
#include "TfrmAllegaCartella.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The exact confirmation text, Windows line breaks included, that sameNameAsksBeforeReplacing
// expects for a name already in the folder.
const QString kOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo "
                   "stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");

// Stands in for the member card: it keeps the last attachments delivered. deliveries counts the
// deliveries, so a test can tell an Apply that sent nothing from one that sent empty values.
struct FakeCard final : MemberCardTarget {
    void showMemberCard(qint64, const char*) override {}
    void setMemberPhoto(const QImage&) override {}
    Attachments memberAttachments() const override { return values; }
    void setMemberAttachments(const Attachments& a) override {
        values = a;
        ++deliveries;
    }
    Attachments values;
    int deliveries = 0;
};

// Aborts the whole run with the control's name if the screen lacks it, so a renamed control fails
// loudly instead of ending in a null dereference.
template <typename T> T* child(QWidget* screen, const QString& name) {
    T* found = screen->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

} // namespace

class TestAttach : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void browseCopiesIntoTheFolder_data();
    void browseCopiesIntoTheFolder();
    void chosenNameIsOneTheCardCanStore_data();
    void chosenNameIsOneTheCardCanStore();
    void sameNameAsksBeforeReplacing_data();
    void sameNameAsksBeforeReplacing();
    void cancelledBrowseChangesNothing();
    void theFolderFileItselfIsNeverLost();
    void failedCopyIsSilentAndKeepsTheName();
    void apriFollowsTheName_data();
    void apriFollowsTheName();
    void apriNeverLeavesTheFolder_data();
    void apriNeverLeavesTheFolder();
    void deleteIconKeepsDescriptionAndFile();
    void applyDependsOnTheToken_data();
    void applyDependsOnTheToken();
    void editorButtonFillsAndCancelKeepsTheCard();
    void keyboardOrder();

private:
    std::unique_ptr<TestEnv> m_env;
    FakeCard m_card;
};

void TestAttach::init() {
    // Gives each test a new environment. Reassigning m_card sets deliveries back to 0, and
    // "scelti" is the folder that holds the source files the scripted dialog picks.
    m_env = std::make_unique<TestEnv>();
    m_card = FakeCard();
    CallerTargets::setMemberCard(&m_card);
    QDir().mkpath(m_env->file("scelti"));
}

void TestAttach::cleanup() {
    // Undoes init in reverse: screens are closed first, then the registered targets are cleared,
    // then the environment is dropped.
    closeAllWindows(true);
    CallerTargets::clearAll();
    m_env.reset();
}

void TestAttach::browseCopiesIntoTheFolder_data() {
    QTest::addColumn<int>("slot");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
}

void TestAttach::browseCopiesIntoTheFolder() {
    QFETCH(int, slot);
    // Builds the control suffix from the row, so slot 2 gives "02" and the test clicks
    // btnSfoglia02, txtFile02 and btnApri02.
    const QString n = QStringLiteral("0%1").arg(slot);
    const QByteArray content =
        QByteArray("%PDF-1.4 certificato medico\n") + QByteArray(3 << 20, 'x'); // several blocks
    m_env->writeFile("scelti/certificato.pdf", content);
    // Queues the path the next file dialog will return, as though the user had chosen it.
    m_env->dialogAnswers << m_env->file("scelti/certificato.pdf");

    TfrmAllegaCartella screen;
    screen.show();
    // Apri starts disabled because the slot's name is still empty.
    QVERIFY(!child<QPushButton>(&screen, "btnApri" + n)->isEnabled());
    QTest::mouseClick(child<QPushButton>(&screen, "btnSfoglia" + n), Qt::LeftButton);

    QCOMPARE(m_env->dialogRequests.size(), 1);
    QCOMPARE(m_env->dialogRequests[0].title, QStringLiteral("Selezionare il file da allegare:"));
    QCOMPARE(m_env->dialogRequests[0].filter, QStringLiteral("Tutti i file (*)"));
    QCOMPARE(child<QLineEdit>(&screen, "txtFile" + n)->text(), QStringLiteral("certificato.pdf"));
    QVERIFY(child<QPushButton>(&screen, "btnApri" + n)->isEnabled());
    QCOMPARE(m_env->readFile("Documenti_Allegati/certificato.pdf"), content);
    // The folder holds only the copied file, so the copy leaves no other file beside it.
    QCOMPARE(QDir(m_env->file("Documenti_Allegati")).entryList(QDir::Files), QStringList{"certificato.pdf"});
    // The name was new to the folder, so no overwrite question is asked.
    QVERIFY(m_env->messages.isEmpty());
}

void TestAttach::chosenNameIsOneTheCardCanStore_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("attached");
    // Each row pairs a chosen name with the name expected on screen and in the folder. The euro
    // sign and à exist in the code page and stay as they are.
    QTest::newRow("code page letters")
        << QStringLiteral("ricevuta € città.pdf") << QStringLiteral("ricevuta € città.pdf");
    // The letter followed by a combining grave accent becomes the single precomposed à.
    QTest::newRow("accent composed apart")
        << QStringLiteral("citta\u0300.pdf") << QStringLiteral("città.pdf");
    // Each of the seven Cyrillic letters becomes one underscore, and the extension is kept.
    QTest::newRow("other alphabet") << QStringLiteral("договор.pdf") << QStringLiteral("_______.pdf");
    // The chosen name is 255 characters: 251 letters plus ".pdf". The expected name is 250: 246
    // letters plus the same extension.
    const QString longBase(251, u'a');
    QTest::newRow("longer than the card keeps")
        << longBase + QStringLiteral(".pdf") << QString(246, u'a') + QStringLiteral(".pdf");
    // The emoji is a surrogate pair but becomes a single underscore, not two.
    QTest::newRow("outside the basic plane")
        << QStringLiteral("foto \U0001F600.jpg") << QStringLiteral("foto _.jpg");
}

void TestAttach::chosenNameIsOneTheCardCanStore() {
    // The card keeps names in the archive's code page: the copy must lie under the name the card
    // will give back, or Apri would never find it again.
    QFETCH(QString, chosen);
    QFETCH(QString, attached);
    // Opening for writing creates the empty source file under the chosen name, so the name alone
    // is under test.
    QVERIFY(QFile(m_env->file("scelti/" + chosen)).open(QIODevice::WriteOnly));
    m_env->dialogAnswers << m_env->file("scelti/" + chosen);
    TfrmAllegaCartella screen;
    // The "tiratori" token makes Apply deliver to the card target.
    screen.lblMemory->setText(QStringLiteral("tiratori"));
    screen.show();
    QTest::mouseClick(screen.btnSfoglia01, Qt::LeftButton);
    QCOMPARE(screen.txtFile01->text(), attached);
    QCOMPARE(QDir(m_env->file("Documenti_Allegati")).entryList(QDir::Files), QStringList{attached});
    QTest::mouseClick(screen.btnApplica, Qt::LeftButton);
    // Passing the stored name through the code page and back gives the on-screen name again, so it
    // needed no further change.
    QCOMPARE(Cp1252::decode(Cp1252::encode(m_card.values[0].file)), attached);
}

void TestAttach::sameNameAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes replaces") << true;
    QTest::newRow("No keeps") << false;
}

void TestAttach::sameNameAsksBeforeReplacing() {
    QFETCH(bool, yes);
    QDir().mkpath(m_env->file("Documenti_Allegati"));
    m_env->writeFile("Documenti_Allegati/certificato.pdf", "old");
    m_env->writeFile("scelti/certificato.pdf", "new");
    m_env->dialogAnswers << m_env->file("scelti/certificato.pdf");
    // Queues the answer to the overwrite question: true for Yes, false for No.
    m_env->confirmAnswers << yes;

    TfrmAllegaCartella screen;
    screen.show();
    QTest::mouseClick(screen.btnSfoglia02, Qt::LeftButton);
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Confirmation);
    QCOMPARE(m_env->messages[0].text, kOverwrite);
    QCOMPARE(m_env->readFile("Documenti_Allegati/certificato.pdf"),
             yes ? QByteArray("new") : QByteArray("old"));
    // With either answer the slot takes the name and Apri is enabled. No only keeps the old file's
    // contents.
    QCOMPARE(screen.txtFile02->text(), QStringLiteral("certificato.pdf"));
    QVERIFY(screen.btnApri02->isEnabled());
}

void TestAttach::cancelledBrowseChangesNothing() {
    TfrmAllegaCartella screen;
    screen.txtFile01->setText(QStringLiteral("vecchio.doc"));
    screen.show();
    QTest::mouseClick(screen.btnSfoglia01, Qt::LeftButton); // no answer scripted: cancelled
    QCOMPARE(m_env->dialogRequests.size(), 1);
    QCOMPARE(screen.txtFile01->text(), QStringLiteral("vecchio.doc"));
    QVERIFY(m_env->messages.isEmpty());
    // With no answer the folder is not even created, so the folder is made only when there is
    // something to copy.
    QVERIFY(!QFileInfo::exists(m_env->file("Documenti_Allegati")));
}

void TestAttach::theFolderFileItselfIsNeverLost() {
    // Choosing the copy that is already in the folder: nothing to copy and nothing to ask.
    QDir().mkpath(m_env->file("Documenti_Allegati"));
    m_env->writeFile("Documenti_Allegati/referto.pdf", "referto");
    m_env->dialogAnswers << m_env->file("Documenti_Allegati/referto.pdf");
    TfrmAllegaCartella screen;
    screen.show();
    QTest::mouseClick(screen.btnSfoglia03, Qt::LeftButton);
    QVERIFY(m_env->messages.isEmpty());
    QCOMPARE(m_env->readFile("Documenti_Allegati/referto.pdf"), QByteArray("referto"));
    QCOMPARE(screen.txtFile03->text(), QStringLiteral("referto.pdf"));
}

void TestAttach::failedCopyIsSilentAndKeepsTheName() {
    const QString source = m_env->file("scelti/contratto.odt");
    m_env->writeFile("scelti/contratto.odt", "contratto");
    m_env->dialogAnswers << source;
    // Makes the attachment folder unusable, so the copy cannot succeed.
    m_env->makeFolderUnusable();
    TfrmAllegaCartella screen;
    screen.show();
    QTest::mouseClick(screen.btnSfoglia01, Qt::LeftButton);
    // The failed copy still fills the name and enables Apri, and no message is shown.
    QCOMPARE(screen.txtFile01->text(), QStringLiteral("contratto.odt"));
    QVERIFY(screen.btnApri01->isEnabled());
    QVERIFY(m_env->messages.isEmpty());
}

void TestAttach::apriFollowsTheName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("opened"); // empty: Apri disabled
    // A name that is empty or only blanks leaves Apri disabled. Otherwise the name is trimmed and
    // looked up in the attachment folder.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks") << "   "
                            << "";
    QTest::newRow("name") << "foto tessera.jpg"
                          << "Documenti_Allegati/foto tessera.jpg";
    QTest::newRow("name with blanks around") << "  scheda.pdf "
                                             << "Documenti_Allegati/scheda.pdf";
}

void TestAttach::apriFollowsTheName() {
    QFETCH(QString, name);
    QFETCH(QString, opened);
    TfrmAllegaCartella screen;
    // Setting "x" first makes the next setText a real change, so even the empty row triggers the
    // screen's reaction to a changed name.
    screen.txtFile02->setText(QStringLiteral("x"));
    screen.txtFile02->setText(name);
    screen.show();
    QCOMPARE(screen.btnApri02->isEnabled(), !opened.isEmpty());
    if (opened.isEmpty())
        return;
    QTest::mouseClick(screen.btnApri02, Qt::LeftButton);
    // Opened whether the file is there or not; the system says nothing back.
    QCOMPARE(m_env->opened, QStringList{u'"' + m_env->file(opened) + u'"'});
    QVERIFY(m_env->messages.isEmpty());
}

void TestAttach::apriNeverLeavesTheFolder_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    // Only the final file name part of a stored name is kept. Parent folders, an absolute path,
    // Windows backslashes and subfolders all end up in Documenti_Allegati.
    QTest::newRow("parent folders") << "../../segreto.txt"
                                    << "Documenti_Allegati/segreto.txt";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "Documenti_Allegati/passwd";
    QTest::newRow("windows path") << "C:\\Documenti\\referto.pdf"
                                  << "Documenti_Allegati/referto.pdf";
    QTest::newRow("subfolder") << "sotto/cartella.pdf"
                               << "Documenti_Allegati/cartella.pdf";
    // A stored name with no file name part, such as ".." or one ending in a separator, opens
    // nothing.
    QTest::newRow("only a folder") << ".."
                                   << "";
    QTest::newRow("trailing separator") << "cartella/"
                                        << "";
}

void TestAttach::apriNeverLeavesTheFolder() {
    QFETCH(QString, stored);
    QFETCH(QString, opened);
    Attachments current;
    current[0] = {stored, QStringLiteral("descrizione")};
    // The handler must be in place before editAttachments, which blocks until the modal screen
    // closes. It clicks Apri and then cancels.
    whenModal<TfrmAllegaCartella>([](TfrmAllegaCartella* screen) {
        screen->btnApri01->click();
        screen->btnAnnulla->click();
    });
    TfrmAllegaCartella::editAttachments(nullptr, current);
    QCOMPARE(m_env->opened,
             opened.isEmpty() ? QStringList() : QStringList{u'"' + m_env->file(opened) + u'"'});
    // AttachmentFolder::fileFor resolves a stored name to the same path Apri opened, or to an
    // empty string when there is none.
    QCOMPARE(AttachmentFolder::fileFor(stored), opened.isEmpty() ? QString() : m_env->file(opened));
}

void TestAttach::deleteIconKeepsDescriptionAndFile() {
    QDir().mkpath(m_env->file("Documenti_Allegati"));
    m_env->writeFile("Documenti_Allegati/a.pdf", "a");
    TfrmAllegaCartella screen;
    screen.lblMemory->setText(QStringLiteral("tiratori"));
    screen.txtFile01->setText(QStringLiteral("a.pdf"));
    screen.txtDesc01->setText(QStringLiteral("certificato"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The delete icon clears only the file name and disables Apri. The description and the file on
    // disk stay.
    QTest::mouseClick(screen.imgCancella01, Qt::LeftButton);
    QCOMPARE(screen.txtFile01->text(), QString());
    QVERIFY(!screen.btnApri01->isEnabled());
    QCOMPARE(screen.txtDesc01->text(), QStringLiteral("certificato"));
    QVERIFY(QFileInfo::exists(m_env->file("Documenti_Allegati/a.pdf")));

    QTest::mouseClick(screen.btnApplica, Qt::LeftButton);
    // Apply then delivers once, with an empty file and the kept description.
    QCOMPARE(m_card.deliveries, 1);
    QCOMPARE(m_card.values[0].file, QString());
    QCOMPARE(m_card.values[0].description, QStringLiteral("certificato"));
}

void TestAttach::applyDependsOnTheToken_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("applied");
    // The token is trimmed but compared case-sensitively. Only "tiratori" delivers and closes the
    // screen; any other token leaves the screen open and delivers nothing.
    QTest::newRow("tiratori") << "tiratori" << true;
    QTest::newRow("blanks around") << " tiratori  " << true;
    QTest::newRow("other caller") << "euro_01" << false;
    QTest::newRow("case differs") << "Tiratori" << false;
    QTest::newRow("none") << "" << false;
}

void TestAttach::applyDependsOnTheToken() {
    QFETCH(QString, token);
    QFETCH(bool, applied);
    TfrmAllegaCartella screen;
    screen.lblMemory->setText(token);
    screen.show();
    // Surrounding blanks are typed so the test can check that Apply trims descriptions as well as
    // file names.
    QTest::keyClicks(screen.txtDesc01, QStringLiteral("  contratto  "));
    screen.txtFile02->setText(QStringLiteral(" b.doc "));
    const QString longText(300, u'e');
    QTest::keyClicks(screen.txtDesc03, longText); // no limit on the screen
    QCOMPARE(screen.txtDesc03->text(), longText);

    QTest::mouseClick(screen.btnApplica, Qt::LeftButton);
    QCOMPARE(screen.isVisible(), !applied);
    QCOMPARE(m_card.deliveries, applied ? 1 : 0);
    if (!applied)
        return;
    // Slot 1 got only a description, so its file name is delivered empty.
    QCOMPARE(m_card.values[0].file, QString());
    QCOMPARE(m_card.values[0].description, QStringLiteral("contratto"));
    QCOMPARE(m_card.values[1].file, QStringLiteral("b.doc"));
    QCOMPARE(m_card.values[2].description, longText); // the card's field cuts it when saved
}

void TestAttach::editorButtonFillsAndCancelKeepsTheCard() {
    Attachments current;
    current[0] = {QStringLiteral("  uno.pdf "), QStringLiteral(" primo ")};
    current[2] = {QStringLiteral("tre.jpg"), QString()};
    m_env->writeFile("scelti/due.txt", "due");
    m_env->dialogAnswers << m_env->file("scelti/due.txt");

    QWidget editor;
    QStringList seen;
    bool fixed = false;
    // Records what the modal screen shows on arrival. It then browses in slot 2 and leaves with
    // Escape, all before editAttachments returns.
    whenModal<TfrmAllegaCartella>([&](TfrmAllegaCartella* screen) {
        // The screen has a fixed 634 × 534 size, a title starting with a blank and no close
        // button.
        fixed = screen->size() == QSize(634, 534) &&
                screen->windowTitle() == QStringLiteral(" Allega file") &&
                !(screen->windowFlags() & Qt::WindowCloseButtonHint);
        // txtFile02 is read before the browse, so it is still empty. The other fields come from
        // current with blanks trimmed, and lblMemory is set to "tiratori".
        seen << screen->lblMemory->text() << screen->txtFile01->text() << screen->txtDesc01->text()
             << screen->txtFile02->text() << screen->txtFile03->text();
        // Apri is enabled just for slots with a file name: 1, 0 and 1 here.
        seen << QString::number(screen->btnApri01->isEnabled())
             << QString::number(screen->btnApri02->isEnabled())
             << QString::number(screen->btnApri03->isEnabled());
        screen->btnSfoglia02->click();
        QTest::keyClick(screen, Qt::Key_Escape); // the same as Annulla
    });
    TfrmAllegaCartella::editAttachments(&editor, current);
    QVERIFY(fixed);
    QCOMPARE(seen, (QStringList{"tiratori", "uno.pdf", "primo", "", "tre.jpg", "1", "0", "1"}));
    QCOMPARE(m_card.deliveries, 0);
    QCOMPARE(m_env->readFile("Documenti_Allegati/due.txt"), QByteArray("due")); // the copy stays
    // After the modal run no attachment screen remains as a child of the editor.
    QVERIFY(editor.findChildren<TfrmAllegaCartella*>().isEmpty());
}

void TestAttach::keyboardOrder() {
    TfrmAllegaCartella screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Starts from the first name field. Each Tab must then land on the next control in the list.
    screen.txtFile01->setFocus();
    const QList<QWidget*> expected = {
        screen.btnSfoglia01, screen.txtDesc01,    screen.txtFile02, screen.btnSfoglia02, screen.txtDesc02,
        screen.txtFile03,    screen.btnSfoglia03, screen.txtDesc03, screen.btnApplica,   screen.btnAnnulla};
    // The Apri buttons are disabled here and skipped.
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // QTRY_COMPARE waits for the focus change to happen.
        QTRY_COMPARE(QApplication::focusWidget(), next);
    }
}

QTEST_MAIN(TestAttach)
#include "tst_attach.moc"
