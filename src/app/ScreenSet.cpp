#include "ScreenSet.h"

#include "CallerTargets.h"
#include "Formats.h"
#include "Screens.h"
#include "TfrmApriCatalogo.h"
#include "TfrmAvvio.h"
#include "TfrmCambiaPassword.h"
#include "TfrmCorsi.h"
#include "TfrmCreaCatalogo.h"
#include "TfrmPassword.h"
#include "TfrmTiratori.h"
#include "TfrmTrovaTiratori.h"

ScreenSet::ScreenSet() {
    Formats::applyProcessWide();
    // Creation order of the screen table: login, start, course list, change password, lesson
    // editor, create course, member editor.
    m_password = std::make_unique<TfrmPassword>();
    m_avvio = std::make_unique<TfrmAvvio>();
    m_apriCatalogo = std::make_unique<TfrmApriCatalogo>();
    m_cambiaPassword = std::make_unique<TfrmCambiaPassword>();
    m_corsi = std::make_unique<TfrmCorsi>();
    m_creaCatalogo = std::make_unique<TfrmCreaCatalogo>();
    m_tiratori = std::make_unique<TfrmTiratori>();

    CallerTargets::setMemberSearch(&TfrmTrovaTiratori::open);

    Screens::registerScreen(Screen::Password, m_password.get(), false);
    Screens::registerScreen(Screen::Avvio, m_avvio.get(), true);
    Screens::registerScreen(Screen::CambiaPassword, m_cambiaPassword.get(), false);
    Screens::registerScreen(Screen::Tiratori, m_tiratori.get(), true);
    Screens::registerScreen(Screen::CreaCatalogo, m_creaCatalogo.get(), true);
    Screens::registerScreen(Screen::ApriCatalogo, m_apriCatalogo.get(), true);
    Screens::registerScreen(Screen::Corsi, m_corsi.get(), true);
}

ScreenSet::~ScreenSet() {
    Screens::unregisterAll();
    CallerTargets::clearAll();
}

void ScreenSet::start() {
    Screens::show(Screen::Password);
}
