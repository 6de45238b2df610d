/*
 * Tests the member photo code at three levels: the MemberPhoto functions that name, write and read
 * a card's JPEG in the Anagrafica folder, the MemberPhotoArea that shows a photo in the editor,
 * and the TfrmZoom window. A TestEnv per test provides the folder, records message boxes, and
 * scripts the file dialogs through a queue of answers and a list of the requests they saw.
 * PhotoHost builds the editor widgets and wires its buttons to the area, so clicks reach the area
 * as they would in the program. Failures are checked to end in the placeholder or the previous
 * state, with no message shown.
 */
#include "ClickableLabel.h"
#include "MemberPhoto.h"
#include "MemberPhotoArea.h"
#include "Modal.h"
#include "Photos.h"
#include "PictureBox.h"
#include "ProgramFolder.h"
#include "TestEnv.h"
#include "TfrmZoom.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using Photos::encoded;
using Photos::sample;

namespace {

// A JPEG as a camera writes a portrait photo: the pixels lying on their side and an EXIF note
// (orientation 6) to turn them a quarter clockwise.
QByteArray turnedByItsCamera(const QByteArray& jpeg) {
    // A TIFF body with one IFD entry is all an EXIF block needs to carry an orientation.
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8); // big-endian header, first directory at 8
    tiff += QByteArray("\x00\x01", 2);                // one entry:
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12); // Orientation = 6
    tiff += QByteArray(4, '\0');                                                // no next directory
    // The APP1 payload must start with the Exif identifier and two zero bytes before the TIFF
    // data.
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    // A JPEG segment length counts its own two bytes but not the marker: 6 + 26 bytes of payload
    // plus 2 gives 34, written high byte first as 0x00, 0x22.
    segment += char((app1.size() + 2) >> 8);
    segment += char((app1.size() + 2) & 0xff);
    // The segment goes right after the two-byte start-of-image marker, where readers look for
    // EXIF.
    return jpeg.left(2) + segment + app1 + jpeg.mid(2);
}

// The editor's photo controls, as the member card editor lays them out.
struct PhotoHost {
    QWidget editor;
    // Both labels get the same geometry below, so the area can place either one over the photo
    // slot.
    QLabel* imgFoto = new QLabel(&editor);
    QLabel* imgBianco = new QLabel(&editor);
    QPushButton* btnCaricaFoto = new QPushButton(&editor);
    QPushButton* btnSalvaFoto = new QPushButton(&editor);
    QPushButton* btnCancFoto = new QPushButton(&editor);
    QPushButton* btnZoomFoto = new QPushButton(&editor);
    MemberPhotoArea* area;

    // The 307 by 394 slot matches the placeholder size checked in placeholderIsTheSilhouette.
    PhotoHost() {
        editor.setWindowTitle(QStringLiteral(" Velvanta - Archivio Iscritti"));
        imgFoto->setGeometry(38, 102, 307, 394);
        imgBianco->setGeometry(38, 102, 307, 394);
        area = new MemberPhotoArea(&editor, imgFoto, imgBianco);
        // Each button only forwards clicks to the area's handler, so the tests can drive the area
        // through real mouse clicks.
        QObject::connect(btnCaricaFoto, &QPushButton::clicked, area, &MemberPhotoArea::btnCaricaFotoClick);
        QObject::connect(btnSalvaFoto, &QPushButton::clicked, area, &MemberPhotoArea::btnSalvaFotoClick);
        QObject::connect(btnCancFoto, &QPushButton::clicked, area, &MemberPhotoArea::btnCancFotoClick);
        QObject::connect(btnZoomFoto, &QPushButton::clicked, area, &MemberPhotoArea::btnZoomFotoClick);
    }
    // Reads the image the area currently holds, which is what each test compares against.
    QImage shown() const { return area->photo(); }
};

} // namespace

