#include <functional>

#include "TableFixture.h"

namespace dravik::test {
namespace {

// The player's money at the table: the bank, which holds the chips in front of the player,
// and what lies in the betting circle.
std::int32_t Money(const Game& game, const Table& table) {
    return game.Money().BankBalance() + table.CircleValue();
}

// Placing the bet while a hand is in play changes nothing, however the bet came to the
// circle and whatever was collected before.
TEST_F(TableFixture, PlacingTheBetDuringAHandDoesNothing) {
    SetOption(t.game, &GameOptionValues::LetItRide, true);
    const std::vector<std::pair<const char*, std::function<void()>>> presses = {
        {"BKey", [&] { table.HotKeyDown(Key::B, false); }},
        {"DollarSign", [&] { table.FeltClick(TablePlace::BettingCircle, MouseButton::Left); }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        table.HotKeyDown(Key::V, false);  // what rode from the last round goes home first
        UsePlayer(name, 100, 1000);
        // A won deal lets $10 ride; then 8, 8 is split and the first hand busts.
        NewGameDealing({"10", "King", "9", "7", "8", "Queen", "8", "6", "Jack", "5", "King", "9"});
        PlaceAndDeal();
        Play("S");
        ASSERT_EQ(table.CircleValue(), 10);
        table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
        Play("PH");  // 8, Jack, 5 is collected; the second hand is 8, King
        ASSERT_TRUE(table.HandInPlay());
        ASSERT_EQ(table.CurrentHand(), 2);
        const std::int32_t chips = t.game.Money().PlayerChips(),
                           bank = t.game.Money().BankBalance();
        press();
        EXPECT_EQ(t.game.Money().PlayerChips(), chips);
        EXPECT_EQ(t.game.Money().BankBalance(), bank);
        Play("S");  // 18 against the dealer's 16 and a 9: the dealer busts
        EXPECT_FALSE(table.HandInPlay());
        EXPECT_EQ(Money(t.game, table), 1000 + 5 - 10 + 10);
        EXPECT_EQ(t.game.Money().PlayerChips() - t.game.Money().BankBalance(), 100 - 1000);
    }
}

// With the bet riding, the next deal stakes exactly the chips in the circle.
struct RideCase {
    const char* Name;
    std::vector<std::string> Shoe;  // the first deal and its draws; the second is 19 against 18
    std::string Plays;
    std::int32_t Rides;
};

void PrintTo(const RideCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<RideCase> RideCases = {
    // 5, 6 doubled to 18 pushes against 18: $10 ride.
    {"DoubledPush", {"5", "10", "6", "8", "7"}, "D", 10},
    // 8, 8 split against 18: 8, Ace (19) wins, 8, 9 (17) loses: $10 ride.
    {"SplitWinThenLoss", {"8", "10", "8", "8", "Ace", "9"}, "PSS", 10},
};

class RideTest : public TableFixture, public ::testing::WithParamInterface<RideCase> {};

TEST_P(RideTest, NextDealStakesTheChipsInTheCircle) {
    const RideCase& c = GetParam();
    SetOption(t.game, &GameOptionValues::LetItRide, true);
    UsePlayer("Ann", 100, 1000);
    std::vector<std::string> shoe = c.Shoe;
    shoe.insert(shoe.end(), {"10", "Jack", "9", "8"});
    NewGameDealing(shoe);
    PlaceAndDeal();
    Play(c.Plays);
    ASSERT_FALSE(table.HandInPlay());
    ASSERT_EQ(table.CircleValue(), c.Rides);
    EXPECT_EQ(table.CurrentBet(), c.Rides);
    EXPECT_EQ(view.Bet, c.Rides);
    const std::int32_t before = Money(t.game, table);

    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    ASSERT_TRUE(table.HandInPlay());
    EXPECT_EQ(table.PlayerHand()->Bet(), c.Rides);
    Play("S");  // 19 against 18 wins even money
    EXPECT_EQ(Money(t.game, table) - before, c.Rides);
    EXPECT_EQ(table.CircleValue(), 2 * c.Rides);
}

INSTANTIATE_TEST_SUITE_P(Table, RideTest, ::testing::ValuesIn(RideCases),
                         [](const auto& param) { return std::string(param.param.Name); });

// A surrendered $1 bet leaves nothing to ride: a bet built afterwards must be placed, and
// is paid for, before it is dealt.
TEST_F(TableFixture, NothingRidesAfterASurrenderedDollar) {
    SetOption(t.game, &GameOptionValues::LetItRide, true);
    SetOption(t.game, &GameOptionValues::TableMin, 1);
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    UsePlayer("Ann", 100, 1000);
    NewGameDealing({"10", "10", "6", "9", "10", "9", "King", "8"});
    BuildBet(1);
    PlaceAndDeal();
    Play("R");
    ASSERT_FALSE(table.HandInPlay());
    EXPECT_EQ(table.CircleValue(), 0);
    EXPECT_FALSE(table.BetPlaced());
    EXPECT_FALSE(table.BetOnTable());

    BuildBet(5);
    t.presenter.Messages.clear();
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    EXPECT_FALSE(table.HandInPlay());
    ASSERT_FALSE(t.presenter.Messages.empty());
    EXPECT_EQ(t.presenter.Messages.back().Text,
              "Please place your bet by clicking the Red $ sign.");
    const std::int32_t chips = t.game.Money().PlayerChips();
    PlaceAndDeal();
    EXPECT_EQ(t.game.Money().PlayerChips(), chips - 5);
    Play("S");                                      // 20 against 17
    EXPECT_EQ(Money(t.game, table), 1000 - 1 + 5);  // half of $1 rounds to nothing
}

// A split hand paid by the six-card rule, then a bust on the last hand: the deal is over and
// the winnings come back to the player without "LetItRide".
TEST_F(TableFixture, SixCardWinThenBustOnTheLastHandEndsTheDeal) {
    SetOption(t.game, &GameOptionValues::NumDecks, 2);
    SetRule(t.game, &HouseRuleValues::SixCardPlayerWin, 1);
    UsePlayer("Ann", 100, 1000);
    NewGameDealing({"2", "10", "2", "7", "3", "3", "4", "4", "2", "King", "Queen"});
    PlaceAndDeal();
    Play("PHHHH");  // 2, 3, 3, 4, 4, 2: six cards, 18
    ASSERT_EQ(table.CurrentHand(), 2);
    Play("HH");  // 2, King, Queen
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(table.CircleValue(), 0);
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
    EXPECT_EQ(t.game.Money().BankBalance(), 1000);
    EXPECT_EQ(table.CurrentBet(), 5);
}

// Side-bet stakes and prizes move the bank with the chips, and the player file follows.
struct SideMoneyCase {
    const char* Name;
    int Sidebet;
    std::vector<std::string> Shoe;
    std::int32_t AfterStake;  // the bank once the side stake is placed
    std::int32_t AfterDeal;   // the bank once the deal is over
};

void PrintTo(const SideMoneyCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<SideMoneyCase> SideMoneyCases = {
    // $1 on Super Sevens, 7 and 9 pays $3; 16 stands and loses to 18.
    {"SevensPrize", 2, {"7", "10", "9", "8"}, 999, 999 - 5 + 3},
    // $1 on Super Sevens lost; 19 beats 17.
    {"SevensLost", 2, {"10", "10", "9", "7"}, 999, 999 + 5},
    // $5 Over, 10 and 9 wins $5 more; 19 beats 17.
    {"OverWins", 3, {"10", "10", "9", "7"}, 995, 995 + 10 + 5},
    // $5 Over, 6 and 7 loses; 13 loses to 17.
    {"OverLoses", 3, {"6", "10", "7", "7"}, 995, 995 - 5},
};

class SideMoneyTest : public TableFixture, public ::testing::WithParamInterface<SideMoneyCase> {};

TEST_P(SideMoneyTest, MovesTheBankAndThePlayerFile) {
    const SideMoneyCase& c = GetParam();
    SetRule(t.game, &HouseRuleValues::Sidebet, static_cast<std::int16_t>(c.Sidebet));
    UsePlayer("Ann", 100, 1000);
    NewGameDealing(c.Shoe);
    const auto balance = [&](const char* key) {
        return ToInt32(t.game.Money().PlayerIni()->GetSetting("Gambler", key, 0));
    };
    table.SideBetUp();
    EXPECT_EQ(t.game.Money().BankBalance(), c.AfterStake);
    EXPECT_EQ(balance("CurrentBalance"), c.AfterStake);
    PlaceAndDeal();
    Play("S");
    ASSERT_FALSE(table.HandInPlay());
    EXPECT_EQ(t.game.Money().BankBalance(), c.AfterDeal);
    EXPECT_EQ(balance("CurrentBalance"), c.AfterDeal);
    EXPECT_EQ(t.game.Money().PlayerChips(),
              c.AfterDeal - 900);  // the chips are the bank's at the table
    EXPECT_LE(balance("BalanceLow"), std::min(c.AfterStake - 5, c.AfterDeal));
    EXPECT_GE(balance("BalanceHigh"), c.AfterDeal);

    // A new game takes its figures from the file, which kept them.
    table.NewGame();
    EXPECT_EQ(t.game.Money().BankBalance(), c.AfterDeal);
}

INSTANTIATE_TEST_SUITE_P(Table, SideMoneyTest, ::testing::ValuesIn(SideMoneyCases),
                         [](const auto& param) { return std::string(param.param.Name); });

// The hole card is turned, and counted once, whenever a dealer's blackjack meets the
// player's natural without a peek.
TEST_F(TableFixture, UnpeekedDealerBlackJackAgainstANaturalTurnsAndCountsTheHoleCard) {
    CountByValue();
    SetRule(t.game, &HouseRuleValues::DealerPeeks, 0);
    const std::vector<std::pair<const char*, std::vector<std::string>>> deals = {
        {"TenUp", {"Ace", "King", "Queen", "Ace"}},
        {"AceUpInsuranceDeclined", {"Ace", "Ace", "Queen", "King"}},
    };
    for (const auto& [name, shoe] : deals) {
        SCOPED_TRACE(name);
        NewGameDealing(shoe);
        t.presenter.Answers = {false};
        t.log.Clear();
        PlaceAndDeal();
        EXPECT_FALSE(table.HandInPlay());
        EXPECT_TRUE(t.log.Contains("status: Push"));
        EXPECT_TRUE(t.log.Contains("sound cardflip.wav"));
        EXPECT_EQ(t.game.Shoe().RunningCount(), t.game.Shoe().InitialCount() + 1 + 10 + 10 + 1);
    }
}

// A peeked dealer blackjack against the player's natural is announced and recorded alike,
// insured or not.
TEST_F(TableFixture, NaturalAgainstAPeekedBlackJackIsAnnouncedInsuredOrNot) {
    for (const bool insure : {false, true}) {
        SCOPED_TRACE(insure);
        UsePlayer(insure ? "Insured" : "Uninsured", 100, 1000);
        NewGameDealing({"Ace", "Ace", "King", "Queen"});
        t.presenter.Answers = {insure, insure};
        t.log.Clear();
        PlaceAndDeal();
        EXPECT_FALSE(table.HandInPlay());
        EXPECT_TRUE(t.log.Contains("message Player has BlackJack!|Announce"));
        EXPECT_TRUE(t.log.Contains("status: BlackJack!"));
        const CIniManager& file = *t.game.Money().PlayerIni();
        EXPECT_EQ(file.GetSetting("Gambler", "BlackJacks"), "1");
        EXPECT_EQ(file.GetSetting("Gambler", "Pushes"), "1");
        EXPECT_EQ(table.CircleValue(), 5);  // the pushed bet stays for the next deal
        EXPECT_EQ(Money(t.game, table), insure ? 1004 : 1000);  // $2 insured wins $4 (2 to 1)
    }
}

// When the shoe runs out in the middle of a deal the new shoe's count starts without the
// cards on the table, the hole card among them.
TEST_F(TableFixture, HoleCardOfARebuiltShoeStaysOutOfTheNewCount) {
    CountByValue();
    SetOption(t.game, &GameOptionValues::ShufflePointText, "0 Cards Remaining");
    // Thirteen deals of four cards use the whole deck; every dealer hand stands.
    const std::vector<std::vector<std::string>> players = {
        {"Ace", "2"}, {"Ace", "3"},      {"Ace", "4"}, {"Ace", "5"}, {"2", "3"},
        {"2", "4"},   {"2", "5"},        {"3", "4"},   {"3", "6"},   {"4", "6"},
        {"5", "6"},   {"Jack", "Queen"}, {"5", "6"}};
    const std::vector<std::vector<std::string>> dealers = {
        {"10", "7"},   {"10", "7"},    {"10", "7"},       {"10", "7"},   {"King", "8"},
        {"King", "8"}, {"King", "8"},  {"King", "8"},     {"Jack", "9"}, {"Jack", "9"},
        {"Jack", "9"}, {"Queen", "9"}, {"Queen", "Queen"}};
    std::vector<std::string> shoe;
    for (std::size_t deal = 0; deal < players.size(); ++deal)
        for (int card = 0; card < 2; ++card) {
            shoe.push_back(players[deal][static_cast<std::size_t>(card)]);
            shoe.push_back(dealers[deal][static_cast<std::size_t>(card)]);
        }
    NewGameDealing(shoe);
    for (int deal = 0; deal < 12; ++deal) {
        PlaceAndDeal();
        Play("S");
        ASSERT_FALSE(table.HandInPlay()) << deal;
    }
    PlaceAndDeal();
    ASSERT_EQ(t.game.Shoe().CardsRemaining(), 0);
    const HandPtr hand = table.PlayerHand();
    Play("H");  // the shoe is rebuilt for this card
    ASSERT_EQ(hand->Count(), 3);
    const std::int16_t drawn = hand->Item(3)->Count;
    EXPECT_EQ(t.game.Shoe().RunningCount(), t.game.Shoe().InitialCount() + drawn);
    if (table.HandInPlay())
        Play("S");  // the dealer stands on 20
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(t.game.Shoe().RunningCount(), t.game.Shoe().InitialCount() + drawn);
}

// Closing the table in the middle of a hand: the player may go on playing; giving up takes
// the abandoned hands off the count of hands played, never below the hands settled.
TEST_F(TableFixture, ClosingMidHandTakesTheAbandonedHandsOffTheRecord) {
    struct Case {
        const char* Name;
        int Hands, Wins;
        std::string Expected;
    };
    for (const Case& c :
         {Case{"TwoHandsOffFive", 5, 2, "3"}, Case{"NeverBelowSettled", 3, 2, "2"}}) {
        SCOPED_TRACE(c.Name);
        UsePlayer(c.Name, 100, 1000);
        NewGameDealing({"8", "10", "8", "9", "3", "4"});
        PlaceAndDeal();
        Play("P");  // two hands on the table
        ASSERT_TRUE(table.HandInPlay());
        CIniManager(*t.game.Money().PlayerIni()).SaveSetting("Gambler", "Hands", c.Hands);
        CIniManager(*t.game.Money().PlayerIni()).SaveSetting("Gambler", "Wins", c.Wins);

        t.presenter.Answers = {true};  // finish the hand
        EXPECT_FALSE(table.CloseTable());
        EXPECT_EQ(t.game.Money().PlayerIni()->GetSetting("Gambler", "Hands"),
                  std::to_string(c.Hands));

        t.presenter.Answers = {false};
        EXPECT_TRUE(table.CloseTable());
        EXPECT_EQ(t.game.Money().PlayerIni()->GetSetting("Gambler", "Hands"), c.Expected);
    }
}

TEST_F(TableFixture, ClosingBetweenDealsGivesTheBetBack) {
    UsePlayer("Ann", 100, 1000);
    NewGameDealing({});
    table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
    ASSERT_EQ(t.game.Money().BankBalance(), 995);
    t.presenter.Questions.clear();
    EXPECT_TRUE(table.CloseTable());
    EXPECT_TRUE(t.presenter.Questions.empty());
    EXPECT_EQ(table.CircleValue(), 0);
    EXPECT_EQ(t.game.Money().BankBalance(), 1000);
    EXPECT_EQ(t.game.Money().PlayerIni()->GetSetting("Gambler", "CurrentBalance"), "1000");
}

}  // namespace
}  // namespace dravik::test

namespace dravik::test {
namespace {

// A damaged player file costs only its damaged entries: the table starts from the usual stake
// and balance, deals, and writes sound numbers over the damage.
TEST_F(TableFixture, ADamagedPlayerFileStillPlays) {
    UsePlayer("Eve", 100, 1000);
    CIniManager file = *t.game.Money().PlayerIni();  // the same file
    file.SaveSetting("Gambler", "CurrentStake", "1e20");
    file.SaveSetting("Gambler", "CurrentBalance", "lots");
    file.SaveSetting("Gambler", "BlackJacks", "99999999999");
    file.SaveSetting("Gambler", "Hands", "-");

    NewGameDealing({"10", "9", "Queen", "7"});
    EXPECT_EQ(t.game.Money().TableStake(), 100);
    EXPECT_EQ(t.game.Money().BankBalance(), 1000);
    BuildBet(5);
    PlaceAndDeal();
    Play("S");
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_TRUE(t.presenter.Errors.empty())
        << t.presenter.Errors.front().Context << ": " << t.presenter.Errors.front().Description;
    EXPECT_EQ(file.GetSetting("Gambler", "Wins"), "1");
    EXPECT_EQ(file.GetSetting("Gambler", "Hands"), "1");
    EXPECT_EQ(file.GetSetting("Gambler", "BlackJacks"), "0");
    EXPECT_EQ(file.GetSetting("Gambler", "CurrentBalance"), "1005");
}

}  // namespace
}  // namespace dravik::test

namespace dravik::test {
namespace {

// Chips that no longer make the table's minimum bet get a way on the moment they run out: a
// new stake from the bank for a player with money there, else a new game. While the player
// declines, the table neither places a bet the chips cannot make nor starts a deal; every try
// offers the way on again, in a question that stays until it is answered.
struct OutOfChipsCase {
    const char* Name;
    int Stake, Balance;  // of the player's file; 0 for no player
    std::int32_t Bet;    // lost on 16 against 17
    std::string Question;
    std::int32_t Chips;  // in front of the player once the offer is taken
    std::int32_t Bank;
    std::string Said;  // after the offer was taken
};

void PrintTo(const OutOfChipsCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::string NewGameQuestion =
    "Looks like you're out of money.\r\nDo you want to start a new game?";
const std::string DepositQuestion =
    "Looks like you're out of money.\r\nDo you want to deposit more money into your Bank "
    "Account?";

const std::vector<OutOfChipsCase> OutOfChipsCases = {
    {"NoPlayer", 0, 0, 100, NewGameQuestion, 100, -1, "message Good Luck Playing Dravik."},
    {"NoPlayerBelowTheMinimum", 0, 0, 97, NewGameQuestion, 100, -1,
     "message Good Luck Playing Dravik."},
    {"PlayerWithABank", 100, 1000, 100,
     "Looks like you're out of chips.\r\nDo you want to take another $100.00 from your Bank "
     "Account?",
     100, 900, ""},
    {"PlayerBelowTheMinimum", 100, 1000, 98,
     "Looks like you're out of chips.\r\nDo you want to take another $100.00 from your Bank "
     "Account?",
     102, 902, ""},
    {"BankBelowAStake", 100, 150, 100,
     "Looks like you're out of chips.\r\nDo you want to take another $50.00 from your Bank "
     "Account?",
     50, 50, ""},
    // The deposit that is offered is cancelled here: nothing changes.
    {"EmptyBank", 100, 100, 100, DepositQuestion, 0, 0, ""},
};

class OutOfChipsTest : public TableFixture, public ::testing::WithParamInterface<OutOfChipsCase> {};

TEST_P(OutOfChipsTest, OffersAWayOnAtOnceAndNoBetTheChipsCannotMake) {
    const OutOfChipsCase& c = GetParam();
    if (c.Stake > 0)
        UsePlayer("Ann", c.Stake, c.Balance);
    NewGameDealing({"10", "10", "6", "7"});
    BuildBet(c.Bet);
    PlaceAndDeal();
    t.presenter.Questions.clear();
    Play("S");
    ASSERT_FALSE(table.HandInPlay());
    const std::int32_t left = 100 - c.Bet;
    EXPECT_EQ(t.game.Money().PlayerChips(), left);
    EXPECT_EQ(t.presenter.Questions, std::vector<std::string>{c.Question});

    // Declined: no bet the chips cannot make, and no deal.
    t.presenter.Questions.clear();
    t.log.Clear();
    table.HotKeyDown(Key::B, false);
    EXPECT_EQ(t.presenter.Questions, std::vector<std::string>{c.Question});
    EXPECT_FALSE(table.BetOnTable());
    EXPECT_EQ(view.CircleChips, 0);
    EXPECT_EQ(t.game.Money().PlayerChips(), left);
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    EXPECT_EQ(t.presenter.Questions.size(), 2u);
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_TRUE(t.log.Matching("deal ").empty());
    EXPECT_TRUE(t.log.Matching("status: Playing...").empty());
    EXPECT_EQ(view.Status, "Bets Please...");
    EXPECT_TRUE(t.log.Matching("message Look").empty());

    // Taken at the next try.
    t.presenter.Answers = {true};
    t.log.Clear();
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_TRUE(t.log.Matching("deal ").empty());
    EXPECT_EQ(t.game.Money().PlayerChips(), c.Chips);
    if (c.Bank >= 0) {
        EXPECT_EQ(t.game.Money().BankBalance(), c.Bank);
        EXPECT_EQ(ToInt32(t.game.Money().PlayerIni()->GetSetting("Gambler", "CurrentBalance")),
                  c.Bank);
    }
    if (!c.Said.empty()) {
        EXPECT_FALSE(t.log.Matching(c.Said).empty());
    } else {
        EXPECT_EQ(view.Balance, c.Chips);
    }
    EXPECT_TRUE(t.presenter.Errors.empty());
    if (::testing::Test::HasFailure())
        for (const auto& e : t.log.Events())
            std::cerr << e << "\n";
}

INSTANTIATE_TEST_SUITE_P(Table, OutOfChipsTest, ::testing::ValuesIn(OutOfChipsCases),
                         [](const auto& param) { return std::string(param.param.Name); });

// Without a player every new game starts from the house's $100: with a higher minimum bet a new
// game is no way on, so the table says what is, in a box that stays, and starts none.
TEST_F(TableFixture, AMinimumAboveTheHouseChipsWithoutAPlayerSaysSoAndStartsNoGame) {
    SetOption(t.game, &GameOptionValues::TableMin, 1000);
    SetOption(t.game, &GameOptionValues::TableMax, 1000);
    NewGameDealing({"10", "10", "6", "7"});
    ASSERT_EQ(t.game.Money().PlayerChips(), 100);
    t.presenter.Answers = {true, true};
    t.log.Clear();
    table.HotKeyDown(Key::B, false);
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    EXPECT_TRUE(t.presenter.Questions.empty());
    const std::vector<std::string> box(
        2,
        "box Attention|The minimum bet at this table is $1,000.00, more than the $100.00 in "
        "chips a game without a Player starts with.\r\nLower the Table Minimum in Options \\ "
        "Game Options, or select a Player with a larger stake from the File \\ Bank & Players "
        "menu.");
    EXPECT_EQ(t.log.Matching("box "), box);
    EXPECT_TRUE(t.log.Matching("message Good Luck").empty());
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_FALSE(table.BetOnTable());
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
}

// A player whose chips and bank no longer make the minimum bet would start every new game as
// short as before: the offer is the player form on the bank, with the balance open for a
// deposit, and the new game starts from what was entered. Declined, nothing moves and the next
// try asks again; the form never opens unasked.
struct DepositCase {
    const char* Name;
    int Stake, Balance;
    std::int32_t Bet;  // lost on 16 against 17; 0: the stake itself is short
    std::string Question;
    bool BalanceOpen;  // the form takes a deposit
    std::int32_t ShownBalance, ShownStake;
    std::int32_t NewStake, NewBalance;  // entered
    std::int32_t Chips;                 // of the new game
};

void PrintTo(const DepositCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<DepositCase> DepositCases = {
    {"BankBelowTheMinimum", 10, 10, 6, DepositQuestion, true, 4, 10, 10, 100, 10},
    {"EmptyBank", 100, 100, 100, DepositQuestion, true, 0, 100, 100, 500, 100},
    {"StakeBelowTheMinimum", 2, 100, 0,
     "Looks like your stake is less than the minimum bet at this table of $5.00.\r\nDo you "
     "want to change your stake?",
     false, 100, 2, 25, 100, 25},
};

class DepositTest : public TableFixture, public ::testing::WithParamInterface<DepositCase> {};

TEST_P(DepositTest, ABankThatCannotMakeABetIsOfferedADepositNotALoop) {
    const DepositCase& c = GetParam();
    UsePlayer("Bo", c.Stake, c.Balance);
    NewGameDealing({"10", "10", "6", "7"});
    if (c.Bet > 0) {
        BuildBet(c.Bet);
        PlaceAndDeal();
        Play("S");
        ASSERT_FALSE(table.HandInPlay());
        EXPECT_EQ(t.presenter.Questions, std::vector<std::string>{c.Question});
    }
    const std::int32_t chips = t.game.Money().PlayerChips(), bank = t.game.Money().BankBalance();
    ASSERT_LT(chips, 5);

    // Declined, twice: the form stays shut and nothing moves.
    for (int press = 0; press < 2; ++press) {
        t.presenter.Questions.clear();
        table.HotKeyDown(Key::B, false);
        EXPECT_EQ(t.presenter.Questions, std::vector<std::string>{c.Question});
        EXPECT_TRUE(deposit.Opened.empty());
        EXPECT_FALSE(table.BetOnTable());
        EXPECT_EQ(t.game.Money().PlayerChips(), chips);
        EXPECT_EQ(t.game.Money().BankBalance(), bank);
    }

    // Taken: the form opens on the bank, and the new game plays what was entered.
    t.presenter.Answers = {true};
    deposit.Stake = c.NewStake;
    deposit.Balance = c.NewBalance;
    table.HotKeyDown(Key::B, false);
    ASSERT_EQ(deposit.Opened.size(), 1u);
    const GamblerForm& shown = deposit.Opened[0];
    EXPECT_EQ(shown.EditMode, GamblerMode::Stakes);
    EXPECT_EQ(shown.GamblersName, "Bo");
    EXPECT_EQ(shown.BalanceEnabled, c.BalanceOpen);
    EXPECT_EQ(shown.Balance, c.ShownBalance);
    EXPECT_EQ(shown.Stake, c.ShownStake);
    EXPECT_EQ(t.game.Money().PlayerIni()->GetSetting("Gambler", "CurrentBalance"),
              std::to_string(c.NewBalance));
    EXPECT_EQ(t.game.Money().PlayerIni()->GetSetting("Gambler", "CurrentStake"),
              std::to_string(c.NewStake));
    EXPECT_EQ(t.game.Money().PlayerChips(), c.Chips);
    EXPECT_EQ(t.game.Money().BankBalance(), c.NewBalance);

    // The next bet goes out without a word.
    t.presenter.Questions.clear();
    table.HotKeyDown(Key::B, false);
    EXPECT_TRUE(t.presenter.Questions.empty());
    EXPECT_EQ(table.CircleValue(), 5);
    EXPECT_EQ(deposit.Opened.size(), 1u);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DepositTest, ::testing::ValuesIn(DepositCases),
                         [](const auto& param) { return std::string(param.param.Name); });

// The bet label shows what the chips can bet, as placing the bet would put it out: never more.
TEST_F(TableFixture, TheBetLabelShowsNoMoreThanTheChipsMake) {
    UsePlayer("Ann", 106, 106);
    NewGameDealing({"10", "10", "6", "7"});
    BuildBet(106);
    EXPECT_EQ(view.Bet, 106);
    PlaceAndDeal();
    Play("S");
    ASSERT_EQ(t.game.Money().PlayerChips(), 0);
    EXPECT_EQ(view.Bet, 0);

    // A game whose stake is below the table's minimum shows the stake.
    UsePlayer("Bo", 4, 4);
    table.NewGame();
    ASSERT_EQ(t.game.Money().PlayerChips(), 4);
    EXPECT_EQ(view.Bet, 4);
}

// Chips that still make the minimum bet get no question, however few they are.
TEST_F(TableFixture, ChipsThatMakeTheMinimumBetAreNotOutOfChips) {
    NewGameDealing({"10", "10", "6", "7"});
    BuildBet(95);
    PlaceAndDeal();
    Play("S");
    EXPECT_EQ(t.game.Money().PlayerChips(), 5);
    EXPECT_TRUE(t.presenter.Questions.empty());
    table.HotKeyDown(Key::B, false);
    EXPECT_EQ(view.CircleChips, 5);
    EXPECT_TRUE(t.presenter.Questions.empty());
}

}  // namespace
}  // namespace dravik::test
