/*
 * Tests the lesson search screen TfrmTrovaLezioni and the unconfirmed lessons screen
 * TfrmDaConfermare, both opened over the course file of the lesson editor that init creates.
 * writeCourse fills that file with encoded cards built by the local lesson helper. types reads the
 * listed lessons back from the first 34 columns of each row. The tests cover the row format, how
 * filters match, focus order, and failures on a file that cannot be opened. They also cover how a
 * double click loads a card into the editor, which happens only when the caller token is exactly
 * "corsi".
 */
#include "CallerTargets.h"
#include "LessonCards.h"
#include "LessonRecord.h"
#include "LessonRows.h"
#include "ListClicks.h"
#include "Modal.h"
#include "ParticipantsMemo.h"
#include "RecordRows.h"
#include "Screens.h"
#include "SummaryRows.h"
#include "TestEnv.h"
#include "TfrmCorsi.h"
#include "TfrmDaConfermare.h"
#include "TfrmTrovaLezioni.h"
#include "TypeText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

// Lets TSchedaLezione be used as a data column in lessonRow_data.
Q_DECLARE_METATYPE(TSchedaLezione)

namespace {

// Compared exactly with the box text, including its line breaks, which are written as LF then CR
// pairs.
const QString kFailure =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                   "programma.");

// Every card shares the same date, times, instructor, participant and location. Tests change
// single fields so that filters and lookups can tell the cards apart.
TSchedaLezione lesson(const QString& tipo, const QString& confermata = QStringLiteral("No")) {
    TSchedaLezione c;
    c.Tipo = tipo;
    c.Data = QStringLiteral("12/05/2027");
    c.OraInizio = QStringLiteral("20:00");
    c.OraFine = QStringLiteral("21:30");
    c.Istruttore = QStringLiteral("Anna Neri");
    c.Partecipanti = QStringLiteral("Rossi Mario (cel. 333)");
    c.Totale = QStringLiteral("1");
    c.Location = QStringLiteral("Sala A");
    c.Note = QString();
    c.Confermata = confermata;
    return c;
}

// The first 34 columns of a row hold the type padded with blanks, as lessonRow shows, so trimming
// them gives the type.
QStringList types(const SummaryListScreen& screen) {
    QStringList result;
    for (const QString& row : screen.rows())
        result.append(row.left(34).trimmed());
    return result;
}

} // namespace

// The lesson search and the unconfirmed lessons over the open course of the lesson card editor.
class TestLessonSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lessonRow_data();
    void lessonRow();
    void filters_data();
    void filters();
    void searchScreenAndFailure();
    void doubleClickShowsTheLaterEqualCard();
    void unconfirmedInFileOrder();
    void editorButtonsOpenTheScreens();

private:
    // Overwrites the course file with the cards back to back in list order, so a card's position
    // is its list index plus one.
    void writeCourse(const QList<TSchedaLezione>& cards);

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> avvio;
    std::unique_ptr<TfrmCorsi> corsi;
};

void TestLessonSearch::init() {
    env = std::make_unique<TestEnv>();
    avvio = std::make_unique<QWidget>();
    // The course name carries blanks that the unconfirmed screen's print title drops.
    corsi = LessonCards::openLessonEditor(*avvio, env->file("Salsa.gym"), QStringLiteral("  Salsa cubana "));
    QVERIFY(corsi->isActiveWindow());
}

void TestLessonSearch::cleanup() {
    closeAllWindows();
    Screens::unregisterAll();
    // CallerTargets is cleared as well, because double clicks here load cards into the editor
    // through it.
    CallerTargets::clearAll();
    corsi.reset();
    avvio.reset();
    env.reset();
}

void TestLessonSearch::writeCourse(const QList<TSchedaLezione>& cards) {
    QByteArray bytes;
    for (const TSchedaLezione& c : cards)
        bytes += LessonRecord::encode(c);
    env->writeFile("Salsa.gym", bytes);
}

