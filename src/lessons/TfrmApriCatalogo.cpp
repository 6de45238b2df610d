#include "TfrmApriCatalogo.h"

#include "ScreenLook.h"
#include "Screens.h"

#include <QCloseEvent>

TfrmApriCatalogo::TfrmApriCatalogo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmApriCatalogo"));
    setWindowTitle(QStringLiteral(" Velvanta - Prenotazione Lezioni"));
    ScreenLook::setStandardBackground(this);
}

void TfrmApriCatalogo::closeEvent(QCloseEvent* event) {
    event->ignore();
    Screens::handOver(this, Screen::Avvio);
}
