#pragma once

#include <QString>

// Which programs have the folder open. Each running program holds a shared lock on the presence
// file "Velvanta.presenza" in the program folder, and an exclusive lock on one numbered place in
// it, so that a restore can ask for the folder alone and say how many others have it open. The
// locks go with the process: a program that was killed holds nothing.
namespace Presence {

inline QString fileName() {
    return QStringLiteral("Velvanta.presenza");
}

// Takes this program's place. False when a restore holds the folder: the program must not start.
bool enter();

// How many other programs have the folder open now.
int others();

// The folder for this program alone, while it lives: other programs cannot enter, and it is
// refused (owns() false) while any other program is in.
class Alone {
public:
    Alone();
    ~Alone();
    Alone(const Alone&) = delete;
    Alone& operator=(const Alone&) = delete;
    bool owns() const { return m_owns; }

private:
    bool m_owns = false;
};

// Tests: forget the place held for the previous program folder.
void leaveForTesting();

} // namespace Presence
