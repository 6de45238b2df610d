#include "TfrmCorsi.h"

#include "Clock.h"
#include "CourseFile.h"
#include "ElidedLabel.h"
#include "Formats.h"
#include "HintLine.h"
#include "ImageButtons.h"
#include "Messages.h"
#include "ParticipantsMemo.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "TextRules.h"
#include "TfrmCalendario.h"
#include "TfrmGuida.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace {

const QString kNoCards = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kDateToken = QStringLiteral("corsi_data");
const QString kEmptyTime = QStringLiteral("0:00");
const QString kNewCardTime = QStringLiteral("00:00");

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isModifierOnly(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QLabel* fieldLabel(QWidget* panel, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, panel);
    label->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10, true));
    label->setGeometry(x, y, width, 28);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* field(QWidget* panel, const QString& name, int maxLength, QRect geometry, bool centred = false) {
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setGeometry(geometry);
    edit->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
    if (centred)
        edit->setAlignment(Qt::AlignCenter);
    return edit;
}

} // namespace

TfrmCorsi::TfrmCorsi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmCorsi"));
    Formats::applyProcessWide();
    setWindowTitle(QStringLiteral(" Velvanta - Prenotazione Lezioni"));
    ScreenLook::setStandardBackground(this);

    QWidget* panel = ScreenLook::centredPanel(this, QSize(1000, 690), QStringLiteral("panCorsi"));
    panel->setStyleSheet(
        QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus { background-color: #FFFF00; }"));

    buildToolbar(panel);
    buildCard(panel);

    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), this);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
    panInfo->setFrameShape(QFrame::Panel);
    panInfo->setFrameShadow(QFrame::Sunken);
    panInfo->setFixedHeight(26);
    static_cast<QGridLayout*>(layout())->addWidget(panInfo, 1, 0);

    buildHints(panel, findChild<QWidget*>(QStringLiteral("panToolbar")),
               findChild<QWidget*>(QStringLiteral("panPartecipanti")),
               findChild<QWidget*>(QStringLiteral("imgPartecipanti")),
               findChild<QWidget*>(QStringLiteral("imgConfermata")));

    CallerTargets::setLessonCard(this);
    CallerTargets::registerDateField(kDateToken, txtData);
}

TfrmCorsi::~TfrmCorsi() {
    if (CallerTargets::lessonCard() == this)
        CallerTargets::setLessonCard(nullptr);
}

