/*
 * Builds the fixed date-picker dialog, which writes the chosen day into a field found through the
 * caller token held in the hidden lblMemory label. pick sets the token after construction and runs
 * the dialog modally. Importa, Enter or a double click on a day calls btnImportaDataClick. It
 * looks the token up in CallerTargets, writes the date through Formats::date and accepts.
 */
#include "TfrmCalendario.h"

#include "CallerTargets.h"
#include "Clock.h"
#include "Formats.h"
#include "ScreenLook.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>

TfrmCalendario::TfrmCalendario(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmCalendario"));
    ScreenLook::makeFixedDialog(this, 253, 294, QStringLiteral(" Importazione data"));
    ScreenLook::setStandardBackground(this);

    auto* heading = new QLabel(QStringLiteral("Importare una data:"), this);
    heading->setObjectName(QStringLiteral("lblTitolo"));
    heading->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10, true));
    heading->setGeometry(10, 8, 233, 20);

    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(10, 32, 233, 210);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setSelectedDate(Clock::today());
    // The day names a point smaller: in seven columns of this narrow screen "dom" would be cut.
    QTextCharFormat dayNames = calAppuntamenti->headerTextFormat();
    QFont small = calAppuntamenti->font();
    // One point smaller: a 9-point calendar font gives 8-point day names.
    small.setPointSizeF(small.pointSizeF() - 1);
    dayNames.setFont(small);
    calAppuntamenti->setHeaderTextFormat(dayNames);

    btnImportaData = new QPushButton(QStringLiteral("Importa"), this);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnImportaData->setGeometry(10, 252, 112, 32);
    // Default for Enter while the focus is on the buttons; the calendar keeps Enter for itself,
    // hence the activated connection below.
    btnImportaData->setDefault(true);

    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(131, 252, 112, 32);

    // The starting text is only a placeholder until pick sets the token; the hidden label is the
    // store the click handler reads.
    lblMemory = new QLabel(QStringLiteral("lblMemory"), this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);
    calAppuntamenti->setFocus();

    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // The calendar keeps Enter for itself: Enter (or a double click) on a day does what the
    // default button "Importa" does.
    connect(calAppuntamenti, &QCalendarWidget::activated, this, &TfrmCalendario::btnImportaDataClick);
}

void TfrmCalendario::btnImportaDataClick() {
    // The token is compared exactly as it stands: no trimming, case-sensitive.
    QLineEdit* field = CallerTargets::dateField(lblMemory->text());
    // With no field registered for the token, nothing is written and the dialog stays open.
    if (!field)
        return;
    field->setText(Formats::date(calAppuntamenti->selectedDate()));
    accept();
}

void TfrmCalendario::pick(QWidget* opener, const QString& token) {
    // Parented to opener so it is modal over it, yet a stack object destroyed when pick returns
    // after exec ends.
    TfrmCalendario picker(opener);
    picker.lblMemory->setText(token);
    picker.exec();
}
