/*
 * Checks the member privacy features against a generated school folder: matching and replacing a
 * member's entry in participant memos, gathering what the folder holds on one card, anonymising
 * that card, exporting its data, the editor's privacy menu and the leavers screen. Most tests
 * build the folder with writeSchool, which places the member as card 2 between two other cards, in
 * two of three lessons of one course, in the database and among photos and attachments. The checks
 * then compare bytes before and after, so every change outside the member's own data shows up.
 * memoLines needs no folder, and membersWhoLeft writes its own archive.
 */
#include "Cp1252.h"
#include "MemberDataExport.h"
#include "MemberPrivacy.h"
#include "MemberRows.h"
#include "ReportTemplate.h"
#include "SchoolFolder.h"
#include "ScreenSet.h"
#include "Screens.h"
#include "TfrmSociCessati.h"
#include "TfrmTrovaTiratori.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>

#include <QAction>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <QDirIterator>
#include <QTest>

#include <memory>

namespace {

using SchoolFolder::kArchive;
namespace F = MemberRecord;
namespace L = LessonRecord;

// Anna Rossi, card 2, with everything a school holds on a member.
TSchedaIscritto anna() {
    // Starts from the generic card 2 and overwrites the identifying fields, so every other field
    // keeps its generic value; the export test relies on that for the first attachment
    // description.
    TSchedaIscritto card = MemberCards::card(2);
    card.setValue(F::Tiratore, QStringLiteral("Rossi Anna"));
    card.setValue(F::CodFisc, QStringLiteral("RSSNNA90A41G478Z"));
    card.setValue(F::Cel, QStringLiteral("3331112222"));
    card.setValue(F::Email, QStringLiteral("anna.rossi@esempio.it"));
    card.setValue(F::Indirizzo, QStringLiteral("Via Garibaldi 17"));
    card.setValue(F::Note, QStringLiteral("Allergica alle arachidi"));
    card.setValue(F::File01, QStringLiteral("certificato_anna.pdf"));
    // Card 3 also attaches this document, so anonymising card 2 must leave the file in place.
    card.setValue(F::File02, QStringLiteral("regolamento.pdf"));
    return card;
}

// The memo line the participant import writes for card 2: the name, then the mobile number in
// brackets.
const QString kEntry = QStringLiteral("Rossi Anna (cel. 3331112222)");
// Name an anonymised card gets; the number is the card's position.
const QString kMarker = QStringLiteral("Socio anonimizzato n. 2");

// Lesson i of the generic lessons, with its participant memo replaced.
TSchedaLezione lessonWith(int i, const QString& participants) {
    TSchedaLezione lesson = LessonCards::lesson(i);
    lesson.Partecipanti = participants;
    return lesson;
}

// Three cards (Anna second; the third shares her rules document), two courses, photos,
// documents and certificate dates.
void writeSchool(TestEnv& env) {
    TSchedaIscritto third = MemberCards::card(3);
    third.setValue(F::File01, QStringLiteral("regolamento.pdf"));
    // Card 2 sits between two others, so the test can show that the neighbouring records are
    // unchanged byte for byte.
    env.writeFile(kArchive, F::encode(MemberCards::card(1)) + F::encode(anna()) + F::encode(third));
    // Lesson 1 lists the entry first with CRLF, lesson 2 does not list it, and lesson 3 lists it
    // after LF CR, following a longer name that starts the same way; only lessons 1 and 3 must be
    // found.
    env.writeFile(
        QStringLiteral("Salsa.gym"),
        L::encode(lessonWith(1, kEntry + QStringLiteral("\r\nBianchi Lia (cel. 334)"))) +
            L::encode(lessonWith(2, QStringLiteral("Bianchi Lia (cel. 334)"))) +
            L::encode(lessonWith(3, QStringLiteral("Rossi Annamaria (cel. 3339990000)\n\r") + kEntry)));
    // A second course that never names the member must come out unchanged.
    env.writeFile(QStringLiteral("Tango.gym"), L::encode(lessonWith(4, QStringLiteral("Neri Ugo (cel. 1)"))));
    QDir(env.folder()).mkpath(QStringLiteral("Anagrafica"));
    QDir(env.folder()).mkpath(QStringLiteral("Documenti_Allegati"));
    env.writeFile(QStringLiteral("Anagrafica/Scheda_Iscritto_2.jpg"), "foto di Anna");
    env.writeFile(QStringLiteral("Anagrafica/Scheda_Iscritto_3.jpg"), "foto 3");
    env.writeFile(QStringLiteral("Documenti_Allegati/certificato_anna.pdf"), "certificato Rossi Anna");
    env.writeFile(QStringLiteral("Documenti_Allegati/regolamento.pdf"), "regolamento");
    // Certificate dates and attendance live in the database, not in the card files, so anonymise
    // has to clear them there as well; the attendance row holds the entry text that the trace
    // check later requires gone.
    SchoolDatabase db;
    db.setCertificateExpiry(2, QDate(2027, 3, 1));
    db.setCertificateExpiry(3, QDate(2027, 4, 1));
    db.setAttendance(QStringLiteral("Salsa.gym"), 1,
                     {{kEntry, true}, {QStringLiteral("Bianchi Lia (cel. 334)"), false}});
}

// Where any of these bytes lie in the program folder.
QStringList filesHolding(const TestEnv& env, const QList<QByteArray>& needles) {
    QStringList found;
    // Hidden files and every subfolder are walked, so the database, photos and attachments are all
    // searched.
    QDirIterator it(env.folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Files that cannot be opened are skipped, not reported.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // Each hit is reported as relative path and needle, so a failing comparison names both the
        // file and the trace.
        for (const QByteArray& needle : needles)
            if (bytes.contains(needle))
                found.append(QDir(env.folder()).relativeFilePath(path) + QStringLiteral(": ") +
                             QString::fromLatin1(needle));
    }
    return found;
}

} // namespace

