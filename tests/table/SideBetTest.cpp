#include <functional>

#include "TableFixture.h"

namespace dravik::test {
namespace {

// Side bets move the chips in front of the player only, so what they won or lost is the
// change in chips less the change in the bank.
class SideBetFixture : public TableFixture {
  protected:
    SideBetFixture() {
        SetOption(t.game, &GameOptionValues::NumDecks, 6);
        UsePlayer("Ann", 100, 1000);
    }
    // The bank follows the chips for side bets as for every other bet, so this never moves
    // but by a refill.
    std::int32_t BankGap() const {
        return t.game.Money().PlayerChips() - t.game.Money().BankBalance();
    }
    std::int32_t Stat(const char* key) const {
        return ToInt32(t.game.Money().PlayerIni()->GetSetting("Gambler", key, 0));
    }
    std::vector<std::string> Lamps(const std::string& panel) const {
        std::vector<std::string> lamps;
        for (const auto& e : t.log.Matching("side lamp " + panel + " "))
            lamps.push_back(e.substr(e.rfind(' ') + 1));
        return lamps;
    }
};

struct SevensCase {
    const char* Name;
    std::vector<std::string> Shoe;  // player, dealer up, player, hole, then the draws
    std::string Plays;
    std::vector<std::int32_t> Prizes;
    bool Lost;  // a loss is recorded
    std::vector<std::string> Lamps;
    std::string Message;
};

void PrintTo(const SevensCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<SevensCase> SevensCases = {
    {"SevenAndNinePaysThreeOnce", {"7", "10", "9", "8"}, "S", {3}, false, {"won"}, ""},
    {"SevensOfTwoSuits", {"7 of Hearts", "10", "7 of Spades", "8"}, "S", {50}, false, {"won"}, ""},
    {"SevensOfOneSuit", {"7 of Hearts", "10", "7 of Hearts", "8"}, "S", {100}, false, {"won"}, ""},
    {"ThirdSevenOfTheSuit",
     {"7 of Hearts", "10", "7 of Hearts", "8", "7 of Hearts"},
     "H",
     {100, 5000},
     false,
     {"won", "won"},
     "$5000 Super Sevens Winner!"},
    {"ThreeSevensOfMixedSuits",
     {"7 of Hearts", "10", "7 of Spades", "8", "7 of Clubs"},
     "H",
     {50, 500},
     false,
     {"won", "won"},
     "$500 Super Sevens Winner!"},
    {"SevenNineSevenIsNoThreeSevens", {"7", "10", "9", "8", "7"}, "H", {3}, false, {"won"}, ""},
    {"OtherThirdCardLightsLost",
     {"7 of Clubs", "10", "7 of Spades", "8", "5"},
     "HS",
     {50},
     false,
     {"won", "lost"},
     ""},
    {"FirstCardNotSevenLoses", {"9", "10", "7", "8"}, "S", {}, true, {"lost"}, ""},
    {"DoubledThirdSevenCounts",
     {"7 of Hearts", "10", "7 of Spades", "8", "7 of Clubs"},
     "D",
     {50, 500},
     false,
     {"won", "won"},
     "$500 Super Sevens Winner!"},
    {"SplitSevensWinNoMore",
     {"7 of Hearts", "10", "7 of Hearts", "8", "7 of Hearts", "4"},
     "PSS",
     {100},
     false,
     {"won", "lost"},
     ""},
};

class SuperSevensTest : public SideBetFixture, public ::testing::WithParamInterface<SevensCase> {};

TEST_P(SuperSevensTest, PaysAsTheCardsCome) {
    const SevensCase& c = GetParam();
    SetRule(t.game, &HouseRuleValues::Sidebet, 2);
    NewGameDealing(c.Shoe);
    const std::int32_t before = BankGap();
    table.HotKeyDown(Key::Left, false);
    EXPECT_EQ(table.SideBetAmount(), 1);
    EXPECT_EQ(view.SevensAmount, 1);
    PlaceAndDeal();
    Play(c.Plays);

    std::int32_t prizes = 0;
    for (const std::int32_t prize : c.Prizes)
        prizes += prize;
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(BankGap(), before);
    EXPECT_EQ(Lamps("S7"), c.Lamps);
    if (!c.Prizes.empty()) {
        EXPECT_TRUE(t.log.Contains("side amount S7 " + std::to_string(c.Prizes.back())));
    }
    EXPECT_EQ(Stat("S7Wins"), static_cast<std::int32_t>(c.Prizes.size()));
    EXPECT_EQ(Stat("S7_WinAmount"), prizes);
    EXPECT_EQ(Stat("S7Losses"), c.Lost ? 1 : 0);
    EXPECT_EQ(Stat("S7_LossAmount"), c.Lost ? 1 : 0);
    const auto messages = t.log.Matching("message $");
    if (c.Message.empty()) {
        EXPECT_TRUE(messages.empty());
    } else {
        EXPECT_EQ(messages, std::vector<std::string>{"message " + c.Message + "|Announce"});
    }
    // The deal's end clears the stake; it is not returned.
    EXPECT_EQ(table.SideBetAmount(), 0);
    EXPECT_EQ(view.SevensAmount, 0);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SuperSevensTest, ::testing::ValuesIn(SevensCases),
                         [](const auto& param) { return std::string(param.param.Name); });

struct OverUnderCase {
    const char* Name;
    bool Over;
    std::vector<std::string> Shoe;
    std::string Plays;
    bool Won;
};

void PrintTo(const OverUnderCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<OverUnderCase> OverUnderCases = {
    {"ElevenLosesOver", true, {"Ace", "10", "Queen", "7"}, "", false},
    {"ElevenWinsUnder", false, {"Ace", "10", "Queen", "7"}, "", true},
    {"ThirteenLosesOver", true, {"6", "10", "7", "7"}, "S", false},
    {"ThirteenLosesUnder", false, {"6", "10", "7", "7"}, "S", false},
    {"FourteenWinsOver", true, {"7", "10", "7", "8"}, "S", true},
    {"FourteenLosesUnder", false, {"7", "10", "7", "8"}, "S", false},
};

class OverUnderTest : public SideBetFixture, public ::testing::WithParamInterface<OverUnderCase> {};

TEST_P(OverUnderTest, JudgesTheFirstTwoCardsAtTheEnd) {
    const OverUnderCase& c = GetParam();
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    NewGameDealing(c.Shoe);
    const std::int32_t before = BankGap();
    table.HotKeyDown(c.Over ? Key::O : Key::U, false);
    table.HotKeyDown(Key::Comma, false);
    EXPECT_EQ(table.SideBetAmount(), 5);
    EXPECT_EQ(view.OverUnderAmount, 5);
    EXPECT_EQ(view.OverUnderMark, c.Over ? 1 : 2);
    PlaceAndDeal();
    Play(c.Plays);

    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(BankGap(), before);
    EXPECT_EQ(Lamps("OU"), std::vector<std::string>{c.Won ? "won" : "lost"});
    EXPECT_EQ(Stat("OUWins"), c.Won ? 1 : 0);
    EXPECT_EQ(Stat("OULosses"), c.Won ? 0 : 1);
    EXPECT_EQ(Stat("OU_WinAmount"), c.Won ? 5 : 0);
    EXPECT_EQ(Stat("OU_LossAmount"), c.Won ? 0 : 5);
    EXPECT_EQ(table.SideBetAmount(), 0);
    // The result stays on show with the settled deal until the player builds the next bet.
    EXPECT_TRUE(table.LastHandOnShow());
    EXPECT_EQ(view.OverUnderMark, c.Over ? 1 : 2);
    EXPECT_EQ(view.OverUnderLamp, c.Won ? "won" : "lost");
    table.ChipStackClick(5, MouseButton::Left);
    EXPECT_FALSE(table.LastHandOnShow());
    EXPECT_EQ(view.OverUnderMark, 0);
    EXPECT_EQ(view.OverUnderLamp, "");
    EXPECT_EQ(view.OverUnderAmount, 0);
    EXPECT_EQ(view.HandTotals, "");
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(SideBetFixture, WithoutLeavingTheLastHandTheResultGoesAtOnce) {
    SetOption(t.game, &GameOptionValues::LeaveLastHand, false);
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    NewGameDealing({"10", "7", "6", "10"});
    table.ChooseOverUnder(true);
    table.SideBetUp();
    PlaceAndDeal();
    Play("S");
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_FALSE(table.LastHandOnShow());
    EXPECT_EQ(Stat("OUWins"), 1);
    EXPECT_EQ(view.OverUnderMark, 0);
    EXPECT_EQ(view.OverUnderLamp, "");
    EXPECT_EQ(view.HandTotals, "");
    EXPECT_EQ(table.PlayerHands()->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, OverUnderTest, ::testing::ValuesIn(OverUnderCases),
                         [](const auto& param) { return std::string(param.param.Name); });

// Deals that end without the dealer's ordinary play still judge the Over/Under stake on the
// two cards dealt, once.
TEST_F(SideBetFixture, OverUnderIsJudgedOnTheCardsDealtHoweverTheDealEnds) {
    struct Case {
        const char* Name;
        bool Over;
        std::vector<std::string> Shoe;
        std::string Plays;
        std::function<void(HouseRuleValues&)> Rules;
    };
    const std::vector<Case> cases = {
        {"SplitSevens", true, {"7", "10", "7", "8", "4", "10"}, "PSS", [](HouseRuleValues&) {}},
        {"Surrender",
         true,
         {"10", "10", "6", "9"},
         "R",
         [](HouseRuleValues& r) { r.Surrender = 2; }},
        {"UnpeekedNaturalPush",
         false,
         {"Ace", "Ace", "King", "King"},
         "",
         [](HouseRuleValues& r) { r.DealerPeeks = 0; }},
    };
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChangeRules(t.game, c.Rules);
        UsePlayer(c.Name, 100, 1000);
        NewGameDealing(c.Shoe);
        t.log.Clear();
        const std::int32_t before = BankGap();
        table.ChooseOverUnder(c.Over);
        table.SideBetUp();
        PlaceAndDeal();
        Play(c.Plays);
        EXPECT_FALSE(table.HandInPlay());
        EXPECT_EQ(BankGap(), before);
        EXPECT_EQ(Stat("OU_WinAmount"), 5);
        EXPECT_EQ(Lamps("OU"), std::vector<std::string>{"won"});
        EXPECT_EQ(table.SideBetAmount(), 0);
    }
}

TEST_F(SideBetFixture, OverUnderSideCannotChangeOnceTheCardsAreOut) {
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    NewGameDealing({"7", "10", "7", "8"});
    table.HotKeyDown(Key::U, false);
    table.HotKeyDown(Key::Left, false);
    PlaceAndDeal();
    table.HotKeyDown(Key::O, false);
    EXPECT_EQ(table.OverUnderChoice(), 2);
    EXPECT_EQ(view.OverUnderMark, 2);
    Play("S");
    EXPECT_EQ(Stat("OULosses"), 1);
}

const std::string SideBetTooLarge =
    "box Attention|Your side bet can't be greater than your regular bet.";

TEST_F(SideBetFixture, OverUnderStakeFollowsTheBetIncrementWithinTheBet) {
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    SetOption(t.game, &GameOptionValues::BetIncrement, 10);
    NewGameDealing({});
    table.SideBetUp();  // the $5 bet makes this raise $5
    EXPECT_EQ(table.SideBetAmount(), 5);
    // The smaller step was for that raise only: the player's option stays as set.
    EXPECT_EQ(t.game.Settings().Options().BetIncrement, 10);
    EXPECT_EQ(table.OverUnderChoice(), 1);  // a stake always has a side: Over until moved
    EXPECT_EQ(view.OverUnderMark, 1);
    EXPECT_EQ(t.game.Money().PlayerChips(), 95);
    EXPECT_EQ(t.game.Money().BankBalance(), 995);

    table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
    t.log.Clear();
    table.SideBetUp();
    // Refused in a box that stays until the player has read it, not a passing word.
    EXPECT_EQ(t.log.Matching("box "), std::vector<std::string>{SideBetTooLarge});
    EXPECT_TRUE(t.log.Matching("message ").empty());
    EXPECT_EQ(table.SideBetAmount(), 5);
    EXPECT_EQ(t.game.Settings().Options().BetIncrement, 10);

    table.SideBetDown();  // less than a step staked: all of it comes back
    EXPECT_EQ(table.SideBetAmount(), 0);
    EXPECT_EQ(t.game.Money().PlayerChips(), 95);  // the $5 main bet is in the circle
    EXPECT_EQ(view.OverUnderMark, 0);
    EXPECT_EQ(view.OverUnderAmount, 0);
}

TEST_F(SideBetFixture, OverUnderSpotsMoveTheMarkAndTheStake) {
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    NewGameDealing({"10", "10", "9", "7"});
    BuildBet(10);
    table.OverUnderSpotClick(false, MouseButton::Left);
    EXPECT_EQ(view.OverUnderMark, 2);
    EXPECT_EQ(table.SideBetAmount(), 5);
    table.OverUnderSpotClick(true, MouseButton::Left);  // a change of side only
    EXPECT_EQ(view.OverUnderMark, 1);
    EXPECT_EQ(table.SideBetAmount(), 5);
    table.OverUnderSpotClick(true, MouseButton::Left);
    EXPECT_EQ(table.SideBetAmount(), 10);
    table.SideBetSpotClick(MouseButton::Right);
    EXPECT_EQ(table.SideBetAmount(), 5);
    EXPECT_EQ(t.game.Money().PlayerChips(), 95);
    table.SideBetSpotClick(MouseButton::Left);
    EXPECT_EQ(table.SideBetAmount(), 10);

    // A raise beyond the $10 bet is refused as it is made: no chip leaves the player.
    t.log.Clear();
    table.SideBetSpotClick(MouseButton::Left);
    EXPECT_EQ(t.log.Matching("box "), std::vector<std::string>{SideBetTooLarge});
    EXPECT_EQ(table.SideBetAmount(), 10);
    EXPECT_EQ(t.game.Money().PlayerChips(), 90);
    PlaceAndDeal();
    EXPECT_TRUE(table.HandInPlay());
    table.SideBetSpotClick(MouseButton::Left);  // no stake changes during a hand
    table.OverUnderSpotClick(false, MouseButton::Left);
    EXPECT_EQ(table.SideBetAmount(), 10);
    EXPECT_EQ(view.OverUnderMark, 1);
}

// Whatever way the bet comes down after an Over/Under stake was placed, it is never left below
// the stake: the lowering is refused at once in the box that stays (or, for a bet taken back,
// the next bet is built at the stake), so the deal never has to refuse it.
enum class Lowering { MinusKey, ChipStackRightClick, BetCutDownToTheChips, RidingBetTakenBack };

struct LoweringCase {
    const char* Name;
    Lowering How;
    bool Refused;            // the box says why
    std::int32_t Bet, Side;  // afterwards, as placed
};

void PrintTo(const LoweringCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<LoweringCase> LoweringCases = {
    {"MinusKey", Lowering::MinusKey, true, 10, 10},
    {"ChipStackRightClick", Lowering::ChipStackRightClick, true, 10, 10},
    // The chips left after the stake must still make the bet: at $50 on a $60 bet the next
    // raise would leave $45 in chips, and placing would cut the bet below the stake.
    {"BetCutDownToTheChips", Lowering::BetCutDownToTheChips, true, 50, 50},
    // A won $10 rides as $20 and carries a $15 stake; taken back, the next bet is built at the
    // stake rather than at the $10 it was.
    {"RidingBetTakenBack", Lowering::RidingBetTakenBack, false, 15, 15},
};

class BetBelowSideStakeTest : public SideBetFixture,
                              public ::testing::WithParamInterface<LoweringCase> {};

TEST_P(BetBelowSideStakeTest, IsRefusedWhenTheBetComesDownNotAtTheDeal) {
    const LoweringCase& c = GetParam();
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    NewGameDealing({"10", "10", "9", "7", "10", "10", "9", "7"});
    const auto raise = [&](int times) {
        for (int i = 0; i < times; ++i)
            table.SideBetUp();
    };
    switch (c.How) {
        case Lowering::MinusKey:
        case Lowering::ChipStackRightClick:
            BuildBet(10);
            raise(2);
            break;
        case Lowering::BetCutDownToTheChips:
            BuildBet(60);
            break;
        case Lowering::RidingBetTakenBack:
            SetOption(t.game, &GameOptionValues::LetItRide, true);
            BuildBet(10);
            PlaceAndDeal();
            Play("S");
            ASSERT_EQ(table.CircleValue(), 20);
            raise(3);
            break;
    }
    t.log.Clear();
    switch (c.How) {
        case Lowering::MinusKey:
            table.HotKeyDown(Key::Minus, false);
            break;
        case Lowering::ChipStackRightClick:
            table.ChipStackClick(5, MouseButton::Right);
            break;
        case Lowering::BetCutDownToTheChips:
            raise(11);
            break;
        case Lowering::RidingBetTakenBack:
            table.HotKeyDown(Key::V, false);
            break;
    }
    const std::vector<std::string> refused =
        c.Refused ? std::vector<std::string>{SideBetTooLarge} : std::vector<std::string>{};
    EXPECT_EQ(t.log.Matching("box "), refused);
    EXPECT_EQ(table.SideBetAmount(), c.Side);
    table.HotKeyDown(Key::B, false);
    EXPECT_EQ(table.CircleValue(), c.Bet);
    EXPECT_EQ(view.Bet, c.Bet);

    // The deal takes the bet and the stake as they stand.
    t.log.Clear();
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    EXPECT_TRUE(table.HandInPlay());
    EXPECT_TRUE(t.log.Matching("box ").empty());
    EXPECT_EQ(view.Status, "Playing...");
}

INSTANTIATE_TEST_SUITE_P(Table, BetBelowSideStakeTest, ::testing::ValuesIn(LoweringCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(SideBetFixture, SuperSevensStakeIsOneDollarFromTheChips) {
    SetRule(t.game, &HouseRuleValues::Sidebet, 2);
    NewGameDealing({});
    t.log.Clear();
    table.SideBetUp();
    table.SideBetUp();
    EXPECT_EQ(table.SideBetAmount(), 1);
    EXPECT_EQ(t.game.Money().PlayerChips(), 99);
    EXPECT_EQ(t.log.CountOf("sound chips.wav"), 1);
    table.SideBetDown();
    table.SideBetDown();
    EXPECT_EQ(table.SideBetAmount(), 0);
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
    EXPECT_EQ(t.game.Money().BankBalance(), 1000);

    // Chips cannot go below nothing for the stake.
    BuildBet(100);
    table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
    table.SideBetUp();
    EXPECT_EQ(table.SideBetAmount(), 0);
    EXPECT_EQ(t.game.Money().PlayerChips(), 0);
}

TEST_F(SideBetFixture, SideBetsAreOffWithTheRuleOff) {
    NewGameDealing({});
    table.SideBetUp();
    table.HotKeyDown(Key::O, false);
    EXPECT_EQ(table.SideBetAmount(), 0);
    EXPECT_EQ(view.OverUnderMark, 0);
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
}

TEST_F(SideBetFixture, ApplyingTheRuleShowsItsPanelAndClearsTheStake) {
    SetRule(t.game, &HouseRuleValues::Sidebet, 2);
    NewGameDealing({});
    table.SideBetUp();
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    table.ApplySideBetRule();
    EXPECT_EQ(view.SideBetPanelShown, 3);
    EXPECT_EQ(table.SideBetAmount(), 0);
    EXPECT_EQ(view.SevensAmount, 0);
    // The stake of a deal that never came is the player's again.
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
    EXPECT_EQ(t.game.Money().BankBalance(), 1000);
}

// The House Rules dialog opened during a deal, whatever it changes or if it is cancelled:
// the stake in play stays and is judged under the rules the deal was dealt with, and the
// rules' new side bet takes over the table once the deal is over.
TEST_F(SideBetFixture, HouseRulesChangedDuringADealWaitForTheNextDeal) {
    struct Case {
        const char* Name;
        std::function<void(HouseRuleValues&)> Change;
        int Panel;  // the side-bet panel on show after the deal
    };
    const std::vector<Case> cases = {
        {"Cancelled", [](HouseRuleValues&) {}, 3},
        {"SideBetOff", [](HouseRuleValues& r) { r.Sidebet = 1; }, 1},
        {"SuperSevens", [](HouseRuleValues& r) { r.Sidebet = 2; }, 2},
        // 19 against a dealer's soft 17: under the deal's rules the dealer stands.
        {"DealerHitsSoft17", [](HouseRuleValues& r) { r.HitSoft17 = 1; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UsePlayer(c.Name, 100, 1000);
        t.game.Settings().SetRules(HouseRuleValues{});
        SetRule(t.game, &HouseRuleValues::Sidebet, 3);
        SetRule(t.game, &HouseRuleValues::Insurance, 0);
        table.ApplySideBetRule();
        const bool soft17 = std::string(c.Name) == "DealerHitsSoft17";
        NewGameDealing(soft17 ? std::vector<std::string>{"10", "Ace", "9", "6", "5"}
                              : std::vector<std::string>{"10", "10", "9", "7"});
        table.ChooseOverUnder(true);
        table.SideBetUp();  // $5 on Over
        PlaceAndDeal();     // $5 on player 19 against a dealer's 17
        ASSERT_TRUE(table.HandInPlay());
        t.log.Clear();

        ChangeRules(t.game, c.Change);
        table.ApplySideBetRule();  // as the dialog does when it closes
        EXPECT_EQ(table.SideBetAmount(), 5);
        EXPECT_TRUE(t.log.Matching("side panel ").empty());
        Play("S");

        EXPECT_FALSE(table.HandInPlay());
        EXPECT_EQ(t.game.Money().PlayerChips(), 110);
        EXPECT_EQ(t.game.Money().BankBalance(), 1010);
        EXPECT_EQ(Stat("OU_WinAmount"), 5);
        EXPECT_EQ(Stat("Wins"), 1);
        EXPECT_EQ(view.SideBetPanelShown, c.Panel);
        EXPECT_TRUE(t.presenter.Errors.empty());
    }
}

TEST_F(SideBetFixture, ANewGameReturnsAStakePlacedForTheNextDeal) {
    for (const std::int16_t rule : {2, 3}) {
        SCOPED_TRACE(rule);
        SetRule(t.game, &HouseRuleValues::Sidebet, rule);
        NewGameDealing({});
        BuildBet(5);
        table.SideBetUp();
        ASSERT_NE(table.SideBetAmount(), 0);
        table.NewGame();
        EXPECT_EQ(table.SideBetAmount(), 0);
        EXPECT_EQ(t.game.Money().BankBalance(), 1000);
        EXPECT_EQ(Stat("CurrentBalance"), 1000);
    }
}

}  // namespace
}  // namespace dravik::test
