/*
 * Builds the lesson card editor: a toolbar of image buttons, the card's fields at fixed positions
 * on a centred panel, and a status line for hints. The constructor's order matters: buildToolbar
 * and buildCard create the widgets; installRules then attaches the field rules; installEditing
 * hands CardEditing m_rules, lblPosizione and btnFocus, plus callbacks that read, fill, clear and
 * duplicate the card. The record navigation, New, Duplicate and Save buttons only forward to
 * m_editing. Find, to-confirm and Excel open other screens with the course file path read from the
 * hidden lblFile at click time. The screen registers itself as the lesson card target and
 * unregisters in its destructor.
 */
#include "TfrmCorsi.h"

#include "CardEditing.h"
#include "Clock.h"
#include "CourseFile.h"
#include "ElidedLabel.h"
#include "FieldRules.h"
#include "Formats.h"
#include "HintLine.h"
#include "ImageButtons.h"
#include "Messages.h"
#include "ParticipantsMemo.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "TextRules.h"
#include "TfrmAnteprimaLezione.h"
#include "TfrmCalendario.h"
#include "TfrmDaConfermare.h"
#include "TfrmExpCorso.h"
#include "TfrmGuida.h"
#include "TfrmStampaLezione.h"
#include "TfrmTrovaLezioni.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace {

// Shared by the date field's rule (pickerToken) and the date field registration in the
// constructor, which ties the two together.
const QString kDateToken = QStringLiteral("corsi_data");
// Put back into a start or end time the user leaves empty, while a new card shows kNewCardTime;
// the two texts differ.
const QString kEmptyTime = QStringLiteral("0:00");
const QString kNewCardTime = QStringLiteral("00:00");

// Right-aligned caption, 28 px high to match the fields beside it, for the label column of the
// card.
QLabel* fieldLabel(QWidget* panel, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, panel);
    label->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10, true));
    label->setGeometry(x, y, width, 28);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// centred is used for the short fields (date, times, total), so their values sit in the middle of
// a narrow box.
QLineEdit* field(QWidget* panel, const QString& name, QRect geometry, bool centred = false) {
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
    if (centred)
        edit->setAlignment(Qt::AlignCenter);
    return edit;
}

} // namespace

TfrmCorsi::TfrmCorsi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmCorsi"));
    setWindowTitle(QStringLiteral(" Velvanta - Prenotazione Lezioni"));
    ScreenLook::setStandardBackground(this);

    // Every widget below is placed with absolute geometry inside this 1000 x 690 panel, so the
    // coordinates in the build methods stay valid only at this size.
    QWidget* panel = ScreenLook::centredPanel(this, QSize(1000, 690), QStringLiteral("panCorsi"));

    // installEditing reads m_rules, lblPosizione and btnFocus, so these three calls must run
    // before it.
    buildToolbar(panel);
    buildCard(panel);
    installRules();
    installEditing();

    // Created after the build steps but before buildHints, which needs it as the line every hint
    // is written to.
    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
    panInfo->setFrameShape(QFrame::Panel);
    panInfo->setFrameShadow(QFrame::Sunken);
    panInfo->setFixedHeight(26);
    // The static_cast is unchecked, so this widget's layout must be a QGridLayout; panInfo takes
    // row 1, column 0 of that grid.
    static_cast<QGridLayout*>(layout())->addWidget(panInfo, 1, 0);

    // The toolbar, the participants frame and the two icons are locals of the build methods and
    // are not kept in members, so they are looked up here by the object names those methods gave
    // them.
    buildHints(panel, findChild<QWidget*>(QStringLiteral("panToolbar")),
               findChild<QWidget*>(QStringLiteral("panPartecipanti")),
               findChild<QWidget*>(QStringLiteral("imgPartecipanti")),
               findChild<QWidget*>(QStringLiteral("imgConfermata")));

    // Marks this screen as the one lesson card that other lesson screens reach through
    // CallerTargets.
    CallerTargets::setLessonCard(this);
    CallerTargets::registerDateField(kDateToken, txtData);
}

