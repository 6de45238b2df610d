/*
 * Builds the login screen and checks the typed password against PasswordStore. OK is enabled only
 * while the field holds non-blank text, and Enter in the field runs the same check. A match hands
 * over to the Avvio screen; a mismatch clears the field. Cambia password hands over to the change
 * screen, which comes back through returnFromChange. Esci and the window's close button both end
 * the program.
 */
#include "TfrmPassword.h"

#include "Messages.h"
#include "PasswordStore.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "TextRules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPassword::TfrmPassword(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmPassword"));
    ScreenLook::makeFixedDialog(this, 388, 405, QStringLiteral(" Velvanta - Autenticazione"));
    ScreenLook::setStandardBackground(this);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(34, 20, 320, 90);
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/art/logo.svg")));

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
    lblRigo05->setGeometry(44, 140, 300, 22);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(ScreenLook::font(QStringLiteral("Verdana"), 14, true));
    txtPassword->setGeometry(44, 170, 300, 34);
    effPassword = ScreenLook::addFocusMark(txtPassword, QStringLiteral("effPassword"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(44, 236, 145, 36);
    cmdOK->setEnabled(false);

    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(199, 236, 145, 36);

    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(44, 300, 300, 36);

    lblMemory = new QLabel(QStringLiteral("lblMemory"), this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    // As on any dialog, Enter presses the button that has the focus (these screens are plain
    // windows, where Qt's buttons would answer Space only).
    for (QPushButton* button : {cmdOK, cmdEsci, btnCambiaPassword})
        button->setAutoDefault(true);

    // Tab goes from the field to OK, then Esci, then Cambia password.
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOk);
    connect(txtPassword, &QLineEdit::returnPressed, this, &TfrmPassword::txtPasswordReturn);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    // The connection is queued, so quit runs from the event loop after the click has been fully
    // handled.
    connect(cmdEsci, &QPushButton::clicked, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(btnCambiaPassword, &QPushButton::clicked, this,
            [this] { Screens::handOver(this, Screen::CambiaPassword); });
}

void TfrmPassword::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event) {
    // The login screen is the main screen: closing it ends the program, as "Esci" does.
    event->accept();
    QCoreApplication::quit();
}

// Called by the change screen when it closes. The field and scratch label are cleared before the
// handover back to this screen, and focus is set last.
void TfrmPassword::returnFromChange() {
    txtPassword->clear();
    lblMemory->clear();
    Screens::handOver(Screens::widget(Screen::CambiaPassword), Screen::Password);
    txtPassword->setFocus();
}

void TfrmPassword::updateOk() {
    // This is the same non-blank test txtPasswordReturn uses, so OK and Enter accept the same
    // inputs.
    cmdOK->setEnabled(!TextRules::trimmed(txtPassword->text()).isEmpty());
}

// Enter on blank text does nothing rather than reporting a wrong password.
void TfrmPassword::txtPasswordReturn() {
    if (!TextRules::trimmed(txtPassword->text()).isEmpty())
        cmdOKClick();
}

void TfrmPassword::cmdOKClick() {
    QString stored;
    try {
        // Reading fails as a whole: any std::exception from either call shows the reading error
        // and leaves the typed text in place.
        lblMemory->setText(PasswordStore::readValue());
        stored = PasswordStore::storedPassword();
        lblMemory->setText(stored);
    } catch (const std::exception&) {
        Messages::plain(
            this, QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                 "della password. Si consiglia di reinstallare il software."));
        return;
    }
    // The typed text goes through upperAscii and trimmed, the same steps the change screen applies
    // before storing, so a password set there matches when typed here.
    if (stored == TextRules::trimmed(TextRules::upperAscii(txtPassword->text()))) {
        Screens::handOver(this, Screen::Avvio);
        return;
    }
    Messages::plain(this, QStringLiteral("Attenzione: password errata."));
    txtPassword->clear();
    txtPassword->setFocus();
}
