/*
 * Checks the attendance register that is built from a lesson's participant memo. Each test gets a
 * fresh TestEnv whose school writeSchool fills with five member cards, two certificate dates and a
 * Salsa.gym course whose second record holds an untidy memo. Most tests read that record with
 * stored, turn it into an Attendance::Register with Attendance::read, tick rows and save. They
 * then compare the course file, the ticks kept by SchoolDatabase and what the TfrmCorsi,
 * TfrmPresenze and TfrmStatistiche screens show. The last test runs two BACKUPTOOL processes at
 * once against the same register.
 */
#include "Attendance.h"
#include "Formats.h"
#include "Modal.h"
#include "PrintedReports.h"
#include "ReportPainter.h"
#include "ReportTemplate.h"
#include "SchoolFolder.h"
#include "ScreenSet.h"
#include "Screens.h"
#include "TfrmPresenze.h"
#include "TfrmStatistiche.h"

#include <QCheckBox>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

using SchoolFolder::kArchive;
namespace F = MemberRecord;
namespace L = LessonRecord;

// Starts from the card MemberCards::card builds for n and overwrites only the name, mobile and
// card end, which are the fields the register matches a memo line against and checks for expiry.
TSchedaIscritto member(int n, const QString& name, const QString& mobile, const QString& expiry) {
    TSchedaIscritto card = MemberCards::card(n);
    card.setValue(F::Tiratore, name);
    card.setValue(F::Cel, mobile);
    card.setValue(F::FineTes, expiry);
    return card;
}

// Anna (valid), Bruno (card expired on 15/01/2027), Carla (certificate expired), and Dario twice.
void writeSchool(TestEnv& env) {
    // Bruno's card ends before the lesson's date, which gives his row the expired-card mark. His
    // card is also the only one set to M, and statistics counts him among the men.
    TSchedaIscritto bruno = member(2, "Verdi Bruno", "2", "10/01/2027");
    bruno.setValue(F::Sesso, QStringLiteral("M"));
    // Cards 4 and 5 share both name and mobile, so Dario's line matches two cards and its row gets
    // the two-cards mark instead of a silent choice.
    env.writeFile(kArchive, F::encode(member(1, "Rossi Anna", "1", "31/12/2027")) + F::encode(bruno) +
                                F::encode(member(3, "Neri Carla", "3", "31/12/2027")) +
                                F::encode(member(4, "Gialli Dario", "4", "31/12/2027")) +
                                F::encode(member(5, "Gialli Dario", "4", "31/12/2027")));
    SchoolDatabase db;
    // Carla's certificate ends the day before the lesson, so her row is marked for it; Anna's ends
    // later and her row has no mark.
    db.setCertificateExpiry(3, QDate(2027, 1, 14));
    db.setCertificateExpiry(1, QDate(2027, 6, 1));
    TSchedaLezione lesson = LessonCards::lesson(1);
    lesson.Data = QStringLiteral("15/01/2027");
    // Totale starts at 0 so a save's new count is visible in the file.
    lesson.Totale = QStringLiteral("0");
    // The memo mixes "\n\r" and "\r\n" line ends and has a line of spaces, a guest without a card
    // and Anna twice. rowsOfALesson expects five rows from its seven lines, so blank and repeated
    // lines are dropped and the first occurrence stays.
    lesson.Partecipanti =
        QStringLiteral("Rossi Anna (cel. 1)\n\rVerdi Bruno (cel. 2)\r\n  \r\nNeri Carla (cel. 3)\r\n"
                       "Ospite senza scheda\r\nGialli Dario (cel. 4)\r\nRossi Anna (cel. 1)");
    // The lesson sits between two other records as record 2. This is the position every test
    // passes to read and stored, and the neighbours let savedTicksAndTotal show that a save leaves
    // them alone.
    env.writeFile(QStringLiteral("Salsa.gym"),
                  LessonCards::course(1) + L::encode(lesson) + LessonCards::course(1));
    env.writeFile(QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg"), {});
}

// One string per row, "line|member|present|marks": member is the number of the matched card (0 for
// none) and present prints as 0 or 1.
QStringList describe(const Attendance::Register& reg) {
    QStringList rows;
    for (const Attendance::Row& row : reg.rows)
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(row.line)
                    .arg(row.member)
                    .arg(row.present)
                    .arg(Attendance::marks(row));
    return rows;
}

} // namespace

