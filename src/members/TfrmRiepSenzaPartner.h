#pragma once

#include "SummaryListScreen.h"

// The summary " Riepilogo iscritti senza partner di ballo": every member with no dance partner,
// by name, with mobile, level and courses; a double click shows the card in the member card
// editor.
class TfrmRiepSenzaPartner final : public SummaryListScreen {
    Q_OBJECT
public:
    explicit TfrmRiepSenzaPartner(QWidget* parent = nullptr);
    static void open(QWidget* owner);

    QString printTitle() const override {
        return QStringLiteral("Riepilogo iscritti senza partner di ballo");
    }

protected:
    void scanArchive(const Visit& visit) const override;
    void appendRow(const char* record, QString& row) const override;
    bool mayBeRow(const char* record, QStringView key) const override;
    bool lists(const char* record) const override;
    void deliver(qint64 position, const char* record) override;
    void shown() override;
};
