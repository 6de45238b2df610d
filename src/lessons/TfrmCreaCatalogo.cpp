/*
 * Lets the user type a name for a new course and creates its archive file through CourseCatalogue.
 * The name field refuses the blocked characters as they are typed and allows 250 characters. Apply
 * trims the name and rejects it if it is empty or unsafe. It then stores the target path in the
 * hidden lblFile and calls create, which either throws FileError or reports whether the name was
 * taken. Every close request, whether from Cancel, from a successful create or from the window, is
 * ignored in closeEvent, which calls Screens::handOver with Screen::Avvio. showEvent empties and
 * focuses the field each time the screen appears.
 */
#include "TfrmCreaCatalogo.h"

#include "ClickableLabel.h"
#include "CourseCatalogue.h"
#include "FieldRules.h"
#include "FileError.h"
#include "ImageButtons.h"
#include "Messages.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "TextRules.h"
#include "TfrmGuida.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TfrmCreaCatalogo::TfrmCreaCatalogo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmCreaCatalogo"));
    setWindowTitle(QStringLiteral(" Velvanta - Creazione nuovo corso"));
    ScreenLook::setStandardBackground(this);

    QWidget* panel = ScreenLook::centredPanel(this, QSize(760, 300), QStringLiteral("panCrea"));

    auto* picture =
        ImageButtons::picture(panel, QStringLiteral("imgCorso"), QStringLiteral("lessons/corso"), 64);
    picture->move(20, 20);

    auto* heading = new QLabel(QStringLiteral("Nome del nuovo corso di ballo:"), panel);
    heading->setObjectName(QStringLiteral("lblTitolo"));
    heading->setFont(ScreenLook::font(QStringLiteral("Verdana"), 14, true));
    heading->setGeometry(100, 30, 560, 30);

    imgGuida = ImageButtons::clickablePicture(panel, QStringLiteral("imgGuida"),
                                              QStringLiteral("lessons/guida"), 40);
    imgGuida->move(700, 20);
    connect(imgGuida, &ClickableLabel::clicked, this, &TfrmCreaCatalogo::imgGuidaClick);

    txtFile = new QLineEdit(panel);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setFont(ScreenLook::font(QStringLiteral("Verdana"), 12, true));
    txtFile->setStyleSheet(QStringLiteral("QLineEdit { background-color: #E0F0FF; }"
                                          "QLineEdit:focus { background-color: #FFFF00; }"));
    txtFile->setGeometry(20, 110, 720, 34);
    // Characters no file name may hold are refused as they are typed; pasted text is checked
    // when the course is created. Enter does nothing.
    FieldRules::Rule name;
    name.field = txtFile;
    name.limit = 250;
    name.keys = FieldRules::Keys::AnyBut;
    name.refused = CourseCatalogue::blockedCharacters();
    // The pointer is not kept: nothing in this screen reads the rules again after they are
    // installed.
    new FieldRules(this, {name});

    btnApplica =
        ImageButtons::captionedButton(panel, QStringLiteral("btnApplica"), QStringLiteral("lessons/applica"),
                                      QStringLiteral("Applica e chiudi"));
    btnApplica->move(240, 180);
    connect(btnApplica, &QToolButton::clicked, this, &TfrmCreaCatalogo::btnApplicaClick);

    btnAnnulla = ImageButtons::captionedButton(panel, QStringLiteral("btnAnnulla"),
                                               QStringLiteral("lessons/annulla"), QStringLiteral("Annulla"));
    btnAnnulla->move(390, 180);
    connect(btnAnnulla, &QToolButton::clicked, this, &QWidget::close);

    lblFile = new QLabel(panel);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setVisible(false);
}

void TfrmCreaCatalogo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The field is emptied each time the screen is shown, so a name typed on an earlier visit
    // never comes back.
    txtFile->clear();
    txtFile->setFocus();
}

void TfrmCreaCatalogo::closeEvent(QCloseEvent* event) {
    // The close is refused, so the widget stays in existence. Control passes to another screen
    // through Screens::handOver instead.
    event->ignore();
    Screens::handOver(this, Screen::Avvio);
}

void TfrmCreaCatalogo::btnApplicaClick() {
    // Cleared at each attempt, so a rejected name leaves no path from an earlier attempt.
    lblFile->clear();
    const QString name = TextRules::trimmed(txtFile->text());
    if (name.isEmpty()) {
        Messages::warning(
            this,
            QStringLiteral("Attenzione: per creare l'archivio del corso è necessario indicarne il nome."));
        txtFile->setFocus();
        return;
    }
    // Checked on the trimmed name, which also catches pasted text that the typing rule never saw.
    if (CourseCatalogue::isUnsafeName(name)) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: il nome del corso non può contenere le barre / e \\ "
                                         "né caratteri di controllo, e non può essere \".\" o \"..\".\r\n\r\n"
                                         "Inserire un nome diverso."));
        txtFile->setFocus();
        return;
    }
    // The path is set before create runs, so lblFile already holds it if create throws.
    lblFile->setText(CourseCatalogue::pathOf(name));
    CourseCatalogue::CreateResult result;
    try {
        result = CourseCatalogue::create(name);
    } catch (const FileError&) {
        // A failure of the system, not of the user's input: a plain box, as for any unexpected error.
        Messages::plain(
            this, QStringLiteral("Attenzione: il sistema non ha permesso di creare l'archivio del corso."
                                 "\r\n\r\nControllare che il nome non contenga caratteri non ammessi "
                                 "nei nomi dei file e di possedere i privilegi di scrittura nella "
                                 "cartella di installazione del programma."));
        txtFile->setFocus();
        return;
    }
    // A taken name leaves the typed text and the focus where they are, so the user can change the
    // name at once.
    if (result == CourseCatalogue::CreateResult::Taken) {
        Messages::warning(
            this, QStringLiteral("Attenzione: il nome assegnato al corso è già stato utilizzato in "
                                 "precedenza.\r\n\r\nInserire un nome diverso oppure, se si desidera "
                                 "aprire un corso già creato, premere il pulsante Prenotazione lezioni."));
        return;
    }
    Messages::information(this,
                          QStringLiteral("Il file di archivio relativo al nuovo corso è stato creato con "
                                         "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco degli "
                                         "archivi esistenti."));
    // close() goes through closeEvent, so a successful creation also ends in the handover to
    // Screen::Avvio.
    close();
}

void TfrmCreaCatalogo::imgGuidaClick() {
    // Opens the help page for the CourseArchives topic.
    TfrmGuida::showTopic(this, HelpTopic::CourseArchives);
}