void TfrmCorsi::buildToolbar(QWidget* panel) {
    auto* toolbar = new QFrame(panel);
    toolbar->setObjectName(QStringLiteral("panToolbar"));
    toolbar->setStyleSheet(
        QStringLiteral("QFrame#panToolbar { background-color: white; border-radius: 6px; }"));
    toolbar->setGeometry(0, 0, 1000, 60);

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

    const int lx = 10, lw = 150, fx = 170;
    fieldLabel(panel, QStringLiteral("Tipo lezione:"), lx, 110, lw);
    txtTipo = field(panel, QStringLiteral("txtTipo"), 120, QRect(fx, 110, 810, 28));

    fieldLabel(panel, QStringLiteral("Data:"), lx, 150, lw);
    txtData = field(panel, QStringLiteral("txtData"), 10, QRect(fx, 150, 120, 28), true);
    txtData->setReadOnly(true);
    btnData = ImageButtons::button(panel, QStringLiteral("btnData"), QStringLiteral("lessons/calendario"), 32);
    btnData->move(fx + 126, 148);
    connect(btnData, &QToolButton::clicked, this, &TfrmCorsi::btnDataClick);

    fieldLabel(panel, QStringLiteral("Ora inizio:"), 340, 150, 120);
    txtOraInizio = field(panel, QStringLiteral("txtOraInizio"), 5, QRect(470, 150, 80, 28), true);
    fieldLabel(panel, QStringLiteral("Ora fine:"), 560, 150, 110);
    txtOraFine = field(panel, QStringLiteral("txtOraFine"), 5, QRect(680, 150, 80, 28), true);

    fieldLabel(panel, QStringLiteral("Istruttore:"), lx, 190, lw);
    txtIstruttore = field(panel, QStringLiteral("txtIstruttore"), 120, QRect(fx, 190, 810, 28));

    auto* participants = new QFrame(panel);
    participants->setObjectName(QStringLiteral("panPartecipanti"));
    participants->setFrameShape(QFrame::StyledPanel);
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
    txtTotale = field(panel, QStringLiteral("txtTotale"), 5, QRect(fx, 472, 80, 28), true);
    fieldLabel(panel, QStringLiteral("Location:"), lx, 512, lw);
    txtLocation = field(panel, QStringLiteral("txtLocation"), 120, QRect(fx, 512, 810, 28));
    fieldLabel(panel, QStringLiteral("Note:"), lx, 552, lw);
    txtNote = field(panel, QStringLiteral("txtNote"), 500, QRect(fx, 552, 810, 28));

    auto* confirmedIcon =
        ImageButtons::picture(panel, QStringLiteral("imgConfermata"), QStringLiteral("lessons/confermata"), 32);
    confirmedIcon->move(fx, 596);
    chkConfermata = new QCheckBox(QStringLiteral("Confermata"), panel);
    chkConfermata->setObjectName(QStringLiteral("chkConfermata"));
    chkConfermata->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10, true));
    chkConfermata->setGeometry(fx + 40, 598, 200, 28);

    // Takes the focus at Save, so the field being edited is left first; kept out of sight (a
    // hidden widget cannot hold the focus) and out of the Tab order.
    btnFocus = new QPushButton(panel);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setFlat(true);
    btnFocus->setFocusPolicy(Qt::ClickFocus);
    btnFocus->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    btnFocus->setGeometry(0, 689, 1, 1);

    lblFile = new QLabel(panel);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setVisible(false);

    QWidget::setTabOrder(txtTipo, txtData);
    QWidget::setTabOrder(txtData, txtOraInizio);
    QWidget::setTabOrder(txtOraInizio, txtOraFine);
    QWidget::setTabOrder(txtOraFine, txtIstruttore);
    QWidget::setTabOrder(txtIstruttore, txtPartecipanti);
    QWidget::setTabOrder(txtPartecipanti, txtTotale);
    QWidget::setTabOrder(txtTotale, txtLocation);
    QWidget::setTabOrder(txtLocation, txtNote);
    QWidget::setTabOrder(txtNote, chkConfermata);

    // Enter moves on as here; in the participants memo it starts a new line.
    m_enterNext = {{txtTipo, txtData},
                   {txtData, txtOraInizio},
                   {txtOraInizio, txtOraFine},
                   {txtOraFine, txtIstruttore},
                   {txtIstruttore, txtPartecipanti},
                   {txtTotale, txtLocation},
                   {txtLocation, txtNote},
                   {txtNote, txtTipo}};
    const QList<QWidget*> filtered = {txtTipo,   txtData,     txtOraInizio, txtOraFine, txtIstruttore,
                                      txtTotale, txtLocation, txtNote,      btnFocus};
    for (QWidget* w : filtered)
        w->installEventFilter(this);
}

void TfrmCorsi::buildHints(QWidget* panel, QWidget* toolbar, QWidget* participants, QWidget* iconParticipants,
                           QWidget* iconConfirmed) {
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

qint64 TfrmCorsi::position() const {
    bool ok = false;
    const qint64 p = TextRules::trimmed(lblPosizione->text()).toLongLong(&ok);
    return ok && p > 0 ? p : 0;
}

void TfrmCorsi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        clearCard();
}

void TfrmCorsi::closeEvent(QCloseEvent* event) {
    event->ignore();
    Screens::handOver(this, Screen::Avvio);
}

void TfrmCorsi::clearCard() {
    for (QLineEdit* edit : {txtTipo, txtData, txtIstruttore, txtLocation, txtNote})
        edit->clear();
    txtPartecipanti->clear();
    txtOraInizio->setText(kNewCardTime);
    txtOraFine->setText(kNewCardTime);
    txtTotale->setText(QStringLiteral("0"));
    chkConfermata->setChecked(false);
    lblPosizione->clear();
    txtTipo->setFocus();
}

