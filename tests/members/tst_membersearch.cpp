/*
 * Tests the member search screen, the expired-card summary and the summary of members without a
 * dance partner, all of which read kArchive in the temporary program folder. Each test writes the
 * archive with archiveOf, opens a screen and reads its listed rows, whose first 30 columns hold
 * the member name. init fixes the clock at 15/03/2025 10:00, which the expiry checks depend on.
 * Only tests that need the editor open it, and they do so after writing the archive.
 * Double-clicking a row delivers cards to the target that the screen's lblMemory token selects:
 * the parent editor, or the lesson card target registered in CallerTargets.
 */
#include "CallerTargets.h"
#include "Clock.h"
#include "ListClicks.h"
#include "MemberCards.h"
#include "MemberRows.h"
#include "Modal.h"
#include "RecordRows.h"
#include "Screens.h"
#include "SummaryRows.h"
#include "TfrmRiepSenzaPartner.h"
#include "TfrmTessereScadute.h"
#include "TfrmTrovaTiratori.h"
#include "TypeText.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

using namespace MemberCards;

// Lets TSchedaIscritto be used as a QTest data column in rows_data.
Q_DECLARE_METATYPE(TSchedaIscritto)

namespace {

// File name of the archive, resolved against the environment's folder by env->file and
// env->writeFile.
const QString kArchive = QStringLiteral("Archivio_Iscritti.pro");
// Expected text of the single message shown when the archive cannot be reached; it is compared
// character for character, including its \n\r\n\r breaks.
const QString kFailure =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                   "programma.");

// Builds a card with only the name and the given fields set. Fields are applied after the name, in
// list order, so a later pair for the same field wins.
TSchedaIscritto member(const QString& name,
                       std::initializer_list<std::pair<MemberRecord::Field, QString>> fields = {}) {
    TSchedaIscritto r;
    r.setValue(MemberRecord::Tiratore, name);
    for (const auto& [f, v] : fields)
        r.setValue(f, v);
    return r;
}

// Records are joined in list order with nothing between them; withoutPartner relies on the second
// record starting at MemberRecord::kSize.
QByteArray archiveOf(const QList<TSchedaIscritto>& cards) {
    QByteArray bytes;
    for (const TSchedaIscritto& c : cards)
        bytes += MemberRecord::encode(c);
    return bytes;
}

// A lesson card editor stand-in: records what the member search appends.
class ParticipantsTarget final : public LessonCardTarget {
public:
    // Lesson cards are not part of these tests, so showing one does nothing.
    void showLessonCard(qint64, const char*) override {}
    // Keeps every delivered line in order, so a card delivered twice shows up as two entries.
    void appendParticipant(const QString& line) override { lines.append(line); }
    QStringList lines;
};

} // namespace

// The member search, the expired cards and the members without partner, over the archive of the
// temporary program folder, delivering into the member card editor.
class TestMemberSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void filters_data();
    void filters();
    void searchScreenPanelsAndCycle();
    void searchListsSortedAndCounts();
    void missingArchiveIsCreatedEmpty();
    void accessFailureKeepsTheFilterPanel();
    void deliveryIntoTheEditorWithPhoto();
    void equalRowsDeliverEveryCardTheLaterLast();
    void participantDeliveryForLessons();
    void expiredByCalendarDate();
    void withoutPartner();
    void editorButtonsOpenTheScreens();

private:
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TfrmTiratori> editor;
};

void TestMemberSearch::init() {
    env = std::make_unique<TestEnv>();
    // This fixed moment decides which cards count as expired; a test that needs another day calls
    // setNow again before showing its screen.
    env->setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
}

void TestMemberSearch::cleanup() {
    closeAllWindows();
    editor.reset();
    Screens::unregisterAll();
    // Drops the lesson target registered by participantDeliveryForLessons, whose object lives on
    // that test's stack.
    CallerTargets::clearAll();
    env.reset();
}

