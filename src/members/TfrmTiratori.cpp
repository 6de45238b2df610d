#include "TfrmTiratori.h"

#include "ScreenLook.h"
#include "Screens.h"

#include <QCloseEvent>

TfrmTiratori::TfrmTiratori(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmTiratori"));
    setWindowTitle(QStringLiteral(" Velvanta - Archivio Iscritti"));
    ScreenLook::setStandardBackground(this);
}

void TfrmTiratori::closeEvent(QCloseEvent* event) {
    event->ignore();
    Screens::handOver(this, Screen::Avvio);
}
