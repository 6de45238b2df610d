/*
 * Lists the course files of the program folder and lets the user open one in the course editor or
 * delete it. Hidden labels carry the outcome: btnApriClick stores the chosen path and kOpenCourse,
 * then closes. closeEvent reads them and hands over either to the course editor, with the file
 * path and course name, or to the start screen. Each showing resets that state and refills the
 * list.
 */
#include "TfrmApriCatalogo.h"

#include "ClickableLabel.h"
#include "CourseCatalogue.h"
#include "ImageButtons.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "TextRules.h"
#include "TfrmCorsi.h"
#include "TfrmGuida.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace {
// The two values lblMemory can hold; only kOpenCourse leads closing to the course editor, and any
// other value leads to the start screen.
const QString kBackToStart = QStringLiteral("avvio");
const QString kOpenCourse = QStringLiteral("corsi");
} // namespace

TfrmApriCatalogo::TfrmApriCatalogo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmApriCatalogo"));
    setWindowTitle(QStringLiteral(" Velvanta - Prenotazione Lezioni"));
    ScreenLook::setStandardBackground(this);

    QWidget* panel = ScreenLook::centredPanel(this, QSize(760, 600), QStringLiteral("panElenco"));

    auto* heading = new QLabel(QStringLiteral("Corsi di ballo creati:"), panel);
    heading->setObjectName(QStringLiteral("lblTitolo"));
    heading->setFont(ScreenLook::font(QStringLiteral("Verdana"), 14, true));
    heading->setGeometry(20, 20, 560, 30);

    imgGuida = ImageButtons::clickablePicture(panel, QStringLiteral("imgGuida"),
                                              QStringLiteral("lessons/guida"), 40);
    imgGuida->move(700, 14);
    connect(imgGuida, &ClickableLabel::clicked, this, &TfrmApriCatalogo::imgGuidaClick);

    lstFiles = new QListWidget(panel);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setFont(ScreenLook::listFont(14));
    lstFiles->setStyleSheet(QStringLiteral("QListWidget { color: black; }"));
    // Rows arrive in list order; the widget's own sorting would use another comparison.
    lstFiles->setSortingEnabled(false);
    // Rows as wide as their names: a long course name is reached by scrolling, never cut short.
    lstFiles->setTextElideMode(Qt::ElideNone);
    lstFiles->setGeometry(20, 60, 720, 400);

    // A placeholder: fillList writes the real count on each showing.
    lblCreati = new QLabel(QStringLiteral("Sono stati creati 0 corsi."), panel);
    lblCreati->setObjectName(QStringLiteral("lblCreati"));
    lblCreati->setFont(ScreenLook::font(QStringLiteral("Verdana"), 11, true));
    lblCreati->setStyleSheet(QStringLiteral("color: green;"));
    lblCreati->setGeometry(20, 466, 720, 24);

    btnApri = ImageButtons::captionedButton(panel, QStringLiteral("btnApri"), QStringLiteral("lessons/apri"),
                                            QStringLiteral("Apri archivio"));
    btnApri->move(160, 500);
    connect(btnApri, &QToolButton::clicked, this, &TfrmApriCatalogo::btnApriClick);

    btnElimina = ImageButtons::captionedButton(panel, QStringLiteral("btnElimina"),
                                               QStringLiteral("lessons/cestino"), QStringLiteral("Elimina"));
    btnElimina->move(315, 500);
    connect(btnElimina, &QToolButton::clicked, this, &TfrmApriCatalogo::btnEliminaClick);

    btnAnnulla = ImageButtons::captionedButton(panel, QStringLiteral("btnAnnulla"),
                                               QStringLiteral("lessons/annulla"), QStringLiteral("Annulla"));
    btnAnnulla->move(470, 500);
    connect(btnAnnulla, &QToolButton::clicked, this, &QWidget::close);

    // Hidden state labels read by closeEvent, never made visible.
    lblFile = new QLabel(panel);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setVisible(false);
    lblMemory = new QLabel(kBackToStart, panel);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->setVisible(false);
}

// Every showing starts from the start-screen outcome and no file, so an earlier visit's choice
// cannot carry over.
void TfrmApriCatalogo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    lblMemory->setText(kBackToStart);
    lblFile->clear();
    fillList();
}

