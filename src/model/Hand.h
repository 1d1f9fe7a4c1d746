#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/Card.h"

namespace dravik {

// One hand of the dealer or of the player, with its totals and its stake.
class cHand {
  public:
    // Appends the card and recomputes both totals; a deal that failed brings no card, and
    // then nothing changes.
    void Add(const CardPtr& card);
    // Removes the card at a 1-based position; HasAce stays as it was.
    void Remove(int position);
    // 1-based; throws std::out_of_range outside 1 ... Count.
    CardPtr Item(int position) const;
    int Count() const { return static_cast<int>(cards_.size()); }

    std::int16_t SoftTotal() const { return softTotal_; }
    std::int16_t HardTotal() const { return hardTotal_; }
    // The total that counts: the soft total when it is not 0 and at most 21.
    int BestTotal() const;

    // Whole dollars, read back rounded half to even.
    std::int32_t Bet() const;
    void SetBet(double bet) { bet_ = static_cast<float>(bet); }

    // The stake becomes what a won hand pays: even money, or 3 to 2 for a blackjack.
    void Payout(bool blackJack = false);
    // The stake is lost; a surrendered hand keeps its remaining half stake.
    void PayIn(bool surrendered = false);

    std::vector<CardPtr>::const_iterator begin() const { return cards_.begin(); }
    std::vector<CardPtr>::const_iterator end() const { return cards_.end(); }

  private:
    void CalculateTotals();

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
    // Appends a new empty hand.
    HandPtr Add();
    void Remove(int position);
    // 1-based; null, silently, for a position not in the list.
    HandPtr Item(int position) const;
    int Count() const { return static_cast<int>(hands_.size()); }

    std::vector<HandPtr>::const_iterator begin() const { return hands_.begin(); }
    std::vector<HandPtr>::const_iterator end() const { return hands_.end(); }

  private:
    std::vector<HandPtr> hands_;
};

}  // namespace dravik