TfrmCorsi::~TfrmCorsi() {
    // The field rules go first: the focus leaving the fields while QWidget tears down must not
    // run the rules of a screen that is no longer there.
    delete m_rules;
    // Nulled so nothing that runs during the rest of the teardown can reach the deleted rules
    // through m_rules.
    m_rules = nullptr;
    // Cleared only if the registration still points here, so an editor registered later keeps its
    // own.
    if (CallerTargets::lessonCard() == this)
        CallerTargets::setLessonCard(nullptr);
}

void TfrmCorsi::buildToolbar(QWidget* panel) {
    auto* toolbar = new QFrame(panel);
    toolbar->setObjectName(QStringLiteral("panToolbar"));
    toolbar->setStyleSheet(
        QStringLiteral("QFrame#panToolbar { background-color: white; border-radius: 6px; }"));
    toolbar->setGeometry(0, 0, 1000, 60);

    // add captures x by reference and moves it 56 px per button (52 wide plus a 4 px gap), so the
    // calls' order is the left-to-right order. The eighth button, cmdIndietro, sits at 20 + 7·56 =
    // 412, lblPosizione at 468, and cmdAvanti at 572; the last one, cmdEsci, ends at 904, inside
    // the 1000 px toolbar.
    int x = 20;
    auto add = [&](const QString& name, const QString& art) {
        QToolButton* b = ImageButtons::button(toolbar, name, QStringLiteral("lessons/") + art, 52);
        b->move(x, 4);
        x += 56;
        return b;
    };
    cmdNuovo = add(QStringLiteral("cmdNuovo"), QStringLiteral("nuovo"));
    cmdDuplica = add(QStringLiteral("cmdDuplica"), QStringLiteral("duplica"));
    cmdSalva = add(QStringLiteral("cmdSalva"), QStringLiteral("salva"));
    cmdTrova = add(QStringLiteral("cmdTrova"), QStringLiteral("trova"));
    cmdAnteprima = add(QStringLiteral("cmdAnteprima"), QStringLiteral("anteprima"));
    cmdStampa = add(QStringLiteral("cmdStampa"), QStringLiteral("stampa"));
    cmdPrimo = add(QStringLiteral("cmdPrimo"), QStringLiteral("primo"));
    cmdIndietro = add(QStringLiteral("cmdIndietro"), QStringLiteral("indietro"));

    lblPosizione = new QLabel(toolbar);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(ScreenLook::font(QStringLiteral("Verdana"), 12, true));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setGeometry(x, 4, 100, 52);
    // The position label is 100 wide plus the same 4 px gap, so the buttons after it continue the
    // row.
    x += 104;

    cmdAvanti = add(QStringLiteral("cmdAvanti"), QStringLiteral("avanti"));
    cmdUltimo = add(QStringLiteral("cmdUltimo"), QStringLiteral("ultimo"));
    cmdExcel = add(QStringLiteral("cmdExcel"), QStringLiteral("excel"));
    cmdDaConfermare = add(QStringLiteral("cmdDaConfermare"), QStringLiteral("daconfermare"));
    cmdGuida = add(QStringLiteral("cmdGuida"), QStringLiteral("guida"));
    cmdEsci = add(QStringLiteral("cmdEsci"), QStringLiteral("esci"));

    connect(cmdNuovo, &QToolButton::clicked, this, &TfrmCorsi::cmdNuovoClick);
    connect(cmdDuplica, &QToolButton::clicked, this, &TfrmCorsi::cmdDuplicaClick);
    connect(cmdSalva, &QToolButton::clicked, this, &TfrmCorsi::cmdSalvaClick);
    connect(cmdTrova, &QToolButton::clicked, this, &TfrmCorsi::cmdTrovaClick);
    connect(cmdAnteprima, &QToolButton::clicked, this, &TfrmCorsi::cmdAnteprimaClick);
    connect(cmdStampa, &QToolButton::clicked, this, &TfrmCorsi::cmdStampaClick);
    connect(cmdPrimo, &QToolButton::clicked, this, &TfrmCorsi::cmdPrimoClick);
    connect(cmdIndietro, &QToolButton::clicked, this, &TfrmCorsi::cmdIndietroClick);
    connect(cmdAvanti, &QToolButton::clicked, this, &TfrmCorsi::cmdAvantiClick);
    connect(cmdUltimo, &QToolButton::clicked, this, &TfrmCorsi::cmdUltimoClick);
    connect(cmdExcel, &QToolButton::clicked, this, &TfrmCorsi::cmdExcelClick);
    connect(cmdDaConfermare, &QToolButton::clicked, this, &TfrmCorsi::cmdDaConfermareClick);
    connect(cmdGuida, &QToolButton::clicked, this, &TfrmCorsi::cmdGuidaClick);
    // Exit only asks the widget to close; whatever happens next is left to the close handling.
    connect(cmdEsci, &QToolButton::clicked, this, &QWidget::close);
}

