#include "analysis/Analyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace dravik::analysis {
namespace {

Shoe ShoeOf(std::initializer_list<std::pair<int, int>> counts) {
    Shoe shoe{};
    for (auto [rank, count] : counts) {
        shoe[rank] = count;
    }
    return shoe;
}

Shoe Without(Shoe shoe, std::initializer_list<int> cards) {
    for (int c : cards) {
        --shoe[c];
    }
    return shoe;
}

// ---------------------------------------------------------------------------------------------
// Dealer finals worked out by hand.

TEST(DealerProbabilities, SmallShoesWorkedByHand) {
    Rules rules;
    rules.DealerPeeks = Peek::Never;
    {
        // Up 7; three tens and a seven left. A ten makes 17 (3/4); the seven makes 14 and the
        // dealer must then draw a ten: 24.
        const DealerOutcome d = DealerProbabilities(rules, ShoeOf({{10, 3}, {7, 1}}), 7);
        EXPECT_DOUBLE_EQ(d.Total[0], 0.75);
        EXPECT_DOUBLE_EQ(d.Bust, 0.25);
        EXPECT_DOUBLE_EQ(d.Blackjack, 0);
    }
    // Up ace; two sixes and a nine left. The nine makes soft 20 (1/3). A six makes soft 17:
    // standing, 17; hitting, A66 is 13 and draws the nine (22), A69 is 16 and draws a six (22).
    const Shoe shoe = ShoeOf({{6, 2}, {9, 1}});
    const DealerOutcome stands = DealerProbabilities(rules, shoe, 1);
    EXPECT_DOUBLE_EQ(stands.Total[0], 2.0 / 3);
    EXPECT_DOUBLE_EQ(stands.Total[3], 1.0 / 3);
    EXPECT_DOUBLE_EQ(stands.Bust, 0);
    rules.HitSoft17 = true;
    const DealerOutcome hits = DealerProbabilities(rules, shoe, 1);
    EXPECT_DOUBLE_EQ(hits.Total[0], 0);
    EXPECT_DOUBLE_EQ(hits.Total[3], 1.0 / 3);
    EXPECT_DOUBLE_EQ(hits.Bust, 2.0 / 3);
}

TEST(DealerProbabilities, OneDeckWithCardsRemoved) {
    // One deck, the up ten and the player's ten and six out: 49 cards, 4 aces among them.
    const Shoe shoe = Without(FullShoe(1), {10, 10, 6});
    Rules rules;
    rules.DealerPeeks = Peek::Never;
    const DealerOutcome open = DealerProbabilities(rules, shoe, 10);
    EXPECT_DOUBLE_EQ(open.Blackjack, 4.0 / 49);
    // Hole ten (14 of 49 left) gives 20 at once; the other ways to 20 need a draw.
    EXPECT_GT(open.Total[3], 14.0 / 49);
    double sum = open.Bust + open.Blackjack;
    for (double p : open.Total) {
        sum += p;
    }
    EXPECT_NEAR(sum, 1, 1e-12);

    // With the peek the blackjack is gone and the rest scales up by 49/45.
    rules.DealerPeeks = Peek::AceAndTen;
    const DealerOutcome peeked = DealerProbabilities(rules, shoe, 10);
    EXPECT_DOUBLE_EQ(peeked.Blackjack, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(peeked.Total[i], open.Total[i] * 49 / 45, 1e-12);
    }
    EXPECT_NEAR(peeked.Bust, open.Bust * 49 / 45, 1e-12);

    // Up 6 with a shoe of tens only but for one 5: 6+T+T busts, 6+5+T and 6+T+5 make 21.
    const DealerOutcome six = DealerProbabilities(rules, ShoeOf({{10, 4}, {5, 1}}), 6);
    // Hole 5 (1/5): 11, then a ten: 21. Hole ten (4/5): 16, then the 5 (1/4) for 21, else bust.
    EXPECT_DOUBLE_EQ(six.Total[4], 1.0 / 5 + 4.0 / 5 * 1.0 / 4);
    EXPECT_DOUBLE_EQ(six.Bust, 4.0 / 5 * 3.0 / 4);
}

// ---------------------------------------------------------------------------------------------
// A slow, independent recursion: the hole card is dealt and held out of the shoe, the player's
// values are averaged over what the hole card may be given everything the player has seen.

struct Brute {
    Rules R;
    Shoe AfterUp;  // the shoe less the up card
    int Up;

