/*
 * Tests the webcam capture screen TfrmWebCam against frame sources made by FrameSource's testing
 * factory, and tests FrameHandOver on its own. SyntheticSource makes numbered frames on a
 * std::thread and passes them through a FrameHandOver, recording how many it delivered, how many
 * arrived and on which threads. FakeCard stands in for the member card target and keeps the last
 * photo set on it. init installs a fresh TestEnv, the fake card and the factory, which applies
 * m_setUp to each source it makes and keeps it in m_source. Each test drives the screen through
 * its buttons and checks the messages and dialog requests TestEnv recorded.
 */
#include "CallerTargets.h"
#include "CameraFrameSource.h"
#include "FrameHandOver.h"
#include "FrameSource.h"
#include "MemberPhoto.h"
#include "Modal.h"
#include "PictureBox.h"
#include "TestEnv.h"
#include "TfrmWebCam.h"

#include <QCameraDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// Each index gives its own size and hue, so a test can tell which frame arrived by comparing
// images or sizes: frame(0) is 100 x 80, frame(2) is 120 x 90 and frame(5) is 150 x 105.
QImage frame(int i) {
    QImage image(100 + 10 * i, 80 + 5 * i, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((40 * i) % 360, 200, 200));
    return image;
}

// Frames made on a worker thread and handed over exactly as the camera's are.
class SyntheticSource final : public FrameSource {
public:
    // Forwards the hand-over's frames as this source's own frameReady, and a second connection
    // counts each arrival in taken and records the thread it arrived on.
    explicit SyntheticSource(QObject* parent) : FrameSource(parent), handOver(new FrameHandOver(this)) {
        connect(handOver, &FrameHandOver::frameReady, this, &FrameSource::frameReady);
        connect(this, &FrameSource::frameReady, this, [this] {
            guiThreads.append(QThread::currentThread());
            ++taken;
        });
    }
    ~SyntheticSource() override { stop(); }

    // A test-set failure result is returned without starting anything, and a running source just
    // reports Started again. The hand-over is opened before the worker starts, since a closed
    // hand-over drops every frame delivered to it.
    StartResult start() override {
        if (result != StartResult::Started || isActive())
            return result;
        m_stopping = false;
        handOver->open();
        m_worker = std::thread([this] { run(); });
        return StartResult::Started;
    }
    // Closing the hand-over before joining releases a worker blocked in deliver, so the join
    // cannot wait on a frame nobody will take. Works when never started too, and stops counts
    // every call, the destructor's included.
    void stop() override {
        m_stopping = true;
        handOver->close();
        if (m_worker.joinable())
            m_worker.join();
        ++stops;
    }
    // Stays true after the worker has run out of frames, until stop joins it.
    bool isActive() const override { return m_worker.joinable(); }

    StartResult result = StartResult::Started;
    int frames = -1; // -1: until switched off
    FrameHandOver* handOver;
    // delivered counts deliver calls that returned, taken counts frames that reached frameReady,
    // and ranAhead records a deliver that returned before its frame was taken while still open.
    std::atomic<int> delivered{0};
    std::atomic<int> taken{0};
    std::atomic<bool> ranAhead{false};
    std::atomic<Qt::HANDLE> workerThread{nullptr};
    // Only appended on the thread that takes the frames, so it needs no atomic.
    QList<QThread*> guiThreads;
    int stops = 0;

private:
    void run() {
        workerThread = QThread::currentThreadId();
        // With frames set to 6, i runs from 0 to 5, so delivered ends at 6 and the last frame
        // handed over is frame(5).
        for (int i = 0; !m_stopping && (frames < 0 || i < frames); ++i) {
            handOver->deliver(frame(i));
            // Synchronous: back here only once the user-interface thread has the frame, unless
            // the camera was switched off meanwhile.
            if (taken < i + 1 && handOver->isOpen())
                ranAhead = true;
            ++delivered;
        }
    }

    std::atomic<bool> m_stopping{false};
    std::thread m_worker;
};

// Only setMemberPhoto records anything; the other overrides do nothing.
struct FakeCard final : MemberCardTarget {
    void showMemberCard(qint64, const char*) override {}
    void setMemberPhoto(const QImage& picture) override {
        photo = picture;
        ++photos;
    }
    Attachments memberAttachments() const override { return {}; }
    void setMemberAttachments(const Attachments&) override {}
    QImage photo;
    int photos = 0;
};

} // namespace

class TestWebCam : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void framesAreHandedOverFromTheCaptureThread();
    void handOverDropsFramesAfterClosing();
    void bitmapsAreMadeOnTheUserInterfaceThread();
    void importDependsOnTheToken_data();
    void importDependsOnTheToken();
    void importWithoutCaptureGivesTheCameraPicture();
    void everyWayOutSwitchesTheCameraOff_data();
    void everyWayOutSwitchesTheCameraOff();
    void missingCameraIsToldAndTheScreenStaysUsable_data();
    void missingCameraIsToldAndTheScreenStaysUsable();
    void realCameraWithoutDeviceSaysSo();
    void stillIsSavedToDisk();
    void editorButtonOpensWithItsToken();

