/*
 * Checks the member card editor's btnCodFisc and btnIMC buttons. The tax code button trims
 * txtCodFisc and opens TfrmPartitaIva when what remains is only digits, of any count, and
 * TfrmCodFisc otherwise; either way it passes the trimmed text. btnIMC opens TfrmImc with the
 * trimmed txtGruppo as weight and the trimmed txtProfessione as height. clickAndLook installs a
 * whenModal handler before each click: the handler records the opened screen and what it received,
 * then closes it. The tests confirm that every screen opened is owned by the editor and that
 * nothing is written back to the card.
 */
#include "MemberRecord.h"
#include "Modal.h"
#include "TestEnv.h"
#include "TfrmCodFisc.h"
#include "TfrmImc.h"
#include "TfrmPartitaIva.h"
#include "TfrmTiratori.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The member card editor's tax code and body mass index buttons, and what they open.
class TestCardChecks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void taxCodeButtonChoosesTheCheck_data();
    void taxCodeButtonChoosesTheCheck();
    void bodyMassIndexButtonPassesWeightAndHeight_data();
    void bodyMassIndexButtonPassesWeightAndHeight();
    void cardFromTheArchiveIsCheckedAsStored();

private:
    // What one button click showed: the modal screen's object name, the one or two values it
    // received, and whether the editor is its parent.
    struct Seen {
        QString screen;
        QString field;
        QString field2;
        bool ownedByEditor = false;
    };
    // Clicks an editor button and notes the modal screen it opens, which is then left through
    // `leave` (the screen's close button unless given).
    Seen clickAndLook(const char* button, const std::function<void(QDialog*)>& leave = {});

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TfrmTiratori> editor;
};

void TestCardChecks::init() {
    env = std::make_unique<TestEnv>();
    // Each test gets a new, active editor, so the buttons respond to mouse clicks.
    editor = std::make_unique<TfrmTiratori>();
    editor->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
}

void TestCardChecks::cleanup() {
    // The editor is destroyed before the other windows are closed and the environment is dropped.
    editor.reset();
    closeAllWindows(true);
    env.reset();
}

TestCardChecks::Seen TestCardChecks::clickAndLook(const char* button,
                                                  const std::function<void(QDialog*)>& leave) {
    Seen seen;
    // The handler is registered before the click because the click blocks inside the modal screen
    // until the screen closes.
    whenModal<QDialog>([&](QDialog* dialog) {
        seen.screen = dialog->objectName();
        seen.ownedByEditor = dialog->parent() == editor.get();
        if (auto* s = qobject_cast<TfrmCodFisc*>(dialog))
            seen.field = s->txtCodFisc->text();
        if (auto* s = qobject_cast<TfrmPartitaIva*>(dialog))
            seen.field = s->txtPartitaIva->text();
        if (auto* s = qobject_cast<TfrmImc*>(dialog)) {
            seen.field = s->txtPeso->text();
            seen.field2 = s->txtStatura->text();
        }
        if (leave)
            leave(dialog);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnChiudi"), Qt::LeftButton);
    });
    // Fails with a null control if the editor has no tool button of that name.
    QTest::mouseClick(editor->findChild<QToolButton*>(button), Qt::LeftButton);
    return seen;
}

void TestCardChecks::taxCodeButtonChoosesTheCheck_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("passed");
    QTest::newRow("empty") << ""
                           << "TfrmCodFisc"
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "TfrmCodFisc"
                                 << "";
    QTest::newRow("part of a code, trimmed") << "  RSSMRA85 "
                                             << "TfrmCodFisc"
                                             << "RSSMRA85";
    QTest::newRow("tax code") << "RSSMRA85T10A562S"
                              << "TfrmCodFisc"
                              << "RSSMRA85T10A562S";
    QTest::newRow("eleven digits") << "12345670587"
                                   << "TfrmPartitaIva"
                                   << "12345670587";
    QTest::newRow("eleven digits, trimmed") << " 12345670587  "
                                            << "TfrmPartitaIva"
                                            << "12345670587";
    // A single digit still counts as only digits, so it goes to the VAT number check.
    QTest::newRow("one digit") << "7"
                               << "TfrmPartitaIva"
                               << "7";
    // One letter among ten digits makes it a tax code. Likewise a blank inside the digits, since
    // trimming removes blanks only at the ends.
    QTest::newRow("ten digits and a letter") << "0123456789A"
                                             << "TfrmCodFisc"
                                             << "0123456789A";
    QTest::newRow("digits with a blank inside") << "1234 5670587"
                                                << "TfrmCodFisc"
                                                << "1234 5670587";
}

