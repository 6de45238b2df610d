#include "TfrmCreaCatalogo.h"

#include "ScreenLook.h"
#include "Screens.h"

#include <QCloseEvent>

TfrmCreaCatalogo::TfrmCreaCatalogo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmCreaCatalogo"));
    setWindowTitle(QStringLiteral(" Velvanta - Creazione nuovo corso"));
    ScreenLook::setStandardBackground(this);
}

void TfrmCreaCatalogo::closeEvent(QCloseEvent* event) {
    event->ignore();
    Screens::handOver(this, Screen::Avvio);
}
