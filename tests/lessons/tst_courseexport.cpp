/*
 * Tests for the course export screen, TfrmExpCorso, built directly on course files written with
 * CourseFile. Each lesson is stored with blanks around its type and with 40 participants, so the
 * tests can check that the grid shows trimmed lesson fields and no participant at all, and that
 * the export file holds exactly the heading row kHead, one row() per lesson and kTail, as Latin-1
 * bytes with HTML entities. Exporting asks two questions answered through confirmAnswers, and the
 * written file is compared byte for byte; a last test opens the screen from the lesson card
 * editor.
 */
#include "CourseFile.h"
#include "ExportBytes.h"
#include "LessonRecord.h"
#include "Modal.h"
#include "Screens.h"
#include "TestEnv.h"
#include "TfrmCorsi.h"
#include "TfrmExpCorso.h"
#include "TfrmGuida.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include <memory>

// The course export screen: the open course's lessons in the grid and in the file, never their
// participants.
class TestCourseExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void screenAndColumns();
    void courseOfTwelveLessons();
    void emptyCourseExportsTheHeadingRowOnly();
    void secondCourseReplacesTheFirst();
    void helpPage();
    void lessonCardEditorOpensTheOpenCourse();

private:
    std::unique_ptr<TestEnv> m_env;
};

namespace {

// The export is written in the program folder under this one name whatever the course, which is
// why a second export replaces the first.
const QString kExport = QStringLiteral("Archivio_Lezioni_Corso.xls");

// Written by hand: the heading row of the course export.
const QByteArray kHead = ExportBytes::head("Archivio Lezioni Corso") +
                         "<tr>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=300>Tipo lezione</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=180>Data lezione</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=160>Ora inizio</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=160>Ora fine</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=300>Istruttore</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=180>Totale presenti</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=300>Location</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=180>Confermata</td>"
                         "</tr>";
using ExportBytes::kCell;
using ExportBytes::kTail;

// Stored untrimmed, as other software may write them; 40 participants.
TSchedaLezione lesson(const QString& course, int i) {
    // Lesson i: the type has blanks on both sides, the day is i padded to two digits (lesson 3 has
    // day 03), even lessons are confirmed, and the location holds <, > and & so the export must
    // escape them.
    TSchedaLezione c;
    c.Tipo = QStringLiteral(" %1 %2 ").arg(course).arg(i);
    c.Data = QStringLiteral("%1/01/2027").arg(i, 2, 10, QLatin1Char('0'));
    c.OraInizio = QStringLiteral("20:00");
    c.OraFine = QStringLiteral("21:30");
    c.Istruttore = u"Nicolò"_qs;
    QStringList people;
    for (int p = 1; p <= 40; ++p)
        people << QStringLiteral("Partecipante %1 (cel. 333)").arg(p);
    // Participants go through the record's own stored form, so the grid and export can be checked
    // for leaving them out.
    c.Partecipanti = LessonRecord::storedParticipants(people);
    c.Totale = QStringLiteral("40");
    c.Location = QStringLiteral("Sala <A> & B");
    c.Note = QString();
    c.Confermata = LessonRecord::confirmedText(i % 2 == 0);
    return c;
}

// Expected export row for lesson(course, i): trimmed type, each cell opened by kCell, text as
// toLatin1 bytes, the location's <, > and & written as entities, an empty Note cell, and the
// confirmed form only for even i; it must change together with lesson().
QByteArray row(const QString& course, int i) {
    return "<tr>" + kCell + course.toLatin1() + " " + QByteArray::number(i) + "</td>" + kCell +
           QStringLiteral("%1/01/2027").arg(i, 2, 10, QLatin1Char('0')).toLatin1() + "</td>" + kCell +
           "20:00</td>" + kCell + "21:30</td>" + kCell + "Nicol\xF2</td>" + kCell + "40</td>" + kCell +
           "Sala &lt;A&gt; &amp; B</td>" + kCell + "</td>" + kCell + (i % 2 == 0 ? "S\xEC" : "No") +
           "</td></tr>";
}

void writeCourse(const QString& path, const QString& course, int lessons) {
    // Removed first so the course holds just the lessons appended here and none from an earlier
    // write.
    QFile::remove(path);
    CourseFile file(path);
    for (int i = 1; i <= lessons; ++i)
        file.append(lesson(course, i));
}

} // namespace

