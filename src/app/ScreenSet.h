#pragma once

#include <memory>

class TfrmApriCatalogo;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmCorsi;
class TfrmCreaCatalogo;
class TfrmPassword;
class TfrmTiratori;

// The seven resident screens, created once in start-up order (login first) and registered for
// the hand-overs. Dialog screens are created per opening by the screen that opens them.
class ScreenSet {
public:
    // All: every resident screen is there when the constructor returns. LoginFirst (the program's
    // start): only the login screen; start() shows it and the others follow at once, at the
    // event loop's first turn, before the user can act, so the login window comes up sooner.
    enum class Build { All, LoginFirst };
    explicit ScreenSet(Build build = Build::All);
    ~ScreenSet();
    ScreenSet(const ScreenSet&) = delete;
    ScreenSet& operator=(const ScreenSet&) = delete;

    // Shows the login screen, the only visible screen when the event loop starts.
    void start();
    bool complete() const { return m_tiratori != nullptr; }

    TfrmPassword* password() const { return m_password.get(); }
    TfrmAvvio* avvio() const { return m_avvio.get(); }
    TfrmCambiaPassword* cambiaPassword() const { return m_cambiaPassword.get(); }
    TfrmTiratori* tiratori() const { return m_tiratori.get(); }
    TfrmCreaCatalogo* creaCatalogo() const { return m_creaCatalogo.get(); }
    TfrmApriCatalogo* apriCatalogo() const { return m_apriCatalogo.get(); }
    TfrmCorsi* corsi() const { return m_corsi.get(); }

private:
    void buildResidents();
    void connectPrivacy();
    void connectAttendance();

    std::unique_ptr<TfrmPassword> m_password;
    std::unique_ptr<TfrmAvvio> m_avvio;
    std::unique_ptr<TfrmApriCatalogo> m_apriCatalogo;
    std::unique_ptr<TfrmCambiaPassword> m_cambiaPassword;
    std::unique_ptr<TfrmCorsi> m_corsi;
    std::unique_ptr<TfrmCreaCatalogo> m_creaCatalogo;
    std::unique_ptr<TfrmTiratori> m_tiratori;
};
