/*
 * Tests report layout and printing end to end. A `ReportTemplate` of bands and named memo/picture
 * objects is laid out by `prepare()` into a `PreparedReport` of pages holding positioned items,
 * which the tests inspect by name. `ListPrintout` builds a landscape fixed-pitch list with a title
 * and a dated footer. Its output is normally captured in the `TestEnv` print log rather than sent
 * to a printer, and `printList` takes it from there. Tests that need the real preview or print
 * dialog clear the test handler and drive the modal window through `whenModal` before it blocks.
 */
#include "ListPrintout.h"
#include "Modal.h"
#include "PrintService.h"
#include "PrintedReports.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "ReportTemplate.h"
#include "TestEnv.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <optional>

namespace {} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh environment, so captured prints, messages and files never carry over.
    void init();
    void cleanup();
    void findRaisesOnMissingNameOrWrongKind();
    void textsPrintLiterally();
    void listPrintout_data();
    void listPrintout();
    void splitBandWhoseFirstLineDoesNotFitStartsOnTheNextPage();
    void listFooterTellsDateAndTime();
    void listFontIsFixedPitch();
    void wrappedMemoIsClippedToItsBox();
    void pictureFitsItsFrameCentred();
    void pdfThroughThePainter();
    void previewOpensAtFullSize();
    void cancelledPrintDialogPrintsNothing();
    void printDialogWritesThePdfItProposes();

private:
    std::optional<PrintLog::Printed> printList(const QStringList& rows);

    std::unique_ptr<TestEnv> env;
};

void TestPrinting::init() {
    env = std::make_unique<TestEnv>();
}

void TestPrinting::cleanup() {
    // Windows left open by a test are closed before the environment they relied on is destroyed.
    closeAllWindows();
    env.reset();
}

// Returns nothing unless exactly one printout was captured, so printing twice or not at all fails
// the caller's check; `takeFirst` also empties the log.
std::optional<PrintLog::Printed> TestPrinting::printList(const QStringList& rows) {
    ListPrintout::print(nullptr, QStringLiteral("Riepilogo tessere scadute"), rows);
    if (env->prints().printed.size() != 1)
        return std::nullopt;
    return env->prints().printed.takeFirst();
}

void TestPrinting::findRaisesOnMissingNameOrWrongKind() {
    // A band of 277 fills an A4 portrait page between 10 mm margins (297 − 2 × 10).
    ReportTemplate report(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, 10);
    report.addBand(QStringLiteral("Pagina"), 277);
    report.addMemo(QStringLiteral("Pagina"), QStringLiteral("txtNome"), QRectF(0, 0, 50, 5), QFont());
    report.addPicture(QStringLiteral("Pagina"), QStringLiteral("imgLogo"), QRectF(0, 10, 50, 50));
    QCOMPARE(report.memo(QStringLiteral("txtNome")).name, QStringLiteral("txtNome"));
    // Lookups are by name and kind: a missing name, a picture asked for as a memo, or an object
    // asked for as a band all throw `ReportError`.
    QVERIFY_THROWS_EXCEPTION(ReportError, report.memo(QStringLiteral("txtManca")));
    QVERIFY_THROWS_EXCEPTION(ReportError, report.memo(QStringLiteral("imgLogo")));
    QVERIFY_THROWS_EXCEPTION(ReportError, report.picture(QStringLiteral("txtNome")));
    QVERIFY_THROWS_EXCEPTION(ReportError, report.band(QStringLiteral("txtNome")));
    // Adding an object to a band that does not exist throws as well.
    QVERIFY_THROWS_EXCEPTION(ReportError,
                             report.addMemo(QStringLiteral("Manca"), QStringLiteral("x"), {}, QFont()));
    // Margins that leave no room are an error, not an endless layout.
    ReportTemplate full(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, 110);
    // The third argument makes this a band that can split across pages, the kind that could
    // otherwise be laid out forever. With 110 mm margins on each side of a 210 mm-wide page, no
    // width is left.
    full.addBand(QStringLiteral("Dati"), 10, true);
    QVERIFY_THROWS_EXCEPTION(ReportError, full.prepare());
}

