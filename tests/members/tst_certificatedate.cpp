/*
 * Checks the medical-certificate expiry field txtScadCertificato on the member card editor. Dates
 * are read from and written to SchoolDatabase by card position. Archive cards come from the
 * MemberCards builders, and pickDate fills the field the way the date picker would. Each test
 * opens its own editor through openEditor after writing the archive bytes. Saving must leave the
 * archive bytes as expected, whatever happens to the database.
 */
#include "CallerTargets.h"
#include "MemberCards.h"
#include "Modal.h"
#include "SchoolDatabase.h"
#include "TestEnv.h"
#include "TfrmCalendario.h"
#include "TfrmTiratori.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace MemberCards;

namespace {
const QString kArchive = QStringLiteral("Archivio_Iscritti.pro");

// Opens the school database and records an expiry date for the card at that position.
void storeDate(qint64 member, const QDate& date) {
    SchoolDatabase().setCertificateExpiry(member, date);
}
} // namespace

// The medical-certificate date on the member card: kept in the school database by the card's
// position, shown wherever a card is shown, stored by Save after the card, and never in the way
// of the card when the database cannot be used.
class TestCertificateDate final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placedAfterTheCard();
    void shownWithEveryCard();
    void saveStoresAndAnEmptyFieldRemoves();
    void newAndDuplicateEmptyIt();
    void unusableDatabaseNeverStopsTheCard();

private:
    void pickDate(const QString& date);
    void save();
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TfrmTiratori> editor;
};

void TestCertificateDate::init() {
    env = std::make_unique<TestEnv>();
    // Shortens the database busy timeout to 200 so any wait stays short. cleanup puts back 5000
    // for the tests that follow.
    SchoolDatabase::setBusyTimeoutForTesting(200);
}

void TestCertificateDate::cleanup() {
    closeAllWindows();
    editor.reset();
    SchoolDatabase::setBusyTimeoutForTesting(5000);
    env.reset();
}

// As the date picker delivers: into the field its token names.
void TestCertificateDate::pickDate(const QString& date) {
    // Writes into whichever field is registered under the token, which placedAfterTheCard confirms
    // is txtScadCertificato.
    CallerTargets::dateField(QStringLiteral("tiratori_scadcertificato"))->setText(date);
}

void TestCertificateDate::save() {
    QTest::mouseClick(editor->cmdSalva, Qt::LeftButton);
}

void TestCertificateDate::placedAfterTheCard() {
    editor = openEditor();
    QLineEdit* date = editor->txtScadCertificato;
    QCOMPARE(date->objectName(), QStringLiteral("txtScadCertificato"));
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("lblScadCertificato"))->text(),
             QStringLiteral("Scadenza certificato medico:"));
    QVERIFY(date->isReadOnly());
    QCOMPARE(CallerTargets::dateField(QStringLiteral("tiratori_scadcertificato")), date);
    // In the free area under the photo tools, on no other control.
    QWidget* panel = date->parentWidget();
    // No visible direct sibling may overlap the date field, apart from panels named "pan…", its
    // own label and the certificate status label.
    for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == date || !other->isVisible() || other->objectName().startsWith(QStringLiteral("pan")) ||
            other->objectName() == QStringLiteral("lblScadCertificato") ||
            other == editor->lblStatoCertificato)
            continue;
        QVERIFY2(!other->geometry().intersects(date->geometry()), qPrintable(other->objectName()));
    }
    // The field must sit wholly below the photo tool buttons' background.
    QVERIFY(date->geometry().top() > editor->bkgPulsantiFoto->geometry().bottom());

    // After the card's last field in the keyboard order; Enter there still goes to the first.
    editor->txtNote->setFocus();
    QTRY_VERIFY(editor->txtNote->hasFocus());
    // Tab from txtNote reaches the date field, and Return in the date field goes back to
    // txtTiratore.
    QTest::keyClick(editor->txtNote, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), date);
    QTest::keyClick(date, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), editor->txtTiratore);
    editor->txtNote->setFocus();
    QTRY_VERIFY(editor->txtNote->hasFocus());
    // Return in txtNote also goes to txtTiratore, passing over the date field.
    QTest::keyClick(editor->txtNote, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), editor->txtTiratore);

    // A letter opens the date picker for it.
    QString token;
    whenModal<TfrmCalendario>([&](TfrmCalendario* picker) {
        token = picker->lblMemory->text();
        picker->reject();
    });
    // A letter key in the read-only field opens TfrmCalendario with the field's token in
    // lblMemory. The handler only records it and rejects.
    QTest::keyClick(date, Qt::Key_A);
    QCOMPARE(token, QStringLiteral("tiratori_scadcertificato"));
}

void TestCertificateDate::shownWithEveryCard() {
    env->writeFile(kArchive, archive(3));
    // Only card 2 has a date, so the field must empty again on card 3 rather than keep card 2's
    // date. Dates show as dd/MM/yyyy.
    storeDate(2, QDate(2027, 2, 28));
    editor = openEditor();
    QTest::mouseClick(editor->cmdPrimo, Qt::LeftButton);
    QVERIFY(editor->txtScadCertificato->text().isEmpty());
    QTest::mouseClick(editor->cmdAvanti, Qt::LeftButton);
    QCOMPARE(editor->txtScadCertificato->text(), QStringLiteral("28/02/2027"));
    QTest::mouseClick(editor->cmdAvanti, Qt::LeftButton);
    QVERIFY(editor->txtScadCertificato->text().isEmpty());

    // A card handed back by a search or a summary.
    CallerTargets::memberCard()->showMemberCard(2, MemberRecord::encode(card(2)).constData());
    QCOMPARE(editor->txtScadCertificato->text(), QStringLiteral("28/02/2027"));
    QVERIFY(editor->lblStatoCertificato->text().isEmpty());
    QVERIFY(env->messages.isEmpty());
}

