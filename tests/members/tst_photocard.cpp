/*
 * Drives the member card editor's photo and attachment controls through its own buttons, then
 * checks what the screen shows, the photo files in Anagrafica and the records in the archive. Each
 * test gets a fresh TestEnv from init, and cleanup tears everything down so that no window, camera
 * factory or registered screen carries over. Modal screens are handled by a callback passed to
 * whenModal before the button that opens them is clicked. File pickers are answered from paths
 * queued in dialogAnswers before the click that asks for a file.
 */
#include "ClickableLabel.h"
#include "FrameSource.h"
#include "MemberCards.h"
#include "MemberPhoto.h"
#include "Modal.h"
#include "Photos.h"
#include "PictureBox.h"
#include "Screens.h"
#include "TfrmAllegaCartella.h"
#include "TfrmWebCam.h"
#include "TfrmZoom.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace MemberCards;

using Photos::encoded;
using Photos::sample;

namespace {

// Archive file name, relative to the environment folder; tests that need cards write it before
// opening the editor.
const QString kArchive = QStringLiteral("Archivio_Iscritti.pro");

// A camera whose single frame is there as soon as it is switched on.
class StillSource final : public FrameSource {
public:
    using FrameSource::FrameSource;
    // Emits its only frame synchronously, before reporting Started, so a capture clicked right
    // after switching on already has a frame to take.
    StartResult start() override {
        m_on = true;
        emit frameReady(sample({160, 120}, Qt::darkGreen));
        return StartResult::Started;
    }
    void stop() override { m_on = false; }
    bool isActive() const override { return m_on; }

private:
    // Set by start and cleared by stop; isActive reports nothing else.
    bool m_on = false;
};

} // namespace

// The photo and the attachments of the member card editor, through its own buttons.
class TestPhotoCard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everySavedCardGetsItsPhotoFile();
    void unreadablePhotoFileShowsThePlaceholder_data();
    void unreadablePhotoFileShowsThePlaceholder();
    void newAndDuplicateShowThePlaceholder();
    void loadedPictureIsLostByNavigatingAway();
    void clearedPhotoIsSavedAsThePlaceholder();
    void webcamStillReachesTheCard();
    void zoomShowsTheCardPhoto();
    void attachmentsReachTheArchive();
    void cancelledAttachmentsLeaveTheCard();

private:
    void click(const char* name);
    // Reads back what imgFoto displays, so tests compare pixels on screen rather than any image
    // the editor keeps.
    QImage shownPhoto() const { return m_editor->imgFoto->pixmap().toImage(); }
    // Requires equality with both the hidden imgBianco image and MemberPhoto::placeholder(), so it
    // also checks that those two still agree.
    bool showsPlaceholder() const {
        return shownPhoto() == m_editor->imgBianco->pixmap().toImage() &&
               shownPhoto() == MemberPhoto::placeholder();
    }
    void fillRequired();

    // Created in init and reset in cleanup.
    std::unique_ptr<TestEnv> m_env;
    // Each openEditor assigned here replaces the previous editor; a second one stands for a
    // restart that must read everything back from the files.
    std::unique_ptr<TfrmTiratori> m_editor;
};

void TestPhotoCard::init() {
    m_env = std::make_unique<TestEnv>();
}

// The editor goes first, then any window still open, the test camera factory and the registered
// screens, and the environment the others used goes last.
void TestPhotoCard::cleanup() {
    m_editor.reset();
    closeAllWindows(true);
    FrameSource::setFactoryForTesting({});
    Screens::unregisterAll();
    m_env.reset();
}