void TestPrinting::textsPrintLiterally() {
    ReportTemplate report(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, 10);
    report.addBand(QStringLiteral("Pagina"), 277);
    ReportObject& memo =
        report.addMemo(QStringLiteral("Pagina"), QStringLiteral("txtNote"), QRectF(0, 0, 180, 50), QFont());
    // Brackets, tags, entities and %1 are not interpreted, and both CRLF and LF start a new line.
    memo.setText(QStringLiteral("[Nome] <b>grassetto</b> &amp; %1\r\nseconda\nterza"));
    QCOMPARE(report.prepare().texts(QStringLiteral("txtNote")),
             QStringList({QStringLiteral("[Nome] <b>grassetto</b> &amp; %1"), QStringLiteral("seconda"),
                          QStringLiteral("terza")}));
    // Empty text yields no lines, yet the page itself is still produced, as the `prepared()` check
    // below confirms.
    memo.setText(QString());
    QVERIFY(report.prepare().texts(QStringLiteral("txtNote")).isEmpty());
    QCOMPARE(report.prepared().pages.size(), 1);
}

void TestPrinting::listPrintout_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("empty") << 0 << 1;
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("200 rows") << 200 << 4;
}

void TestPrinting::listPrintout() {
    QFETCH(int, rows);
    QFETCH(int, pages);
    QStringList lines;
    for (int i = 0; i < rows; ++i)
        lines.append(QStringLiteral("RIGA %1 [campo]   ").arg(i, 4, 10, QChar(u'0')));
    const auto printed = printList(lines);
    QVERIFY(printed);
    QCOMPARE(printed->request, PrintService::Request::Print);
    const PreparedReport& report = printed->report;
    QCOMPARE(report.documentName, QStringLiteral("Riepilogo tessere scadute"));
    // Landscape A4 is 297 × 210 mm, so with 10 mm margins the lowest allowed edge is 200, as
    // checked below.
    QCOMPARE(report.layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(report.layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(report.pages.size(), pages);

    // The title once, on top of the first page.
    QCOMPARE(report.texts(QStringLiteral("txtTitolo")),
             QStringList{QStringLiteral("Riepilogo tessere scadute")});
    const LaidItem* title = report.find(QStringLiteral("txtTitolo"));
    QCOMPARE(title->rect.top() < 20, true);
    // Every row is one line, whole and unchanged, in order, and no line leaves its page.
    QCOMPARE(report.texts(QStringLiteral("txtRiepilogo")), lines);
    double lastBottom = 0;
    for (const LaidPage& page : report.pages) {
        const QList<const LaidItem*> listed = itemsNamed(page, QStringLiteral("txtRiepilogo"));
        for (const LaidItem* line : listed) {
            // The small tolerance absorbs floating-point error at the margins.
            QVERIFY(line->rect.top() >= 10 - 1e-6);
            QVERIFY(line->rect.bottom() <= 200 + 1e-6);
            QCOMPARE(line->rect.left(), 13.0);
        }
        // Only the last page that holds list lines sets the reference the footer is measured from.
        if (!listed.isEmpty())
            lastBottom = listed.last()->rect.bottom();
    }
    // The footer follows the last line, on the last page, the data band's gap between them.
    const QList<const LaidItem*> footer = itemsNamed(report.pages.last(), QStringLiteral("txtPagina"));
    QCOMPARE(footer.size(), 1);
    QCOMPARE(report.texts(QStringLiteral("txtPagina")).size(), 1);
    // The data band's gap, given in template units, converted to millimetres.
    const double bandGap = 10 / ReportTemplate::kUnitsPerMm;
    // The footer is both a text and a rectangle under the same name; the text's centre must fall
    // inside the rectangle.
    const LaidItem* footerBox = report.find(QStringLiteral("txtPagina"), LaidItem::Kind::Rectangle);
    QVERIFY(footerBox);
    QVERIFY(footerBox->rect.contains(footer.first()->rect.center()));
    // The band's top is taken as 2 mm above its rectangle, and each comparison allows 0.5 mm.
    const double footerBandTop = footerBox->rect.top() - 2;
    if (rows > 0)
        QVERIFY(qAbs(footerBandTop - (lastBottom + bandGap)) < 0.5);
    else
        QVERIFY(qAbs(footerBandTop - (18 + bandGap)) < 0.5);
    QVERIFY(footerBox->rect.bottom() <= 200 + 1e-6);
}

void TestPrinting::splitBandWhoseFirstLineDoesNotFitStartsOnTheNextPage() {
    ReportTemplate report(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, 10);
    // One band of 277 would fill the page, so 275 leaves 2 mm.
    report.addBand(QStringLiteral("Alto"), 275); // 2 mm left on the first page
    report.addBand(QStringLiteral("Dati"), 20, true);
    ReportObject& memo = report.addMemo(QStringLiteral("Dati"), QStringLiteral("txtRighe"),
                                        QRectF(0, 0, 100, 20), QFont(QStringLiteral("Courier New"), 8));
    QStringList lines;
    for (int i = 0; i < 5; ++i)
        lines.append(QStringLiteral("riga %1").arg(i));
    memo.setText(lines.join(u'\n'));
    const PreparedReport& prepared = report.prepare();
    QCOMPARE(prepared.pages.size(), 2);
    QVERIFY(itemsNamed(prepared.pages.first(), QStringLiteral("txtRighe")).isEmpty());
    const QList<const LaidItem*> second = itemsNamed(prepared.pages.last(), QStringLiteral("txtRighe"));
    QCOMPARE(second.size(), lines.size());
    QCOMPARE(second.first()->text, lines.first());
    // On the new page the band begins exactly at the top margin.
    QCOMPARE(second.first()->rect.top(), 10.0);
    QCOMPARE(prepared.texts(QStringLiteral("txtRighe")), lines);
}

void TestPrinting::listFooterTellsDateAndTime() {
    // A fixed clock makes the footer predictable: the date appears as 07/03/2026, and the minutes
    // and seconds appear zero-padded as 05 and 04.
    env->setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)));
    const auto printed = printList({QStringLiteral("uno")});
    QVERIFY(printed);
    const QString footer = printed->report.texts(QStringLiteral("txtPagina")).value(0);
    QVERIFY2(footer.startsWith(QStringLiteral("Stampa eseguita in data 07/03/2026 alle ore ")),
             qPrintable(footer));
    QVERIFY2(footer.contains(QStringLiteral("05")) && footer.contains(QStringLiteral("04")),
             qPrintable(footer));
}

