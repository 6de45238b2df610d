#pragma once

#include "MemberCardPrintScreen.h"

// " Anteprima di stampa" of the member card: "Mostra anteprima" shows the page on screen.
class TfrmAnteprimaTiratori final : public MemberCardPrintScreen {
    Q_OBJECT
public:
    explicit TfrmAnteprimaTiratori(QWidget* editor) : MemberCardPrintScreen(editor, Mode::Preview) {
        setObjectName(QStringLiteral("TfrmAnteprimaTiratori"));
    }
};
