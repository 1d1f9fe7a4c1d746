#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "analysis/Analyzer.h"
#include "analysis/Simulator.h"
#include "model/ShoeCount.h"

namespace dravik::analysis {
namespace {

// The index finder judged by the exact engine. At a decision the cards not yet seen make a
// depleted shoe. The judge builds such shoes itself: the decision's own cards (the up card and
// the player's) out of six decks, and before them a random number of other cards, kept when
// the count the table shows for them is the one asked for. On each shoe the exact engine values
// both plays of the index; the mean difference over the shoes is the gain at that count.

constexpr int kDecks = 6;
constexpr int kCutCards = 78;  // the finder's shuffle point below

int HiLo(int rank) {
    return rank >= 2 && rank <= 6 ? 1 : rank == 1 || rank == 10 ? -1 : 0;
}

// `wanted` sets of the cards left unseen at a decision whose own cards are `known` (the up
// card and the player's; the hole card is among the unseen), each kept when the table would
// show `trueCount` for the cards seen.
std::vector<Shoe> DepletedShoes(const std::vector<int>& known, int trueCount, int wanted,
                                std::mt19937_64& random) {
    std::vector<int> rest;
    {
        Shoe full = FullShoe(kDecks);
        for (const int card : known) {
            --full[card];
        }
        for (int rank = 1; rank <= 10; ++rank) {
            rest.insert(rest.end(), static_cast<std::size_t>(full[rank]), rank);
        }
    }
    const int size = 52 * kDecks;
    std::vector<Shoe> shoes;
    for (int tries = 0; static_cast<int>(shoes.size()) < wanted && tries < 2'000'000; ++tries) {
        // The round starts anywhere before the cut card, as rounds do.
        const int seen = std::uniform_int_distribution<int>(0, size - kCutCards)(random);
        int running = 0;
        for (int i = 0; i < seen; ++i) {
            const int pick =
                std::uniform_int_distribution<int>(i, static_cast<int>(rest.size()) - 1)(random);
            std::swap(rest[static_cast<std::size_t>(i)], rest[static_cast<std::size_t>(pick)]);
            running += HiLo(rest[static_cast<std::size_t>(i)]);
        }
        for (const int card : known) {
            running += HiLo(card);
        }
        // The hole card is dealt but not yet seen: out of the shoe, out of the count.
        const int inShoe = size - seen - static_cast<int>(known.size()) - 1;
        if (TrueCount(running, RemainingDecks(inShoe)) != trueCount) {
            continue;
        }
        Shoe unseen{};
        for (std::size_t i = static_cast<std::size_t>(seen); i < rest.size(); ++i) {
            ++unseen[rest[i]];
        }
        shoes.push_back(unseen);
    }
    return shoes;
}

int TagsOf(const Shoe& shoe) {
    int tags = 0;
    for (int rank = 1; rank <= 10; ++rank) {
        tags += shoe[rank] * HiLo(rank);
    }
    return tags;
}

// Insurance: half the bet, paid 2 to 1 when the hole card is a ten. The hole card is any of
// the unseen cards.
double InsuranceGain(const Shoe& unseen) {
    int cards = 0;
    for (int rank = 1; rank <= 10; ++rank) {
        cards += unseen[rank];
    }
    return 1.5 * unseen[10] / cards - 0.5;
}

// Splitting two tens against a 6 rather than standing, by the exact engine: the shoe before the
// deal held the three cards of the decision too, and the engine takes them out again.
double SplitTensGain(const Rules& rules, const Shoe& unseen) {
    Shoe shoe = unseen;
    shoe[10] += 2;
    ++shoe[6];
    Analyzer analyzer(rules, shoe);
    const HandValues v = analyzer.FirstHand(10, 10, 6);
    return v.Split - v.Stand;
}

Rules SixDecksNoResplit() {
    Rules rules;
    rules.Decks = kDecks;
    rules.MaxHands = 2;
    return rules;
}

SimulationSetup FinderSetup() {
    SimulationSetup setup;
    setup.GameRules = SixDecksNoResplit();
    setup.ShufflePoint = kCutCards;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    setup.Count = HiLoTags();
    setup.Seed = 11;
    return setup;
}

IndexPlay Published(const std::string& name) {
    for (const IndexPlay& p : PublishedIndexPlays()) {
        if (p.Name == name) {
            return p;
        }
    }
    ADD_FAILURE() << "no published play " << name;
    return {};
}

double GainAt(const IndexEstimate& e, int trueCount) {
    return e.Gain[static_cast<std::size_t>(trueCount - MinTrueCount)];
}

std::uint64_t SamplesAt(const IndexEstimate& e, int trueCount) {
    return e.Samples[static_cast<std::size_t>(trueCount - MinTrueCount)];
}

TEST(IndexOracle, DepletedShoesShowTheCountAskedFor) {
    std::mt19937_64 random(3);
    const std::vector<int> known = {1, 9, 7};
    for (const int trueCount : {-3, 0, 4}) {
        const std::vector<Shoe> shoes = DepletedShoes(known, trueCount, 20, random);
        ASSERT_EQ(shoes.size(), 20u);
        for (const Shoe& unseen : shoes) {
            int cards = 0;
            for (int rank = 1; rank <= 10; ++rank) {
                cards += unseen[rank];
            }
            // The cards seen count what the unseen ones do not: six decks add up to nothing.
            const int running = -TagsOf(unseen);
            EXPECT_EQ(TrueCount(running, RemainingDecks(cards - 1)), trueCount);
            EXPECT_GE(cards, kCutCards - 3);
        }
    }
}

// Insurance, whenever an ace shows: the oracle's gain, exact for each shoe, goes from below to
// above zero between two counts; the finder's gain follows it count by count, its fitted
// crossing lies where the oracle's does, and the index is the first count the table shows at
// or above it. (The published +3 is for counts rounded down: the crossing lies just above 3.)
TEST(IndexFinderAgainstTheExactEngine, InsuranceStartsToPayWhereTheExactEngineSays) {
    std::mt19937_64 random(5);
    std::vector<double> oracle;
    for (int tc = 0; tc <= 6; ++tc) {
        double sum = 0;
        const std::vector<Shoe> shoes = DepletedShoes({1}, tc, 400, random);
        for (const Shoe& unseen : shoes) {
            sum += InsuranceGain(unseen);
        }
        oracle.push_back(sum / static_cast<double>(shoes.size()));
    }
    std::optional<double> crossing;
    for (int tc = 1; tc <= 6 && !crossing; ++tc) {
        const double below = oracle[static_cast<std::size_t>(tc - 1)];
        const double above = oracle[static_cast<std::size_t>(tc)];
        if (below < 0 && above >= 0) {
            crossing = tc - 1 + -below / (above - below);
        }
    }
    ASSERT_TRUE(crossing);

    const std::vector<IndexEstimate> found =
        FindIndexes(FinderSetup(), {Published("Insurance")}, 400'000);
    ASSERT_EQ(found.size(), 1u);
    const IndexEstimate& e = found[0];
    ASSERT_TRUE(e.Found);
    for (int tc = 0; tc <= 6; ++tc) {
        EXPECT_NEAR(GainAt(e, tc), oracle[static_cast<std::size_t>(tc)], 0.003) << "at " << tc;
    }
    EXPECT_NEAR(e.Crossing, *crossing, 0.1);
    if (std::fabs(*crossing - std::round(*crossing)) > 0.1) {
        EXPECT_EQ(e.Index, static_cast<int>(std::ceil(*crossing)));
    }
}

// A split plays two bets: the finder's gain of splitting two tens against a 6 over standing
// follows the exact engine's on the shoes of each count.
TEST(IndexFinderAgainstTheExactEngine, SplitTensGainFollowsTheExactEngine) {
    const Rules rules = SixDecksNoResplit();
    const std::vector<IndexEstimate> found =
        FindIndexes(FinderSetup(), {Published("10,10 vs 6")}, 60'000);
    ASSERT_EQ(found.size(), 1u);
    const IndexEstimate& e = found[0];
    std::mt19937_64 random(7);
    for (int tc = -1; tc <= 1; ++tc) {
        double sum = 0;
        const std::vector<Shoe> shoes = DepletedShoes({10, 6, 10}, tc, 40, random);
        for (const Shoe& unseen : shoes) {
            sum += SplitTensGain(rules, unseen);
        }
        const double exact = sum / static_cast<double>(shoes.size());
        // The split's two bets spread the finder's result over about 1.6 bets a deal.
        const double error = 1.6 / std::sqrt(static_cast<double>(SamplesAt(e, tc)));
        EXPECT_NEAR(GainAt(e, tc), exact, 4 * error + 0.005) << "at " << tc;
    }
}

// Hard 16 against a ten, as it comes up in play: from a shoe dealt to a random depth the round
// is dealt on (the dealer peeks and has no blackjack), and the hand is played by the strategy's
// cells until it is a hard 16 of any number of cards; a split pair is left. Each such moment
// gives the true count the table shows and the exact gain of standing over hitting.
struct Moment {
    int TrueCount = 0;
    double Gain = 0;
};

std::vector<Moment> SixteensAgainstATen(const Rules& rules, const StrategyTables& strategy,
                                        int cutCards, int wanted, std::mt19937_64& random) {
    std::vector<int> shoe;
    const Shoe full = FullShoe(rules.Decks);
    for (int rank = 1; rank <= 10; ++rank) {
        shoe.insert(shoe.end(), static_cast<std::size_t>(full[rank]), rank);
    }
    const int size = static_cast<int>(shoe.size());
    std::vector<Moment> moments;
    while (static_cast<int>(moments.size()) < wanted) {
        int next = 0;
        int running = 0;
        const auto deal = [&] {
            const int pick = std::uniform_int_distribution<int>(next, size - 1)(random);
            std::swap(shoe[static_cast<std::size_t>(next)], shoe[static_cast<std::size_t>(pick)]);
            return shoe[static_cast<std::size_t>(next++)];
        };
        const int before = std::uniform_int_distribution<int>(0, size - cutCards)(random);
        for (int i = 0; i < before; ++i) {
            running += HiLo(deal());
        }
        std::vector<int> hand = {deal()};
        const int up = deal();
        hand.push_back(deal());
        const int hole = deal();
        if (up != 10 || hole == 1) {
            continue;
        }
        running += HiLo(hand[0]) + HiLo(up) + HiLo(hand[1]);
        const auto letter = [&](const std::string& code) {
            // Doubles on two cards only; no surrender in these rules.
            const char first = code.empty() ? 'S' : code[0];
            if (first == 'D' && hand.size() == 2) {
                return 'D';
            }
            return first == 'D' || first == 'R' ? static_cast<char>(std::toupper(code[1])) : first;
        };
        bool sixteen = false;
        for (;;) {
            int hard = 0;
            bool ace = false;
            for (const int card : hand) {
                hard += card;
                ace = ace || card == 1;
            }
            const bool soft = ace && hard + 10 <= 21;
            if (hand.size() == 2 && hand[0] == hand[1] &&
                strategy.Pairs[CellIndex(hand[0] == 1 ? 1 : 12 - hand[0], ColumnOf(10))][0] ==
                    'P') {
                break;
            }
            if (!soft && hard == 16) {
                sixteen = true;
                break;
            }
            const int total = soft ? hard + 10 : hard;
            char play = 'S';
            if (soft && total < 21) {
                play = letter(strategy.Soft[CellIndex(total == 12 ? 1 : 23 - total, ColumnOf(10))]);
            } else if (!soft && hard <= 7) {
                play = 'H';
            } else if (!soft && hard <= 17) {
                play = letter(strategy.Hard[CellIndex(18 - hard, ColumnOf(10))]);
            }
            if (play != 'H') {
                break;
            }
            hand.push_back(deal());
            running += HiLo(hand.back());
        }
        if (!sixteen) {
            continue;
        }
        Shoe whole{};  // the shoe before the round: the unseen cards and the round's own
        for (int i = next; i < size; ++i) {
            ++whole[shoe[static_cast<std::size_t>(i)]];
        }
        ++whole[hole];
        ++whole[up];
        for (const int card : hand) {
            ++whole[card];
        }
        Analyzer analyzer(rules, whole);
        const HandValues v = analyzer.LaterHand(hand, 10);
        moments.push_back({TrueCount(running, RemainingDecks(size - next)), v.Stand - v.Hit});
    }
    return moments;
}

// In one deck a 16 of three or more cards stands at a lower count than 10-6 and 9-7 do: the
// finder's gain at each count follows the oracle's over the 16s as they come.
TEST(IndexFinderAgainstTheExactEngine, SixteenAgainstATenOfAnyNumberOfCardsInOneDeck) {
    SimulationSetup setup;
    setup.GameRules.MaxHands = 2;
    setup.ShufflePoint = 26;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    setup.Count = HiLoTags();
    setup.Seed = 13;
    std::mt19937_64 random(17);
    const std::vector<Moment> moments =
        SixteensAgainstATen(setup.GameRules, setup.Strategy, setup.ShufflePoint, 30'000, random);

    const std::vector<IndexEstimate> found = FindIndexes(setup, {Published("16 vs 10")}, 500'000);
    ASSERT_EQ(found.size(), 1u);
    const IndexEstimate& e = found[0];
    for (int tc = -1; tc <= 1; ++tc) {
        double sum = 0, squares = 0, n = 0;
        for (const Moment& m : moments) {
            if (m.TrueCount == tc) {
                sum += m.Gain;
                squares += m.Gain * m.Gain;
                ++n;
            }
        }
        ASSERT_GT(n, 1000) << "at " << tc;
        const double exact = sum / n;
        const double exactError = std::sqrt((squares / n - exact * exact) / n);
        // A stand against a hit on the same cards differs by at most two bets; their spread
        // stays under 1.2 bets a deal.
        const double finderError = 1.2 / std::sqrt(static_cast<double>(SamplesAt(e, tc)));
        EXPECT_NEAR(GainAt(e, tc), exact, 4 * std::hypot(exactError, finderError)) << "at " << tc;
    }
}

}  // namespace
}  // namespace dravik::analysis
