/*
 * Builds and runs the member card editor: a toolbar, a photo area, 26 card fields, a medical
 * certificate date and a privacy menu on a fixed panel, with a status line below. FieldRules owns
 * each field's limit, look, keys and Enter order. CardEditing owns new, duplicate, save and
 * navigation over the archive, calling back into showCard, cardOnScreen, clearCard and the photo
 * and certificate hooks. The editor registers itself with CallerTargets, which lets the find,
 * summary and attachment screens send cards and attachments back.
 */
#include "TfrmTiratori.h"

#include "CardEditing.h"
#include "CertificateDates.h"
#include "FeeRule.h"
#include "FieldRules.h"
#include "HintLine.h"
#include "ImageButtons.h"
#include "MemberArchive.h"
#include "MemberPhotoArea.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "TMisc.h"
#include "TextRules.h"
#include "TfrmAllegaCartella.h"
#include "TfrmAnteprimaTiratori.h"
#include "TfrmCodFisc.h"
#include "TfrmExpTiratori.h"
#include "TfrmGuida.h"
#include "TfrmImc.h"
#include "TfrmPartitaIva.h"
#include "TfrmRiepSenzaPartner.h"
#include "TfrmStampaTiratori.h"
#include "TfrmTessereScadute.h"
#include "TfrmTrovaTiratori.h"
#include "VatNumber.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize kPanelSize{1010, 696};
// Both photo labels get this size at the same point, so the photo covers the white background
// exactly.
constexpr QSize kPhotoSize{307, 394};
const QColor kPhotoFrame{0xE0, 0xE9, 0xF1};

using ScreenLook::whitePanel;

// Used twice, to register the date field with CallerTargets and as the certificate rule's
// pickerToken, so both uses always share the same token.
const QString kCertificateToken = QStringLiteral("tiratori_scadcertificato");

// A white panel recoloured through its Window palette role, used for the frames of the photo and
// its buttons.
QWidget* filledRectangle(QWidget* parent, const QString& name, const QRect& place, const QColor& colour) {
    auto* shape = whitePanel(parent, name, place);
    QPalette p = shape->palette();
    p.setColor(QPalette::Window, colour);
    shape->setPalette(p);
    return shape;
}

} // namespace

TfrmTiratori::TfrmTiratori(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmTiratori"));
    setWindowTitle(QStringLiteral(" Velvanta - Archivio Iscritti"));
    ScreenLook::setStandardBackground(this);

    // The area takes all the spare height with stretch 1, so the status line below keeps its 28
    // pixels.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("panSfondo"));
    column->addWidget(area, 1);
    // Every control of the editor is placed in the coordinates of this fixed 1010×696 panel.
    QWidget* panel = ScreenLook::centredPanel(area, kPanelSize, QStringLiteral("panMain"));

    // The status line: HintLine writes the button hints here, and it starts with the ready
    // message.
    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(ScreenLook::font(QStringLiteral("Tahoma"), 12));
    panInfo->setFixedHeight(28);
    panInfo->setContentsMargins(10, 0, 10, 0);
    panInfo->setAutoFillBackground(true);
    QPalette bar = panInfo->palette();
    bar.setColor(QPalette::Window, ScreenLook::kSteelBlue);
    bar.setColor(QPalette::WindowText, Qt::white);
    panInfo->setPalette(bar);
    column->addWidget(panInfo);

    // The order of building matters. installRules needs every field, installEditing needs m_rules
    // and lblPosizione, and installHints needs the buttons and panels it names.
    buildToolbar(panel);
    QWidget* work = whitePanel(panel, QStringLiteral("panLavoro"), QRect(10, 76, 990, 610));
    buildPhotoArea(panel);
    buildFields(panel);
    buildCertificate(panel);
    buildPrivacyMenu(panel);
    installRules();
    installEditing();
    installHints(panel);
    work->lower(); // the white work area lies behind the photo area and the fields

    connect(cmdNuovo, &QToolButton::clicked, this, &TfrmTiratori::cmdNuovoClick);
    connect(cmdDuplica, &QToolButton::clicked, this, &TfrmTiratori::cmdDuplicaClick);
    connect(cmdSalva, &QToolButton::clicked, this, &TfrmTiratori::cmdSalvaClick);
    connect(cmdTrova, &QToolButton::clicked, this, &TfrmTiratori::cmdTrovaClick);
    connect(cmdFile, &QToolButton::clicked, this, &TfrmTiratori::cmdFileClick);
    connect(cmdAnteprima, &QToolButton::clicked, this, &TfrmTiratori::cmdAnteprimaClick);
    connect(cmdStampa, &QToolButton::clicked, this, &TfrmTiratori::cmdStampaClick);
    connect(cmdPrimo, &QToolButton::clicked, this, &TfrmTiratori::cmdPrimoClick);
    connect(cmdIndietro, &QToolButton::clicked, this, &TfrmTiratori::cmdIndietroClick);
    connect(cmdAvanti, &QToolButton::clicked, this, &TfrmTiratori::cmdAvantiClick);
    connect(cmdUltimo, &QToolButton::clicked, this, &TfrmTiratori::cmdUltimoClick);
    connect(cmdSenzaPartner, &QToolButton::clicked, this, &TfrmTiratori::cmdSenzaPartnerClick);
    connect(cmdScadute, &QToolButton::clicked, this, &TfrmTiratori::cmdScaduteClick);
    connect(cmdEsporta, &QToolButton::clicked, this, &TfrmTiratori::cmdEsportaClick);
    connect(cmdGuida, &QToolButton::clicked, this, &TfrmTiratori::cmdGuidaClick);
    connect(cmdEsci, &QToolButton::clicked, this, &QWidget::close);
    connect(btnCodFisc, &QToolButton::clicked, this, &TfrmTiratori::btnCodFiscClick);
    connect(btnEmail, &QToolButton::clicked, this, &TfrmTiratori::btnEmailClick);
    connect(btnIMC, &QToolButton::clicked, this, &TfrmTiratori::btnIMCClick);
    connect(btnCaricaFoto, &QToolButton::clicked, this, &TfrmTiratori::btnCaricaFotoClick);
    connect(btnWebcam, &QToolButton::clicked, this, &TfrmTiratori::btnWebcamClick);
    connect(btnSalvaFoto, &QToolButton::clicked, this, &TfrmTiratori::btnSalvaFotoClick);
    connect(btnCancFoto, &QToolButton::clicked, this, &TfrmTiratori::btnCancFotoClick);
    connect(btnZoomFoto, &QToolButton::clicked, this, &TfrmTiratori::btnZoomFotoClick);

    // Registered only once every field exists. The find, summary and attachment screens reach this
    // editor through CallerTargets, and the date pickers reach the three date fields by their
    // tokens.
    CallerTargets::setMemberCard(this);
    CallerTargets::registerDateField(QStringLiteral("tiratori_iniziotes"), txtInizioTes);
    CallerTargets::registerDateField(QStringLiteral("tiratori_finetes"), txtFineTes);
    CallerTargets::registerDateField(kCertificateToken, txtScadCertificato);
}

