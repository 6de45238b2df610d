/*
 * A fixed-size dialog that checks one tax code typed into a single upper-case field. check()
 * builds the dialog on the stack, puts the code in through FieldRules and runs it modally.
 * Controlla passes the field's text to TaxCode::check and shows one message for the verdict. A
 * wrong length keeps the dialog open with the focus on the field. Valid and wrong codes close it
 * through accept after their message.
 */
#include "TfrmCodFisc.h"

#include "FieldRules.h"
#include "ImageButtons.h"
#include "Messages.h"
#include "ScreenLook.h"
#include "TaxCode.h"
#include "TextRules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCodFisc::TfrmCodFisc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmCodFisc"));
    ScreenLook::makeFixedDialog(this, 478, 254, QStringLiteral(" Controllo codice fiscale"));
    ScreenLook::setStandardBackground(this);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(28, 10, 421, 73);
    imgLogo->setPixmap(ImageButtons::art(QStringLiteral("checks/codfisc"), imgLogo->size()));

    lblTitolo =
        new QLabel(QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(28, 92, 421, 20);

    txtCodFisc = new QLineEdit(this);
    txtCodFisc->setObjectName(QStringLiteral("txtCodFisc"));
    txtCodFisc->setGeometry(28, 118, 316, 42);
    txtCodFisc->setFont(ScreenLook::font(QStringLiteral("Courier New"), 20, true));

    btnControlla = new QPushButton(QStringLiteral("Controlla"), this);
    btnControlla->setObjectName(QStringLiteral("btnControlla"));
    btnControlla->setGeometry(352, 118, 97, 42);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(189, 192, 100, 34);

    setTabOrder(txtCodFisc, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    // A single rule: typing limited to kLength characters, upper-case trimmed typing, and Enter
    // leading to btnControlla.
    FieldRules::Rule code;
    code.field = txtCodFisc;
    code.limit = TaxCode::kLength;
    code.typing = FieldRules::Typing::UpperTrimmed;
    code.enter = btnControlla;
    m_rules = new FieldRules(this, {code});
    connect(btnControlla, &QPushButton::clicked, this, &TfrmCodFisc::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmCodFisc::btnChiudiClick);
}

void TfrmCodFisc::check(QWidget* owner, const QString& code) {
    // Stack-owned, so the dialog is destroyed as soon as exec returns.
    TfrmCodFisc screen(owner);
    screen.putCode(code);
    screen.exec();
}

void TfrmCodFisc::putCode(const QString& code) {
    // Goes through FieldRules so that the whole code is shown, as putCode promises, and its true
    // length is judged.
    m_rules->showText(txtCodFisc, code);
}

void TfrmCodFisc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the base class has shown the dialog, the field gets the focus each time it appears.
    txtCodFisc->setFocus(Qt::OtherFocusReason);
}

void TfrmCodFisc::btnControllaClick() {
    // TaxCode::check upper-cases a-z itself, so lower-case text reaching the field still gets a
    // proper verdict.
    switch (TaxCode::check(txtCodFisc->text())) {
    case TaxCode::Verdict::WrongLength:
        Messages::warning(this, QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 "
                                               "caratteri alfanumerici."));
        txtCodFisc->setFocus(Qt::OtherFocusReason);
        // Only the length error returns before accept, leaving the user in the dialog to correct
        // the code.
        return;
    case TaxCode::Verdict::Valid:
        Messages::information(this, QStringLiteral("Il codice fiscale digitato è VALIDO."));
        break;
    case TaxCode::Verdict::Wrong:
        Messages::warning(this, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
        break;
    }
    accept();
}

void TfrmCodFisc::btnChiudiClick() {
    reject();
}
