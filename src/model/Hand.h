#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/Card.h"

namespace dravik {

class Game;

// One hand of the dealer or of the player, with its totals and its stake.
class cHand {
  public:
    explicit cHand(Game& game) : game_(game) {}

    // Appends the card, recomputes both totals and refreshes the hand-total caption.
    void Add(const CardPtr& card);
    // Removes the card at a 1-based position; HasAce stays as it was.
    void Remove(int position);
    // 1-based; null (reported as "cHand.Item") outside 1 ... Count.
    CardPtr Item(int position) const;
    int Count() const { return static_cast<int>(cards_.size()); }

    std::int16_t SoftTotal() const { return softTotal_; }
    std::int16_t HardTotal() const { return hardTotal_; }
    // The total that counts: the soft total when it is not 0 and at most 21.
    int BestTotal() const;

    // Whole dollars, read back rounded half to even.
    std::int32_t Bet() const;
    void SetBet(double bet) { bet_ = static_cast<float>(bet); }

    // Settles the hand as won: even money, or 3 to 2 for a blackjack.
    void Payout(bool blackJack = false);
    // Settles the hand as lost; a surrendered hand keeps its remaining half stake.
    void PayIn(bool surrendered = false);

    std::vector<CardPtr>::const_iterator begin() const { return cards_.begin(); }
    std::vector<CardPtr>::const_iterator end() const { return cards_.end(); }

  private:
    void CalculateTotals();

    Game& game_;
    std::vector<CardPtr> cards_;
    std::int16_t softTotal_ = 0;
    std::int16_t hardTotal_ = 0;
    bool hasAce_ = false;
    float bet_ = 0;
};

using HandPtr = std::shared_ptr<cHand>;

// The player's hands of the current deal, in the order they were created.
class cHands {
  public:
    explicit cHands(Game& game) : game_(game) {}

    // Appends a new empty hand and counts one more hand played in the statistics.
    HandPtr Add();
    void Remove(int position);
    // 1-based; null, silently, for a position not in the list.
    HandPtr Item(int position) const;
    int Count() const { return static_cast<int>(hands_.size()); }

    std::vector<HandPtr>::const_iterator begin() const { return hands_.begin(); }
    std::vector<HandPtr>::const_iterator end() const { return hands_.end(); }

  private:
    Game& game_;
    std::vector<HandPtr> hands_;
};

}  // namespace dravik