void TestMemberSearch::rows_data() {
    QTest::addColumn<TSchedaIscritto>("card");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("partnerless");
    const TSchedaIscritto full =
        member(QStringLiteral("Rossi Mario"), {{MemberRecord::Tel, "0612345"},
                                               {MemberRecord::Cel, "333 1234567"},
                                               {MemberRecord::Tessera, "A-17"},
                                               {MemberRecord::FineTes, "31/12/2025"},
                                               {MemberRecord::Quota, "120,00"},
                                               {MemberRecord::Ente, "Intermedio"},
                                               {MemberRecord::Studio, "Salsa, bachata"}});
    // Each piece is padded to a fixed width and followed by two blanks: name 30, Tel. 16, Cel. 16,
    // card number 24 and expiry 10. The fee comes last and is not padded. In the partnerless row
    // the level is 22 wide and the courses come last, also unpadded.
    QTest::newRow("padded")
        << full
        << QStringLiteral("Rossi Mario                     Tel. 0612345           Cel. 333 1234567   "
                          "    Tessera n. A-17                      Scad. 31/12/2025  Quota: € 120,00")
        << QStringLiteral("Rossi Mario                     Cel. 333 1234567       Livello: "
                          "Intermedio              Corsi: Salsa, bachata");
    // A 40-character name, of which the rows keep only the first 30.
    const QString name40 = QStringLiteral("Abcdefghij").repeated(4);
    // The level is 24 characters long, so the 22-wide column keeps Livello molto avanzato and
    // drops !X.
    const TSchedaIscritto longOnes =
        member(name40,
               {{MemberRecord::Ente, QStringLiteral("Livello molto avanzato!X")}, {MemberRecord::Quota, ""}});
    // Unset fields still take their full width as blanks, and the empty fee leaves the row ending
    // right after Quota: € and its blank.
    QTest::newRow("cut, empty last piece")
        << longOnes
        << name40.left(30) + QStringLiteral("  Tel. ") + QString(16, u' ') + QStringLiteral("  Cel. ") +
               QString(16, u' ') + QStringLiteral("  Tessera n. ") + QString(24, u' ') +
               QStringLiteral("  Scad. ") + QString(10, u' ') + QStringLiteral("  Quota: € ")
        << name40.left(30) + QStringLiteral("  Cel. ") + QString(16, u' ') +
               QStringLiteral("  Livello: Livello molto avanzato  Corsi: ");
}

void TestMemberSearch::rows() {
    QFETCH(TSchedaIscritto, card);
    QFETCH(QString, result);
    QFETCH(QString, partnerless);
    // Both row builders work from the same encoded record bytes.
    const QByteArray bytes = MemberRecord::encode(card);
    QCOMPARE(rowOf(MemberRows::appendResult, bytes.constData()), result);
    QCOMPARE(rowOf(MemberRows::appendWithoutPartner, bytes.constData()), partnerless);
}

