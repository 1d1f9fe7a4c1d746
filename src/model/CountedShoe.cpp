/*
 * Joins a deck, created only when it is first needed, with the running count, the count tags and
 * the reshuffle state. Init and NewDeck create the deck when there is none. MarkReshuffleDue sets
 * the pending flag, and TakeReshufflePending reads it and clears it.
 */
#include "model/CountedShoe.h"

#include "model/ShoeCount.h"

namespace dravik {

const cDeck& CountedShoe::Deck() const {
    // Without a deck, callers get a shared empty deck, so they always receive a reference.
    static const cDeck none;
    return deck_ ? *deck_ : none;
}

void CountedShoe::NewShoe() {
    deck_ = std::make_unique<cDeck>();
}

void CountedShoe::Init(int numDecks) {
    if (!deck_)
        NewShoe();
    deck_->Init(numDecks);
}

void CountedShoe::NewDeck(RandomSource& random, bool tagged, const std::vector<CardPtr>& leaveOut) {
    if (!deck_)
        NewShoe();
    // The count restarts before the shuffle, so the new shoe is counted from the start count.
    RestartCount();
    deck_->NewDeck(random, tagged ? countTags_ : CountTagList{}, leaveOut);
}

CardPtr CountedShoe::Deal() {
    return deck_ ? deck_->Deal() : nullptr;
}

CardPtr CountedShoe::DealSpecific(const std::string& cardName) {
    return deck_ ? deck_->DealSpecific(cardName) : nullptr;
}

bool CountedShoe::MarkReshuffleDue() {
    const int remaining = CardsRemaining();
    // With shufflePoint_ at 20, 25 remaining cards give no pending reshuffle and false; 20 give
    // pending and true; 15 give pending but false. A point of -1 makes every mark pending.
    reshufflePending_ = remaining <= shufflePoint_ || shufflePoint_ == -1;
    return remaining == shufflePoint_;
}

bool CountedShoe::TakeReshufflePending() {
    const bool pending = reshufflePending_;
    reshufflePending_ = false;
    return pending;
}

int CountedShoe::TrueCount() const {
    return dravik::TrueCount(runningCount_, RemainingDecks(CardsRemaining()));
}

std::string CountedShoe::CountCaption() const {
    if (!deck_)
        return std::to_string(runningCount_);
    return dravik::CountCaption(runningCount_, RemainingDecks(*deck_));
}

void CountedShoe::Count(const cCard& card) {
    runningCount_ = static_cast<std::int16_t>(runningCount_ + card.Count);
}

void CountedShoe::UseCountTags(int initialCount, const CountTagList& tags) {
    initialCount_ = static_cast<std::int16_t>(initialCount);
    countTags_ = tags;
    // Slot 0 is not a card value and is held at 0.
    countTags_[0] = 0;
    if (deck_) {
        // Cards already in the deck take the new tags, so cards dealt later count under the new
        // system.
        for (const CardPtr& card : *deck_)
            TagCard(*card, countTags_);
    }
    // The count restarts from the new start count.
    RestartCount();
}

CountedShoe::CountLine CountedShoe::ToggleCountLabel() {
    countLabel_ = countLabel_ == CountLine::Hidden ? CountLine::Shown : CountLine::Hidden;
    return countLabel_;
}

}  // namespace dravik
