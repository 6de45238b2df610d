#pragma once

#include "PreparedReport.h"

#include <QDialog>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

// The preview window of a prepared report: the pages at 100 % zoom, with print, zoom, full
// screen and close, and nothing that changes the document.
class ReportPreview final : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const PreparedReport& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Why the pages could not be drawn, when they could not; the window then closes itself.
    QString failure() const { return m_failure; }

    QToolBar* barComandi;
    QPrintPreviewWidget* preview;
    QAction* actStampa;
    QAction* actZoomAvanti;
    QAction* actZoomIndietro;
    QAction* actZoomReale;
    QAction* actAdatta;
    QAction* actSchermoIntero;
    QAction* actChiudi;

private:
    void printRequested();
    void toggleFullScreen();

    const PreparedReport& m_report;
    std::unique_ptr<QPrinter> m_printer;
    QString m_failure;
};
