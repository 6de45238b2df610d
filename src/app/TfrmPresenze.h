#pragma once

#include "Attendance.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// The attendance register " Registro presenze" of one saved lesson: a row per participant with a
// tick "presente", the member's photo and marks; Salva stores the ticks and the number present.
class TfrmPresenze final : public QDialog {
    Q_OBJECT
public:
    TfrmPresenze(QWidget* parent, Attendance::Register reg, const QString& courseName);
    // The number present when the register was saved, nothing when it was not.
    static std::optional<int> open(QWidget* owner, const Attendance::Register& reg,
                                   const QString& courseName);

    const Attendance::Register& reg() const { return m_reg; }

    QLabel* lblTitolo;
    QLabel* lblLezione;
    QTableWidget* grdPresenze;
    QLabel* lblPresenti;
    QLabel* lblStato;
    QPushButton* btnTutti;
    QPushButton* btnNessuno;
    QPushButton* btnSalva;
    QPushButton* btnAnteprima;
    QPushButton* btnStampa;
    QPushButton* btnChiudi;

private:
    void takeTicks();
    void countPresent();
    void setAll(bool present);
    void btnSalvaClick();

    Attendance::Register m_reg;
    QString m_courseName;
    bool m_saved = false;
};
