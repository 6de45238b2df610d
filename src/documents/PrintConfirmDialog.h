#pragma once

#include "PreparedReport.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The small screen in front of a card printout: what the operation does, Annulla and the button
// that fills the page and shows it in the preview window or prints it. The screen closes after
// its main button in every case; a failure is told in a warning first.
class PrintConfirmDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Preview, Print };

    QLabel* lblTitolo;
    QLabel* lblDescrizione;
    QLabel* lblPulsanti;
    QPushButton* btnAnnulla;
    QPushButton* btnStampa;

protected:
    // `printCaption` is the main button's caption in print mode; `advice` ends the failure warning.
    PrintConfirmDialog(QWidget* parent, Mode mode, int width, const QString& printCaption,
                       const QString& advice);

    // Fills the page template from the editor and lays it out; any failure raises.
    virtual const PreparedReport& fillAndPrepare() = 0;

    // The text an editor's control of that name shows (edit, memo or label), whole; a missing
    // control raises ReportError.
    static QString controlText(const QWidget* editor, const QString& name);

private:
    void btnAnnullaClick();
    void btnStampaClick();

    Mode m_mode;
    QString m_advice;
};
