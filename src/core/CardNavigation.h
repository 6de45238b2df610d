#pragma once

#include <QString>

// Where First, Previous, Next and Last lead in a card archive, from the position label of the
// editor and the number of cards. Both card editors walk their files by this one rule.
namespace CardNavigation {

enum class Move { First, Previous, Next, Last };

struct Step {
    qint64 show = 0;            // 1-based position of the card to show; 0 shows nothing
    bool tellEmpty = false;     // the archive has no cards: say so
    bool clearPosition = false; // empty the position label first (Next on an empty archive)
};

// The shown card's position from the label: 0 for a new card (empty label, or no position).
qint64 position(const QString& label);

// Previous on the first card does nothing at all, not even open the file.
bool opensFile(Move move, qint64 position);

// The step for a move from `position` (0: a new card) in an archive of `count` cards. A position
// beyond the end (another copy shortened the file) counts as the last card.
Step step(Move move, qint64 position, qint64 count);

} // namespace CardNavigation
