#include "HintLine.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

class HintFilter final : public QObject {
public:
    HintFilter(QObject* parent, QLabel* line, QString hint)
        : QObject(parent), m_line(line), m_hint(std::move(hint)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only a real pointer move sets or empties the line: a screen that appears under a still
        // pointer keeps its starting text.
        if (event->type() == QEvent::MouseMove) {
            m_line->setText(m_hint);
            // Consumed, so the background under a control does not empty the line again; a drag
            // with a button held still reaches the control.
            return static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
        }
        return false;
    }

private:
    QLabel* m_line;
    QString m_hint;
};

} // namespace

namespace HintLine {

void setHint(QWidget* control, QLabel* line, const QString& hint) {
    control->setMouseTracking(true);
    control->installEventFilter(new HintFilter(control, line, hint));
}

void clearOver(QWidget* area, QLabel* line) {
    area->setMouseTracking(true);
    area->installEventFilter(new HintFilter(area, line, QString()));
}

} // namespace HintLine