void TestLessonSearch::lessonRow_data() {
    QTest::addColumn<TSchedaLezione>("card");
    QTest::addColumn<QString>("row");
    // The type is trimmed and padded to 34 columns, 12 characters plus 22 blanks. The instructor
    // is padded to 30 columns before the next two blanks.
    QTest::newRow("padded") << lesson(QStringLiteral(" Salsa cubana "))
                            << QStringLiteral("Salsa cubana") + QString(22, u' ') +
                                   QStringLiteral(
                                       "  Data: 12/05/2027  Ora inizio: 20:00  Ora fine: 21:30  Istruttore: "
                                       "Anna Neri                       Tot. presenti: 1");
    // A 35-character type is cut to 34 columns, the total " 12 " is trimmed, and an empty
    // instructor still takes 30 blanks.
    TSchedaLezione longType = lesson(QStringLiteral("T").repeated(34) + QStringLiteral("X"));
    longType.Totale = QStringLiteral(" 12 ");
    longType.Istruttore = QString();
    QTest::newRow("cut at 34, total trimmed")
        << longType
        << QStringLiteral("T").repeated(34) +
               QStringLiteral("  Data: 12/05/2027  Ora inizio: 20:00  Ora fine: 21:30  Istruttore: ") +
               QString(30, u' ') + QStringLiteral("  Tot. presenti: 12");
}

void TestLessonSearch::lessonRow() {
    QFETCH(TSchedaLezione, card);
    QFETCH(QString, row);
    const QByteArray bytes = LessonRecord::encode(card);
    const QString built = rowOf(LessonRows::appendRow, bytes.constData());
    QCOMPARE(built, row);
    // The fixed widths put the totals label at column 135 counted from 1, which is 133 plus 2.
    QCOMPARE(built.indexOf(QStringLiteral("Tot. presenti: ")) + 1, 133 + 2);
}

void TestLessonSearch::filters_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box2");
    QTest::addColumn<QString>("typed2");
    QTest::addColumn<QStringList>("listed");
    // With no filter every card is listed, sorted by type, although the file holds them in a
    // different order.
    QTest::newRow("none") << "txtTipo"
                          << ""
                          << ""
                          << "" << QStringList{"Bachata", "Salsa", "Salsa cubana", "Tango"};
    // Letter case is ignored for plain letters, and the text may appear anywhere in the field.
    QTest::newRow("part of type") << "txtTipo"
                                  << "SAL"
                                  << ""
                                  << "" << QStringList{"Salsa", "Salsa cubana"};
    // Both filled boxes must match. Another card's instructor also matches, but its notes do not.
    QTest::newRow("instructor and notes") << "txtIstruttore"
                                          << "anna"
                                          << "txtNote"
                                          << "PROVA" << QStringList{"Salsa cubana"};
    // A leading blank is kept, so only an instructor with a blank before the match qualifies.
    QTest::newRow("leading blank") << "txtIstruttore"
                                   << " anna"
                                   << ""
                                   << "" << QStringList{"Tango"};
    // A box holding only blanks is ignored, so the date box alone decides, and the card from
    // another month drops out.
    QTest::newRow("blanks only") << "txtNote"
                                 << "  "
                                 << "txtData"
                                 << "/05/" << QStringList{"Bachata", "Salsa", "Tango"};
    // Case folding does not reach the accented letter, so capital È misses the note that starts
    // with small è.
    QTest::newRow("capital È") << "txtNote" << QStringLiteral("È") << ""
                               << "" << QStringList{};
    QTest::newRow("small è") << "txtNote" << QStringLiteral("è") << ""
                             << "" << QStringList{"Bachata"};
    // The participant filter searches every line of the field, here matching the second one.
    QTest::newRow("participants and start") << "txtPartecipanti"
                                            << "bianchi"
                                            << "txtOraInizio"
                                            << "21:" << QStringList{"Tango"};
}