void TestPrinting::listFontIsFixedPitch() {
    // In a proportional font "iiiii" and "WWWWW" differ in width; equal advances show a
    // fixed-pitch font.
    const auto printed = printList({QStringLiteral("iiiii|"), QStringLiteral("WWWWW|")});
    QVERIFY(printed);
    const LaidItem* line = printed->report.find(QStringLiteral("txtRiepilogo"));
    QVERIFY(line);
    QCOMPARE(line->font.pointSize(), 8);
    QVERIFY(QFontInfo(line->font).fixedPitch());
    const QFontMetricsF metrics(line->font);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiiii")),
             metrics.horizontalAdvance(QStringLiteral("WWWWW")));
}

void TestPrinting::wrappedMemoIsClippedToItsBox() {
    // With a margin of 0 and a 297 mm band, the memo box at (13, 42) sized 60 × 30 spans 42 to 72
    // mm, the bounds checked below.
    ReportTemplate report(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, 0);
    report.addBand(QStringLiteral("Pagina"), 297);
    ReportObject& memo = report.addMemo(QStringLiteral("Pagina"), QStringLiteral("txtPartecipanti"),
                                        QRectF(13, 42, 60, 30), QFont(QStringLiteral("Arial"), 8));
    memo.wordWrap = true;
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names.append(QStringLiteral("Partecipante numero %1 con un nome lungo (cel. 333 1234567)").arg(i));
    memo.setText(names.join(QStringLiteral("\r\n")));
    const PreparedReport& prepared = report.prepare();
    QCOMPARE(prepared.pages.size(), 1);
    const QList<const LaidItem*> lines =
        itemsNamed(prepared.pages.first(), QStringLiteral("txtPartecipanti"));
    QVERIFY(lines.size() > 3);
    QVERIFY(lines.size() < 40);
    QVERIFY(lines.first()->text.startsWith(QStringLiteral("Partecipante numero 0")));
    // The first line ends before the phone number, so long text is broken between words rather
    // than cut.
    QVERIFY(!lines.first()->text.contains(QStringLiteral("1234567"))); // wrapped, not cut
    const QFontMetricsF metrics(QFont(QStringLiteral("Arial"), 8), nullptr);
    for (const LaidItem* line : lines) {
        QVERIFY(line->rect.top() >= 42 - 1e-6);
        QVERIFY(line->rect.bottom() <= 72 + 1e-6);
        // Every line is clipped to the memo's own box.
        QCOMPARE(line->clip, QRectF(13, 42, 60, 30));
    }
}