// Slots fall in three groups: the file functions of MemberPhoto, the editor area, and the zoom
// window.
class TestPhoto : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void placeholderIsTheSilhouette();
    void photoFileIsWrittenAsJpegAndReadBack();
    void photoFileName_data();
    void photoFileName();
    void unreadablePhotoFileGivesNothing_data();
    void unreadablePhotoFileGivesNothing();
    void failedWriteKeepsTheOldFile();

    void cardWithoutPhotoSavesThePlaceholder();
    void readFailureShowsThePlaceholder();
    void writeFailureShowsThePlaceholder();
    void loadFromDisk_data();
    void loadFromDisk();
    void loadThenReadAnotherCardLeavesFilesAlone();
    void saveToDisk_data();
    void saveToDisk();
    void failedSaveToDiskKeepsThePhoto();
    void clearShowsThePlaceholder();

    void zoomShowsACopyScaledIntoTheScreen();
    void zoomClosesOnAClick_data();
    void zoomClosesOnAClick();
};

// Runs after each test function, so a dialog or zoom window left open by one test cannot leak into
// the next.
void TestPhoto::cleanup() {
    closeAllWindows(true);
}

void TestPhoto::placeholderIsTheSilhouette() {
    const QImage picture = MemberPhoto::placeholder();
    QCOMPARE(picture.size(), QSize(307, 394));
    // Light blue around, mid blue in the middle: the artwork was found and drawn.
    const QColor corner = picture.pixelColor(2, 2);
    // The sample points sit inside the silhouette's figure, away from the light background at the
    // corner.
    const QColor middle = picture.pixelColor(153, 330);
    QVERIFY(corner.blue() > 200 && corner.red() > 180);
    QVERIFY(middle.blue() > 150 && middle.red() < 130);
}

void TestPhoto::photoFileIsWrittenAsJpegAndReadBack() {
    TestEnv env;
    const QImage picture = sample();
    QVERIFY(!QFileInfo::exists(env.file("Anagrafica")));
    QVERIFY(MemberPhoto::writeFile(QStringLiteral("7"), picture));
    // Equal bytes prove writeFile encodes with the same settings as Photos::encoded.
    QCOMPARE(env.readFile("Anagrafica/Scheda_Iscritto_7.jpg"), encoded(picture, "jpg"));

    const QImage back = MemberPhoto::readFile(QStringLiteral("7"));
    QCOMPARE(back.size(), QSize(640, 480));
    // JPEG is lossy, so the centre pixel is only required to be within 8 of the red level of the
    // sample.
    QVERIFY(qAbs(back.pixelColor(320, 240).red() - 200) < 8);

    // Replaced whole by the next write.
    QVERIFY(MemberPhoto::writeFile(QStringLiteral("7"), sample({30, 40})));
    QCOMPARE(MemberPhoto::readFile(QStringLiteral("7")).size(), QSize(30, 40));
}

void TestPhoto::photoFileName_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("name"); // empty: no photo file for it
    // The position is the text of the card number; blanks are trimmed, while empty text,
    // non-digits or a path piece give a null path.
    QTest::newRow("first card") << "1"
                                << "Anagrafica/Scheda_Iscritto_1.jpg";
    QTest::newRow("blanks around") << " 12\t"
                                   << "Anagrafica/Scheda_Iscritto_12.jpg";
    QTest::newRow("new card") << ""
                              << "";
    QTest::newRow("not a number") << "abc"
                                  << "";
    QTest::newRow("folder part") << "../1"
                                 << "";
}

void TestPhoto::photoFileName() {
    QFETCH(QString, position);
    QFETCH(QString, name);
    TestEnv env;
    // A null QString, not an empty one, is the answer for positions that have no photo file.
    QCOMPARE(MemberPhoto::filePath(position), name.isEmpty() ? QString() : env.file(name));
    // Asking for a valid name creates the Anagrafica folder as a side effect.
    if (!name.isEmpty())
        QVERIFY(QFileInfo(env.file("Anagrafica")).isDir()); // made on the way
}

void TestPhoto::unreadablePhotoFileGivesNothing_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("this is no JPEG at all");
    QTest::newRow("truncated") << encoded(sample(), "jpg").left(20);
}