void TfrmCorsi::buildCard(QWidget* panel) {
    // A long course name keeps its beginning in sight.
    lblNome = new ElidedLabel(QStringLiteral("Nome Corso"), panel);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setFont(ScreenLook::font(QStringLiteral("Verdana"), 16, true));
    // Only the label itself: its tooltip keeps the tooltip colours.
    lblNome->setStyleSheet(QStringLiteral("QLabel#lblNome { color: yellow; }"));
    lblNome->setAlignment(Qt::AlignCenter);
    lblNome->setGeometry(0, 66, 1000, 34);

    // Captions run right-aligned from x 10 to 160 and fields start at x 170; the rows are 40 px
    // apart, from y 110.
    const int lx = 10, lw = 150, fx = 170;
    fieldLabel(panel, QStringLiteral("Tipo lezione:"), lx, 110, lw);
    txtTipo = field(panel, QStringLiteral("txtTipo"), QRect(fx, 110, 810, 28));

    fieldLabel(panel, QStringLiteral("Data:"), lx, 150, lw);
    txtData = field(panel, QStringLiteral("txtData"), QRect(fx, 150, 120, 28), true);
    btnData =
        ImageButtons::button(panel, QStringLiteral("btnData"), QStringLiteral("lessons/calendario"), 32);
    btnData->move(fx + 126, 148);
    connect(btnData, &QToolButton::clicked, this, &TfrmCorsi::btnDataClick);

    fieldLabel(panel, QStringLiteral("Ora inizio:"), 340, 150, 120);
    txtOraInizio = field(panel, QStringLiteral("txtOraInizio"), QRect(470, 150, 80, 28), true);
    fieldLabel(panel, QStringLiteral("Ora fine:"), 560, 150, 110);
    txtOraFine = field(panel, QStringLiteral("txtOraFine"), QRect(680, 150, 80, 28), true);

    fieldLabel(panel, QStringLiteral("Istruttore:"), lx, 190, lw);
    txtIstruttore = field(panel, QStringLiteral("txtIstruttore"), QRect(fx, 190, 810, 28));

    auto* participants = new QFrame(panel);
    participants->setObjectName(QStringLiteral("panPartecipanti"));
    participants->setFrameShape(QFrame::StyledPanel);
    // The participants memo is the one multi-line field. Its frame also carries the icon and the
    // import button, all placed in frame coordinates.
    participants->setGeometry(10, 230, 980, 230);
    auto* icon = ImageButtons::picture(participants, QStringLiteral("imgPartecipanti"),
                                       QStringLiteral("lessons/partecipanti"), 64);
    icon->setToolTip(QStringLiteral("Partecipanti"));
    icon->move(60, 10);
    txtPartecipanti = new ParticipantsMemo(participants);
    txtPartecipanti->setObjectName(QStringLiteral("txtPartecipanti"));
    txtPartecipanti->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
    txtPartecipanti->setGeometry(160, 8, 740, 214);
    btnImpPartecipanti = ImageButtons::button(participants, QStringLiteral("btnImpPartecipanti"),
                                              QStringLiteral("lessons/freccia"), 52);
    btnImpPartecipanti->move(916, 10);
    connect(btnImpPartecipanti, &QToolButton::clicked, this, &TfrmCorsi::btnImpPartecipantiClick);

    fieldLabel(panel, QStringLiteral("Totale presenti:"), lx, 472, lw);
    txtTotale = field(panel, QStringLiteral("txtTotale"), QRect(fx, 472, 80, 28), true);
    fieldLabel(panel, QStringLiteral("Location:"), lx, 512, lw);
    txtLocation = field(panel, QStringLiteral("txtLocation"), QRect(fx, 512, 810, 28));
    fieldLabel(panel, QStringLiteral("Note:"), lx, 552, lw);
    txtNote = field(panel, QStringLiteral("txtNote"), QRect(fx, 552, 810, 28));

    auto* confirmedIcon = ImageButtons::picture(panel, QStringLiteral("imgConfermata"),
                                                QStringLiteral("lessons/confermata"), 32);
    confirmedIcon->move(fx, 596);
    chkConfermata = new QCheckBox(QStringLiteral("Confermata"), panel);
    chkConfermata->setObjectName(QStringLiteral("chkConfermata"));
    chkConfermata->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10, true));
    chkConfermata->setGeometry(fx + 40, 598, 200, 28);

    cmdPresenze = ScreenLook::pushButton(panel, QStringLiteral("cmdPresenze"),
                                         QStringLiteral("Registro presenze..."), {fx + 100, 470, 200, 32});
    cmdStatistiche = ScreenLook::pushButton(panel, QStringLiteral("cmdStatistiche"),
                                            QStringLiteral("Statistiche..."), {fx + 310, 470, 160, 32});
    // Reached with the mouse, as the toolbar is: the card's Tab order stays the one it had.
    for (QPushButton* button : {cmdPresenze, cmdStatistiche})
        button->setFocusPolicy(Qt::NoFocus);

    // Takes the focus at Save, so the field being edited is left first; kept out of sight (a
    // hidden widget cannot hold the focus) and out of the Tab order.
    btnFocus = new QPushButton(panel);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setFlat(true);
    btnFocus->setFocusPolicy(Qt::ClickFocus);
    btnFocus->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    // One pixel at the bottom-left corner of the 690 px panel; setFlat and the style sheet leave
    // nothing visible there.
    btnFocus->setGeometry(0, 689, 1, 1);

    // Never shown. It holds the path of the open course file, and courseFilePath reads it with its
    // blanks at both ends removed.
    lblFile = new QLabel(panel);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setVisible(false);

    // Sets the Tab order from txtTipo through the participants memo down to chkConfermata; the
    // buttons of the card are not in the chain.
    QWidget::setTabOrder(txtTipo, txtData);
    QWidget::setTabOrder(txtData, txtOraInizio);
    QWidget::setTabOrder(txtOraInizio, txtOraFine);
    QWidget::setTabOrder(txtOraFine, txtIstruttore);
    QWidget::setTabOrder(txtIstruttore, txtPartecipanti);
    QWidget::setTabOrder(txtPartecipanti, txtTotale);
    QWidget::setTabOrder(txtTotale, txtLocation);
    QWidget::setTabOrder(txtLocation, txtNote);
    QWidget::setTabOrder(txtNote, chkConfermata);
}

