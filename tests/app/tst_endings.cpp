/*
 * Tests how the program ends and how TMisc::Open hands paths and addresses to the system. Each way
 * out (Esci on the login screen, the exit picture, or closing the start screen) must make the
 * event loop return 0 with no message shown. Open must strip the surrounding quotes, pass a local
 * path as a file URL and pass mailto and https addresses unchanged to QDesktopServices.
 */
#include "ClickableLabel.h"
#include "ScreenSet.h"
#include "Screens.h"
#include "TMisc.h"
#include "TestEnv.h"
#include "TfrmAvvio.h"
#include "TfrmPassword.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

// Records the URLs the real TMisc::Open hands to the desktop services.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // One entry per opened URL, in call order.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class TestEndings : public QObject {
    Q_OBJECT
private slots:
    void threeWaysToEnd_data();
    void threeWaysToEnd();
    void openHandsQuotedPathsAndAddressesToTheSystem();
};

void TestEndings::threeWaysToEnd_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Esci on the login screen") << "esci";
    QTest::newRow("exit picture") << "imgEsci";
    QTest::newRow("closing the start screen") << "close";
}

void TestEndings::threeWaysToEnd() {
    QFETCH(QString, way);
    TestEnv env;
    ScreenSet screens;
    screens.start();
    if (way != QLatin1String("esci"))
        Screens::handOver(screens.password(), Screen::Avvio);
    // Queued with delay 0 so the action runs only after exec has started the loop it has to end.
    QTimer::singleShot(0, [&] {
        if (way == QLatin1String("esci"))
            QTest::mouseClick(screens.password()->cmdEsci, Qt::LeftButton);
        else if (way == QLatin1String("imgEsci"))
            QTest::mouseClick(screens.avvio()->imgEsci, Qt::LeftButton);
        else
            screens.avvio()->close();
    });
    // If nothing ends the loop within 5 seconds, exec returns 1 and the comparison below fails.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // the program did not end
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(env.messages.isEmpty()); // no confirmation asked
}

void TestEndings::openHandsQuotedPathsAndAddressesToTheSystem() {
    UrlRecorder recorder;
    for (const char* scheme : {"file", "mailto", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    TMisc::Open(QStringLiteral("\"/scuola/Documenti_Allegati/certificato medico.pdf\""));
    TMisc::Open(QStringLiteral("\"mailto:anna.rossi@example.it\""));
    TMisc::Open(QStringLiteral("https://www.velvanta.example/"));
    for (const char* scheme : {"file", "mailto", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(
        recorder.urls,
        (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/scuola/Documenti_Allegati/certificato medico.pdf")),
                     QUrl(QStringLiteral("mailto:anna.rossi@example.it")),
                     QUrl(QStringLiteral("https://www.velvanta.example/"))}));
}

QTEST_MAIN(TestEndings)
#include "tst_endings.moc"