// QVERIFY2 returns only from this helper, so a missing button records a failure but the calling
// test keeps running.
void TestPhotoCard::click(const char* name) {
    auto* button = m_editor->findChild<QToolButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// txtQuota is left alone: after cmdNuovo it already holds the editor's default, and that value
// passes the save check.
void TestPhotoCard::fillRequired() {
    m_editor->txtTiratore->setText(QStringLiteral("Neri Elena"));
    m_editor->txtStudio->setText(QStringLiteral("Tango"));
    m_editor->txtCel->setText(QStringLiteral("3331234567"));
    m_editor->txtTessera->setText(QStringLiteral("T-9"));
    m_editor->txtInizioTes->setText(QStringLiteral("01/01/2026"));
    m_editor->txtFineTes->setText(QStringLiteral("31/12/2026"));
}

void TestPhotoCard::everySavedCardGetsItsPhotoFile() {
    m_env->writeFile(kArchive, archive(2));
    m_editor = openEditor();
    QVERIFY(showsPlaceholder());
    // The photo box is fixed at 307 by 394; the placeholder saved as a JPEG later decodes at
    // exactly this size.
    QCOMPARE(m_editor->imgFoto->geometry(), QRect(38, 102, 307, 394));

    // Card 2 has no photo yet; one is loaded from disk and saved with the card.
    click("cmdUltimo");
    QVERIFY(showsPlaceholder());
    QVERIFY(QFileInfo(m_env->file("Anagrafica")).isDir()); // made by the first read
    const QImage picture = sample({120, 90}, Qt::red);
    m_env->writeFile("ritratto.jpg", encoded(picture, "jpg"));
    // The path must be queued before btnCaricaFoto is clicked, because the picker takes its answer
    // from dialogAnswers as it opens.
    m_env->dialogAnswers << m_env->file("ritratto.jpg");
    click("btnCaricaFoto");
    QCOMPARE(shownPhoto().size(), QSize(120, 90));
    const QImage loaded = shownPhoto();
    click("cmdSalva");
    // The file is named after the card position, 2, and holds the JPEG encoding of the picture as
    // shown, not of the bytes that were loaded.
    QCOMPARE(m_env->readFile("Anagrafica/Scheda_Iscritto_2.jpg"), encoded(loaded, "jpg"));

    // A new card without photo: the silhouette becomes its photo file.
    click("cmdNuovo");
    fillRequired();
    click("cmdSalva");
    // The new card is appended after the two existing ones, so it takes position 3 and its photo
    // file is Scheda_Iscritto_3.jpg.
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(m_env->readFile("Anagrafica/Scheda_Iscritto_3.jpg"), encoded(MemberPhoto::placeholder(), "jpg"));
    QCOMPARE(m_env->messages.size(), 2); // the two confirmations, nothing from the photo

    // After a restart each card shows its own photo, read from its file.
    m_editor = openEditor();
    click("cmdPrimo");
    QVERIFY(showsPlaceholder());
    click("cmdAvanti");
    QCOMPARE(shownPhoto().size(), QSize(120, 90));
    // JPEG is lossy, so the red channel is checked against 255 within a tolerance of 8 instead of
    // for an exact value.
    QVERIFY(qAbs(shownPhoto().pixelColor(60, 45).red() - 255) < 8);
    click("cmdAvanti");
    QCOMPARE(shownPhoto().size(), QSize(307, 394));
    // Decoding the lossy JPEG no longer yields the exact placeholder, so the card shows a photo
    // read from disk even though it looks like the silhouette.
    QVERIFY(!showsPlaceholder()); // the silhouette as decoded from the JPEG file
    click("cmdIndietro");
    QCOMPARE(shownPhoto().size(), QSize(120, 90));
    // Navigating among the cards and reading their photo files adds no messages.
    QCOMPARE(m_env->messages.size(), 2);
}

void TestPhotoCard::unreadablePhotoFileShowsThePlaceholder_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::newRow("missing") << QByteArray();
    // Both rows must give the same result: a file that is missing and a file that cannot be
    // decoded.
    QTest::newRow("undecodable") << QByteArray("not a picture");
}

void TestPhotoCard::unreadablePhotoFileShowsThePlaceholder() {
    QFETCH(QByteArray, content);
    m_env->writeFile(kArchive, archive(2));
    QDir().mkpath(m_env->file("Anagrafica"));
    // Card 1 has a valid photo, so the placeholder on card 2 cannot be an image left over from an
    // earlier display.
    m_env->writeFile("Anagrafica/Scheda_Iscritto_1.jpg", encoded(sample({40, 50}, Qt::blue), "jpg"));
    if (!content.isEmpty())
        m_env->writeFile("Anagrafica/Scheda_Iscritto_2.jpg", content);
    m_editor = openEditor();
    click("cmdPrimo");
    QCOMPARE(shownPhoto().size(), QSize(40, 50));
    click("cmdAvanti");
    QVERIFY(showsPlaceholder());
    // Neither a missing nor an undecodable file produces a message.
    QVERIFY(m_env->messages.isEmpty());
}

// cmdDuplica and cmdNuovo both drop the photo, and going back to card 1 reloads it from its file.
void TestPhotoCard::newAndDuplicateShowThePlaceholder() {
    m_env->writeFile(kArchive, archive(1));
    QDir().mkpath(m_env->file("Anagrafica"));
    m_env->writeFile("Anagrafica/Scheda_Iscritto_1.jpg", encoded(sample({40, 50}, Qt::blue), "jpg"));
    m_editor = openEditor();
    click("cmdPrimo");
    QCOMPARE(shownPhoto().size(), QSize(40, 50));
    click("cmdDuplica");
    QVERIFY(showsPlaceholder());
    click("cmdPrimo");
    QCOMPARE(shownPhoto().size(), QSize(40, 50));
    click("cmdNuovo");
    QVERIFY(showsPlaceholder());
    // The card's file is untouched by either.
    QCOMPARE(m_env->readFile("Anagrafica/Scheda_Iscritto_1.jpg"), encoded(sample({40, 50}, Qt::blue), "jpg"));
}

