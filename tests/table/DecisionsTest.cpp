#include <functional>

#include "TableFixture.h"
#include "bank/PlayerStats.h"

namespace dravik::test {
namespace {

void NoRules(HouseRuleValues&) {}

// A request that the house rules or the money refuse: the message, in its fixed wording and
// named after the rule set "Vegas Strip", and a deal left exactly as it was.
struct Refusal {
    const char* Name;
    std::function<void(HouseRuleValues&)> Rules;
    std::vector<std::string> Shoe;  // player, dealer up, player, hole, then the draws
    std::string Before;             // plays that bring the hand to the request
    char Play;                      // D double, P split, R surrender
    std::string Fixed;
    std::string Named;
    std::int32_t Bet = 5;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<Refusal> Refusals = {
    {"DoubleOnNineToElevenRefusesEight",
     [](HouseRuleValues& r) { r.DoubleDown = 2; },
     {"5", "10", "3", "9"},
     "",
     'D',
     "House Rules only allow Doubling Down on 9, 10 or 11.",
     "House Rules for Vegas Strip only allow Doubling Down on 9, 10 or 11."},
    {"DoubleOnTenOrElevenRefusesNine",
     [](HouseRuleValues& r) { r.DoubleDown = 3; },
     {"5", "10", "4", "9"},
     "",
     'D',
     "House Rules only allow Doubling Down on 10 or 11.",
     "House Rules for Vegas Strip only allow Doubling Down on 10 or 11."},
    {"DoubleOnlyOnTwoCards",
     NoRules,
     {"2", "10", "3", "9", "4"},
     "H",
     'D',
     "House Rules only allow Doubling Down on the first 2 cards.",
     "House Rules for Vegas Strip only allow Doubling Down on the first 2 cards."},
    {"DoubleNotAfterSplit",
     [](HouseRuleValues& r) { r.DoubleDownAfterSplit = 0; },
     {"8", "10", "8", "9", "3"},
     "P",
     'D',
     "House Rules do not allow Doubling Down after a Split.",
     "House Rules for Vegas Strip do not allow Doubling Down after a Split."},
    {"DoubleNotOnSoft",
     [](HouseRuleValues& r) { r.DoubleDownSoft = 0; },
     {"Ace", "10", "5", "9"},
     "",
     'D',
     "House Rules do not allow Doubling Down on Soft Hands.",
     "House Rules for Vegas Strip do not allow Doubling Down on Soft Hands."},
    {"SplitOnlyOnce",
     [](HouseRuleValues& r) { r.NumSplits = 1; },
     {"8", "10", "8", "9", "8"},
     "P",
     'P',
     "House Rules for only allow you to split once.",
     "House Rules for Vegas Strip only allow you to split once."},
    {"SplitOnlyTwice",
     [](HouseRuleValues& r) { r.NumSplits = 2; },
     {"8", "10", "8", "9", "8", "8"},
     "PP",
     'P',
     "House Rules only allow you to split 2 times.",
     "House Rules for Vegas Strip only allow you to split 2 times."},
    {"SplitNotAfterACard",
     NoRules,
     {"2", "10", "2", "9", "3"},
     "H",
     'P',
     "You can't split after you've already taken a card.",
     "You can't split after you've already taken a card."},
    {"SplitOnlyPairsByIndex",
     NoRules,
     {"King", "10", "Queen", "9"},
     "",
     'P',
     "House Rules only allow you to split pairs.",
     "House Rules for Vegas Strip only allow you to split pairs."},
    {"SplitOnlySameValue",
     [](HouseRuleValues& r) { r.SplitBase = 1; },
     {"8", "10", "9", "9"},
     "",
     'P',
     "House Rules only allow you to split cards with the same value.",
     "House Rules for Vegas Strip only allow you to split cards with the same value."},
    {"SplitAcesOnlyOnce",
     [](HouseRuleValues& r) {
         r.ResplitAces = 0;
         r.DrawToSplitAce = 1;
     },
     {"Ace", "10", "Ace", "9", "Ace"},
     "P",
     'P',
     "Sorry, House Rules don't allow resplitting of Aces.",
     "Sorry, House Rules for Vegas Strip don't allow resplitting of Aces."},
    {"SplitNeedsTheWholeBet",
     NoRules,
     {"8", "10", "8", "9"},
     "",
     'P',
     "Sorry, You don't have enough money to split this hand.",
     "Sorry, You don't have enough money to split this hand.",
     60},
    {"SurrenderNever",
     NoRules,
     {"10", "10", "6", "9"},
     "",
     'R',
     "House Rules do not allow Surrendering.",
     "House Rules for Vegas Strip do not allow Surrendering."},
    {"SurrenderNotAfterAHit",
     [](HouseRuleValues& r) { r.Surrender = 2; },
     {"10", "10", "2", "9", "3"},
     "H",
     'R',
     "Sorry, You can only Surrender on your first 2 cards.",
     "Sorry, You can only Surrender on your first 2 cards."},
    {"SurrenderNotAfterASplit",
     [](HouseRuleValues& r) { r.Surrender = 2; },
     {"8", "10", "8", "9", "3"},
     "P",
     'R',
     "Sorry, You can only Surrender on your first 2 cards.",
     "Sorry, You can only Surrender on your first 2 cards."},
};

class RefusalTest : public TableFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, SaysWhyAndLeavesTheDealAsItWas) {
    const Refusal& c = GetParam();
    ChangeRules(t.game, c.Rules);
    for (const std::string houseRules : {"", "\\DATA\\Vegas Strip.HRL"}) {
        SCOPED_TRACE(houseRules);
        t.game.Settings().SetHouseRules(houseRules);
        NewGameDealing(c.Shoe);
        BuildBet(c.Bet);
        PlaceAndDeal();
        Play(c.Before);
        ASSERT_TRUE(table.HandInPlay());
        const auto hand = table.CurrentPlayerHand();
        const int cards = hand->Count(), hands = table.PlayerHands()->Count();
        const std::int32_t chips = t.game.Money().PlayerChips(), bet = hand->Bet();
        t.presenter.Messages.clear();

        Play(std::string(1, c.Play));

        ASSERT_EQ(t.presenter.Messages.size(), 1u);
        EXPECT_EQ(t.presenter.Messages[0].Text, houseRules.empty() ? c.Fixed : c.Named);
        EXPECT_EQ(t.presenter.Messages[0].Animation, "");
        EXPECT_TRUE(table.PlayRefused());
        EXPECT_TRUE(table.HandInPlay());
        EXPECT_EQ(hand->Count(), cards);
        EXPECT_EQ(table.PlayerHands()->Count(), hands);
        EXPECT_EQ(hand->Bet(), bet);
        EXPECT_EQ(t.game.Money().PlayerChips(), chips);
        ChangeRules(t.game, c.Rules);
    }
    EXPECT_TRUE(t.presenter.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RefusalTest, ::testing::ValuesIn(Refusals),
                         [](const auto& param) { return std::string(param.param.Name); });

// A whole deal with a double, split or surrender, from a stacked shoe and a stake of $100.
struct Decision {
    const char* Name;
    std::function<void(HouseRuleValues&)> Rules;
    std::vector<std::string> Shoe;
    std::string Plays;
    std::int32_t Bet;
    std::string Status;  // the last status the player reads
    std::int32_t Chips;  // in front of the player after the deal
    std::string Wins;    // wins - losses - pushes
};

void PrintTo(const Decision& c, std::ostream* os) {
    *os << c.Name;
}

const auto Surrenders = [](HouseRuleValues& r) { r.Surrender = 2; };

const std::vector<Decision> Decisions = {
    {"DoubleWinsTwiceTheBet",
     NoRules,
     {"6", "10", "5", "7", "10"},
     "D",
     5,
     "Player Wins",
     110,
     "1 - 0 - 0"},
    {"DoubledBustLosesTwiceTheBet",
     NoRules,
     {"10", "10", "2", "7", "King"},
     "D",
     5,
     "Player Busts",
     90,
     "0 - 1 - 0"},
    {"DoubledPushReturnsTheChips",
     NoRules,
     {"5", "10", "5", "8", "8"},
     "D",
     5,
     "Push",
     100,
     "0 - 0 - 1"},
    {"AceEightIsHardNine",
     [](HouseRuleValues& r) { r.DoubleDown = 2; },
     {"Ace", "10", "8", "7", "2"},
     "D",
     5,
     "Player Wins",
     110,
     "1 - 0 - 0"},
    {"AceNineIsHardTen",
     [](HouseRuleValues& r) { r.DoubleDown = 3; },
     {"Ace", "10", "9", "7", "King"},
     "D",
     5,
     "Player Wins",
     110,
     "1 - 0 - 0"},
    {"DoubleOnAnyNumberOfCards",
     [](HouseRuleValues& r) { r.DoubleDownAnyNumber = 1; },
     {"2", "10", "3", "7", "4", "10"},
     "HD",
     5,
     "Player Wins",
     110,
     "1 - 0 - 0"},
    {"DoubleForLessWithoutAPlayer",
     NoRules,
     {"6", "10", "5", "7", "10"},
     "D",
     70,
     "Player Wins",
     200,
     "1 - 0 - 0"},
    {"SplitEightsBothWin",
     NoRules,
     {"8", "10", "8", "7", "10", "10"},
     "PSS",
     5,
     "Player Wins",
     110,
     "2 - 0 - 0"},
    {"KingQueenSplitByValue",
     [](HouseRuleValues& r) { r.SplitBase = 1; },
     {"King", "10", "Queen", "7", "9", "8"},
     "PSS",
     5,
     "Player Wins",
     110,
     "2 - 0 - 0"},
    {"SplitAcesGetOneCardEach",
     NoRules,
     {"Ace", "10", "Ace", "7", "9", "8"},
     "P",
     5,
     "Player Wins",
     110,
     "2 - 0 - 0"},
    {"SplitAceWithTenIsNoNatural",
     NoRules,
     {"Ace", "10", "Ace", "7", "King", "5"},
     "P",
     5,
     "Dealer Wins",
     100,
     "1 - 1 - 0"},
    {"DoubleAfterSplit",
     NoRules,
     {"8", "10", "8", "7", "3", "10", "10"},
     "PDS",
     5,
     "Player Wins",
     115,
     "2 - 0 - 0"},
    {"DoubledSplitHandBustIsCollected",
     NoRules,
     {"8", "10", "8", "7", "4", "King", "10"},
     "PDS",
     5,
     "Player Wins",
     95,
     "1 - 1 - 0"},
    {"SurrenderFiveKeepsTwo",
     Surrenders,
     {"10", "10", "6", "9"},
     "R",
     5,
     "Surrendered",
     97,
     "0 - 0 - 0"},
    {"SurrenderFifteenKeepsEight",
     Surrenders,
     {"10", "10", "6", "9"},
     "R",
     15,
     "Surrendered",
     93,
     "0 - 0 - 0"},
    {"SurrenderTwentyFiveKeepsTwelve",
     Surrenders,
     {"10", "10", "6", "9"},
     "R",
     25,
     "Surrendered",
     87,
     "0 - 0 - 0"},
};

class DecisionTest : public TableFixture, public ::testing::WithParamInterface<Decision> {};

TEST_P(DecisionTest, SettlesWithTheRightStakes) {
    const Decision& c = GetParam();
    ChangeRules(t.game, c.Rules);
    NewGameDealing(c.Shoe);
    BuildBet(c.Bet);
    PlaceAndDeal();
    const std::int32_t wealth = Wealth();
    Play(c.Plays);

    EXPECT_FALSE(table.HandInPlay());
    EXPECT_FALSE(table.PlayRefused());
    EXPECT_EQ(view.Status, c.Status);
    EXPECT_EQ(t.game.Money().PlayerChips(), c.Chips);
    EXPECT_EQ(table.BetOnTable() ? table.BettedChips()->TotalValue() : 0, 0);
    EXPECT_EQ(view.Wins, c.Wins);
    // Without a player the bank follows the chips just the same.
    EXPECT_EQ(Wealth() - wealth, c.Chips - 100);
    EXPECT_TRUE(t.presenter.Errors.empty());
    if (::testing::Test::HasFailure())
        for (const auto& e : t.log.Events())
            std::cerr << e << "\n";
}

INSTANTIATE_TEST_SUITE_P(Table, DecisionTest, ::testing::ValuesIn(Decisions),
                         [](const auto& param) { return std::string(param.param.Name); });

// A house rule changed in the middle of a deal (the House Rules dialog can be opened then)
// waits for the next deal: the deal in play keeps the rules it was dealt with.
TEST_F(TableFixture, ARuleChangedDuringADealWaitsForTheNextDeal) {
    SetRule(t.game, &HouseRuleValues::DrawToSplitAce, 1);
    NewGameDealing({"Ace", "10", "Ace", "9", "5", "6", "4",  // split aces drawn to, a double
                    "Ace", "10", "Ace", "9", "5", "6"});     // split aces dealt one card each
    PlaceAndDeal();
    Play("PS");  // Ace, 5 stands; Ace, 6 is played
    ASSERT_EQ(table.CurrentHand(), 2);
    SetRule(t.game, &HouseRuleValues::DrawToSplitAce, 0);
    t.presenter.Messages.clear();
    Play("D");
    EXPECT_FALSE(table.PlayRefused());
    EXPECT_TRUE(t.presenter.Messages.empty());
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(t.game.Money().PlayerChips(),
              100 - 5 - 10 + 20);  // 16 loses, doubled 21 wins against 19

    PlaceAndDeal();
    Play("P");  // now the split aces get one card each and the dealer plays at once
    EXPECT_FALSE(table.HandInPlay());
    ASSERT_EQ(table.PlayerHands()->Count(), 2);  // left on show
    EXPECT_EQ(table.PlayerHands()->Item(1)->Count(), 2);
    EXPECT_EQ(table.PlayerHands()->Item(2)->Count(), 2);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(TableFixture, FourSplitsMakeFiveHandsAtTheirPlaces) {
    SetOption(t.game, &GameOptionValues::NumDecks, 2);
    NewGameDealing({"8", "10", "8", "7", "8", "8", "8", "10"});
    PlaceAndDeal();
    Play("PPPP");
    ASSERT_EQ(table.PlayerHands()->Count(), 5);
    // Each split draws the card it moves as the first card of the new hand.
    for (int hand = 2; hand <= 5; ++hand) {
        const CardPtr moved = table.PlayerHands()->Item(hand)->Item(1);
        EXPECT_TRUE(t.log.Contains("draw " + std::to_string(moved->Absolute) + " Player " +
                                   std::to_string(hand) + ".1"))
            << hand;
    }
    EXPECT_EQ(t.game.Money().PlayerChips(), 75);
    EXPECT_EQ(view.CircleChips, 25);

    t.presenter.Messages.clear();
    Play("P");  // the first hand is 8, 10 now, but the count of hands refuses first
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text, "House Rules only allow you to split 4 times.");
}

TEST_F(TableFixture, SplitMovesTheSecondCardAndDealsToTheFirstHand) {
    NewGameDealing({"8", "10", "8", "7", "3"});
    PlaceAndDeal();
    const CardPtr moved = table.PlayerHand()->Item(2);
    t.log.Clear();
    Play("P");
    const auto first = table.PlayerHands()->Item(1), second = table.PlayerHands()->Item(2);
    EXPECT_EQ(second->Item(1), moved);
    EXPECT_TRUE(t.log.Contains("draw " + std::to_string(moved->Absolute) + " Player 2.1"));
    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(first->Item(2)->Name, "3");
    EXPECT_EQ(second->Bet(), 5);
    EXPECT_EQ(table.CurrentHand(), 1);
    EXPECT_EQ(t.game.Money().PlayerChips(), 90);
    EXPECT_TRUE(t.log.Contains("sound chips.wav"));

    // The card leaving the first hand changes no totals line; joining the second hand it
    // brings one, the first hand (still the one in play) at 8 then.
    const std::vector<std::string>& events = t.log.Events();
    const auto draw = std::find(events.begin(), events.end(),
                                "draw " + std::to_string(moved->Absolute) + " Player 2.1");
    ASSERT_NE(draw, events.end());
    ASSERT_NE(draw + 1, events.end());
    EXPECT_EQ(*(draw + 1), "totals Player: 8 vs Dealer: 10");
    EXPECT_EQ(std::count_if(events.begin(), draw,
                            [](const std::string& e) { return e.rfind("totals ", 0) == 0; }),
              0);
}

// A split hand that ends by itself (21 without an ace, or six cards under the six-card rule)
// hands play to the next split hand, which gets its second card like any other.
TEST_F(TableFixture, ASplitHandThatEndsItselfDealsTheNextHandItsSecondCard) {
    struct Case {
        const char* Name;
        bool SixCardWin;
        std::vector<std::string> Shoe;
        std::string Plays;
    };
    const std::vector<Case> cases = {
        {"hard 21", false, {"8", "10", "8", "7", "3", "10", "9"}, "PH"},
        {"six cards", true, {"2", "10", "2", "7", "2", "3", "2", "3", "2", "9"}, "PHHHH"},
    };
    SetOption(t.game, &GameOptionValues::NumDecks, 2);  // five 2s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetRule(t.game, &HouseRuleValues::SixCardPlayerWin, c.SixCardWin);
        NewGameDealing(c.Shoe);
        PlaceAndDeal();
        Play(c.Plays);
        ASSERT_TRUE(table.HandInPlay());
        EXPECT_EQ(table.CurrentHand(), 2);
        const auto second = table.PlayerHands()->Item(2);
        ASSERT_EQ(second->Count(), 2);
        EXPECT_EQ(second->Item(2)->Name, "9");
        Play("S");
        EXPECT_FALSE(table.HandInPlay());
    }
}

// The bank refill offered to a player who is short of chips for a double or a split: $70 bet
// from a $100 stake leaves $30, and a refill raises the chips to the $100 stake.
struct Refill {
    const char* Name;
    char Play;
    bool Answer;
    std::int32_t Chips;  // in front of the player afterwards
    std::int32_t Bank;
    int Hands;  // 0 when the deal is over
};

TEST_F(TableFixture, ShortChipsAreRefilledFromTheBankWhenThePlayerSaysYes) {
    const std::vector<Refill> cases = {
        // 8, 8 and 2 make 18 against 17: the doubled $140 is paid double.
        {"DoubleYes", 'D', true, 30 + 280, 1000 - 140 + 280, 0},
        {"DoubleNo", 'D', false, 30, 930, 1},
        {"SplitYes", 'P', true, 30, 860, 2},
        {"SplitNo", 'P', false, 30, 930, 1},
    };
    for (const Refill& c : cases) {
        SCOPED_TRACE(c.Name);
        UsePlayer("Ann", 100, 1000);
        NewGameDealing({"8", "10", "8", "7", "2", "2", "10", "10"});
        BuildBet(70);
        PlaceAndDeal();
        const std::int32_t wealth = Wealth();
        t.presenter.Questions.clear();
        t.presenter.Answers = {c.Answer};

        Play(std::string(1, c.Play));

        ASSERT_EQ(t.presenter.Questions.size(), 1u);
        const std::string first = c.Play == 'D' ? "You don't have enough money to Double Down "
                                                  "the full amount on this hand."
                                                : "You don't have enough money to split this hand.";
        EXPECT_EQ(t.presenter.Questions[0],
                  first + "\r\nDo you want to take another 100 from your Bank Account?");
        EXPECT_EQ(table.PlayRefused(), !c.Answer);
        EXPECT_EQ(t.game.Money().PlayerChips(), c.Chips);
        EXPECT_EQ(t.game.Money().BankBalance(), c.Bank);
        EXPECT_EQ(table.HandInPlay() ? table.PlayerHands()->Count() : 0, c.Hands);
        if (table.HandInPlay()) {
            EXPECT_EQ(Wealth(), wealth);  // a refill moves no money of the bank
        }
    }
}

TEST_F(TableFixture, NoRefillIsOfferedFromABankBelowTheStake) {
    UsePlayer("Ann", 100, 150);
    NewGameDealing({"8", "10", "8", "7", "3", "10"});
    BuildBet(70);
    PlaceAndDeal();  // the bank holds 80 now
    t.presenter.Messages.clear();
    Play("P");
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text,
              "Sorry, You don't have enough money to split this hand.");
    Play("D");  // doubles for the 30 left
    EXPECT_TRUE(t.presenter.Questions.empty());
    EXPECT_EQ(t.game.Money().PlayerChips(),
              200);  // 8, 8 and 3 make 19 against 17: $100 paid double
}

// A refill raises the chips to one stake and no further, so a bet above the stake stays short
// after one: the player is asked once and doubles for what the refill brought.
TEST_F(TableFixture, ARefillThatStaysShortIsAskedOnce) {
    UsePlayer("Ann", 50, 1000);
    SetOption(t.game, &GameOptionValues::TableMax, 1000);
    NewGameDealing({"10", "10", "9", "7", "6", "10", "5", "7", "10"});
    BuildBet(50);
    PlaceAndDeal();
    Play("S");  // 19 beats 17: 100 in front of the player
    ASSERT_EQ(t.game.Money().PlayerChips(), 100);
    BuildBet(100);
    PlaceAndDeal();
    t.presenter.Answers = {true, true};  // a second question would be answered Yes again
    Play("D");

    EXPECT_EQ(t.presenter.Questions.size(), 1u);
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(view.Status, "Player Wins");         // 6, 5, 10 is 21 against 17
    EXPECT_EQ(t.game.Money().PlayerChips(), 300);  // 150 staked, paid double
    EXPECT_EQ(t.game.Money().BankBalance(), 1000 + 50 + 150);
}

TEST_F(TableFixture, SurrenderIsRecordedAndTurnsTheHoleCard) {
    UsePlayer("Ann", 100, 1000);
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    NewGameDealing({"10", "10", "6", "Ace"});  // surrender even against a blackjack unpeeked
    BuildBet(25);
    PlaceAndDeal();
    const CardPtr hole = table.DealerHand()->Item(2);
    Play("R");

    EXPECT_TRUE(hole->FACEUP);
    EXPECT_TRUE(t.log.Contains("status: Surrendered"));
    EXPECT_TRUE(t.log.Contains("sound cardflip.wav"));
    EXPECT_EQ(t.game.Money().PlayerChips(), 87);
    EXPECT_EQ(t.game.Money().BankBalance(), 987);
    const CIniManager& file = *t.game.Money().PlayerIni();
    EXPECT_EQ(file.GetSetting("Gambler", "Surrenders"), "1");
    EXPECT_EQ(file.GetSetting("Gambler", "Losses"), "1");
    EXPECT_EQ(file.GetSetting("Gambler", "Hands"), "1");
    EXPECT_EQ(file.GetSetting("Gambler", "CurrentBalance"), "987");
}

TEST_F(TableFixture, SurrenderedHalfRidesWithLetItRide) {
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    SetOption(t.game, &GameOptionValues::LetItRide, true);
    NewGameDealing({"10", "10", "6", "9"});
    BuildBet(15);
    PlaceAndDeal();
    Play("R");
    EXPECT_EQ(t.game.Money().PlayerChips(), 85);
    EXPECT_TRUE(table.BetOnTable());
    EXPECT_EQ(table.BettedChips()->TotalValue(), 8);
    EXPECT_EQ(table.CurrentBet(), 8);
    EXPECT_EQ(Wealth(), t.game.Money().BankBalance() + 8);
}

TEST_F(TableFixture, DecisionsNeedAHandInPlay) {
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    NewGameDealing({"8", "10", "8", "7"});
    table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
    t.log.Clear();
    t.presenter.Messages.clear();
    table.DoubleDown();
    table.Split();
    table.Surrender();
    EXPECT_TRUE(t.log.Matching("deal ").empty());
    EXPECT_TRUE(t.presenter.Messages.empty());
    EXPECT_EQ(t.game.Money().PlayerChips(), 95);
}

}  // namespace
}  // namespace dravik::test