void TestPhoto::unreadablePhotoFileGivesNothing() {
    QFETCH(QByteArray, content);
    TestEnv env;
    // An empty row means the missing case, so no file is written and readFile finds nothing.
    if (!content.isEmpty()) {
        QDir().mkpath(env.file("Anagrafica"));
        env.writeFile("Anagrafica/Scheda_Iscritto_3.jpg", content);
    }
    QVERIFY(MemberPhoto::readFile(QStringLiteral("3")).isNull());
}

void TestPhoto::failedWriteKeepsTheOldFile() {
    TestEnv env;
    QVERIFY(MemberPhoto::writeFile(QStringLiteral("2"), sample()));
    const QByteArray before = env.readFile("Anagrafica/Scheda_Iscritto_2.jpg");
    // A null image cannot be encoded, and the write must fail before touching the file already
    // there.
    QVERIFY(!MemberPhoto::writeFile(QStringLiteral("2"), QImage()));
    QCOMPARE(env.readFile("Anagrafica/Scheda_Iscritto_2.jpg"), before);

    // Once the folder cannot be used, both directions fail: writeFile returns false and readFile
    // gives a null image.
    env.makeFolderUnusable();
    QVERIFY(!MemberPhoto::writeFile(QStringLiteral("2"), sample()));
    QVERIFY(MemberPhoto::readFile(QStringLiteral("2")).isNull());
}

void TestPhoto::cardWithoutPhotoSavesThePlaceholder() {
    TestEnv env;
    PhotoHost host;
    // A fresh area with no photo holds the placeholder, and writeFile saves exactly that image.
    QCOMPARE(host.shown(), MemberPhoto::placeholder());
    host.area->writeFile(QStringLiteral("4"));
    QCOMPARE(env.readFile("Anagrafica/Scheda_Iscritto_4.jpg"), encoded(MemberPhoto::placeholder(), "jpg"));

    host.area->setPhoto(sample());
    // Setting a different photo first proves the displayed image now comes from the file.
    host.area->readFile(QStringLiteral("4"));
    QCOMPARE(host.shown().size(), QSize(307, 394)); // the silhouette, read from the file
    // The silhouette has passed through JPEG compression, so it keeps its size but no longer
    // equals the original pixels.
    QVERIFY(host.shown() != MemberPhoto::placeholder());
    QVERIFY(env.messages.isEmpty());
}

void TestPhoto::readFailureShowsThePlaceholder() {
    TestEnv env;
    PhotoHost host;
    MemberPhoto::writeFile(QStringLiteral("1"), sample());
    host.area->readFile(QStringLiteral("1"));
    QCOMPARE(host.shown().size(), QSize(640, 480));

    // With the file gone, readFile falls back to the placeholder rather than keeping the earlier
    // 640 by 480 photo.
    QFile::remove(env.file("Anagrafica/Scheda_Iscritto_1.jpg"));
    host.area->readFile(QStringLiteral("1"));
    QCOMPARE(host.shown(), MemberPhoto::placeholder());
    QVERIFY(env.messages.isEmpty());
}

void TestPhoto::writeFailureShowsThePlaceholder() {
    TestEnv env;
    PhotoHost host;
    host.area->setPhoto(sample());
    // The write fails here, and the area then shows the placeholder, still without a message box.
    env.makeFolderUnusable();
    host.area->writeFile(QStringLiteral("1"));
    QCOMPARE(host.shown(), MemberPhoto::placeholder());
    QVERIFY(env.messages.isEmpty());
}

void TestPhoto::loadFromDisk_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("shown"); // (0,0): the placeholder
    QTest::newRow("jpeg") << encoded(sample({120, 90}), "jpg") << QSize(120, 90);
    QTest::newRow("bitmap") << encoded(sample({50, 60}), "bmp") << QSize(50, 60);
    // The pixels are 120 by 90 but orientation 6 turns them, so the area must show 90 by 120.
    QTest::newRow("portrait from a camera")
        << turnedByItsCamera(encoded(sample({120, 90}), "jpg")) << QSize(90, 120);
    // An invalid size marks the undecodable row, which must end in the placeholder.
    QTest::newRow("undecodable") << QByteArray("garbage") << QSize();
}