void TestMemberSearch::filters_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box2");
    QTest::addColumn<QString>("typed2");
    QTest::addColumn<QStringList>("names");
    // The four names come back sorted: Verdi comes before Vèrdi, since plain e sorts before è.
    // Vèrdi Luca's note rossi plays no part here.
    QTest::newRow("none: all") << "txtTiratore"
                               << ""
                               << "txtNote"
                               << ""
                               << QStringList{"Mario Rossi", "Rossi Mario", "Verdi Àngela", "Vèrdi Luca"};
    // ASCII capitals typed still match lower-case stored text.
    QTest::newRow("upper-case finds both") << "txtTiratore"
                                           << "ROSSI"
                                           << ""
                                           << "" << QStringList{"Mario Rossi", "Rossi Mario"};
    // Blanks typed before the text are kept: " rossi" matches inside Mario Rossi but not at the
    // start of Rossi Mario.
    QTest::newRow("leading blank as typed") << "txtTiratore"
                                            << " rossi"
                                            << ""
                                            << "" << QStringList{"Mario Rossi"};
    // A box holding only blanks is ignored and not counted; only the Cel. filter 333 applies,
    // matching 3331 and 333 1 but not 347.
    QTest::newRow("blanks only: not in use") << "txtTiratore"
                                             << "   "
                                             << "txtCel"
                                             << "333" << QStringList{"Mario Rossi", "Verdi Àngela"};
    // Folding covers ASCII only: VÈRDI finds neither Vèrdi nor Verdi.
    QTest::newRow("accented capital not folded") << "txtTiratore"
                                                 << "VÈRDI"
                                                 << ""
                                                 << "" << QStringList{};
    QTest::newRow("accented as stored") << "txtTiratore"
                                        << "vèrdi"
                                        << ""
                                        << "" << QStringList{"Vèrdi Luca"};
    // A Cyrillic letter matches nothing, yet it still counts as one box in use.
    QTest::newRow("outside the code page") << "txtTiratore" << QStringLiteral("Ж") << ""
                                           << "" << QStringList{};
    // Both filters must hold: rossi matches two names, and TANGO leaves only the one whose courses
    // are Tango.
    QTest::newRow("two filters") << "txtTiratore"
                                 << "rossi"
                                 << "txtStudio"
                                 << "TANGO" << QStringList{"Rossi Mario"};
    // The level and partner boxes filter the same way the name box does.
    QTest::newRow("other boxes") << "txtEnte"
                                 << "avanz"
                                 << "txtArmi"
                                 << "carla" << QStringList{"Verdi Àngela"};
}

void TestMemberSearch::filters() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, box2);
    QFETCH(QString, typed2);
    QFETCH(QStringList, names);
    // The archive is written before the screen is built, and the search reads it on Cerca.
    env->writeFile(
        kArchive,
        archiveOf({member("Rossi Mario", {{MemberRecord::Studio, "Tango"}, {MemberRecord::Cel, "347"}}),
                   member(QStringLiteral("Vèrdi Luca"), {{MemberRecord::Note, "rossi"}}),
                   member(QStringLiteral("Verdi Àngela"), {{MemberRecord::Cel, "333 1"},
                                                           {MemberRecord::Ente, "Avanzato"},
                                                           {MemberRecord::Armi, "Carla B."}}),
                   member("Mario Rossi", {{MemberRecord::Studio, "Salsa"}, {MemberRecord::Cel, "3331"}})}));
    TfrmTrovaTiratori screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    typeText(screen.findChild<QLineEdit*>(box), typed);
    if (!box2.isEmpty())
        typeText(screen.findChild<QLineEdit*>(box2), typed2);
    QTest::mouseClick(screen.btnCerca, Qt::LeftButton);
    QStringList listed;
    // The first 30 columns of a row are the padded name, as rows_data shows.
    for (const QString& row : screen.rows())
        listed.append(row.left(30).trimmed());
    QCOMPARE(listed, names);
    // A box counts as in use only if its text has something besides blanks, so "   " adds nothing,
    // while rows with two real filters give 2.
    const int inUse = int(!typed.trimmed().isEmpty()) + int(!typed2.trimmed().isEmpty());
    QCOMPARE(screen.lblConta->text(), QString::number(inUse));
}

