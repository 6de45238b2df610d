#pragma once

#include "SummaryListScreen.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QTest>

// Double-clicks a row of a list screen as a user does: the first click of a double click selects
// the row.
inline void doubleClick(SummaryListScreen& screen, int row) {
    const QPoint at = screen.lstRecords->visualRect(screen.lstRecords->model()->index(row, 0)).center();
    QTest::mouseClick(screen.lstRecords->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(screen.lstRecords->viewport(), Qt::LeftButton, {}, at);
}
