/*
 * Runs the change-password screen, with three masked fields and the OK and Chiudi buttons. OK is
 * enabled only while all three fields hold text. Clicking it checks the old password against
 * PasswordStore, then the new one against its confirmation and the store's limits, and writes it
 * only after every check passes. Every way out (Chiudi, the window's close button or a successful
 * change) goes through closeScreen, which hands control back to the login screen when one exists.
 */
#include "TfrmCambiaPassword.h"

#include "Messages.h"
#include "PasswordStore.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "TextRules.h"
#include "TfrmPassword.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Places a caption at x 56, 300 wide, on the given row. Each field sits 22 pixels below its
// caption, so the rows pair up as 118/140, 184/206 and 250/272.
QLabel* caption(QWidget* parent, const QString& name, const QString& text, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
    label->setGeometry(56, y, 300, 20);
    return label;
}

// Every entry on the screen comes from here, so all three use the same left edge and width as the
// captions and all three mask what is typed.
QLineEdit* field(QWidget* parent, const QString& name, int y) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setFont(ScreenLook::font(QStringLiteral("Verdana"), 14));
    edit->setGeometry(56, y, 300, 32);
    return edit;
}

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    ScreenLook::makeFixedDialog(this, 411, 418, QStringLiteral(" Cambia password"));
    ScreenLook::setStandardBackground(this);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(45, 14, 320, 90);
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/art/logo.svg")));

    lblRigo05 = caption(this, QStringLiteral("lblRigo05"), QStringLiteral("Vecchia password:"), 118);
    txtPasswordOld = field(this, QStringLiteral("txtPasswordOld"), 140);
    lblRigo06 = caption(this, QStringLiteral("lblRigo06"), QStringLiteral("Nuova password:"), 184);
    txtPasswordNew = field(this, QStringLiteral("txtPasswordNew"), 206);
    lblRigo07 = caption(this, QStringLiteral("lblRigo07"), QStringLiteral("Conferma nuova password:"), 250);
    txtConferma = field(this, QStringLiteral("txtConferma"), 272);
    effPasswordOld = ScreenLook::addFocusMark(txtPasswordOld, QStringLiteral("effPasswordOld"));
    effPasswordNew = ScreenLook::addFocusMark(txtPasswordNew, QStringLiteral("effPasswordNew"));
    effConferma = ScreenLook::addFocusMark(txtConferma, QStringLiteral("effConferma"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(56, 340, 145, 36);
    // Starts disabled. Only updateOk turns it on, once all three fields pass its emptiness test.
    cmdOK->setEnabled(false);

    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(211, 340, 145, 36);

    lblMemory = new QLabel(QStringLiteral("lblMemory"), this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    // Enter presses the focused button, as on any dialog; in the fields it only moves on.
    for (QPushButton* button : {cmdOK, cmdEsci})
        button->setAutoDefault(true);

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    for (QLineEdit* edit : {txtPasswordOld, txtPasswordNew, txtConferma})
        connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOk);
    // Enter cycles through the fields and never confirms.
    connect(txtPasswordOld, &QLineEdit::returnPressed, txtPasswordNew, qOverload<>(&QWidget::setFocus));
    connect(txtPasswordNew, &QLineEdit::returnPressed, txtConferma, qOverload<>(&QWidget::setFocus));
    connect(txtConferma, &QLineEdit::returnPressed, txtPasswordOld, qOverload<>(&QWidget::setFocus));
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::closeScreen);
}

// Runs on every show, not only the first, so text from an earlier attempt never survives. Clearing
// the fields also takes OK back to disabled through updateOk.
void TfrmCambiaPassword::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event) {
    // A window-manager close takes the same way back as "Chiudi".
    event->ignore();
    closeScreen();
}

// When the screen registry holds a login screen, it takes over through returnFromChange, which
// empties its field and moves the screens back. Without one, this window simply hides.
void TfrmCambiaPassword::closeScreen() {
    if (auto* login = qobject_cast<TfrmPassword*>(Screens::widget(Screen::Password)))
        login->returnFromChange();
    else
        hide();
}

// Each field goes through TextRules::trimmed before the emptiness test, and OK needs all three to
// be non-empty.
void TfrmCambiaPassword::updateOk() {
    cmdOK->setEnabled(!TextRules::trimmed(txtPasswordOld->text()).isEmpty() &&
                      !TextRules::trimmed(txtPasswordNew->text()).isEmpty() &&
                      !TextRules::trimmed(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick() {
    const QString failure =
        QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                       "della password. Si consiglia di reinstallare il software.");
    try {
        const QString stored = PasswordStore::storedPassword();
        lblMemory->setText(stored);
        // The typed old password goes through upperAscii and trimmed, the same steps the new
        // password gets before storePassword, so it matches a value stored here. A mismatch clears
        // only the old field; the new and confirmation entries are kept.
        if (stored != TextRules::trimmed(TextRules::upperAscii(txtPasswordOld->text()))) {
            Messages::plain(this, QStringLiteral("Attenzione: vecchia password errata."));
            txtPasswordOld->clear();
            txtPasswordOld->setFocus();
            return;
        }
        // New and confirmation are compared after trimming only, before any case change, so apart
        // from the trimmed ends they must match character for character.
        if (TextRules::trimmed(txtPasswordNew->text()) != TextRules::trimmed(txtConferma->text())) {
            Messages::plain(
                this, QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                     "E' necessario reinserire entrambi i valori."));
            txtPasswordNew->clear();
            txtConferma->clear();
            txtPasswordNew->setFocus();
            return;
        }
        // This normalized value is the one checked against the limits and then stored, so the
        // limits apply to the uppercased, trimmed text.
        const QString password = TextRules::trimmed(TextRules::upperAscii(txtPasswordNew->text()));
        // The store keeps one byte per character and at most 255 of them: anything else would
        // be stored in a form that no longer matches what the user types.
        const QString unfit =
            password.size() > PasswordStore::kMaxLength
                ? QStringLiteral("Attenzione: la nuova password non può superare i %1 caratteri.")
                      .arg(PasswordStore::kMaxLength)
            : !PasswordStore::fitsStore(password)
                ? QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi "
                                 "(ad esempio lettere di alfabeti non latini o simboli speciali).")
                : QString();
        // unfit is empty only when both tests passed. Length is tested first, so a value over
        // kMaxLength reports the length message even if fitsStore would also reject it. Either
        // failure clears the new and confirmation fields.
        if (!unfit.isEmpty()) {
            Messages::plain(this, unfit + QStringLiteral(" E' necessario reinserire entrambi i valori."));
            txtPasswordNew->clear();
            txtConferma->clear();
            txtPasswordNew->setFocus();
            return;
        }
        PasswordStore::storePassword(password);
    } catch (const std::exception&) {
        // Any std::exception thrown while reading or writing the store ends here. The screen stays
        // open.
        Messages::plain(this, failure);
        return;
    }
    // Reached only after storePassword returned. The screen then closes the same way as Chiudi.
    Messages::plain(this, QStringLiteral("Modifica della password completata con successo."));
    closeScreen();
}