void TestCertificateDate::saveStoresAndAnEmptyFieldRemoves() {
    env->writeFile(kArchive, archive(2));
    editor = openEditor();
    QTest::mouseClick(editor->cmdUltimo, Qt::LeftButton);
    save(); // no date and no database: none is made for nothing
    // Saving without a date, while no database file exists, creates no database.
    QVERIFY(!QFile::exists(SchoolDatabase::path()));
    QCOMPARE(env->readFile(kArchive), archive(2));

    // 29 February 2028 is a leap day and is stored as it is.
    pickDate(QStringLiteral("29/02/2028"));
    save();
    QCOMPARE(SchoolDatabase().certificateExpiry(2), QDate(2028, 2, 29));
    QCOMPARE(env->readFile(kArchive), archive(2)); // the archive byte for byte
    QCOMPARE(env->messages.constLast().kind, Messages::Kind::Information);

    // A new card gets the date under its new position.
    QTest::mouseClick(editor->cmdNuovo, Qt::LeftButton);
    const TSchedaIscritto third = card(3);
    // Fills the new card through the first 26 fields, each found as "txt" plus the field's layout
    // name.
    for (int f = 0; f < 26; ++f)
        editor
            ->findChild<QLineEdit*>(QStringLiteral("txt") +
                                    QString::fromLatin1(MemberRecord::layout(MemberRecord::Field(f)).name))
            ->setText(third.value(MemberRecord::Field(f)));
    pickDate(QStringLiteral("01/03/2027"));
    save();
    // The new card is saved at position 3, and its date is stored under 3.
    QCOMPARE(editor->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(SchoolDatabase().certificateExpiry(3), QDate(2027, 3, 1));

    QTest::mouseClick(editor->cmdIndietro, Qt::LeftButton);
    QCOMPARE(editor->txtScadCertificato->text(), QStringLiteral("29/02/2028"));
    // Delete clears the read-only field. Saving the empty field then removes card 2's date, which
    // reads back as an invalid QDate, while card 3 keeps its own.
    QTest::keyClick(editor->txtScadCertificato, Qt::Key_Delete);
    QVERIFY(editor->txtScadCertificato->text().isEmpty());
    save();
    QCOMPARE(SchoolDatabase().certificateExpiry(2), QDate());
    QCOMPARE(SchoolDatabase().certificateExpiry(3), QDate(2027, 3, 1));
}

void TestCertificateDate::newAndDuplicateEmptyIt() {
    env->writeFile(kArchive, archive(1));
    storeDate(1, QDate(2027, 5, 1));
    editor = openEditor();
    QTest::mouseClick(editor->cmdPrimo, Qt::LeftButton);
    QCOMPARE(editor->txtScadCertificato->text(), QStringLiteral("01/05/2027"));
    // Duplicate empties the field for the copy, and so does cmdNuovo after a card with a date was
    // shown.
    QTest::mouseClick(editor->cmdDuplica, Qt::LeftButton);
    QVERIFY(editor->txtScadCertificato->text().isEmpty());
    QTest::mouseClick(editor->cmdPrimo, Qt::LeftButton);
    QTest::mouseClick(editor->cmdNuovo, Qt::LeftButton);
    QVERIFY(editor->txtScadCertificato->text().isEmpty());
}

void TestCertificateDate::unusableDatabaseNeverStopsTheCard() {
    env->writeFile(kArchive, archive(2));
    // 4096 bytes of 'x' in place of the database file make it unreadable.
    const QByteArray damaged(4096, 'x');
    env->writeFile(SchoolDatabase::fileName(), damaged);
    editor = openEditor();
    QTest::mouseClick(editor->cmdPrimo, Qt::LeftButton);
    QCOMPARE(editor->txtTiratore->text(), QStringLiteral("Socio 1"));
    QVERIFY(editor->txtScadCertificato->text().isEmpty());
    // Browsing still shows the card. The date stays empty, and the label gives the reason without
    // a message box.
    QCOMPARE(editor->lblStatoCertificato->text(),
             QStringLiteral("Scadenza del certificato non disponibile: il file Velvanta.db è danneggiato."));
    QVERIFY(env->messages.isEmpty()); // browsing asks nothing

    editor->txtNote->setText(QStringLiteral("modificata"));
    pickDate(QStringLiteral("31/12/2027"));
    save();
    TSchedaIscritto changed = card(1);
    changed.setValue(MemberRecord::Note, QStringLiteral("modificata"));
    // The first record carries the changed note, so the card was written even though the date was
    // not.
    QCOMPARE(recordAt(env->readFile(kArchive), 1), MemberRecord::encode(changed)); // the card is saved
    // A warning that the date was not stored comes first, then the usual information message. The
    // damaged file is left byte for byte as it was.
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(env->messages[0].text, QStringLiteral("Attenzione: la scheda è stata salvata, ma non la data di "
                                                   "scadenza del certificato medico: il file Velvanta.db è "
                                                   "danneggiato."));
    QCOMPARE(env->messages[1].kind, Messages::Kind::Information);
    QCOMPARE(env->readFile(SchoolDatabase::fileName()), damaged);
}

QTEST_MAIN(TestCertificateDate)
#include "tst_certificatedate.moc"