TfrmTiratori::~TfrmTiratori() {
    // The field rules go first: the focus leaving the fields while QWidget tears down must not
    // run the rules of a screen that is no longer there.
    delete m_rules;
    m_rules = nullptr;
    // Unregisters only while this editor is still the registered card, so a different registration
    // is left alone.
    if (CallerTargets::memberCard() == this)
        CallerTargets::setMemberCard(nullptr);
}

// ---- Construction -------------------------------------------------------------------------

void TfrmTiratori::buildToolbar(QWidget* panel) {
    constexpr int kButton = 44, kGap = 2, kPad = 6, kTop = 8, kHeight = 60;
    int x = 10;
    int group = 0;
    // One white panel per group; the items are buttons, or the position label (nullptr art).
    auto addGroup = [&](std::initializer_list<std::pair<const char*, QToolButton**>> items) {
        // Each group is 2·kPad − kGap wide, plus kButton + kGap per button and 100 + kGap for the
        // position label. Example: the first group, with five buttons, is 10 + 5·46 = 240 wide, so
        // the next group starts at 10 + 240 + 8 = 258.
        int width = 2 * kPad - kGap;
        for (const auto& item : items)
            width += (item.second ? kButton : 100) + kGap;
        QWidget* bar =
            whitePanel(panel, QStringLiteral("panBarra%1").arg(++group), QRect(x, kTop, width, kHeight));
        int bx = kPad;
        for (const auto& [name, slot] : items) {
            if (slot) {
                // The art name is "members/" plus the button name without its "cmd" prefix, in
                // lower case: "cmdNuovo" gives "members/nuovo". Buttons sit (60 − 44) / 2 = 8
                // pixels from the top of their panel.
                const QString n = QString::fromLatin1(name);
                *slot = ImageButtons::button(bar, n, QStringLiteral("members/") + n.mid(3).toLower(),
                                             QRect(bx, (kHeight - kButton) / 2, kButton, kButton));
                bx += kButton + kGap;
            } else {
                lblPosizione = new QLabel(bar);
                lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
                lblPosizione->setGeometry(bx, (kHeight - kButton) / 2, 100, kButton);
                lblPosizione->setAlignment(Qt::AlignCenter);
                lblPosizione->setFont(ScreenLook::font(QStringLiteral("Verdana"), 12, true));
                bx += 100 + kGap;
            }
        }
        x += width + 8;
    };
    addGroup({{"cmdNuovo", &cmdNuovo},
              {"cmdDuplica", &cmdDuplica},
              {"cmdSalva", &cmdSalva},
              {"cmdTrova", &cmdTrova},
              {"cmdFile", &cmdFile}});
    addGroup({{"cmdAnteprima", &cmdAnteprima}, {"cmdStampa", &cmdStampa}});
    // The position label sits between Indietro and Avanti. It is the one nullptr item, so
    // lblPosizione is created only once, here.
    addGroup({{"cmdPrimo", &cmdPrimo},
              {"cmdIndietro", &cmdIndietro},
              {"lblPosizione", nullptr},
              {"cmdAvanti", &cmdAvanti},
              {"cmdUltimo", &cmdUltimo}});
    addGroup({{"cmdSenzaPartner", &cmdSenzaPartner}});
    addGroup({{"cmdScadute", &cmdScadute}});
    addGroup({{"cmdEsporta", &cmdEsporta}});
    addGroup({{"cmdGuida", &cmdGuida}, {"cmdEsci", &cmdEsci}});
}

