#pragma once

#include "ExportScreen.h"

// The course export screen " Esporta archivio lezioni in Microsoft Excel": every lesson card of
// the open course in the grid, written on request to Archivio_Lezioni_Corso.xls. The
// participants are neither shown nor exported.
class TfrmExpCorso final : public ExportScreen {
    Q_OBJECT
public:
    // courseFile: the full path of the open course file.
    TfrmExpCorso(QWidget* parent, const QString& courseFile);

    // What the lesson card editor does: a new screen owned by `owner`, shown modally and
    // destroyed when it closes.
    static void exportCourse(QWidget* owner, const QString& courseFile);

protected:
    void fillRows(ExportGridModel& model) override;

private:
    QString m_courseFile;
};
