/*
 * Tests the deadlines list end to end. Each test writes a member archive, lesson course files or
 * the certificate database into a new TestEnv, then asks Deadlines::collect or a TfrmScadenze
 * screen for rows. It compares the rows, through describe, as "kind|name|days" strings in the
 * order they come back. Cards and certificates are listed from 60 days past to 30 days ahead, and
 * unconfirmed lessons from today to 7 days ahead, sorted by days left. The screen tests register
 * widgets with Screens so that a double click can hand over to the member or course editor. init
 * and cleanup bracket every test so that the database timeout, the screen registry and the caller
 * targets start fresh.
 */
#include "CallerTargets.h"
#include "Deadlines.h"
#include "ExportBytes.h"
#include "Formats.h"
#include "LessonCards.h"
#include "MemberCards.h"
#include "Modal.h"
#include "PrintedReports.h"
#include "SchoolDatabase.h"
#include "Screens.h"
#include "TestEnv.h"
#include "TfrmAvvio.h"
#include "TfrmCorsi.h"
#include "TfrmScadenze.h"
#include "TfrmTiratori.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// The file name the member archive is written under; Deadlines reads the cards from it.
const QString kArchive = QStringLiteral("Archivio_Iscritti.pro");

// A member named `name` whose card expires on `expiry` (as typed), with a mobile and an e-mail.
TSchedaIscritto member(const QString& name, const QString& expiry,
                       const QString& mobile = QStringLiteral("333")) {
    TSchedaIscritto card = MemberCards::card(1);
    card.setValue(MemberRecord::Tiratore, name);
    card.setValue(MemberRecord::FineTes, expiry);
    card.setValue(MemberRecord::Cel, mobile);
    card.setValue(MemberRecord::Email, name.toLower() + QStringLiteral("@esempio.it"));
    return card;
}

// Joins the cards' encodings in list order, so a card's archive position is its list index plus
// one. That is the number setCertificateExpiry takes and lblPosizione shows.
QByteArray archiveOf(const QList<TSchedaIscritto>& cards) {
    QByteArray bytes;
    for (const TSchedaIscritto& card : cards)
        bytes += MemberRecord::encode(card);
    return bytes;
}

// The date is written as dd/MM/yyyy, the same form the course editor shows back in txtData.
TSchedaLezione lessonOn(const QDate& date, bool confirmed,
                        const QString& type = QStringLiteral("Principianti")) {
    TSchedaLezione lesson = LessonCards::lesson(1);
    lesson.Tipo = type;
    lesson.Data = date.toString(QStringLiteral("dd/MM/yyyy"));
    lesson.Confermata = LessonRecord::confirmedText(confirmed);
    return lesson;
}

// Reduces each row to its kind text, name and signed days left, so one QCOMPARE checks both
// content and order; negative days mean the date has passed.
QStringList describe(const QList<Deadlines::Row>& rows) {
    QStringList found;
    for (const Deadlines::Row& row : rows)
        found << QStringLiteral("%1|%2|%3").arg(Deadlines::kindText(row.kind), row.name).arg(row.days);
    return found;
}

} // namespace

// The deadlines: which cards, certificates and lessons fall due around today, counted on the start
// screen, listed most urgent first, and each one a double click away from its card.
class TestDeadlines final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windows_data();
    void windows();
    void missingCertificatesOnlyForValidCards();
    void lessonsOfEveryCourse();
    void unusableSourcesAreSaidAndTheRestListed();
    void bellCountsWhatIsDue();
    void screenListsCopiesAndOpensTheCard();
    void printExportAndListAgain();
    void lessonRowOpensItsCourse();

private:
    // A new TestEnv for each test function and data row, released last in cleanup after the
    // windows that use it are closed.
    std::unique_ptr<TestEnv> env;
};

void TestDeadlines::init() {
    env = std::make_unique<TestEnv>();
    // Shortens SchoolDatabase's busy wait while these tests run; cleanup sets it back to 5000.
    SchoolDatabase::setBusyTimeoutForTesting(200);
}

