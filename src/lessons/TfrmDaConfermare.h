#pragma once

#include "SummaryListScreen.h"

// The summary " Riepilogo lezioni da confermare": the lessons of the open course not yet
// confirmed, in file order; a double click shows the card in the lesson card editor.
class TfrmDaConfermare final : public SummaryListScreen {
    Q_OBJECT
public:
    // The open course: its file's path and its name.
    TfrmDaConfermare(QWidget* owner, const QString& courseFile, const QString& courseName);
    static void open(QWidget* owner, const QString& courseFile, const QString& courseName);

    // Carries the course name.
    QString printTitle() const override;

protected:
    void scanArchive(const Visit& visit) const override;
    void appendRow(const char* record, QString& row) const override;
    bool mayBeRow(const char* record, QStringView key) const override;
    bool lists(const char* record) const override;
    void deliver(qint64 position, const char* record) override;
    void shown() override;

private:
    QString m_courseFile;
    QString m_courseName;
};