void TfrmCorsi::showCard(const TSchedaLezione& card, qint64 position) {
    const auto show = [](QLineEdit* field, const QString& text) {
        field->setText(text);
        field->setCursorPosition(0); // a long text reads from its start, not scrolled to its end
    };
    show(txtTipo, card.Tipo);
    show(txtData, card.Data);
    show(txtOraInizio, card.OraInizio);
    show(txtOraFine, card.OraFine);
    show(txtIstruttore, card.Istruttore);
    txtPartecipanti->setStoredText(card.Partecipanti);
    show(txtTotale, card.Totale);
    show(txtLocation, card.Location);
    show(txtNote, card.Note);
    if (const std::optional<bool> confirmed = LessonRecord::confirmedFlag(card.Confermata))
        chkConfermata->setChecked(*confirmed);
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
    c.Confermata = LessonRecord::confirmedText(chkConfermata->isChecked());
    return c;
}

void TfrmCorsi::showLessonCard(qint64 position) {
    try {
        std::optional<TSchedaLezione> found;
        {
            CourseFile file(courseFilePath());
            if (position >= 1 && position <= file.count())
                found = file.read(position - 1);
        }
        if (found)
            showCard(*found, position);
    } catch (const FileError&) {
        Messages::error(this, CourseFile::accessFailureMessage());
    }
}

void TfrmCorsi::appendParticipant(const QString& line) {
    const QString present = TextRules::trimmed(txtPartecipanti->storedText());
    txtPartecipanti->setStoredText(present.isEmpty() ? line : present + QStringLiteral("\r\n\r\n") + line);
}

void TfrmCorsi::navigate(Move move) {
    const qint64 p = position();
    if (move == Move::Previous && p == 1)
        return;
    bool empty = false;
    try {
        std::optional<std::pair<TSchedaLezione, qint64>> shown;
        {
            CourseFile file(courseFilePath());
            const qint64 n = file.count();
            if (n == 0) {
                empty = true;
            } else {
                qint64 index = 0;
                switch (move) {
                case Move::First:
                    index = 0;
                    break;
                case Move::Last:
                    index = n - 1;
                    break;
                case Move::Next:
                    if (p >= n)
                        return; // the last card is shown
                    index = p;
                    break;
                case Move::Previous:
                    // After a card further on than the course now reaches, the last card.
                    index = p == 0 ? 0 : std::min(p - 2, n - 1);
                    break;
                }
                shown.emplace(file.read(index), index + 1);
            }
        }
        if (shown)
            showCard(shown->first, shown->second);
    } catch (const FileError&) {
        Messages::error(this, CourseFile::accessFailureMessage());
        return;
    }
    if (empty) {
        if (move == Move::Next)
            lblPosizione->clear();
        Messages::information(this, kNoCards);
    }
}

void TfrmCorsi::cmdPrimoClick() {
    navigate(Move::First);
}
void TfrmCorsi::cmdUltimoClick() {
    navigate(Move::Last);
}
void TfrmCorsi::cmdAvantiClick() {
    navigate(Move::Next);
}
void TfrmCorsi::cmdIndietroClick() {
    navigate(Move::Previous);
}

void TfrmCorsi::cmdNuovoClick() {
    clearCard();
}

void TfrmCorsi::cmdDuplicaClick() {
    if (TextRules::trimmed(lblPosizione->text()).isEmpty()) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto se "
                                         "questa è già stata inserita in archivio."));
        return;
    }
    lblPosizione->clear();
    txtData->clear();
    chkConfermata->setChecked(false);
    txtData->setFocus();
    Messages::information(
        this, QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                             "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio."));
}

