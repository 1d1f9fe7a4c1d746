#include <gtest/gtest.h>

#include "support/FakePorts.h"
#include "support/StackedShoe.h"

#include "model/Hand.h"

namespace dravik {
namespace {

using test::CardNamed;
using test::TestGame;

class HandTest : public ::testing::Test {
  protected:
    cHand HandOf(const std::vector<std::string>& names) {
        cHand hand(t.game);
        for (const std::string& name : names)
            hand.Add(CardNamed(name));
        return hand;
    }

    TestGame t;
};

TEST_F(HandTest, TotalsCountTheFirstAceAsElevenInTheSoftTotal) {
    struct Case {
        std::vector<std::string> Cards;
        int Hard, Soft, Best;
    };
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
    t.log.Clear();
    hand.Remove(1);
    EXPECT_EQ(hand.Count(), 1);
    EXPECT_EQ(hand.HardTotal(), 6);
    EXPECT_EQ(hand.SoftTotal(), 6);
    // Only adding a card refreshes the hand-total caption.
    EXPECT_TRUE(t.log.Events().empty());

    hand.Add(CardNamed("8"));
    EXPECT_EQ(hand.SoftTotal(), 14);
    EXPECT_EQ(t.log.Events(), std::vector<std::string>{"hand totals"});
}

TEST_F(HandTest, CardsKeepTheirOrderAndABadPositionIsReported) {
    const cHand hand = HandOf({"9", "Queen", "3"});
    ASSERT_TRUE(hand.Item(1));
    EXPECT_EQ(hand.Item(1)->Name, "9");
    EXPECT_EQ(hand.Item(3)->Name, "3");
    std::vector<std::string> names;
    for (const CardPtr& card : hand)
        names.push_back(card->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"9", "Queen", "3"}));
    EXPECT_TRUE(t.presenter.Errors.empty());

    EXPECT_EQ(hand.Item(0), nullptr);
    EXPECT_EQ(hand.Item(4), nullptr);
    ASSERT_EQ(t.presenter.Errors.size(), 2u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "cHand.Item");
}

TEST_F(HandTest, BetReadsBackRoundedHalfToEven) {
    const std::vector<std::pair<double, int>> cases = {{0, 0},     {25, 25},   {2.5, 2},  {3.5, 4},
                                                       {12.5, 12}, {13.5, 14}, {12.4, 12}};
    cHand hand(t.game);
    for (const auto& [stake, readBack] : cases) {
        hand.SetBet(stake);
        EXPECT_EQ(hand.Bet(), readBack) << stake;
    }
}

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
        cHand hand(t.game);
        hand.SetBet(c.Stake);
        hand.Payout(c.BlackJack);
        EXPECT_EQ(hand.Bet(), c.Paid);
    }
}

TEST_F(HandTest, SettlementAnnouncesThenSoundsThenRecords) {
    t.game.Options.WinLoseSounds = true;  // no current player: only the sound is "recorded"
    cHand won(t.game);
    won.SetBet(10);
    won.Payout();
    EXPECT_EQ(t.log.Take(),
              (std::vector<std::string>{"won settled", "sound chips.wav", "sound win.wav"}));

    cHand lost(t.game);
    lost.SetBet(10);
    lost.PayIn();
    EXPECT_EQ(lost.Bet(), 0);
    EXPECT_EQ(t.log.Take(),
              (std::vector<std::string>{"sound chips.wav", "lost settled", "sound Lose.wav"}));

    t.game.Options.Sounds = false;
    t.game.Options.WinLoseSounds = false;
    won.Payout();
    lost.PayIn();
    EXPECT_EQ(t.log.Take(), (std::vector<std::string>{"won settled", "lost settled"}));
}

TEST_F(HandTest, SurrenderedHandKeepsItsHalfStake) {
    cHand hand(t.game);
    hand.SetBet(5);
    hand.PayIn(true);
    EXPECT_EQ(hand.Bet(), 5);
    hand.PayIn(false);
    EXPECT_EQ(hand.Bet(), 0);
}

TEST_F(HandTest, HandsAreNumberedFromOneAndABadNumberGivesNoHandSilently) {
    cHands hands(t.game);
    const HandPtr first = hands.Add();
    const HandPtr second = hands.Add();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_EQ(first->Bet(), 0);
    EXPECT_EQ(hands.Count(), 2);
    EXPECT_EQ(hands.Item(1), first);
    EXPECT_EQ(hands.Item(2), second);
    EXPECT_EQ(hands.Item(0), nullptr);
    EXPECT_EQ(hands.Item(3), nullptr);

    hands.Remove(1);
    EXPECT_EQ(hands.Count(), 1);
    EXPECT_EQ(hands.Item(1), second);
    hands.Remove(5);
    EXPECT_EQ(hands.Count(), 1);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

}  // namespace
}  // namespace dravik
