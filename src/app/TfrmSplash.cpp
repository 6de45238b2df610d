/*
 * Builds the fixed-size maker dialog: a gradient background, the maker picture, a web icon and the
 * site link on a white strip, and a Chiudi button. Clicking the link opens the maker's web site,
 * and Chiudi accepts the dialog.
 */
#include "TfrmSplash.h"

#include "ClickableLabel.h"
#include "Maker.h"
#include "ScreenLook.h"
#include "TMisc.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmSplash"));
    ScreenLook::makeFixedDialog(this, 661, 467, QStringLiteral(" Velvanta - %1").arg(Maker::name()));
    ScreenLook::setGradient(this, Qt::white, QColor(0x1E, 0x3F, 0x66));

    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setGeometry(18, 14, 625, 380);
    imgSplash->setPixmap(QPixmap(QStringLiteral(":/art/app/maker.svg")));

    // The dark-blue link would vanish into the dark lower end of the background: it sits on a
    // white strip.
    auto* linkStrip = new QFrame(this);
    linkStrip->setObjectName(QStringLiteral("shpLink"));
    linkStrip->setGeometry(10, 407, 496, 48);
    linkStrip->setStyleSheet(QStringLiteral(
        "QFrame#shpLink { background: white; border: 2px solid #ADD8E6; border-radius: 6px; }"));

    imgWeb = new ClickableLabel(this);
    imgWeb->setObjectName(QStringLiteral("imgWeb"));
    imgWeb->setGeometry(18, 415, 32, 32);
    // The icon is scaled to 32 by 32 pixels, keeping its aspect ratio.
    imgWeb->setPixmap(QPixmap(QStringLiteral(":/art/app/web.svg"))
                          .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    lnkWeb = ScreenLook::makeLink(this, Maker::webSite(), QStringLiteral("lnkWeb"));
    // The link sits beside the icon and ends at x = 498, inside the strip that runs from 10 to
    // 506.
    lnkWeb->setGeometry(58, 415, 440, 32);
    // Passes the icon and the link to linkPictureTo.
    ScreenLook::linkPictureTo(imgWeb, lnkWeb);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(523, 415, 120, 32);

    connect(lnkWeb, &ClickableLabel::clicked, this, [] { TMisc::Open(Maker::webSite()); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}
