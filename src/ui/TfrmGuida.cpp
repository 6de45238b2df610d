/*
 * Builds the fixed help dialog; showTopic fills it for one topic with the title and read-only text
 * from HelpTexts and runs it modally on the stack. The PDF picture and the link beside it act as
 * one control: linkPictureTo makes the picture colour the link and forward its clicks. Both end in
 * lnkWebClick, which opens Guida.pdf from the program folder through TMisc, quoted as TMisc
 * expects for paths.
 */
#include "TfrmGuida.h"

#include "ClickableLabel.h"
#include "ProgramFolder.h"
#include "ScreenLook.h"
#include "TMisc.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmGuida::TfrmGuida(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmGuida"));
    ScreenLook::makeFixedDialog(this, 670, 572, QStringLiteral(" Guida all'utilizzo del software"));
    ScreenLook::setGradient(this, Qt::white, QColor(0xAD, 0xD8, 0xE6));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(41, 10, 587, 69);
    // The label does not scale its pixmap, so the banner shows at the size the SVG gives it within
    // the 587 by 69 box.
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/art/app/guida_banner.svg")));

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(22, 88, 625, 30);
    lblTitolo->setFont(ScreenLook::font(QStringLiteral("Arial"), 16, true));
    lblTitolo->setStyleSheet(QStringLiteral("color: #DC143C;"));

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setGeometry(22, 124, 625, 350);
    txtGuida->setReadOnly(true);
    // Wraps at the widget's width, so long help lines never need a horizontal scroll bar.
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setFont(ScreenLook::font(QStringLiteral("Verdana"), 12, true));

    imgPDF = new ClickableLabel(this);
    imgPDF->setObjectName(QStringLiteral("imgPDF"));
    imgPDF->setGeometry(22, 488, 27, 27);
    imgPDF->setPixmap(QPixmap(QStringLiteral(":/art/app/pdf.svg")));

    lnkWeb = ScreenLook::makeLink(this, QStringLiteral("Visualizza guida in formato PDF"),
                                  QStringLiteral("lnkWeb"));
    lnkWeb->setGeometry(56, 488, 400, 27);
    ScreenLook::linkPictureTo(imgPDF, lnkWeb);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(527, 526, 120, 32);

    connect(lnkWeb, &ClickableLabel::clicked, this, &TfrmGuida::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    // With the focus on Chiudi, Enter or Space closes the dialog without a click first.
    btnChiudi->setFocus();
}

void TfrmGuida::lnkWebClick() {
    TMisc::Open(TMisc::quoted(ProgramFolder::file(QStringLiteral("Guida.pdf"))));
}

void TfrmGuida::showTopic(QWidget* owner, HelpTopic topic) {
    TfrmGuida guida(owner);
    guida.lblTitolo->setText(HelpTexts::title(topic));
    // The text keeps its CR LF breaks; the memo wants plain line feeds.
    guida.txtGuida->setPlainText(
        HelpTexts::text(topic).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // exec blocks until Chiudi accepts or the dialog is closed; the dialog is destroyed when
    // showTopic returns.
    guida.exec();
}
