#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Card.h"
#include "model/Deck.h"

namespace dravik {

class RandomSource;

// The table's shoe with its count: the cards still to deal, the running count they move,
// the tags of the counting system in use, the shuffle point and whether a reshuffle is due,
// and whether the player keeps the count line hidden. What a deal shows and sounds is for the
// table; this is what stays between deals.
class CountedShoe {
  public:
    enum class CountLine { Shown, Hidden };

    // Before the first game there is no shoe: nothing deals and the cut card stays where it is.
    bool HasShoe() const { return deck_ != nullptr; }
    // The shoe's cards; an empty shoe when there is none.
    const cDeck& Deck() const;

    // A new game's shoe, holding no card until it is built.
    void NewShoe();
    // The shoe holds `numDecks` decks from now on (none yet built).
    void Init(int numDecks);
    // Builds and shuffles the shoe afresh, leaving out the cards of `leaveOut` (those lying on
    // the table); the running count starts again from the initial count. The cards carry the
    // tags in use only when `tagged`, so with counting off no card can move the count.
    void NewDeck(RandomSource& random, bool tagged, const std::vector<CardPtr>& leaveOut = {});
    // The top card, or the first card named `cardName` (the top card when there is none);
    // null when the shoe is empty. Counting is left to the dealer, who knows which way up
    // the card lands.
    CardPtr Deal();
    CardPtr DealSpecific(const std::string& cardName);
    int CardsRemaining() const { return deck_ ? deck_->CardsRemaining() : 0; }
    int PercentDelt() const { return deck_ ? deck_->PercentDelt() : 0; }

    // The cards remaining at or below which the shoe is rebuilt; -1 rebuilds after every round.
    std::int16_t ShufflePoint() const { return shufflePoint_; }
    void SetShufflePoint(int cards) { shufflePoint_ = static_cast<std::int16_t>(cards); }
    // The cut card shows once the cards remaining have come down to the shuffle point.
    bool CutCardReached() const { return shufflePoint_ >= CardsRemaining(); }
    // After a round: a reshuffle is due when the cards remaining have come down to the shuffle
    // point, or after every round. True when they stand exactly at it, which is when the cut
    // card comes out.
    bool MarkReshuffleDue();
    // The next card comes from a shoe rebuilt first.
    void RequestReshuffle() { reshufflePending_ = true; }
    bool ReshufflePending() const { return reshufflePending_; }
    // Whether a reshuffle is due, which it no longer is: whoever deals next rebuilds.
    bool TakeReshufflePending();

    std::int16_t RunningCount() const { return runningCount_; }
    std::int16_t InitialCount() const { return initialCount_; }
    // The count tag of each card value, indexed 1 to 10 by card Value.
    const CountTagList& CountTags() const { return countTags_; }
    // The running count per deck left, and the count line's text ("5 / 2"; the running
    // count alone before there is a shoe).
    int TrueCount() const;
    std::string CountCaption() const;

    // A card seen: its tag moves the running count.
    void Count(const cCard& card);
    void RestartCount() { runningCount_ = initialCount_; }
    // Puts back a running count kept aside (the flash cards count into the table's count).
    void SetRunningCount(int count) { runningCount_ = static_cast<std::int16_t>(count); }
    // Puts a counting system in force: its tags go on every card still in the shoe and the
    // count starts again from `initialCount`.
    void UseCountTags(int initialCount, const CountTagList& tags);
    // No counting system: no tag on any card still in the shoe and a count of 0.
    void StopCounting() { UseCountTags(0, CountTagList{}); }

    CountLine CountLabel() const { return countLabel_; }
    // A click on the count line: hides it, or shows it again. Returns how it is now.
    CountLine ToggleCountLabel();

  private:
    std::unique_ptr<cDeck> deck_;
    std::int16_t shufflePoint_ = 0;
    bool reshufflePending_ = false;
    std::int16_t runningCount_ = 0;
    std::int16_t initialCount_ = 0;
    CountTagList countTags_{};
    CountLine countLabel_ = CountLine::Shown;
};

}  // namespace dravik