void TestDeadlines::cleanup() {
    closeAllWindows();
    Screens::unregisterAll();
    CallerTargets::clearAll();
    SchoolDatabase::setBusyTimeoutForTesting(5000);
    env.reset();
}

void TestDeadlines::windows_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("days");
    // Worked windows from 12/12/2026: 11/01/2027 is 30 days on and listed, while 12/01/2027 is 31
    // days on and not. 13/10/2026 is 60 days back (18 days left in October, 30 in November, 12 in
    // December) and listed, while 12/10/2026 is 61 days back and not. Unlisted rows carry days 0,
    // which is never read.
    const QDate today(2026, 12, 12);
    QTest::newRow("yesterday") << today << "11/12/2026" << true << -1;
    QTest::newRow("today") << today << "12/12/2026" << true << 0;
    QTest::newRow("in 30 days") << today << "11/01/2027" << true << 30;
    QTest::newRow("in 31 days") << today << "12/01/2027" << false << 0;
    QTest::newRow("60 days ago") << today << "13/10/2026" << true << -60;
    QTest::newRow("61 days ago") << today << "12/10/2026" << false << 0;
    // 15/02/2028 to 29/02/2028 is 14 days, so the leap day must parse. 31/02/2027 does not exist
    // and, like the empty text, is not a usable date.
    QTest::newRow("29/02 of a leap year") << QDate(2028, 2, 15) << "29/02/2028" << true << 14;
    QTest::newRow("31/02") << today << "31/02/2027" << false << 0;
    QTest::newRow("empty") << today << "" << false << 0;
}

// The same windows for a membership card and for a medical certificate.
void TestDeadlines::windows() {
    QFETCH(QDate, today);
    QFETCH(QString, expiry);
    QFETCH(bool, listed);
    QFETCH(int, days);
    // With the default Choice the card is listed as Tessera, and no missing-certificate row
    // appears even while the card is valid, so that kind is off by default.
    env->writeFile(kArchive, archiveOf({member(QStringLiteral("Rossi Anna"), expiry)}));
    Deadlines::Found found = Deadlines::collect(Deadlines::Choice{}, today);
    QCOMPARE(describe(found.rows),
             listed ? QStringList{QStringLiteral("Tessera|Rossi Anna|%1").arg(days)} : QStringList{});
    // A text that does not parse as a date is counted in skippedCards instead of being listed; the
    // certificate half below needs a real date, so it stops here.
    const bool date = !Formats::parseDate(expiry).isNull();
    QCOMPARE(found.skippedCards, date ? 0 : 1);
    if (!date)
        return;

    // The card valid for long, the certificate on that date.
    env->writeFile(kArchive, archiveOf({member(QStringLiteral("Rossi Anna"), QStringLiteral("31/12/2030"))}));
    // The card's expiry is far out, so only the certificate can fall in the window; the
    // certificate is keyed by archive position 1.
    SchoolDatabase().setCertificateExpiry(1, Formats::parseDate(expiry));
    found = Deadlines::collect(Deadlines::Choice{}, today);
    QCOMPARE(describe(found.rows),
             listed ? QStringList{QStringLiteral("Certificato medico|Rossi Anna|%1").arg(days)}
                    : QStringList{});
}

void TestDeadlines::missingCertificatesOnlyForValidCards() {
    env->writeFile(kArchive,
                   archiveOf({member(QStringLiteral("Valida"), QStringLiteral("31/12/2030")),
                              member(QStringLiteral("Scaduta"), QStringLiteral("01/01/2020")),
                              member(QStringLiteral("Senza data"), QString()),
                              member(QStringLiteral("Con certificato"), QStringLiteral("31/12/2030"))}));
    // Only position 4 gets a certificate. Of the other three, only Valida has a card still valid
    // on 12/12/2026 (Scaduta has expired and Senza data has no date), so only Valida is reported.
    SchoolDatabase().setCertificateExpiry(4, QDate(2030, 1, 1));
    Deadlines::Choice choice;
    choice.missingCertificates = true;
    const Deadlines::Found found = Deadlines::collect(choice, QDate(2026, 12, 12));
    QCOMPARE(describe(found.rows), QStringList{QStringLiteral("Certificato mancante|Valida|0")});
    // A missing certificate has no date: the row's date is invalid and its days are 0.
    QVERIFY(!found.rows.first().date.isValid());
}

