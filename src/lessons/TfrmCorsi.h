#pragma once

#include "CallerTargets.h"
#include "CardNavigation.h"
#include "ElidedLabel.h"
#include "LessonRecord.h"

#include <QWidget>

class FieldRules;
class ParticipantsMemo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The lesson card editor: one card of the open course at a time. The course list hands it the
// course file (lblFile) and the course name (lblNome); every lesson screen finds the course here.
class TfrmCorsi final : public QWidget, public LessonCardTarget {
    Q_OBJECT
public:
    explicit TfrmCorsi(QWidget* parent = nullptr);
    ~TfrmCorsi() override;

    // The open course: the file's path (blanks at both ends removed) and the course name.
    QString courseFilePath() const;
    QString courseName() const;

    // Fills the controls from a card and sets its 1-based position. A confirmation flag other
    // than "Sì" or "No" leaves the check box as it was.
    void showCard(const TSchedaLezione& card, qint64 position);
    // The card as the controls hold it, texts untrimmed.
    TSchedaLezione card() const;

    // LessonCardTarget
    void showLessonCard(qint64 position) override;
    // Adds a participant on a line of its own, an empty line after what the memo already holds.
    void appendParticipant(const QString& line) override;

    QLineEdit* txtTipo;
    QLineEdit* txtData;
    QToolButton* btnData;
    QLineEdit* txtOraInizio;
    QLineEdit* txtOraFine;
    QLineEdit* txtIstruttore;
    ParticipantsMemo* txtPartecipanti;
    QToolButton* btnImpPartecipanti;
    QLineEdit* txtTotale;
    QLineEdit* txtLocation;
    QLineEdit* txtNote;
    QCheckBox* chkConfermata;
    QLabel* lblPosizione;
    ElidedLabel* lblNome;
    QLabel* lblFile;
    QLabel* panInfo;
    QPushButton* btnFocus;

    QToolButton* cmdNuovo;
    QToolButton* cmdDuplica;
    QToolButton* cmdSalva;
    QToolButton* cmdTrova;
    QToolButton* cmdAnteprima;
    QToolButton* cmdStampa;
    QToolButton* cmdPrimo;
    QToolButton* cmdIndietro;
    QToolButton* cmdAvanti;
    QToolButton* cmdUltimo;
    QToolButton* cmdExcel;
    QToolButton* cmdDaConfermare;
    QToolButton* cmdGuida;
    QToolButton* cmdEsci;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Screens that come with their own features: the buttons are in place, the screens not yet.
    void cmdTrovaClick();
    void cmdExcelClick();
    void cmdDaConfermareClick();
    void btnImpPartecipantiClick();

private:
    void buildToolbar(QWidget* panel);
    void buildCard(QWidget* panel);
    void installRules();
    void buildHints(QWidget* panel, QWidget* toolbar, QWidget* participants, QWidget* iconParticipants,
                    QWidget* iconConfirmed);

    void clearCard();
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdGuidaClick();
    void btnDataClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();

    // 0 for a new card (empty label).
    qint64 position() const;
    // Shows the card a navigation button leads to; an empty course gives its message. File
    // errors: error box, the shown card stays.
    void navigate(CardNavigation::Move move);

    FieldRules* m_rules = nullptr;
};
