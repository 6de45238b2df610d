/*
 * Drives the member card editor's preview and print screens and checks what reaches the print
 * service. init builds a fresh test environment and opens the editor, and cleanup tears both down
 * in reverse order. Each test clicks an editor tool button, answers the modal screen it opens,
 * then reads the PreparedReport recorded in env->prints(). The kBoxes table is the one description
 * of the card's field grid: tests derive each value box, caption strip and caption name from it,
 * so a layout change belongs there. One test also writes the report to PDF and reads it back with
 * external tools.
 */
#include "MemberCards.h"
#include "MemberPhoto.h"
#include "Modal.h"
#include "PrintService.h"
#include "PrintedReports.h"
#include "ReportPainter.h"
#include "ReportTemplate.h"
#include "Screens.h"
#include "TfrmAnteprimaTiratori.h"
#include "TfrmStampaTiratori.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace MemberCards;

namespace {

// Left, top (of the caption strip, inside the margins), width, caption, value memo.
struct Box {
    // Measured from inside the page margin: every check adds kMargin to both left and top before
    // comparing with the report.
    double left;
    double top;
    double width;
    // Caption text exactly as printed; several boxes share a caption, so captions are located by
    // their derived item name and never by their text.
    QString caption;
    // Object name of the editor field and of the report's value text and frame; the caption item
    // is named by replacing the first three characters with tit, so txtCap gives titCap.
    QString name;
};

// Rows sit in bands 14 apart, from 153 to 265, and every band ends at 189 (for example 113 + 76 or
// 1 + 188), the same right edge as the title and photo frames.
const QList<Box> kBoxes = {
    {1, 153, 58, QStringLiteral("LUOGO DI NASCITA"), QStringLiteral("txtLuogoNasc")},
    {61, 153, 32, QStringLiteral("DATA DI NASCITA"), QStringLiteral("txtDataNasc")},
    {95, 153, 16, QStringLiteral("SESSO"), QStringLiteral("txtSesso")},
    {113, 153, 76, QStringLiteral("INDIRIZZO"), QStringLiteral("txtIndirizzo")},
    {1, 167, 58, QStringLiteral("CITTA'"), QStringLiteral("txtCitta")},
    {61, 167, 32, QStringLiteral("CAP"), QStringLiteral("txtCap")},
    {95, 167, 45, QStringLiteral("NAZIONE"), QStringLiteral("txtNazione")},
    {142, 167, 47, QStringLiteral("CODICE FISCALE"), QStringLiteral("txtCodFisc")},
    {1, 181, 110, QStringLiteral("CORSI DI BALLO FREQUENTATI"), QStringLiteral("txtStudio")},
    {113, 181, 76, QStringLiteral("LIVELLO DI COMPETENZA"), QStringLiteral("txtEnte")},
    {1, 195, 92, QStringLiteral("CITTADINANZA"), QStringLiteral("txtCittadinanza")},
    {95, 195, 45, QStringLiteral("PESO IN KG"), QStringLiteral("txtGruppo")},
    {142, 195, 47, QStringLiteral("STATURA IN CM"), QStringLiteral("txtProfessione")},
    {1, 209, 62, QStringLiteral("TESSERA N."), QStringLiteral("txtTessera")},
    {65, 209, 28, QStringLiteral("QUOTA: €"), QStringLiteral("txtQuota")},
    {95, 209, 45, QStringLiteral("DATA DI RILASCIO"), QStringLiteral("txtInizioTes")},
    {142, 209, 47, QStringLiteral("DATA DI SCADENZA"), QStringLiteral("txtFineTes")},
    {1, 223, 92, QStringLiteral("E-MAIL"), QStringLiteral("txtEmail")},
    {95, 223, 45, QStringLiteral("TEL. CASA"), QStringLiteral("txtTel")},
    {142, 223, 47, QStringLiteral("TEL. CELLULARE"), QStringLiteral("txtCel")},
    {1, 237, 92, QStringLiteral("PARTNER DI BALLO"), QStringLiteral("txtArmi")},
    {95, 237, 94, QStringLiteral("LUOGO DI NASCITA"), QStringLiteral("txtPorto")},
    {1, 251, 45, QStringLiteral("DATA DI NASCITA"), QStringLiteral("txtInizioPor")},
    {48, 251, 141, QStringLiteral("INDIRIZZO"), QStringLiteral("txtFinePor")},
    {1, 265, 188, QStringLiteral("NOTE"), QStringLiteral("txtNote")},
};

// Added to every expected coordinate, since kBoxes and the title and photo frames are all given
// relative to the inside of the margins.
constexpr double kMargin = 10;

bool inside(const QRectF& inner, const QRectF& outer) {
    return inner.adjusted(0.01, 0.01, -0.01, -0.01).intersected(outer) ==
           inner.adjusted(0.01, 0.01, -0.01, -0.01);
}

} // namespace

