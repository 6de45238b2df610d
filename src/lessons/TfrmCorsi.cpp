#include "TfrmCorsi.h"

#include "ScreenLook.h"
#include "Screens.h"

#include <QCloseEvent>

TfrmCorsi::TfrmCorsi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmCorsi"));
    setWindowTitle(QStringLiteral(" Velvanta - Prenotazione Lezioni"));
    ScreenLook::setStandardBackground(this);
}

void TfrmCorsi::closeEvent(QCloseEvent* event) {
    event->ignore();
    Screens::handOver(this, Screen::Avvio);
}