// The attendance register: its rows, its ticks and the lesson's Totale kept in step, the sheet.
class TestAttendance final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsOfALesson();
    void savedTicksAndTotal();
    void theEditorsRegister();
    void signInSheet();
    void statistics();
    void twoComputersSavingTheSameRegister();

private:
    // Reads the course file again on each call, so it sees what a save wrote. It slices the
    // 1-based record: position 2 takes the kSize bytes that start at offset kSize.
    TSchedaLezione stored(int position) const {
        return L::decode(env->readFile(QStringLiteral("Salsa.gym")).mid((position - 1) * L::kSize, L::kSize));
    }
    std::unique_ptr<TestEnv> env;
};

void TestAttendance::init() {
    env = std::make_unique<TestEnv>();
    // The Anagrafica folder has to exist before writeSchool writes card 1's photo into it.
    QDir(env->folder()).mkpath(QStringLiteral("Anagrafica"));
    writeSchool(*env);
}

void TestAttendance::cleanup() {
    env.reset();
}

void TestAttendance::rowsOfALesson() {
    // The duplicate Dario line is matched to card 4, the first of the two cards.
    const Attendance::Register reg = Attendance::read(QStringLiteral("Salsa.gym"), 2, stored(2));
    QCOMPARE(describe(reg),
             (QStringList{"Rossi Anna (cel. 1)|1|0|", "Verdi Bruno (cel. 2)|2|0|tessera scaduta",
                          "Neri Carla (cel. 3)|3|0|certificato scaduto", "Ospite senza scheda|0|0|",
                          "Gialli Dario (cel. 4)|4|0|2 schede con questo nome"}));
    // The mobile is taken from the "(cel. …)" part of the line.
    QCOMPARE(reg.rows[0].mobile, QStringLiteral("1"));
}

void TestAttendance::savedTicksAndTotal() {
    const QByteArray before = env->readFile(QStringLiteral("Salsa.gym"));
    Attendance::Register reg = Attendance::read(QStringLiteral("Salsa.gym"), 2, stored(2));
    reg.rows[0].present = true;
    reg.rows[3].present = true;
    reg.rows[4].present = true;
    // Ticks Anna, the guest and Dario, three of five, which is the 3 expected as Totale.
    Attendance::save(reg);

    // Only the lesson's Totale changed in the file.
    const QByteArray after = env->readFile(QStringLiteral("Salsa.gym"));
    const L::Field& total = L::kFields[L::Totale];
    QCOMPARE(stored(2).Totale, QStringLiteral("3"));
    // The bytes up to record 2's Totale field and those after it are unchanged, so the save
    // rewrites that field and nothing else.
    QCOMPARE(after.left(L::kSize + total.offset), before.left(L::kSize + total.offset));
    QCOMPARE(after.mid(L::kSize + total.offset + total.size),
             before.mid(L::kSize + total.offset + total.size));
    // Reading again gives the three ticks back, so they are stored apart from the memo.
    QCOMPARE(Attendance::read(QStringLiteral("Salsa.gym"), 2, stored(2)).present(), 3);

    // A line taken out of the lesson since: its tick is not shown, and not counted when saved again.
    TSchedaLezione lesson = stored(2);
    // The memo is changed in memory only. The next read keeps the stored tick of the guest's line,
    // which is still there, and ignores the ticks of lines that are gone.
    lesson.Partecipanti = QStringLiteral("Neri Carla (cel. 3)\r\nOspite senza scheda");
    Attendance::Register again = Attendance::read(QStringLiteral("Salsa.gym"), 2, lesson);
    QCOMPARE(describe(again),
             (QStringList{"Neri Carla (cel. 3)|3|0|certificato scaduto", "Ospite senza scheda|0|1|"}));
    Attendance::save(again);
    QCOMPARE(stored(2).Totale, QStringLiteral("1"));
    // After the second save the database holds two ticks for the lesson, not five, so a save
    // replaces the lesson's stored ticks instead of adding to them.
    QCOMPARE(SchoolDatabase().attendance(QStringLiteral("Salsa.gym"), 2).size(), 2);
}

