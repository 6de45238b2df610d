#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

// The date picker " Importazione data". Opened by the card editors with a caller token in
// lblMemory; "Importa" writes the selected date (dd/MM/yyyy) into the date field registered
// for that exact token (CallerTargets::registerDateField) and closes. An unknown token leaves
// the picker open; "Annulla" closes without writing. Today is selected at start.
class TfrmCalendario final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget* parent = nullptr);

    // Creates a picker owned by `opener`, sets the token, shows it modally and destroys it.
    static void pick(QWidget* opener, const QString& token);

    QCalendarWidget* calAppuntamenti;
    QPushButton* btnImportaData;
    QPushButton* btnAnnulla;
    QLabel* lblMemory;

private:
    void btnImportaDataClick();
};