// Forgetting a member: nothing in the folder names them afterwards, and nothing else changed.
class TestPrivacy final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void memoLines_data();
    void memoLines();
    void anonymiseForgetsTheMemberAndNothingElse();
    void whatCannotBeDoneIsSaidAndTheRestDone();
    void anonymisedCardsAreNoMembers();
    void exportHoldsEveryFieldAndFile();
    void theEditorsMenu();
    void membersWhoLeft();

private:
    std::unique_ptr<TestEnv> env;
};

void TestPrivacy::init() {
    env = std::make_unique<TestEnv>();
}

void TestPrivacy::cleanup() {
    env.reset();
}

void TestPrivacy::memoLines_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("replaced");
    // Each row gives a memo, the memo after replacing the entry with X, and the count of replaced
    // lines. The rows demand whole-line matches: a longer name, a prefix before the entry or
    // another mobile number never count. LF CR separators are recognised like CRLF, trailing
    // blanks of a matched line are dropped, and unmatched lines keep their empty lines and stray
    // CR.
    const QString e = kEntry;
    const QString m = QStringLiteral("X");
    QTest::newRow("alone") << e << m << 1;
    QTest::newRow("first") << e + "\r\nB (cel. 1)" << m + "\r\nB (cel. 1)" << 1;
    QTest::newRow("middle, picked lines") << "A (cel. 1)\n\r" + e + "\n\rB (cel. 2)"
                                          << "A (cel. 1)\n\r" + m + "\n\rB (cel. 2)" << 1;
    QTest::newRow("last") << "A (cel. 1)\r\n" + e << "A (cel. 1)\r\n" + m << 1;
    QTest::newRow("twice") << e + "\r\n" + e << m + "\r\n" + m << 2;
    QTest::newRow("longer name") << "Rossi Annamaria (cel. 3331112222)"
                                 << "Rossi Annamaria (cel. 3331112222)" << 0;
    QTest::newRow("inside a line") << "Nota: " + e << "Nota: " + e << 0;
    QTest::newRow("trailing blanks") << "A\r\n" + e + "   \r\nB"
                                     << "A\r\n" + m + "\r\nB" << 1;
    QTest::newRow("other mobile") << "Rossi Anna (cel. 999)"
                                  << "Rossi Anna (cel. 999)" << 0;
    QTest::newRow("no entry, empty lines kept") << "A\r\n\r\n\nB\r"
                                                << "A\r\n\r\n\nB\r" << 0;
    QTest::newRow("empty") << ""
                           << "" << 0;
}

void TestPrivacy::memoLines() {
    QFETCH(QString, memo);
    QFETCH(QString, after);
    QFETCH(int, replaced);
    // Starts at -1, so the check also catches replaceEntry leaving the count unset.
    int count = -1;
    QCOMPARE(MemberPrivacy::replaceEntry(memo, kEntry, QStringLiteral("X"), &count), after);
    QCOMPARE(count, replaced);
    // holdsEntry must agree with replaceEntry: true exactly when some line would be replaced.
    QCOMPARE(MemberPrivacy::holdsEntry(memo, kEntry), replaced > 0);
}

