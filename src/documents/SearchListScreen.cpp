/*
 * Builds a search screen's filter panel over the results panel it inherits from SummaryListScreen,
 * and runs the search from it. The constructor puts one label and text box per FilterBox in two
 * columns, links them by Enter and Tab, and hides the results panel. "Cerca" turns each box
 * holding more than blanks into a Filter, and lists() accepts a record only when every filter's
 * text occurs in the field that fieldOf() returns. After fillList() succeeds, the results panel
 * replaces the filter panel; on a FileError a message shows and the filter panel stays.
 */
#include "SearchListScreen.h"

#include "ArchiveTexts.h"
#include "Cp1252.h"
#include "FieldRules.h"
#include "FileError.h"
#include "Messages.h"
#include "ScreenLook.h"
#include "SummaryRows.h"
#include "TextRules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SearchListScreen::SearchListScreen(QWidget* parent, const Look& look, QString& rememberedFind,
                                   const QList<FilterBox>& boxes, const QString& countEnd)
    : SummaryListScreen(parent, look, rememberedFind), m_countEnd(countEnd) {
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    // The filter panel takes the results panel's place; the results stay hidden until a search
    // succeeds.
    panAvvio->setGeometry(panContainer->geometry());
    panContainer->hide();

    lblIstruzioniFiltri = ScreenLook::label(
        panAvvio, QStringLiteral("lblIstruzioniFiltri"),
        QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da "
                       "trovare e premere il pulsante Cerca. Lasciare in bianco tutti gli altri campi. Per "
                       "ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."),
        QRect(16, 6, 801, 56), ScreenLook::font(QStringLiteral("Verdana"), 9));
    lblIstruzioniFiltri->setWordWrap(true);

    // Two columns, the first half of the cycle on the left.
    const int perColumn = int((boxes.size() + 1) / 2);
    for (int i = 0; i < boxes.size(); ++i) {
        const int x = i < perColumn ? 40 : 433;
        const int y = 76 + (i % perColumn) * 64;
        // The label's name is "lbl" plus the box name after its first three characters, so box
        // "txtA" gets "lblA".
        ScreenLook::label(panAvvio, QStringLiteral("lbl") + boxes[i].box.mid(3), boxes[i].label,
                          QRect(x, y, 360, 20), ScreenLook::font(QStringLiteral("Verdana"), 9, true));
        auto* box = new QLineEdit(panAvvio);
        box->setObjectName(boxes[i].box);
        box->setGeometry(x, y + 22, 360, 26);
        box->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
        ScreenLook::addFocusMark(box, boxes[i].highlight);
        // m_boxes and m_fields grow together, so index i pairs a box with its field in
        // btnCercaClick().
        m_boxes.append(box);
        m_fields.append(boxes[i].field);
    }

    lblAttendere = ScreenLook::label(
        panAvvio, QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."),
        QRect(16, 430, 801, 22), ScreenLook::font(QStringLiteral("Verdana"), 10, true));
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->hide();

    lblConta = new QLabel(QStringLiteral("0"), panAvvio);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    lblConta->hide();
    lblMemory = new QLabel(QStringLiteral("lblMemory"), panAvvio);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    btnCerca = ScreenLook::pushButton(panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"),
                                      {577, 478, 115, 34});
    btnAnnulla = ScreenLook::pushButton(panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"),
                                        {702, 478, 115, 34});

    // Enter moves through the boxes in their keyboard order, from the last back to the first.
    std::vector<FieldRules::Rule> rules(m_boxes.size());
    for (int i = 0; i < m_boxes.size(); ++i)
        rules[size_t(i)].field = m_boxes[i];
    new FieldRules(this, FieldRules::enterInOrder(std::move(rules)));
    // Tab goes through the boxes in order, then Cerca, then Chiudi.
    for (int i = 0; i + 1 < m_boxes.size(); ++i)
        setTabOrder(m_boxes[i], m_boxes[i + 1]);
    setTabOrder(m_boxes.constLast(), btnCerca);
    setTabOrder(btnCerca, btnAnnulla);

    // The busy text shows from the press, so it is on screen while the search runs.
    connect(btnCerca, &QPushButton::pressed, lblAttendere, &QWidget::show);
    connect(btnCerca, &QPushButton::clicked, this, &SearchListScreen::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

bool SearchListScreen::lists(const char* record) const {
    for (const Filter& filter : m_filters)
        if (!filter.possible || !SummaryRows::containsFolded(fieldOf(record, filter.field), filter.text))
            return false;
    return true;
}

void SearchListScreen::shown() {
    m_boxes.constFirst()->setFocus();
}

void SearchListScreen::closing() {
    // Hides the busy text that the press of Cerca showed.
    lblAttendere->hide();
}

void SearchListScreen::btnCercaClick() {
    // The filters are rebuilt from the boxes on every search.
    m_filters.clear();
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        const QString typed = m_boxes[i]->text();
        // A blank-only box is skipped. Otherwise the text is kept as typed, blanks included, with
        // only A-Z lower-cased: "  Ab " must occur as "  ab ".
        if (!TextRules::trimmed(typed).isEmpty()) {
            const QString text = TextRules::lowerAscii(typed);
            m_filters.push_back({m_fields[i], Cp1252::encode(text), Cp1252::canEncode(text)});
        }
    }
    // lblConta holds how many filters are in use.
    lblConta->setText(QString::number(m_filters.size()));
    try {
        fillList();
    } catch (const FileError&) {
        Messages::plain(this, ArchiveTexts::accessFailure());
        return;
    }
    lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene %1").arg(rowCount()) + m_countEnd);
    panContainer->show();
    panAvvio->hide();
    // The find box starts empty and takes focus on the results panel.
    txtTrova->clear();
    txtTrova->setFocus();
}