void TestPrinting::pictureFitsItsFrameCentred() {
    ReportTemplate report(QStringLiteral("Prova"), QPageSize::A4, QPageLayout::Portrait, 10);
    report.addBand(QStringLiteral("Pagina"), 277);
    ReportObject& photo =
        report.addPicture(QStringLiteral("Pagina"), QStringLiteral("imgLogo"), QRectF(1, 11, 188, 140));
    // A 1:2 image in a 188 × 140 frame is limited by height: 140 tall and 70 wide. Its centre sits
    // at 10 + 1 + 94 = 105 and 10 + 11 + 70 = 91, frame coordinates being offset by the 10 mm
    // margin.
    QImage tall(300, 600, QImage::Format_RGB32);
    tall.fill(Qt::red);
    photo.setPicture(tall);
    const LaidItem* item = report.prepare().find(QStringLiteral("imgLogo"), LaidItem::Kind::Picture);
    QVERIFY(item);
    QCOMPARE(item->rect.height(), 140.0);
    QCOMPARE(item->rect.width(), 70.0);
    QCOMPARE(item->rect.center(), QPointF(10 + 1 + 94, 10 + 11 + 70));
}

void TestPrinting::pdfThroughThePainter() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        QSKIP("pdftotext and pdffonts (poppler-utils) are needed to read the PDF back");
    QStringList rows;
    for (int i = 0; i < 200; ++i)
        rows.append(QStringLiteral("ROSSI MARIO %1   [tessera] <b> & ").arg(i, 3, 10, QChar(u'0')));
    const auto printed = printList(rows);
    QVERIFY(printed);
    const QString pdf = env->file(QStringLiteral("lista.pdf"));
    ReportPainter::writePdf(printed->report, pdf);

    const QString info = pdfToolOutput(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))), qPrintable(info));
    // A4 landscape is 842 × 595 points; either the rounded or the exact form is accepted.
    QVERIFY2(info.contains(QStringLiteral("842 x 595 pts (A4)")) ||
                 info.contains(QStringLiteral("841.89 x 595.276")),
             qPrintable(info));
    const QString text =
        pdfToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("Riepilogo tessere scadute")));
    QVERIFY(text.contains(QStringLiteral("ROSSI MARIO 000   [tessera] <b> &")));
    QVERIFY(text.contains(QStringLiteral("ROSSI MARIO 199")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore ")));
    // The list's font in the file is a fixed-pitch one.
    const QString fonts = pdfToolOutput(QStringLiteral("pdffonts"), {pdf});
    // Any font whose name contains "Mono" counts as fixed-pitch.
    QVERIFY2(fonts.contains(QStringLiteral("LiberationMono")) || fonts.contains(QStringLiteral("Mono")),
             qPrintable(fonts));
}

void TestPrinting::previewOpensAtFullSize() {
    // An empty handler brings up the real preview window; the callback reads its zoom and closes
    // it so the modal call returns.
    PrintService::setHandlerForTesting({}); // the real preview window
    ReportTemplate report(QStringLiteral("Scheda Prova"), QPageSize::A4, QPageLayout::Portrait, 10);
    report.addBand(QStringLiteral("Pagina"), 277);
    report.addMemo(QStringLiteral("Pagina"), QStringLiteral("txtNome"), QRectF(0, 0, 50, 5), QFont(),
                   QStringLiteral("x"));
    qreal zoom = 0;
    // These defaults differ from the expected values, so they only pass if the callback really
    // ran.
    QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::FitToWidth;
    int pageCount = 0;
    bool opened = false;
    whenModal<ReportPreview>([&](ReportPreview* window) {
        opened = true;
        zoom = window->preview->zoomFactor();
        mode = window->preview->zoomMode();
        pageCount = window->preview->pageCount();
        QVERIFY(window->width() >= 794 ||
                window->width() >= window->screen()->availableGeometry().width() - 20);
        window->actChiudi->trigger();
    });
    PrintService::preview(nullptr, report.prepare());
    QVERIFY(opened);
    QCOMPARE(zoom, 1.0);
    // Full size means a custom zoom of exactly 1.0, not fit-to-width.
    QCOMPARE(mode, QPrintPreviewWidget::CustomZoom);
    QCOMPARE(pageCount, 1);
}

void TestPrinting::cancelledPrintDialogPrintsNothing() {
    PrintService::setHandlerForTesting({}); // the real print dialog
    ReportTemplate report(QStringLiteral("Scheda Prova"), QPageSize::A4, QPageLayout::Portrait, 10);
    report.addBand(QStringLiteral("Pagina"), 277);
    const QString pdf = env->file(QStringLiteral("annullata.pdf"));
    bool opened = false;
    whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        opened = true;
        // A PDF name is typed into the dialog's file field, if it has one, before cancelling, so a
        // file appearing would show that the dialog printed anyway.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            name->setText(pdf);
        dialog->reject();
    });
    PrintService::print(nullptr, report.prepare());
    QVERIFY(opened);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(env->messages.isEmpty());
}