void TestAttendance::theEditorsRegister() {
    ScreenSet screens;
    TfrmCorsi* editor = screens.corsi();
    editor->lblFile->setText(env->file(QStringLiteral("Salsa.gym")));
    editor->lblNome->setText(QStringLiteral("Salsa"));
    Screens::show(Screen::Corsi);
    QVERIFY(QTest::qWaitForWindowExposed(editor));

    // The two buttons are for the mouse: Tab from the last field never lands on them.
    editor->chkConfermata->setFocus();
    // Tab is sent to whatever has focus after setFocus, so the check holds for the real tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!editor->cmdPresenze->hasFocus() && !editor->cmdStatistiche->hasFocus());

    // A new card: to be saved first.
    editor->cmdPresenze->click();
    QCOMPARE(env->lastText(),
             QStringLiteral("Attenzione: salvare la lezione prima di aprire il registro delle presenze."));

    const QByteArray record = env->readFile(QStringLiteral("Salsa.gym")).mid(L::kSize, L::kSize);
    // Loads record 2 into the editor. Editing Note then makes it unsaved, which is refused with
    // the same single message; loading the record again clears the change.
    editor->showLessonCard(2, record.constData());
    editor->txtNote->setText(QStringLiteral("cambiata"));
    env->messages.clear();
    editor->cmdPresenze->click();
    QCOMPARE(env->messages.size(), 1); // changed and not saved: the same
    editor->showLessonCard(2, record.constData());

    bool seen = false;
    // The callback runs once TfrmPresenze is open modally, while the click below is still inside
    // its exec.
    whenModal<TfrmPresenze>([&](TfrmPresenze* screen) {
        seen = true;
        QCOMPARE(screen->windowTitle(), QStringLiteral(" Registro presenze"));
        QCOMPARE(screen->grdPresenze->rowCount(), 5);
        QCOMPARE(screen->lblPresenti->text(), QStringLiteral("Presenti: 0 su 5"));
        // Tutti ticks all five rows; unticking row 1 brings the count down to 4 before the save.
        QTest::mouseClick(screen->btnTutti, Qt::LeftButton);
        QCOMPARE(screen->lblPresenti->text(), QStringLiteral("Presenti: 5 su 5"));
        screen->grdPresenze->item(1, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(screen->lblPresenti->text(), QStringLiteral("Presenti: 4 su 5"));
        QTest::mouseClick(screen->btnSalva, Qt::LeftButton);
        QTest::mouseClick(screen->btnChiudi, Qt::LeftButton);
    });
    editor->cmdPresenze->click();
    QVERIFY(seen);
    // The saved count reaches both the editor's Totale field and the file.
    QCOMPARE(editor->txtTotale->text(), QStringLiteral("4"));
    QCOMPARE(stored(2).Totale, QStringLiteral("4"));
}

void TestAttendance::signInSheet() {
    TSchedaLezione lesson = stored(2);
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("Allievo %1 (cel. %1)").arg(i, 2, 10, QLatin1Char('0'));
    // Bruno comes first so that the first mark on the sheet is the expired-card one.
    lines[0] = QStringLiteral("Verdi Bruno (cel. 2)");
    lesson.Partecipanti = lines.join(QStringLiteral("\r\n"));
    const Attendance::Register reg = Attendance::read(QStringLiteral("Salsa.gym"), 2, lesson);
    const std::unique_ptr<ReportTemplate> sheet = Attendance::sheet(reg, QStringLiteral("Salsa"));
    const PreparedReport& prepared = sheet->prepare();

    // Sixty rows take at least four pages.
    QVERIFY(prepared.pages.size() >= 4);
    const QStringList names = prepared.texts(QStringLiteral("txtNome"));
    QCOMPARE(names, lines); // every participant once, in the memo's order
    const QStringList numbers = prepared.texts(QStringLiteral("txtPagina"));
    QCOMPARE(numbers.size(), prepared.pages.size());
    // The last page number reads "Pagina N di N", N being the page count, so the total is known on
    // every page.
    QCOMPARE(numbers.last(), QStringLiteral("Pagina %1 di %1").arg(prepared.pages.size()));
    for (int p = 0; p < prepared.pages.size(); ++p) {
        QCOMPARE(itemsNamed(prepared.pages[p], QStringLiteral("txtCorso")).size(),
                 1); // the header on each page
        QCOMPARE(itemsNamed(prepared.pages[p], QStringLiteral("txtPagina")).size(), 1);
    }
    QCOMPARE(prepared.texts(QStringLiteral("txtSegni")).first(), QStringLiteral("tessera scaduta"));

    // The PDF check needs the pdftotext tool and is skipped without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed");
    const QString pdf = env->file(QStringLiteral("foglio.pdf"));
    ReportPainter::writePdf(prepared, pdf);
    const QString text =
        pdfToolOutput(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    for (const QString& line : lines)
        QCOMPARE(text.count(line), 1);
    QCOMPARE(text.count(QStringLiteral("tessera scaduta")), 1);
    // The course header is printed once on each page.
    QCOMPARE(text.count(QStringLiteral("Foglio presenze - Salsa")), int(prepared.pages.size()));
}

// Three lessons of Salsa (two in January, one in February) and one of a course since deleted.
void TestAttendance::statistics() {
    // Builds one encoded lesson record of course card 1 with the given date and memo.
    const auto lesson = [](const QString& date, const QString& participants) {
        TSchedaLezione l = LessonCards::lesson(1);
        l.Data = date;
        l.Partecipanti = participants;
        return L::encode(l);
    };
    const QString anna = QStringLiteral("Rossi Anna (cel. 1)"),
                  bruno = QStringLiteral("Verdi Bruno (cel. 2)"),
                  carla = QStringLiteral("Neri Carla (cel. 3)"),
                  ospite = QStringLiteral("Ospite senza scheda");
    env->writeFile(QStringLiteral("Salsa.gym"),
                   lesson("10/01/2027", anna + "\r\n" + bruno + "\r\n" + carla) +
                       lesson("20/01/2027", anna + "\r\n" + bruno + "\r\n" + ospite) +
                       lesson("05/02/2027", anna + "\r\n" + carla));
    env->writeFile(QStringLiteral("Tango.gym"), lesson("07/02/2027", carla));
    SchoolDatabase db;
    db.setAttendance(QStringLiteral("Salsa.gym"), 1, {{anna, true}, {bruno, true}, {carla, false}});
    db.setAttendance(QStringLiteral("Salsa.gym"), 2, {{anna, true}, {bruno, false}, {ospite, true}});
    // Bruno is ticked in lesson 3 although that memo does not list him. His figures below (booked
    // 2, attended 1) show that ticks for lines missing from the memo do not count.
    db.setAttendance(QStringLiteral("Salsa.gym"), 3,
                     {{anna, false}, {carla, true}, {bruno, true}}); // Bruno left
    db.setAttendance(QStringLiteral("Tango.gym"), 1, {{carla, true}});
    // Ticks for a course file that does not exist.
    db.setAttendance(QStringLiteral("Valzer.gym"), 1, {{anna, true}}); // a course deleted since

    const QDate today(2027, 2, 20);
    const Attendance::Statistics salsa = Attendance::statistics({QStringLiteral("Salsa.gym")}, today, 3);
    QStringList people;
    for (const Attendance::ParticipantFigures& p : salsa.participants)
        people << QStringLiteral("%1|%2|%3|%4")
                      .arg(p.line)
                      .arg(p.booked)
                      .arg(p.attended)
                      .arg(Formats::date(p.lastAttended));
    // Rows are sorted by line. Anna is in all three memos and ticked in the first two, giving 3
    // booked, 2 attended and her last attendance at lesson 2. Carla is booked twice and ticked
    // only in lesson 3.
    QCOMPARE(people,
             (QStringList{"Neri Carla (cel. 3)|2|1|05/02/2027", "Ospite senza scheda|1|1|20/01/2027",
                          "Rossi Anna (cel. 1)|3|2|20/01/2027", "Verdi Bruno (cel. 2)|2|1|10/01/2027"}));
    QCOMPARE(salsa.months.size(), 2);
    QCOMPARE(salsa.months[0].month, QDate(2027, 1, 1));
    QCOMPARE(salsa.months[0].held, 2);
    // January: two lessons, with Anna and Bruno ticked in one and Anna and the guest in the other,
    // gives 4 / 2 = 2.0. February has Carla alone, giving 1.0.
    QCOMPARE(salsa.months[0].average(), 2.0);
    QCOMPARE(salsa.months[0].women, 2); // Anna twice; the guest has no card
    QCOMPARE(salsa.months[0].men, 1);
    QCOMPARE(salsa.months[1].average(), 1.0);
    // The list holds every participant except Carla, whose last attendance is the latest one,
    // sorted by line.
    QCOMPARE(salsa.absent,
             (QStringList{"Ospite senza scheda", "Rossi Anna (cel. 1)", "Verdi Bruno (cel. 2)"}));

    // Every course still there: Tango counts, the deleted one does not.
    const Attendance::Statistics all =
        Attendance::statistics({QStringLiteral("Salsa.gym"), QStringLiteral("Tango.gym")}, today, 3);
    // participants[0] is still Carla. Tango adds one booking and one attendance, giving 2+1 and
    // 1+1, and its lesson makes two held in February. Valzer is not passed in, so it adds nothing.
    QCOMPARE(all.participants[0].booked, 3);
    QCOMPARE(all.participants[0].attended, 2);
    QCOMPARE(all.months[1].held, 2);

    TfrmStatistiche screen(nullptr, QStringLiteral("Salsa.gym"), QStringLiteral("Salsa"));
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Statistiche presenze"));
    QCOMPARE(screen.grdPartecipanti->rowCount(), 4);
    QCOMPARE(screen.grdMesi->rowCount(), 2);
    // The check box switches the screen to every course, so figures() gives the same 3 as the
    // all-courses call above.
    screen.chkTuttiCorsi->click();
    QCOMPARE(screen.figures().participants[0].booked, 3);
    screen.btnStampa->click();
    QCOMPARE(env->prints().printed.size(), 1);
}

// Two programs saving the same lesson's register over and over, one with everybody present, the
// other with nobody: each register stored is one of the two whole, and the lesson's total agrees
// with the register that stood last.
void TestAttendance::twoComputersSavingTheSameRegister() {
    // With two processes writing, each waits up to 30 s for the database lock; the normal 5000 is
    // put back at the end.
    SchoolDatabase::setBusyTimeoutForTesting(30000);
    QList<QProcess*> savers;
    for (const char* how : {"present", "absent"}) {
        auto* saver = new QProcess;
        saver->setProgram(QStringLiteral(BACKUPTOOL));
        // Both processes save lesson 2's register as all present or all absent, with 40 as the
        // tool's last argument.
        saver->setArguments({QStringLiteral("register"), env->folder(), QStringLiteral("Salsa.gym"),
                             QStringLiteral("2"), QString::fromLatin1(how), QStringLiteral("40")});
        saver->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver->start();
        savers.append(saver);
    }
    int seen = 0;
    // Polls until both processes have ended. Each read must be all ticked or all unticked; a mix
    // would mean a reader saw half of one save.
    while (std::any_of(savers.begin(), savers.end(),
                       [](QProcess* p) { return p->state() != QProcess::NotRunning; })) {
        const QList<std::pair<QString, bool>> ticks =
            SchoolDatabase().attendance(QStringLiteral("Salsa.gym"), 2);
        const auto present =
            std::count_if(ticks.begin(), ticks.end(), [](const auto& t) { return t.second; });
        QVERIFY2(present == 0 || present == ticks.size(), "a register mixed from two saves");
        // Only non-empty reads count, and the number is logged to show the reads really overlapped
        // the saves.
        seen += ticks.isEmpty() ? 0 : 1;
        QTest::qWait(5);
    }
    for (QProcess* saver : savers) {
        QCOMPARE(saver->exitCode(), 0);
        delete saver;
    }
    const QList<std::pair<QString, bool>> last = SchoolDatabase().attendance(QStringLiteral("Salsa.gym"), 2);
    QCOMPARE(last.size(), 5);
    // Whichever process saved last decides the register, and Totale must agree with it: 5 when all
    // are present, 0 when none are.
    const bool allPresent = last.first().second;
    QCOMPARE(stored(2).Totale, allPresent ? QStringLiteral("5") : QStringLiteral("0"));
    qInfo("%d registers read while saving", seen);
    SchoolDatabase::setBusyTimeoutForTesting(5000);
}

QTEST_MAIN(TestAttendance)
#include "tst_attendance.moc"
