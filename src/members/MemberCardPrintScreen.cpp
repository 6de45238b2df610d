/*
 * Builds the member card page once per screen and fills it from the editor at print time. The
 * template is an A4 portrait page with one band, holding a blue title bar, a large picture area
 * and a grid of boxes; each box is a blue caption strip above a framed white value memo. Each time
 * the screen is shown, the photo from the editor's imgFoto label is copied into the hidden
 * imgLogo, or the euro stand-by picture in imgTemp is used instead. fillAndPrepare copies imgLogo
 * into the template picture and the trimmed text of each kFilled editor control into the memo of
 * the same name. It relies on the screen having been shown first, since the constructor gives
 * imgLogo no pixmap.
 */
#include "MemberCardPrintScreen.h"

#include "ScreenLook.h"
#include "TextRules.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor kRoyalBlue(0x41, 0x69, 0xE1);
const QString kPage = QStringLiteral("Pagina");

// One caption and value pair, in millimetres: top, left and width of the box. name is the value
// memo's name, and the caption memo takes the same name with "tit" in place of its first three
// characters.
struct Box {
    double top;
    double left;
    double width;
    const char16_t* caption;
    const char* name;
};

// The field grid, row by row: rows 14 mm apart, boxes 2 mm apart.
const Box kBoxes[] = {
    {153, 1, 58, u"LUOGO DI NASCITA", "txtLuogoNasc"},
    {153, 61, 32, u"DATA DI NASCITA", "txtDataNasc"},
    {153, 95, 16, u"SESSO", "txtSesso"},
    {153, 113, 76, u"INDIRIZZO", "txtIndirizzo"},
    {167, 1, 58, u"CITTA'", "txtCitta"},
    {167, 61, 32, u"CAP", "txtCap"},
    {167, 95, 45, u"NAZIONE", "txtNazione"},
    {167, 142, 47, u"CODICE FISCALE", "txtCodFisc"},
    {181, 1, 110, u"CORSI DI BALLO FREQUENTATI", "txtStudio"},
    {181, 113, 76, u"LIVELLO DI COMPETENZA", "txtEnte"},
    {195, 1, 92, u"CITTADINANZA", "txtCittadinanza"},
    {195, 95, 45, u"PESO IN KG", "txtGruppo"},
    {195, 142, 47, u"STATURA IN CM", "txtProfessione"},
    {209, 1, 62, u"TESSERA N.", "txtTessera"},
    {209, 65, 28, u"QUOTA: €", "txtQuota"},
    {209, 95, 45, u"DATA DI RILASCIO", "txtInizioTes"},
    {209, 142, 47, u"DATA DI SCADENZA", "txtFineTes"},
    {223, 1, 92, u"E-MAIL", "txtEmail"},
    {223, 95, 45, u"TEL. CASA", "txtTel"},
    {223, 142, 47, u"TEL. CELLULARE", "txtCel"},
    {237, 1, 92, u"PARTNER DI BALLO", "txtArmi"},
    {237, 95, 94, u"LUOGO DI NASCITA", "txtPorto"},
    {251, 1, 45, u"DATA DI NASCITA", "txtInizioPor"},
    {251, 48, 141, u"INDIRIZZO", "txtFinePor"},
    {265, 1, 188, u"NOTE", "txtNote"},
};

// The memos filled from the editor, in filling order.
const char* const kFilled[] = {
    "txtTiratore", "txtSesso",     "txtDataNasc", "txtCittadinanza", "txtLuogoNasc", "txtIndirizzo",
    "txtCitta",    "txtCap",       "txtNazione",  "txtCodFisc",      "txtGruppo",    "txtProfessione",
    "txtStudio",   "txtEnte",      "txtEmail",    "txtTel",          "txtCel",       "txtTessera",
    "txtQuota",    "txtInizioTes", "txtFineTes",  "txtArmi",         "txtPorto",     "txtInizioPor",
    "txtFinePor",  "txtNote"};

// Every text on the page uses Arial; only the size and weight change.
QFont arial(int pointSize, bool bold = false) {
    return ScreenLook::font(QStringLiteral("Arial"), pointSize, bold);
}

