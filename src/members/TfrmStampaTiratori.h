#pragma once

#include "MemberCardPrintScreen.h"

// " Stampa documento" of the member card: "Stampa" sends the page to the print dialog.
class TfrmStampaTiratori final : public MemberCardPrintScreen {
    Q_OBJECT
public:
    explicit TfrmStampaTiratori(QWidget* editor) : MemberCardPrintScreen(editor, Mode::Print) {
        setObjectName(QStringLiteral("TfrmStampaTiratori"));
    }
};
