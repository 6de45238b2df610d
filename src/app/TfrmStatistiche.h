#pragma once

#include "Attendance.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// The attendance statistics " Statistiche presenze" of the open course, or of every course: per
// participant, per month with a bar chart of the average present, and who has stopped coming.
class TfrmStatistiche final : public QDialog {
    Q_OBJECT
public:
    // `course`: the open course's file name.
    TfrmStatistiche(QWidget* parent, const QString& course, const QString& courseName);
    static void open(QWidget* owner, const QString& course, const QString& courseName);

    const Attendance::Statistics& figures() const { return m_figures; }
    void refresh();

    QLabel* lblTitolo;
    QCheckBox* chkTuttiCorsi;
    QSpinBox* spnSettimane;
    QTabWidget* tabStatistiche;
    QTableWidget* grdPartecipanti;
    QTableWidget* grdMesi;
    QWidget* imgGrafico;
    QTableWidget* grdAssenti;
    QLabel* lblStato;
    QPushButton* btnStampa;
    QPushButton* btnEsporta;
    QPushButton* btnChiudi;

private:
    QTableWidget* shownGrid() const;
    void btnStampaClick();
    void btnEsportaClick();

    QString m_course;
    QString m_courseName;
    Attendance::Statistics m_figures;
};