void TfrmCorsi::installRules() {
    // An emptied time or total is put back to a value when the user leaves it.
    const auto emptyBecomes = [](QLineEdit* edit, const QString& value) {
        return [edit, value] {
            if (TextRules::trimmed(edit->text()).isEmpty())
                edit->setText(value);
        };
    };
    // Each rule gets a length limit, the Focus look and the widget Enter moves to. The chain
    // wraps: txtNote's Enter goes back to txtTipo.
    const auto field = [](QLineEdit* f, int limit, QWidget* enter) {
        FieldRules::Rule rule;
        rule.field = f;
        rule.limit = limit;
        rule.look = FieldRules::Look::Focus;
        rule.enter = enter;
        return rule;
    };
    // The date takes up to 10 characters and uses the DatePicker keys. The times allow 5, room for
    // a "hh:mm" text, and the total allows 5 digits.
    FieldRules::Rule date = field(txtData, 10, txtOraInizio);
    date.keys = FieldRules::Keys::DatePicker;
    date.pickerToken = kDateToken;
    FieldRules::Rule start = field(txtOraInizio, 5, txtOraFine);
    start.onLeave = emptyBecomes(txtOraInizio, kEmptyTime);
    FieldRules::Rule end = field(txtOraFine, 5, txtIstruttore);
    end.onLeave = emptyBecomes(txtOraFine, kEmptyTime);
    FieldRules::Rule total = field(txtTotale, 5, txtLocation);
    total.keys = FieldRules::Keys::Digits;
    total.onLeave = emptyBecomes(txtTotale, QStringLiteral("0"));
    // Enter moves on as here; in the participants memo it starts a new line.
    m_rules = new FieldRules(this, {field(txtTipo, 120, txtData), date, start, end,
                                    field(txtIstruttore, 120, txtPartecipanti), total,
                                    field(txtLocation, 120, txtNote), field(txtNote, 500, txtTipo)});
    // The memo has no rule in the list above, so Enter keeps its own behaviour; it only gets the
    // same focus look as the fields.
    m_rules->addFocusLook(txtPartecipanti);
}

