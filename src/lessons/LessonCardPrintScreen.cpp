/*
 * Builds the A4 portrait lesson card page once for each screen and, before each fill, sets its
 * value memos from the same-named controls of the lesson card editor, trimmed. The template holds
 * a frame, coloured strips that each carry a light yellow caption and a white value, and beige
 * areas for participants and notes. The placeholder texts set here are replaced on every fill,
 * while captions keep theirs.
 */
#include "LessonCardPrintScreen.h"

#include "ScreenLook.h"
#include "TextRules.h"

namespace {

const QColor kCornflower(0x64, 0x95, 0xED);
const QColor kLightYellow(0xFF, 0xFF, 0xE0);
const QColor kBeige(0xF5, 0xF5, 0xDC);
const QString kPage = QStringLiteral("Pagina");

QFont arial(int pointSize, bool bold = false) {
    return ScreenLook::font(QStringLiteral("Arial"), pointSize, bold);
}

// Every strip text is bold, left-aligned and vertically centred; only its colour and point size
// differ between captions and values.
ReportObject& onStrip(ReportTemplate& page, const QString& name, const QRectF& place, int pointSize,
                      const QColor& colour, const QString& text) {
    ReportObject& memo = page.addMemo(kPage, name, place, arial(pointSize, true), text);
    memo.color = colour;
    memo.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return memo;
}

ReportObject& caption(ReportTemplate& page, const QString& name, const QRectF& place, int pointSize,
                      const QString& text) {
    return onStrip(page, name, place, pointSize, kLightYellow, text);
}

// Values are 8 point in white; captions are light yellow at the size given.
ReportObject& value(ReportTemplate& page, const QString& name, const QRectF& place, const QString& text) {
    return onStrip(page, name, place, 8, Qt::white, text);
}

// The cornflower rectangle under a caption and its value: the strip at 11,16 sized 139 by 6 holds
// titTipo from 12 and txtTipo ending at 39+110=149, inside its right edge at 150.
void strip(ReportTemplate& page, const QRectF& place) {
    page.addRectangle(kPage, place, kCornflower);
}

// The sheet without margins: every place is measured from its top-left corner.
std::unique_ptr<ReportTemplate> lessonCardTemplate() {
    auto page = std::make_unique<ReportTemplate>(QStringLiteral("Scheda Lezione"), QPageSize::A4,
                                                 QPageLayout::Portrait, 0);
    // One band as tall as the page area holds everything, since the sheet has no margins.
    page->addBand(kPage, page->areaSize().height());

    page->addMemo(kPage, QStringLiteral("lblNome"), QRectF(10, 10.4, 163, 3.4), arial(7),
                  QStringLiteral("NOME CORSO"))
        .alignment = Qt::AlignLeft | Qt::AlignVCenter;
    page->addMemo(kPage, QStringLiteral("txtPagina"), QRectF(175, 10.4, 25, 3.4), arial(7),
                  QStringLiteral("Lezione n. 000000"))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;

    // The frame is a line under the heading, two sides from 15 to 289 and a bottom line, all
    // between 10 and 200 across.
    page->addLine(kPage, QPointF(10, 14.8), QPointF(200, 14.8));
    page->addLine(kPage, QPointF(10, 15), QPointF(10, 289));
    page->addLine(kPage, QPointF(200, 15), QPointF(200, 289));
    page->addLine(kPage, QPointF(10, 289.2), QPointF(200, 289.2));

    strip(*page, QRectF(11, 16, 139, 6));
    caption(*page, QStringLiteral("titTipo"), QRectF(12, 17.2, 25.4, 3.8), 8,
            QStringLiteral("TIPO LEZIONE:"));
    value(*page, QStringLiteral("txtTipo"), QRectF(39, 17.2, 110, 3.8),
          QStringLiteral("DENOMINAZIONE LEZIONE"));
    strip(*page, QRectF(152, 16, 47, 6));
    caption(*page, QStringLiteral("titData"), QRectF(153.2, 17.2, 13.4, 3.8), 8, QStringLiteral("DATA:"));
    value(*page, QStringLiteral("txtData"), QRectF(168, 17.2, 29, 3.8), QStringLiteral("GG/MM/AAAA"));

    strip(*page, QRectF(11, 23.6, 40, 6));
    caption(*page, QStringLiteral("titOraInizio"), QRectF(12, 24.8, 21.4, 3.8), 8,
            QStringLiteral("ORA INIZIO:"));
    value(*page, QStringLiteral("txtOraInizio"), QRectF(35, 24.8, 14, 3.8), QStringLiteral("HH:MM"));
    strip(*page, QRectF(53, 23.6, 38, 6));
    caption(*page, QStringLiteral("titOraFine"), QRectF(54, 24.8, 19.4, 3.8), 8, QStringLiteral("ORA FINE:"));
    value(*page, QStringLiteral("txtOraFine"), QRectF(75, 24.8, 14, 3.8), QStringLiteral("HH:MM"));
    strip(*page, QRectF(93, 23.6, 106, 6));
    caption(*page, QStringLiteral("titLocation"), QRectF(94.2, 24.8, 19.4, 3.8), 8,
            QStringLiteral("LOCATION:"));
    value(*page, QStringLiteral("txtLocation"), QRectF(115, 24.8, 82, 3.8),
          QStringLiteral("Descrizione Location"));

    strip(*page, QRectF(11, 32, 188, 6));
    caption(*page, QStringLiteral("titPartecipanti"), QRectF(12, 33, 63, 4), 9,
            QStringLiteral("PARTECIPANTI:"));
    // Beige area behind the participants memo, which is inset by 2 on each side: 11+2 gives 13,
    // and 188-4 gives a width of 184.
    page->addRectangle(kPage, QRectF(11, 39.8, 188, 223), kBeige);
    ReportObject& participants =
        page->addMemo(kPage, QStringLiteral("txtPartecipanti"), QRectF(13, 42, 184, 217.8), arial(8));
    // Long participant lines wrap inside the memo instead of running past its width.
    participants.wordWrap = true;

    strip(*page, QRectF(11, 266, 124, 6));
    caption(*page, QStringLiteral("titIstruttore"), QRectF(12, 267.2, 26.4, 3.8), 8,
            QStringLiteral("ISTRUTTORE:"));
    value(*page, QStringLiteral("txtIstruttore"), QRectF(40, 267.2, 93, 3.8),
          QStringLiteral("Nome Istruttore"));
    strip(*page, QRectF(137, 266, 62, 5.8));
    caption(*page, QStringLiteral("titTotale"), QRectF(138, 267.2, 29, 4), 9,
            QStringLiteral("Totale presenti:"));
    // Among the values, only the total is right-aligned, set on the memo that onStrip returns.
    value(*page, QStringLiteral("txtTotale"), QRectF(169, 267.2, 29, 3.8), QStringLiteral("0")).alignment =
        Qt::AlignRight | Qt::AlignVCenter;

    strip(*page, QRectF(11, 275, 188, 5.8));
    // The notes heading uses the values' white at the caption size 9.
    onStrip(*page, QStringLiteral("titNote"), QRectF(12, 276, 186, 4), 9, Qt::white, QStringLiteral("NOTE:"));
    page->addRectangle(kPage, QRectF(11, 281.8, 188, 6), kBeige);
    page->addMemo(kPage, QStringLiteral("txtNote"), QRectF(12, 283, 186, 3.8), arial(8),
                  QStringLiteral("Note"))
        .alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return page;
}

} // namespace

