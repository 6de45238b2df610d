/*
 * Builds the confirmation screen in code: three wrapping plain-text labels and two buttons whose
 * texts depend on the mode. The main button runs the subclass's fillAndPrepare and passes the
 * result to PrintService, which previews or prints it. Any exception from filling, laying out,
 * previewing or printing is caught and shown as a warning that ends with the advice text. The
 * dialog is then accepted either way. controlText lets subclasses read an editor's fields by
 * object name.
 */
#include "PrintConfirmDialog.h"

#include "Messages.h"
#include "PrintService.h"
#include "ReportTemplate.h"
#include "ScreenLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The screen's texts wrap and show as typed.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place,
              const QFont& font) {
    // Plain text shows characters such as '<' as typed instead of reading them as markup; word
    // wrap keeps long texts inside the fixed width.
    QLabel* l = ScreenLook::label(parent, name, text, place, font);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

PrintConfirmDialog::PrintConfirmDialog(QWidget* parent, Mode mode, int width, const QString& printCaption,
                                       const QString& advice)
    : QDialog(parent), m_mode(mode), m_advice(advice) {
    const bool preview = mode == Mode::Preview;
    ScreenLook::makeFixedDialog(this, width, 287,
                                preview ? QStringLiteral(" Anteprima di stampa")
                                        : QStringLiteral(" Stampa documento"));
    ScreenLook::setStandardBackground(this);
    const QString mainCaption = preview ? QStringLiteral("Mostra anteprima") : printCaption;

    // Leaves a 16 px margin on each side: a width of 400 gives 368.
    const int inner = width - 32;
    lblTitolo = label(this, QStringLiteral("lblTitolo"),
                      preview ? QStringLiteral("Anteprima di stampa") : QStringLiteral("Stampa documento"),
                      QRect(16, 12, inner, 30), ScreenLook::font(QStringLiteral("Verdana"), 14, true));
    lblTitolo->setStyleSheet(QStringLiteral("color: white;"));
    const QString panel = QStringLiteral("background-color: white; border: 1px solid #4682B4; padding: 6px;");
    lblDescrizione =
        label(this, QStringLiteral("lblDescrizione"),
              preview ? QStringLiteral("L'operazione visualizza sullo schermo i dati che verranno stampati.")
                      : QStringLiteral("L'operazione stampa i dati inseriti nei campi di testo."),
              QRect(16, 52, inner, 76), ScreenLook::font(QStringLiteral("Verdana"), 10));
    lblDescrizione->setStyleSheet(panel);
    lblPulsanti = label(
        this, QStringLiteral("lblPulsanti"),
        preview ? QStringLiteral("Premere Mostra anteprima per visualizzare il documento sullo schermo prima "
                                 "di stamparlo su carta.")
                : QStringLiteral("Premere %1 per avviare la stampa oppure Annulla per annullare "
                                 "l'operazione.")
                      .arg(mainCaption),
        QRect(16, 136, inner, 76), ScreenLook::font(QStringLiteral("Verdana"), 10));
    lblPulsanti->setStyleSheet(panel);

    // Puts Annulla at the left margin and the main button against the right one. With width 400:
    // gap = 400 - 32 - 290 = 78, so the main button starts at 239 and ends at 384, 16 px from the
    // edge.
    const int gap = width - 32 - 2 * 145;
    btnAnnulla = ScreenLook::pushButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                        QRect(16, 242, 145, 28));
    btnStampa = ScreenLook::pushButton(this, QStringLiteral("btnStampa"), mainCaption,
                                       QRect(16 + 145 + gap, 242, 145, 28));
    connect(btnAnnulla, &QPushButton::clicked, this, &PrintConfirmDialog::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &PrintConfirmDialog::btnStampaClick);
}

void PrintConfirmDialog::btnAnnullaClick() {
    reject();
}

void PrintConfirmDialog::btnStampaClick() {
    try {
        // fillAndPrepare runs inside the try, so a missing control (a ReportError from
        // controlText) also ends in the warning.
        const PreparedReport& report = fillAndPrepare();
        if (m_mode == Mode::Preview)
            PrintService::preview(this, report);
        else
            PrintService::print(this, report);
    } catch (...) {
        // catch (...) takes every exception type, so control always reaches accept() below.
        Messages::warning(this,
                          (m_mode == Mode::Preview
                               ? QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non "
                                                "è andata a buon fine.")
                               : QStringLiteral("Attenzione: la stampa non è andata a buon fine.")) +
                              QStringLiteral("\r\n\r\n") + m_advice);
    }
    // Also runs when the user cancels the print dialog, since PrintService then returns normally.
    accept();
}

QString PrintConfirmDialog::controlText(const QWidget* editor, const QString& name) {
    if (editor) {
        // Every descendant with that object name is tried in order; the first edit, memo or label
        // wins, and other widget types with the name are skipped.
        for (QWidget* control : editor->findChildren<QWidget*>(name)) {
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                return edit->text();
            if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
                return memo->toPlainText();
            if (auto* text = qobject_cast<QLabel*>(control))
                return text->text();
        }
    }
    // Reached for a null editor or when no matching control exists; the message names the field.
    throw ReportError(QStringLiteral("Il campo %1 della scheda non si trova.").arg(name));
}