void TfrmCorsi::installEditing() {
    // The warnings are UTF-8 literals with accented letters, so they go through QString::fromUtf8.
    const auto required = [](QLineEdit* field, const char* warning) {
        return CardEditing::Required{field, QString::fromUtf8(warning)};
    };
    CardEditing::Setup setup;
    setup.position = lblPosizione;
    setup.focusButton = btnFocus;
    setup.trimField = txtTipo;
    setup.rules = m_rules;
    // Each of the five fields is paired with its own warning; the participants, total, location,
    // notes and confirmation are not in the list.
    setup.required = {
        required(txtTipo, "Attenzione: per salvare la scheda è necessario indicare il tipo di lezione."),
        required(txtData, "Attenzione: per salvare la scheda è necessario indicare la data della lezione."),
        required(txtOraInizio,
                 "Attenzione: per salvare la scheda è necessario indicare l'ora di inizio lezione."),
        required(txtOraFine,
                 "Attenzione: per salvare la scheda è necessario indicare l'ora di fine lezione."),
        required(txtIstruttore,
                 "Attenzione: per salvare la scheda è necessario indicare il nome dell'istruttore."),
    };
    setup.saveFailure = Messages::Kind::Plain;
    // A lambda, so the path is read from lblFile at each call and follows whichever course file
    // the editor holds at that moment.
    setup.archivePath = [this] { return courseFilePath(); };
    // The archive is handled in records of LessonRecord::kSize bytes. show decodes one such record
    // onto the controls, and cardOnScreen encodes the controls back into one.
    setup.recordSize = LessonRecord::kSize;
    setup.show = [this](const char* record, qint64 position) {
        showCard(LessonRecord::decode(record), position);
    };
    setup.cardOnScreen = [this] { return LessonRecord::encode(card()); };
    setup.clear = [this] { clearCard(); };
    // A copy is a lesson on another day, not yet confirmed.
    setup.duplicate = [this] {
        txtData->clear();
        chkConfermata->setChecked(false);
        txtData->setFocus();
    };
    m_editing = new CardEditing(this, std::move(setup));
}

