/*
 * Builds a fixed dialog with three identical attachment slots: each has a read-only file name, a
 * clear icon, Sfoglia and Apri buttons and a free description, and the dialog ends with Applica
 * and Annulla. One loop creates every slot, and slotControls() reaches the slots afterwards, so
 * each handler takes only the slot index. editAttachments fills the slots and writes a hidden
 * caller token into lblMemory before running the dialog modally. btnApplicaClick sends the six
 * trimmed values to the registered member card only when that token matches.
 */
#include "TfrmAllegaCartella.h"

#include "AttachmentFolder.h"
#include "ClickableLabel.h"
#include "FileDialogs.h"
#include "ScreenLook.h"
#include "TMisc.h"
#include "TextRules.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Places a bold Tahoma 9 caption at a fixed point inside its parent; the label's size is left to
// QLabel.
QLabel* caption(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(ScreenLook::font(QStringLiteral("Tahoma"), 9, true));
    label->move(x, y);
    return label;
}

// A plain line edit with an object name at fixed geometry; read-only state and font are set by the
// caller.
QLineEdit* edit(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    return field;
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmAllegaCartella"));
    ScreenLook::makeFixedDialog(this, 634, 534, QStringLiteral(" Allega file"));
    ScreenLook::setStandardBackground(this);

    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("panSfondo"));
    area->setGeometry(12, 12, 610, 510);
    area->setAutoFillBackground(true);
    area->setStyleSheet(QStringLiteral("QFrame#panSfondo { background: white; }"));

    imgBanner = new QLabel(area);
    imgBanner->setObjectName(QStringLiteral("imgBanner"));
    imgBanner->setGeometry(33, 14, 543, 49);
    imgBanner->setPixmap(QIcon(QStringLiteral(":/art/members/photo/banner.svg")).pixmap(543, 49));

    // Index i of every array here is slot i, so the loop body can fill the named members of slots
    // 1, 2 and 3 through the addresses of those members.
    const QString fileCaptions[3] = {QStringLiteral("Nome 1° file allegato:"),
                                     QStringLiteral("Nome 2° file allegato:"),
                                     QStringLiteral("Nome 3° file allegato:")};
    const QString descCaptions[3] = {QStringLiteral("Descrizione 1° file allegato:"),
                                     QStringLiteral("Descrizione 2° file allegato:"),
                                     QStringLiteral("Descrizione 3° file allegato:")};
    // The captions are numbered in screen order, file name then description: slot 0 gets
    // lblCampo01 and 02, slot 1 gets 03 and 04, slot 2 gets 05 and 06. This matches the object
    // names 2i+1 and 2i+2 built in the loop.
    QLabel** fileLabels[3] = {&lblCampo01, &lblCampo03, &lblCampo05};
    QLabel** descLabels[3] = {&lblCampo02, &lblCampo04, &lblCampo06};
    QLineEdit** files[3] = {&txtFile01, &txtFile02, &txtFile03};
    ClickableLabel** cancels[3] = {&imgCancella01, &imgCancella02, &imgCancella03};
    QPushButton** browses[3] = {&btnSfoglia01, &btnSfoglia02, &btnSfoglia03};
    QPushButton** opens[3] = {&btnApri01, &btnApri02, &btnApri03};
    QLineEdit** descs[3] = {&txtDesc01, &txtDesc02, &txtDesc03};
    const QPixmap deleteIcon = QIcon(QStringLiteral(":/art/members/photo/delete.svg")).pixmap(22, 22);

    for (int i = 0; i < 3; ++i) {
        // n is "01", "02" or "03", the suffix of every control name in the slot.
        const QString n = QStringLiteral("0%1").arg(i + 1);
        auto* box = new QFrame(area);
        box->setObjectName(QStringLiteral("panSlot") + n);
        // Slots are 113 pixels tall and placed 120 apart, at y = 80, 200 and 320, which leaves 7
        // pixels between them.
        box->setGeometry(16, 80 + 120 * i, 577, 113);
        ScreenLook::setGradient(box, QColor(0xD6, 0xE6, 0xF7), Qt::white);

        *fileLabels[i] = caption(box, QStringLiteral("lblCampo0%1").arg(2 * i + 1), fileCaptions[i], 10, 8);
        *files[i] = edit(box, QStringLiteral("txtFile") + n, QRect(10, 28, 338, 26));
        (*files[i])->setReadOnly(true);
        (*files[i])->setFont(ScreenLook::font(QStringLiteral("Verdana"), 9, true));
        // The grey text shows that the name is not typed: it changes only through Sfoglia, the
        // clear icon or editAttachments.
        QPalette grey = (*files[i])->palette();
        grey.setColor(QPalette::Text, Qt::gray);
        (*files[i])->setPalette(grey);

        *cancels[i] = new ClickableLabel(box);
        (*cancels[i])->setObjectName(QStringLiteral("imgCancella") + n);
        (*cancels[i])->setGeometry(354, 30, 22, 22);
        (*cancels[i])->setPixmap(deleteIcon);

        *browses[i] = ScreenLook::pushButton(box, QStringLiteral("btnSfoglia") + n,
                                             QStringLiteral("Sfoglia..."), {384, 27, 86, 28});
        *opens[i] = ScreenLook::pushButton(box, QStringLiteral("btnApri") + n, QStringLiteral("Apri"),
                                           {478, 27, 86, 28});
        (*opens[i])->setEnabled(false);

        *descLabels[i] = caption(box, QStringLiteral("lblCampo0%1").arg(2 * i + 2), descCaptions[i], 10, 60);
        *descs[i] = edit(box, QStringLiteral("txtDesc") + n, QRect(10, 80, 552, 26));

        // Each lambda captures its slot index, so one handler serves all three slots. The
        // textChanged connection keeps Apri in step with the name, also when editAttachments sets
        // it.
        connect(*browses[i], &QPushButton::clicked, this, [this, i] { btnSfogliaClick(i); });
        connect(*opens[i], &QPushButton::clicked, this, [this, i] { btnApriClick(i); });
        connect(*cancels[i], &ClickableLabel::clicked, this, [this, i] { imgCancellaClick(i); });
        connect(*files[i], &QLineEdit::textChanged, this, [this, i] { txtFileChange(i); });
    }

    btnAnnulla = ScreenLook::pushButton(area, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                        {306, 450, 126, 32});
    btnApplica = ScreenLook::pushButton(area, QStringLiteral("btnApplica"),
                                        QStringLiteral("Applica e chiudi"), {440, 450, 154, 32});
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);

    // Tab walks slot by slot through name, Sfoglia, Apri and description, then goes to Applica and
    // Annulla. The clear icons are not in the order.
    QWidget* previous = nullptr;
    for (const Slot& slot : slotControls()) {
        for (QWidget* w : {static_cast<QWidget*>(slot.file), static_cast<QWidget*>(slot.sfoglia),
                           static_cast<QWidget*>(slot.apri), static_cast<QWidget*>(slot.desc)}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    // Holds the caller token and is never shown; while it is blank, Applica does nothing.
    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();
}

// Built fresh from the member pointers on every call, so it is valid only once the constructor has
// created them.
std::array<TfrmAllegaCartella::Slot, 3> TfrmAllegaCartella::slotControls() const {
    return {{{txtFile01, imgCancella01, btnSfoglia01, btnApri01, txtDesc01},
             {txtFile02, imgCancella02, btnSfoglia02, btnApri02, txtDesc02},
             {txtFile03, imgCancella03, btnSfoglia03, btnApri03, txtDesc03}}};
}

// The screen lives on the stack and exec() blocks until it closes. The token must be set before
// exec so that Applica can pass its check.
void TfrmAllegaCartella::editAttachments(QWidget* owner, const Attachments& current) {
    TfrmAllegaCartella screen(owner);
    screen.lblMemory->setText(QStringLiteral("tiratori"));
    const auto boxes = screen.slotControls();
    for (int i = 0; i < 3; ++i) {
        // Setting a non-blank name here already enables that slot's Apri through txtFileChange.
        boxes[i].file->setText(TextRules::trimmed(current[i].file));
        boxes[i].desc->setText(TextRules::trimmed(current[i].description));
    }
    screen.exec();
}

void TfrmAllegaCartella::btnSfogliaClick(int slot) {
    const QString source = FileDialogs::openFile(this, QStringLiteral("Selezionare il file da allegare:"),
                                                 QStringLiteral("Tutti i file (*)"));
    // An empty path means the file dialog was cancelled, and the slot keeps its old name.
    if (source.isEmpty())
        return;
    // Only the bare file name is kept, passed through AttachmentFolder::storableName. The folder
    // path of the source is dropped from the slot.
    const QString name = AttachmentFolder::storableName(QFileInfo(source).fileName());
    slotControls()[slot].file->setText(name);
    // Whatever happens, the slot names the chosen file; no message is shown.
    AttachmentFolder::attach(this, source, name);
}

void TfrmAllegaCartella::btnApriClick(int slot) {
    // AttachmentFolder::fileFor turns the slot's name into a file to open. An empty result opens
    // nothing, and the path is quoted before TMisc::Open.
    const QString file = AttachmentFolder::fileFor(slotControls()[slot].file->text());
    if (!file.isEmpty())
        TMisc::Open(TMisc::quoted(file));
}

void TfrmAllegaCartella::imgCancellaClick(int slot) {
    // Only the name is cleared, and the description stays. The textChanged signal that follows
    // disables Apri.
    slotControls()[slot].file->clear();
}

void TfrmAllegaCartella::txtFileChange(int slot) {
    const Slot s = slotControls()[slot];
    // A name made only of spaces counts as empty.
    s.apri->setEnabled(!TextRules::trimmed(s.file->text()).isEmpty());
}

void TfrmAllegaCartella::btnApplicaClick() {
    MemberCardTarget* card = CallerTargets::memberCard();
    // With another token or no registered member card, the click is ignored and the dialog stays
    // open.
    if (TextRules::trimmed(lblMemory->text()) != QLatin1String("tiratori") || !card)
        return;
    Attachments values;
    const auto s = slotControls();
    // A slot whose name was cleared still hands over its description.
    for (int i = 0; i < 3; ++i)
        values[i] = {TextRules::trimmed(s[i].file->text()), TextRules::trimmed(s[i].desc->text())};
    // setMemberAttachments only fills the editor's attachment labels. accept() then returns from
    // exec() in editAttachments.
    card->setMemberAttachments(values);
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick() {
    reject();
}
