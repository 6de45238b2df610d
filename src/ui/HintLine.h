#pragma once

#include <QString>

class QLabel;
class QWidget;

// The hint line (panInfo) at the bottom of the working screens: the pointer moving over a
// control writes that control's fixed hint; moving over the background empties the line.
namespace HintLine {

void setHint(QWidget* control, QLabel* line, const QString& hint);
void clearOver(QWidget* area, QLabel* line);

} // namespace HintLine
