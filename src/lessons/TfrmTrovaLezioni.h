#pragma once

#include "SearchListScreen.h"

// The lesson search " Trova lezioni in archivio": up to six filters over the open course, the
// matching lessons listed by type, and the double-clicked card shown in the lesson card editor
// when the caller token is "corsi".
class TfrmTrovaLezioni final : public SearchListScreen {
    Q_OBJECT
public:
    // courseFile: the path of the open course.
    TfrmTrovaLezioni(QWidget* owner, const QString& courseFile);
    static void open(QWidget* owner, const QString& courseFile);

    QString printTitle() const override { return QStringLiteral("Riepilogo lezioni programmate"); }

    QLineEdit* txtTipo;
    QLineEdit* txtIstruttore;
    QLineEdit* txtData;
    QLineEdit* txtOraInizio;
    QLineEdit* txtPartecipanti;
    QLineEdit* txtNote;

protected:
    void scanArchive(const Visit& visit) const override;
    void appendRow(const char* record, QString& row) const override;
    bool mayBeRow(const char* record, QStringView key) const override;
    QByteArrayView fieldOf(const char* record, int field) const override;
    void deliver(qint64 position, const char* record) override;

private:
    QString m_courseFile;
};
