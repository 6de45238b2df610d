/*
 * Tests the lesson card printout started from the lesson editor, which init opens over a course
 * file in a fresh test environment. Each test clicks the preview or print tool and drives the
 * modal screen with whenModal or clickThroughDialog. It then checks what the environment's print
 * service recorded: the request kind, and the prepared report's pages and laid items, looked up by
 * name with itemsNamed. kFilled and kParticipants hold the sheet positions that those items must
 * be clipped to. A failure injected through failPrinting must produce exactly one warning message
 * and no recorded report.
 */
#include "LessonCards.h"
#include "Modal.h"
#include "ParticipantsMemo.h"
#include "PrintService.h"
#include "PrintedReports.h"
#include "ReportTemplate.h"
#include "Screens.h"
#include "TestEnv.h"
#include "TfrmCorsi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Every filled memo of the page: its place on the sheet (no margins).
struct Place {
    QString name;
    // Compared exactly with each laid item's clip rectangle, and it must also contain the centre
    // of the item's own rectangle.
    QRectF rect;
};

// Each entry must match exactly one laid item. everyValueAtItsPlace walks this list, so a new memo
// added here also needs an entry in that test's expected map, or its text is compared with an
// empty string.
const QList<Place> kFilled = {
    {QStringLiteral("lblNome"), QRectF(10, 10.4, 163, 3.4)},
    {QStringLiteral("txtPagina"), QRectF(175, 10.4, 25, 3.4)},
    {QStringLiteral("txtTipo"), QRectF(39, 17.2, 110, 3.8)},
    {QStringLiteral("txtData"), QRectF(168, 17.2, 29, 3.8)},
    {QStringLiteral("txtOraInizio"), QRectF(35, 24.8, 14, 3.8)},
    {QStringLiteral("txtOraFine"), QRectF(75, 24.8, 14, 3.8)},
    {QStringLiteral("txtLocation"), QRectF(115, 24.8, 82, 3.8)},
    {QStringLiteral("txtIstruttore"), QRectF(40, 267.2, 93, 3.8)},
    {QStringLiteral("txtTotale"), QRectF(169, 267.2, 29, 3.8)},
    {QStringLiteral("txtNote"), QRectF(12, 283, 186, 3.8)},
};

// Area of the participant lines. The first line starts at its top, and in
// participantsAreClippedToTheirArea every line must stay inside it, within 1e-6, and carry it as
// its clip.
const QRectF kParticipants(13, 42, 184, 217.8);

} // namespace

// The lesson card printout: its two screens, the page filled from the editor, failures.
class TestLessonPrintout : public QObject {
    Q_OBJECT
private slots:
    // QVERIFY here fails the test at once if the editor did not become the active window, since
    // every test then clicks the editor's tools.
    void init();
    // Windows are closed and screens unregistered first. The editor is then released before the
    // widget it was opened over, and both before the environment whose file they use.
    void cleanup();
    void screensLookAsDesigned_data();
    void screensLookAsDesigned();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void everyValueAtItsPlace();
    void newLessonPrintsDefaults();
    void participantsAreClippedToTheirArea();
    void failureIsWarnedAndTheScreenCloses_data();
    void failureIsWarnedAndTheScreenCloses();

private:
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> avvio;
    std::unique_ptr<TfrmCorsi> corsi;
};

void TestLessonPrintout::init() {
    env = std::make_unique<TestEnv>();
    avvio = std::make_unique<QWidget>();
    corsi =
        LessonCards::openLessonEditor(*avvio, env->file("Salsa cubana.gym"), QStringLiteral("Salsa cubana"));
    QVERIFY(corsi->isActiveWindow());
}

void TestLessonPrintout::cleanup() {
    closeAllWindows();
    Screens::unregisterAll();
    corsi.reset();
    avvio.reset();
    env.reset();
}