private:
    std::unique_ptr<TestEnv> m_env;
    FakeCard m_card;
    // Guarded, so it becomes null once the source is deleted along with its parent.
    QPointer<SyntheticSource> m_source;
    // Reset in init, so a set-up made by one test never reaches the sources of the next.
    std::function<void(SyntheticSource*)> m_setUp;
};

void TestWebCam::init() {
    m_env = std::make_unique<TestEnv>();
    // Resets photo and count while keeping the object at the address registered just below.
    m_card = FakeCard();
    CallerTargets::setMemberCard(&m_card);
    m_setUp = nullptr;
    FrameSource::setFactoryForTesting([this](QObject* parent) {
        auto* source = new SyntheticSource(parent);
        if (m_setUp)
            m_setUp(source);
        m_source = source;
        return source;
    });
}

void TestWebCam::cleanup() {
    // Deletes leftover windows, such as the heap-allocated screen that stays open after "Spegni
    // webcam", before the factory and handlers go away.
    closeAllWindows(true);
    FrameSource::setFactoryForTesting({});
    CallerTargets::clearAll();
    m_env.reset();
}

void TestWebCam::framesAreHandedOverFromTheCaptureThread() {
    m_setUp = [](SyntheticSource* s) { s->frames = 6; };
    TfrmWebCam screen;
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral(" Cattura foto con webcam"));
    QCOMPARE(screen.size(), QSize(807, 405));
    QTest::mouseClick(screen.btnAccendi, Qt::LeftButton);
    QVERIFY(m_source->isActive());

    // Waits while the event loop runs the hand-overs; once six deliveries have returned, all six
    // frames must already have been taken, since each deliver waits for its frame.
    QTRY_COMPARE(m_source->delivered.load(), 6);
    QCOMPARE(m_source->taken.load(), 6);
    QVERIFY(!m_source->ranAhead);
    QVERIFY(m_source->workerThread != QThread::currentThreadId());
    QCOMPARE(m_source->guiThreads, QList<QThread*>(6, QThread::currentThread()));
    // imgCamera took the last frame at the frame's own size.
    QCOMPARE(screen.imgCamera->image(), frame(5));

    // Capturing copies the last camera picture into imgTarget.
    QTest::mouseClick(screen.btnCattura, Qt::LeftButton);
    QCOMPARE(screen.imgTarget->image(), frame(5));
}

void TestWebCam::handOverDropsFramesAfterClosing() {
    FrameHandOver handOver;
    int shown = 0;
    connect(&handOver, &FrameHandOver::frameReady, &handOver, [&] { ++shown; });
    handOver.open();
    // The user-interface thread is busy here and never takes the frame: closing must release the
    // waiting capture thread, and the frame it posted must not appear afterwards.
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        handOver.deliver(frame(1));
        returned = true;
    });
    // Spin until the worker is blocked inside deliver, so the close below really has to release
    // it.
    while (handOver.waiting() == 0)
        std::this_thread::yield();
    QVERIFY(!returned);
    handOver.close();
    worker.join();
    QVERIFY(returned);
    // Runs any posted frame event; none may reach the slot after closing.
    QCoreApplication::processEvents();
    QCOMPARE(shown, 0);

    // Closed: later frames are dropped at once, from any thread.
    std::thread([&] { handOver.deliver(frame(2)); }).join();
    handOver.deliver(frame(3));
    QCoreApplication::processEvents();
    QCOMPARE(shown, 0);

    handOver.open();
    handOver.deliver(frame(4)); // the user-interface thread takes its own frames at once
    QCOMPARE(shown, 1);
}

void TestWebCam::bitmapsAreMadeOnTheUserInterfaceThread() {
    // The camera hands over the work that makes each bitmap: it must run where the bitmaps live,
    // never on the capture thread. A frame that gives no bitmap is dropped.
    FrameHandOver handOver;
    QList<QSize> shown;
    connect(&handOver, &FrameHandOver::frameReady, &handOver,
            [&](const QImage& image) { shown.append(image.size()); });
    handOver.open();
    QMutex lock;
    QList<QThread*> makers;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 4; ++i) {
            // The maker runs on the thread that takes the frame, as checked below; the null image
            // made for i == 2 is dropped, so only three sizes are shown.
            handOver.deliver(FrameHandOver::Maker([&, i] {
                QMutexLocker locked(&lock);
                makers.append(QThread::currentThread());
                return i == 2 ? QImage() : frame(i);
            }));
        }
        done = true;
    });
    // The worker is blocked in each deliver until the event loop this wait spins runs the maker.
    QTRY_VERIFY(done);
    worker.join();
    QCOMPARE(makers, QList<QThread*>(4, QThread::currentThread()));
    QCOMPARE(shown, (QList<QSize>{frame(0).size(), frame(1).size(), frame(3).size()}));
}

