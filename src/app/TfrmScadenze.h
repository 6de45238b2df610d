#pragma once

#include "Deadlines.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The deadlines " Scadenze": membership cards and medical certificates expired or expiring,
// members without a certificate date and lessons still to confirm, most urgent first; a double
// click opens the card in its editor.
class TfrmScadenze final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScadenze(QWidget* parent);
    static void open(QWidget* owner);

    // The rows as listed, top to bottom.
    const QList<Deadlines::Row>& rows() const { return m_found.rows; }
    // Lists again with the choices on the screen.
    void refresh();

    QLabel* lblTitolo;
    QCheckBox* chkTessere;
    QCheckBox* chkCertificati;
    QCheckBox* chkLezioni;
    QCheckBox* chkSenzaCertificato;
    QSpinBox* spnGiorniPassati;
    QSpinBox* spnGiorniFuturi;
    QSpinBox* spnGiorniLezioni;
    QTableWidget* grdScadenze;
    QLabel* lblSaltate;
    QPushButton* btnStampa;
    QPushButton* btnEsporta;
    QPushButton* btnCopiaCellulari;
    QPushButton* btnCopiaEmail;
    QPushButton* btnAggiorna;
    QPushButton* btnChiudi;
    QPushButton* btnSociCessati;

private:
    Deadlines::Choice choice() const;
    void fillGrid();
    QString skippedLine() const;
    // The values of the listed members in that column, once each, one per line.
    QString memberValues(QString Deadlines::Row::*value) const;
    void openRow(int row);
    void btnStampaClick();
    void btnEsportaClick();

    Deadlines::Found m_found;
    QDate m_today;
    Deadlines::Choice m_stored; // the windows as the school database holds them
};