    bool Peeked() const {
        return (Up == 1 && R.DealerPeeks != Peek::Never) ||
               (Up == 10 && R.DealerPeeks == Peek::AceAndTen);
    }
    bool MakesBlackjack(int hole) const {
        return (Up == 1 && hole == 10) || (Up == 10 && hole == 1);
    }

    // Dealer's final total (22 = bust, 0 = blackjack) distribution by plain recursion.
    void Dealer(Shoe& shoe, int hard, bool ace, int cards, double p, std::vector<double>& out) {
        const int soft = ace && hard + 10 <= 21 ? hard + 10 : hard;
        if (cards == 2 && soft == 21) {
            out[0] += p;
            return;
        }
        if (hard > 21) {
            out[22] += p;
            return;
        }
        const bool softSeventeen = soft == 17 && soft != hard;
        if (soft >= 17 && !(softSeventeen && R.HitSoft17)) {
            out[soft] += p;
            return;
        }
        int total = 0;
        for (int r = 1; r <= 10; ++r) {
            total += shoe[r];
        }
        for (int r = 1; r <= 10; ++r) {
            if (shoe[r] > 0) {
                const double q = p * shoe[r] / total;
                --shoe[r];
                Dealer(shoe, hard + r, ace || r == 1, cards + 1, q, out);
                ++shoe[r];
            }
        }
    }

    // The hole cards the player may face and their weights, given his cards.
    std::vector<std::pair<int, double>> Holes(const std::vector<int>& cards) const {
        Shoe shoe = AfterUp;
        for (int c : cards) {
            --shoe[c];
        }
        std::vector<std::pair<int, double>> holes;
        double sum = 0;
        for (int h = 1; h <= 10; ++h) {
            if (shoe[h] > 0 && !(Peeked() && MakesBlackjack(h))) {
                holes.emplace_back(h, shoe[h]);
                sum += shoe[h];
            }
        }
        for (auto& [h, w] : holes) {
            w /= sum;
        }
        return holes;
    }

    static int Hard(const std::vector<int>& cards) {
        int hard = 0;
        for (int c : cards) {
            hard += c;
        }
        return hard;
    }
    static int Total(const std::vector<int>& cards) {
        const int hard = Hard(cards);
        const bool ace = std::find(cards.begin(), cards.end(), 1) != cards.end();
        return ace && hard + 10 <= 21 ? hard + 10 : hard;
    }

    double Stand(const std::vector<int>& cards) {
        const int t = Total(cards);
        double ev = 0;
        for (auto [hole, w] : Holes(cards)) {
            Shoe shoe = AfterUp;
            for (int c : cards) {
                --shoe[c];
            }
            --shoe[hole];
            std::vector<double> out(23, 0.0);
            Dealer(shoe, Up + hole, Up == 1 || hole == 1, 2, 1.0, out);
            double v = out[22] - out[0];
            for (int d = 17; d <= 21; ++d) {
                v += t > d ? out[d] : t < d ? -out[d] : 0;
            }
            ev += w * v;
        }
        return ev;
    }

    // The chance of each next card given the player's cards (averaged over the hole card).
    std::vector<double> Next(const std::vector<int>& cards) const {
        std::vector<double> next(11, 0.0);
        for (auto [hole, w] : Holes(cards)) {
            Shoe shoe = AfterUp;
            for (int c : cards) {
                --shoe[c];
            }
            --shoe[hole];
            int total = 0;
            for (int r = 1; r <= 10; ++r) {
                total += shoe[r];
            }
            for (int r = 1; r <= 10; ++r) {
                next[r] += w * shoe[r] / total;
            }
        }
        return next;
    }

    double Best(const std::vector<int>& cards) {
        if (Hard(cards) > 21) {
            return -1;
        }
        const double stand = Stand(cards);
        return Total(cards) == 21 ? stand : std::max(stand, Hit(cards));
    }