void TfrmApriCatalogo::fillList() {
    const QStringList files = CourseCatalogue::courseFiles();
    // Rows are rebuilt from scratch each time, so deleted or new files show up.
    lstFiles->clear();
    for (const QString& file : files) {
        auto* row = new QListWidgetItem(file);
        row->setData(Qt::UserRole, file); // the exact name, blanks included
        lstFiles->addItem(row);
    }
    // Counts the rows shown: three files give "Sono stati creati 3 corsi."
    lblCreati->setText(QStringLiteral("Sono stati creati %1 corsi.").arg(lstFiles->count()));
}

// Returns the exact file name of the selected row, or an empty string after a warning. An empty
// list gets its own warning before the caller's no-selection text is considered.
QString TfrmApriCatalogo::selectedFile(const QString& noSelectionWarning) {
    if (lstFiles->count() == 0) {
        Messages::warning(this, QStringLiteral("Attenzione: l'elenco non contiene nessun corso."));
        return {};
    }
    QListWidgetItem* row = lstFiles->currentItem();
    // A current row is not enough; it must also be selected, since the current item can remain
    // after its selection is cleared.
    if (!row || !row->isSelected()) {
        Messages::warning(this, noSelectionWarning);
        return {};
    }
    return row->data(Qt::UserRole).toString();
}

void TfrmApriCatalogo::btnApriClick() {
    const QString file =
        selectedFile(QStringLiteral("Attenzione: selezionare il corso di interesse dall'elenco "
                                    "prima di premere il pulsante Apri archivio."));
    if (file.isEmpty())
        return;
    // The full path goes to the editor through lblFile, and the name without its extension becomes
    // the editor's course name.
    lblFile->setText(ProgramFolder::file(file));
    m_courseName = CourseCatalogue::courseNameOf(file);
    // Setting the outcome before close() is what makes closeEvent open the course editor.
    lblMemory->setText(kOpenCourse);
    close();
}

void TfrmApriCatalogo::btnEliminaClick() {
    const QString file =
        selectedFile(QStringLiteral("Attenzione: selezionare dall'elenco l'archivio da eliminare "
                                    "prima di premere il pulsante del cestino."));
    if (file.isEmpty())
        return;
    if (!Messages::confirm(this,
                           QStringLiteral("Si sta per eliminare l'archivio del corso selezionato. Si ricorda "
                                          "che il file eliminato non potrà essere recuperato.\r\n\r\n"
                                          "Si conferma l'eliminazione dell'archivio?")))
        return;
    // An optional hook, given the course name, can stop the deletion by returning false.
    if (beforeDelete && !beforeDelete(this, CourseCatalogue::courseNameOf(file)))
        return;
    lblFile->setText(ProgramFolder::file(file));
    // Either result ends with a message; then the state is reset and the list rebuilt, so a file
    // that could not be deleted still shows.
    if (CourseCatalogue::remove(file))
        Messages::information(this, QStringLiteral("L'archivio del corso è stato eliminato con successo."));
    else
        Messages::warning(this,
                          QStringLiteral("Attenzione: il sistema non ha permesso di eliminare l'archivio del "
                                         "corso selezionato.\r\n\r\nAccertarsi che il file non sia aperto in "
                                         "un altro programma e di possedere i privilegi di scrittura nella "
                                         "cartella di installazione del programma."));
    lblMemory->setText(kBackToStart);
    lblFile->clear();
    fillList();
}

void TfrmApriCatalogo::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the widget from closing on its own; Screens::handOver moves to the
    // next screen instead.
    event->ignore();
    auto* editor = qobject_cast<TfrmCorsi*>(Screens::widget(Screen::Corsi));
    // Falls back to the start screen when no course was chosen or the course editor cannot be
    // found.
    if (TextRules::trimmed(lblMemory->text()) != kOpenCourse || !editor) {
        Screens::handOver(this, Screen::Avvio);
        return;
    }
    // The editor's file and name labels are set before it is handed the screen.
    editor->lblFile->setText(lblFile->text());
    editor->lblNome->setText(m_courseName);
    Screens::handOver(this, Screen::Corsi);
}

void TfrmApriCatalogo::imgGuidaClick() {
    TfrmGuida::showTopic(this, HelpTopic::CourseArchives);
}
