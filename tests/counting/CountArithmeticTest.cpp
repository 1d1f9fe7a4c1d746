/*
 * Pins the arithmetic behind the count line with table-driven cases. RemainingDecks turns the
 * cards left in the shoe into a deck estimate: whole decks from six up, halves from two to six,
 * and quarters below two. CountCaption joins a running count with that estimate into "running /
 * true" text, with the true count rounded half to even.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ShoeCount.h"

namespace dravik {
namespace {

// One parameter row. Name serves both as the generated test name and as the printed form, so it
// must be unique and a valid identifier.
struct DecksCase {
    const char* Name;
    int Cards;
    double Decks;
};

// gtest finds this overload by argument-dependent lookup and prints only the case name, not the
// raw struct bytes, when a case fails.
void PrintTo(const DecksCase& c, std::ostream* os) {
    *os << c.Name;
}

class RemainingDecksTest : public ::testing::TestWithParam<DecksCase> {};

TEST_P(RemainingDecksTest, JudgesTheDecksLeftByItsBand) {
    const DecksCase& c = GetParam();
    // Every expected value is a multiple of a quarter and so is exact in a double. For example,
    // 338 cards is 338/52 = 6.5 decks, which counts up to 7 in the top band.
    EXPECT_DOUBLE_EQ(RemainingDecks(c.Cards), c.Decks) << c.Cards << " cards";
}

// Each band's edges, from both sides, and the examples a counter would check by hand.
INSTANTIATE_TEST_SUITE_P(
    Bands, RemainingDecksTest,
    ::testing::Values(
        // Six decks and more: whole decks, a half or more counts as one more.
        DecksCase{"Full8Decks", 416, 8}, DecksCase{"SevenDecksExactly", 364, 7},
        DecksCase{"SixAndAHalfRoundsUp", 338, 7}, DecksCase{"SixAnd49Hundredths", 337, 6},
        DecksCase{"FullSixDeckShoe", 312, 6},
        // Two to six decks: halves; 34 and 66 hundredths are the edges.
        DecksCase{"JustUnderSixIsSix", 311, 6}, DecksCase{"FiveAnd65Hundredths", 294, 5.5},
        DecksCase{"TwoAndAHalf", 130, 2.5}, DecksCase{"TwoAnd69HundredthsIsThree", 140, 3},
        DecksCase{"TwoAnd30HundredthsIsTwo", 120, 2}, DecksCase{"TwoAnd34Hundredths", 122, 2.5},
        DecksCase{"TwoAnd32Hundredths", 121, 2}, DecksCase{"TwoDecksExactly", 104, 2},
        // Below two decks: quarters, never less than a quarter.
        DecksCase{"OneAnd92HundredthsIsTwo", 100, 2}, DecksCase{"OneAnd88Hundredths", 98, 1.75},
        DecksCase{"OneAnd63Hundredths", 85, 1.75}, DecksCase{"OneAnd61Hundredths", 84, 1.5},
        DecksCase{"OneAnd36Hundredths", 71, 1.25}, DecksCase{"OneAnd38Hundredths", 72, 1.5},
        DecksCase{"OneDeck", 52, 1.25}, DecksCase{"ThirtyCards", 30, 0.5},
        DecksCase{"TenCards", 10, 0.25}, DecksCase{"EmptyShoe", 0, 0.25}),
    [](const ::testing::TestParamInfo<DecksCase>& c) { return std::string(c.param.Name); });

// One caption row: a running count, the cards left (turned into decks by RemainingDecks), and the
// exact caption text expected.
struct CaptionCase {
    const char* Name;
    int Running;
    int Cards;
    const char* Caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.Name;
}

class CountCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CountCaptionTest, ShowsTheRunningCountAndTheTrueCountRoundedHalfToEven) {
    const CaptionCase& c = GetParam();
    // The decks come from RemainingDecks, so each caption also depends on the band results above.
    // For example, 7 with 100 cards gives 100/52 ≈ 1.92 decks, shown as 2; then 7/2 = 3.5 rounds
    // to the even 4.
    EXPECT_EQ(CountCaption(c.Running, RemainingDecks(c.Cards)), c.Caption);
}

// More traces: -3 with 104 cards gives 2 decks and -1.5, which rounds to -2. 1 with 156 cards
// gives 3 decks and 0.33, which rounds to 0.
INSTANTIATE_TEST_SUITE_P(
    Captions, CountCaptionTest,
    ::testing::Values(CaptionCase{"FullSixDeckShoe", 12, 312, "12 / 2"},
                      CaptionCase{"TwoAndAHalfRoundsDownToEven", 5, 100, "5 / 2"},
                      CaptionCase{"ThreeAndAHalfRoundsUpToEven", 7, 100, "7 / 4"},
                      CaptionCase{"HalfADeck", 3, 30, "3 / 6"},
                      CaptionCase{"NegativeUnderAQuarterDeck", -1, 10, "-1 / -4"},
                      CaptionCase{"NegativeHalfRoundsToEven", -5, 100, "-5 / -2"},
                      CaptionCase{"NegativeOneAndAHalfToEven", -3, 104, "-3 / -2"},
                      CaptionCase{"ZeroOnAnEmptyShoe", 0, 0, "0 / 0"},
                      CaptionCase{"UnderAHalfRoundsToZero", 1, 156, "1 / 0"}),
    [](const ::testing::TestParamInfo<CaptionCase>& c) { return std::string(c.param.Name); });

}  // namespace
}  // namespace dravik
