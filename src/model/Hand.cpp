#include "model/Hand.h"

#include <stdexcept>
#include <string>

#include "model/Deck.h"
#include "model/Saturating.h"

namespace dravik {

void cHand::Add(const CardPtr& card) {
    // A deal that failed has been reported already; there is no card to hold.
    if (!card)
        return;
    cards_.push_back(card);
    if (card->IsAce())
        hasAce_ = true;
    CalculateTotals();
}

void cHand::Remove(int position) {
    if (position < 1 || position > Count())
        return;
    cards_.erase(cards_.begin() + (position - 1));
    CalculateTotals();
}

CardPtr cHand::Item(int position) const {
    if (position < 1 || position > Count())
        throw std::out_of_range("No card at position " + std::to_string(position) +
                                " of the hand.");
    return cards_[static_cast<std::size_t>(position - 1)];
}

void cHand::CalculateTotals() {
    int hard = 0;
    int soft = 0;
    bool firstAceSeen = false;
    for (const CardPtr& card : cards_) {
        if (!card)
            continue;
        hard += card->Value;
        if (card->IsAce() && !firstAceSeen) {
            firstAceSeen = true;
            soft += 11;
        } else {
            soft += card->Value;
        }
    }
    hardTotal_ = static_cast<std::int16_t>(hard);
    // HasAce outlives the ace itself: once a hand has held an ace its soft total is the walk
    // above, which equals the hard total when the ace has been removed.
    softTotal_ = static_cast<std::int16_t>(hasAce_ ? soft : 0);
}

int cHand::BestTotal() const {
    if (softTotal_ != 0 && softTotal_ <= 21)
        return softTotal_;
    return hardTotal_;
}

std::int32_t cHand::Bet() const {
    switch (result_) {
        case HandResult::Won:
            return SaturatingSum(2 * std::int64_t{stake_}).Value;
        case HandResult::WonBlackJack:
            // Winnings round half up, in the player's favour: a $5 blackjack pays $13.
            return SaturatingSum((5 * std::int64_t{stake_} + 1) / 2).Value;
        case HandResult::Lost:
            return 0;
        case HandResult::Surrendered:
            return RoundHalfEven(stake_ / 2.0);
        case HandResult::Open:
            break;
    }
    return stake_;
}

void cHand::Payout(bool blackJack) {
    result_ = blackJack ? HandResult::WonBlackJack : HandResult::Won;
}

void cHand::PayIn(bool surrendered) {
    result_ = surrendered ? HandResult::Surrendered : HandResult::Lost;
}

HandPtr cHands::Add() {
    auto hand = std::make_shared<cHand>();
    hands_.push_back(hand);
    return hand;
}

void cHands::Remove(int position) {
    if (position < 1 || position > Count())
        return;
    hands_.erase(hands_.begin() + (position - 1));
}

HandPtr cHands::Item(int position) const {
    if (position < 1 || position > Count())
        return nullptr;
    return hands_[static_cast<std::size_t>(position - 1)];
}

}  // namespace dravik
