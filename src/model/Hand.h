#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/Card.h"

namespace dravik {

// How a hand of the player's was settled; Open until then.
enum class HandResult { Open, Won, WonBlackJack, Lost, Surrendered };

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

    // The whole dollars staked on the hand, a double included; settling leaves it as it is.
    std::int32_t Stake() const { return stake_; }
    void SetStake(std::int32_t stake) { stake_ = stake; }
    HandResult Result() const { return result_; }
    // What the hand has on the felt: the stake while it is open; once won, the stake with the
    // winnings; nothing once lost; half the stake, rounded half to even, once surrendered.
    std::int32_t Bet() const;

    // The hand is won: even money, or 3 to 2 for a blackjack.
    void Payout(bool blackJack = false);
    // The hand is lost; a surrendered one keeps half its stake.
    void PayIn(bool surrendered = false);

    std::vector<CardPtr>::const_iterator begin() const { return cards_.begin(); }
    std::vector<CardPtr>::const_iterator end() const { return cards_.end(); }

  private:
    void CalculateTotals();

    std::vector<CardPtr> cards_;
    std::int16_t softTotal_ = 0;
    std::int16_t hardTotal_ = 0;
    bool hasAce_ = false;
    std::int32_t stake_ = 0;
    HandResult result_ = HandResult::Open;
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