// One row per tool. Each row holds the screen class name, the caption with its leading blank, and
// the label of the main button.
void TestLessonPrintout::screensLookAsDesigned_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("mainButton");
    QTest::newRow("preview") << "cmdAnteprima"
                             << "TfrmAnteprimaLezione"
                             << " Anteprima di stampa"
                             << "Mostra anteprima";
    QTest::newRow("print") << "cmdStampa"
                           << "TfrmStampaLezione"
                           << " Stampa documento"
                           << "Stampa scheda";
}

void TestLessonPrintout::screensLookAsDesigned() {
    QFETCH(QString, tool);
    QFETCH(QString, screenName);
    QFETCH(QString, caption);
    QFETCH(QString, mainButton);
    bool seen = false;
    // The handler is registered before the click because the screen is modal: the click returns
    // only after reject closes it. seen proves the handler actually ran.
    whenModal<QDialog>([&](QDialog* screen) {
        seen = true;
        // Both screens are expected at the same fixed size.
        checkPrintScreen(screen, screenName, caption, QSize(362, 287), mainButton);
        screen->reject();
    });
    QTest::mouseClick(corsi->findChild<QToolButton*>(tool), Qt::LeftButton);
    QVERIFY(seen);
}

void TestLessonPrintout::cancelPrintsNothing_data() {
    QTest::addColumn<QString>("tool");
    QTest::newRow("preview") << "cmdAnteprima";
    QTest::newRow("print") << "cmdStampa";
}

void TestLessonPrintout::cancelPrintsNothing() {
    QFETCH(QString, tool);
    // btnAnnulla closes the screen without printing, so neither a report nor any message may be
    // recorded.
    clickThroughDialog(corsi->findChild<QToolButton*>(tool), QStringLiteral("btnAnnulla"));
    QVERIFY(env->prints().printed.isEmpty());
    QVERIFY(env->messages.isEmpty());
}