// A picture loaded but not saved belongs only to the screen: leaving the card discards it, and no
// photo file is written for either card.
void TestPhotoCard::loadedPictureIsLostByNavigatingAway() {
    m_env->writeFile(kArchive, archive(2));
    QDir().mkpath(m_env->file("Anagrafica"));
    const QByteArray one = encoded(sample({40, 50}, Qt::blue), "jpg");
    m_env->writeFile("Anagrafica/Scheda_Iscritto_1.jpg", one);
    m_editor = openEditor();
    click("cmdPrimo");
    // A BMP is accepted by the loader as well as a JPEG.
    m_env->writeFile("altra.bmp", encoded(sample({99, 99}, Qt::yellow), "bmp"));
    m_env->dialogAnswers << m_env->file("altra.bmp");
    click("btnCaricaFoto");
    QCOMPARE(shownPhoto().size(), QSize(99, 99));
    click("cmdAvanti");
    click("cmdIndietro");
    QCOMPARE(shownPhoto().size(), QSize(40, 50));
    QCOMPARE(m_env->readFile("Anagrafica/Scheda_Iscritto_1.jpg"), one);
    // Viewing card 2, which has no photo file, does not create one.
    QVERIFY(!QFileInfo::exists(m_env->file("Anagrafica/Scheda_Iscritto_2.jpg")));
}

// btnCancFoto replaces the photo with the placeholder, and saving writes the placeholder as a JPEG
// over the card's old file.
void TestPhotoCard::clearedPhotoIsSavedAsThePlaceholder() {
    m_env->writeFile(kArchive, archive(1));
    QDir().mkpath(m_env->file("Anagrafica"));
    m_env->writeFile("Anagrafica/Scheda_Iscritto_1.jpg", encoded(sample({40, 50}, Qt::blue), "jpg"));
    m_editor = openEditor();
    click("cmdPrimo");
    click("btnCancFoto");
    QVERIFY(showsPlaceholder());
    click("cmdSalva");
    QCOMPARE(m_env->readFile("Anagrafica/Scheda_Iscritto_1.jpg"), encoded(MemberPhoto::placeholder(), "jpg"));
}

void TestPhotoCard::webcamStillReachesTheCard() {
    // The factory must be installed before btnWebcam is clicked so that the webcam screen builds a
    // StillSource instead of a real camera.
    FrameSource::setFactoryForTesting([](QObject* parent) { return new StillSource(parent); });
    m_env->writeFile(kArchive, archive(1));
    m_editor = openEditor();
    click("cmdPrimo");
    bool handled = false;
    // The callback records whether the webcam screen got lblMemory text euro_01 and the editor as
    // parent, then switches on, captures and imports.
    whenModal<TfrmWebCam>([&](TfrmWebCam* screen) {
        handled =
            screen->lblMemory->text() == QStringLiteral("euro_01") && screen->parent() == m_editor.get();
        QTest::mouseClick(screen->btnAccendi, Qt::LeftButton);
        QTest::mouseClick(screen->btnCattura, Qt::LeftButton);
        QTest::mouseClick(screen->btnImportaFoto, Qt::LeftButton);
    });
    click("btnWebcam");
    // Fails if the callback never ran, for example if btnWebcam opened no modal TfrmWebCam.
    QVERIFY(handled);
    QVERIFY(m_editor->findChildren<TfrmWebCam*>().isEmpty());
    // Exact equality shows that the imported frame reaches the card at full size, with no scaling
    // or recompression.
    QCOMPARE(shownPhoto(), sample({160, 120}, Qt::darkGreen));
    click("cmdSalva");
    QCOMPARE(m_env->readFile("Anagrafica/Scheda_Iscritto_1.jpg"), encoded(shownPhoto(), "jpg"));
}

void TestPhotoCard::zoomShowsTheCardPhoto() {
    m_editor = openEditor();
    // No archive is written: the photo is set straight into the editor, and zoom needs no card in
    // the file.
    m_editor->setMemberPhoto(sample({300, 100}, Qt::cyan));
    QImage zoomed;
    whenModal<TfrmZoom>([&](TfrmZoom* zoom) {
        zoomed = zoom->imgFoto->image();
        // A click on the zoomed image is the only action, and afterwards no TfrmZoom child of the
        // editor remains.
        QTest::mouseClick(zoom->imgFoto, Qt::LeftButton);
    });
    click("btnZoomFoto");
    QCOMPARE(zoomed, sample({300, 100}, Qt::cyan));
    QVERIFY(m_editor->findChildren<TfrmZoom*>().isEmpty());
}

