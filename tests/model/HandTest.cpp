/*
 * Builds hands from named cards and checks a hand's hard, soft and best totals, its one-based
 * positions and order, and what each settlement leaves on the felt. It also checks the list of
 * hands, whose out-of-range lookup gives no hand where a single hand's Item throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/StackedShoe.h"

#include "model/Hand.h"

namespace dravik {
namespace {

using test::CardNamed;

class HandTest : public ::testing::Test {
  protected:
    // Adds the named cards in order to an empty hand, so an empty list gives a hand whose totals
    // are all zero.
    cHand HandOf(const std::vector<std::string>& names) {
        cHand hand;
        for (const std::string& name : names)
            hand.Add(CardNamed(name));
        return hand;
    }
};

TEST_F(HandTest, TotalsCountTheFirstAceAsElevenInTheSoftTotal) {
    struct Case {
        std::vector<std::string> Cards;
        int Hard, Soft, Best;
    };
    // Soft is zero without an ace, and only the first ace counts eleven: Ace, Ace, 9 is hard 11,
    // soft 21. Best is soft while it stays at 21 or less, else hard: Ace, 6, 9 is hard 16, soft
    // 26, best 16.
    const std::vector<Case> cases = {
        {{}, 0, 0, 0},
        {{"Ace", "6"}, 7, 17, 17},
        {{"Ace", "6", "9"}, 16, 26, 16},
        {{"Ace", "Ace"}, 2, 12, 12},
        {{"Ace", "Ace", "9"}, 11, 21, 21},
        {{"10", "7"}, 17, 0, 17},
        {{"Ace", "King"}, 11, 21, 21},
        {{"5", "Ace"}, 6, 16, 16},
        {{"Jack", "Queen", "King"}, 30, 0, 30},
        {{"2", "3", "Ace", "4", "Ace"}, 11, 21, 21},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const auto& name : c.Cards)
            label += name + " ";
        // Names the cards in any failure, since all cases share one loop.
        SCOPED_TRACE(label);
        const cHand hand = HandOf(c.Cards);
        EXPECT_EQ(hand.HardTotal(), c.Hard);
        EXPECT_EQ(hand.SoftTotal(), c.Soft);
        EXPECT_EQ(hand.BestTotal(), c.Best);
        EXPECT_EQ(hand.Count(), static_cast<int>(c.Cards.size()));
    }
}

TEST_F(HandTest, RemovingTheOnlyAceLeavesTheSoftTotalEqualToTheHard) {
    cHand hand = HandOf({"Ace", "6"});
    // Positions are one-based, so 1 drops the ace and leaves the 6.
    hand.Remove(1);
    EXPECT_EQ(hand.Count(), 1);
    EXPECT_EQ(hand.HardTotal(), 6);
    EXPECT_EQ(hand.SoftTotal(), 6);

    hand.Add(CardNamed("8"));
    // With no ace left the soft total follows the hard one: 6 plus 8 is 14.
    EXPECT_EQ(hand.SoftTotal(), 14);
    // A deal that failed brings no card: the hand stays as it was.
    hand.Add(nullptr);
    EXPECT_EQ(hand.Count(), 2);
    EXPECT_EQ(hand.HardTotal(), 14);
}

TEST_F(HandTest, CardsKeepTheirOrderAndABadPositionThrows) {
    const cHand hand = HandOf({"9", "Queen", "3"});
    // Positions run from 1 to Count(), and iteration gives the cards in the order they were added.
    ASSERT_TRUE(hand.Item(1));
    EXPECT_EQ(hand.Item(1)->Name, "9");
    EXPECT_EQ(hand.Item(3)->Name, "3");
    std::vector<std::string> names;
    for (const CardPtr& card : hand)
        names.push_back(card->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"9", "Queen", "3"}));

    // The nearest error boundary above reports it.
    EXPECT_THROW(hand.Item(0), std::out_of_range);
    EXPECT_THROW(hand.Item(4), std::out_of_range);
    EXPECT_EQ(hand.Count(), 3);
}

// Surrender keeps half the stake, ties going to the even number: 5 halves to 2.5, kept 2; 7 to
// 3.5, kept 4; 27 to 13.5, kept 14. Stake() keeps the full amount.
TEST_F(HandTest, SurrenderedHandKeepsHalfItsStakeRoundedHalfToEven) {
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {50, 25}, {5, 2},  {7, 4},
                                                    {25, 12}, {27, 14}, {10, 5}, {1, 0}};
    for (const auto& [stake, kept] : cases) {
        cHand hand;
        hand.SetStake(stake);
        hand.PayIn(true);
        EXPECT_EQ(hand.Bet(), kept) << stake;
        EXPECT_EQ(hand.Stake(), stake);
        EXPECT_EQ(hand.Result(), HandResult::Surrendered);
    }
}

// Bet() after Payout is the stake plus winnings. Even money doubles 25 to 50; blackjack adds half
// again, 25 + 37.5 = 62.5, rounded up to 63.
TEST_F(HandTest, PayoutPaysEvenMoneyOrThreeToTwoRoundingHalvesUp) {
    struct Case {
        int Stake;
        bool BlackJack;
        int Paid;
    };
    const std::vector<Case> cases = {{25, false, 50}, {25, true, 63}, {10, true, 25},
                                     {5, true, 13},   {1, true, 3},   {7, true, 18},
                                     {3, false, 6},   {0, true, 0},   {1000, true, 2500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Stake) + (c.BlackJack ? " blackjack" : ""));
        cHand hand;
        hand.SetStake(c.Stake);
        EXPECT_EQ(hand.Bet(), c.Stake);  // open: the stake is on the felt
        hand.Payout(c.BlackJack);
        EXPECT_EQ(hand.Bet(), c.Paid);
        EXPECT_EQ(hand.Stake(), c.Stake);
        EXPECT_EQ(hand.Result(), c.BlackJack ? HandResult::WonBlackJack : HandResult::Won);
    }
}

TEST_F(HandTest, LostHandLeavesNothingOnTheFelt) {
    cHand hand;
    hand.SetStake(10);
    hand.PayIn(true);
    EXPECT_EQ(hand.Bet(), 5);
    // A second PayIn, a loss this time, takes the kept half too.
    hand.PayIn(false);
    EXPECT_EQ(hand.Bet(), 0);
    EXPECT_EQ(hand.Stake(), 10);
    EXPECT_EQ(hand.Result(), HandResult::Lost);
}

// Winnings are whole dollars at any stake the chips can make: no rounding of large amounts.
TEST_F(HandTest, LargeStakesAreKeptToTheDollar) {
    cHand hand;
    hand.SetStake(16777217);
    EXPECT_EQ(hand.Bet(), 16777217);
    // 16777217 times 2.5 is 41943042.5, rounded up to 41943043, so the sum must be exact to the
    // dollar.
    hand.Payout(true);
    EXPECT_EQ(hand.Bet(), 41943043);
}

TEST_F(HandTest, HandsAreNumberedFromOneAndABadNumberGivesNoHandSilently) {
    cHands hands;
    const HandPtr first = hands.Add();
    const HandPtr second = hands.Add();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(first->Bet(), 0);
    EXPECT_EQ(hands.Count(), 2);
    EXPECT_EQ(hands.Item(1), first);
    EXPECT_EQ(hands.Item(2), second);
    // Numbers outside 1 to Count() give nullptr instead of throwing.
    EXPECT_EQ(hands.Item(0), nullptr);
    EXPECT_EQ(hands.Item(3), nullptr);

    // Removing the first hand moves the second down to number 1.
    hands.Remove(1);
    EXPECT_EQ(hands.Count(), 1);
    EXPECT_EQ(hands.Item(1), second);
    // A number past the end is ignored.
    hands.Remove(5);
    EXPECT_EQ(hands.Count(), 1);
}

}  // namespace
}  // namespace dravik