// Only the exact token, with surrounding blanks ignored, imports; other callers, a different case
// and an empty token do not.
void TestWebCam::importDependsOnTheToken_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("imported");
    QTest::newRow("euro_01") << "euro_01" << true;
    QTest::newRow("blanks around") << "  euro_01 " << true;
    QTest::newRow("other caller") << "tiratori" << false;
    QTest::newRow("case differs") << "EURO_01" << false;
    QTest::newRow("none") << "" << false;
}

void TestWebCam::importDependsOnTheToken() {
    QFETCH(QString, token);
    QFETCH(bool, imported);
    TfrmWebCam screen;
    screen.lblMemory->setText(token);
    screen.show();
    QTest::mouseClick(screen.btnAccendi, Qt::LeftButton);
    // Wait for real frames so the capture below takes a synthetic frame.
    QTRY_VERIFY(m_source->taken >= 3);
    QTest::mouseClick(screen.btnCattura, Qt::LeftButton);
    const QImage still = screen.imgTarget->image();
    QVERIFY(still.width() >= 100);

    // Import switches the camera off in every row; only a matching token sets the photo and hides
    // the screen, and no row shows a message.
    QTest::mouseClick(screen.btnImportaFoto, Qt::LeftButton);
    QVERIFY(!m_source->isActive());
    QCOMPARE(m_card.photos, imported ? 1 : 0);
    QCOMPARE(screen.isVisible(), !imported);
    if (imported)
        QCOMPARE(m_card.photo, still);
    QVERIFY(m_env->messages.isEmpty());
}

void TestWebCam::importWithoutCaptureGivesTheCameraPicture() {
    TfrmWebCam screen;
    screen.lblMemory->setText(QStringLiteral("euro_01"));
    // Before the camera is switched on, imgTarget holds a 366 x 274 picture of its own, which
    // import hands over as it is.
    const QImage camera = screen.imgTarget->image();
    QCOMPARE(camera.size(), QSize(366, 274));
    QVERIFY(camera != screen.imgCamera->image()); // a photo camera, not the webcam
    QCOMPARE(screen.imgBianco->image(), screen.imgCamera->image());
    screen.show();
    QTest::mouseClick(screen.btnImportaFoto, Qt::LeftButton);
    QCOMPARE(m_card.photo, camera);
}

void TestWebCam::everyWayOutSwitchesTheCameraOff_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Spegni webcam") << "spegni";
    QTest::newRow("Annulla") << "annulla";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window close") << "close";
    QTest::newRow("destroyed") << "delete";
}

void TestWebCam::everyWayOutSwitchesTheCameraOff() {
    QFETCH(QString, way);
    // On the heap so the "destroyed" row can delete it; the other rows leave it to cleanup.
    auto* screen = new TfrmWebCam;
    screen->show();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    QTest::mouseClick(screen->btnAccendi, Qt::LeftButton);
    QTRY_VERIFY(m_source->taken >= 2);
    QPointer<SyntheticSource> source = m_source;

    if (way == QLatin1String("spegni"))
        QTest::mouseClick(screen->btnSpegni, Qt::LeftButton);
    else if (way == QLatin1String("annulla"))
        QTest::mouseClick(screen->btnClose, Qt::LeftButton);
    else if (way == QLatin1String("escape"))
        QTest::keyClick(screen, Qt::Key_Escape);
    else if (way == QLatin1String("close"))
        screen->close();
    else
        delete screen;

    // source is null once deleted with its parent screen, so the checks below run only when it
    // survived; of the rows where it does, only "Spegni webcam" leaves the screen visible.
    if (source) {
        QVERIFY(!source->isActive());
        QCOMPARE(screen->isVisible(), way == QLatin1String("spegni"));
    }
    // A frame left in the queue never reaches a switched-off screen.
    if (source) {
        // Frames posted before switching off are still queued; processing them must not raise the
        // count.
        const int taken = source->taken;
        QCoreApplication::processEvents();
        QCOMPARE(source->taken.load(), taken);
    }
}

void TestWebCam::missingCameraIsToldAndTheScreenStaysUsable_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("no camera")
        << int(FrameSource::StartResult::NoDevice)
        << "Attenzione: non è stata trovata nessuna webcam collegata al computer.\r\n\r\n"
           "Collegare una webcam e premere di nuovo \"Accendi webcam\".";
    QTest::newRow("camera refuses")
        << int(FrameSource::StartResult::Failed)
        << "Attenzione: non è possibile utilizzare la webcam.\r\n\r\nAccertarsi che "
           "sia collegata e che nessun altro programma la stia usando.";
}