void TestPrivacy::anonymiseForgetsTheMemberAndNothingElse() {
    writeSchool(*env);
    // Read before anything changes, as the baseline for the later byte comparisons.
    const QByteArray archive = env->readFile(kArchive);
    const QByteArray salsa = env->readFile(QStringLiteral("Salsa.gym"));
    const QByteArray tango = env->readFile(QStringLiteral("Tango.gym"));

    // collect must find the entry text, lessons 1 and 3 of the course (lesson 2 names someone
    // else), the certificate date and the photo path.
    const MemberPrivacy::Holdings held = MemberPrivacy::collect(2);
    QCOMPARE(held.entry, kEntry);
    QCOMPARE(held.lessons.size(), 2);
    QCOMPARE(held.lessons[0].course, QStringLiteral("Salsa.gym"));
    QCOMPARE(held.lessons[1].position, 3);
    QCOMPARE(held.certificate, QDate(2027, 3, 1));
    QVERIFY(held.photo.endsWith(QLatin1String("Anagrafica/Scheda_Iscritto_2.jpg")));

    // An empty list means anonymise reported nothing it could not do.
    QCOMPARE(MemberPrivacy::anonymise(2), QStringList());

    // Nothing names her, in any form the files hold.
    QList<QByteArray> traces;
    // Each identifying field is searched both as Cp1252 and as UTF-8 bytes, since either encoding
    // may appear among the folder's files.
    for (F::Field field : {F::Tiratore, F::CodFisc, F::Cel, F::Email, F::Indirizzo, F::Note})
        traces << Cp1252::encode(anna().value(field)) << anna().value(field).toUtf8();
    traces << "foto di Anna"
           << "certificato Rossi Anna";
    traces.removeAll(QByteArray("Rossi Anna")); // the longer name of another member holds it...
    traces << QByteArray(1, char(10)) + "Rossi Anna" << Cp1252::encode(kEntry); // ...but not as hers
    QCOMPARE(filesHolding(*env, traces).join(u'|'), QString());

    // Her card in place, every other card and lesson byte for byte as it was.
    TSchedaIscritto marker;
    marker.setValue(F::Tiratore, kMarker);
    const QByteArray now = env->readFile(kArchive);
    QCOMPARE(now.size(), archive.size());
    QCOMPARE(MemberCards::recordAt(now, 2), F::encode(marker));
    QCOMPARE(MemberCards::recordAt(now, 1), MemberCards::recordAt(archive, 1));
    QCOMPARE(MemberCards::recordAt(now, 3), MemberCards::recordAt(archive, 3));
    QCOMPARE(env->readFile(QStringLiteral("Tango.gym")), tango);
    const QByteArray salsaNow = env->readFile(QStringLiteral("Salsa.gym"));
    // The second lesson record did not list her and must be identical.
    QCOMPARE(salsaNow.mid(L::kSize, L::kSize), salsa.mid(L::kSize, L::kSize));
    // Descriptor of the participant field, giving its offset and size within each lesson record.
    const L::Field& memo = L::kFields[L::Partecipanti];
    const QStringList expected = {kMarker + QStringLiteral("\r\nBianchi Lia (cel. 334)"),
                                  QStringLiteral("Rossi Annamaria (cel. 3339990000)\n\r") + kMarker};
    // Records 0 and 2 are lessons 1 and 3, and lesson / 2 maps them to expected[0] and
    // expected[1]. Only the memo bytes may differ: everything before its offset and after its end
    // is compared unchanged, and the LF CR separator stays as it was.
    for (int lesson : {0, 2}) {
        const QByteArray before = salsa.mid(lesson * L::kSize, L::kSize);
        const QByteArray after = salsaNow.mid(lesson * L::kSize, L::kSize);
        QCOMPARE(L::readField(after.constData(), memo), expected[lesson / 2]);
        QCOMPARE(after.left(memo.offset), before.left(memo.offset)); // Totale and the rest untouched
        QCOMPARE(after.mid(memo.offset + memo.size), before.mid(memo.offset + memo.size));
    }

    // Her photo and her own attachment are gone; card 3's photo and the shared document stay.
    QVERIFY(!QFileInfo::exists(env->file(QStringLiteral("Anagrafica/Scheda_Iscritto_2.jpg"))));
    QCOMPARE(env->readFile(QStringLiteral("Anagrafica/Scheda_Iscritto_3.jpg")), QByteArray("foto 3"));
    QVERIFY(!QFileInfo::exists(env->file(QStringLiteral("Documenti_Allegati/certificato_anna.pdf"))));
    QCOMPARE(env->readFile(QStringLiteral("Documenti_Allegati/regolamento.pdf")), QByteArray("regolamento"));
    // Only card 3's certificate date is left in the database.
    QCOMPARE(SchoolDatabase().certificateExpiries(), (QHash<qint64, QDate>{{3, QDate(2027, 4, 1)}}));

    // Done twice: nothing more to do, nothing fails.
    QCOMPARE(MemberPrivacy::anonymise(2), QStringList());
    QCOMPARE(env->readFile(kArchive), now);
}

