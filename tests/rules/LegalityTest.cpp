/*
 * Checks the rule functions that say whether a hand may double, split, surrender, draw, hit or
 * stand. Hands are HandView values built from ranks, and each parameterized case changes default
 * Rules and names the verdict. The Judge functions must return the first reason that forbids the
 * play, and the May functions must be true just on Allowed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "rules/Legality.h"

namespace dravik::rules {
namespace {

// A hand from its cards by rank (1 ace .. 13 king), with `hands` hands out in the deal.
HandView HandOf(std::initializer_list<int> ranks, int hands = 1) {
    // First and Second take only the first two ranks; later cards add only to Hard and Ace.
    // HandOf({1, 8}) gives First 1, Second 8, Hard 9, Ace set, Cards 2, the ace counting one as
    // the soft-nineteen case requires.
    HandView h;
    h.Hands = hands;
    for (const int rank : ranks) {
        if (h.Cards == 0)
            h.First = rank;
        else if (h.Cards == 1)
            h.Second = rank;
        h.Hard += ValueOfRank(rank);
        h.Ace = h.Ace || rank == 1;
        ++h.Cards;
    }
    return h;
}

using RuleChange = std::function<void(Rules&)>;
// Leaves Rules as constructed. The cases using it show the defaults: double on any two cards but
// not after a split, soft doubles allowed, split by value, no resplit of aces and no drawing to
// split aces.
void Default(Rules&) {}

struct DoubleCase {
    const char* Name;
    HandView Hand;
    RuleChange Change;
    DoubleVerdict Verdict;
};
void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << c.Name;
}

class Doubling : public testing::TestWithParam<DoubleCase> {};

// An Allowed verdict must make MayDouble and MayPlay(Double) true, and any other verdict must make
// both false, so the three cannot disagree.
TEST_P(Doubling, GivesTheFirstRuleThatForbids) {
    const DoubleCase& c = GetParam();
    Rules rules;
    c.Change(rules);
    EXPECT_EQ(JudgeDouble(rules, c.Hand), c.Verdict);
    EXPECT_EQ(MayDouble(rules, c.Hand), c.Verdict == DoubleVerdict::Allowed);
    EXPECT_EQ(MayPlay(rules, c.Hand, Play::Double), c.Verdict == DoubleVerdict::Allowed);
}

// Only hard 9 to 11 doubles: 3 and 5 is 8 and refused, while ace and 8 is hard 9 and allowed.
const RuleChange NineToEleven = [](Rules& r) { r.Double = DoubleRule::NineToEleven; };
// Only hard 10 or 11: 4 and 5 is 9 and refused, king and ace is hard 11 and allowed.
const RuleChange TenOrEleven = [](Rules& r) { r.Double = DoubleRule::TenOrEleven; };

INSTANTIATE_TEST_SUITE_P(
    Rules, Doubling,
    testing::Values(
        DoubleCase{"AnyTwoCards", HandOf({2, 3}), Default, DoubleVerdict::Allowed},
        DoubleCase{"OneCardWaitsForItsSecond", HandOf({9}), Default, DoubleVerdict::NoSecondCard},
        DoubleCase{"NineOnNineToEleven", HandOf({4, 5}), NineToEleven, DoubleVerdict::Allowed},
        DoubleCase{"EightOnNineToEleven", HandOf({3, 5}), NineToEleven,
                   DoubleVerdict::OnlyNineToEleven},
        DoubleCase{"TwelveOnNineToEleven", HandOf({6, 6}), NineToEleven,
                   DoubleVerdict::OnlyNineToEleven},
        // A soft 19 is a hard 9: the totals go by the hard total, aces counting one.
        DoubleCase{"SoftNineteenIsHardNine", HandOf({1, 8}), NineToEleven, DoubleVerdict::Allowed},
        DoubleCase{"NineOnTenOrEleven", HandOf({4, 5}), TenOrEleven,
                   DoubleVerdict::OnlyTenOrEleven},
        DoubleCase{"ElevenOnTenOrEleven", HandOf({13, 1}), TenOrEleven, DoubleVerdict::Allowed},
        DoubleCase{"ThreeCards", HandOf({2, 3, 4}), Default, DoubleVerdict::OnlyFirstTwoCards},
        DoubleCase{"ThreeCardsOnAnyNumber", HandOf({2, 3, 4}),
                   [](Rules& r) { r.DoubleAnyNumber = true; }, DoubleVerdict::Allowed},
        DoubleCase{"AfterASplit", HandOf({5, 6}, 2), Default, DoubleVerdict::NotAfterSplit},
        DoubleCase{"AfterASplitWhereAllowed", HandOf({5, 6}, 2),
                   [](Rules& r) { r.DoubleAfterSplit = true; }, DoubleVerdict::Allowed},
        DoubleCase{"SoftWhereNotAllowed", HandOf({1, 6}), [](Rules& r) { r.DoubleSoft = false; },
                   DoubleVerdict::NotOnSoft},
        // An ace counted as one is still an ace in the hand.
        DoubleCase{"HardHandWithAnAceIsNoSoftDouble", HandOf({1, 6, 9}),
                   [](Rules& r) {
                       // Any number of cards is allowed too, so the three-card hand is not refused
                       // for its count first and reaches the soft check; hard 16 with an ace still
                       // counts as soft.
                       r.DoubleSoft = false;
                       r.DoubleAnyNumber = true;
                   },
                   DoubleVerdict::NotOnSoft},
        DoubleCase{"SplitAceThatMayNotDraw", HandOf({1, 9}, 2),
                   [](Rules& r) { r.DoubleAfterSplit = true; }, DoubleVerdict::SplitAceMayNotDraw},
        DoubleCase{"SplitAceThatMayDraw", HandOf({1, 9}, 2),
                   [](Rules& r) {
                       // Double after split is on so the split ace meets only the drawing rule,
                       // which the next line lifts.
                       r.DoubleAfterSplit = true;
                       r.DrawToSplitAces = true;
                   },
                   DoubleVerdict::Allowed},
        // The ace must be the split card: a split 9 that drew an ace doubles like any hand.
        DoubleCase{"AceDrawnToASplitNine", HandOf({9, 1}, 2),
                   [](Rules& r) { r.DoubleAfterSplit = true; }, DoubleVerdict::Allowed}),
    [](const auto& param) { return std::string(param.param.Name); });

struct SplitCase {
    const char* Name;
    HandView Hand;
    RuleChange Change;
    SplitVerdict Verdict;
};
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.Name;
}

class Splitting : public testing::TestWithParam<SplitCase> {};

// Same agreement as for doubling, between JudgeSplit, MaySplit and MayPlay(Split).
TEST_P(Splitting, GivesTheFirstRuleThatForbids) {
    const SplitCase& c = GetParam();
    Rules rules;
    c.Change(rules);
    EXPECT_EQ(JudgeSplit(rules, c.Hand), c.Verdict);
    EXPECT_EQ(MaySplit(rules, c.Hand), c.Verdict == SplitVerdict::Allowed);
    EXPECT_EQ(MayPlay(rules, c.Hand, Play::Split), c.Verdict == SplitVerdict::Allowed);
}

// By name the ranks must match: king and queen are refused, two kings allowed. By value, the
// default, any two ten-value cards pair.
const RuleChange ByName = [](Rules& r) { r.SplitBase = SplitBy::Name; };

// Hands counts the hands already out: under MaxHands 3, two hands may split to a third but three
// may not make a fourth; the default refuses at four.
INSTANTIATE_TEST_SUITE_P(
    Rules, Splitting,
    testing::Values(
        SplitCase{"PairOfEights", HandOf({8, 8}), Default, SplitVerdict::Allowed},
        SplitCase{"KingAndQueenByValue", HandOf({13, 12}), Default, SplitVerdict::Allowed},
        SplitCase{"KingAndQueenByName", HandOf({13, 12}), ByName, SplitVerdict::NotAPair},
        SplitCase{"TwoKingsByName", HandOf({13, 13}), ByName, SplitVerdict::Allowed},
        SplitCase{"TenAndJackByValue", HandOf({10, 11}), Default, SplitVerdict::Allowed},
        SplitCase{"NineAndEight", HandOf({9, 8}), Default, SplitVerdict::NotSameValue},
        SplitCase{"OneCard", HandOf({8}), Default, SplitVerdict::NoSecondCard},
        SplitCase{"PairThatDrew", HandOf({8, 8, 2}), Default, SplitVerdict::AfterADraw},
        SplitCase{"NoSplittingAtAll", HandOf({8, 8}), [](Rules& r) { r.MaxHands = 1; },
                  SplitVerdict::TooManyHands},
        SplitCase{"ThirdHandUnderThree", HandOf({8, 8}, 2), [](Rules& r) { r.MaxHands = 3; },
                  SplitVerdict::Allowed},
        SplitCase{"FourthHandUnderThree", HandOf({8, 8}, 3), [](Rules& r) { r.MaxHands = 3; },
                  SplitVerdict::TooManyHands},
        // The hands limit is told before the cards: a full table refuses even a non-pair so.
        SplitCase{"HandsLimitBeforeThePair", HandOf({9, 8}, 4), Default,
                  SplitVerdict::TooManyHands},
        SplitCase{"FirstSplitOfAces", HandOf({1, 1}), Default, SplitVerdict::Allowed},
        // Either hand of a split of aces is held to the rule, the first one as well.
        SplitCase{"ResplitAcesNotAllowed", HandOf({1, 1}, 2), Default, SplitVerdict::NoResplitAces},
        SplitCase{"ResplitAcesAllowed", HandOf({1, 1}, 2), [](Rules& r) { r.ResplitAces = true; },
                  SplitVerdict::Allowed},
        SplitCase{"ResplitEights", HandOf({8, 8}, 2), Default, SplitVerdict::Allowed}),
    [](const auto& param) { return std::string(param.param.Name); });

struct SurrenderCase {
    const char* Name;
    HandView Hand;
    bool Offered;
    SurrenderVerdict Verdict;
};
void PrintTo(const SurrenderCase& c, std::ostream* os) {
    *os << c.Name;
}

class Surrendering : public testing::TestWithParam<SurrenderCase> {};

// The test takes Rules at their defaults apart from whether surrender is offered, and asks
// JudgeSurrender and MayPlay(Surrender) for the same verdict.
TEST_P(Surrendering, OnlyTheFirstTwoCardsOfAnUnsplitHand) {
    const SurrenderCase& c = GetParam();
    Rules rules;
    // Only the Surrender field varies; every other rule keeps its default.
    rules.Surrender = c.Offered;
    EXPECT_EQ(JudgeSurrender(rules, c.Hand), c.Verdict);
    EXPECT_EQ(MayPlay(rules, c.Hand, Play::Surrender), c.Verdict == SurrenderVerdict::Allowed);
}

// NotOffered is told before NotNow, so a hit hand at a table without surrender gets NotOffered; a
// split hand is NotNow like a hit one.
INSTANTIATE_TEST_SUITE_P(
    Rules, Surrendering,
    testing::Values(
        SurrenderCase{"SixteenAgainstTen", HandOf({10, 6}), true, SurrenderVerdict::Allowed},
        SurrenderCase{"NotOffered", HandOf({10, 6}), false, SurrenderVerdict::NotOffered},
        SurrenderCase{"AfterAHit", HandOf({10, 3, 3}), true, SurrenderVerdict::NotNow},
        SurrenderCase{"AfterASplit", HandOf({10, 6}, 2), true, SurrenderVerdict::NotNow},
        SurrenderCase{"NotOfferedTellsFirst", HandOf({10, 3, 3}), false,
                      SurrenderVerdict::NotOffered}),
    [](const auto& param) { return std::string(param.param.Name); });

// Only a split hand whose first card is an ace and which already has its second card is refused,
// and only while DrawToSplitAces is off.
TEST(Drawing, OnlySplitAcesCanBeStoppedFromDrawing) {
    Rules rules;
    EXPECT_FALSE(MayDraw(rules, HandOf({1, 5}, 2)));
    EXPECT_TRUE(MayDraw(rules, HandOf({1}, 2))) << "the split ace's own second card";
    EXPECT_TRUE(MayDraw(rules, HandOf({1, 5}))) << "an unsplit hand";
    EXPECT_TRUE(MayDraw(rules, HandOf({5, 1}, 2))) << "a split five that drew an ace";
    rules.DrawToSplitAces = true;
    EXPECT_TRUE(MayDraw(rules, HandOf({1, 5}, 2)));
}

TEST(Drawing, StandAndHitAreNeverRefused) {
    Rules rules;
    rules.MaxHands = 1;
    rules.DoubleSoft = false;
    // A split ace pair, a three-card 21 and a single card, under rules that forbid splits and soft
    // doubles: neither stand nor hit depends on them.
    for (const HandView& hand : {HandOf({1, 1}, 2), HandOf({10, 6, 5}), HandOf({9})}) {
        EXPECT_TRUE(MayPlay(rules, hand, Play::Stand));
        EXPECT_TRUE(MayPlay(rules, hand, Play::Hit));
    }
}

}  // namespace
}  // namespace dravik::rules
