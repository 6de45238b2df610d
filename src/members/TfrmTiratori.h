#pragma once

#include "CallerTargets.h"
#include "MemberRecord.h"

#include <QWidget>

#include <array>

class CardEditing;
class FieldRules;
class MemberPhotoArea;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The member card editor " Velvanta - Archivio Iscritti": one card of Archivio_Iscritti.pro at
// a time, to create, duplicate, change, save and browse, and the door to every other screen of
// the member archive. lblPosizione is its whole notion of which card is shown: empty for a new
// card that Save appends, a position p for the card Save overwrites.
class TfrmTiratori final : public QWidget, public MemberCardTarget {
    Q_OBJECT
public:
    explicit TfrmTiratori(QWidget* parent = nullptr);
    ~TfrmTiratori() override;

    // MemberCardTarget
    void showMemberCard(qint64 position, const char* record) override;
    void setMemberPhoto(const QImage& photo) override;
    Attachments memberAttachments() const override;
    void setMemberAttachments(const Attachments& attachments) override;

    // Fills the fields and the hidden labels from the card and sets the position; the photo is
    // read apart.
    void showCard(const TSchedaIscritto& record, qint64 position);
    // The card Save would write, from the fields and the hidden labels.
    TSchedaIscritto cardOnScreen() const;

    // Toolbar, left to right.
    QToolButton* cmdNuovo;
    QToolButton* cmdDuplica;
    QToolButton* cmdSalva;
    QToolButton* cmdTrova;
    QToolButton* cmdFile;
    QToolButton* cmdAnteprima;
    QToolButton* cmdStampa;
    QToolButton* cmdPrimo;
    QToolButton* cmdIndietro;
    QLabel* lblPosizione;
    QToolButton* cmdAvanti;
    QToolButton* cmdUltimo;
    QToolButton* cmdSenzaPartner;
    QToolButton* cmdScadute;
    QToolButton* cmdEsporta;
    QToolButton* cmdGuida;
    QToolButton* cmdEsci;

    // The card fields, in keyboard order.
    QLineEdit* txtTiratore;
    QLineEdit* txtSesso;
    QLineEdit* txtDataNasc;
    QLineEdit* txtCittadinanza;
    QLineEdit* txtLuogoNasc;
    QLineEdit* txtIndirizzo;
    QLineEdit* txtCitta;
    QLineEdit* txtCap;
    QLineEdit* txtNazione;
    QLineEdit* txtCodFisc;
    QLineEdit* txtGruppo;
    QLineEdit* txtProfessione;
    QLineEdit* txtStudio;
    QLineEdit* txtEnte;
    QLineEdit* txtEmail;
    QLineEdit* txtTel;
    QLineEdit* txtCel;
    QLineEdit* txtTessera;
    QLineEdit* txtQuota;
    QLineEdit* txtInizioTes;
    QLineEdit* txtFineTes;
    QLineEdit* txtArmi;
    QLineEdit* txtPorto;
    QLineEdit* txtInizioPor;
    QLineEdit* txtFinePor;
    QLineEdit* txtNote;

    // Buttons beside the fields.
    QToolButton* btnCodFisc;
    QToolButton* btnEmail;
    QToolButton* btnIMC;

    // Attachments of the card (hidden).
    QLabel* lblFile01;
    QLabel* lblFile02;
    QLabel* lblFile03;
    QLabel* lblDesc01;
    QLabel* lblDesc02;
    QLabel* lblDesc03;

    // Photo area.
    QWidget* shpFoto;
    QLabel* imgFoto;
    QLabel* imgBianco; // hidden: holds the placeholder picture
    QWidget* bkgPulsantiFoto;
    QToolButton* btnCaricaFoto;
    QToolButton* btnWebcam;
    QToolButton* btnSalvaFoto;
    QToolButton* btnCancFoto;
    QToolButton* btnZoomFoto;

    // Beyond the card: the expiry of the medical certificate, kept in the school database, and
    // why it cannot be shown when the database cannot be read.
    QLineEdit* txtScadCertificato;
    QLabel* lblStatoCertificato;
    // Data protection, in the card's header strip: a menu of what the school holds on the member.
    // The program connects the actions; the first two are enabled only for a stored card.
    QToolButton* cmdPrivacy;
    QAction* actEsportaDati;
    QAction* actAnonimizza;
    QAction* actSociCessati;

    QLabel* panInfo;
    QPushButton* btnFocus; // takes the focus at the start of Save, so the left field's rule runs

private:
    void buildToolbar(QWidget* panel);
    void buildFields(QWidget* panel);
    void buildPhotoArea(QWidget* panel);
    void buildCertificate(QWidget* panel);
    void buildPrivacyMenu(QWidget* panel);
    void installRules();
    void installEditing();
    void installHints(QWidget* panel);
    QLineEdit* addField(QWidget* parent, const QString& name, const QString& label, int x, int y, int width);
    std::array<QLineEdit*, 26> cardFields() const;
    std::array<QLabel*, 6> attachmentLabels() const;
    // New: every field empty, the placeholder photo.
    void clearCard();

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdGuidaClick();
    void cmdEsportaClick();
    void btnEmailClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    // Opened by screens of their own, wired as those screens come in.
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdSenzaPartnerClick();
    void cmdScaduteClick();
    void btnCodFiscClick();
    void btnIMCClick();
    void btnCaricaFotoClick();
    void btnWebcamClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();
    void txtQuotaExit();

    // Photo of the card. Save calls writePhotoFile() once the card is on disk and lblPosizione
    // holds its position, before the confirmation; navigation calls readPhotoFile() after the
    // archive is closed; a new or duplicated card shows the placeholder.
    void writePhotoFile();
    void readPhotoFile();
    void showPlaceholderPhoto();

    void clearCertificate();
    void showCertificate();
    void storeCertificate();

    FieldRules* m_rules = nullptr;
    CardEditing* m_editing = nullptr;
    MemberPhotoArea* m_photo = nullptr;
};