void TfrmCorsi::buildHints(QWidget* panel, QWidget* toolbar, QWidget* participants, QWidget* iconParticipants,
                           QWidget* iconConfirmed) {
    // Paired as const char* and converted with fromUtf8 at use, since several hints hold accented
    // letters.
    const std::pair<QWidget*, const char*> hints[] = {
        {cmdNuovo, "Prepara la schermata per l'inserimento di una nuova scheda."},
        {cmdDuplica,
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {cmdSalva, "Salva la scheda corrente in archivio."},
        {cmdTrova, "Trova schede in archivio."},
        {cmdAnteprima, "Visualizza l'anteprima di stampa della scheda."},
        {cmdStampa, "Stampa la scheda."},
        {cmdPrimo, "Visualizza la prima scheda in archivio."},
        {cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {cmdExcel, "Esporta l'archivio in un file di Microsoft Excel."},
        {cmdDaConfermare, "Visualizza il riepilogo delle lezioni da confermare."},
        {cmdGuida, "Visualizza la pagina della guida sensibile al contesto."},
        {cmdEsci, "Esci da questa schermata di lavoro."},
        {btnData, "Inserisci la data odierna."},
        {btnImpPartecipanti, "Importa i partecipanti dall'archivio degli iscritti."},
        {chkConfermata, "Spunta questa casella per annotare che la lezione è confermata."},
    };
    for (const auto& [control, hint] : hints)
        HintLine::setHint(control, panInfo, QString::fromUtf8(hint));
    // The static_casts give the initializer list one element type: this and lblNome are not
    // QWidget* as written, and std::initializer_list cannot deduce from mixed pointer types. Each
    // of these areas is passed to clearOver with panInfo.
    for (QWidget* area : {static_cast<QWidget*>(this), panel, toolbar, participants,
                          static_cast<QWidget*>(lblNome), iconParticipants, iconConfirmed})
        HintLine::clearOver(area, panInfo);
}

QString TfrmCorsi::courseFilePath() const {
    return TextRules::trimmed(lblFile->text());
}

QString TfrmCorsi::courseName() const {
    return lblNome->text();
}

// Only the five plain text fields are cleared. The times, the total and the check box get starting
// values, and the focus goes to the first field in the Tab order.
void TfrmCorsi::clearCard() {
    for (QLineEdit* edit : {txtTipo, txtData, txtIstruttore, txtLocation, txtNote})
        edit->clear();
    txtPartecipanti->clear();
    txtOraInizio->setText(kNewCardTime);
    txtOraFine->setText(kNewCardTime);
    txtTotale->setText(QStringLiteral("0"));
    chkConfermata->setChecked(false);
    txtTipo->setFocus();
}

void TfrmCorsi::showCard(const TSchedaLezione& card, qint64 position) {
    // Every line edit is filled through m_rules->showText rather than setText; the memo takes its
    // text through setStoredText.
    const auto show = [this](QLineEdit* field, const QString& text) { m_rules->showText(field, text); };
    show(txtTipo, card.Tipo);
    show(txtData, card.Data);
    show(txtOraInizio, card.OraInizio);
    show(txtOraFine, card.OraFine);
    show(txtIstruttore, card.Istruttore);
    txtPartecipanti->setStoredText(card.Partecipanti);
    show(txtTotale, card.Totale);
    show(txtLocation, card.Location);
    show(txtNote, card.Note);
    // confirmedFlag gives no value for a flag it does not recognise, and then the check box is
    // left unchanged.
    if (const std::optional<bool> confirmed = LessonRecord::confirmedFlag(card.Confermata))
        chkConfermata->setChecked(*confirmed);
    // The position is shown exactly as passed; it is not checked against the archive here.
    lblPosizione->setText(QString::number(position));
}

TSchedaLezione TfrmCorsi::card() const {
    TSchedaLezione c;
    c.Tipo = txtTipo->text();
    c.Data = txtData->text();
    c.OraInizio = txtOraInizio->text();
    c.OraFine = txtOraFine->text();
    c.Istruttore = txtIstruttore->text();
    c.Partecipanti = txtPartecipanti->storedText();
    c.Totale = txtTotale->text();
    c.Location = txtLocation->text();
    c.Note = txtNote->text();
    // The check box state is turned back into the stored flag text by LessonRecord::confirmedText.
    c.Confermata = LessonRecord::confirmedText(chkConfermata->isChecked());
    return c;
}

void TfrmCorsi::showLessonCard(qint64 position, const char* record) {
    // The interface's entry point: the raw record and its position go to m_editing->showFound, not
    // straight to showCard.
    m_editing->showFound(position, record);
}

// A participant who would not fit in the card's field is not added, so saving never cuts the list.
void TfrmCorsi::appendParticipant(const QString& line) {
    // The trimmed text has no trailing blank lines, so the separator below is never doubled.
    const QString present = TextRules::trimmed(txtPartecipanti->storedText());
    // An empty memo takes the line alone. Otherwise, with 10 characters present and a 5-character
    // line, added is 10 + 4 + 5 = 19 characters, since "\r\n\r\n" counts as four.
    const QString added = present.isEmpty() ? line : present + QStringLiteral("\r\n\r\n") + line;
    // Sizes are in QString units. Past the limit the memo is left exactly as it was and the
    // warning names the participant that was not added.
    if (added.size() > ParticipantsMemo::kMaxStored) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: l'elenco dei partecipanti ha raggiunto la lunghezza "
                                         "massima di %1 caratteri.\r\n\r\n%2 non è stato aggiunto.")
                              .arg(ParticipantsMemo::kMaxStored)
                              .arg(line));
        return;
    }
    txtPartecipanti->setStoredText(added);
}

