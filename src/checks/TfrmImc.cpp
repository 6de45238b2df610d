/*
 * The body mass index dialog. It has weight and height fields on a white panel, a read-only index
 * field between two figures, and one compute button per sex with a verdict label under each. Both
 * buttons run compute, which reads the fields through BodyMassIndex. On a problem it warns and
 * focuses the field at fault; otherwise it fills the index and the chosen sex's verdict and
 * empties the other. A key or user edit in either measure field empties every result. calculate()
 * opens the dialog modally with prefilled values.
 */
#include "TfrmImc.h"

#include "FieldRules.h"
#include "ImageButtons.h"
#include "Messages.h"
#include "ScreenLook.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Typing limit, in characters, of both measure fields.
constexpr int kFieldLimit = 8;
const QColor kDarkRed(0x8B, 0x00, 0x00);

// Child label with object name and fixed geometry; every widget here is placed at absolute
// positions.
QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

QLineEdit* field(QWidget* parent, const QString& name, QRect place) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setGeometry(place);
    f->setFont(ScreenLook::font(QStringLiteral("Verdana"), 14));
    return f;
}

// Changes one colour role on a copy of the widget's palette and leaves the other roles as they
// were.
void paintDarkRed(QWidget* widget, QPalette::ColorRole role) {
    QPalette p = widget->palette();
    p.setColor(role, kDarkRed);
    widget->setPalette(p);
}

} // namespace

TfrmImc::TfrmImc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmImc"));
    ScreenLook::makeFixedDialog(this, 730, 638, QStringLiteral(" Calcolo Indice di Massa Corporea"));
    ScreenLook::setStandardBackground(this);

    lblIstruzioni =
        label(this, QStringLiteral("lblIstruzioni"),
              QStringLiteral("Indicare il peso in kg e la statura in cm, quindi premere il pulsante "
                             "per calcolare l'I.M.C. in base al sesso."),
              QRect(20, 12, 690, 44));
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setFont(ScreenLook::font(QStringLiteral("Verdana"), 11));

    panImc = new QFrame(this);
    panImc->setObjectName(QStringLiteral("panImc"));
    panImc->setGeometry(20, 64, 690, 500);
    panImc->setFrameShape(QFrame::StyledPanel);
    // The id selector limits the white background to the panel itself instead of every child.
    panImc->setStyleSheet(QStringLiteral("#panImc { background-color: white; }"));

    const QFont captions = ScreenLook::font(QStringLiteral("Verdana"), 11, true);
    lblCampo01 =
        label(panImc, QStringLiteral("lblCampo01"), QStringLiteral("Peso in kg:"), QRect(40, 16, 200, 22));
    lblCampo01->setFont(captions);
    txtPeso = field(panImc, QStringLiteral("txtPeso"), QRect(40, 40, 200, 36));
    lblCampo02 = label(panImc, QStringLiteral("lblCampo02"), QStringLiteral("Statura in cm:"),
                       QRect(450, 16, 200, 22));
    lblCampo02->setFont(captions);
    txtStatura = field(panImc, QStringLiteral("txtStatura"), QRect(450, 40, 200, 36));

    icoDonna = label(panImc, QStringLiteral("icoDonna"), QString(), QRect(70, 92, 200, 240));
    icoDonna->setPixmap(ImageButtons::art(QStringLiteral("checks/donna"), icoDonna->size()));
    icoUomo = label(panImc, QStringLiteral("icoUomo"), QString(), QRect(420, 92, 200, 240));
    icoUomo->setPixmap(ImageButtons::art(QStringLiteral("checks/uomo"), icoUomo->size()));

    btnDonna = button(panImc, QStringLiteral("btnDonna"), QStringLiteral("Calcola I.M.C. per donna"),
                      QRect(40, 344, 260, 38));
    btnUomo = button(panImc, QStringLiteral("btnUomo"), QStringLiteral("Calcola I.M.C. per uomo"),
                     QRect(390, 344, 260, 38));

    lblCampo03 =
        label(panImc, QStringLiteral("lblCampo03"), QStringLiteral("I.M.C."), QRect(285, 170, 120, 22));
    lblCampo03->setFont(captions);
    lblCampo03->setAlignment(Qt::AlignCenter);
    txtImc = field(panImc, QStringLiteral("txtImc"), QRect(285, 196, 120, 36));
    // Output only, yet still in the tab order and given its own rule below.
    txtImc->setReadOnly(true);
    txtImc->setAlignment(Qt::AlignCenter);
    paintDarkRed(txtImc, QPalette::Text);

    // Each verdict is one line, centred under its button; the labels are wide enough for the
    // longest one.
    const QFont verdicts = ScreenLook::font(QStringLiteral("Verdana"), 11, true);
    repDonna = label(panImc, QStringLiteral("repDonna"), QString(), QRect(10, 396, 320, 60));
    repUomo = label(panImc, QStringLiteral("repUomo"), QString(), QRect(360, 396, 320, 60));
    for (QLabel* verdict : {repDonna, repUomo}) {
        verdict->setAlignment(Qt::AlignCenter);
        verdict->setWordWrap(true);
        verdict->setFont(verdicts);
        paintDarkRed(verdict, QPalette::WindowText);
    }

    btnAnnulla =
        button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Nuovo calcolo"), QRect(20, 584, 160, 36));
    btnChiudi = button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(550, 584, 160, 36));

    // Tab order: weight, height, the two compute buttons, the index, then the new-calculation and
    // close buttons.
    setTabOrder(txtPeso, txtStatura);
    setTabOrder(txtStatura, btnDonna);
    setTabOrder(btnDonna, btnUomo);
    setTabOrder(btnUomo, txtImc);
    setTabOrder(txtImc, btnAnnulla);
    setTabOrder(btnAnnulla, btnChiudi);

    // A stale index beside changed values would be read as theirs: any key, and any change such
    // as a paste, empties the results.
    const auto clear = [this] { clearResults(); };
    // Builds a measure field's rule: digits only, kFieldLimit characters, Enter leading to the
    // given widget, and the results cleared before each key.
    const auto measure = [&](QLineEdit* field, QWidget* enter) {
        FieldRules::Rule rule;
        rule.field = field;
        rule.limit = kFieldLimit;
        rule.keys = FieldRules::Keys::Digits;
        rule.enter = enter;
        rule.beforeEachKey = clear;
        return rule;
    };
    FieldRules::Rule index; // Enter on the index presses nothing
    index.field = txtImc;
    // Enter on the weight moves to the height, and on the height to the index field.
    m_rules = new FieldRules(this, {measure(txtPeso, txtStatura), measure(txtStatura, txtImc), index});
    // textEdited fires only for user changes such as a paste, never for setText, so putValues
    // leaves the results alone.
    connect(txtPeso, &QLineEdit::textEdited, this, clear);
    connect(txtStatura, &QLineEdit::textEdited, this, clear);

    connect(btnDonna, &QPushButton::clicked, this, &TfrmImc::btnDonnaClick);
    connect(btnUomo, &QPushButton::clicked, this, &TfrmImc::btnUomoClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmImc::btnAnnullaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmImc::btnChiudiClick);
}

