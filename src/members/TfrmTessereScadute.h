#pragma once

#include "SummaryListScreen.h"

#include <QDate>

// The expired cards summary " Riepilogo tessere scadute": every member whose card expired
// before today, by name; a double click shows the card in the member card editor.
class TfrmTessereScadute final : public SummaryListScreen {
    Q_OBJECT
public:
    explicit TfrmTessereScadute(QWidget* parent = nullptr);
    static void open(QWidget* owner);

    QString printTitle() const override { return QStringLiteral("Riepilogo tessere scadute"); }

protected:
    void scanArchive(const Visit& visit) const override;
    void appendRow(const char* record, QString& row) const override;
    bool mayBeRow(const char* record, QStringView key) const override;
    bool lists(const char* record) const override;
    void deliver(qint64 position, const char* record) override;
    void shown() override;

private:
    QDate m_today;
};
