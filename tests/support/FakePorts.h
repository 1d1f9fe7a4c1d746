#pragma once

// Recording stand-ins for every port of the game, writing one shared, ordered log of what
// the player would have seen and heard. Every entry is one readable line:
//
//   cards     "init cards", "back 6", "drawback 6 BackChooser 6", "cardstatus 14 1",
//             "draw 14 Dealer 2", "deal 14 Player 1.2" (the player's hand 1, its second card),
//             "deal 3 FlashCards 1", "draw 40 Drill 3"
//   shoe      "gauge 100", "gauge 40 Caption", "marker 1/3", "cutcard show", "cutcard hide",
//             "count 5 / 2", "count Hidden"
//   sound     "sound cardplac.wav"
//   clock     "pause 500"
//   presenter "message TEXT|ANIMATION" (with "|gesture" added when the guide points first),
//             "optional 3 TEXT", "ask TEXT", "box TITLE|TEXT", "error CONTEXT #NUMBER DESCRIPTION"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Game.h"
#include "StackedShoe.h"
#include "model/Hand.h"
#include "ports/CardLibrary.h"
#include "ports/MediaPorts.h"
#include "ports/Presenter.h"
#include "ports/ShoeDisplay.h"
#include "ports/TableCards.h"

namespace dravik::test {

// The ordered log that all fakes of one game write to.
class EventLog {
  public:
    void Add(std::string event) { events_.push_back(std::move(event)); }
    const std::vector<std::string>& Events() const { return events_; }
    // The events so far, and the log emptied.
    std::vector<std::string> Take();
    void Clear() { events_.clear(); }
    bool Contains(const std::string& event) const;
    // The events that begin with `prefix` ("sound ", "message "), in order.
    std::vector<std::string> Matching(const std::string& prefix) const;
    int CountOf(const std::string& event) const;

  private:
    std::vector<std::string> events_;
};

// A place as the log writes it: "Player 1.2", "Dealer 2", "Drill 3".
std::string PlaceText(const CardPlace& place);

class FakeCardLibrary : public CardLibrary {
  public:
    explicit FakeCardLibrary(EventLog& log) : log_(log) {}

    bool InitializeDeck() override;
    void SetCurrentBack(int back) override;
    void DrawBack(const CardPlace& place, int back) override;
    void SetCardStatus(int card, int state) override;
    void DrawCard(const CardPlace& place, int card) override;
    void DealCard(const CardPlace& place, int card) override;

    bool InitializeResult = true;
    int CurrentBack = 0;
    std::map<int, int> Status;  // card number -> last state set (1 face up, 0 face down)

  private:
    EventLog& log_;
};

class FakeShoeDisplay : public ShoeDisplay {
  public:
    explicit FakeShoeDisplay(EventLog& log) : log_(log) {}

    void DrawGauge(int percentUndealt, const std::string& caption) override;
    void SetShuffleMarker(int part, int whole) override;
    void ShowCutCard(bool visible) override;
    void ShowCount(const std::string& text) override;

    int GaugePercent = -1;
    std::string Marker;  // "1/3"
    bool CutCardVisible = false;
    std::string ShownCount;

  private:
    EventLog& log_;
};

class FakeSoundPlayer : public SoundPlayer {
  public:
    explicit FakeSoundPlayer(EventLog& log) : log_(log) {}
    void PlayWave(const std::string& fileName) override { log_.Add("sound " + fileName); }

  private:
    EventLog& log_;
};

class FakeClock : public Clock {
  public:
    explicit FakeClock(EventLog& log) : log_(log) {}
    void Pause(int milliseconds) override;

    long long TotalPaused = 0;

  private:
    EventLog& log_;
};

// One error report as the presenter received it, taken apart.
struct RecordedError {
    std::string Context;  // "cDeck.Item"
    int Number = 0;
    std::string Description;
    std::string ClipboardText;
    std::string ShownText;
};

struct RecordedMessage {
    std::string Text;
    std::string Animation;
    bool Gesture = false;
};

class FakePresenter : public Presenter {
  public:
    explicit FakePresenter(EventLog& log) : log_(log) {}

    void ShowMessage(const std::string& text, const std::string& animation, bool gesture) override;
    void ShowOptionalMessage(const std::string& text, int messageId) override;
    // Answers from Answers in order; DefaultAnswer once they are used up.
    bool AskYesNo(const std::string& text) override;
    void ShowBox(const std::string& title, const std::string& text, BoxIcon icon) override;
    void ShowErrorReport(const std::string& clipboardText, const std::string& shownText) override;

    std::deque<bool> Answers;
    bool DefaultAnswer = false;
    std::vector<std::string> Questions;
    std::vector<RecordedMessage> Messages;
    std::vector<RecordedError> Errors;

  private:
    EventLog& log_;
};

// The cards on a table that a test lays out by hand: the hands it puts here.
class FakeTableCards : public CardsOnTable {
  public:
    std::vector<CardPtr> Cards() const override;

    std::vector<std::shared_ptr<cHand>> Hands;
};

// A fresh, empty program folder (with its Data subfolder), removed with everything in it
// when this goes.
class TempProgramFolder {
  public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A Game in a fresh program folder with every port recorded into one log. The random source
// is a StackedShoe: seeded, so every run deals the same, and stackable per shuffle.
class TestGame {
  public:
    explicit TestGame(std::uint64_t seed = 1);

    TempProgramFolder folder;
    EventLog log;
    FakeCardLibrary cards{log};
    FakeShoeDisplay shoeView{log};
    FakeSoundPlayer sound{log};
    FakeClock clock{log};
    StackedShoe random;
    FakePresenter presenter{log};
    FakeTableCards table;
    dravik::Game game;

    // The ports of this fixture, for connecting them again after a test swapped one.
    Ports AllPorts();
};

}  // namespace dravik::test