void TestLessonSearch::filters() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, box2);
    QFETCH(QString, typed2);
    QFETCH(QStringList, listed);
    TSchedaLezione salsa = lesson("Salsa");
    salsa.Istruttore = QStringLiteral("Marco");
    TSchedaLezione cubana = lesson("Salsa cubana");
    cubana.Note = QStringLiteral("Lezione di prova");
    cubana.Data = QStringLiteral("01/06/2027");
    TSchedaLezione tango = lesson("Tango");
    tango.Istruttore = QStringLiteral("Rosa Anna");
    tango.OraInizio = QStringLiteral("21:15");
    tango.Partecipanti = QStringLiteral("Verdi Ugo\r\nBianchi Lia");
    TSchedaLezione bachata = lesson("Bachata");
    bachata.Note = QStringLiteral("è piena");
    writeCourse({tango, salsa, cubana, bachata});

    TfrmTrovaLezioni screen(corsi.get(), corsi->courseFilePath());
    screen.show();
    typeText(screen.findChild<QLineEdit*>(box), typed);
    if (!box2.isEmpty())
        typeText(screen.findChild<QLineEdit*>(box2), typed2);
    QTest::mouseClick(screen.btnCerca, Qt::LeftButton);
    QCOMPARE(types(screen), listed);
    // The count in the label equals the number of listed rows.
    QCOMPARE(screen.lblTrovate->text(),
             QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(listed.size()));
}

void TestLessonSearch::searchScreenAndFailure() {
    TfrmTrovaLezioni screen(corsi.get(), corsi->courseFilePath());
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Trova lezioni in archivio"));
    QCOMPARE(screen.printTitle(), QStringLiteral("Riepilogo lezioni programmate"));
    QTRY_COMPARE(QApplication::focusWidget(), screen.txtTipo);
    const QStringList cycle{"txtTipo",      "txtIstruttore",   "txtData",
                            "txtOraInizio", "txtPartecipanti", "txtNote"};
    const QStringList frames{"effTipo",      "effIstruttore",   "effData",
                             "effOraInizio", "effPartecipanti", "effNote"};
    // The loop runs one step past the last box, so Enter on the last box must move focus back to
    // the first. Each box's frame must be visible while that box has focus.
    for (int i = 0; i <= cycle.size(); ++i) {
        const int at = i % int(cycle.size());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), cycle[at]);
        QTRY_VERIFY(screen.findChild<QWidget*>(frames[at])->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    }

    // A course file that cannot be opened: the box, and the filter panel stays.
    TfrmTrovaLezioni broken(corsi.get(), env->file("nessuna/cartella/Salsa.gym"));
    broken.show();
    QTest::mouseClick(broken.btnCerca, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    // The failure box is a Plain message, not a warning.
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env->lastText(), kFailure);
    // The filter panel stays visible after the failure.
    QVERIFY(broken.panAvvio->isVisible());

    // A missing course file is created empty.
    TfrmTrovaLezioni fresh(corsi.get(), env->file("Nuovo.gym"));
    fresh.show();
    QTest::mouseClick(fresh.btnCerca, Qt::LeftButton);
    QVERIFY(QFile::exists(env->file("Nuovo.gym")));
    QCOMPARE(fresh.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));
}