// The member card printout: its two screens, the page filled from the editor, failures.
class TestMemberPrintout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void screensLookAsDesigned_data();
    void screensLookAsDesigned();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void everyValueInItsBoxTrimmedAndLiteral();
    void emptyCardPrintsEveryCaptionAndThePlaceholder();
    void photoNotYetSavedIsPrinted();
    void pdfOfTheCard();
    void failureIsWarnedAndTheScreenCloses_data();
    void failureIsWarnedAndTheScreenCloses();

private:
    // Created in init before the editor and destroyed last in cleanup, so neither the editor nor
    // its screens outlive it.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TfrmTiratori> editor;
};

void TestMemberPrintout::init() {
    env = std::make_unique<TestEnv>();
    editor = openEditor();
}

// Reverses init: windows are closed and the editor dropped before the Screens registrations are
// cleared and the environment goes.
void TestMemberPrintout::cleanup() {
    closeAllWindows();
    editor.reset();
    Screens::unregisterAll();
    env.reset();
}

// Clicks the editor's button and, on the screen it opens, `button`.
static void runScreen(TfrmTiratori& editor, const QString& tool, const char* button) {
    // button is an object name such as btnStampa or btnAnnulla, not a caption.
    clickThroughDialog(editor.findChild<QToolButton*>(tool), QString::fromLatin1(button));
}

// Each row pairs a tool button with the screen class it opens, that screen's window caption
// (leading blank included) and the text of its main button.
void TestMemberPrintout::screensLookAsDesigned_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("mainButton");
    QTest::newRow("preview") << "cmdAnteprima"
                             << "TfrmAnteprimaTiratori"
                             << " Anteprima di stampa"
                             << "Mostra anteprima";
    QTest::newRow("print") << "cmdStampa"
                           << "TfrmStampaTiratori"
                           << " Stampa documento"
                           << "Stampa";
}

void TestMemberPrintout::screensLookAsDesigned() {
    QFETCH(QString, tool);
    QFETCH(QString, screenName);
    QFETCH(QString, caption);
    QFETCH(QString, mainButton);
    bool seen = false;
    // The handler is installed before the click because the click is what opens the modal screen;
    // seen proves the handler actually ran.
    whenModal<QDialog>([&](QDialog* screen) {
        seen = true;
        checkPrintScreen(screen, screenName, caption, QSize(364, 287), mainButton);
        auto* logo = screen->findChild<QLabel*>(QStringLiteral("imgLogo"));
        auto* temp = screen->findChild<QLabel*>(QStringLiteral("imgTemp"));
        // Both pictures exist on the screen but stay hidden; imgTemp still carries a 297 by 184
        // pixmap.
        QVERIFY(logo && temp && !logo->isVisible() && !temp->isVisible());
        QCOMPARE(temp->pixmap().size(), QSize(297, 184));
        // Rejecting closes the screen without printing anything.
        screen->reject();
    });
    QTest::mouseClick(editor->findChild<QToolButton*>(tool), Qt::LeftButton);
    QVERIFY(seen);
}

void TestMemberPrintout::cancelPrintsNothing_data() {
    QTest::addColumn<QString>("tool");
    QTest::newRow("preview") << "cmdAnteprima";
    QTest::newRow("print") << "cmdStampa";
}

// Cancelling either screen must leave no print request and no message box.
void TestMemberPrintout::cancelPrintsNothing() {
    QFETCH(QString, tool);
    runScreen(*editor, tool, "btnAnnulla");
    QVERIFY(env->prints().printed.isEmpty());
    QVERIFY(env->messages.isEmpty());
}