void TestPrinting::printDialogWritesThePdfItProposes() {
    PrintService::setHandlerForTesting({}); // the real print dialog
    // With a printer installed, the dialog starts from that printer instead of the proposed PDF,
    // so the test cannot run.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed: the dialog starts from it rather than from the PDF file");
    ReportTemplate report(QStringLiteral("Scheda Prova"), QPageSize::A4, QPageLayout::Portrait, 10);
    report.addBand(QStringLiteral("Pagina"), 277);
    report.addMemo(QStringLiteral("Pagina"), QStringLiteral("txtNome"), QRectF(0, 0, 80, 5), QFont(),
                   QStringLiteral("Mario Rossi"));
    const QString pdf = env->file(QStringLiteral("stampata.pdf"));
    QString proposed;
    QString shown;
    whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        // The output file name is read before the field is changed, so it is the one the service
        // proposed: `defaultPdfPath` of the document name.
        proposed = dialog->printer()->outputFileName();
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
            shown = name->text();
            // Printing is redirected into the test folder so the file can be checked and removed
            // with it.
            name->setText(pdf);
        }
        dialog->accept();
    });
    PrintService::print(nullptr, report.prepare());
    QCOMPARE(proposed, PrintService::defaultPdfPath(QStringLiteral("Scheda Prova")));
    QVERIFY(proposed.endsWith(QStringLiteral("/Scheda Prova.pdf")));
    QCOMPARE(shown, proposed);
    QVERIFY(QFile::exists(pdf));
    // The text is only read back when pdftotext is available; the file's existence is checked
    // regardless.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QVERIFY(pdfToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Mario Rossi")));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