// Every row of the grid ends at 189 mm: for example 1 + 188, 113 + 76 and 142 + 47. The title bar
// and the picture area share that width.
std::unique_ptr<ReportTemplate> memberCardTemplate() {
    auto page = std::make_unique<ReportTemplate>(QStringLiteral("Scheda Iscritto"), QPageSize::A4,
                                                 QPageLayout::Portrait, 10);
    // A single band as tall as the page area, so the whole card fits on one page.
    page->addBand(kPage, page->areaSize().height());

    page->addRectangle(kPage, QRectF(1, 1, 188, 8), kRoyalBlue).name = QStringLiteral("shpTitolo");
    // The title memo is txtTiratore, the first entry in kFilled, so the member's name replaces
    // "Nome" when the page is filled.
    ReportObject& title = page->addMemo(kPage, QStringLiteral("txtTiratore"), QRectF(2, 2.2, 186, 6),
                                        arial(12), QStringLiteral("Nome"));
    title.color = Qt::white;
    title.alignment = Qt::AlignCenter;

    // The picture area runs from 11 mm to 151 mm, just above the first grid row at 153 mm.
    page->addPicture(kPage, QStringLiteral("imgLogo"), QRectF(1, 11, 188, 140));

    for (const Box& box : kBoxes) {
        const QString name = QString::fromLatin1(box.name);
        // The caption strip is 4.8 mm high and the value memo starts at top + 5 and is 6 mm high.
        // Each box therefore uses 11 mm of its 14 mm row and leaves a 3 mm gap.
        page->addRectangle(kPage, QRectF(box.left, box.top, box.width, 4.8), kRoyalBlue);
        // For example, "txtLuogoNasc" gives the caption memo "titLuogoNasc".
        ReportObject& caption = page->addMemo(kPage, QStringLiteral("tit") + name.mid(3),
                                              QRectF(box.left, box.top, box.width, 4.8), arial(8, true),
                                              QString::fromUtf16(box.caption));
        caption.color = Qt::white;
        caption.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        caption.inset = 1;
        ReportObject& value =
            page->addMemo(kPage, name, QRectF(box.left, box.top + 5, box.width, 6), arial(8), QString());
        value.background = Qt::white;
        value.frame = true;
        // Only the 16 mm wide txtSesso value is centred; every other value is left-aligned.
        value.alignment =
            (name == QLatin1String("txtSesso") ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        value.inset = 1;
    }
    return page;
}

// The stand-by picture: a euro sign.
QPixmap standByPicture() {
    QPixmap picture(297, 184);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kRoyalBlue);
    painter.setFont(arial(96, true));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("€"));
    return picture;
}

} // namespace

// The template is built here, once for each screen. Both labels stay hidden: they only hold
// pictures for FormShow and fillAndPrepare.
MemberCardPrintScreen::MemberCardPrintScreen(QWidget* editor, Mode mode)
    : PrintConfirmDialog(editor, mode, 364, QStringLiteral("Stampa"),
                         QStringLiteral("Si consiglia di ridurre le dimensioni della foto.")),
      m_editor(editor), m_template(memberCardTemplate()) {
    imgTemp = new QLabel(this);
    imgTemp->setObjectName(QStringLiteral("imgTemp"));
    imgTemp->setPixmap(standByPicture());
    imgTemp->hide();
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->hide();
}

MemberCardPrintScreen::~MemberCardPrintScreen() = default;

void MemberCardPrintScreen::showEvent(QShowEvent* event) {
    // The photo is read again on every show, so a photo changed in the editor since the last show
    // still reaches the page.
    PrintConfirmDialog::showEvent(event);
    FormShow();
}

// The photo as the editor shows it, saved or not.
void MemberCardPrintScreen::FormShow() {
    // With no editor, or no imgFoto label in it, the stand-by picture is used.
    const auto* photo = m_editor ? m_editor->findChild<QLabel*>(QStringLiteral("imgFoto")) : nullptr;
    const QPixmap shown = photo ? photo->pixmap() : QPixmap();
    imgLogo->setPixmap(shown.isNull() ? imgTemp->pixmap() : shown);
}

const PreparedReport& MemberCardPrintScreen::fillAndPrepare() {
    ReportTemplate& page = repDocumento();
    // The orientation is set to portrait again before every fill.
    page.setFirstPageOrientation(QPageLayout::Portrait);
    page.picture(QStringLiteral("imgLogo")).setPicture(imgLogo->pixmap().toImage());
    for (const char* name : kFilled) {
        const QString memo = QString::fromLatin1(name);
        // Every name in kFilled matches a memo built by memberCardTemplate: the title memo or one
        // of the kBoxes values.
        page.memo(memo).setText(TextRules::trimmed(controlText(m_editor, memo)));
    }
    return page.prepare();
}
