#pragma once

#include "LessonCardPrintScreen.h"

// " Stampa documento" of the lesson card: "Stampa scheda" sends the page to the print dialog.
class TfrmStampaLezione final : public LessonCardPrintScreen {
    Q_OBJECT
public:
    explicit TfrmStampaLezione(QWidget* editor) : LessonCardPrintScreen(editor, Mode::Print) {
        setObjectName(QStringLiteral("TfrmStampaLezione"));
    }
};