void TfrmCorsi::cmdSalvaClick() {
    QWidget* left = focusWidget();
    btnFocus->setFocus();
    // The field being edited is left now; its rule runs here too in case the window was not the
    // active one and so received no focus change.
    leaveRule(left);

    const std::pair<QLineEdit*, const char*> mandatory[] = {
        {txtTipo, "Attenzione: per salvare la scheda è necessario indicare il tipo di lezione."},
        {txtData, "Attenzione: per salvare la scheda è necessario indicare la data della lezione."},
        {txtOraInizio, "Attenzione: per salvare la scheda è necessario indicare l'ora di inizio lezione."},
        {txtOraFine, "Attenzione: per salvare la scheda è necessario indicare l'ora di fine lezione."},
        {txtIstruttore, "Attenzione: per salvare la scheda è necessario indicare il nome dell'istruttore."},
    };
    for (const auto& [edit, warning] : mandatory) {
        if (TextRules::trimmed(edit->text()).isEmpty()) {
            Messages::warning(this, QString::fromUtf8(warning));
            edit->setFocus();
            return;
        }
    }

    const TSchedaLezione shown = card();
    const qint64 p = position();
    qint64 saved = 0;
    try {
        CourseFile file(courseFilePath());
        if (p > 0) {
            file.write(p - 1, shown);
            saved = p;
        } else {
            saved = file.append(shown) + 1;
        }
    } catch (const FileError&) {
        Messages::plain(this, CourseFile::accessFailureMessage());
        return;
    }
    lblPosizione->setText(QString::number(saved));
    Messages::information(this, p > 0
                                    ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state "
                                                     "salvate in archivio.")
                                    : QStringLiteral("La scheda corrente è stata inserita in archivio."));
}

void TfrmCorsi::btnDataClick() {
    txtData->setText(Formats::date(Clock::today()));
}

void TfrmCorsi::cmdGuidaClick() {
    TfrmGuida::showTopic(this, HelpTopic::Lessons);
}

void TfrmCorsi::cmdTrovaClick() {}
void TfrmCorsi::cmdAnteprimaClick() {}
void TfrmCorsi::cmdStampaClick() {}
void TfrmCorsi::cmdExcelClick() {}
void TfrmCorsi::cmdDaConfermareClick() {}
void TfrmCorsi::btnImpPartecipantiClick() {}

void TfrmCorsi::leaveRule(QObject* field) {
    if (field == txtOraInizio || field == txtOraFine) {
        auto* edit = static_cast<QLineEdit*>(field);
        if (TextRules::trimmed(edit->text()).isEmpty())
            edit->setText(kEmptyTime);
    } else if (field == txtTotale) {
        if (TextRules::trimmed(txtTotale->text()).isEmpty())
            txtTotale->setText(QStringLiteral("0"));
    }
}

bool TfrmCorsi::txtDataKey(QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // moves the focus as everywhere
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        txtData->clear();
        return true;
    default:
        break;
    }
    // A modifier on its own is the first half of a shortcut (Shift+Tab), not a request for a date.
    if (isModifierOnly(key))
        return false;
    TfrmCalendario::pick(this, kDateToken);
    return true;
}

bool TfrmCorsi::txtTotaleKey(QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return false;
    default:
        break;
    }
    const QString typed = key->text();
    const bool digit = typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9' &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return !digit;
}

bool TfrmCorsi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window coming to the front does not leave the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leaveRule(watched);
        return false;
    }
    if (watched == txtTotale && event->type() == QEvent::InputMethod) {
        // A character composed from several keys is a key press too: only digits get through.
        auto* composed = static_cast<QInputMethodEvent*>(event);
        QString commit = composed->commitString();
        commit.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
        if (commit != composed->commitString())
            composed->setCommitString(commit, composed->replacementStart(), composed->replacementLength());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    if (watched == btnFocus) {
        const bool plainKey = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plainKey && (isEnter(key) || key->key() == Qt::Key_Space)) {
            txtTipo->setText(TextRules::trimmed(txtTipo->text()));
            return true;
        }
        return false;
    }

    if (isEnter(key)) {
        QWidget* next = m_enterNext.value(watched);
        if (!next)
            return false;
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == txtData)
        return txtDataKey(key);
    if (watched == txtTotale)
        return txtTotaleKey(key);
    return false;
}
