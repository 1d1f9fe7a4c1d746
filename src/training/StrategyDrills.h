#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "model/Hand.h"

namespace dravik {

class Game;

// Which of the hands left a deal takes: the first, or any at random.
enum class DrillOrder { Ordered, Random };

// What became of one answer.
enum class DrillAnswer {
    Ignored,   // no hand on show yet, or the check failed and was reported
    Right,     // counted; the next hand is on show
    Wrong,     // counted; the same hand stays
    Finished,  // the last hand was answered right: the congratulation has been shown
};

// The strategy drills apart from their window: every starting hand of the game once, two
// player's cards and the dealer's up card, judged by the play checker's own rules against the
// strategy and house rules in force. Whoever opens a drill pauses the statistics and holds the
// table's hand-total caption while it is open.
class StrategyDrills {
  public:
    static constexpr int HandTotal = 540;
    // The plays in the order of the grid's rows (the play made) and columns (the right play).
    static constexpr std::array<const char*, 5> Plays = {"H", "S", "D", "P", "R"};

    // Builds the list of all drill hands in their fixed order.
    explicit StrategyDrills(Game& game);
    // Closes the drill if Close was not called.
    ~StrategyDrills();
    StrategyDrills(const StrategyDrills&) = delete;
    StrategyDrills& operator=(const StrategyDrills&) = delete;

    // Drops the list and the hand. False when done already.
    bool Close();

    void SetOrder(DrillOrder order) { order_ = order; }
    DrillOrder Order() const { return order_; }

    // Puts the next hand on show and counts it; from now on answers count. False when no hand
    // is left: the congratulation has been shown and the drill is over.
    bool Deal();
    // Draws the hand on show face up in the drill's row: the player's two cards at places 1
    // and 2, the dealer's up card at place 3. Nothing before the first deal.
    void DrawHand() const;

    // A play button or key: "H", "S", "D", "P" or "R". A right answer deals the next hand; a
    // wrong one is explained (or logged) and the hand stays. Either way it is counted.
    DrillAnswer Answer(const std::string& play);

    // Whether `play` is right for a drill hand (the player's two cards, then the up card).
    // A wrong play has been explained, or logged in logging mode. Nothing when the check
    // failed; the failure has been reported.
    std::optional<bool> CheckPlay(const cHand& hand, const std::string& play);
    // Whether the first play of a two-letter code can be made on a drill hand, the player's
    // only hand, with nothing bet.
    bool PlayPossible(const cHand& hand, const std::string& code);

    const cHands& DrillHands() const { return *drillHands_; }
    const HandPtr& DrillHand() const { return drillHand_; }
    bool WaitingForDeal() const { return waitingForDeal_; }
    // The right play found by the last check: a play letter, or a code left unresolved.
    const std::string& RightPlay() const { return rightPlay_; }

    int HandsPlayed() const { return handsPlayed_; }
    int Errors() const { return errors_; }
    // 100 less the errors per hand played in percent; 0 before the first hand.
    double Accuracy() const;
    // The accuracy as shown: "87.50%", "-300.00%"; "0%" before the first hand.
    std::string AccuracyText() const;
    // The answers given as `made` where `right` was the right play (both play letters).
    int Counter(const std::string& made, const std::string& right) const;

    // The grid's index (0 to 4) of a play letter; nothing for any other text.
    static std::optional<int> PlayIndex(const std::string& letter);
    // The column a right play is counted in: "Dh" and "Ds" count as "D", and so on; nothing
    // for a text that names no play.
    static std::optional<int> RightColumn(const std::string& rightPlay);

  private:
    void CreateTableOrdered();
    CardPtr MakeDrillCard(int value) const;
    bool DealNext();

    Game& game_;
    std::unique_ptr<cHands> drillHands_;
    HandPtr drillHand_;
    DrillOrder order_ = DrillOrder::Ordered;
    bool waitingForDeal_ = true;
    bool open_ = true;
    std::string rightPlay_;
    // Counted in full ints: an answer key held down for long must not wrap a count negative.
    int handsPlayed_ = 0;
    int errors_ = 0;
    std::array<std::array<int, 5>, 5> counters_{};  // [play made][right play]
};

}  // namespace dravik
