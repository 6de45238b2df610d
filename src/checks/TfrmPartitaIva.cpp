/*
 * Builds the partita IVA check dialog by hand, with fixed geometry, then hands the number field to
 * FieldRules and wires the two buttons. The usual path is check: a dialog on the stack gets its
 * number through putNumber and runs modally. On Controlla the field text goes to VatNumber::check,
 * and the verdict picks the message. A valid number also has its office named from characters 8 to
 * 10.
 */
#include "TfrmPartitaIva.h"

#include "FieldRules.h"
#include "ImageButtons.h"
#include "Messages.h"
#include "ScreenLook.h"
#include "VatNumber.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmPartitaIva"));
    // The widgets below use absolute coordinates inside this fixed 480 by 254 area, so resizing
    // the dialog means moving every widget.
    ScreenLook::makeFixedDialog(this, 480, 254, QStringLiteral(" Controllo partita IVA"));
    ScreenLook::setStandardBackground(this);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(29, 10, 421, 73);
    imgLogo->setPixmap(ImageButtons::art(QStringLiteral("checks/partitaiva"), imgLogo->size()));

    lblTitolo = new QLabel(
        QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(29, 92, 421, 20);

    txtPartitaIva = new QLineEdit(this);
    txtPartitaIva->setObjectName(QStringLiteral("txtPartitaIva"));
    txtPartitaIva->setGeometry(29, 118, 316, 42);
    txtPartitaIva->setFont(ScreenLook::font(QStringLiteral("Courier New"), 20, true));

    btnControlla = new QPushButton(QStringLiteral("Controlla"), this);
    btnControlla->setObjectName(QStringLiteral("btnControlla"));
    btnControlla->setGeometry(353, 118, 97, 42);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(190, 192, 100, 34);

    // The tab order is field, Controlla, Chiudi; setTabOrder links pairs, so the second call
    // continues the chain from the first.
    setTabOrder(txtPartitaIva, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    // One rule for the only field: at most kLength (11) characters, digits only, and Enter presses
    // Controlla, so typing a number and pressing Enter runs the check.
    FieldRules::Rule number;
    number.field = txtPartitaIva;
    number.limit = VatNumber::kLength;
    number.keys = FieldRules::Keys::Digits;
    number.enter = btnControlla;
    m_rules = new FieldRules(this, {number});
    connect(btnControlla, &QPushButton::clicked, this, &TfrmPartitaIva::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmPartitaIva::btnChiudiClick);
}

// The dialog lives on this stack frame, so exec blocks until it closes and the object is destroyed
// on return; nothing is read back from it.
void TfrmPartitaIva::check(QWidget* owner, const QString& number) {
    TfrmPartitaIva screen(owner);
    screen.putNumber(number);
    screen.exec();
}

void TfrmPartitaIva::putNumber(const QString& number) {
    m_rules->showText(txtPartitaIva, number);
}

void TfrmPartitaIva::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtPartitaIva->setFocus(Qt::OtherFocusReason);
}

// A wrong length returns early and leaves the dialog open, with focus back in the field for
// another try. The other two verdicts show their message and then close the dialog through accept.
void TfrmPartitaIva::btnControllaClick() {
    const QString number = txtPartitaIva->text();
    switch (VatNumber::check(number)) {
    case VatNumber::Verdict::WrongLength:
        Messages::warning(this, QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 "
                                               "caratteri numerici."));
        txtPartitaIva->setFocus(Qt::OtherFocusReason);
        return;
    case VatNumber::Verdict::Valid:
        Messages::information(this, QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                                   "E' stato rilasciato dall'Ufficio IVA del Comune di ") +
                                        VatNumber::officeName(VatNumber::officeCode(number)) + u'.');
        break;
    case VatNumber::Verdict::Wrong:
        Messages::warning(this, QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!"
                                               "\r\n\r\nNon è quindi possibile fornire informazioni relative "
                                               "all'Ufficio IVA che lo ha rilasciato."));
        break;
    }
    accept();
}

void TfrmPartitaIva::btnChiudiClick() {
    reject();
}