void TestLessonSearch::doubleClickShowsTheLaterEqualCard() {
    TSchedaLezione first = lesson("Salsa", QStringLiteral("No"));
    TSchedaLezione later = lesson("Salsa", QStringLiteral("Sì"));
    later.Location = QStringLiteral("Sala B");
    later.Note = QStringLiteral("ultima");
    // Apart from confirmation, location and notes, the two Salsa cards are equal, so their rows
    // read the same.
    writeCourse({lesson("Tango"), first, later});
    TfrmTrovaLezioni screen(corsi.get(), corsi->courseFilePath());
    // lblMemory carries the caller token. With exactly "corsi", a double click loads the card into
    // the editor and hides the screen.
    screen.lblMemory->setText(QStringLiteral("corsi"));
    screen.show();
    QTest::mouseClick(screen.btnCerca, Qt::LeftButton);
    QCOMPARE(types(screen), (QStringList{"Salsa", "Salsa", "Tango"}));
    doubleClick(screen, 0);
    QVERIFY(!screen.isVisible());
    // Row 0 loads position 3, the later of the two equal cards, with its location and its ticked
    // box.
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(corsi->txtLocation->text(), QStringLiteral("Sala B"));
    QVERIFY(corsi->chkConfermata->isChecked());

    // Without the "corsi" token nothing is shown.
    corsi->lblPosizione->clear();
    TfrmTrovaLezioni other(corsi.get(), corsi->courseFilePath());
    // With a leading blank the token no longer matches, so the position label stays empty.
    other.lblMemory->setText(QStringLiteral(" corsi"));
    other.show();
    QTest::mouseClick(other.btnCerca, Qt::LeftButton);
    doubleClick(other, 2);
    QVERIFY(corsi->lblPosizione->text().isEmpty());
}

void TestLessonSearch::unconfirmedInFileOrder() {
    TSchedaLezione odd = lesson("Strano", QStringLiteral("Forse"));
    TSchedaLezione confirmedTwin = lesson("Zumba", QStringLiteral("Sì"));
    confirmedTwin.Location = QStringLiteral("Sala Z");
    writeCourse({lesson("Zumba"), lesson("Bachata", QStringLiteral("Sì")), odd,
                 lesson("Afro", QStringLiteral("No")), confirmedTwin});
    // The screen fills its list as it opens, without any search click.
    TfrmDaConfermare screen(corsi.get(), corsi->courseFilePath(), corsi->courseName());
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Only cards whose confirmation is exactly No are listed, kept in file order rather than
    // sorted. The card marked with another value is left out.
    QCOMPARE(types(screen), (QStringList{"Zumba", "Afro"}));
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Riepilogo lezioni da confermare"));
    QCOMPARE(screen.printTitle(), QStringLiteral("Lezioni da confermare per Salsa cubana"));
    // This screen has no count label.
    QCOMPARE(screen.lblTrovate, nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), screen.txtTrova);
    // The lookup runs over every card: the confirmed twin later in the file wins.
    doubleClick(screen, 0);
    // The editor shows position 5, the confirmed twin, rather than position 1.
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("5"));
    QCOMPARE(corsi->txtLocation->text(), QStringLiteral("Sala Z"));
}

void TestLessonSearch::editorButtonsOpenTheScreens() {
    writeCourse({lesson("Salsa"), lesson("Tango", QStringLiteral("Sì"))});
    QString caller;
    QStringList unconfirmed;
    bool owned = false;
    // The handler runs while the modal screen is open. Row 1 is Tango in the type-sorted list, so
    // position 2 is loaded.
    whenModal<TfrmTrovaLezioni>([&](TfrmTrovaLezioni* s) {
        caller = s->lblMemory->text();
        owned = s->parentWidget() == corsi.get();
        QTest::mouseClick(s->btnCerca, Qt::LeftButton);
        doubleClick(*s, 1);
    });
    QTest::mouseClick(corsi->cmdTrova, Qt::LeftButton);
    QCOMPARE(caller, QStringLiteral("corsi"));
    QVERIFY(owned);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("2"));

    whenModal<TfrmDaConfermare>([&](TfrmDaConfermare* s) {
        // Only Salsa is unconfirmed, so one row is expected.
        unconfirmed = s->rows();
        owned = s->parentWidget() == corsi.get();
        s->btnChiudi->click();
    });
    QTest::mouseClick(corsi->cmdDaConfermare, Qt::LeftButton);
    QVERIFY(owned);
    QCOMPARE(unconfirmed.size(), 1);
    // Once closed, no summary list screen remains a child of the editor.
    QVERIFY(corsi->findChildren<SummaryListScreen*>().isEmpty());
}

QTEST_MAIN(TestLessonSearch)
#include "tst_lessonsearch.moc"