void TestCourseExport::init() {
    m_env = std::make_unique<TestEnv>();
}

// Windows still open are closed before Screens is emptied and the folder removed.
void TestCourseExport::cleanup() {
    closeAllWindows();
    Screens::unregisterAll();
    m_env.reset();
}

void TestCourseExport::screenAndColumns() {
    writeCourse(m_env->file("Salsa.gym"), "Salsa", 1);
    TfrmExpCorso screen(nullptr, m_env->file("Salsa.gym"));
    screen.show();
    QCOMPARE(screen.windowTitle(), u" Esporta archivio lezioni in Microsoft Excel"_qs);
    // Sizes and geometry are fixed pixel values; any layout change to the screen must update them.
    QCOMPARE(screen.size(), QSize(862, 560));
    QCOMPARE(screen.grdRecords->geometry(), QRect(8, 80, 821, 409));
    QCOMPARE(screen.grdRecords->verticalHeader()->defaultSectionSize(), 21);
    QCOMPARE(screen.panInfo->text(), u"Esportazione archivio in Microsoft Excel."_qs);
    // Per column: the component name given as UserRole header data, the visible heading, the width
    // in pixels and whether its cells can be edited.
    const std::tuple<const char*, const char*, int, bool> columns[] = {
        {"colNum", "N.", 60, false},
        {"colTipo", "Tipo lezione", 250, true},
        {"colData", "Data lezione", 160, false},
        {"colOraInizio", "Ora inizio", 140, true},
        {"colOraFine", "Ora fine", 140, false},
        {"colIstruttore", "Istruttore", 220, true},
        {"colTotale", "Totale presenti", 140, false},
        {"colLocation", "Location", 250, true},
        {"colNote", "Note", 350, true},
        {"colConfermata", "Confermata", 140, false},
    };
    const QAbstractItemModel* model = screen.grdRecords->model();
    QCOMPARE(model->columnCount(), 10);
    for (int c = 0; c < 10; ++c) {
        const auto& [component, heading, width, editable] = columns[c];
        QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::UserRole).toString(),
                 QString::fromLatin1(component));
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(heading));
        QCOMPARE(screen.grdRecords->columnWidth(c), width);
        // Editability is read from row 0, which exists because the course has one lesson.
        QCOMPARE(bool(model->flags(model->index(0, c)) & Qt::ItemIsEditable), editable);
    }
}

void TestCourseExport::courseOfTwelveLessons() {
    const QString path = m_env->file("Salsa.gym");
    writeCourse(path, "Salsa", 12);
    const QByteArray stored = m_env->readFile("Salsa.gym");
    TfrmExpCorso screen(nullptr, path);
    screen.show();
    const QAbstractItemModel* model = screen.grdRecords->model();
    QCOMPARE(model->rowCount(), 12);
    QCOMPARE(model->index(11, 0).data().toString(), u"12"_qs);
    QCOMPARE(model->index(11, 1).data().toString(), u"Salsa 12"_qs); // trimmed
    // No cell of any row may contain participant text, although every stored lesson holds 40
    // names.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 10; ++c)
            QVERIFY(!model->index(r, c).data().toString().contains(u"Partecipante"_qs));

    // With both questions answered yes the export is also opened, recorded in env->opened as the
    // quoted path.
    m_env->confirmAnswers = {true, true};
    QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
    QByteArray expected = kHead;
    for (int i = 1; i <= 12; ++i)
        expected += row("Salsa", i);
    QCOMPARE(m_env->readFile(kExport), expected + kTail);
    QCOMPARE(m_env->opened, QStringList{u'"' + m_env->file(kExport) + u'"'});
    // Exporting only reads the course: its bytes are unchanged.
    QCOMPARE(m_env->readFile("Salsa.gym"), stored);
}

