#pragma once

#include "ExportScreen.h"

// The member export screen " Esportazione archivio iscritti in Microsoft Excel": every card of
// Archivio_Iscritti.pro in the grid, written on request to Archivio_Iscritti.xls.
class TfrmExpTiratori final : public ExportScreen {
    Q_OBJECT
public:
    explicit TfrmExpTiratori(QWidget* parent = nullptr);

    // What the member card editor does: a new screen owned by `owner`, shown modally and
    // destroyed when it closes.
    static void exportArchive(QWidget* owner);

protected:
    void fillRows(ExportGridModel& model) override;
};