void TestPrivacy::whatCannotBeDoneIsSaidAndTheRestDone() {
    writeSchool(*env);
    // A course file that cannot be opened, and a photo that cannot be deleted.
    QVERIFY(
        QFile::link(env->file(QStringLiteral("piena/Rotto.gym")), env->file(QStringLiteral("Rotto.gym"))));
    QFile::remove(env->file(QStringLiteral("Anagrafica/Scheda_Iscritto_2.jpg")));
    QDir(env->folder()).mkpath(QStringLiteral("Anagrafica/Scheda_Iscritto_2.jpg/dentro"));

    // Failures come back as readable lines, photo first, and do not stop the other steps: the card
    // is still marked, the attachment deleted, the memo scrubbed and the certificate date removed.
    QCOMPARE(MemberPrivacy::anonymise(2),
             (QStringList{"la foto Anagrafica/Scheda_Iscritto_2.jpg non è stata eliminata",
                          "il corso Rotto.gym non è stato aggiornato"}));
    QCOMPARE(F::decode(MemberCards::recordAt(env->readFile(kArchive), 2)).value(F::Tiratore), kMarker);
    QVERIFY(!QFileInfo::exists(env->file(QStringLiteral("Documenti_Allegati/certificato_anna.pdf"))));
    QVERIFY(!env->readFile(QStringLiteral("Salsa.gym")).contains("3331112222)\r\n"));
    QCOMPARE(SchoolDatabase().certificateExpiries().size(), 1);
}

void TestPrivacy::anonymisedCardsAreNoMembers() {
    writeSchool(*env);
    MemberPrivacy::anonymise(2);
    // Participant picking does not offer the card; the search of the archive finds it by its name.
    for (const QString& caller : {QStringLiteral("corsi"), QStringLiteral("tiratori")}) {
        TfrmTrovaTiratori search(nullptr);
        search.lblMemory->setText(caller);
        search.btnCerca->click();
        const QAbstractItemModel* rows = search.lstRecords->model();
        QCOMPARE(rows->rowCount(), caller == QLatin1String("corsi") ? 2 : 3);
        QCOMPARE(rows->match(rows->index(0, 0), Qt::DisplayRole, kMarker, -1, Qt::MatchStartsWith).size(),
                 caller == QLatin1String("corsi") ? 0 : 1);
    }
    const QByteArray card = MemberCards::recordAt(env->readFile(kArchive), 2);
    // The row predicates read raw record bytes: the anonymised card is flagged as such, is not
    // reported as having no partner, and is not expired even far ahead; an untouched card is not
    // flagged.
    QVERIFY(MemberRows::anonymised(card.constData()));
    QVERIFY(!MemberRows::hasNoPartner(card.constData()));
    QVERIFY(!MemberRows::expired(card.constData(), QDate(2030, 1, 1)));
    const QByteArray first = MemberCards::recordAt(env->readFile(kArchive), 1);
    QVERIFY(!MemberRows::anonymised(first.constData()));
}

