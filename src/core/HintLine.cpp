#include "HintLine.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {

class HintFilter final : public QObject {
public:
    HintFilter(QObject* parent, QLabel* line, QString hint)
        : QObject(parent), m_line(line), m_hint(std::move(hint)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The background reacts to real pointer moves only: a screen appearing under a still
        // pointer keeps its starting text.
        const bool entered = event->type() == QEvent::Enter && !m_hint.isEmpty();
        if (entered || event->type() == QEvent::MouseMove) {
            m_line->setText(m_hint);
            // Consumed, so the background under the control does not empty the line again.
            return event->type() == QEvent::MouseMove;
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
