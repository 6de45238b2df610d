/*
 * Drives the body mass index screen TfrmImc through Qt Test, checking its layout, focus order,
 * typing filters, compute buttons, clearing rules and its modal entry point. Each slot gets a
 * fresh TestEnv from init, and its messages list records the warnings the screen raises. Most
 * slots open the screen through showScreen, which fills weight and height before showing it and
 * waits for activation. They then send keys and clicks with QTest and read back the three fields
 * and the two verdict labels. compute is data-driven: each row of compute_data gives a weight, a
 * height and a button, with either the expected index and verdict or the expected warning and the
 * field that should end up with focus.
 */
#include "Modal.h"
#include "TestEnv.h"
#include "TfrmImc.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

class TestBmiScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksAsDesigned();
    void keyboardOrder();
    void everyVerdictFitsOnOneLine();
    void typingRules();
    void shownValuesTakeMovingAndClipboardKeys();
    void enterMovesOnWithoutComputing();
    void compute_data();
    void compute();
    void otherButtonReplacesTheVerdict();
    void anyKeyEmptiesTheResults();
    void newCalculationEmptiesEverything();
    void closeButton();
    void openedModallyWithWeightAndHeight();

private:
    // Builds the screen into the member pointer, so it outlives the call and is destroyed in
    // cleanup, and calls putValues before show. Returns null if the window never becomes active,
    // and every caller turns that into a failure with QVERIFY before touching any widget.
    TfrmImc* showScreen(const QString& weight = {}, const QString& height = {});

    // Recreated for each slot in init, so messages recorded by one slot never show up in the next.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TfrmImc> screen;
};

void TestBmiScreen::init() {
    env = std::make_unique<TestEnv>();
}

// The screen goes first, then any window still open, then the environment, so no screen widget is
// still alive when the environment is destroyed.
void TestBmiScreen::cleanup() {
    screen.reset();
    closeAllWindows(true);
    env.reset();
}

TfrmImc* TestBmiScreen::showScreen(const QString& weight, const QString& height) {
    screen = std::make_unique<TfrmImc>();
    screen->putValues(weight, height);
    screen->show();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    return screen.get();
}

