#include "TfrmAvvio.h"

#include "ClickableLabel.h"
#include "Clock.h"
#include "Deadlines.h"
#include "Maker.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "TMisc.h"
#include "TfrmCopie.h"
#include "TfrmGuida.h"
#include "TfrmInfo.h"
#include "TfrmScadenze.h"
#include "TfrmSplash.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>

namespace {

// A clickable picture from the resource :/art/app/<art>.svg, centred in the given rectangle of the
// parent.
ClickableLabel* picture(QWidget* parent, const QString& name, const QString& art, const QRect& place) {
    auto* label = new ClickableLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(QStringLiteral(":/art/app/%1.svg").arg(art)));
    return label;
}

QFrame* band(QWidget* parent, const QString& name, const QRect& place) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    // The selector names this frame only, so the white fill and light blue border do not pass to
    // any widget placed inside the frame.
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: white; border: 2px solid #ADD8E6; border-radius: 6px; }")
            .arg(name));
    return frame;
}

} // namespace

TfrmAvvio::TfrmAvvio(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Velvanta"));
    ScreenLook::setStandardBackground(this);
    panContainer = ScreenLook::centredPanel(this, QSize(995, 692), QStringLiteral("panContainer"));

    // The bands run from the left column's left edge to the panel's right edge, where the right
    // column ends (its card reaches 2 pixels past the panel and is cut there).
    band(panContainer, QStringLiteral("shpTitolo"), QRect(19, 8, 976, 72));
    auto* title = new QLabel(panContainer);
    title->setObjectName(QStringLiteral("imgTitolo"));
    title->setGeometry(157, 14, 700, 60);
    title->setPixmap(QPixmap(QStringLiteral(":/art/app/title.svg")));

    // Cards are 320 wide and 329 apart: the third, at 677, ends at 997, 2 pixels past the 995-wide
    // panel.
    const int columns[] = {19, 348, 677};
    const char* tiles[] = {"tile_iscritti", "tile_corso", "tile_lezioni"};
    const char* buttons[] = {"btn_iscritti", "btn_corso", "btn_lezioni"};
    ClickableLabel** images[] = {&imgApp01, &imgApp02, &imgApp03};
    ClickableLabel** labels[] = {&btnApp01, &btnApp02, &btnApp03};
    const Screen targets[] = {Screen::Tiratori, Screen::CreaCatalogo, Screen::ApriCatalogo};
    for (int i = 0; i < 3; ++i) {
        const int x = columns[i];
        // The card frames replace the band style with a plain white face and no border.
        band(panContainer, QStringLiteral("shpCard0%1").arg(i + 1), QRect(x, 96, 320, 480))
            ->setStyleSheet(QStringLiteral("background: white; border: none;"));
        *images[i] = picture(panContainer, QStringLiteral("imgApp0%1").arg(i + 1),
                             QString::fromLatin1(tiles[i]), QRect(x, 96, 320, 380));
        *labels[i] = picture(panContainer, QStringLiteral("btnApp0%1").arg(i + 1),
                             QString::fromLatin1(buttons[i]), QRect(x + 21, 500, 280, 60));
        // Copied per column so each lambda hands over to its own screen; the picture and the
        // button of a card do the same thing.
        const Screen target = targets[i];
        for (ClickableLabel* element : {*images[i], *labels[i]})
            connect(element, &ClickableLabel::clicked, this,
                    [this, target] { Screens::handOver(this, target); });
    }

    band(panContainer, QStringLiteral("shpFooter"), QRect(19, 600, 976, 72));
    imgInfo = picture(panContainer, QStringLiteral("imgInfo"), QStringLiteral("info"), QRect(27, 20, 48, 48));
    imgGuida =
        picture(panContainer, QStringLiteral("imgGuida"), QStringLiteral("guida"), QRect(938, 20, 48, 48));
    imgSito =
        picture(panContainer, QStringLiteral("imgSito"), QStringLiteral("sito"), QRect(157, 612, 700, 48));
    imgCopyright = picture(panContainer, QStringLiteral("imgCopyright"), QStringLiteral("copyright"),
                           QRect(27, 612, 48, 48));
    imgEsci =
        picture(panContainer, QStringLiteral("imgEsci"), QStringLiteral("esci"), QRect(938, 612, 48, 48));

    // In the header strip beside the information picture.
    imgScadenze = picture(panContainer, QStringLiteral("imgScadenze"), QStringLiteral("scadenze"),
                          QRect(85, 20, 48, 48));
    lblScadenze = new QLabel(panContainer);
    lblScadenze->setObjectName(QStringLiteral("lblScadenze"));
    // Sits over the top-right corner of the deadlines picture, which spans 85 to 133 across, as a
    // badge.
    lblScadenze->setGeometry(115, 14, 30, 20);
    lblScadenze->setAlignment(Qt::AlignCenter);
    lblScadenze->setFont(ScreenLook::font(QStringLiteral("Verdana"), 8, true));
    // Clicks pass through the badge to the picture beneath it.
    lblScadenze->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(imgScadenze, &ClickableLabel::clicked, this, [this] {
        TfrmScadenze::open(this);
        // Recounted once the dialog returns, so the badge follows any change made there.
        countDeadlines();
    });

    // In the header strip beside the help picture.
    imgCopie =
        picture(panContainer, QStringLiteral("imgCopie"), QStringLiteral("copie"), QRect(880, 20, 48, 48));
    imgCopie->setToolTip(QStringLiteral("Copie di sicurezza"));
    connect(imgCopie, &ClickableLabel::clicked, this, [this] {
        TfrmCopie::open(this);
        countDeadlines(); // after a restore the data are others
    });

    connect(imgInfo, &ClickableLabel::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgGuida, &ClickableLabel::clicked, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Start); });
    connect(imgCopyright, &ClickableLabel::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgSito, &ClickableLabel::clicked, this, [] { TMisc::Open(Maker::webSite()); });
    // Queued, so the program quits after the click has been handled rather than inside it.
    connect(imgEsci, &ClickableLabel::clicked, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TfrmAvvio::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the start screen ends the whole program, not only this window.
    QCoreApplication::quit();
}

// Counted once the screen has been painted, so the count never holds up the way in.
void TfrmAvvio::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as un-minimising; only shows asked for
    // by the program lead to a recount.
    if (!event->spontaneous())
        m_countPending = true;
}

void TfrmAvvio::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_countPending) {
        m_countPending = false;
        // Posted to run after this paint completes, so the screen appears before the count is
        // taken; clearing the flag makes it once per show.
        QTimer::singleShot(0, this, &TfrmAvvio::countDeadlines);
    }
}

void TfrmAvvio::countDeadlines() {
    const qsizetype due = Deadlines::count(Clock::today());
    // No deadlines leaves the badge empty and unstyled; for 3 it shows "3" in a red rounded badge
    // and the tooltip reads "Scadenze: 3".
    lblScadenze->setText(due > 0 ? QString::number(due) : QString());
    lblScadenze->setStyleSheet(
        due > 0 ? QStringLiteral("color: white; background-color: #DC143C; border-radius: 9px;") : QString());
    imgScadenze->setToolTip(due > 0 ? QStringLiteral("Scadenze: %1").arg(due) : QStringLiteral("Scadenze"));
}

void TfrmAvvio::imgInfoClick() {
    // Modal: exec() returns when the dialog closes, and the dialog is destroyed when this method
    // returns.
    TfrmInfo info(this);
    info.exec();
}

void TfrmAvvio::imgCopyrightClick() {
    TfrmSplash splash(this);
    splash.exec();
}