void TestPhotoCard::attachmentsReachTheArchive() {
    m_env->writeFile(kArchive, archive(2));
    QDir().mkpath(m_env->file("scelti"));
    m_env->writeFile("scelti/certificato.pdf", "%PDF certificato");
    m_env->dialogAnswers << m_env->file("scelti/certificato.pdf");
    m_editor = openEditor();
    click("cmdPrimo");
    // The surrounding blanks test trimming: the attachment screen and the label after Apply both
    // show vecchio.pdf without them.
    m_editor->lblFile01->setText(QStringLiteral("  vecchio.pdf "));

    // 240 a's plus 20 more characters give 260; the label keeps all 260 and the record keeps the
    // first 250.
    const QString longText = QString(240, u'a') + QStringLiteral("bbbbbbbbbbcccccccccc"); // 260
    QStringList filled;
    whenModal<TfrmAllegaCartella>([&](TfrmAllegaCartella* screen) {
        filled << screen->lblMemory->text() << screen->txtFile01->text() << screen->txtDesc01->text()
               << screen->txtFile02->text();
        // Browse for slot 2 takes the path queued in dialogAnswers, copies the file into
        // Documenti_Allegati and fills the slot with its bare name.
        QTest::mouseClick(screen->btnSfoglia02, Qt::LeftButton);
        screen->txtDesc03->clear();
        QTest::keyClicks(screen->txtDesc03, longText);
        QTest::mouseClick(screen->btnApplica, Qt::LeftButton);
    });
    click("cmdFile");
    // The screen opens with the memory label tiratori and with the card's current texts: slot 1
    // trimmed, plus the Desc01 and File02 values of card 1.
    QCOMPARE(filled, (QStringList{"tiratori", "vecchio.pdf", "Desc01 1", "File02 1"}));
    QCOMPARE(m_env->readFile("Documenti_Allegati/certificato.pdf"), QByteArray("%PDF certificato"));
    QCOMPARE(m_editor->lblFile01->text(), QStringLiteral("vecchio.pdf"));
    QCOMPARE(m_editor->lblFile02->text(), QStringLiteral("certificato.pdf"));
    QCOMPARE(m_editor->lblDesc03->text(), longText);

    click("cmdSalva");
    // The edits reach the archive only through cmdSalva, and only record 1 is rewritten.
    const TSchedaIscritto saved = MemberRecord::decode(recordAt(m_env->readFile(kArchive), 1));
    QCOMPARE(saved.value(MemberRecord::File02), QStringLiteral("certificato.pdf"));
    QCOMPARE(saved.value(MemberRecord::Desc03), longText.left(250));
    // Record 2 still encodes card(2) unchanged.
    QCOMPARE(recordAt(m_env->readFile(kArchive), 2), MemberRecord::encode(card(2)));

    // After a restart the card shows them again and Apri opens the copy in the folder.
    m_editor = openEditor();
    click("cmdPrimo");
    QCOMPARE(m_editor->lblFile02->text(), QStringLiteral("certificato.pdf"));
    whenModal<TfrmAllegaCartella>([&](TfrmAllegaCartella* screen) {
        QTest::mouseClick(screen->btnApri02, Qt::LeftButton);
        QTest::mouseClick(screen->btnAnnulla, Qt::LeftButton);
    });
    click("cmdFile");
    // Apri opens the copy in Documenti_Allegati, not the file that was picked, and the opened path
    // is wrapped in double quotes.
    QCOMPARE(m_env->opened,
             QStringList{u'"' + m_env->file(QStringLiteral("Documenti_Allegati/certificato.pdf")) + u'"'});
}

// Cancel discards the deletion made on the screen: the card keeps the slot-1 name it got from card
// 1, and the screen is gone.
void TestPhotoCard::cancelledAttachmentsLeaveTheCard() {
    m_env->writeFile(kArchive, archive(1));
    m_editor = openEditor();
    click("cmdPrimo");
    const Attachments before = m_editor->memberAttachments();
    whenModal<TfrmAllegaCartella>([&](TfrmAllegaCartella* screen) {
        QTest::mouseClick(screen->imgCancella01, Qt::LeftButton);
        QTest::mouseClick(screen->btnAnnulla, Qt::LeftButton);
    });
    click("cmdFile");
    QCOMPARE(m_editor->lblFile01->text(), before[0].file);
    QCOMPARE(m_editor->lblFile01->text(), QStringLiteral("File01 1"));
    QVERIFY(m_editor->findChildren<TfrmAllegaCartella*>().isEmpty());
}

QTEST_MAIN(TestPhotoCard)
#include "tst_photocard.moc"