// The template is built once here and reused, each fill overwriting the same memos.
LessonCardPrintScreen::LessonCardPrintScreen(QWidget* editor, Mode mode)
    : PrintConfirmDialog(editor, mode, 362, QStringLiteral("Stampa scheda"),
                         QStringLiteral("Accertarsi che la stampante sia configurata correttamente.")),
      m_editor(editor), m_template(lessonCardTemplate()) {}

LessonCardPrintScreen::~LessonCardPrintScreen() = default;

const PreparedReport& LessonCardPrintScreen::fillAndPrepare() {
    ReportTemplate& page = repScheda();
    // Orientation is set again on each fill, keeping the first page portrait.
    page.setFirstPageOrientation(QPageLayout::Portrait);
    page.memo(QStringLiteral("lblNome"))
        .setText(TextRules::trimmed(controlText(m_editor, QStringLiteral("lblNome"))));
    // The lesson number comes from the editor's lblPosizione: " 12 " prints as "Lezione n. 12".
    page.memo(QStringLiteral("txtPagina"))
        .setText(QStringLiteral("Lezione n. ") +
                 TextRules::trimmed(controlText(m_editor, QStringLiteral("lblPosizione"))));
    // Each memo here shares its name with the editor control that feeds it, so one name serves
    // both lookups.
    for (const char* name : {"txtTipo", "txtData", "txtOraInizio", "txtOraFine", "txtIstruttore",
                             "txtPartecipanti", "txtTotale", "txtLocation", "txtNote"}) {
        const QString memo = QString::fromLatin1(name);
        page.memo(memo).setText(TextRules::trimmed(controlText(m_editor, memo)));
    }
    return page.prepare();
}