void TfrmCorsi::cmdPrimoClick() {
    // The four navigation buttons all go through m_editing->move, which is given the kind of step
    // to take.
    m_editing->move(CardNavigation::Move::First);
}
void TfrmCorsi::cmdUltimoClick() {
    m_editing->move(CardNavigation::Move::Last);
}
void TfrmCorsi::cmdAvantiClick() {
    m_editing->move(CardNavigation::Move::Next);
}
void TfrmCorsi::cmdIndietroClick() {
    m_editing->move(CardNavigation::Move::Previous);
}

void TfrmCorsi::cmdNuovoClick() {
    m_editing->newCard();
}

void TfrmCorsi::cmdDuplicaClick() {
    m_editing->duplicate();
}

void TfrmCorsi::cmdSalvaClick() {
    m_editing->save();
}

void TfrmCorsi::btnDataClick() {
    // Overwrites whatever date the field holds with today's, in the text form Formats::date
    // produces.
    txtData->setText(Formats::date(Clock::today()));
}

void TfrmCorsi::cmdGuidaClick() {
    TfrmGuida::showTopic(this, HelpTopic::Lessons);
}

void TfrmCorsi::cmdTrovaClick() {
    // The path is read at click time, so the search runs on the course file the editor holds now.
    TfrmTrovaLezioni::open(this, courseFilePath());
}

void TfrmCorsi::cmdDaConfermareClick() {
    TfrmDaConfermare::open(this, courseFilePath(), courseName());
}

// The member search lives with the member archive, which registered how to open it.
void TfrmCorsi::btnImpPartecipantiClick() {
    // The "corsi" text is passed as given to openMemberSearch.
    CallerTargets::openMemberSearch(this, QStringLiteral("corsi"));
}

// The printouts take the lesson as the editor shows it, saved or not.
void TfrmCorsi::cmdAnteprimaClick() {
    // exec blocks until the preview is closed. The screen lives on the stack and is destroyed when
    // the slot returns.
    TfrmAnteprimaLezione screen(this);
    screen.exec();
}

void TfrmCorsi::cmdStampaClick() {
    TfrmStampaLezione screen(this);
    screen.exec();
}

void TfrmCorsi::cmdExcelClick() {
    // The export gets only the course file path; nothing from the card on screen is passed.
    TfrmExpCorso::exportCourse(this, courseFilePath());
}
