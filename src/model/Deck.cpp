/*
 * Builds, shuffles and deals the shoe, and turns a shuffle-point text into the cards at which it
 * is rebuilt. NewDeck lays every card out in deck, suit and rank order, keys it by build position
 * and tags it, permutes it through the 1-based shuffleOrder_, then drops the cards of leaveOut.
 * Deal and DealSpecific take cards from the front of cards_.
 */
#include "model/Deck.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ports/MediaPorts.h"

namespace dravik {

// Halves go to the even neighbour on both sides of zero: 2.5 floors to 2 and stays, 3.5 goes to 4,
// and -2.5 floors to -3, whose odd value moves it up to -2.
int RoundHalfEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<int>(whole);
}

// For 6 decks (312 cards), "1/8 Cards Remaining" gives 39 with the marker at 1/8; for 1 deck, 52 /
// 8 = 6.5 rounds to 6.
std::optional<ShufflePointSetting> ShufflePointFor(const std::string& shufflePointText,
                                                   int numDecks) {
    const int cards = 52 * numDecks;
    if (shufflePointText == "After Every Round")
        return ShufflePointSetting{-1, 1, 1};
    if (shufflePointText == "0 Cards Remaining")
        return ShufflePointSetting{0, 0, 1};
    static const std::pair<const char*, int> fractions[] = {{"1/2 Cards Remaining", 2},
                                                            {"1/3 Cards Remaining", 3},
                                                            {"1/4 Cards Remaining", 4},
                                                            {"1/6 Cards Remaining", 6},
                                                            {"1/8 Cards Remaining", 8}};
    for (const auto& [text, divisor] : fractions) {
        if (shufflePointText == text)
            return ShufflePointSetting{RoundHalfEven(static_cast<double>(cards) / divisor), 1,
                                       divisor};
    }
    return std::nullopt;
}

// Only values 1 to 10 index the 11-entry table; any other card keeps its own Count.
void TagCard(cCard& card, const CountTagList& tags) {
    if (card.Value >= 1 && card.Value <= 10)
        card.Count = tags[static_cast<std::size_t>(card.Value)];
}

void cDeck::Init(int numDecks) {
    numDecks_ = std::max(numDecks, 0);
    totalCards_ = 52 * numDecks_;
}

void cDeck::NewDeck(RandomSource& random, const CountTagList& tags,
                    const std::vector<CardPtr>& leaveOut) {
    cards_.clear();
    // One slot more than the cards, since the permutation is 1-based with slot 0 unused.
    shuffleOrder_.assign(static_cast<std::size_t>(totalCards_) + 1, 0);
    cards_.reserve(static_cast<std::size_t>(totalCards_));
    int position = 0;
    for (int deck = 1; deck <= numDecks_; ++deck) {
        for (int suit = 1; suit <= 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                CardPtr card = MakeCard(rank, suit);
                // The key is the build position, so every rebuild with the same deck count gives a
                // deck, suit and rank slot the same key, which is how leaveOut finds the table's
                // cards below.
                card->AbsoluteIndex = std::to_string(++position) + "C";
                TagCard(*card, tags);
                cards_.push_back(std::move(card));
            }
        }
    }

    for (int i = 1; i <= totalCards_; ++i) {
        shuffleOrder_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    }
    Shuffle(random);

    // Null entries are skipped, and a key not in the shoe removes nothing.
    for (const CardPtr& card : leaveOut) {
        if (card)
            RemoveKey(card->AbsoluteIndex);
    }
    cardsAtShuffle_ = Count();
}

void cDeck::SortSwap(std::int16_t& first, std::int16_t& second) {
    std::swap(first, second);
}

void cDeck::Shuffle(RandomSource& random) {
    random.Reseed();
    // Fisher-Yates from the last slot down: slot i swaps with a j from 1 to i; the clamp holds j
    // at i should r * i round up to i.
    for (int i = totalCards_; i >= 1; --i) {
        const double r = random.Uniform();
        const int j = std::clamp(static_cast<int>(std::floor(1.0 + r * i)), 1, i);
        SortSwap(shuffleOrder_[static_cast<std::size_t>(i)],
                 shuffleOrder_[static_cast<std::size_t>(j)]);
    }

    std::vector<CardPtr> shuffled;
    shuffled.reserve(cards_.size());
    // Position i takes the card built at shuffleOrder_[i], which needs cards_ to still hold all
    // totalCards_ cards in build order, so this runs before leaveOut.
    for (int i = 1; i <= totalCards_; ++i) {
        shuffled.push_back(cards_[static_cast<std::size_t>(shuffleOrder_[i] - 1)]);
    }
    cards_ = std::move(shuffled);
}

void cDeck::RemoveKey(const std::string& key) {
    const auto found = std::find_if(cards_.begin(), cards_.end(), [&](const CardPtr& card) {
        return card->AbsoluteIndex == key;
    });
    if (found != cards_.end())
        cards_.erase(found);
}

CardPtr cDeck::Deal() {
    if (cards_.empty())
        return nullptr;
    CardPtr card = cards_.front();
    cards_.erase(cards_.begin());
    return card;
}

CardPtr cDeck::DealSpecific(const std::string& cardName) {
    const auto named = std::find_if(cards_.begin(), cards_.end(),
                                    [&](const CardPtr& card) { return card->Name == cardName; });
    // No card of that name: the top card instead, or null from an empty shoe.
    if (named == cards_.end())
        return Deal();
    CardPtr card = *named;
    cards_.erase(named);
    return card;
}

CardPtr cDeck::Item(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("No card at position " + std::to_string(position) +
                                " of the shoe.");
    }
    return cards_[static_cast<std::size_t>(position - 1)];
}

CardPtr cDeck::Item(const std::string& key) const {
    const auto found = std::find_if(cards_.begin(), cards_.end(), [&](const CardPtr& card) {
        return card->AbsoluteIndex == key;
    });
    if (found == cards_.end())
        throw std::out_of_range("No card with the key " + key + " in the shoe.");
    return *found;
}

int cDeck::PercentDelt() const {
    if (cards_.empty() || totalCards_ <= 0)
        return 0;
    // The share of the full shoe still in it, in whole percent: 156 of 312 cards gives 50.
    return RoundHalfEven(static_cast<double>(Count()) * 100.0 / totalCards_);
}

}  // namespace dravik