// The caption is 16 pixels tall, directly above the 26-pixel field. Its name swaps the
// three-letter prefix for "lbl", so "txtCap" gets "lblCap".
QLineEdit* TfrmTiratori::addField(QWidget* parent, const QString& name, const QString& label, int x, int y,
                                  int width) {
    auto* caption = new QLabel(label, parent);
    caption->setObjectName(QStringLiteral("lbl") + name.mid(3));
    caption->setGeometry(x, y, width, 16);
    caption->setFont(ScreenLook::font(QStringLiteral("Verdana"), 8, true));
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(x, y + 16, width, 26);
    field->setFont(ScreenLook::font(QStringLiteral("Verdana"), 12, true));
    return field;
}

void TfrmTiratori::buildFields(QWidget* panel) {
    auto* header = new QLabel(panel);
    header->setObjectName(QStringLiteral("imgIntestazione"));
    header->setGeometry(380, 92, 600, 44);
    header->setPixmap(QIcon(QStringLiteral(":/art/members/intestazione.svg")).pixmap(600, 44));

    int y = 140;
    // 16 for the caption plus 26 for the field leaves 2 pixels between rows.
    constexpr int kRow = 44;
    txtTiratore = addField(panel, "txtTiratore", "Cognome e nome:", 380, y, 380);
    txtSesso = addField(panel, "txtSesso", "Sesso:", 770, y, 50);
    txtDataNasc = addField(panel, "txtDataNasc", "Data nascita:", 830, y, 150);
    y += kRow;
    txtCittadinanza = addField(panel, "txtCittadinanza", "Cittadinanza:", 380, y, 290);
    txtLuogoNasc = addField(panel, "txtLuogoNasc", "Luogo nascita:", 680, y, 300);
    y += kRow;
    txtIndirizzo = addField(panel, "txtIndirizzo", "Indirizzo residenza:", 380, y, 600);
    y += kRow;
    txtCitta = addField(panel, "txtCitta", "Città:", 380, y, 290);
    txtCap = addField(panel, "txtCap", "CAP:", 680, y, 100);
    txtNazione = addField(panel, "txtNazione", "Nazione:", 790, y, 190);
    y += kRow;
    txtCodFisc = addField(panel, "txtCodFisc", "Codice fiscale:", 380, y, 220);
    // A 30-pixel button at y + 14 overlaps the 26-pixel field at y + 16 by 2 pixels above and
    // below, so it lines up with the field and not with the caption.
    btnCodFisc = ImageButtons::button(panel, QStringLiteral("btnCodFisc"), QStringLiteral("members/codfisc"),
                                      QRect(604, y + 14, 30, 30));
    txtGruppo = addField(panel, "txtGruppo", "Peso in kg:", 660, y, 100);
    txtProfessione = addField(panel, "txtProfessione", "Statura in cm:", 770, y, 100);
    btnIMC = ImageButtons::button(panel, QStringLiteral("btnIMC"), QStringLiteral("members/imc"),
                                  QRect(874, y + 14, 30, 30));
    y += kRow;
    txtStudio = addField(panel, "txtStudio", "Corsi di ballo frequentati:", 380, y, 600);
    y += kRow;
    txtEnte = addField(panel, "txtEnte", "Livello di competenza:", 380, y, 290);
    txtEmail = addField(panel, "txtEmail", "E-mail:", 680, y, 266);
    btnEmail = ImageButtons::button(panel, QStringLiteral("btnEmail"), QStringLiteral("members/email"),
                                    QRect(950, y + 14, 30, 30));
    y += kRow;
    txtTel = addField(panel, "txtTel", "Tel. casa:", 380, y, 190);
    txtCel = addField(panel, "txtCel", "Tel. cellulare:", 580, y, 190);
    txtTessera = addField(panel, "txtTessera", "Tessera n.", 780, y, 200);
    y += kRow;
    txtQuota = addField(panel, "txtQuota", "Quota: €", 380, y, 190);
    txtInizioTes = addField(panel, "txtInizioTes", "Data rilascio:", 580, y, 190);
    txtFineTes = addField(panel, "txtFineTes", "Data scadenza:", 780, y, 200);
    y += kRow;
    txtArmi = addField(panel, "txtArmi", "Partner di ballo:", 380, y, 290);
    txtPorto = addField(panel, "txtPorto", "Luogo di nascita:", 680, y, 300);
    y += kRow;
    txtInizioPor = addField(panel, "txtInizioPor", "Data di nascita:", 380, y, 150);
    txtFinePor = addField(panel, "txtFinePor", "Indirizzo:", 540, y, 440);
    y += kRow;
    txtNote = addField(panel, "txtNote", "Note:", 380, y, 600);

    txtSesso->setAlignment(Qt::AlignCenter);
    txtQuota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Tab follows cardFields(), which is also the order in which showCard and cardOnScreen map
    // fields to the record.
    const auto fields = cardFields();
    for (size_t i = 0; i + 1 < fields.size(); ++i)
        setTabOrder(fields[i], fields[i + 1]);

    // These six labels hold the card's attachment names and descriptions. They are never shown,
    // but showCard and cardOnScreen read and write them with the fields.
    const char* const names[] = {"lblFile01", "lblFile02", "lblFile03",
                                 "lblDesc01", "lblDesc02", "lblDesc03"};
    QLabel** const targets[] = {&lblFile01, &lblFile02, &lblFile03, &lblDesc01, &lblDesc02, &lblDesc03};
    for (int i = 0; i < 6; ++i) {
        *targets[i] = new QLabel(panel);
        (*targets[i])->setObjectName(QString::fromLatin1(names[i]));
        (*targets[i])->hide();
    }

    // Out of sight but able to hold the focus (a hidden widget could not).
    btnFocus = new QPushButton(panel);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setGeometry(0, 0, 1, 1);
    btnFocus->setFlat(true);
    btnFocus->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    // ClickFocus keeps the Tab key from ever landing on this 1-pixel button.
    btnFocus->setFocusPolicy(Qt::ClickFocus);
}

