#pragma once

#include "PrintConfirmDialog.h"
#include "ReportTemplate.h"

#include <memory>

class QLabel;

// What the member card's preview and print screens share: the page "Scheda Iscritto" filled
// from what the member card editor shows, photo included, saved or not.
class MemberCardPrintScreen : public PrintConfirmDialog {
    Q_OBJECT
public:
    QLabel* imgLogo; // hidden: the editor's photo, or the stand-by picture
    QLabel* imgTemp; // hidden: the stand-by picture

    ReportTemplate& repDocumento() { return *m_template; }

protected:
    // `editor` is the member card editor that opens the screen and owns it.
    MemberCardPrintScreen(QWidget* editor, Mode mode);
    ~MemberCardPrintScreen() override;

    void showEvent(QShowEvent* event) override;
    const PreparedReport& fillAndPrepare() override;

private:
    void FormShow();

    QWidget* m_editor;
    std::unique_ptr<ReportTemplate> m_template;
};