void TestPrivacy::exportHoldsEveryFieldAndFile() {
    writeSchool(*env);
    const MemberPrivacy::Holdings held = MemberPrivacy::collect(2);
    // A fixed day makes the proposed name and the report's contents repeatable.
    const QDate today(2026, 12, 12);
    // The proposed name is "Dati_", the member's name and the day as year-month-day, with a zip
    // extension.
    QCOMPARE(MemberDataExport::proposedName(held, today), QStringLiteral("Dati_Rossi Anna_2026-12-12.zip"));

    // Every field under its caption, the certificate, the attachments and both lessons.
    const QStringList lines =
        MemberDataExport::report(held, today)->prepare().texts(QStringLiteral("txtDati"));
    const QString text = lines.join(u'\n');
    for (F::Field field : {F::Tiratore, F::CodFisc, F::Cel, F::Email, F::Indirizzo, F::Note, F::Desc03})
        QVERIFY2(text.contains(anna().value(field)), qPrintable(anna().value(field)));
    for (const char* line :
         {"Codice fiscale: RSSNNA90A41G478Z", "Tel. cellulare: 3331112222",
          "Descrizione 1° file allegato: Desc01 2", "Scadenza: 01/03/2027",
          "certificato_anna.pdf (nel file Documenti_Allegati/certificato_anna.pdf di questo archivio)",
          "Corso Salsa, 01/01/2027 dalle 20:00 alle 21:30, Lezione 1 perché, istruttore Istruttore 1, non "
          "confermata",
          "Corso Salsa, 03/01/2027 dalle 20:00 alle 21:30, Lezione 3 perché, istruttore Istruttore 3, non "
          "confermata"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    // Exactly the two lessons listing her appear; lesson 2 and the other course do not.
    QCOMPARE(text.count(QStringLiteral("Corso ")), 2);

    const QString zip = env->file(QStringLiteral("uscita/Dati.zip"));
    QDir().mkpath(env->file(QStringLiteral("uscita")));
    MemberDataExport::write(held, today, zip);
    const SchoolFolder::Unzipped files = SchoolFolder::unzip(zip);
    // The zip holds the report as a PDF, both attachments on her card (the shared one included)
    // and her photo under Foto; unzip returns a QMap, so the names come back sorted.
    QCOMPARE(files.bytes.keys(),
             (QStringList{"Dati.pdf", "Documenti_Allegati/certificato_anna.pdf",
                          "Documenti_Allegati/regolamento.pdf", "Foto/Scheda_Iscritto_2.jpg"}));
    QCOMPARE(files.bytes.value(QStringLiteral("Foto/Scheda_Iscritto_2.jpg")), QByteArray("foto di Anna"));
    QCOMPARE(files.bytes.value(QStringLiteral("Documenti_Allegati/certificato_anna.pdf")),
             QByteArray("certificato Rossi Anna"));
    QVERIFY(files.bytes.value(QStringLiteral("Dati.pdf")).startsWith("%PDF"));
    // Only the zip is left in the output folder, with no temporary files beside it.
    QCOMPARE(QDir(env->file(QStringLiteral("uscita")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Dati.zip"});
}

void TestPrivacy::theEditorsMenu() {
    writeSchool(*env);
    // The editor is shown through Screens, so its menu actions act on a real exposed window.
    ScreenSet screens;
    TfrmTiratori* editor = screens.tiratori();
    Screens::show(Screen::Tiratori);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QCOMPARE(editor->cmdPrivacy->geometry(), QRect(944, 98, 32, 32));
    // Emitted by hand, as opening the menu would; the actions' enabled state is worked out there,
    // which is why it is emitted again after loading a card.
    emit editor->cmdPrivacy->menu()->aboutToShow();
    QVERIFY(!editor->actEsportaDati->isEnabled()); // a new card: nothing stored to speak of
    QVERIFY(!editor->actAnonimizza->isEnabled());
    QVERIFY(editor->actSociCessati->isEnabled());

    // Loading card 2 gives the editor a stored card, which enables anonymising.
    editor->showMemberCard(2, F::encode(anna()).constData());
    emit editor->cmdPrivacy->menu()->aboutToShow();
    QVERIFY(editor->actAnonimizza->isEnabled());

    // The export through the save dialog, with the proposed name.
    env->dialogAnswers = {env->file(QStringLiteral("Anna.zip"))};
    editor->actEsportaDati->trigger();
    QCOMPARE(env->dialogRequests.last().defaultName, QStringLiteral("Dati_Rossi Anna_2026-12-12.zip"));
    QVERIFY(SchoolFolder::unzip(env->file(QStringLiteral("Anna.zip")))
                .bytes.contains(QStringLiteral("Dati.pdf")));

    // No at the second question: nothing changes.
    env->messages.clear();
    // Two confirmations are asked; yes then no stops before any change and before any safety
    // backup.
    env->confirmAnswers = {true, false};
    editor->actAnonimizza->trigger();
    QCOMPARE(env->messages.size(), 2);
    QVERIFY(env->messages[1].text.startsWith(
        QStringLiteral("Attenzione: i dati di Rossi Anna saranno cancellati")));
    QCOMPARE(F::decode(MemberCards::recordAt(env->readFile(kArchive), 2)), anna());
    QVERIFY(!QFileInfo::exists(env->file(QStringLiteral("Copie di sicurezza"))));

    env->messages.clear();
    // With both confirmed, a backup named for the anonymise step is made first, then the card is
    // replaced. The editor shows the marker at the same position with the mobile field empty, and
    // the last message warns that earlier backups still hold the data.
    env->confirmAnswers = {true, true};
    editor->actAnonimizza->trigger();
    QCOMPARE(env->messages.size(), 3);
    QCOMPARE(env->lastText(),
             QStringLiteral("Il socio è stato anonimizzato.\r\n\r\nLe copie di sicurezza fatte "
                            "finora contengono ancora questi dati, finché non saranno eliminate."));
    QCOMPARE(QDir(env->file(QStringLiteral("Copie di sicurezza"))).entryList({QStringLiteral("*.zip")}),
             QStringList{"Velvanta_2026-12-12_10-30-00_prima-di-anonimizzare.zip"});
    QCOMPARE(editor->txtTiratore->text(), kMarker);
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(editor->txtCel->text(), QString());
}

void TestPrivacy::membersWhoLeft() {
    QByteArray archive;
    // Cards 1 to 6 get these membership end dates: card 4 has none, and card 6 is anonymised
    // below, so neither may be listed.
    const QStringList expiries = {"31/12/2023", "15/06/2024", "01/01/2026", "", "10/10/2022", "30/11/2024"};
    for (int i = 0; i < expiries.size(); ++i) {
        TSchedaIscritto card = MemberCards::card(i + 1);
        card.setValue(F::FineTes, expiries[i]);
        archive += F::encode(card);
    }
    env->writeFile(kArchive, archive);
    MemberPrivacy::anonymise(6); // gone long ago, but forgotten already

    TfrmSociCessati screen(nullptr);
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Soci cessati"));
    QCOMPARE(screen.spnMesi->value(), 24);
    // Positions of the screen's rows in display order.
    const auto positions = [&] {
        QList<qint64> p;
        for (const MemberPrivacy::Leaver& row : screen.rows())
            p.append(row.position);
        return p;
    };
    QCOMPARE(positions(), (QList<qint64>{5, 1, 2})); // before 12/12/2024, oldest first
    // Column 3 of the first row, card 5, shows its end date.
    QCOMPARE(screen.grdCessati->item(0, 3)->text(), QStringLiteral("10/10/2022"));
    // A new span takes effect on editingFinished and is stored as the cessati_mesi setting; 30
    // months moves the cutoff earlier and drops card 2.
    screen.spnMesi->setValue(30);
    emit screen.spnMesi->editingFinished();
    QCOMPARE(positions(), (QList<qint64>{5, 1})); // before 12/06/2024
    QCOMPARE(SchoolDatabase().setting(QStringLiteral("cessati_mesi"), 0), 30);
    // Back to 24 months, so the three rows are there again before selecting.
    screen.spnMesi->setValue(24);
    emit screen.spnMesi->editingFinished();

    // Rows 0 and 2 are cards 5 and 2. A single confirmation covers both, and afterwards only card
    // 1 is listed while card 3 is unchanged byte for byte.
    screen.grdCessati->selectRow(0);
    screen.grdCessati->selectionModel()->select(screen.grdCessati->model()->index(2, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    env->confirmAnswers = {true};
    screen.btnAnonimizza->click();
    QVERIFY(env->messages[0].text.startsWith(QStringLiteral("Attenzione: i dati dei 2 soci selezionati")));
    QCOMPARE(env->lastText().left(34), QStringLiteral("I 2 soci sono stati anonimizzati.\r"));
    QCOMPARE(positions(), QList<qint64>{1});
    const QByteArray now = env->readFile(kArchive);
    QCOMPARE(F::decode(MemberCards::recordAt(now, 5)).value(F::Tiratore),
             QStringLiteral("Socio anonimizzato n. 5"));
    QCOMPARE(F::decode(MemberCards::recordAt(now, 2)).value(F::Tiratore),
             QStringLiteral("Socio anonimizzato n. 2"));
    QCOMPARE(MemberCards::recordAt(now, 3), MemberCards::recordAt(archive, 3));
}

QTEST_MAIN(TestPrivacy)
#include "tst_privacy.moc"