void TestMemberSearch::searchScreenPanelsAndCycle() {
    TfrmTrovaTiratori screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Trova schede iscritti in archivio"));
    QCOMPARE(screen.size(), QSize(862, 560));
    QVERIFY(screen.panAvvio->isVisible());
    QVERIFY(!screen.panContainer->isVisible());
    QVERIFY(!screen.lblAttendere->isVisible());
    QCOMPARE(screen.lblRigo03->text(),
             QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"));
    // QTRY waits for the focus, which arrives after the window is shown.
    QTRY_COMPARE(QApplication::focusWidget(), screen.txtTiratore);
    QTRY_VERIFY(screen.findChild<QWidget*>("effCampo01")->isVisible());
    // Enter goes round the ten boxes in the order of the table, each lighting its frame.
    const QStringList cycle{"txtTiratore", "txtDataNasc", "txtStudio", "txtLuogoNasc", "txtCodFisc",
                            "txtCel",      "txtTessera",  "txtArmi",   "txtEnte",      "txtNote"};
    const QStringList frames{"effCampo01", "effCampo02", "effCampo09", "effCampo10", "effCampo05",
                             "effCampo06", "effCampo07", "effCampo08", "effCampo03", "effCampo04"};
    // Runs one step past the ten boxes, so the last Return is checked to bring focus back to
    // txtTiratore.
    for (int i = 0; i <= cycle.size(); ++i) {
        const int at = i % int(cycle.size());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), cycle[at]);
        QVERIFY(screen.findChild<QWidget*>(frames[at])->isVisible());
        // Only the focused box's frame shows, and the next box's frame in the cycle must be
        // hidden; the 10 is the cycle length.
        QVERIFY(!screen.findChild<QWidget*>(frames[(at + 1) % 10])->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The busy text shows from the press of "Cerca".
    QTest::mousePress(screen.btnCerca, Qt::LeftButton);
    // The button is pressed but not yet released. isVisibleTo judges the busy label relative to
    // panAvvio, so the check holds whatever happens to the panel itself.
    QVERIFY(screen.lblAttendere->isVisibleTo(screen.panAvvio));
    QTest::mouseRelease(screen.btnCerca, Qt::LeftButton);
    // On release the results panel replaces the filter panel, and focus then moves to txtTrova.
    QVERIFY(screen.panContainer->isVisible());
    QVERIFY(!screen.panAvvio->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), screen.txtTrova);
    screen.reject();
    // Closing the screen hides the busy label again.
    QVERIFY(!screen.lblAttendere->isVisibleTo(screen.panAvvio));
}

