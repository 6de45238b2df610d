/*
 * A dialog that wraps QPrintPreviewWidget around its own high-resolution, full-page printer, set
 * up from the report's layout. The widget asks for its pages through paintRequested, and
 * ReportPainter draws the report for it. A paint failure is stored in m_failure and closes the
 * window through a queued reject; PrintService::preview raises it after exec returns. Toolbar
 * actions print through PrintService, zoom, fit the page, toggle full screen and close.
 */
#include "ReportPreview.h"

#include "Messages.h"
#include "PrintService.h"
#include "ReportPainter.h"
#include "ReportTemplate.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

ReportPreview::ReportPreview(const PreparedReport& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa - ") + report.documentName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    m_printer->setDocName(report.documentName);
    m_printer->setPageLayout(report.layout);
    m_printer->setFullPage(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    barComandi = new QToolBar(this);
    barComandi->setObjectName(QStringLiteral("barComandi"));
    barComandi->setToolButtonStyle(Qt::ToolButtonTextOnly);
    column->addWidget(barComandi);
    preview = new QPrintPreviewWidget(m_printer.get(), this);
    preview->setObjectName(QStringLiteral("preview"));
    column->addWidget(preview, 1);

    // Adds a toolbar action with its object name and shortcut; an empty key sequence means no
    // shortcut.
    auto action = [this](const char* name, const QString& text, const QKeySequence& key) {
        QAction* a = barComandi->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        return a;
    };
    actStampa = action("actStampa", QStringLiteral("Stampa..."), QKeySequence::Print);
    barComandi->addSeparator();
    actZoomAvanti = action("actZoomAvanti", QStringLiteral("Zoom +"), QKeySequence::ZoomIn);
    actZoomIndietro = action("actZoomIndietro", QStringLiteral("Zoom -"), QKeySequence::ZoomOut);
    actZoomReale = action("actZoomReale", QStringLiteral("100%"), QKeySequence(Qt::CTRL | Qt::Key_0));
    actAdatta = action("actAdatta", QStringLiteral("Pagina intera"), QKeySequence());
    barComandi->addSeparator();
    actSchermoIntero =
        action("actSchermoIntero", QStringLiteral("Schermo intero"), QKeySequence(Qt::Key_F11));
    actSchermoIntero->setCheckable(true);
    actChiudi = action("actChiudi", QStringLiteral("Chiudi"), QKeySequence());

    // The reject is queued, so the dialog closes after the preview's paint request has returned
    // rather than during it.
    connect(preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        try {
            ReportPainter::paint(*printer, m_report);
        } catch (const ReportError& e) {
            m_failure = e.text();
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    // Printing from the preview goes through PrintService, so the test handler and the no-printer
    // checks apply here too.
    connect(actStampa, &QAction::triggered, this, &ReportPreview::printRequested);
    connect(actZoomAvanti, &QAction::triggered, preview, [this] { preview->zoomIn(); });
    connect(actZoomIndietro, &QAction::triggered, preview, [this] { preview->zoomOut(); });
    connect(actZoomReale, &QAction::triggered, preview, [this] { preview->setZoomFactor(1.0); });
    connect(actAdatta, &QAction::triggered, preview, &QPrintPreviewWidget::fitInView);
    connect(actSchermoIntero, &QAction::triggered, this, &ReportPreview::toggleFullScreen);
    connect(actChiudi, &QAction::triggered, this, &QDialog::accept);

    // 100 % from the start, in a window wide enough for a whole page width at that zoom.
    preview->setZoomFactor(1.0);
    // For A4 landscape, about 842 × 595 points at 96 dpi (1.333 dots per point), the wanted size
    // is 1123 + 80 by 794 + 120, that is 1203 × 914.
    const QSizeF page = report.layout.fullRectPoints().size();
    const double dotsPerPoint = logicalDpiX() / 72.0;
    QSize wanted(qCeil(page.width() * dotsPerPoint) + 80, qCeil(page.height() * dotsPerPoint) + 120);
    // Kept 20 px narrower and 60 px shorter than the screen's free area when a screen is known.
    if (const QScreen* display = screen())
        wanted = wanted.boundedTo(display->availableGeometry().size() - QSize(20, 60));
    resize(wanted);
}

ReportPreview::~ReportPreview() = default;

// A printer failure is told here and the preview stays open, so the user can try again.
void ReportPreview::printRequested() {
    // Cancelling the print dialog returns quietly; only a ReportError produces the message.
    try {
        PrintService::print(this, m_report);
    } catch (const ReportError& e) {
        Messages::plain(this, e.text());
    }
}

void ReportPreview::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    // The check mark follows the window's actual state after the switch, so F11 and the toolbar
    // button stay in step.
    actSchermoIntero->setChecked(isFullScreen());
}
