#pragma once

#include "Backup.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The backups " Copie di sicurezza": the backups in the chosen folder, newest first; make one
// now, restore one (or a zip chosen with the file dialog), and the school's settings for the
// automatic ones.
class TfrmCopie final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCopie(QWidget* parent);
    // True when a backup was restored: the caller shows the restored data.
    static bool open(QWidget* owner);

    const QList<Backup::Listed>& backups() const { return m_backups; }
    void refresh();

    QLabel* lblTitolo;
    QLineEdit* txtDestinazione;
    QPushButton* btnDestinazione;
    QCheckBox* chkAutomatica;
    QSpinBox* spnDaTenere;
    QTableWidget* grdCopie;
    QLabel* lblStato;
    QPushButton* btnCrea;
    QPushButton* btnRipristina;
    QPushButton* btnApriCartella;
    QPushButton* btnChiudi;

private:
    void storeSettings();
    void btnDestinazioneClick();
    void btnCreaClick();
    void btnRipristinaClick();
    void btnApriCartellaClick();

    QList<Backup::Listed> m_backups;
    bool m_restored = false;
};