void TfrmTiratori::buildPhotoArea(QWidget* panel) {
    // The frame surrounds the photo by 8 pixels on the top, left and bottom, and by 9 on the
    // right.
    shpFoto = filledRectangle(panel, QStringLiteral("shpFoto"), QRect(30, 94, 324, 410), kPhotoFrame);
    imgBianco = new QLabel(panel);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setGeometry(QRect(QPoint(38, 102), kPhotoSize));
    imgFoto = new QLabel(panel);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(QRect(QPoint(38, 102), kPhotoSize));
    // imgFoto is created after imgBianco, so it lies above it. MemberPhotoArea drives both labels.
    m_photo = new MemberPhotoArea(this, imgFoto, imgBianco);

    bkgPulsantiFoto =
        filledRectangle(panel, QStringLiteral("bkgPulsantiFoto"), QRect(30, 515, 324, 56), kPhotoFrame);
    btnCaricaFoto = ImageButtons::button(panel, QStringLiteral("btnCaricaFoto"),
                                         QStringLiteral("members/caricafoto"), QRect(38, 523, 108, 40));
    btnWebcam = ImageButtons::button(panel, QStringLiteral("btnWebcam"), QStringLiteral("members/webcam"),
                                     QRect(154, 523, 42, 40));
    btnSalvaFoto = ImageButtons::button(panel, QStringLiteral("btnSalvaFoto"),
                                        QStringLiteral("members/salvafoto"), QRect(204, 523, 42, 40));
    btnCancFoto = ImageButtons::button(panel, QStringLiteral("btnCancFoto"),
                                       QStringLiteral("members/cancfoto"), QRect(254, 523, 42, 40));
    btnZoomFoto = ImageButtons::button(panel, QStringLiteral("btnZoomFoto"),
                                       QStringLiteral("members/zoomfoto"), QRect(304, 523, 42, 40));
}

// At the right end of the card's header strip, clear of every field.
void TfrmTiratori::buildPrivacyMenu(QWidget* panel) {
    cmdPrivacy = ImageButtons::button(panel, QStringLiteral("cmdPrivacy"), QStringLiteral("members/privacy"),
                                      QRect(944, 98, 32, 32));
    cmdPrivacy->setToolTip(QStringLiteral("Protezione dei dati del socio."));
    cmdPrivacy->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(cmdPrivacy);
    menu->setObjectName(QStringLiteral("mnuPrivacy"));
    actEsportaDati = menu->addAction(QStringLiteral("Esporta tutti i dati del socio..."));
    actEsportaDati->setObjectName(QStringLiteral("actEsportaDati"));
    actAnonimizza = menu->addAction(QStringLiteral("Anonimizza socio..."));
    actAnonimizza->setObjectName(QStringLiteral("actAnonimizza"));
    menu->addSeparator();
    actSociCessati = menu->addAction(QStringLiteral("Soci cessati..."));
    actSociCessati->setObjectName(QStringLiteral("actSociCessati"));
    cmdPrivacy->setMenu(menu);
    // A stored card is one with a position.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // Checked each time the menu opens, so the two actions follow the card on screen. Soci
        // cessati stays enabled whatever is shown.
        const bool stored = !TextRules::trimmed(lblPosizione->text()).isEmpty();
        actEsportaDati->setEnabled(stored);
        actAnonimizza->setEnabled(stored);
    });
}