void TestDeadlines::lessonsOfEveryCourse() {
    const QDate today(2026, 12, 12);
    // Five lessons in one course. Only unconfirmed lessons from today to 7 days ahead are due, so
    // Confermata, Troppo avanti (8 days) and Ieri (-1 day) drop out.
    env->writeFile(
        QStringLiteral("Salsa.gym"),
        LessonRecord::encode(lessonOn(today.addDays(7), false, QStringLiteral("Ultima"))) +
            LessonRecord::encode(lessonOn(today, false, QStringLiteral("Oggi"))) +
            LessonRecord::encode(lessonOn(today, true, QStringLiteral("Confermata"))) +
            LessonRecord::encode(lessonOn(today.addDays(8), false, QStringLiteral("Troppo avanti"))) +
            LessonRecord::encode(lessonOn(today.addDays(-1), false, QStringLiteral("Ieri"))));
    env->writeFile(QStringLiteral("Tango.gym"), LessonRecord::encode(lessonOn(today.addDays(3), false)));
    Deadlines::Choice choice;
    choice.cards = choice.certificates = false;
    const Deadlines::Found found = Deadlines::collect(choice, today);
    // Rows from both courses merge by days left. The name is the course file's base name, then the
    // lesson type.
    QCOMPARE(describe(found.rows), (QStringList{"Lezione da confermare|Salsa - Oggi|0",
                                                "Lezione da confermare|Tango - Principianti|3",
                                                "Lezione da confermare|Salsa - Ultima|7"}));
    // courseFile is the full path inside the environment, and position is the lesson's 1-based
    // index in its file: Ultima was written first.
    QCOMPARE(found.rows.at(1).courseFile, env->file(QStringLiteral("Tango.gym")));
    QCOMPARE(found.rows.at(2).position, 1);
}

void TestDeadlines::unusableSourcesAreSaidAndTheRestListed() {
    const QDate today(2026, 12, 12);
    env->writeFile(kArchive, archiveOf({member(QStringLiteral("Rossi Anna"), QStringLiteral("20/12/2026"))}));
    // 4096 bytes of 'x' in place of the database make the certificates unreadable, and Salsa.gym
    // is a link to a path that does not exist.
    env->writeFile(SchoolDatabase::fileName(), QByteArray(4096, 'x'));
    env->writeFile(QStringLiteral("Tango.gym"), LessonRecord::encode(lessonOn(today, false)));
    QVERIFY(
        QFile::link(QStringLiteral("/nessuna/cartella/Salsa.gym"), env->file(QStringLiteral("Salsa.gym"))));

    // The screen collects rows on construction. The readable sources still give Tango's lesson
    // today (0 days) and the card due 20/12/2026 (8 days), and lblSaltate names each source left
    // out.
    TfrmScadenze screen(nullptr);
    QCOMPARE(describe(screen.rows()),
             (QStringList{"Lezione da confermare|Tango - Principianti|0", "Tessera|Rossi Anna|8"}));
    QCOMPARE(screen.lblSaltate->text(),
             QStringLiteral(
                 "I certificati medici non sono in elenco: il file Velvanta.db è danneggiato. Corsi non "
                 "leggibili: Salsa."));
    // Reading a damaged database leaves its bytes unchanged.
    QCOMPARE(env->readFile(SchoolDatabase::fileName()), QByteArray(4096, 'x'));
}