void TestMemberSearch::searchListsSortedAndCounts() {
    env->writeFile(kArchive, archiveOf({member("zeta"), member("Beta"), member("alfa"),
                                        member(QStringLiteral("Èlla"))}));
    TfrmTrovaTiratori screen;
    screen.show();
    QTest::mouseClick(screen.btnCerca, Qt::LeftButton);
    QStringList names;
    for (const QString& row : screen.rows())
        names.append(row.left(30).trimmed());
    // Lower- and upper-case ASCII names interleave as alfa, Beta, zeta, while Èlla sorts after
    // them all.
    QCOMPARE(names, (QStringList{"alfa", "Beta", "zeta", QStringLiteral("Èlla")}));
    QCOMPARE(screen.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 4 schede"));
    QCOMPARE(screen.printTitle(), QStringLiteral("Riepilogo schede iscritti"));

    TfrmTrovaTiratori one;
    one.show();
    // A single match still reads 1 schede; the wording does not change with the count.
    typeText(one.txtTiratore, QStringLiteral("Èl"));
    QTest::mouseClick(one.btnCerca, Qt::LeftButton);
    QCOMPARE(one.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 1 schede"));
}

// With no archive yet, the search creates an empty file, lists nothing and shows no message.
void TestMemberSearch::missingArchiveIsCreatedEmpty() {
    TfrmTrovaTiratori screen;
    screen.show();
    QTest::mouseClick(screen.btnCerca, Qt::LeftButton);
    QVERIFY(QFile::exists(env->file(kArchive)));
    QCOMPARE(env->readFile(kArchive), QByteArray());
    QVERIFY(screen.rows().isEmpty());
    QCOMPARE(screen.lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede"));
    QVERIFY(env->messages.isEmpty());

    TfrmTessereScadute expired;
    expired.show();
    QTest::mouseClick(expired.btnTrova, Qt::LeftButton);
    // With an empty list, btnTrova on the expired summary answers with this message instead of
    // searching.
    QCOMPARE(env->lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestMemberSearch::accessFailureKeepsTheFilterPanel() {
    // Makes the program folder unusable, so the archive can neither be opened nor created.
    env->makeFolderUnusable();
    TfrmTrovaTiratori screen;
    screen.show();
    QTest::mouseClick(screen.btnCerca, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env->lastText(), kFailure);
    // The screen stays on the filter panel, and the busy label stays visible.
    QVERIFY(screen.panAvvio->isVisible());
    QVERIFY(!screen.panContainer->isVisible());
    QVERIFY(screen.lblAttendere->isVisible());

    // The summaries stop silently.
    TfrmTessereScadute expired;
    expired.show();
    TfrmRiepSenzaPartner partnerless;
    partnerless.show();
    // Opening both summaries adds no message to the one already counted, and both lists stay
    // empty.
    QCOMPARE(env->messages.size(), 1);
    QVERIFY(expired.rows().isEmpty() && partnerless.rows().isEmpty());
}

void TestMemberSearch::deliveryIntoTheEditorWithPhoto() {
    // The chosen card is second in the archive, which matches both the photo file's number 2 and
    // the position 2 checked later.
    TSchedaIscritto chosen = card(2);
    chosen.setValue(MemberRecord::Tiratore, QStringLiteral("Bianchi Anna"));
    env->writeFile(kArchive, archiveOf({card(1), chosen, card(3)}));
    QDir().mkpath(env->file("Anagrafica"));
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    // JPEG is lossy, so the photo is checked below with thresholds on its middle pixel rather than
    // an exact colour.
    QVERIFY(red.save(env->file("Anagrafica/Scheda_Iscritto_2.jpg"), "JPG"));
    editor = openEditor();

    TfrmTrovaTiratori screen(editor.get());
    // The token has blanks around it and still selects the editor; editorButtonsOpenTheScreens
    // sees the editor's own token as tiratori.
    screen.lblMemory->setText(QStringLiteral(" tiratori "));
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Lower-case anna finds Bianchi Anna.
    QTest::keyClicks(screen.txtTiratore, "anna");
    QTest::mouseClick(screen.btnCerca, Qt::LeftButton);
    QCOMPARE(screen.rows().size(), 1);
    // The double-click closes the screen and loads the card, its archive position and its stored
    // photo into the editor.
    doubleClick(screen, 0);
    QVERIFY(!screen.isVisible());
    QCOMPARE(editor->cardOnScreen(), chosen);
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
    const QImage shown = editor->imgFoto->pixmap().toImage();
    const QColor middle = shown.pixelColor(shown.rect().center());
    QVERIFY2(middle.red() > 200 && middle.green() < 60, qPrintable(middle.name()));

    // Another token delivers nothing.
    editor->cmdNuovo->click();
    // The editor is cleared first, so an empty position afterwards proves that nothing was
    // delivered.
    TfrmTrovaTiratori other(editor.get());
    other.lblMemory->setText(QStringLiteral("altro"));
    other.show();
    QTest::mouseClick(other.btnCerca, Qt::LeftButton);
    // An unknown token still closes the screen but leaves the editor untouched.
    doubleClick(other, 0);
    QVERIFY(!other.isVisible());
    QVERIFY(editor->lblPosizione->text().isEmpty());
}

void TestMemberSearch::equalRowsDeliverEveryCardTheLaterLast() {
    // Rows show no sex, address or partner: cards 2 and 4 give the same row.
    TSchedaIscritto a = card(7);
    TSchedaIscritto b = card(7);
    a.setValue(MemberRecord::Indirizzo, "Via Uno");
    b.setValue(MemberRecord::Indirizzo, "Via Due");
    // Only a has no partner, so the partnerless summary below lists a alone.
    a.setValue(MemberRecord::Armi, "");
    b.setValue(MemberRecord::Armi, "Giulia");
    env->writeFile(kArchive, archiveOf({card(1), a, card(3), b}));
    editor = openEditor();

    TfrmTessereScadute expired(editor.get());
    // The clock moves to 2027 after construction but before show, and by then all four cards count
    // as expired.
    env->setNow(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    expired.show();
    QCOMPARE(expired.rows().size(), 4);
    // Double-clicking a's row delivers every card with that same row text in archive order, so b,
    // the later one at position 4, is left on screen.
    doubleClick(expired, int(expired.rows().indexOf(
                             rowOf(MemberRows::appendResult, MemberRecord::encode(a).constData()))));
    QCOMPARE(editor->cardOnScreen(), b);
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("4"));

    // Only the card without partner is listed, yet the lookup loads both in turn.
    TfrmRiepSenzaPartner partnerless(editor.get());
    partnerless.show();
    QCOMPARE(partnerless.rows().size(), 1);
    // Clears the editor so that the second delivery is seen from scratch.
    editor->cmdNuovo->click();
    doubleClick(partnerless, int(partnerless.rows().indexOf(rowOf(MemberRows::appendWithoutPartner,
                                                                  MemberRecord::encode(a).constData()))));
    QCOMPARE(editor->cardOnScreen(), b);
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("4"));
}

void TestMemberSearch::participantDeliveryForLessons() {
    // Blanks around the name and the mobile number are trimmed in the delivered line.
    TSchedaIscritto twin = member("  Neri Sara ", {{MemberRecord::Cel, " 3401112223 "}});
    // The card appears twice with another card between; only the two copies match 340.
    env->writeFile(kArchive, archiveOf({twin, member("Altro"), twin}));
    ParticipantsTarget lesson;
    CallerTargets::setLessonCard(&lesson);
    TfrmTrovaTiratori screen;
    screen.lblMemory->setText(QStringLiteral("corsi"));
    screen.show();
    QTest::keyClicks(screen.txtCel, "340");
    QTest::mouseClick(screen.btnCerca, Qt::LeftButton);
    QCOMPARE(screen.rows().size(), 2);
    // The corsi token sends the delivery to the registered lesson target rather than to an editor.
    doubleClick(screen, 0);
    // One entry per card with that row.
    QCOMPARE(lesson.lines, (QStringList{"Neri Sara (cel. 3401112223)", "Neri Sara (cel. 3401112223)"}));
    QVERIFY(!screen.isVisible());
}

// Expired means strictly before today, so a, g and h qualify. b falls due today and d and f lie
// ahead. c, e (31 February) and i cannot be read as dates. h shows that a day and month without
// leading zeros are accepted.
void TestMemberSearch::expiredByCalendarDate() {
    // Today is 15/03/2025.
    env->writeFile(kArchive, archiveOf({member("a 14/03/2025", {{MemberRecord::FineTes, "14/03/2025"}}),
                                        member("b 15/03/2025", {{MemberRecord::FineTes, "15/03/2025"}}),
                                        member("c empty"),
                                        member("d 16/03/2025", {{MemberRecord::FineTes, "16/03/2025"}}),
                                        member("e 31/02/2024", {{MemberRecord::FineTes, "31/02/2024"}}),
                                        member("f 10/01/2026", {{MemberRecord::FineTes, "10/01/2026"}}),
                                        member("g 20/12/2024", {{MemberRecord::FineTes, "20/12/2024"}}),
                                        member("h 1/3/2025", {{MemberRecord::FineTes, "1/3/2025"}}),
                                        member("i garbage", {{MemberRecord::FineTes, "3 marzo"}})}));
    TfrmTessereScadute screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QStringList names;
    for (const QString& row : screen.rows())
        names.append(row.left(30).trimmed());
    // Cards with an empty or impossible date are skipped; the later ones still count.
    QCOMPARE(names, (QStringList{"a 14/03/2025", "g 20/12/2024", "h 1/3/2025"}));
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Riepilogo tessere scadute"));
    QCOMPARE(screen.printTitle(), QStringLiteral("Riepilogo tessere scadute"));
    QTRY_COMPARE(QApplication::focusWidget(), screen.txtTrova);
    // This summary has no count label at all.
    QCOMPARE(screen.lblTrovate, nullptr);
}

void TestMemberSearch::withoutPartner() {
    env->writeFile(kArchive, archiveOf({member("Con", {{MemberRecord::Armi, "Luca"}}),
                                        member("Spazi", {{MemberRecord::Cel, "1"}}), member("Senza")}));
    // Reads the archive back to patch the second record in place.
    QByteArray bytes = env->readFile(kArchive);
    // A partner field holding only blanks, as another program may write it.
    const int armi = MemberRecord::layout(MemberRecord::Armi).offset;
    // The field's first byte becomes 3 and the next three bytes become blanks, so the field holds
    // three blanks and no other text.
    bytes[MemberRecord::kSize + armi] = 3;
    bytes.replace(MemberRecord::kSize + armi + 1, 3, "   ");
    env->writeFile(kArchive, bytes);
    TfrmRiepSenzaPartner screen;
    screen.show();
    QStringList names;
    for (const QString& row : screen.rows())
        names.append(row.left(30).trimmed());
    // Con has a partner and is left out. Spazi's blank-only partner counts as none. The rest come
    // sorted as Senza, Spazi.
    QCOMPARE(names, (QStringList{"Senza", "Spazi"}));
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Riepilogo iscritti senza partner di ballo"));
    QCOMPARE(screen.printTitle(), QStringLiteral("Riepilogo iscritti senza partner di ballo"));
}

void TestMemberSearch::editorButtonsOpenTheScreens() {
    // One card expiring 01/01/2020, before the fixed 15/03/2025 and with no partner, so it appears
    // in both summaries.
    env->writeFile(kArchive, archiveOf({member("Uno", {{MemberRecord::FineTes, "01/01/2020"}})}));
    editor = openEditor();
    // Records what each handler saw: the caller token, the listed rows and whether the screen's
    // parent is the editor.
    struct Seen {
        QString caller;
        QStringList rows;
        bool owned = false;
    };
    Seen search, expired, partnerless;
    // Each handler is installed before its button is clicked. The search handler searches with no
    // filter and double-clicks the only row.
    whenModal<TfrmTrovaTiratori>([&](TfrmTrovaTiratori* s) {
        search = {s->lblMemory->text(), {}, s->parentWidget() == editor.get()};
        QTest::mouseClick(s->btnCerca, Qt::LeftButton);
        doubleClick(*s, 0);
    });
    QTest::mouseClick(editor->cmdTrova, Qt::LeftButton);
    QCOMPARE(search.caller, QStringLiteral("tiratori"));
    QVERIFY(search.owned);
    // The delivery from the search loaded the card at archive position 1.
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
    // After the search, no summary screen is left as a child of the editor.
    QVERIFY(editor->findChildren<SummaryListScreen*>().isEmpty());

    whenModal<TfrmTessereScadute>([&](TfrmTessereScadute* s) {
        expired = {{}, s->rows(), s->parentWidget() == editor.get()};
        s->btnChiudi->click();
    });
    QTest::mouseClick(editor->cmdScadute, Qt::LeftButton);
    QVERIFY(expired.owned);
    QCOMPARE(expired.rows.size(), 1);

    whenModal<TfrmRiepSenzaPartner>([&](TfrmRiepSenzaPartner* s) {
        partnerless = {{}, s->rows(), s->parentWidget() == editor.get()};
        s->btnChiudi->click();
    });
    QTest::mouseClick(editor->cmdSenzaPartner, Qt::LeftButton);
    QVERIFY(partnerless.owned);
    QCOMPARE(partnerless.rows.size(), 1);
    // Both summaries, closed with btnChiudi, leave no screen behind under the editor.
    QVERIFY(editor->findChildren<SummaryListScreen*>().isEmpty());
}

QTEST_MAIN(TestMemberSearch)
#include "tst_membersearch.moc"
