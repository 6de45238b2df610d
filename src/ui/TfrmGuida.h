#pragma once

#include "HelpTopic.h"

#include <QDialog>

class ClickableLabel;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The help screen " Guida all'utilizzo del software": a topic title, its text (read-only) and
// a link that opens Guida.pdf of the program folder.
class TfrmGuida final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* parent = nullptr);

    // What every help button does: a new help screen owned by `owner`, filled with the topic,
    // shown modally and destroyed when it closes.
    static void showTopic(QWidget* owner, HelpTopic topic);

    QLabel* imgLogo;
    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;
    ClickableLabel* imgPDF;
    ClickableLabel* lnkWeb;
    QPushButton* btnChiudi;

private:
    void lnkWebClick();
};
