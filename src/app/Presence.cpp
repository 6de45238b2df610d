#include "Presence.h"

#include "ProgramFolder.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Byte 0 is the gate (shared while running, exclusive while restoring); bytes 1..kPlaces are the
// places, one exclusively locked by each running program.
constexpr int kPlaces = 256;

struct State {
    QFile file;
    int place = 0;    // 0: no place held
    int gateHeld = 0; // 0 none, 1 shared, 2 exclusive
};

State& state() {
    static State s;
    return s;
}

enum class Lock { Shared, Exclusive, None };

#ifdef Q_OS_WIN
bool lockRange(int fd, qint64 start, Lock how) {
    const HANDLE handle = HANDLE(_get_osfhandle(fd));
    OVERLAPPED ov{};
    ov.Offset = DWORD(start);
    if (how == Lock::None)
        return UnlockFileEx(handle, 0, 1, 0, &ov);
    const DWORD flags = (how == Lock::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
    return LockFileEx(handle, flags, 0, 1, 0, &ov);
}

bool heldByOther(int fd, qint64 start) {
    if (!lockRange(fd, start, Lock::Exclusive))
        return true;
    lockRange(fd, start, Lock::None);
    return false;
}
#else
bool lockRange(int fd, qint64 start, Lock how) {
    struct flock lock {};
    lock.l_type = how == Lock::Shared ? F_RDLCK : how == Lock::Exclusive ? F_WRLCK : F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(start);
    lock.l_len = 1;
    int rc;
    do
        rc = ::fcntl(fd, F_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// A process never conflicts with its own record locks, so asking costs nothing and changes nothing.
bool heldByOther(int fd, qint64 start) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(start);
    lock.l_len = 1;
    return ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}
#endif

// The presence file of the current program folder, opened once for the life of the process:
// closing any handle on it would drop this process's locks.
int handle() {
    State& s = state();
    const QString path = ProgramFolder::file(Presence::fileName());
    if (s.file.isOpen() && s.file.fileName() == path)
        return s.file.handle();
    s.file.close();
    s.place = 0;
    s.gateHeld = 0;
    s.file.setFileName(path);
    if (!s.file.open(QIODevice::ReadWrite))
        return -1;
    return s.file.handle();
}

} // namespace

namespace Presence {

bool enter() {
    const int fd = handle();
    if (fd < 0)
        return true; // a folder that cannot hold the file: nothing to coordinate with
    State& s = state();
    if (s.gateHeld == 0) {
        if (!lockRange(fd, 0, Lock::Shared))
            return false;
        s.gateHeld = 1;
    }
    for (int place = 1; s.place == 0 && place <= kPlaces; ++place)
        if (lockRange(fd, place, Lock::Exclusive))
            s.place = place;
    return true;
}

int others() {
    const int fd = handle();
    if (fd < 0)
        return 0;
    int count = 0;
    for (int place = 1; place <= kPlaces; ++place)
        if (place != state().place && heldByOther(fd, place))
            ++count;
    return count;
}

Alone::Alone() {
    const int fd = handle();
    if (fd < 0) {
        m_owns = true;
        return;
    }
    // Taking the gate exclusively turns this program's shared hold into an exclusive one; it
    // fails while any other program holds the gate shared.
#ifdef Q_OS_WIN
    // Windows refuses an exclusive lock over this handle's own shared one: give it back first.
    if (state().gateHeld == 1)
        lockRange(fd, 0, Lock::None);
#endif
    m_owns = lockRange(fd, 0, Lock::Exclusive);
    if (m_owns)
        state().gateHeld = 2;
#ifdef Q_OS_WIN
    else if (state().gateHeld == 1)
        lockRange(fd, 0, Lock::Shared);
#endif
}

Alone::~Alone() {
    if (!m_owns || !state().file.isOpen())
        return;
    State& s = state();
    const int fd = s.file.handle();
#ifdef Q_OS_WIN
    lockRange(fd, 0, Lock::None); // Windows has no downgrade: give it back, then share again
#endif
    s.gateHeld = s.place != 0 && lockRange(fd, 0, Lock::Shared) ? 1 : 0;
    if (s.place == 0 && s.gateHeld == 0)
        lockRange(fd, 0, Lock::None);
}

void leaveForTesting() {
    State& s = state();
    s.file.close();
    s.place = 0;
    s.gateHeld = 0;
}

} // namespace Presence
