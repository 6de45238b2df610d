#pragma once

#include "PrintConfirmDialog.h"
#include "ReportTemplate.h"

#include <memory>

// What the lesson card's preview and print screens share: the page "Scheda Lezione" filled from
// what the lesson card editor shows, saved or not.
class LessonCardPrintScreen : public PrintConfirmDialog {
    Q_OBJECT
public:
    ReportTemplate& repScheda() { return *m_template; }

protected:
    // `editor` is the lesson card editor that opens the screen and owns it.
    LessonCardPrintScreen(QWidget* editor, Mode mode);
    ~LessonCardPrintScreen() override;

    const PreparedReport& fillAndPrepare() override;

private:
    QWidget* m_editor;
    std::unique_ptr<ReportTemplate> m_template;
};
