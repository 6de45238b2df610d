#pragma once

#include <QPlainTextEdit>

// The participants memo of the lesson card: one participant per line, word-wrapped, Enter
// starting a new line and Tab moving on to the next field. Its text crosses to the card as the
// stored form, lines joined by CR LF; typing and pasting stop where that stored form would pass
// the field's 5000 characters, so nothing typed is ever cut away on saving.
class ParticipantsMemo final : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxStored = 5000;

    explicit ParticipantsMemo(QWidget* parent = nullptr);

    QString storedText() const;
    void setStoredText(const QString& stored);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QStringList lines() const;
    // Characters the stored form has room for, once the selection is replaced.
    qsizetype room() const;
};
