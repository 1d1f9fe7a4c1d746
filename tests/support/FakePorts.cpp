/*
 * Test doubles for the game's ports: each fake records every call as one text line through its
 * log_ and keeps the latest values in public fields for direct checks. EventLog lets a test take,
 * search, filter by prefix and count those lines. TestGame wires every fake into a Ports set and
 * builds the game on a seeded random source in a fresh temporary program folder, which is removed
 * again on destruction.
 */
#include "FakePorts.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace dravik::test {

namespace {

// The report's lines, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    // getline splits on '\n' and a trailing '\r' is dropped, so CRLF text gives the same lines. A
    // last line with no line end still counts, and empty text gives no lines.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> EventLog::Take() {
    // A moved-from vector is valid but unspecified, so clear leaves it empty; the next Take
    // returns only events added after this one.
    std::vector<std::string> taken = std::move(events_);
    events_.clear();
    return taken;
}

bool EventLog::Contains(const std::string& event) const {
    // Matches whole events only; a prefix of an event does not count.
    return std::find(events_.begin(), events_.end(), event) != events_.end();
}

std::vector<std::string> EventLog::Matching(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& event : events_) {
        // rfind at position 0 tests for a prefix: "deal " matches "deal 5 Player 0.1", and an
        // empty prefix matches every event.
        if (event.rfind(prefix, 0) == 0)
            found.push_back(event);
    }
    return found;
}

int EventLog::CountOf(const std::string& event) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
}

std::string PlaceText(const CardPlace& place) {
    // Only Player places name a hand: Hand 1, Card 2 gives "Player 1.2". Every other row shows the
    // card alone.
    switch (place.Row) {
        case CardRow::Player:
            return "Player " + std::to_string(place.Hand) + "." + std::to_string(place.Card);
        case CardRow::Dealer:
            return "Dealer " + std::to_string(place.Card);
        case CardRow::FlashCards:
            return "FlashCards " + std::to_string(place.Card);
        case CardRow::Drill:
            return "Drill " + std::to_string(place.Card);
        case CardRow::BackChooser:
            return "BackChooser " + std::to_string(place.Card);
    }
    // Reached only when Row holds a value outside the listed enumerators.
    return "?";
}

bool FakeCardLibrary::InitializeDeck() {
    log_.Add("init cards");
    return InitializeResult;
}

void FakeCardLibrary::SetCurrentBack(int back) {
    CurrentBack = back;
    log_.Add("back " + std::to_string(back));
}

void FakeCardLibrary::DrawBack(const CardPlace& place, int back) {
    log_.Add("drawback " + std::to_string(back) + " " + PlaceText(place));
}

void FakeCardLibrary::SetCardStatus(int card, int state) {
    // Status keeps only the latest state for each card, while the log keeps every change in order.
    Status[card] = state;
    log_.Add("cardstatus " + std::to_string(card) + " " + std::to_string(state));
}

void FakeCardLibrary::DrawCard(const CardPlace& place, int card) {
    log_.Add("draw " + std::to_string(card) + " " + PlaceText(place));
}

void FakeCardLibrary::DealCard(const CardPlace& place, int card) {
    log_.Add("deal " + std::to_string(card) + " " + PlaceText(place));
}

void FakeShoeDisplay::DrawGauge(int percentUndealt, const std::string& caption) {
    GaugePercent = percentUndealt;
    // The caption follows after a space only when it is non-empty: 75 with no caption logs "gauge
    // 75".
    log_.Add("gauge " + std::to_string(percentUndealt) + (caption.empty() ? "" : " " + caption));
}

void FakeShoeDisplay::SetShuffleMarker(int part, int whole) {
    // Part 3 of whole 6 gives Marker "3/6".
    Marker = std::to_string(part) + "/" + std::to_string(whole);
    log_.Add("marker " + Marker);
}

void FakeShoeDisplay::ShowCutCard(bool visible) {
    CutCardVisible = visible;
    log_.Add(visible ? "cutcard show" : "cutcard hide");
}

void FakeShoeDisplay::ShowCount(const std::string& text) {
    ShownCount = text;
    log_.Add("count " + text);
}

void FakeClock::Pause(int milliseconds) {
    // Nothing waits; TotalPaused sums every pause so tests can check the time the game asked for.
    TotalPaused += milliseconds;
    log_.Add("pause " + std::to_string(milliseconds));
}

void FakePresenter::ShowMessage(const std::string& text, const std::string& animation,
                                bool gesture) {
    Messages.push_back({text, animation, gesture});
    // Fields are joined by '|', and "|gesture" is appended only when gesture is set, e.g. "message
    // Hi|wave|gesture".
    log_.Add("message " + text + "|" + animation + (gesture ? "|gesture" : ""));
}

void FakePresenter::ShowOptionalMessage(const std::string& text, int messageId) {
    log_.Add("optional " + std::to_string(messageId) + " " + text);
}

bool FakePresenter::AskYesNo(const std::string& text) {
    Questions.push_back(text);
    log_.Add("ask " + text);
    // Queued answers are used front first; once the queue is empty, every further question gets
    // DefaultAnswer.
    if (Answers.empty())
        return DefaultAnswer;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void FakePresenter::ShowBox(const std::string& title, const std::string& text, BoxIcon) {
    log_.Add("box " + title + "|" + text);
}

void FakePresenter::ShowErrorReport(const std::string& clipboardText,
                                    const std::string& shownText) {
    RecordedError error;
    error.ClipboardText = clipboardText;
    error.ShownText = shownText;
    const std::vector<std::string> lines = Lines(shownText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("Error # ", 0) == 0) {
            // The number follows the 8-character prefix: "Error # 42" gives 42, and atoi gives 0
            // when no digits follow.
            error.Number = std::atoi(line.c_str() + 8);
            if (i + 1 < lines.size())
                error.Description = lines[i + 1];
        } else if (line.rfind("Module ", 0) == 0) {
            // "Module Betting." gives Context "Betting"; one trailing period is removed.
            error.Context = line.substr(7);
            if (!error.Context.empty() && error.Context.back() == '.')
                error.Context.pop_back();
        }
    }
    log_.Add("error " + error.Context + " #" + std::to_string(error.Number) + " " +
             error.Description);
    Errors.push_back(std::move(error));
}

std::vector<CardPtr> FakeTableCards::Cards() const {
    std::vector<CardPtr> cards;
    // Null hands are skipped; cards come hand by hand, in each hand's order.
    for (const auto& hand : Hands)
        if (hand)
            cards.insert(cards.end(), hand->begin(), hand->end());
    return cards;
}

TempProgramFolder::TempProgramFolder() {
    // The name joins the process id, a per-process counter and a random value, so parallel test
    // processes and repeated fixtures in one process get distinct folders.
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    const std::string name = "dravik-test-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + "-" + std::to_string(device());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_ / "Data");
}

TempProgramFolder::~TempProgramFolder() {
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing, so a folder that cannot be
    // removed does not throw from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

// The game reads folder and the fakes while it is constructed, so those members must be declared
// before game.
TestGame::TestGame(std::uint64_t seed) : random(seed), game(folder.Path(), AllPorts()) {}

Ports TestGame::AllPorts() {
    // Ports holds pointers to this object's members and must not be used after the TestGame is
    // destroyed.
    Ports ports;
    ports.Cards = &cards;
    ports.Shoe = &shoeView;
    ports.Sound = &sound;
    ports.Time = &clock;
    ports.Random = &random;
    ports.Messages = &presenter;
    ports.Table = &table;
    return ports;
}

}  // namespace dravik::test