void TestCourseExport::emptyCourseExportsTheHeadingRowOnly() {
    // No file exists yet under this name.
    TfrmExpCorso screen(nullptr, m_env->file("Vuoto.gym"));
    screen.show();
    QCOMPARE(screen.grdRecords->model()->rowCount(), 0);
    // With the second answer No the export file is still written.
    m_env->confirmAnswers = {true, false};
    QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
    QCOMPARE(m_env->readFile(kExport), kHead + kTail);
    QVERIFY(QFile::exists(m_env->file("Vuoto.gym"))); // opened by the open-or-create rule
}

void TestCourseExport::secondCourseReplacesTheFirst() {
    writeCourse(m_env->file("Salsa.gym"), "Salsa", 3);
    writeCourse(m_env->file("Tango.gym"), "Tango", 1);
    // Each screen lives for one loop pass; Tango's export, made second, must fully replace the
    // three Salsa rows.
    for (const char* course : {"Salsa", "Tango"}) {
        TfrmExpCorso screen(nullptr, m_env->file(QString::fromLatin1(course) + u".gym"_qs));
        screen.show();
        m_env->confirmAnswers = {true, false};
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
    }
    QCOMPARE(m_env->readFile(kExport), kHead + row("Tango", 1) + kTail);
    QCOMPARE(m_env->messages.size(), 4); // two questions per export, nothing about the old file
}

void TestCourseExport::helpPage() {
    TfrmExpCorso screen(nullptr, m_env->file("Salsa.gym"));
    screen.show();
    QString title;
    // whenModal runs the callback on the help screen once it is shown modally; it records the
    // title and closes it so the click below returns.
    whenModal<TfrmGuida>([&](TfrmGuida* guida) {
        title = guida->lblTitolo->text();
        guida->close();
    });
    QTest::mouseClick(screen.cmdGuida, Qt::LeftButton);
    QCOMPARE(title, u"Esportazione archivio lezioni in Microsoft Excel"_qs);
}

void TestCourseExport::lessonCardEditorOpensTheOpenCourse() {
    writeCourse(m_env->file("Tango.gym"), "Tango", 2);
    TfrmCorsi corsi;
    Screens::registerScreen(Screen::Corsi, &corsi, false);
    // lblFile carries blanks around the path, yet the export must still find Tango.gym.
    corsi.lblFile->setText(u"  "_qs + m_env->file("Tango.gym") + u" "_qs);
    corsi.lblNome->setText(QStringLiteral("Tango"));
    Screens::show(Screen::Corsi);
    QVERIFY(QTest::qWaitForWindowActive(&corsi));
    QStringList tipi;
    whenModal<TfrmExpCorso>([&](TfrmExpCorso* screen) {
        // The export screen is opened as a child of the editor.
        QCOMPARE(screen->parentWidget(), &corsi);
        for (int r = 0; r < screen->grdRecords->model()->rowCount(); ++r)
            tipi << screen->grdRecords->model()->index(r, 1).data().toString();
        QTest::mouseClick(screen->cmdEsci, Qt::LeftButton);
    });
    QTest::mouseClick(corsi.cmdExcel, Qt::LeftButton);
    QCOMPARE(tipi, (QStringList{u"Tango 1"_qs, u"Tango 2"_qs}));
    // After cmdEsci no TfrmExpCorso remains among the editor's children, so the screen is
    // destroyed, not only hidden.
    QVERIFY(corsi.findChildren<TfrmExpCorso*>().isEmpty());
}

QTEST_MAIN(TestCourseExport)
#include "tst_courseexport.moc"
