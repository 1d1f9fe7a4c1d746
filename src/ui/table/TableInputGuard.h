#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace dravik {

class Game;

// The property (true) of a dialog whose input a TableInputGuard decides while the guide speaks:
// the wait for the guide, which holds back the input of every other dialog, leaves it alone.
inline constexpr const char* GuardedInputProperty = "GuardedInput";

// Decides what the table window's keys, clicks and menu commands do while the guide speaks.
// The guide's speech is waited for inside the command that asked for it (a refused move, a
// blackjack, a greeting), and the window goes on taking input meanwhile. A command given then
// stops the guide at once; since a second command run in the middle of the first would tangle
// the deal, it runs as soon as the command under way has finished, in the order given. So a
// keyboard player never falls out of step with the hand. A tour owns the table while it runs:
// then only Escape is heard, and it ends the tour. The Strategy Drills window takes its answers
// through a guard of its own in the same way.
class TableInputGuard {
  public:
    explicit TableInputGuard(const Game& game);

    // Stops the guide and hides it, which ends a wait for it.
    std::function<void()> StopGuide;

    // A table command: runs now, or once the command under way has finished.
    void Command(std::function<void()> command);
    // Escape: stops the guide when it is speaking or on show; false when there was nothing to
    // stop, and the key is the table's.
    bool Escape(bool guideOnShow);

    // Whether a command is under way, so that the next one has to wait for it.
    bool CommandUnderWay() const { return running_ > 0; }
    // Whether the guide speaks or a command is under way: input that gives the table no
    // command is then not taken at all.
    bool Occupied() const;
    // Commands given meanwhile that have not run yet.
    std::size_t Waiting() const { return waiting_.size(); }

  private:
    void Run(const std::function<void()>& command);

    const Game& game_;
    int running_ = 0;
    std::deque<std::function<void()>> waiting_;
};

}  // namespace dravik