void TestLessonPrintout::everyValueAtItsPlace() {
    // The surrounding blanks are dropped on the page, so " 12 " prints as "Lezione n. 12".
    corsi->lblPosizione->setText(QStringLiteral(" 12 "));
    // Only the outer blanks are trimmed. The brackets and markup tags must come out literally, not
    // be interpreted.
    corsi->txtTipo->setText(QStringLiteral("  Salsa [base] <i>1</i>  "));
    corsi->txtData->setText(QStringLiteral("05/01/2027"));
    corsi->txtOraInizio->setText(QStringLiteral("20:00"));
    corsi->txtOraFine->setText(QStringLiteral("21:30"));
    corsi->txtIstruttore->setText(QStringLiteral("Bianchi Lia"));
    // Blank lines before, between and after the two entries, plus trailing blanks on the second
    // entry, feed the trimming checked below.
    corsi->txtPartecipanti->setPlainText(
        QStringLiteral("\n  Rossi Mario (cel. 333)\n\nVerdi Anna (cel. 334)  \n\n"));
    corsi->txtTotale->setText(QStringLiteral("2"));
    corsi->txtLocation->setText(QStringLiteral("Sala grande"));
    corsi->txtNote->setText(QStringLiteral("Portare scarpe da ballo"));
    // The print button of the preview screen yields a Preview request, not a Print one.
    clickThroughDialog(corsi->findChild<QToolButton*>(QStringLiteral("cmdAnteprima")),
                       QStringLiteral("btnStampa"));
    QCOMPARE(env->prints().printed.size(), 1);
    QCOMPARE(env->prints().printed.first().request, PrintService::Request::Preview);
    const PreparedReport& report = env->prints().printed.first().report;
    QCOMPARE(report.documentName, QStringLiteral("Scheda Lezione"));
    QCOMPARE(report.pages.size(), 1);
    QCOMPARE(report.layout.orientation(), QPageLayout::Portrait);

    const QMap<QString, QString> expected = {
        {QStringLiteral("lblNome"), QStringLiteral("Salsa cubana")},
        {QStringLiteral("txtPagina"), QStringLiteral("Lezione n. 12")},
        {QStringLiteral("txtTipo"), QStringLiteral("Salsa [base] <i>1</i>")},
        {QStringLiteral("txtData"), QStringLiteral("05/01/2027")},
        {QStringLiteral("txtOraInizio"), QStringLiteral("20:00")},
        {QStringLiteral("txtOraFine"), QStringLiteral("21:30")},
        {QStringLiteral("txtLocation"), QStringLiteral("Sala grande")},
        {QStringLiteral("txtIstruttore"), QStringLiteral("Bianchi Lia")},
        {QStringLiteral("txtTotale"), QStringLiteral("2")},
        {QStringLiteral("txtNote"), QStringLiteral("Portare scarpe da ballo")},
    };
    // Each memo must appear exactly once, with its expected text, its clip equal to the place, its
    // own rectangle centred inside that place, and the Arial family.
    for (const Place& place : kFilled) {
        const QList<const LaidItem*> found = itemsNamed(report, place.name);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->text, expected.value(place.name));
        QCOMPARE(found.first()->clip, place.rect);
        QVERIFY(place.rect.contains(found.first()->rect.center()));
        QCOMPARE(found.first()->font.family(), QStringLiteral("Arial"));
    }
    // Only the page label and the total are checked for right alignment.
    QCOMPARE(itemsNamed(report, QStringLiteral("txtPagina")).first()->alignment, Qt::AlignRight);
    QCOMPARE(itemsNamed(report, QStringLiteral("txtTotale")).first()->alignment, Qt::AlignRight);
    QCOMPARE(report.texts(QStringLiteral("titTipo")), QStringList{QStringLiteral("TIPO LEZIONE:")});
    QCOMPARE(report.texts(QStringLiteral("titTotale")), QStringList{QStringLiteral("Totale presenti:")});
    // Participants: blank lines at both ends go, the ones inside stay.
    QCOMPARE(
        report.texts(QStringLiteral("txtPartecipanti")),
        QStringList({QStringLiteral("Rossi Mario (cel. 333)"), QStringLiteral("Verdi Anna (cel. 334)")}));
    const QList<const LaidItem*> participants = itemsNamed(report, QStringLiteral("txtPartecipanti"));
    // The blank line inside the participant text survives as a gap of more than one unit between
    // the two printed lines.
    QVERIFY(participants.at(1)->rect.top() > participants.at(0)->rect.bottom() + 1); // an empty line between
    // The first participant line starts exactly at the top of the area, with no leading blank
    // line.
    QCOMPARE(participants.first()->rect.top(), kParticipants.top());
    // The frame: four thin lines.
    int frameLines = 0;
    for (const LaidItem& item : report.pages.first().items)
        frameLines += item.kind == LaidItem::Kind::Line;
    QCOMPARE(frameLines, 4);
}

void TestLessonPrintout::newLessonPrintsDefaults() {
    // The editor is left as init opened it, so the page shows its default values.
    clickThroughDialog(corsi->findChild<QToolButton*>(QStringLiteral("cmdStampa")),
                       QStringLiteral("btnStampa"));
    QCOMPARE(env->prints().printed.size(), 1);
    QCOMPARE(env->prints().printed.first().request, PrintService::Request::Print);
    const PreparedReport& report = env->prints().printed.first().report;
    // The number is empty but the label prefix is still printed.
    QCOMPARE(report.texts(QStringLiteral("txtPagina")), QStringList{QStringLiteral("Lezione n. ")});
    QCOMPARE(report.texts(QStringLiteral("txtOraInizio")), QStringList{QStringLiteral("00:00")});
    QCOMPARE(report.texts(QStringLiteral("txtOraFine")), QStringList{QStringLiteral("00:00")});
    QCOMPARE(report.texts(QStringLiteral("txtTotale")), QStringList{QStringLiteral("0")});
    // The template's own texts never show.
    for (const char* name : {"txtTipo", "txtIstruttore", "txtPartecipanti", "txtLocation", "txtNote"})
        QVERIFY2(report.texts(QString::fromLatin1(name)).isEmpty(), name);
}