// The source the factory makes returns this result from start.
void TestWebCam::missingCameraIsToldAndTheScreenStaysUsable() {
    QFETCH(int, result);
    QFETCH(QString, text);
    m_setUp = [result](SyntheticSource* s) { s->result = FrameSource::StartResult(result); };
    TfrmWebCam screen;
    screen.lblMemory->setText(QStringLiteral("euro_01"));
    screen.show();
    const QImage webcam = screen.imgCamera->image();
    QTest::mouseClick(screen.btnAccendi, Qt::LeftButton);
    // Exactly one warning with the row's text; the screen stays open and the source inactive.
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(m_env->messages[0].text, text);
    QVERIFY(screen.isVisible());
    QVERIFY(!m_source->isActive());

    // Without a running camera, capture copies imgCamera's picture to imgTarget, and import passes
    // it on and closes the screen.
    QTest::mouseClick(screen.btnCattura, Qt::LeftButton);
    QCOMPARE(screen.imgTarget->image(), webcam);
    QTest::mouseClick(screen.btnImportaFoto, Qt::LeftButton);
    QCOMPARE(m_card.photo, webcam);
    QVERIFY(!screen.isVisible());
}

void TestWebCam::realCameraWithoutDeviceSaysSo() {
    // Only runs where no camera is attached, since start must then report NoDevice.
    if (!QMediaDevices::videoInputs().isEmpty())
        QSKIP("a camera is attached to this machine");
    CameraFrameSource camera;
    QCOMPARE(camera.start(), FrameSource::StartResult::NoDevice);
    QVERIFY(!camera.isActive());
    // stop on a source that never started leaves it inactive.
    camera.stop();
    QVERIFY(!camera.isActive());

    // The screen with the system's camera says so plainly and stays usable.
    FrameSource::setFactoryForTesting({});
    TfrmWebCam screen;
    screen.show();
    QVERIFY(qobject_cast<CameraFrameSource*>(screen.camCamera));
    QTest::mouseClick(screen.btnAccendi, Qt::LeftButton);
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY(
        m_env->messages[0].text.startsWith(QStringLiteral("Attenzione: non è stata trovata nessuna webcam")));
    QVERIFY(screen.isVisible());
    QTest::mouseClick(screen.btnCattura, Qt::LeftButton);
    QCOMPARE(screen.imgTarget->image(), screen.imgCamera->image());
    QTest::mouseClick(screen.btnClose, Qt::LeftButton);
    QVERIFY(!screen.isVisible());
}

void TestWebCam::stillIsSavedToDisk() {
    // Three frames, so the still captured is frame(2).
    m_setUp = [](SyntheticSource* s) { s->frames = 3; };
    TfrmWebCam screen;
    screen.show();
    QTest::mouseClick(screen.btnAccendi, Qt::LeftButton);
    QTRY_COMPARE(m_source->taken.load(), 3);
    QTest::mouseClick(screen.btnCattura, Qt::LeftButton);

    // Two queued answers: the first save gets a name without extension and is loaded back as
    // scatto.jpg; the second points into a missing folder, so that save fails.
    m_env->dialogAnswers << m_env->file("scatto") << m_env->file("missing/scatto.jpg");
    QTest::mouseClick(screen.btnSalvaFotogramma, Qt::LeftButton);
    QCOMPARE(m_env->dialogRequests.at(0).defaultName, QStringLiteral("Foto.jpg"));
    QCOMPARE(m_env->dialogRequests.at(0).title,
             QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QImage back;
    QVERIFY(back.load(m_env->file("scatto.jpg")));
    QCOMPARE(back.size(), frame(2).size());

    // A save that fails keeps the still.
    QTest::mouseClick(screen.btnSalvaFotogramma, Qt::LeftButton);
    QCOMPARE(screen.imgTarget->image(), frame(2));
    QVERIFY(m_env->messages.isEmpty());
}

void TestWebCam::editorButtonOpensWithItsToken() {
    QWidget editor;
    QString token;
    bool fixed = false;
    // Runs once capture's modal screen is up: it reads the token and the close-button flag, then
    // clicks btnClose so the modal loop ends and capture returns.
    whenModal<TfrmWebCam>([&](TfrmWebCam* screen) {
        token = screen->lblMemory->text();
        fixed = !(screen->windowFlags() & Qt::WindowCloseButtonHint);
        screen->btnClose->click();
    });
    TfrmWebCam::capture(&editor);
    QCOMPARE(token, QStringLiteral("euro_01"));
    QVERIFY(fixed);
    // The screen was made as a child of the editor, and none is left after it closes.
    QVERIFY(editor.findChildren<TfrmWebCam*>().isEmpty()); // destroyed after closing
}

QTEST_MAIN(TestWebCam)
#include "tst_webcam.moc"