void TfrmImc::calculate(QWidget* owner, const QString& weight, const QString& height) {
    TfrmImc screen(owner);
    screen.putValues(weight, height);
    screen.exec();
}

void TfrmImc::putValues(const QString& weight, const QString& height) {
    m_rules->showText(txtPeso, weight);
    m_rules->showText(txtStatura, height);
}

void TfrmImc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtPeso->setFocus(Qt::OtherFocusReason);
}

void TfrmImc::clearResults() {
    txtImc->clear();
    repDonna->clear();
    repUomo->clear();
}

void TfrmImc::compute(BodyMassIndex::Sex sex) {
    using BodyMassIndex::Problem;
    // Only the first problem is reported, in the order weight missing, weight zero, height
    // missing, height zero.
    const BodyMassIndex::Result result = BodyMassIndex::compute(txtPeso->text(), txtStatura->text());
    switch (result.problem) {
    case Problem::MissingWeight:
        Messages::warning(this,
                          QStringLiteral("Attenzione: per calcolare l'I.M.C. è necessario indicare il peso "
                                         "in kg."));
        txtPeso->setFocus(Qt::OtherFocusReason);
        return;
    case Problem::ZeroWeight:
        Messages::warning(this, QStringLiteral("Attenzione: il peso non può essere uguale a zero."));
        txtPeso->setFocus(Qt::OtherFocusReason);
        return;
    case Problem::MissingHeight:
        Messages::warning(this, QStringLiteral("Attenzione: per calcolare l'I.M.C. è necessario indicare la "
                                               "statura in cm."));
        txtStatura->setFocus(Qt::OtherFocusReason);
        return;
    case Problem::ZeroHeight:
        Messages::warning(this, QStringLiteral("Attenzione: la statura non può essere uguale a zero."));
        txtStatura->setFocus(Qt::OtherFocusReason);
        return;
    case Problem::None:
        break;
    }
    // Example: 70 and 175 show "22,86", while the verdict uses the unrounded 22,857.
    txtImc->setText(BodyMassIndex::displayed(result.index));
    const bool woman = sex == BodyMassIndex::Sex::Woman;
    (woman ? repDonna : repUomo)->setText(BodyMassIndex::verdict(result.index, sex));
    (woman ? repUomo : repDonna)->clear();
}

void TfrmImc::btnDonnaClick() {
    compute(BodyMassIndex::Sex::Woman);
}

void TfrmImc::btnUomoClick() {
    compute(BodyMassIndex::Sex::Man);
}

void TfrmImc::btnAnnullaClick() {
    // clear() emits no textEdited, so the results are cleared explicitly before the focus returns
    // to the weight.
    txtPeso->clear();
    txtStatura->clear();
    clearResults();
    txtPeso->setFocus(Qt::OtherFocusReason);
}

void TfrmImc::btnChiudiClick() {
    // reject ends the exec started by calculate, and the stack-owned dialog is destroyed.
    reject();
}