// Checks a screen that is never shown: titles, sizes, fonts and colours are all fixed at
// construction. Equal minimum and maximum sizes make the window non-resizable, and the flag check
// rules out the close, minimise and maximise buttons.
void TestBmiScreen::looksAsDesigned() {
    TfrmImc s;
    QCOMPARE(s.windowTitle(), " Calcolo Indice di Massa Corporea");
    QCOMPARE(s.size(), QSize(730, 638));
    QCOMPARE(s.minimumSize(), s.maximumSize());
    QVERIFY(!(s.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(s.lblIstruzioni->text(),
             "Indicare il peso in kg e la statura in cm, quindi premere il pulsante per "
             "calcolare l'I.M.C. in base al sesso.");
    QCOMPARE(s.lblCampo01->text(), "Peso in kg:");
    QCOMPARE(s.lblCampo02->text(), "Statura in cm:");
    QCOMPARE(s.lblCampo03->text(), "I.M.C.");
    QCOMPARE(s.btnDonna->text(), "Calcola I.M.C. per donna");
    QCOMPARE(s.btnUomo->text(), "Calcola I.M.C. per uomo");
    QCOMPARE(s.btnAnnulla->text(), "Nuovo calcolo");
    QCOMPARE(s.btnChiudi->text(), "Chiudi");
    for (QLineEdit* f : {s.txtPeso, s.txtStatura, s.txtImc})
        QCOMPARE(f->font().pointSize(), 14);
    QCOMPARE(s.txtPeso->maxLength(), 8);
    QCOMPARE(s.txtStatura->maxLength(), 8);
    QVERIFY(s.txtImc->isReadOnly());
    QCOMPARE(s.txtImc->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(s.txtImc->palette().color(QPalette::Text), QColor(0x8B, 0, 0));
    QCOMPARE(s.repDonna->palette().color(QPalette::WindowText), QColor(0x8B, 0, 0));
    QCOMPARE(s.repUomo->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QVERIFY(!s.icoDonna->pixmap().isNull());
    QVERIFY(!s.icoUomo->pixmap().isNull());
    // Woman on the left, man on the right, each verdict under its own button.
    QVERIFY(s.icoDonna->x() < s.icoUomo->x());
    QVERIFY(s.btnDonna->y() > s.icoDonna->y() && s.repDonna->y() > s.btnDonna->y());
    QVERIFY(s.btnAnnulla->x() < s.btnChiudi->x());
}

// The ten sample indexes fall one in each of the woman's ten verdict bands, from below 17.5 to
// above 60. Each verdict is measured in its own label's font against that label's inner width, so
// a longer wording or a narrower label fails and names the offending verdict.
void TestBmiScreen::everyVerdictFitsOnOneLine() {
    TfrmImc s;
    using BodyMassIndex::Sex;
    for (const double index : {10.0, 18.0, 20.0, 26.0, 28.0, 33.0, 36.0, 45.0, 55.0, 70.0}) {
        for (const Sex sex : {Sex::Woman, Sex::Man}) {
            QLabel* label = sex == Sex::Woman ? s.repDonna : s.repUomo;
            const QString verdict = BodyMassIndex::verdict(index, sex);
            QVERIFY2(label->fontMetrics().horizontalAdvance(verdict) <= label->contentsRect().width(),
                     qPrintable(verdict));
        }
    }
}

// QTRY waits for focus to reach the weight field after activation. Seven Tabs then visit height,
// both compute buttons, the read-only index, new calculation and close, and wrap back to weight,
// so the labels and icons are never focus stops.
void TestBmiScreen::keyboardOrder() {
    TfrmImc* s = showScreen();
    QVERIFY(s);
    QTRY_COMPARE(QApplication::focusWidget(), s->txtPeso);
    const QList<QWidget*> order = {s->txtStatura, s->btnDonna,  s->btnUomo, s->txtImc,
                                   s->btnAnnulla, s->btnChiudi, s->txtPeso};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestBmiScreen::typingRules() {
    TfrmImc* s = showScreen();
    QVERIFY(s);
    QTRY_COMPARE(QApplication::focusWidget(), s->txtPeso);
    // Characters other than digits are dropped one by one: of "7a0,5 kg" only 7, 0 and 5 survive,
    // so a comma can never be typed.
    QTest::keyClicks(s->txtPeso, "7a0,5 kg");
    QCOMPARE(s->txtPeso->text(), "705");
    // The caret moves between 0 and 5, and Backspace removes the 0, turning 705 into 75.
    QTest::keyClick(s->txtPeso, Qt::Key_Left);
    QTest::keyClick(s->txtPeso, Qt::Key_Backspace);
    QCOMPARE(s->txtPeso->text(), "75");
    // Text committed by an input method goes through the same filter and is dropped entirely.
    QInputMethodEvent composed; // a dead key or an input method
    composed.setCommitString(u"½à"_qs);
    QApplication::sendEvent(s->txtPeso, &composed);
    QCOMPARE(s->txtPeso->text(), "75");
    // Eight characters is the length cap, so the ninth and tenth digits are lost.
    QTest::keyClicks(s->txtStatura, "1234567890");
    QCOMPARE(s->txtStatura->text(), "12345678");
}

// Values placed by putValues must still accept caret keys, typing, selection and cut, and paste
// bypasses the digit filter.
void TestBmiScreen::shownValuesTakeMovingAndClipboardKeys() {
    TfrmImc* s = showScreen("70", "175");
    QVERIFY(s);
    QTRY_COMPARE(QApplication::focusWidget(), s->txtPeso);
    // Whether the shown value is selected or the caret is at its start, End goes past it.
    QTest::keyClick(s->txtPeso, Qt::Key_End);
    QTest::keyClicks(s->txtPeso, "5");
    QCOMPARE(s->txtPeso->text(), "705");
    // Shift+Left selects the 5 just typed, and Ctrl+X moves it to the clipboard: 705 becomes 70
    // and the clipboard holds "5".
    QTest::keyClick(s->txtPeso, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(s->txtPeso, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(s->txtPeso->text(), "70");
    QCOMPARE(QApplication::clipboard()->text(), "5");
    // Pasted text is not checked.
    QApplication::clipboard()->setText("1,80");
    // Ctrl+A selects 175, so Ctrl+V replaces it whole with 1,80, a comma that typing would have
    // dropped.
    QTest::keyClick(s->txtStatura, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(s->txtStatura, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s->txtStatura->text(), "1,80");
}

// Return only moves focus, from weight to height to index, and on the index it stays put. No
// compute button fires, so the index stays empty, no warning is recorded and the window stays
// open.
void TestBmiScreen::enterMovesOnWithoutComputing() {
    TfrmImc* s = showScreen();
    QVERIFY(s);
    QTRY_COMPARE(QApplication::focusWidget(), s->txtPeso);
    QTest::keyClicks(s->txtPeso, "70");
    QTest::keyClick(s->txtPeso, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s->txtStatura);
    QTest::keyClicks(s->txtStatura, "175");
    QTest::keyClick(s->txtStatura, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s->txtImc);
    QTest::keyClick(s->txtImc, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s->txtImc);
    QVERIFY(s->txtImc->text().isEmpty());
    QVERIFY(env->messages.isEmpty());
    QVERIFY(s->isVisible());
}

// The warning column is empty when none is expected, and focus holds the objectName that must have
// focus after the warning. Index text uses a decimal comma: 70 kg at 175 cm gives 70 / 1.75² = 70
// / 3.0625 = 22.857…, shown as 22,86.
void TestBmiScreen::compute_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<bool>("woman");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("verdict");
    const QString norma = "IL TUO PESO E' NELLA NORMA!";
    QTest::newRow("70/175 man") << "70"
                                << "175" << false << ""
                                << ""
                                << "22,86" << norma;
    QTest::newRow("70/175 woman") << "70"
                                  << "175" << true << ""
                                  << ""
                                  << "22,86" << norma;
    // 79 / 3.0625 = 25.796…, shown rounded as 25,8 but still below the woman's 25.8 bound, so the
    // verdict stays the normal one.
    QTest::newRow("79/175 woman, shown 25,8") << "79"
                                              << "175" << true << ""
                                              << ""
                                              << "25,8" << norma;
    // 70 / 2² = 17.5 exactly, and a bound belongs to the band above it, so the verdict is
    // underweight rather than the lowest band.
    QTest::newRow("70/200 exactly 17.5") << "70"
                                         << "200" << true << ""
                                         << ""
                                         << "17,5"
                                         << "SEI SOTTOPESO!";
    // At 100 cm the index equals the weight, so these rows land exactly on the bounds 35, 40, 50
    // and 60 and show whole numbers without decimals.
    QTest::newRow("35/100") << "35"
                            << "100" << true << ""
                            << ""
                            << "35"
                            << "SEI GRAVEMENTE OBESA!";
    QTest::newRow("40/100") << "40"
                            << "100" << true << ""
                            << ""
                            << "40"
                            << "SEI PATOLOGICAMENTE OBESA!";
    QTest::newRow("50/100") << "50"
                            << "100" << true << ""
                            << ""
                            << "50"
                            << "SEI SUPER-OBESA!";
    QTest::newRow("60/100") << "60"
                            << "100" << true << ""
                            << ""
                            << "60"
                            << "LA TUA OBESITA' E' GRAVISSIMA!";
    // From 60 up, both sexes get the same wording.
    QTest::newRow("60/100 man") << "60"
                                << "100" << false << ""
                                << ""
                                << "60"
                                << "LA TUA OBESITA' E' GRAVISSIMA!";
    QTest::newRow("35/100 man") << "35"
                                << "100" << false << ""
                                << ""
                                << "35"
                                << "SEI GRAVEMENTE OBESO!";
    QTest::newRow("weight empty") << ""
                                  << "175" << true
                                  << "Attenzione: per calcolare l'I.M.C. è necessario indicare il peso in kg."
                                  << "txtPeso"
                                  << ""
                                  << "";
    // Zero weight and zero height each have a warning of their own, separate from the
    // missing-value one, and "000" still reads as zero.
    QTest::newRow("weight zero") << "0"
                                 << "175" << false << "Attenzione: il peso non può essere uguale a zero."
                                 << "txtPeso"
                                 << ""
                                 << "";
    QTest::newRow("height empty")
        << "70"
        << "" << true << "Attenzione: per calcolare l'I.M.C. è necessario indicare la statura in cm."
        << "txtStatura"
        << ""
        << "";
    QTest::newRow("height zero") << "70"
                                 << "000" << true << "Attenzione: la statura non può essere uguale a zero."
                                 << "txtStatura"
                                 << ""
                                 << "";
    // Values that are not numbers can only come from a card: they count as missing.
    QTest::newRow("weight not a number")
        << "abc"
        << "175" << true << "Attenzione: per calcolare l'I.M.C. è necessario indicare il peso in kg."
        << "txtPeso"
        << ""
        << "";
    // 1.75 uses a full stop, which the comma-only parse rejects, so it is reported as a missing
    // height.
    QTest::newRow("height not a number")
        << "70"
        << "1.75" << false << "Attenzione: per calcolare l'I.M.C. è necessario indicare la statura in cm."
        << "txtStatura"
        << ""
        << "";
    // 70,5 / 3.0625 = 23.020…, shown as 23,02. The comma can only arrive through putValues,
    // because typing drops it.
    QTest::newRow("decimal weight from a card") << "70,5"
                                                << "175" << true << ""
                                                << ""
                                                << "23,02" << norma;
}

// Clicks the chosen button once, then checks either that no message was recorded or that exactly
// one Warning with the screen's title was, and that focus moved to the named field. In both cases
// the other sex's label must be empty, the weight text unchanged and the window still open.
void TestBmiScreen::compute() {
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(bool, woman);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, verdict);
    TfrmImc* s = showScreen(weight, height);
    QVERIFY(s);
    QTest::mouseClick(woman ? s->btnDonna : s->btnUomo, Qt::LeftButton);
    if (message.isEmpty()) {
        QVERIFY(env->messages.isEmpty());
    } else {
        QCOMPARE(env->messages.size(), 1);
        QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
        QCOMPARE(env->messages[0].text, message);
        QCOMPARE(env->messages[0].title, " Calcolo Indice di Massa Corporea");
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    }
    // The index column is not fetched; QTEST reads it straight from the current row.
    QTEST(s->txtImc->text(), "index");
    QCOMPARE((woman ? s->repDonna : s->repUomo)->text(), verdict);
    QCOMPARE((woman ? s->repUomo : s->repDonna)->text(), QString());
    QCOMPARE(s->txtPeso->text(), weight); // the fields stay as they are
    QVERIFY(s->isVisible());
}

// 85 / 3.0625 = 27.755…, shown as 27,76. For a man that lies in 26.4–27.8 and for a woman in
// 27.3–32.3, so switching buttons alone changes the verdict. Each click writes its own label and
// empties the other one.
void TestBmiScreen::otherButtonReplacesTheVerdict() {
    TfrmImc* s = showScreen("79", "175");
    QVERIFY(s);
    QTest::mouseClick(s->btnDonna, Qt::LeftButton);
    QCOMPARE(s->repDonna->text(), "IL TUO PESO E' NELLA NORMA!");
    s->txtPeso->setText("85");
    QTest::mouseClick(s->btnUomo, Qt::LeftButton);
    QCOMPARE(s->txtImc->text(), "27,76");
    QCOMPARE(s->repUomo->text(), "SEI LEGGERMENTE SOVRAPPESO!");
    QCOMPARE(s->repDonna->text(), QString());
    QTest::mouseClick(s->btnDonna, Qt::LeftButton);
    QCOMPARE(s->repDonna->text(), "SEI SOVRAPPESO!");
    QCOMPARE(s->repUomo->text(), QString());
}

// computed clicks the woman's button and reports whether both the index and her verdict were
// filled, so the same inputs can be recomputed after each clearing step.
void TestBmiScreen::anyKeyEmptiesTheResults() {
    TfrmImc* s = showScreen("70", "175");
    QVERIFY(s);
    const auto computed = [&] {
        QTest::mouseClick(s->btnDonna, Qt::LeftButton);
        return !s->txtImc->text().isEmpty() && !s->repDonna->text().isEmpty();
    };
    QVERIFY(computed());
    // Typing 0 turns the height into 1750 and empties the results; Backspace restores 175, so the
    // next computation succeeds again.
    QTest::keyClicks(s->txtStatura, "0");
    QVERIFY(s->txtImc->text().isEmpty());
    QVERIFY(s->repDonna->text().isEmpty());
    QTest::keyClick(s->txtStatura, Qt::Key_Backspace);
    QVERIFY(computed());
    // A key the filter drops still counts as a key press and empties the results, even though the
    // weight text stays 70.
    QTest::keyClick(s->txtPeso, Qt::Key_A); // ignored, but still a key
    QCOMPARE(s->txtPeso->text(), "70");
    QVERIFY(s->txtImc->text().isEmpty());
    QVERIFY(s->repDonna->text().isEmpty());
    QVERIFY(computed());
    QTest::mouseClick(s->btnUomo, Qt::LeftButton);
    // Return only moves focus, yet it also empties the index and the man's verdict.
    QTest::keyClick(s->txtPeso, Qt::Key_Return);
    QVERIFY(s->txtImc->text().isEmpty());
    QVERIFY(s->repUomo->text().isEmpty());
}

// After computing for both sexes the index and the woman's verdict are filled. Nuovo calcolo must
// empty all three fields and both labels and put focus back on weight without closing the window.
void TestBmiScreen::newCalculationEmptiesEverything() {
    TfrmImc* s = showScreen("70", "175");
    QVERIFY(s);
    QTest::mouseClick(s->btnUomo, Qt::LeftButton);
    QTest::mouseClick(s->btnDonna, Qt::LeftButton);
    QTest::mouseClick(s->btnAnnulla, Qt::LeftButton);
    for (QLineEdit* f : {s->txtPeso, s->txtStatura, s->txtImc})
        QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
    QVERIFY(s->repDonna->text().isEmpty());
    QVERIFY(s->repUomo->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), s->txtPeso);
    QVERIFY(s->isVisible());
}

// Chiudi leaves the window not visible and records no message; the object stays owned by the
// fixture until cleanup.
void TestBmiScreen::closeButton() {
    TfrmImc* s = showScreen("70", "175");
    QVERIFY(s);
    QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
    QVERIFY(!s->isVisible());
    QVERIFY(env->messages.isEmpty());
}

// The checks run inside the whenModal callback while calculate is still open, and they copy what
// they read into locals. The dialog's parent must be the owner, putValues must have filled both
// fields, and the man's button must give 22,86. The null QPointer after calculate returns shows
// the dialog was deleted, not merely hidden.
void TestBmiScreen::openedModallyWithWeightAndHeight() {
    QWidget owner;
    owner.show();
    QPointer<TfrmImc> seen;
    QString weight, height, index;
    whenModal<TfrmImc>([&](TfrmImc* dialog) {
        seen = dialog;
        QVERIFY(seen->parent() == &owner);
        weight = seen->txtPeso->text();
        height = seen->txtStatura->text();
        QTest::mouseClick(seen->btnUomo, Qt::LeftButton);
        index = seen->txtImc->text();
        QTest::mouseClick(seen->btnChiudi, Qt::LeftButton);
    });
    TfrmImc::calculate(&owner, "70", "175");
    QCOMPARE(weight, "70");
    QCOMPARE(height, "175");
    QCOMPARE(index, "22,86");
    QVERIFY(seen.isNull());
}

QTEST_MAIN(TestBmiScreen)
#include "tst_bmiscreen.moc"