void TestMemberPrintout::everyValueInItsBoxTrimmedAndLiteral() {
    // The title checks below expect card 7 to print as Socio 7.
    editor->showCard(card(7), 7);
    // An edit not yet saved prints, trimmed, brackets and markup as typed.
    field(*editor, QStringLiteral("txtIndirizzo"))->setText(QStringLiteral("  [Via Roma] <b>1</b> & 2  "));
    field(*editor, QStringLiteral("txtQuota"))->setText(QStringLiteral("0,00"));
    // 300 characters are typed, but the expected note is whatever the field holds afterwards; the
    // test only requires it to exceed 100.
    field(*editor, QStringLiteral("txtNote"))->setText(QString(300, u'N'));
    const QString longNote = field(*editor, QStringLiteral("txtNote"))->text();
    QVERIFY(longNote.size() > 100); // far wider than its box
    runScreen(*editor, QStringLiteral("cmdStampa"), "btnStampa");
    QCOMPARE(env->prints().printed.size(), 1);
    QCOMPARE(env->prints().printed.first().request, PrintService::Request::Print);
    const PreparedReport& report = env->prints().printed.first().report;
    QCOMPARE(report.documentName, QStringLiteral("Scheda Iscritto"));
    QCOMPARE(report.pages.size(), 1);
    QCOMPARE(report.layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(report.layout.pageSize().id(), QPageSize::A4);

    QCOMPARE(report.texts(QStringLiteral("txtTiratore")), QStringList{QStringLiteral("Socio 7")});
    const LaidItem* title = report.find(QStringLiteral("txtTiratore"));
    // Title band: 188 wide and 8 high at 1, 1 inside the margins, which is (11, 11, 188, 8) on the
    // page.
    QVERIFY(inside(title->rect, QRectF(kMargin + 1, kMargin + 1, 188, 8)));
    QCOMPARE(title->alignment, Qt::AlignHCenter);
    QCOMPARE(title->color, QColor(Qt::white));

    for (const Box& box : kBoxes) {
        // The value box starts 5 below the caption strip's top and is 6 high. For example,
        // txtSesso at (95, 153, 16) gives (105, 168, 16, 6).
        const QRectF valueBox(kMargin + box.left, kMargin + box.top + 5, box.width, 6);
        const QList<const LaidItem*> frames = itemsNamed(report, box.name, LaidItem::Kind::Rectangle);
        QCOMPARE(frames.size(), 1);
        // The frame must equal the value box exactly, not merely lie inside it.
        QCOMPARE(frames.first()->rect, valueBox);
        const QList<const LaidItem*> values = itemsNamed(report, box.name, LaidItem::Kind::Text);
        QCOMPARE(values.size(), 1); // one line, never wrapped
        // The three fields edited above are expected as typed minus outer blanks; every other box
        // must print its editor text trimmed.
        const QString expected =
            box.name == QLatin1String("txtIndirizzo") ? QStringLiteral("[Via Roma] <b>1</b> & 2")
            : box.name == QLatin1String("txtQuota")   ? QStringLiteral("0,00")
            : box.name == QLatin1String("txtNote")    ? longNote
                                                      : field(*editor, box.name)->text().trimmed();
        QCOMPARE(values.first()->text, expected);
        QVERIFY(inside(values.first()->rect, valueBox));
        // Text starts 1 inside the box's left edge and is clipped to the box, so the long note is
        // cut off instead of wrapped or widened.
        QCOMPARE(values.first()->rect.left(), valueBox.left() + 1);
        QCOMPARE(values.first()->clip, valueBox);
        QCOMPARE(values.first()->font.family(), QStringLiteral("Arial"));
        QCOMPARE(values.first()->font.pointSize(), 8);
        QVERIFY(!values.first()->font.bold());
        // Only the sex box is centred; every other value is left-aligned.
        QCOMPARE(values.first()->alignment,
                 box.name == QLatin1String("txtSesso") ? Qt::AlignHCenter : Qt::AlignLeft);
    }
}

// Uses the editor as init opened it, with no card loaded.
void TestMemberPrintout::emptyCardPrintsEveryCaptionAndThePlaceholder() {
    runScreen(*editor, QStringLiteral("cmdAnteprima"), "btnStampa");
    QCOMPARE(env->prints().printed.size(), 1);
    QCOMPARE(env->prints().printed.first().request, PrintService::Request::Preview);
    const PreparedReport& report = env->prints().printed.first().report;
    QVERIFY(report.texts(QStringLiteral("txtTiratore")).isEmpty());
    for (const Box& box : kBoxes) {
        // Caption names follow the value names, for example txtLuogoNasc gives titLuogoNasc.
        const QString captionName = QStringLiteral("tit") + box.name.mid(3);
        QCOMPARE(report.texts(captionName), QStringList{box.caption});
        const LaidItem* caption = report.find(captionName);
        // Caption strip: same left and width as its box and 4.8 high, ending just above the value
        // box that starts at top + 5.
        QVERIFY(inside(caption->rect, QRectF(kMargin + box.left, kMargin + box.top, box.width, 4.8)));
        QCOMPARE(caption->rect.left(), kMargin + box.left + 1);
        QVERIFY(caption->font.bold());
        QCOMPARE(caption->color, QColor(Qt::white));
        // A new card shows only the fee's "0,00".
        const QString shown = field(*editor, box.name)->text().trimmed();
        // An empty editor field must give no text item at all, yet the frame rectangle checked
        // next is still drawn.
        QCOMPARE(report.texts(box.name), shown.isEmpty() ? QStringList() : QStringList{shown});
        QVERIFY(report.find(box.name, LaidItem::Kind::Rectangle));
    }
    const LaidItem* photo = report.find(QStringLiteral("imgLogo"), LaidItem::Kind::Picture);
    QVERIFY(photo);
    // Both images are converted to ARGB32, so only their pixels are compared and not their storage
    // format.
    QCOMPARE(photo->image.convertToFormat(QImage::Format_ARGB32),
             MemberPhoto::placeholder().convertToFormat(QImage::Format_ARGB32));
    // The photo frame spans the full 188 width from 1, 11 inside the margins and is 140 high,
    // ending at 151, just before the first caption row at 153.
    const QRectF frame(kMargin + 1, kMargin + 11, 188, 140);
    QVERIFY(inside(photo->rect, frame));
    // The scaled photo must be centred in the frame on both axes, to within 0.01.
    QVERIFY(qAbs(photo->rect.center().x() - frame.center().x()) < 0.01);
    QVERIFY(qAbs(photo->rect.center().y() - frame.center().y()) < 0.01);
}

void TestMemberPrintout::photoNotYetSavedIsPrinted() {
    // A 4:1 image keeps its proportions: filling the frame's 188 width gives 188 / 4 = 47 high,
    // well under 140, so width is the limit.
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::green);
    // The photo is set on the editor but never saved; the printout must use it anyway.
    editor->setMemberPhoto(wide);
    runScreen(*editor, QStringLiteral("cmdStampa"), "btnStampa");
    QCOMPARE(env->prints().printed.size(), 1);
    const LaidItem* photo =
        env->prints().printed.first().report.find(QStringLiteral("imgLogo"), LaidItem::Kind::Picture);
    QVERIFY(photo);
    QCOMPARE(photo->image.pixelColor(10, 10), QColor(Qt::green));
    QCOMPARE(photo->rect.width(), 188.0);
    QCOMPARE(photo->rect.height(), 47.0);
}

