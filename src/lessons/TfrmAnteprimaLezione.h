#pragma once

#include "LessonCardPrintScreen.h"

// " Anteprima di stampa" of the lesson card: "Mostra anteprima" shows the page on screen.
class TfrmAnteprimaLezione final : public LessonCardPrintScreen {
    Q_OBJECT
public:
    explicit TfrmAnteprimaLezione(QWidget* editor) : LessonCardPrintScreen(editor, Mode::Preview) {
        setObjectName(QStringLiteral("TfrmAnteprimaLezione"));
    }
};