void TestLessonPrintout::participantsAreClippedToTheirArea() {
    QStringList names;
    // 150 entries are far more lines than the area can hold.
    for (int i = 1; i <= 150; ++i)
        names.append(QStringLiteral("Partecipante %1 (cel. 333 000%1)").arg(i));
    // One name long enough to wrap inside the area.
    names[0] = QStringLiteral("Primo partecipante con un nome lunghissimo ") +
               QStringLiteral("nome ").repeated(30) +
               QStringLiteral(" che continua oltre la larghezza dell'area dei partecipanti (cel. 333)");
    // The entries are joined with LF only.
    corsi->txtPartecipanti->setPlainText(names.join(u'\n'));
    clickThroughDialog(corsi->findChild<QToolButton*>(QStringLiteral("cmdStampa")),
                       QStringLiteral("btnStampa"));
    QCOMPARE(env->prints().printed.size(), 1);
    const PreparedReport& report = env->prints().printed.first().report;
    // The overflow is cut off instead of flowing onto a new page.
    QCOMPARE(report.pages.size(), 1); // no second page
    const QList<const LaidItem*> shown = itemsNamed(report, QStringLiteral("txtPartecipanti"));
    // More than 20 lines proves the area is filled; fewer than 150 proves the rest was cut.
    QVERIFY(shown.size() > 20);
    QVERIFY(shown.size() < 150);
    // The long name wraps at word boundaries onto lines of its own, nothing lost.
    qsizetype next = 0;
    // The lines before the second entry all belong to the wrapped first entry, and at least two of
    // them prove that it wrapped.
    while (next < shown.size() && shown.at(next)->text != names.at(1))
        ++next;
    QVERIFY(next >= 2 && next < shown.size());
    QStringList wrapped;
    for (qsizetype i = 0; i < next; ++i)
        wrapped.append(shown.at(i)->text);
    // Joining with blanks and simplifying collapses the doubled blank where the repeated words
    // meet the next text, so the pieces must rebuild the whole name.
    QCOMPARE(wrapped.join(u' ').simplified(), names.at(0).simplified());
    for (const LaidItem* line : shown) {
        // Each line, including the last partly fitting one, must lie within the area up to the
        // tolerance.
        QVERIFY(line->rect.top() >= kParticipants.top() - 1e-6);
        QVERIFY(line->rect.bottom() <= kParticipants.bottom() + 1e-6);
        QCOMPARE(line->clip, kParticipants);
    }
}

void TestLessonPrintout::failureIsWarnedAndTheScreenCloses_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("message");
    // The expected texts use CR LF pairs, compared exactly, so a different line ending fails the
    // test.
    QTest::newRow("preview")
        << "cmdAnteprima"
        << "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine."
           "\r\n\r\nAccertarsi che la stampante sia configurata correttamente.";
    QTest::newRow("print") << "cmdStampa"
                           << "Attenzione: la stampa non è andata a buon fine.\r\n\r\n"
                              "Accertarsi che la stampante sia configurata correttamente.";
}

void TestLessonPrintout::failureIsWarnedAndTheScreenCloses() {
    QFETCH(QString, tool);
    QFETCH(QString, message);
    // The print service throws a ReportError on the next print. The screen must catch it, record
    // no report, and show exactly one warning with the row's text.
    env->prints().failPrinting = [] { throw ReportError(QStringLiteral("stampante guasta")); };
    clickThroughDialog(corsi->findChild<QToolButton*>(tool), QStringLiteral("btnStampa"));
    QVERIFY(env->prints().printed.isEmpty());
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages.first().kind, Messages::Kind::Warning);
    QCOMPARE(env->messages.first().text, message);
}

QTEST_MAIN(TestLessonPrintout)
#include "tst_lessonprintout.moc"
