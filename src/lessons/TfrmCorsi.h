#pragma once

#include "CallerTargets.h"
#include "ElidedLabel.h"
#include "LessonRecord.h"

#include <QWidget>

class CardEditing;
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
    void showLessonCard(qint64 position, const char* record) override;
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
    // Beyond the card, beside the number present: the attendance register of the lesson shown and
    // the course's attendance statistics. The program connects them.
    QPushButton* cmdPresenze;
    QPushButton* cmdStatistiche;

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
    void installEditing();
    void buildHints(QWidget* panel, QWidget* toolbar, QWidget* participants, QWidget* iconParticipants,
                    QWidget* iconConfirmed);

    // New: every field empty, the times "00:00", no one present.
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

    FieldRules* m_rules = nullptr;
    CardEditing* m_editing = nullptr;
};
