/*
 * Builds the fixed-size information dialog: a banner, a wrapped text naming the program and
 * Maker::name(), and Maker::email() as a clickable link with a picture beside it. Clicking the
 * link passes a quoted mailto address for that e-mail to TMisc::Open, and Chiudi accepts the
 * dialog.
 */
#include "TfrmInfo.h"

#include "ClickableLabel.h"
#include "Maker.h"
#include "ScreenLook.h"
#include "TMisc.h"

#include <QLabel>
#include <QPushButton>

TfrmInfo::TfrmInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmInfo"));
    ScreenLook::makeFixedDialog(this, 473, 579, QStringLiteral(" Informazioni su Velvanta"));
    ScreenLook::setStandardBackground(this);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(20, 20, 433, 120);
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/art/app/info_banner.svg")));

    auto* about = new QLabel(this);
    about->setObjectName(QStringLiteral("lblInfo"));
    about->setGeometry(20, 160, 433, 250);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    about->setFont(ScreenLook::font(QStringLiteral("Verdana"), 11));
    about->setText(
        QStringLiteral("Velvanta 1.0\n\nArchivio degli iscritti e prenotazione delle lezioni per le "
                       "scuole di ballo.\n\n%1\n\nPer assistenza e suggerimenti scrivere a:")
            .arg(Maker::name()));

    imgEmail = new ClickableLabel(this);
    imgEmail->setObjectName(QStringLiteral("imgEmail"));
    imgEmail->setGeometry(20, 430, 32, 32);
    // The picture is scaled to at most 32 by 32, keeping its proportions, to fit the link's row.
    imgEmail->setPixmap(QPixmap(QStringLiteral(":/art/app/email.svg"))
                            .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    lnkWeb = ScreenLook::makeLink(this, Maker::email(), QStringLiteral("lnkWeb"));
    lnkWeb->setGeometry(60, 430, 393, 32);
    ScreenLook::linkPictureTo(imgEmail, lnkWeb);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(333, 527, 120, 32);

    // Only the link's clicked signal is connected here. The address is prefixed with mailto: and
    // quoted before being handed on.
    connect(lnkWeb, &ClickableLabel::clicked, this,
            [] { TMisc::Open(TMisc::quoted(QStringLiteral("mailto:") + Maker::email())); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}
