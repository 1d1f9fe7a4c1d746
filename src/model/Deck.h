#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Card.h"

namespace dravik {

class RandomSource;

// The count tag of each card value, indexed 1 to 10 by card Value; index 0 unused.
using CountTagList = std::array<std::int16_t, 11>;

// Gives `card` the tag its Value carries in `tags`; a card of no Value 1 to 10 keeps its own.
void TagCard(cCard& card, const CountTagList& tags);

// The shoe: the undealt cards in dealing order, position 1 on top. What a deal shows and
// sounds, and when a shoe is rebuilt, is for its owner (the table, the flash cards).
class cDeck {
  public:
    // Sets the number of decks; the shoe holds no card until NewDeck.
    void Init(int numDecks);
    // Builds the decks afresh, every card carrying the tag of its value, shuffles them with
    // `random` and leaves out the cards of `leaveOut` (those lying on the table).
    void NewDeck(RandomSource& random, const CountTagList& tags,
                 const std::vector<CardPtr>& leaveOut = {});

    // Takes the top card out of the shoe; null when the shoe is empty.
    CardPtr Deal();
    // Takes the first card named `cardName`, or the top card when there is none; null when
    // the shoe is empty.
    CardPtr DealSpecific(const std::string& cardName);

    // By 1-based position, or by AbsoluteIndex key; throws std::out_of_range when it is not
    // in the shoe.
    CardPtr Item(int position) const;
    CardPtr Item(const std::string& key) const;
    int Count() const { return static_cast<int>(cards_.size()); }
    int CardsRemaining() const { return Count(); }
    int PercentDelt() const;

    int NumDecks() const { return numDecks_; }
    int TotalCards() const { return totalCards_; }
    int CardsAtShuffle() const { return cardsAtShuffle_; }

    std::vector<CardPtr>::const_iterator begin() const { return cards_.begin(); }
    std::vector<CardPtr>::const_iterator end() const { return cards_.end(); }

  private:
    void Shuffle(RandomSource& random);
    static void SortSwap(std::int16_t& first, std::int16_t& second);
    void RemoveKey(const std::string& key);

    std::vector<CardPtr> cards_;
    std::vector<std::int16_t> shuffleOrder_;  // 1-based: index 0 unused
    int cardsAtShuffle_ = 0;
    int totalCards_ = 0;
    int numDecks_ = 0;
};

// The shoe's rounding: to the nearest whole number, halves to the even neighbour.
int RoundHalfEven(double value);

// The cards remaining at or below which the shoe is rebuilt, and where the gauge's marker
// stands (at MarkerPart / MarkerWhole of the gauge from its empty end), for a shuffle-point
// text; nullopt for a text that changes neither.
struct ShufflePointSetting {
    int ShufflePoint;
    int MarkerPart;
    int MarkerWhole;
};
std::optional<ShufflePointSetting> ShufflePointFor(const std::string& shufflePointText,
                                                   int numDecks);

}  // namespace dravik
