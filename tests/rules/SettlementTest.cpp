/*
 * Checks the rule functions that end a round: whether the dealer draws, which up cards are peeked
 * under, and how Settle and Payout turn two final hands into a result in units of the stake. It
 * also checks the six-card win and two side bets. Each test starts from default Rules and changes
 * at most a field or two.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "rules/Settlement.h"

namespace dravik::rules {
namespace {

// Hard counts every ace as one and Ace says the hand holds one; the hand is soft only when ten
// more keeps it at 21 or under. Ace, 6, 10 is hard 17, 27 if soft, so it stands either way, while
// ace and 6, hard 7, is soft 17 and draws only with HitSoft17.
TEST(DealerPlay, DrawsBelowSeventeenAndOnSoftSeventeenWhereTheRulesSay) {
    struct Case {
        const char* Name;
        int Hard;
        bool Ace;
        bool HitsOnS17;
        bool HitsOnH17;
    };
    const Case cases[] = {
        {"Hard16", 16, false, true, true},
        {"Hard17", 17, false, false, false},
        {"Soft17", 7, true, false, true},
        {"Soft18", 8, true, false, false},
        {"Soft16", 6, true, true, true},
        // An ace that must count one no longer makes the hand soft.
        {"AceSixTenIsHard17", 17, true, false, false},
        {"AceFiveTenIsHard16", 16, true, true, true},
        {"SoftTwentyOne", 11, true, false, false},
        {"Bust", 22, false, false, false},
    };
    Rules stands;
    Rules hits;
    hits.HitSoft17 = true;
    for (const Case& c : cases) {
        EXPECT_EQ(DealerHits(stands, c.Hard, c.Ace), c.HitsOnS17) << c.Name;
        EXPECT_EQ(DealerHits(hits, c.Hard, c.Ace), c.HitsOnH17) << c.Name;
    }
}

// Up cards go by rank, 1 the ace and 10 a ten-value card; a 9 is never peeked under. Rules is
// reused, each case overwriting DealerPeeks.
TEST(DealerPlay, PeeksUnderTheUpCardsTheRulesName) {
    Rules rules;
    const std::array<std::pair<Peek, std::array<bool, 3>>, 3> cases = {{
        {Peek::AceAndTen, {true, true, false}},
        {Peek::AceOnly, {true, false, false}},
        {Peek::Never, {false, false, false}},
    }};
    for (const auto& [peek, underAceTenNine] : cases) {
        rules.DealerPeeks = peek;
        EXPECT_EQ(PeeksUnder(rules, 1), underAceTenNine[0]);
        EXPECT_EQ(PeeksUnder(rules, 10), underAceTenNine[1]);
        EXPECT_EQ(PeeksUnder(rules, 9), underAceTenNine[2]);
    }
}

struct SettleCase {
    const char* Name;
    FinalHand Player;
    FinalHand Dealer;
    bool LosesTies;
    bool BlackjackAlwaysWins;
    double Won;  // in units of the stake, blackjack paying 3 to 2
};
void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << c.Name;
}

class Settling : public testing::TestWithParam<SettleCase> {};

// Settle picks the outcome from the hands and rules, and Payout turns it into units of the stake:
// 1.5 for a blackjack win, -1 for a loss.
TEST_P(Settling, PaysWhatTheFinalHandsEarn) {
    const SettleCase& c = GetParam();
    Rules rules;
    rules.PlayerLosesTies = c.LosesTies;
    rules.BlackjackAlwaysWins = c.BlackjackAlwaysWins;
    EXPECT_EQ(Payout(rules, Settle(rules, c.Player, c.Dealer)), c.Won);
}

// Total 21 with the second field set marks a blackjack, as against a 21 drawn to, written {21,
// false}.
constexpr FinalHand Blackjack{21, true};

// The cases fix the order of checks: a player bust loses even to a dealer bust, a dealer blackjack
// beats a drawn 21 even where blackjacks always win, and a tie at 21 pushes even where ties lose.
INSTANTIATE_TEST_SUITE_P(
    Rules, Settling,
    testing::Values(
        SettleCase{"HigherWins", {19, false}, {18, false}, false, false, 1},
        SettleCase{"LowerLoses", {17, false}, {18, false}, false, false, -1},
        SettleCase{"TiePushes", {18, false}, {18, false}, false, false, 0},
        SettleCase{"TieLostWhereTiesLose", {18, false}, {18, false}, true, false, -1},
        SettleCase{"TieOn21PushesEvenWhereTiesLose", {21, false}, {21, false}, true, false, 0},
        SettleCase{"DealerBustPaysAnyStandingHand", {12, false}, {23, false}, false, false, 1},
        // A bust is lost first: the dealer's bust comes after it.
        SettleCase{"PlayerBustLosesToDealerBust", {22, false}, {23, false}, false, false, -1},
        SettleCase{"BlackjackPaysThreeToTwo", Blackjack, {21, false}, false, false, 1.5},
        SettleCase{"BlackjackAgainstBlackjackPushes", Blackjack, Blackjack, false, false, 0},
        SettleCase{"BlackjackAlwaysWins", Blackjack, Blackjack, false, true, 1.5},
        SettleCase{"DealerBlackjackBeatsDrawn21", {21, false}, Blackjack, false, false, -1},
        SettleCase{"DealerBlackjackBeatsDrawn21EvenWhenBlackjacksAlwaysWin",
                   {21, false},
                   Blackjack,
                   false,
                   true,
                   -1}),
    [](const auto& param) { return std::string(param.param.Name); });

// BlackjackPays sets what a blackjack wins, here 1.2 of the stake; an ordinary win still pays 1.
TEST(Settling, BlackjackPaysWhatTheRulesSay) {
    Rules rules;
    rules.BlackjackPays = 1.2;
    EXPECT_EQ(Payout(rules, Settle(rules, Blackjack, {20, false})), 1.2);
    EXPECT_EQ(Payout(rules, Settle(rules, {20, false}, {19, false})), 1);
}

// Only exactly six cards totalling 21 or less win, and only with the rule on; five or seven cards
// do not.
TEST(Settling, SixCardsWinOnlyUnder22AndWhereTheRulesSay) {
    Rules rules;
    EXPECT_FALSE(SixCardWin(rules, 6, 20));
    rules.SixCardWin = true;
    EXPECT_TRUE(SixCardWin(rules, 6, 21));
    EXPECT_FALSE(SixCardWin(rules, 6, 22));
    EXPECT_FALSE(SixCardWin(rules, 5, 21));
    EXPECT_FALSE(SixCardWin(rules, 7, 19)) << "the sixth card decides, not a later one";
}

struct SevensCase {
    const char* Name;
    // Each card is a rank then a second field; the suited cases give all their sevens the same
    // second field.
    std::vector<SideBetCard> Cards;
    int Prize;
    bool Jackpot;
};
void PrintTo(const SevensCase& c, std::ostream* os) {
    *os << c.Name;
}

class SuperSevens : public testing::TestWithParam<SevensCase> {};

// A first-card seven pays 3, two sevens 50 or 100 suited, three sevens 500 or 5000 suited with the
// jackpot. A seven only second pays nothing, as do two sevens once a non-seven third arrives, and
// a lone seven before its second card.
TEST_P(SuperSevens, PaysOnTheSevensAsTheyCome) {
    const SevensCase& c = GetParam();
    const SevensPrize prize = SuperSevensPrize(c.Cards);
    EXPECT_EQ(prize.Prize, c.Prize);
    EXPECT_EQ(prize.Jackpot, c.Jackpot);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SuperSevens,
    testing::Values(SevensCase{"NoSeven", {{2, 1}, {9, 1}}, 0, false},
                    SevensCase{"SevenFirst", {{7, 1}, {9, 2}}, 3, false},
                    SevensCase{"SevenSecondOnly", {{9, 2}, {7, 1}}, 0, false},
                    SevensCase{"TwoSevens", {{7, 1}, {7, 2}}, 50, false},
                    SevensCase{"TwoSevensSuited", {{7, 3}, {7, 3}}, 100, false},
                    SevensCase{"ThreeSevens", {{7, 1}, {7, 1}, {7, 2}}, 500, true},
                    SevensCase{"ThreeSevensSuited", {{7, 4}, {7, 4}, {7, 4}}, 5000, true},
                    // Once a third card is out, two sevens alone pay nothing.
                    SevensCase{"TwoSevensAndAnother", {{7, 1}, {7, 1}, {5, 1}}, 0, false},
                    SevensCase{"OneCard", {{7, 1}}, 0, false}),
    [](const auto& param) { return std::string(param.param.Name); });

// Over wins only above 13 and under only below it, so 13 loses both; the lowest total, 2, comes
// from two aces counting one each.
TEST(OverUnder13, ThirteenLosesBothSides) {
    EXPECT_TRUE(OverUnderWins(OverUnder::Over, 14));
    EXPECT_FALSE(OverUnderWins(OverUnder::Over, 13));
    EXPECT_FALSE(OverUnderWins(OverUnder::Under, 13));
    EXPECT_TRUE(OverUnderWins(OverUnder::Under, 12));
    EXPECT_TRUE(OverUnderWins(OverUnder::Under, 2)) << "two aces count one each";
}

}  // namespace
}  // namespace dravik::rules
