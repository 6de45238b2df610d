/*
 * Starts the program in a fixed order: application object, presence check, recovery of an
 * interrupted restore, the screen set from its login-first build, then the closing backup policy.
 */
#include "Backup.h"
#include "BackupPolicy.h"
#include "Messages.h"
#include "Presence.h"
#include "ScreenSet.h"
#include "TfrmAvvio.h"
#include "VelvantaApplication.h"

int main(int argc, char** argv) {
    VelvantaApplication app(argc, argv);
    // When entry is refused, no data is read and no screen is built; the exit code is 1.
    if (!Presence::enter()) {
        Messages::warning(nullptr, QStringLiteral("Attenzione: è in corso il ripristino dei dati da un altro "
                                                  "computer. Riavviare il programma tra qualche istante."));
        return 1;
    }
    // A restore a killed program left half done is finished or undone before anything is read.
    const QString recovered = Backup::recover();
    if (!recovered.isEmpty())
        Messages::information(nullptr, recovered);
    ScreenSet screens(ScreenSet::Build::LoginFirst);
    screens.start();
    const int result = app.exec();
    // Runs only after the event loop has returned, while the screen set is still alive, and before
    // main's result is handed back.
    BackupPolicy::atClose(screens.avvio());
    return result;
}
