/*
 * Builds the Uniform() values that make a Fisher-Yates shuffle put chosen cards on top. StackShoe
 * reserves one shoe card per name, replays the shuffle from the last position down, and writes for
 * each step the value that picks the partner it wants. StackedShoe queues such values ahead of a
 * SeededRandom fallback, and CardNamed and CardMatches read names through the same ParseSpec.
 */
#include "StackedShoe.h"

#include <algorithm>
#include <stdexcept>

namespace dravik::test {

namespace {

struct CardSpec {
    int FaceValue = 0;
    int Suit = 0;  // 0: any suit
};

// The suit part is taken from "of" on ("of Hearts") and compared with SuitText for suits 1 to 4,
// the name with CardName for ranks 1 to 13; a part with no match throws, so a misspelt card fails
// the test instead of stacking a wrong card.
CardSpec ParseSpec(const std::string& text) {
    CardSpec spec;
    std::string name = text;
    const auto of = text.find(" of ");
    if (of != std::string::npos) {
        name = text.substr(0, of);
        const std::string suitText = text.substr(of + 1);
        for (int suit = 1; suit <= 4; ++suit) {
            if (SuitText(suit) == suitText)
                spec.Suit = suit;
        }
        if (spec.Suit == 0)
            throw std::invalid_argument("No such suit: " + text);
    }
    for (int rank = 1; rank <= 13; ++rank) {
        if (CardName(rank) == name)
            spec.FaceValue = rank;
    }
    if (spec.FaceValue == 0)
        throw std::invalid_argument("No such card: " + text);
    return spec;
}

}  // namespace

double SeededRandom::Uniform() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::vector<double> StackShoe(int numDecks, const std::vector<std::string>& topCards,
                              std::uint64_t seed, const std::vector<std::string>& avoidKeys) {
    const int total = 52 * numDecks;
    const int wanted = static_cast<int>(topCards.size());
    if (wanted > total)
        throw std::invalid_argument("More cards stacked than the shoe holds");

    // Pick a distinct card of the building order (position p is key "pC") for every entry.
    std::vector<bool> reserved(static_cast<std::size_t>(total) + 1, false);
    std::vector<int> stacked;
    for (const std::string& text : topCards) {
        const CardSpec spec = ParseSpec(text);
        int picked = 0;
        // The lowest matching position that is neither reserved nor avoided is taken, so two "Ace"
        // entries get two different aces.
        for (int p = 1; p <= total && picked == 0; ++p) {
            // Building order runs 13 ranks per suit and 4 suits per deck: p = 14 is rank 1 of suit
            // 2 with key "14C", and p = 53 starts the second deck at rank 1 of suit 1.
            const int suit = (p - 1) % 52 / 13 + 1;
            const int rank = (p - 1) % 13 + 1;
            const std::string key = std::to_string(p) + "C";
            if (rank == spec.FaceValue && (spec.Suit == 0 || spec.Suit == suit) &&
                !reserved[static_cast<std::size_t>(p)] &&
                std::find(avoidKeys.begin(), avoidKeys.end(), key) == avoidKeys.end()) {
                picked = p;
            }
        }
        if (picked == 0)
            throw std::invalid_argument("The shoe has no card left for " + text);
        reserved[static_cast<std::size_t>(picked)] = true;
        stacked.push_back(picked);
    }

    // Run the shuffle, choosing each step's partner: the stacked card for the top positions,
    // any other card below them.
    std::vector<int> order(static_cast<std::size_t>(total) + 1);
    for (int i = 0; i <= total; ++i)
        order[static_cast<std::size_t>(i)] = i;
    SeededRandom rest(seed);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(total));
    for (int i = total; i >= 1; --i) {
        int j = 0;
        // Position i takes topCards[i - 1], so the first name ends on position 1.
        if (i <= wanted) {
            const int card = stacked[static_cast<std::size_t>(i - 1)];
            for (int p = 1; p <= i && j == 0; ++p) {
                if (order[static_cast<std::size_t>(p)] == card)
                    j = p;
            }
        } else {
            // Positions 1..i always hold every reserved card plus i - wanted others, because each
            // step above wanted moves an unreserved card to position i and only pushes the card
            // there down; skip, drawn in [0, i - wanted), therefore always lands on one of the
            // others.
            int skip = static_cast<int>(rest.Uniform() * (i - wanted));
            for (int p = 1; p <= i && j == 0; ++p) {
                if (reserved[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])])
                    continue;
                if (skip-- == 0)
                    j = p;
            }
        }
        // The middle of j's interval, so that floor(1 + r * i) gives j without rounding doubt.
        values.push_back((j - 0.5) / i);
        // The swap fixes the chosen card at position i; for example j = 3 at i = 52 was written as
        // 2.5/52, which reads back as floor(1 + 2.5) = 3.
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    return values;
}

StackedShoe::StackedShoe(int numDecks, const std::vector<std::string>& topCards, std::uint64_t seed)
    : StackedShoe(seed) {
    Stack(numDecks, topCards);
}

void StackedShoe::Stack(int numDecks, const std::vector<std::string>& topCards,
                        const std::vector<std::string>& avoidKeys) {
    // Each stack gets its own seed (seed + 1 for the first, seed + 2 for the next), so stacked
    // shuffles differ below their top cards.
    Queue(StackShoe(numDecks, topCards, seed_ + static_cast<std::uint64_t>(++stacks_), avoidKeys));
}

void StackedShoe::Queue(const std::vector<double>& values) {
    queued_.insert(queued_.end(), values.begin(), values.end());
}

double StackedShoe::Uniform() {
    if (queued_.empty())
        return fallback_.Uniform();
    const double value = queued_.front();
    queued_.pop_front();
    return value;
}

CardPtr CardNamed(const std::string& name) {
    const CardSpec spec = ParseSpec(name);
    // A name without a suit takes suit 1, and AbsoluteIndex is written in the same "<number>C"
    // form as StackShoe's avoid keys.
    CardPtr card = MakeCard(spec.FaceValue, spec.Suit == 0 ? 1 : spec.Suit);
    card->AbsoluteIndex = std::to_string(card->Absolute) + "C";
    return card;
}

std::vector<CardPtr> CardsNamed(const std::vector<std::string>& names) {
    std::vector<CardPtr> cards;
    for (const std::string& name : names)
        cards.push_back(CardNamed(name));
    return cards;
}

bool CardMatches(const cCard& card, const std::string& name) {
    const CardSpec spec = ParseSpec(name);
    return card.FaceValue == spec.FaceValue && (spec.Suit == 0 || card.Suit == spec.Suit);
}

}  // namespace dravik::test
