/*
 * Drives the lesson card editor's participant import end to end. init opens the editor on a course
 * file in a fresh environment; the test then writes a two-card archive, registers the member
 * search as caller target and clicks the import button. The whenModal callback acts inside the
 * search that click opens. cleanup clears windows and registrations before releasing the editor,
 * its parent and the environment, in that order.
 */
#include "CallerTargets.h"
#include "LessonCards.h"
#include "ListClicks.h"
#include "MemberRecord.h"
#include "Modal.h"
#include "ParticipantsMemo.h"
#include "Screens.h"
#include "TestEnv.h"
#include "TfrmCorsi.h"
#include "TfrmTrovaTiratori.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

// Participants picked for a lesson from the member archive: the lesson card editor opens the member
// search, which hands the picked member back through the caller targets.
class TestParticipants : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void participantImport_data();
    void participantImport();

private:
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> avvio;
    std::unique_ptr<TfrmCorsi> corsi;
};

void TestParticipants::init() {
    env = std::make_unique<TestEnv>();
    avvio = std::make_unique<QWidget>();
    corsi = LessonCards::openLessonEditor(*avvio, env->file("Salsa.gym"), QStringLiteral("Salsa"));
    // Later clicks go to the editor, so init stops here if it did not become the active window.
    QVERIFY(corsi->isActiveWindow());
}

void TestParticipants::cleanup() {
    closeAllWindows();
    Screens::unregisterAll();
    CallerTargets::clearAll();
    corsi.reset();
    avvio.reset();
    env.reset();
}

void TestParticipants::participantImport_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("expected");
    // A memo of only blanks and line breaks counts as empty: the picked entry replaces it instead
    // of following a blank line.
    QTest::newRow("empty memo") << " \r\n "
                                << "Neri Sara (cel. 340)";
    QTest::newRow("after what is there") << "Rossi Mario (cel. 333)\r\n"
                                         << "Rossi Mario (cel. 333)\r\n\r\nNeri Sara (cel. 340)";
}

void TestParticipants::participantImport() {
    QFETCH(QString, memo);
    QFETCH(QString, expected);
    TSchedaIscritto neri;
    neri.setValue(MemberRecord::Tiratore, QStringLiteral("Neri Sara"));
    neri.setValue(MemberRecord::Cel, QStringLiteral("340"));
    TSchedaIscritto rossi;
    rossi.setValue(MemberRecord::Tiratore, QStringLiteral("Rossi Mario"));
    env->writeFile("Archivio_Iscritti.pro", MemberRecord::encode(rossi) + MemberRecord::encode(neri));
    CallerTargets::setMemberSearch(&TfrmTrovaTiratori::open);
    // Set beforehand so the last check shows the import leaves the total alone.
    corsi->txtTotale->setText(QStringLiteral("4"));
    corsi->txtPartecipanti->setStoredText(memo);

    QString caller;
    // Registered before the click, since the search it handles is opened by that click.
    whenModal<TfrmTrovaTiratori>([&](TfrmTrovaTiratori* s) {
        caller = s->lblMemory->text();
        QTest::keyClicks(s->txtTiratore, "neri");
        QTest::mouseClick(s->btnCerca, Qt::LeftButton);
        doubleClick(*s, 0);
    });
    QTest::mouseClick(corsi->btnImpPartecipanti, Qt::LeftButton);
    QCOMPARE(caller, QStringLiteral("corsi"));
    QCOMPARE(corsi->txtPartecipanti->storedText(), expected);
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("4"));
}

QTEST_MAIN(TestParticipants)
#include "tst_participants.moc"
