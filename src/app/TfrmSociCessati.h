#pragma once

#include "MemberPrivacy.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The members who left " Soci cessati": cards whose membership expired more than the chosen
// number of months ago, not yet anonymised, longest gone first; several can be anonymised at once.
class TfrmSociCessati final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSociCessati(QWidget* parent);
    static void open(QWidget* owner);

    const QList<MemberPrivacy::Leaver>& rows() const { return m_rows; }
    void refresh();

    QLabel* lblTitolo;
    QSpinBox* spnMesi;
    QTableWidget* grdCessati;
    QLabel* lblStato;
    QPushButton* btnAnonimizza;
    QPushButton* btnChiudi;

private:
    void btnAnonimizzaClick();

    QList<MemberPrivacy::Leaver> m_rows;
};