void TestPhoto::loadFromDisk() {
    QFETCH(QByteArray, content);
    QFETCH(QSize, shown);
    TestEnv env;
    PhotoHost host;
    // A 10 by 10 start differs from every row's result, so a change of size proves the load took
    // place.
    host.area->setPhoto(sample({10, 10}));
    env.writeFile("picked.img", content);
    env.dialogAnswers << env.file("picked.img");
    QTest::mouseClick(host.btnCaricaFoto, Qt::LeftButton);

    QCOMPARE(env.dialogRequests.size(), 1);
    // One open dialog must be requested, with these Italian title and filter texts.
    QCOMPARE(env.dialogRequests[0].save, false);
    QCOMPARE(env.dialogRequests[0].title,
             QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    QCOMPARE(env.dialogRequests[0].filter,
             QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    if (shown.isValid())
        QCOMPARE(host.shown().size(), shown);
    else
        QCOMPARE(host.shown(), MemberPhoto::placeholder());
    QVERIFY(env.messages.isEmpty());

    // Cancelling changes nothing.
    const QImage before = host.shown();
    // No answer is left in the queue, so this second dialog ends as a cancel.
    QTest::mouseClick(host.btnCaricaFoto, Qt::LeftButton);
    QCOMPARE(host.shown(), before);
}

void TestPhoto::loadThenReadAnotherCardLeavesFilesAlone() {
    TestEnv env;
    PhotoHost host;
    MemberPhoto::writeFile(QStringLiteral("1"), sample());
    MemberPhoto::writeFile(QStringLiteral("2"), sample({20, 20}, Qt::green));
    const QByteArray one = env.readFile("Anagrafica/Scheda_Iscritto_1.jpg");
    const QByteArray two = env.readFile("Anagrafica/Scheda_Iscritto_2.jpg");

    // Loading a picture after reading card 1 changes only the display; the later reads must not
    // save it over either file.
    host.area->readFile(QStringLiteral("1"));
    env.writeFile("new.bmp", encoded(sample({77, 77}, Qt::blue), "bmp"));
    env.dialogAnswers << env.file("new.bmp");
    QTest::mouseClick(host.btnCaricaFoto, Qt::LeftButton);
    QCOMPARE(host.shown().size(), QSize(77, 77));
    host.area->readFile(QStringLiteral("2"));
    host.area->readFile(QStringLiteral("1"));

    // Re-reading card 1 shows its stored 640 by 480 photo, not the 77 by 77 picture loaded before.
    QCOMPARE(host.shown().size(), QSize(640, 480));
    QCOMPARE(env.readFile("Anagrafica/Scheda_Iscritto_1.jpg"), one);
    QCOMPARE(env.readFile("Anagrafica/Scheda_Iscritto_2.jpg"), two);
}

void TestPhoto::saveToDisk_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("jpg") << "out/Foto.jpg"
                         << "out/Foto.jpg" << QByteArray("jpg");
    // A name without extension gets the dialog's default suffix, so the file is written as jpg.
    QTest::newRow("bare name gets .jpg") << "out/ritratto"
                                         << "out/ritratto.jpg" << QByteArray("jpg");
    // A bmp extension makes the area encode as bitmap, even though the dialog offers only JPEG.
    QTest::newRow("format of the extension") << "out/ritratto.bmp"
                                             << "out/ritratto.bmp" << QByteArray("bmp");
}

void TestPhoto::saveToDisk() {
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    TestEnv env;
    PhotoHost host;
    // The test creates the out folder, since saving is only expected to write into an existing
    // folder.
    QDir().mkpath(env.file("out"));
    const QImage picture = sample({64, 48});
    host.area->setPhoto(picture);
    env.dialogAnswers << env.file(answer);
    QTest::mouseClick(host.btnSalvaFoto, Qt::LeftButton);

    QCOMPARE(env.dialogRequests.size(), 1);
    const FileDialogs::Request& request = env.dialogRequests[0];
    QCOMPARE(request.save, true);
    QCOMPARE(request.title,
             QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(request.filter, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(request.defaultName, QStringLiteral("Foto.jpg"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("jpg"));
    QCOMPARE(env.readFile(written), encoded(picture, format));
    // Saving to disk leaves the displayed photo unchanged.
    QCOMPARE(host.shown(), picture);
    QVERIFY(env.messages.isEmpty());
}

void TestPhoto::failedSaveToDiskKeepsThePhoto() {
    TestEnv env;
    PhotoHost host;
    const QImage picture = sample();
    host.area->setPhoto(picture);
    // Two answers for two clicks: a folder that does not exist, then an extension with no known
    // format.
    env.dialogAnswers << env.file("no-such-folder/Foto.jpg") << env.file("Foto.xyz");
    QTest::mouseClick(host.btnSalvaFoto, Qt::LeftButton);
    QTest::mouseClick(host.btnSalvaFoto, Qt::LeftButton);
    // The unknown extension writes no file at all, and neither failure shows a message.
    QVERIFY(!QFileInfo::exists(env.file("Foto.xyz")));
    QCOMPARE(host.shown(), picture);
    QVERIFY(env.messages.isEmpty());
}

void TestPhoto::clearShowsThePlaceholder() {
    TestEnv env;
    PhotoHost host;
    host.area->setPhoto(sample());
    QTest::mouseClick(host.btnCancFoto, Qt::LeftButton);
    QCOMPARE(host.shown(), MemberPhoto::placeholder());
    // Clearing only resets the display; no folder is created, so nothing was written to disk.
    QVERIFY(!QFileInfo::exists(env.file("Anagrafica")));
}

void TestPhoto::zoomShowsACopyScaledIntoTheScreen() {
    TestEnv env;
    PhotoHost host;
    host.area->setPhoto(sample({400, 200}));
    TfrmZoom* seen = nullptr;
    QSize panel, image;
    QImage shown;
    // The callback runs while the zoom dialog is modal, records what it shows, then accepts it so
    // the click below returns.
    whenModal<TfrmZoom>([&](TfrmZoom* dialog) {
        seen = dialog;
        panel = seen->panContainer->size();
        image = seen->imgFoto->size();
        shown = seen->imgFoto->image();
        // Replacing the dialog's image checks that the area passed a copy and keeps its own photo.
        seen->imgFoto->setImage(sample({5, 5})); // a copy: nothing flows back
        seen->accept();
    });
    QTest::mouseClick(host.btnZoomFoto, Qt::LeftButton);
    QVERIFY(seen);
    const QSize display = QGuiApplication::primaryScreen()->geometry().size();
    // The panel fills the primary screen less 60 pixels in width and 90 in height, and the image
    // label fills the panel.
    QCOMPARE(panel, QSize(display.width() - 60, display.height() - 90));
    QCOMPARE(image, panel);
    QCOMPARE(shown.size(), QSize(400, 200));
    QCOMPARE(host.shown().size(), QSize(400, 200));
    // Only the editor is left as a top-level widget, so the zoom window was destroyed after it
    // closed.
    QVERIFY(QApplication::topLevelWidgets().count() == 1); // destroyed after closing
}

void TestPhoto::zoomClosesOnAClick_data() {
    QTest::addColumn<bool>("onPicture");
    QTest::newRow("picture") << true;
    QTest::newRow("panel") << false;
}

void TestPhoto::zoomClosesOnAClick() {
    QFETCH(bool, onPicture);
    // Built directly rather than through the area, so the test can click it while it is shown but
    // not modal.
    TfrmZoom zoom;
    zoom.imgFoto->setImage(sample());
    zoom.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));
    QVERIFY(zoom.windowState() & Qt::WindowMaximized);
    QCOMPARE(zoom.windowTitle(), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    if (onPicture) {
        QTest::mouseClick(zoom.imgFoto, Qt::LeftButton);
    } else {
        // Hiding the image lets the click land on the panel under it.
        zoom.imgFoto->hide(); // leaves the panel itself under the pointer
        QTest::mouseClick(zoom.panContainer, Qt::LeftButton);
    }
    QVERIFY(!zoom.isVisible());
    // Either click target closes the window as accepted.
    QCOMPARE(zoom.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestPhoto)
#include "tst_photo.moc"