void TestCardChecks::taxCodeButtonChoosesTheCheck() {
    QFETCH(QString, field);
    editor->txtCodFisc->setText(field);
    const Seen seen = clickAndLook("btnCodFisc");
    QTEST(seen.screen, "screen");
    QTEST(seen.field, "passed");
    QVERIFY(seen.ownedByEditor);
    QCOMPARE(editor->txtCodFisc->text(), field); // nothing flows back
    // No modal screen stays open after the button returns.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(env->messages.isEmpty());
}

void TestCardChecks::bodyMassIndexButtonPassesWeightAndHeight_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("passedWeight");
    QTest::addColumn<QString>("passedHeight");
    QTest::newRow("both") << "70"
                          << "175"
                          << "70"
                          << "175";
    QTest::newRow("trimmed") << " 70 "
                             << "  175"
                             << "70"
                             << "175";
    QTest::newRow("both empty") << ""
                                << ""
                                << ""
                                << "";
}

void TestCardChecks::bodyMassIndexButtonPassesWeightAndHeight() {
    QFETCH(QString, weight);
    QFETCH(QString, height);
    // Weight comes from txtGruppo and height from txtProfessione.
    editor->txtGruppo->setText(weight);
    editor->txtProfessione->setText(height);
    const Seen seen = clickAndLook("btnIMC");
    QCOMPARE(seen.screen, "TfrmImc");
    QTEST(seen.field, "passedWeight");
    QTEST(seen.field2, "passedHeight");
    QVERIFY(seen.ownedByEditor);
    QCOMPARE(editor->txtGruppo->text(), weight);
    QCOMPARE(editor->txtProfessione->text(), height);
}

// A card shown from the archive may hold what no one could type: a 12-digit code, a weight in
// words. The checks judge it as it is stored.
void TestCardChecks::cardFromTheArchiveIsCheckedAsStored() {
    TSchedaIscritto record;
    record.setValue(MemberRecord::Tiratore, "Rossi Maria");
    record.setValue(MemberRecord::CodFisc, "123456705871");
    record.setValue(MemberRecord::Gruppo, "settanta");
    record.setValue(MemberRecord::Professione, "165");
    // Writes a one-record archive; cmdPrimo then shows that record in the editor.
    env->writeFile("Archivio_Iscritti.pro", MemberRecord::encode(record));
    QTest::mouseClick(editor->findChild<QToolButton*>("cmdPrimo"), Qt::LeftButton);
    QCOMPARE(editor->txtCodFisc->text(), "123456705871");

    const auto check = [](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("btnControlla"), Qt::LeftButton);
    };
    // Twelve digits are all digits, so the VAT number screen opens even though the length is
    // wrong. Controlla only warns, so the screen is rejected to leave it.
    Seen seen = clickAndLook("btnCodFisc", [&](QDialog* d) {
        check(d);
        d->reject(); // the length warning keeps the screen open
    });
    QCOMPARE(seen.screen, "TfrmPartitaIva");
    QCOMPARE(seen.field, "123456705871");
    QCOMPARE(env->lastText(), "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");

    QString verdict;
    seen = clickAndLook("btnIMC", [&](QDialog* d) {
        auto* imc = static_cast<TfrmImc*>(d);
        // The first btnDonna click, with weight "settanta", gives the weight warning. After a
        // weight of 60 is set, the second click computes 60 / 1.65² = 60 / 2.7225 ≈ 22.04, shown
        // with a comma as 22,04.
        QTest::mouseClick(imc->btnDonna, Qt::LeftButton);
        imc->txtPeso->setText("60");
        QTest::mouseClick(imc->btnDonna, Qt::LeftButton);
        verdict = imc->repDonna->text() + " " + imc->txtImc->text();
        QTest::mouseClick(imc->btnChiudi, Qt::LeftButton);
    });
    QCOMPARE(seen.field, "settanta");
    // Two messages in all: the length warning from the VAT number screen and the weight warning.
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->lastText(), "Attenzione: per calcolare l'I.M.C. è necessario indicare il peso in kg.");
    QCOMPARE(verdict, "IL TUO PESO E' NELLA NORMA! 22,04");
    // The value typed on the index screen never reaches the card.
    QCOMPARE(editor->txtGruppo->text(), "settanta");
}

QTEST_MAIN(TestCardChecks)
#include "tst_cardchecks.moc"
