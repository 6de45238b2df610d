#pragma once

#include "SearchListScreen.h"

// The member search " Trova schede iscritti in archivio": up to ten filters over the member
// archive, the matching cards listed by name, and the double-clicked card handed to the caller
// its lblMemory names: "tiratori" shows it in the member card editor, "corsi" adds the member
// to the participants of the lesson on screen.
class TfrmTrovaTiratori final : public SearchListScreen {
    Q_OBJECT
public:
    explicit TfrmTrovaTiratori(QWidget* parent = nullptr);

    // Opens a new search for `caller` (its caller token), modally; it is gone once closed.
    static void open(QWidget* owner, const QString& caller);

    QString printTitle() const override { return QStringLiteral("Riepilogo schede iscritti"); }

    QLineEdit* txtTiratore;
    QLineEdit* txtDataNasc;
    QLineEdit* txtStudio;
    QLineEdit* txtLuogoNasc;
    QLineEdit* txtCodFisc;
    QLineEdit* txtCel;
    QLineEdit* txtTessera;
    QLineEdit* txtArmi;
    QLineEdit* txtEnte;
    QLineEdit* txtNote;

protected:
    void scanArchive(const Visit& visit) const override;
    bool lists(const char* record) const override;
    void appendRow(const char* record, QString& row) const override;
    bool mayBeRow(const char* record, QStringView key) const override;
    QByteArrayView fieldOf(const char* record, int field) const override;
    void deliver(qint64 position, const char* record) override;
};