    double Hit(const std::vector<int>& cards) {
        const std::vector<double> next = Next(cards);
        double ev = 0;
        for (int r = 1; r <= 10; ++r) {
            if (next[r] > 0) {
                std::vector<int> more = cards;
                more.push_back(r);
                ev += next[r] * Best(more);
            }
        }
        return ev;
    }

    double Double(const std::vector<int>& cards) {
        const std::vector<double> next = Next(cards);
        double ev = 0;
        for (int r = 1; r <= 10; ++r) {
            if (next[r] > 0) {
                std::vector<int> more = cards;
                more.push_back(r);
                ev += next[r] * 2 * (Hard(more) > 21 ? -1 : Stand(more));
            }
        }
        return ev;
    }
};

struct BruteCase {
    const char* Name;
    int Decks;
    Peek Peeks;
    bool HitSoft17;
    std::vector<int> Cards;
    int Up;
};

void PrintTo(const BruteCase& c, std::ostream* os) {
    *os << c.Name;
}

class AgainstBruteForce : public testing::TestWithParam<BruteCase> {};

TEST_P(AgainstBruteForce, StandHitAndDoubleAgree) {
    const BruteCase& c = GetParam();
    Rules rules;
    rules.Decks = c.Decks;
    rules.DealerPeeks = c.Peeks;
    rules.HitSoft17 = c.HitSoft17;
    rules.Surrender = true;
    Analyzer analyzer(rules);
    Brute brute{rules, Without(FullShoe(c.Decks), {c.Up}), c.Up};

    const HandValues v = c.Cards.size() == 2 ? analyzer.FirstHand(c.Cards[0], c.Cards[1], c.Up)
                                             : analyzer.LaterHand(c.Cards, c.Up);
    EXPECT_NEAR(v.Stand, brute.Stand(c.Cards), 1e-9);
    EXPECT_NEAR(v.Hit, brute.Hit(c.Cards), 1e-9);
    if (v.Double != NotAllowed) {
        EXPECT_NEAR(v.Double, brute.Double(c.Cards), 1e-9);
    }
    if (c.Cards.size() == 2) {
        // Late surrender loses half in the worlds that are played on; without the peek a
        // dealer blackjack is one of them.
        EXPECT_DOUBLE_EQ(v.Surrender, -0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hands, AgainstBruteForce,
    testing::Values(
        BruteCase{"SixteenAgainstTenPeeked", 1, Peek::AceAndTen, false, {10, 6}, 10},
        BruteCase{"SixteenAgainstTenNoPeek", 1, Peek::Never, false, {10, 6}, 10},
        BruteCase{"ElevenAgainstAcePeeked", 1, Peek::AceOnly, false, {9, 2}, 1},
        BruteCase{"ElevenAgainstAceHitsSoft17", 1, Peek::AceOnly, true, {9, 2}, 1},
        BruteCase{"SoftEighteenAgainstNine", 1, Peek::AceAndTen, false, {1, 7}, 9},
        BruteCase{"TwelveAgainstThreeTwoDecks", 2, Peek::AceAndTen, true, {10, 2}, 3},
        BruteCase{"ThreeCardFourteenAgainstTen", 1, Peek::AceAndTen, false, {8, 4, 2}, 10},
        BruteCase{"ThreeCardSoftSixteenAgainstAce", 1, Peek::AceAndTen, false, {1, 2, 3}, 1}),
    [](const testing::TestParamInfo<BruteCase>& p) { return std::string(p.param.Name); });

// Splitting without resplits, played out card by card: the first hand draws, then the second
// from what is left, then the dealer. Each hand decides on its own cards only, as the analysis
// assumes; the analysis claims this is exactly twice one hand's value.
struct BruteSplit {
    Rules R;
    Shoe Full;
    int Up;
    int Pair;

    // Stand or hit for a split hand, judged from its own cards and the other pair card out.
    std::map<std::vector<int>, bool> decided;
    bool Hits(const std::vector<int>& cards) {
        if (Brute::Total(cards) >= 21) {
            return false;
        }
        std::vector<int> key = cards;
        std::sort(key.begin(), key.end());
        if (auto known = decided.find(key); known != decided.end()) {
            return known->second;
        }
        Brute own{R, Without(Without(Full, {Up}), {Pair}), Up};
        return decided[key] = own.Hit(cards) > own.Stand(cards);
    }

    double Settle(int total, const std::vector<double>& dealer) {
        if (total > 21) {
            return -1;
        }
        double v = dealer[22];
        for (int d = 17; d <= 21; ++d) {
            v += total > d ? dealer[d] : total < d ? -dealer[d] : 0;
        }
        return v;
    }

    // Plays hand `which` (0 or 1) from `shoe`, then the next hand or the dealer.
    double Play(Shoe& shoe, std::vector<int> cards, int which, int firstTotal) {
        if (Hits(cards) || cards.size() < 2) {
            int left = 0;
            for (int r = 1; r <= 10; ++r) {
                left += shoe[r];
            }
            double ev = 0;
            for (int r = 1; r <= 10; ++r) {
                if (shoe[r] == 0) {
                    continue;
                }
                const double p = static_cast<double>(shoe[r]) / left;
                --shoe[r];
                std::vector<int> more = cards;
                more.push_back(r);
                ev += p * Play(shoe, more, which, firstTotal);
                ++shoe[r];
            }
            return ev;
        }
        const int total = Brute::Hard(cards) > 21 ? 22 : Brute::Total(cards);
        if (which == 0) {
            return Play(shoe, {Pair}, 1, total);
        }
        // The dealer's hole card and draws come from what the hands left.
        Brute dealer{R, shoe, Up};
        std::vector<double> out(23, 0.0);
        int left = 0;
        for (int r = 1; r <= 10; ++r) {
            left += shoe[r];
        }
        for (int hole = 1; hole <= 10; ++hole) {
            if (shoe[hole] > 0) {
                Shoe rest = shoe;
                --rest[hole];
                dealer.Dealer(rest, Up + hole, Up == 1 || hole == 1, 2,
                              static_cast<double>(shoe[hole]) / left, out);
            }
        }
        return Settle(firstTotal, out) + Settle(total, out);
    }
};

TEST(SplitWithoutResplits, IsExactlyTwiceOneHandPlayedOnItsOwnCards) {
    Rules rules;
    rules.MaxHands = 2;
    for (auto [pair, up] : {std::pair{8, 6}, std::pair{9, 9}}) {
        Analyzer analyzer(rules);
        BruteSplit brute{rules, FullShoe(1), up, pair, {}};
        Shoe shoe = Without(FullShoe(1), {up, pair, pair});
        EXPECT_NEAR(analyzer.FirstHand(pair, pair, up).Split, brute.Play(shoe, {pair}, 0, 0), 1e-9)
            << pair << "s against " << up;
    }
}

// ---------------------------------------------------------------------------------------------
// Overall expected value against published exact figures (percent of the initial bet). The
// published analyses value resplits from the number of pair cards out, as we do.

struct PublishedCase {
    const char* Name;
    int Decks;
    bool HitSoft17;
    bool DoubleAfterSplit;
    Peek Peeks;
    double Percent;
};

void PrintTo(const PublishedCase& c, std::ostream* os) {
    *os << c.Name;
}

class PublishedFigures : public testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedFigures, WithinOneHundredthOfAPercent) {
    const PublishedCase& c = GetParam();
    Rules rules;
    rules.Decks = c.Decks;
    rules.HitSoft17 = c.HitSoft17;
    rules.DoubleAfterSplit = c.DoubleAfterSplit;
    rules.DealerPeeks = c.Peeks;
    rules.MaxHands = 4;
    EXPECT_NEAR(AnalyzeGame(rules).ExpectedValue * 100, c.Percent, 0.01);
}

// Resplits to four hands except aces, one card to split aces, no surrender, 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Games, PublishedFigures,
    testing::Values(
        PublishedCase{"OneDeckStandsDas", 1, false, true, Peek::AceAndTen, 0.1839},
        PublishedCase{"OneDeckStandsNoDas", 1, false, false, Peek::AceAndTen, 0.0423},
        PublishedCase{"OneDeckHitsDas", 1, true, true, Peek::AceAndTen, -0.0072},
        PublishedCase{"OneDeckHitsNoDas", 1, true, false, Peek::AceAndTen, -0.1513},
        PublishedCase{"TwoDecksHitsDas", 2, true, true, Peek::AceAndTen, -0.3797},
        PublishedCase{"TwoDecksHitsNoDas", 2, true, false, Peek::AceAndTen, -0.5252},
        PublishedCase{"FiveDecksStandsDas", 5, false, true, Peek::AceAndTen, -0.3804},
        PublishedCase{"FiveDecksHitsNoDas", 5, true, false, Peek::AceAndTen, -0.7366},
        PublishedCase{"SixDecksStandsDas", 6, false, true, Peek::AceAndTen, -0.403},
        PublishedCase{"SixDecksNoHoleCardHitsDas", 6, true, true, Peek::Never, -0.72705},
        PublishedCase{"EightDecksNoHoleCardHitsNoDas", 8, true, false, Peek::Never, -0.89865}),
    [](const testing::TestParamInfo<PublishedCase>& p) { return std::string(p.param.Name); });

// ---------------------------------------------------------------------------------------------
// The generated single-deck strategy against the published chart for its rules: one deck,
// dealer stands on soft 17, double on any two cards, no double after split, no surrender.
// Rows top to bottom as the strategy editor shows them, columns 2 to 10 and ace.

using Chart = std::array<const char*, 10>;

void ExpectChart(const std::array<std::string, 100>& table, const std::array<Chart, 10>& chart,
                 const char* name) {
    for (int row = 1; row <= 10; ++row) {
        for (int column = 1; column <= 10; ++column) {
            EXPECT_EQ(table[CellIndex(row, column)], chart[row - 1][column - 1])
                << name << " row " << row << " column " << column;
        }
    }
}

TEST(GeneratedStrategy, SingleDeckMatchesThePublishedChart) {
    Rules rules;  // one deck, S17, any two, no DAS, splits to four hands, no surrender
    const GameAnalysis analysis = AnalyzeGame(rules);

    ExpectChart(analysis.Strategy.Hard,
                {{
                    {"S", "S", "S", "S", "S", "S", "S", "S", "S", "S"},            // 17
                    {"S", "S", "S", "S", "S", "H", "H", "H", "H", "H"},            // 16
                    {"S", "S", "S", "S", "S", "H", "H", "H", "H", "H"},            // 15
                    {"S", "S", "S", "S", "S", "H", "H", "H", "H", "H"},            // 14
                    {"S", "S", "S", "S", "S", "H", "H", "H", "H", "H"},            // 13
                    {"H", "H", "S", "S", "S", "H", "H", "H", "H", "H"},            // 12
                    {"Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "Dh"},  // 11
                    {"Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "H", "H"},    // 10
                    {"Dh", "Dh", "Dh", "Dh", "Dh", "H", "H", "H", "H", "H"},       // 9
                    {"H", "H", "H", "Dh", "Dh", "H", "H", "H", "H", "H"},          // 8
                }},
                "hard");
    // The chart's soft 18 against an ace carries a footnote; standing is the better play for
    // the two-card hand when the dealer stands on soft 17.
    ExpectChart(analysis.Strategy.Soft,
                {{
                    {"H", "H", "H", "Dh", "Dh", "H", "H", "H", "H", "H"},     // AA, no split
                    {"S", "S", "S", "S", "S", "S", "S", "S", "S", "S"},       // AT
                    {"S", "S", "S", "S", "S", "S", "S", "S", "S", "S"},       // A9
                    {"S", "S", "S", "S", "Ds", "S", "S", "S", "S", "S"},      // A8
                    {"S", "Ds", "Ds", "Ds", "Ds", "S", "S", "H", "H", "S"},   // A7
                    {"Dh", "Dh", "Dh", "Dh", "Dh", "H", "H", "H", "H", "H"},  // A6
                    {"H", "H", "Dh", "Dh", "Dh", "H", "H", "H", "H", "H"},    // A5
                    {"H", "H", "Dh", "Dh", "Dh", "H", "H", "H", "H", "H"},    // A4
                    {"H", "H", "Dh", "Dh", "Dh", "H", "H", "H", "H", "H"},    // A3
                    {"H", "H", "Dh", "Dh", "Dh", "H", "H", "H", "H", "H"},    // A2
                }},
                "soft");
    // The chart splits aces and doubles them against 5 and 6 where it cannot: the tables have
    // no split-else-double code, and the soft table's AA row says the same.
    ExpectChart(analysis.Strategy.Pairs,
                {{
                    {"Ph", "Ph", "Ph", "Ph", "Ph", "Ph", "Ph", "Ph", "Ph", "Ph"},  // AA
                    {"S", "S", "S", "S", "S", "S", "S", "S", "S", "S"},            // TT
                    {"Ps", "Ps", "Ps", "Ps", "Ps", "S", "Ps", "Ps", "S", "S"},     // 99
                    {"Ps", "Ps", "Ps", "Ps", "Ps", "Ph", "Ph", "Ph", "Ph", "Ph"},  // 88
                    {"Ps", "Ps", "Ps", "Ps", "Ps", "Ph", "H", "H", "S", "H"},      // 77
                    {"Ph", "Ps", "Ps", "Ps", "Ps", "H", "H", "H", "H", "H"},       // 66
                    {"Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "Dh", "H", "H"},    // 55
                    {"H", "H", "H", "Dh", "Dh", "H", "H", "H", "H", "H"},          // 44
                    {"H", "H", "Ph", "Ph", "Ph", "Ph", "H", "H", "H", "H"},        // 33
                    {"H", "Ph", "Ph", "Ph", "Ph", "Ph", "H", "H", "H", "H"},       // 22
                }},
                "pairs");
}

TEST(GeneratedStrategy, DoubleAfterSplitWidensTheSplits) {
    // The published single-deck changes for double after split: 2s against 2, 4s against 4 to
    // 6, 6s against 7 and 7s against 8 are split; 3s against 2 and 3 as well.
    Rules rules;
    rules.DoubleAfterSplit = true;
    const StrategyTables s = AnalyzeGame(rules).Strategy;
    auto pair = [&](int row, int up) { return s.Pairs[CellIndex(row, ColumnOf(up))].substr(0, 1); };
    EXPECT_EQ(pair(10, 2), "P");  // 22 v 2
    EXPECT_EQ(pair(9, 2), "P");   // 33 v 2
    EXPECT_EQ(pair(9, 3), "P");   // 33 v 3
    for (int up : {4, 5, 6}) {
        EXPECT_EQ(pair(8, up), "P") << "44 v " << up;
    }
    EXPECT_EQ(pair(6, 7), "P");  // 66 v 7
    EXPECT_EQ(pair(5, 8), "P");  // 77 v 8
    EXPECT_EQ(pair(8, 7), "H");  // 44 v 7 still hits
}

TEST(GeneratedStrategy, SurrenderAndSoft17ShowInTheCodes) {
    Rules rules;
    rules.Decks = 6;
    rules.HitSoft17 = true;
    rules.Surrender = true;
    rules.DoubleAfterSplit = true;
    const StrategyTables s = AnalyzeGame(rules).Strategy;
    auto hard = [&](int total, int up) { return s.Hard[CellIndex(18 - total, ColumnOf(up))]; };
    EXPECT_EQ(hard(16, 10), "Rh");
    EXPECT_EQ(hard(16, 1), "Rh");
    EXPECT_EQ(hard(15, 10), "Rh");
    EXPECT_EQ(hard(17, 1), "Rs");
    EXPECT_EQ(hard(11, 1), "Dh");  // doubling 11 against an ace pays when the dealer hits 17
    EXPECT_EQ(s.Soft[CellIndex(5, ColumnOf(2))], "Ds");  // A7 v 2
    // A pair surrenders where that is its best play: 8s against an ace lose half the bet
    // rather than about 51 % split, and where surrender cannot be made (after a split) they are
    // split: "Rp". Nowhere else in the pair table; never in the soft table.
    for (int row = 1; row <= 10; ++row) {
        for (int up = 1; up <= 10; ++up) {
            const std::string& code = s.Pairs[CellIndex(row, ColumnOf(up))];
            if (row == 4 && up == 1) {
                EXPECT_EQ(code, "Rp");
            } else {
                EXPECT_NE(code[0], 'R') << "row " << row << " against " << up;
            }
        }
    }
    Analyzer analyzer(rules);
    const HandValues eights = analyzer.FirstHand(8, 8, 1);
    EXPECT_GT(eights.Surrender, eights.Split);
    EXPECT_GT(eights.Split, eights.Hit);
    for (const std::string& code : s.Soft) {
        EXPECT_NE(code[0], 'R');
    }

    // Where a pair may not be split, the play after its surrender is the better of hit and
    // stand, as for a hard total: 8s surrender or else hit against a 9, a 10 and an ace.
    rules.MaxHands = 1;
    const StrategyTables unsplit = AnalyzeGame(rules).Strategy;
    for (int up = 1; up <= 10; ++up) {
        const std::string& code = unsplit.Pairs[CellIndex(4, ColumnOf(up))];
        EXPECT_EQ(code, up == 1 || up >= 9 ? "Rh" : up >= 7 ? "H" : "S") << "88 v " << up;
    }
}

TEST(Analyzer, RulesMoveTheValueTheRightWay) {
    Rules base;
    base.Decks = 2;
    const double ev = AnalyzeGame(base).ExpectedValue;
    auto with = [&](auto change) {
        Rules r = base;
        change(r);
        return AnalyzeGame(r).ExpectedValue;
    };
    EXPECT_LT(with([](Rules& r) { r.PlayerLosesTies = true; }), ev - 0.05);
    EXPECT_GT(with([](Rules& r) { r.SixCardWin = true; }), ev);
    EXPECT_GT(with([](Rules& r) { r.BlackjackAlwaysWins = true; }), ev);
    EXPECT_GT(with([](Rules& r) { r.DoubleAnyNumber = true; }), ev);
    EXPECT_GT(with([](Rules& r) { r.DrawToSplitAces = true; }), ev);
    EXPECT_GT(with([](Rules& r) { r.ResplitAces = true; }), ev);
    EXPECT_LT(with([](Rules& r) { r.Double = DoubleRule::TenOrEleven; }), ev);
    EXPECT_LT(with([](Rules& r) { r.Double = DoubleRule::NineToEleven; }),
              with([](Rules& r) { r.Double = DoubleRule::AnyTwo; }));
    EXPECT_LT(with([](Rules& r) { r.DoubleSoft = false; }), ev);
    EXPECT_LT(with([](Rules& r) { r.MaxHands = 1; }), ev);
    EXPECT_LT(with([](Rules& r) { r.DealerPeeks = Peek::Never; }), ev);
    // A player blackjack that always wins gains 3/2 of a bet exactly when both hold one:
    // two decks, the player's ace and ten in either order, the dealer's in either order.
    const double bothBlackjacks = 4.0 * (8.0 / 104) * (32.0 / 103) * (7.0 / 102) * (31.0 / 101);
    EXPECT_NEAR(with([](Rules& r) { r.BlackjackAlwaysWins = true; }) - ev, 1.5 * bothBlackjacks,
                1e-12);
}

}  // namespace
// Figures worked out once are kept for rules that give the same figures: what the engine leaves
// out (the split base, insurance, the side bets) never asks for them again, anything else does.
TEST(Analyzer, SameFiguresOnlyWhereTheEngineCannotTellTheRulesApart) {
    const Rules base;
    Rules other = base;
    other.SplitBase = rules::SplitBy::Name;
    other.Insurance = !base.Insurance;
    other.Sidebet = rules::SideBet::OverUnder13;
    EXPECT_TRUE(SameFigures(base, other));
    const std::vector<std::pair<const char*, void (*)(Rules&)>> changes = {
        {"decks", [](Rules& r) { r.Decks = 6; }},
        {"soft 17", [](Rules& r) { r.HitSoft17 = true; }},
        {"peek", [](Rules& r) { r.DealerPeeks = Peek::Never; }},
        {"double", [](Rules& r) { r.Double = DoubleRule::TenOrEleven; }},
        {"resplit aces", [](Rules& r) { r.ResplitAces = true; }},
        {"blackjack pays", [](Rules& r) { r.BlackjackPays = 1.2; }},
        {"ties", [](Rules& r) { r.PlayerLosesTies = true; }},
    };
    for (const auto& [name, change] : changes) {
        Rules changed = other;
        change(changed);
        EXPECT_FALSE(SameFigures(base, changed)) << name;
    }
}

}  // namespace dravik::analysis
