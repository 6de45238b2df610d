#include "ScreenSet.h"

#include "Attendance.h"
#include "BackupPolicy.h"
#include "CallerTargets.h"
#include "CourseFile.h"
#include "FileError.h"
#include "MemberArchive.h"
#include "Messages.h"
#include "PrivacyActions.h"
#include "Screens.h"
#include "TextRules.h"
#include "TfrmApriCatalogo.h"
#include "TfrmAvvio.h"
#include "TfrmCambiaPassword.h"
#include "TfrmCorsi.h"
#include "TfrmCreaCatalogo.h"
#include "TfrmPassword.h"
#include "TfrmPresenze.h"
#include "TfrmSociCessati.h"
#include "TfrmStatistiche.h"
#include "TfrmTiratori.h"
#include "TfrmTrovaTiratori.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// The image-format plugins load at their first use, which would be the first member photo; a
// tiny JPEG written and read back here loads them while the user types the password.
void loadImageFormats() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpg").write(QImage(1, 1, QImage::Format_RGB32));
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QImageReader(&buffer).read();
}

// Calls `exposed` once, when the window it watches first appears on the screen.
class ExposeWatcher final : public QObject {
public:
    ExposeWatcher(QWindow* window, std::function<void()> exposed)
        : QObject(window), m_window(window), m_exposed(std::move(exposed)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            m_exposed();
            deleteLater();
        }
        return false;
    }

private:
    QWindow* m_window;
    std::function<void()> m_exposed;
};

} // namespace

ScreenSet::ScreenSet(Build build) {
    // Creation order of the screen table: login, start, course list, change password, lesson
    // editor, create course, member editor.
    m_password = std::make_unique<TfrmPassword>();
    Screens::registerScreen(Screen::Password, m_password.get(), false);
    if (build == Build::All)
        buildResidents();
}

void ScreenSet::buildResidents() {
    if (complete())
        return;
    m_avvio = std::make_unique<TfrmAvvio>();
    m_apriCatalogo = std::make_unique<TfrmApriCatalogo>();
    m_cambiaPassword = std::make_unique<TfrmCambiaPassword>();
    m_corsi = std::make_unique<TfrmCorsi>();
    m_creaCatalogo = std::make_unique<TfrmCreaCatalogo>();
    m_tiratori = std::make_unique<TfrmTiratori>();

    CallerTargets::setMemberSearch(&TfrmTrovaTiratori::open);
    m_apriCatalogo->beforeDelete = &BackupPolicy::beforeDeletingCourse;
    connectPrivacy();
    connectAttendance();

    Screens::registerScreen(Screen::Avvio, m_avvio.get(), true);
    Screens::registerScreen(Screen::CambiaPassword, m_cambiaPassword.get(), false);
    Screens::registerScreen(Screen::Tiratori, m_tiratori.get(), true);
    Screens::registerScreen(Screen::CreaCatalogo, m_creaCatalogo.get(), true);
    Screens::registerScreen(Screen::ApriCatalogo, m_apriCatalogo.get(), true);
    Screens::registerScreen(Screen::Corsi, m_corsi.get(), true);
}

// The member editor's data-protection menu, whose work crosses members, lessons and backups.
void ScreenSet::connectPrivacy() {
    TfrmTiratori* editor = m_tiratori.get();
    const auto position = [editor] { return TextRules::trimmed(editor->lblPosizione->text()).toLongLong(); };
    QObject::connect(editor->actEsportaDati, &QAction::triggered, editor,
                     [editor, position] { PrivacyActions::exportData(editor, position()); });
    QObject::connect(editor->actAnonimizza, &QAction::triggered, editor, [editor, position] {
        const qint64 card = position();
        if (!PrivacyActions::anonymiseOne(editor, card))
            return;
        try {
            editor->showMemberCard(card, MemberRecord::encode(MemberArchive().read(card)).constData());
        } catch (const FileError&) {
            // The closing message has said what happened; the editor keeps what it shows.
        }
    });
    QObject::connect(editor->actSociCessati, &QAction::triggered, editor,
                     [editor] { TfrmSociCessati::open(editor); });
}

// The lesson editor's register: only for a lesson as it is stored, so the register, the file and
// the screen agree.
void ScreenSet::connectAttendance() {
    TfrmCorsi* editor = m_corsi.get();
    QObject::connect(editor->cmdPresenze, &QPushButton::clicked, editor, [editor] {
        const qint64 position = TextRules::trimmed(editor->lblPosizione->text()).toLongLong();
        const QString path = editor->courseFilePath();
        TSchedaLezione stored;
        try {
            if (position > 0)
                stored = CourseFile(path).read(position);
        } catch (const FileError&) {
            Messages::warning(editor,
                              QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio "
                                             "del corso."));
            return;
        }
        // The memo shows every line break as CR LF: the same lines are the same card.
        const auto same = [](TSchedaLezione a, TSchedaLezione b) {
            for (TSchedaLezione* card : {&a, &b})
                card->Partecipanti =
                    LessonRecord::storedParticipants(LessonRecord::participantLines(card->Partecipanti));
            return LessonRecord::encode(a) == LessonRecord::encode(b);
        };
        if (position <= 0 || !same(stored, editor->card())) {
            Messages::warning(editor,
                              QStringLiteral("Attenzione: salvare la lezione prima di aprire il registro "
                                             "delle presenze."));
            return;
        }
        const std::optional<int> present = TfrmPresenze::open(
            editor, Attendance::read(QFileInfo(path).fileName(), position, stored), editor->courseName());
        if (present)
            editor->txtTotale->setText(QString::number(*present));
    });
    QObject::connect(editor->cmdStatistiche, &QPushButton::clicked, editor, [editor] {
        TfrmStatistiche::open(editor, QFileInfo(editor->courseFilePath()).fileName(), editor->courseName());
    });
}

ScreenSet::~ScreenSet() {
    Screens::unregisterAll();
    CallerTargets::clearAll();
}

void ScreenSet::start() {
    Screens::show(Screen::Password);
    if (complete())
        return;
    // The other screens are built once the login window is on the screen (its first paint
    // happens while its expose event is handled), and in any case soon after, should the
    // window system never report it. The login screen as context cancels both when the set
    // goes away first.
    auto buildRest = [this] {
        buildResidents();
        loadImageFormats();
    };
    QWindow* window = m_password->windowHandle();
    if (!window || window->isExposed()) {
        QTimer::singleShot(0, m_password.get(), buildRest);
        return;
    }
    new ExposeWatcher(window, [this, buildRest] { QTimer::singleShot(0, m_password.get(), buildRest); });
    QTimer::singleShot(500, m_password.get(), buildRest);
}
