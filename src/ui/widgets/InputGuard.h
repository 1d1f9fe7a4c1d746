#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace dravik {

class InputGuard;

// The property (true) of a dialog that takes its commands through a CommandQueue of its own
// while the guide speaks: the wait for the guide, which holds back the input of every other
// dialog, leaves it alone.
inline constexpr const char* GuardedInputProperty = "GuardedInput";

// A window's commands while the guide speaks. A command given then stops the guide at once;
// since a second command run in the middle of the first would tangle what the first does, it
// runs as soon as the command under way has finished, in the order given. So a keyboard player
// never falls out of step. The table window has one, and the strategy drills one of their own,
// as the drills are opened by a table command that is still under way while they show.
class CommandQueue {
  public:
    explicit CommandQueue(InputGuard& guard) : guard_(guard) {}
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    // A command: runs now, or once the command under way has finished.
    void Command(std::function<void()> command);
    // Escape: stops the guide when it is speaking or on show; false when there was nothing to
    // stop, and the key is the window's.
    bool Escape();

    // Whether a command is under way, so that the next one has to wait for it.
    bool CommandUnderWay() const { return running_ > 0; }
    // Whether the guide speaks or a command is under way: input that gives no command is then
    // not taken at all.
    bool Occupied() const;
    // Commands given meanwhile that have not run yet.
    std::size_t Waiting() const { return waiting_.size(); }

  private:
    void Run(const std::function<void()>& command);

    InputGuard& guard_;
    int running_ = 0;
    std::deque<std::function<void()>> waiting_;
};

// The one place that knows what the program's windows are in the middle of (the guide
// speaking, a tour, the program closing, the drills or the flash cards open) and so decides
// what a key, click or command does meanwhile.
//
// The guide's speech is waited for inside the command that asked for it (a refused move, a
// blackjack, a greeting, a dialog's explanation), and the windows go on taking input meanwhile.
// A dialog takes no command then; the table window and the strategy drills take theirs through
// a CommandQueue. A tour owns the table while it runs: then only Escape is heard, and it ends
// the tour.
class InputGuard {
  public:
    InputGuard() = default;
    InputGuard(const InputGuard&) = delete;
    InputGuard& operator=(const InputGuard&) = delete;

    // Sets one of the marks below for as long as it lives, and puts back what was there.
    class Mark {
      public:
        ~Mark() { (guard_.*set_)(previous_); }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

      private:
        friend class InputGuard;
        Mark(InputGuard& guard, bool previous, void (InputGuard::*set)(bool))
            : guard_(guard), previous_(previous), set_(set) {}
        InputGuard& guard_;
        bool previous_;
        void (InputGuard::*set_)(bool);
    };

    // The program waits for the guide to finish speaking.
    bool GuideBusy() const { return guideBusy_; }
    void SetGuideBusy(bool busy) { guideBusy_ = busy; }
    [[nodiscard]] Mark WaitingForGuide();
    // A tour of the guide runs.
    bool TourRunning() const { return tourRunning_; }
    void SetTourRunning(bool running);
    [[nodiscard]] Mark Tour();
    // File > Exit was chosen, or the table window is closing: a wait for the guide ends at once.
    bool ExitRequested() const { return exitRequested_; }
    void SetExitRequested(bool requested) { exitRequested_ = requested; }
    // The strategy drills deal hands of their own.
    bool DrillsOpen() const { return drillsOpen_; }
    void SetDrillsOpen(bool open);
    [[nodiscard]] Mark Drills();
    // The flash cards deal from a practice shoe of their own.
    bool FlashCardsOpen() const { return flashCardsOpen_; }
    void SetFlashCardsOpen(bool open) { flashCardsOpen_ = open; }
    [[nodiscard]] Mark FlashCards();

    // What the game is told when a tour starts or ends and when the drills open or close; the
    // program connects them.
    std::function<void(bool running)> OnTour;
    std::function<void(bool open)> OnDrills;

    // Stops the guide and hides it, which ends a wait for it.
    std::function<void()> StopGuide;
    // Whether the guide is on show, speaking or not.
    std::function<bool()> GuideVisible;
    bool GuideOnShow() const { return GuideVisible && GuideVisible(); }

    // The table window's commands (see CommandQueue).
    void Command(std::function<void()> command) { table_.Command(std::move(command)); }
    bool Escape() { return table_.Escape(); }
    bool CommandUnderWay() const { return table_.CommandUnderWay(); }
    bool Occupied() const { return table_.Occupied(); }
    std::size_t Waiting() const { return table_.Waiting(); }

  private:
    bool guideBusy_ = false;
    bool tourRunning_ = false;
    bool exitRequested_ = false;
    bool drillsOpen_ = false;
    bool flashCardsOpen_ = false;
    CommandQueue table_{*this};
};

}  // namespace dravik