void TestDeadlines::bellCountsWhatIsDue() {
    // A is due in 8 days and C passed 11 days ago; B lies beyond 30 days, so the bell counts 2.
    env->writeFile(kArchive, archiveOf({member(QStringLiteral("A"), QStringLiteral("20/12/2026")),
                                        member(QStringLiteral("B"), QStringLiteral("31/12/2030")),
                                        member(QStringLiteral("C"), QStringLiteral("01/12/2026"))}));
    TfrmAvvio start;
    start.show();
    QTRY_COMPARE(start.lblScadenze->text(), QStringLiteral("2"));

    // Counted again each time the start screen is shown.
    env->writeFile(kArchive, archiveOf({member(QStringLiteral("B"), QStringLiteral("31/12/2030"))}));
    start.hide();
    start.show();
    // With nothing due the label is empty rather than "0"; QTRY waits because the count appears
    // only after show.
    QTRY_COMPARE(start.lblScadenze->text(), QString());
}

void TestDeadlines::screenListsCopiesAndOpensTheCard() {
    env->writeFile(kArchive,
                   archiveOf({member(QStringLiteral("Bianchi Ugo"), QStringLiteral("31/12/2030")),
                              member(QStringLiteral("Rossi Anna"), QStringLiteral("20/12/2026")),
                              member(QStringLiteral("Neri Sara"), QStringLiteral("10/12/2026"), "333")}));
    // Rossi Anna (position 2) gets a certificate due 14/12, two days out, so she has two rows;
    // Bianchi's card lies beyond the window.
    SchoolDatabase().setCertificateExpiry(2, QDate(2026, 12, 14));
    QWidget start;
    TfrmTiratori editor;
    Screens::registerScreen(Screen::Avvio, &start, false);
    Screens::registerScreen(Screen::Tiratori, &editor, false);
    Screens::show(Screen::Avvio);

    TfrmScadenze screen(&start);
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Scadenze"));
    QCOMPARE(screen.grdScadenze->columnCount(), 6);
    QCOMPARE(screen.grdScadenze->horizontalHeaderItem(5)->text(), QStringLiteral("E-mail"));
    // Sorted by days: Neri's card at -2, Rossi's certificate at 2, Rossi's card at 8. Column 2
    // holds the date and column 3 the signed days.
    QCOMPARE(describe(screen.rows()), (QStringList{"Tessera|Neri Sara|-2", "Certificato medico|Rossi Anna|2",
                                                   "Tessera|Rossi Anna|8"}));
    QCOMPARE(screen.grdScadenze->item(0, 2)->text(), QStringLiteral("10/12/2026"));
    QCOMPARE(screen.grdScadenze->item(0, 3)->text(), QStringLiteral("-2"));

    // Each number and address once, for the phone group and the mail.
    screen.btnCopiaCellulari->click();
    // Every listed member has mobile 333, so the phone copy holds it once. The mail copy lists
    // Rossi once despite her two rows, one address per line.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("333"));
    screen.btnCopiaEmail->click();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("neri sara@esempio.it\nrossi anna@esempio.it"));

    // A window remembered for the school.
    screen.spnGiorniFuturi->setValue(1);
    emit screen.spnGiorniFuturi->editingFinished();
    QCOMPARE(describe(screen.rows()), QStringList{"Tessera|Neri Sara|-2"});
    QCOMPARE(Deadlines::storedChoice().futureDays, 1);
    screen.spnGiorniFuturi->setValue(30);
    emit screen.spnGiorniFuturi->editingFinished();

    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Double-clicking Rossi's certificate row hides the list and opens the member editor on her
    // card at position 2, with the certificate date filled in.
    const QRect cell = screen.grdScadenze->visualItemRect(screen.grdScadenze->item(1, 1));
    QTest::mouseClick(screen.grdScadenze->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(screen.grdScadenze->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(!screen.isVisible());
    QTRY_VERIFY(editor.isVisible());
    QCOMPARE(editor.lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(editor.txtTiratore->text(), QStringLiteral("Rossi Anna"));
    QCOMPARE(editor.txtScadCertificato->text(), QStringLiteral("14/12/2026"));
}

// Through the list printout and the spreadsheet writer; a card another computer saved meanwhile
// shows once the list is read again.
void TestDeadlines::printExportAndListAgain() {
    env->writeFile(kArchive, archiveOf({member(QStringLiteral("Neri Sara"), QStringLiteral("10/12/2026"))}));
    TfrmScadenze screen(nullptr);
    // Neri's card is the single row, and the printed title carries today's date, 12/12/2026.
    screen.btnStampa->click();
    QCOMPARE(env->prints().printed.size(), 1);
    QCOMPARE(env->prints().printed.first().report.texts(QStringLiteral("txtTitolo")),
             QStringList{QStringLiteral("Scadenze al 12/12/2026")});
    QVERIFY(env->prints()
                .printed.first()
                .report.texts(QStringLiteral("txtRiepilogo"))
                .join(u' ')
                .contains(QStringLiteral("Neri Sara")));

    // Answers the export's confirmation prompts in order, yes and then no. The written file must
    // equal, byte for byte, the spreadsheet built from this six-column definition with its widths
    // and the one row.
    env->confirmAnswers = {true, false};
    screen.btnEsporta->click();
    const SpreadsheetDefinition definition{QStringLiteral("Scadenze.xls"),
                                           QStringLiteral("Scadenze"),
                                           {{QStringLiteral("Tipo"), 150},
                                            {QStringLiteral("Nome"), 250},
                                            {QStringLiteral("Data"), 85},
                                            {QStringLiteral("Giorni"), 55},
                                            {QStringLiteral("Cellulare"), 110},
                                            {QStringLiteral("E-mail"), 140}}};
    const ExportBytes::ListRows expected(
        {{QStringLiteral("Tessera"), QStringLiteral("Neri Sara"), QStringLiteral("10/12/2026"),
          QStringLiteral("-2"), QStringLiteral("333"), QStringLiteral("neri sara@esempio.it")}});
    const QByteArray written = env->readFile(QStringLiteral("Scadenze.xls"));
    QVERIFY(written.startsWith(ExportBytes::head("Scadenze")));
    QCOMPARE(written, SpreadsheetDocument::bytes(definition, expected));

    env->writeFile(kArchive, archiveOf({member(QStringLiteral("Neri Sara"), QStringLiteral("10/12/2026")),
                                        member(QStringLiteral("Verdi Ugo"), QStringLiteral("13/12/2026"))}));
    // Rows are read once, so a change to the archive on disk shows only after Aggiorna; here it
    // adds Verdi Ugo, due tomorrow.
    QCOMPARE(screen.rows().size(), 1);
    screen.btnAggiorna->click();
    QCOMPARE(describe(screen.rows()), (QStringList{"Tessera|Neri Sara|-2", "Tessera|Verdi Ugo|1"}));
}

void TestDeadlines::lessonRowOpensItsCourse() {
    const QDate today(2026, 12, 12);
    // The lesson 9 days ahead is past the 7-day lesson window; the one 2 days ahead is at position
    // 2 in the file.
    env->writeFile(QStringLiteral("Tango.gym"), LessonRecord::encode(lessonOn(today.addDays(9), false)) +
                                                    LessonRecord::encode(lessonOn(today.addDays(2), false)));
    QWidget start;
    TfrmCorsi corsi;
    Screens::registerScreen(Screen::Avvio, &start, false);
    Screens::registerScreen(Screen::Corsi, &corsi, false);
    Screens::show(Screen::Avvio);
    TfrmScadenze screen(&start);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(describe(screen.rows()), QStringList{"Lezione da confermare|Tango - Principianti|2"});
    const QRect cell = screen.grdScadenze->visualItemRect(screen.grdScadenze->item(0, 0));
    QTest::mouseClick(screen.grdScadenze->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(screen.grdScadenze->viewport(), Qt::LeftButton, {}, cell.center());
    // The course editor replaces the start screen, opened on Tango's file at that lesson: position
    // 2, date 14/12/2026.
    QTRY_VERIFY(corsi.isVisible());
    QVERIFY(!start.isVisible());
    QCOMPARE(corsi.courseFilePath(), env->file(QStringLiteral("Tango.gym")));
    QCOMPARE(corsi.courseName(), QStringLiteral("Tango"));
    QCOMPARE(corsi.lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(corsi.txtData->text(), QStringLiteral("14/12/2026"));
}

QTEST_MAIN(TestDeadlines)
#include "tst_deadlines.moc"