// The page through the painter the printer uses, read back from the PDF file.
void TestMemberPrintout::pdfOfTheCard() {
    // Skips unless all three poppler tools are on the path.
    for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("pdfinfo, pdftotext and pdfimages (poppler-utils) are needed to read the PDF back");
    editor->showCard(card(3), 3);
    // Nothing about this photo's size is checked, only that it shows up as one image in the PDF.
    editor->setMemberPhoto(QImage(QSize(640, 480), QImage::Format_RGB32));
    runScreen(*editor, QStringLiteral("cmdStampa"), "btnStampa");
    QCOMPARE(env->prints().printed.size(), 1);
    // The PDF goes into the environment's own folder.
    const QString pdf = env->file(QStringLiteral("Scheda Iscritto.pdf"));
    ReportPainter::writePdf(env->prints().printed.first().report, pdf);
    const QString info = pdfToolOutput(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo must report exactly one page, sized as A4 in points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("595 x 842 pts (A4)")), qPrintable(info));
    // -layout keeps the columns apart, and - sends the text to standard output.
    const QString text =
        pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const Box& box : kBoxes) {
        QVERIFY2(text.contains(box.caption), qPrintable(box.caption));
        // Each caption and each trimmed value must come through as text in the PDF.
        QVERIFY2(text.contains(field(*editor, box.name)->text().trimmed()), qPrintable(box.name));
    }
    QVERIFY(text.contains(QStringLiteral("Socio 3")));
    const QStringList images = pdfToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 3); // two heading lines and the photo
}

// The message differs per tool, but both end with the advice to shrink the photo, separated by a
// pair of CRLFs.
void TestMemberPrintout::failureIsWarnedAndTheScreenCloses_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("message");
    QTest::newRow("preview")
        << "cmdAnteprima"
        << "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine."
           "\r\n\r\nSi consiglia di ridurre le dimensioni della foto.";
    QTest::newRow("print") << "cmdStampa"
                           << "Attenzione: la stampa non è andata a buon fine.\r\n\r\n"
                              "Si consiglia di ridurre le dimensioni della foto.";
}

void TestMemberPrintout::failureIsWarnedAndTheScreenCloses() {
    QFETCH(QString, tool);
    QFETCH(QString, message);
    // Every print request now throws ReportError. The screen must absorb it, record nothing as
    // printed and warn exactly once.
    env->prints().failPrinting = [] { throw ReportError(QStringLiteral("stampante guasta")); };
    runScreen(*editor, tool, "btnStampa");
    QVERIFY(env->prints().printed.isEmpty());
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages.first().kind, Messages::Kind::Warning);
    // The exception's own text does not appear; only the fixed message for the tool is shown.
    QCOMPARE(env->messages.first().text, message);
}

QTEST_MAIN(TestMemberPrintout)
#include "tst_memberprintout.moc"