// In the free area under the photo tools, level with the last rows of the card, after the card's
// own controls in the keyboard order.
void TfrmTiratori::buildCertificate(QWidget* panel) {
    // Built with a width of 324 and then narrowed to 150, so the long caption keeps the full 324
    // pixels while the date field stays short.
    txtScadCertificato = addField(panel, QStringLiteral("txtScadCertificato"),
                                  QStringLiteral("Scadenza certificato medico:"), 30, 580, 324);
    txtScadCertificato->resize(150, txtScadCertificato->height());
    lblStatoCertificato = new QLabel(panel);
    lblStatoCertificato->setObjectName(QStringLiteral("lblStatoCertificato"));
    // Starts 4 pixels below the date field (596 + 26 = 622) and word-wraps whatever status text
    // showCertificate gives it.
    lblStatoCertificato->setGeometry(30, 626, 324, 52);
    lblStatoCertificato->setFont(ScreenLook::font(QStringLiteral("Verdana"), 8));
    lblStatoCertificato->setWordWrap(true);
    lblStatoCertificato->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TfrmTiratori::installRules() {
    using Keys = FieldRules::Keys;
    using Typing = FieldRules::Typing;
    constexpr auto Beige = FieldRules::Look::Beige; // the fields Save requires
    constexpr auto Blue = FieldRules::Look::LightBlue;
    const auto field = [](QLineEdit* f, int limit, FieldRules::Look look, Keys keys = Keys::Any,
                          Typing typing = Typing::AsTyped) {
        FieldRules::Rule rule;
        rule.field = f;
        rule.limit = limit;
        rule.look = look;
        rule.keys = keys;
        rule.typing = typing;
        return rule;
    };
    // The rules follow the order of cardFields(). Beige marks the seven fields that installEditing
    // lists as required.
    std::vector<FieldRules::Rule> rules = {
        field(txtTiratore, 50, Beige),
        field(txtSesso, 1, Blue, Keys::Any, Typing::UpperTrimmed),
        field(txtDataNasc, 10, Blue),
        field(txtCittadinanza, 50, Blue),
        field(txtLuogoNasc, 50, Blue),
        field(txtIndirizzo, 120, Blue),
        field(txtCitta, 50, Blue),
        field(txtCap, 10, Blue),
        field(txtNazione, 50, Blue),
        field(txtCodFisc, 16, Blue, Keys::Any, Typing::UpperTrimmed),
        field(txtGruppo, 8, Blue, Keys::Digits),
        field(txtProfessione, 8, Blue, Keys::Digits),
        field(txtStudio, 120, Beige),
        field(txtEnte, 120, Blue),
        field(txtEmail, 50, Blue, Keys::Any, Typing::Trimmed),
        field(txtTel, 30, Blue),
        field(txtCel, 30, Beige, Keys::Digits),
        field(txtTessera, 50, Beige),
        field(txtQuota, 50, Beige, Keys::DigitsAndComma),
        field(txtInizioTes, 10, Beige, Keys::DatePicker),
        field(txtFineTes, 10, Beige, Keys::DatePicker),
        field(txtArmi, 50, Blue),
        field(txtPorto, 50, Blue),
        field(txtInizioPor, 10, Blue),
        field(txtFinePor, 250, Blue),
        field(txtNote, 250, Blue),
    };
    // The field must be one of the rules, since find_if returns end() otherwise. The three fields
    // looked up below are all in the list.
    const auto ruleOf = [&rules](const QLineEdit* f) -> FieldRules::Rule& {
        return *std::find_if(rules.begin(), rules.end(),
                             [f](const FieldRules::Rule& r) { return r.field == f; });
    };
    // Leaving Quota rewrites its text through FeeRule::feeText.
    ruleOf(txtQuota).onLeave = [this] { txtQuotaExit(); };
    // These tokens match the ones the constructor registers for the two card date fields.
    ruleOf(txtInizioTes).pickerToken = QStringLiteral("tiratori_iniziotes");
    ruleOf(txtFineTes).pickerToken = QStringLiteral("tiratori_finetes");
    // Only the 26 card rules go through enterInOrder. The returned vector replaces the old one.
    rules = FieldRules::enterInOrder(std::move(rules));
    // Enter from the certificate date goes back to the first field; the card's own Enter order
    // stays as it is.
    FieldRules::Rule certificate = field(txtScadCertificato, 10, Blue, Keys::DatePicker);
    certificate.pickerToken = kCertificateToken;
    certificate.enter = txtTiratore;
    rules.push_back(certificate);
    // m_rules gets every rule, the certificate included. The editor deletes it first in its
    // destructor.
    m_rules = new FieldRules(this, std::move(rules));
}

void TfrmTiratori::installEditing() {
    const auto required = [](QLineEdit* field, const char* warning) {
        return CardEditing::Required{field, QString::fromUtf8(warning)};
    };
    CardEditing::Setup setup;
    setup.position = lblPosizione;
    setup.focusButton = btnFocus;
    setup.trimField = txtTiratore;
    setup.rules = m_rules;
    // Each entry pairs a required field with the warning CardEditing shows for it. These are the
    // seven beige fields of installRules, in the same order.
    setup.required = {
        required(txtTiratore,
                 "Attenzione: per salvare la scheda è necessario indicare cognome e nome dell'iscritto."),
        required(txtStudio, "Attenzione: per salvare la scheda è necessario indicare i corsi di ballo "
                            "frequentati dell'iscritto."),
        required(
            txtCel,
            "Attenzione: per salvare la scheda è necessario indicare il numero di cellulare dell'iscritto."),
        required(
            txtTessera,
            "Attenzione: per salvare la scheda è necessario indicare il numero di tessera dell'iscritto."),
        required(txtQuota, "Attenzione: per salvare la scheda è necessario indicare la quota versata "
                           "dall'iscritto."),
        required(
            txtInizioTes,
            "Attenzione: per salvare la scheda è necessario indicare la data di rilascio della tessera."),
        required(
            txtFineTes,
            "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della tessera."),
    };
    setup.saveFailure = Messages::Kind::Error;
    // CardEditing receives the archive path function and the fixed record size, so it can read and
    // write cards by position. show and cardOnScreen convert between raw bytes and
    // TSchedaIscritto.
    setup.archivePath = &MemberArchive::path;
    setup.recordSize = MemberRecord::kSize;
    setup.show = [this](const char* record, qint64 position) {
        showCard(MemberRecord::decode(record), position);
    };
    // The card is taken as the widgets show it, attachment labels included, and encoded into the
    // raw record layout.
    setup.cardOnScreen = [this] { return MemberRecord::encode(cardOnScreen()); };
    setup.clear = [this] { clearCard(); };
    // A copy has no attachments, no photo and no certificate of its own.
    setup.duplicate = [this] {
        for (QLabel* label : attachmentLabels())
            label->clear();
        showPlaceholderPhoto();
        clearCertificate();
        txtTiratore->setFocus();
    };
    // The photo file is named after the position: read once the archive is closed, written once
    // the card is on disk and before the confirmation.
    setup.afterShow = [this] {
        readPhotoFile();
        // The certificate is looked up by the position CardEditing holds, which is why it runs
        // after the card is shown.
        showCertificate();
    };
    setup.afterSave = [this] {
        writePhotoFile();
        // The certificate is stored only after the photo, and both come after the card is on disk.
        storeCertificate();
    };
    m_editing = new CardEditing(this, std::move(setup));
}

void TfrmTiratori::installHints(QWidget* panel) {
    const std::pair<QWidget*, const char*> hints[] = {
        {cmdNuovo, "Prepara la schermata per l'inserimento di una nuova scheda."},
        {cmdDuplica,
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {cmdSalva, "Salva la scheda in archivio."},
        {cmdTrova, "Trova schede in archivio."},
        {cmdFile, "Allega file alla scheda."},
        {cmdAnteprima, "Visualizza l'anteprima di stampa della scheda."},
        {cmdStampa, "Stampa la scheda."},
        {cmdPrimo, "Visualizza la prima scheda in archivio."},
        {cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {cmdSenzaPartner, "Visualizza il riepilogo degli iscritti senza partner di ballo."},
        {cmdScadute, "Visualizza il riepilogo delle tessere scadute."},
        {cmdEsporta, "Esporta l'archivio in un file di Microsoft Excel."},
        {cmdGuida, "Visualizza la pagina della guida sensibile al contesto."},
        {cmdEsci, "Esci da questa schermata di lavoro."},
        {btnEmail, "Invia una e-mail all'indirizzo indicato."},
        {btnCodFisc, "Controlla il codice fiscale."},
        {btnIMC, "Calcola l'indice di massa corporea in base al peso e alla statura."},
        {btnCaricaFoto, "Carica una foto esistente."},
        {btnWebcam, "Cattura la foto con una webcam."},
        {btnSalvaFoto, "Salva la foto su disco."},
        {btnCancFoto, "Cancella la foto."},
        {btnZoomFoto, "Visualizza la foto nelle sue dimensioni reali."},
    };
    // Hovering a button writes its hint into panInfo through HintLine.
    for (const auto& [button, hint] : hints)
        HintLine::setHint(button, panInfo, QString::fromUtf8(hint));

    // Each of these background areas is handed to HintLine::clearOver with the status line. The
    // toolbar panels are added below by name.
    QList<QWidget*> background = {this,
                                  panel->parentWidget(),
                                  panel,
                                  shpFoto,
                                  imgFoto,
                                  bkgPulsantiFoto,
                                  panel->findChild<QWidget*>(QStringLiteral("panLavoro"))};
    // A single digit matches all seven group panels, panBarra1 to panBarra7, built in
    // buildToolbar.
    for (QWidget* bar : panel->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^panBarra\\d$"))))
        background.append(bar);
    for (QWidget* area : background)
        HintLine::clearOver(area, panInfo);
}

// Index i is read and written as MemberRecord::Field(i), so this order must follow the field
// enumeration from 0 to 25.
std::array<QLineEdit*, 26> TfrmTiratori::cardFields() const {
    return {txtTiratore, txtSesso,   txtDataNasc,  txtCittadinanza, txtLuogoNasc,   txtIndirizzo, txtCitta,
            txtCap,      txtNazione, txtCodFisc,   txtGruppo,       txtProfessione, txtStudio,    txtEnte,
            txtEmail,    txtTel,     txtCel,       txtTessera,      txtQuota,       txtInizioTes, txtFineTes,
            txtArmi,     txtPorto,   txtInizioPor, txtFinePor,      txtNote};
}

// Index i is stored as Field(File01 + i): the three names come first, then the three descriptions.
std::array<QLabel*, 6> TfrmTiratori::attachmentLabels() const {
    return {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03};
}

// ---- Card operations ----------------------------------------------------------------------

void TfrmTiratori::clearCard() {
    // Text goes through showText so that each field's rule sees the change. Quota is then set
    // directly to "0,00", the fee of a blank card.
    for (QLineEdit* field : cardFields())
        m_rules->showText(field, QString());
    txtQuota->setText(QStringLiteral("0,00"));
    for (QLabel* label : attachmentLabels())
        label->clear();
    showPlaceholderPhoto();
    clearCertificate();
    txtTiratore->setFocus();
}

void TfrmTiratori::showCard(const TSchedaIscritto& record, qint64 position) {
    const auto fields = cardFields();
    // Field i gets record field i, through the rules as in clearCard.
    for (int i = 0; i < int(fields.size()); ++i)
        m_rules->showText(fields[i], record.value(MemberRecord::Field(i)));
    const auto labels = attachmentLabels();
    for (int i = 0; i < int(labels.size()); ++i)
        labels[i]->setText(record.value(MemberRecord::Field(MemberRecord::File01 + i)));
    // The position goes into lblPosizione, the label CardEditing was given and the privacy menu
    // tests.
    lblPosizione->setText(QString::number(position));
}

TSchedaIscritto TfrmTiratori::cardOnScreen() const {
    TSchedaIscritto record;
    const auto fields = cardFields();
    // The texts are taken from the widgets as they stand, untrimmed.
    for (int i = 0; i < int(fields.size()); ++i)
        record.setValue(MemberRecord::Field(i), fields[i]->text());
    const auto labels = attachmentLabels();
    for (int i = 0; i < int(labels.size()); ++i)
        record.setValue(MemberRecord::Field(MemberRecord::File01 + i), labels[i]->text());
    return record;
}

void TfrmTiratori::showMemberCard(qint64 position, const char* record) {
    // Called by the find and summary screens through CallerTargets. The raw card is handed to
    // CardEditing::showFound rather than shown directly.
    m_editing->showFound(position, record);
}

void TfrmTiratori::setMemberPhoto(const QImage& photo) {
    // A photo sent in from another screen only replaces what the photo area shows. The photo file
    // is written in afterSave.
    m_photo->setPhoto(photo);
}

Attachments TfrmTiratori::memberAttachments() const {
    // The values are handed over untrimmed; the attachment dialog trims them when it fills its
    // slots.
    return {{{lblFile01->text(), lblDesc01->text()},
             {lblFile02->text(), lblDesc02->text()},
             {lblFile03->text(), lblDesc03->text()}}};
}

void TfrmTiratori::setMemberAttachments(const Attachments& attachments) {
    QLabel* const files[] = {lblFile01, lblFile02, lblFile03};
    QLabel* const descriptions[] = {lblDesc01, lblDesc02, lblDesc03};
    // Only the hidden labels change. The archive receives the values when the card is next saved,
    // through cardOnScreen.
    for (int i = 0; i < 3; ++i) {
        files[i]->setText(attachments[i].file);
        descriptions[i]->setText(attachments[i].description);
    }
}

// ---- Toolbar -----------------------------------------------------------------------------

void TfrmTiratori::txtQuotaExit() {
    txtQuota->setText(FeeRule::feeText(txtQuota->text()));
}

void TfrmTiratori::cmdNuovoClick() {
    m_editing->newCard();
}

void TfrmTiratori::cmdDuplicaClick() {
    m_editing->duplicate();
}

void TfrmTiratori::cmdSalvaClick() {
    m_editing->save();
}

void TfrmTiratori::cmdPrimoClick() {
    // The four arrows only pick a direction; CardEditing moves to the card and shows it.
    m_editing->move(CardNavigation::Move::First);
}

void TfrmTiratori::cmdIndietroClick() {
    m_editing->move(CardNavigation::Move::Previous);
}

void TfrmTiratori::cmdAvantiClick() {
    m_editing->move(CardNavigation::Move::Next);
}

void TfrmTiratori::cmdUltimoClick() {
    m_editing->move(CardNavigation::Move::Last);
}

void TfrmTiratori::cmdGuidaClick() {
    TfrmGuida::showTopic(this, HelpTopic::Members);
}

void TfrmTiratori::cmdEsportaClick() {
    TfrmExpTiratori::exportArchive(this);
}

void TfrmTiratori::btnEmailClick() {
    // The address is trimmed, prefixed with "mailto:" and quoted for TMisc::Open. An empty field
    // still opens a bare "mailto:".
    TMisc::Open(TMisc::quoted(QStringLiteral("mailto:") + TextRules::trimmed(txtEmail->text())));
}

void TfrmTiratori::cmdTrovaClick() {
    TfrmTrovaTiratori::open(this, QStringLiteral("tiratori"));
}

void TfrmTiratori::cmdSenzaPartnerClick() {
    TfrmRiepSenzaPartner::open(this);
}

void TfrmTiratori::cmdScaduteClick() {
    TfrmTessereScadute::open(this);
}

// The printouts take the card as the editor shows it, saved or not.
void TfrmTiratori::cmdAnteprimaClick() {
    // Both printouts take this editor as their source and run modally on the stack.
    TfrmAnteprimaTiratori screen(this);
    screen.exec();
}

void TfrmTiratori::cmdStampaClick() {
    TfrmStampaTiratori screen(this);
    screen.exec();
}

// ---- Photo and attachments ---------------------------------------------------------------

void TfrmTiratori::cmdFileClick() {
    // The dialog starts from the labels' current values, saved or not. It writes back through
    // setMemberAttachments only on Applica.
    TfrmAllegaCartella::editAttachments(this, memberAttachments());
}

void TfrmTiratori::btnCaricaFotoClick() {
    m_photo->btnCaricaFotoClick();
}

void TfrmTiratori::btnWebcamClick() {
    m_photo->btnWebcamClick();
}

void TfrmTiratori::btnSalvaFotoClick() {
    m_photo->btnSalvaFotoClick();
}

void TfrmTiratori::btnCancFotoClick() {
    m_photo->btnCancFotoClick();
}

void TfrmTiratori::btnZoomFotoClick() {
    m_photo->btnZoomFotoClick();
}

void TfrmTiratori::writePhotoFile() {
    // The file is keyed by the text of lblPosizione, so it can only be written once the save has
    // given the card its position.
    m_photo->writeFile(lblPosizione->text());
}

void TfrmTiratori::readPhotoFile() {
    // Keyed like writePhotoFile, by the position text that showCard has just set.
    m_photo->readFile(lblPosizione->text());
}

void TfrmTiratori::showPlaceholderPhoto() {
    m_photo->showPlaceholder();
}

// ---- Medical certificate -------------------------------------------------------------------

void TfrmTiratori::clearCertificate() {
    // Cleared through the rules like the card fields, together with any status text.
    m_rules->showText(txtScadCertificato, QString());
    lblStatoCertificato->clear();
}

void TfrmTiratori::showCertificate() {
    QString problem;
    // CertificateDates::shown looks up the date by position and fills problem with the status text
    // shown under the field. An empty problem clears the label.
    m_rules->showText(txtScadCertificato, CertificateDates::shown(m_editing->position(), problem));
    lblStatoCertificato->setText(problem);
}

void TfrmTiratori::storeCertificate() {
    // The date is stored under the card's position as typed. A non-empty result is reported in a
    // warning box, and the status label is cleared either way.
    const QString warning = CertificateDates::store(m_editing->position(), txtScadCertificato->text());
    lblStatoCertificato->clear();
    if (!warning.isEmpty())
        Messages::warning(this, warning);
}

// Digits only means a VAT number; anything else, an empty field included, is a tax code.
void TfrmTiratori::btnCodFiscClick() {
    const QString code = TextRules::trimmed(txtCodFisc->text());
    // Example: "01234567890" goes to the VAT number check, while a code with any letter goes to
    // the tax code check.
    if (VatNumber::isDigitsOnly(code))
        TfrmPartitaIva::check(this, code);
    else
        TfrmCodFisc::check(this, code);
}

void TfrmTiratori::btnIMCClick() {
    // The weight and height go over as trimmed text; TfrmImc converts and checks them.
    TfrmImc::calculate(this, TextRules::trimmed(txtGruppo->text()),
                       TextRules::trimmed(txtProfessione->text()));
}
