/*
 * Drives whole deals through the table fixture with a stacked shoe and checks what the player ends
 * up seeing and holding. A shoe is laid out as player card, dealer up card, player card, hole
 * card, then the draws; rules go in before the game starts, and moves are given as H and S
 * letters. Results are read from the fake table view, the money and the shared event log, whose
 * order also shows when sounds, pauses and redraws happen. Parameterized suites cover settlements,
 * hand-total captions, Tough Hands and shuffle points.
 */
#include <functional>

#include "TableFixture.h"
#include "bank/PlayerStats.h"

namespace dravik::test {
namespace {

// One whole deal from a stacked shoe: the $5 table minimum is bet from a stake of $100.
struct DealCase {
    const char* Name;
    std::vector<std::string> Shoe;  // player, dealer up, player, hole, then the draws
    std::string Plays;              // H hit, S stand, after the deal
    // Applied to the game before NewGameDealing, so the new game runs under the changed rules.
    std::function<void(Game&)> Rules;
    std::string Status;   // the last status the player reads
    // From 100 with the $5 bet a win ends at 105 and a loss at 95; a push also shows 95 because
    // its bet stays in the circle (Circle 5).
    std::int32_t Chips;   // chips in front of the player after the deal
    std::int32_t Circle;  // left in the betting circle for the next deal
    std::string Wins;     // wins - losses - pushes
};

// Lets gtest print a case by its Name instead of its bytes.
void PrintTo(const DealCase& c, std::ostream* os) {
    *os << c.Name;
}

void NoRules(Game&) {}

// Reading a row: {"10","10","9","7"} gives the player 10 and 9 (19) and the dealer 10 up with 7 in
// the hole (17). Rows play only the hits listed: in SoftTwentyOneStandsByItself one hit makes Ace,
// 5, 5 a 21 and the hand ends without a stand. TwentyOneAgainstDrawn21Pushes has a drawn 21 tie
// push even under PlayerLosesTie, which turns the 18 against 18 tie into a loss. In
// SixCardsUnder21WinAtOnce four hits make six cards totalling 15, a win before the dealer plays.
const std::vector<DealCase> Deals = {
    {"StandOn19Wins", {"10", "10", "9", "7"}, "S", NoRules, "Player Wins", 105, 0, "1 - 0 - 0"},
    {"StandOn17Loses", {"10", "10", "7", "9"}, "S", NoRules, "Dealer Wins", 95, 0, "0 - 1 - 0"},
    {"TieLeavesChipsInCircle", {"10", "10", "8", "8"}, "S", NoRules, "Push", 95, 5, "0 - 0 - 1"},
    {"TieLostUnderPlayerLosesTie",
     {"10", "10", "8", "8"},
     "S",
     [](Game& g) { SetRule(g, &HouseRuleValues::PlayerLosesTie, 1); },
     "Dealer Wins",
     95,
     0,
     "0 - 1 - 0"},
    {"TwentyOneAgainstDrawn21Pushes",
     {"10", "10", "5", "6", "6", "5"},
     "H",
     [](Game& g) { SetRule(g, &HouseRuleValues::PlayerLosesTie, 1); },
     "Push",
     95,
     5,
     "0 - 0 - 1"},
    {"BustLosesWithoutDealerDrawing",
     {"10", "10", "6", "6", "King", "5"},
     "H",
     NoRules,
     "Player Busts",
     95,
     0,
     "0 - 1 - 0"},
    {"DealerBustsAfterDrawing",
     {"10", "10", "2", "6", "6"},
     "S",
     NoRules,
     "Dealer Busts",
     105,
     0,
     "1 - 0 - 0"},
    {"DealerStandsOnSoft17",
     {"10", "Ace", "8", "6"},
     "S",
     NoRules,
     "Player Wins",
     105,
     0,
     "1 - 0 - 0"},
    {"DealerHitsSoft17",
     {"10", "Ace", "8", "6", "3"},
     "S",
     [](Game& g) { SetRule(g, &HouseRuleValues::HitSoft17, 1); },
     "Dealer Wins",
     95,
     0,
     "0 - 1 - 0"},
    {"DealerStandsOnHard17WithAce",
     {"10", "Ace", "8", "6", "10"},
     "S",
     [](Game& g) { SetRule(g, &HouseRuleValues::HitSoft17, 1); },
     "Player Wins",
     105,
     0,
     "1 - 0 - 0"},
    {"SoftTwentyOneStandsByItself",
     {"Ace", "10", "5", "7", "5"},
     "H",
     NoRules,
     "Player Wins",
     105,
     0,
     "1 - 0 - 0"},
    {"NaturalPaysThreeToTwo",
     {"Ace", "10", "King", "7"},
     "",
     NoRules,
     "Player Wins",
     108,
     0,
     "1 - 0 - 0"},
    {"NaturalAgainstPeekedBlackJackPushes",
     {"Ace", "King", "King", "Ace"},
     "",
     [](Game& g) { SetRule(g, &HouseRuleValues::DealerPeeks, 2); },
     "Push",
     95,
     5,
     "0 - 0 - 1"},
    {"NaturalAgainstUnpeekedBlackJackPushes",
     {"Ace", "King", "King", "Ace"},
     "",
     [](Game& g) { SetRule(g, &HouseRuleValues::DealerPeeks, 1); },
     "Push",
     95,
     5,
     "0 - 0 - 1"},
    {"NaturalAgainstBlackJackWithNoPeekPushes",
     {"Ace", "Ace", "King", "King"},
     "",
     [](Game& g) { SetRule(g, &HouseRuleValues::DealerPeeks, 0); },
     "Push",
     95,
     5,
     "0 - 0 - 1"},
    {"NaturalAutoWinBeatsDealerBlackJack",
     {"Ace", "Ace", "King", "King"},
     "",
     [](Game& g) { SetRule(g, &HouseRuleValues::PlayerBlackJackAutoWin, 1); },
     "Player Wins",
     108,
     0,
     "1 - 0 - 0"},
    {"PeekedBlackJackEndsTheDeal",
     {"10", "Ace", "10", "Queen"},
     "",
     NoRules,
     "Dealer Wins",
     95,
     0,
     "0 - 1 - 0"},
    {"UnpeekedBlackJackBeatsTwentyOne",
     {"10", "Ace", "5", "Queen", "6"},
     "H",
     [](Game& g) { SetRule(g, &HouseRuleValues::DealerPeeks, 0); },
     "Dealer Wins",
     95,
     0,
     "0 - 1 - 0"},
    {"SixCardsUnder21WinAtOnce",
     {"2", "10", "2", "9", "2", "2", "3", "4"},
     "HHHH",
     [](Game& g) { SetRule(g, &HouseRuleValues::SixCardPlayerWin, 1); },
     "Player Wins",
     105,
     0,
     "1 - 0 - 0"},
    {"SixCardsOver21Bust",
     {"2", "10", "2", "9", "2", "3", "4", "King"},
     "HHHH",
     [](Game& g) { SetRule(g, &HouseRuleValues::SixCardPlayerWin, 1); },
     "Player Busts",
     95,
     0,
     "0 - 1 - 0"},
};

class DealTest : public TableFixture, public ::testing::WithParamInterface<DealCase> {};

TEST_P(DealTest, SettlesAsTheRulesSay) {
    const DealCase& c = GetParam();
    // The rules must be in force before NewGameDealing starts the game.
    c.Rules(t.game);
    NewGameDealing(c.Shoe);
    PlaceAndDeal();
    Play(c.Plays);

    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(view.Status, c.Status);
    EXPECT_EQ(t.game.Money().PlayerChips(), c.Chips);
    // A pushed bet stays in the circle; with no bet on the table the circle counts as 0.
    EXPECT_EQ(table.BetOnTable() ? table.BettedChips()->TotalValue() : 0, c.Circle);
    EXPECT_EQ(view.Wins, c.Wins);
    EXPECT_TRUE(t.presenter.Errors.empty());
    // On failure the whole event log is printed, giving the deal's cards, statuses and sounds in
    // order.
    if (::testing::Test::HasFailure())
        for (const auto& e : t.log.Events())
            std::cerr << e << "\n";
}

// Each case is named by its Name field, so a failure shows which deal broke.
INSTANTIATE_TEST_SUITE_P(Table, DealTest, ::testing::ValuesIn(Deals),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(TableFixture, NaturalIsAnnouncedAndTheHoleCardShown) {
    NewGameDealing({"Ace", "10", "King", "7"});
    PlaceAndDeal();

    // Player Ace and King against dealer 10 up and 7 in the hole: the status goes straight from
    // Playing to BlackJack! and the win, with no player move.
    EXPECT_EQ(t.log.Matching("status: "),
              (std::vector<std::string>{"status: Bets Please...", "status: Playing...",
                                        "status: BlackJack!", "status: Player Wins"}));
    EXPECT_TRUE(t.log.Contains("message Player has BlackJack!|Announce"));
    EXPECT_TRUE(t.log.Contains("sound cardflip.wav"));
    // A $5 natural takes the $100 stake to 108, against 105 for an even-money win.
    EXPECT_EQ(t.game.Money().PlayerChips(), 108);
}

// A settled hand: a won one fills the circle with the winnings (the bet follows them), then
// the chips sound and the win is recorded, with its own sound; a lost one's chips sound as
// they go, and then the loss is recorded.
TEST_F(TableFixture, SettlementRedrawsTheCircleThenSoundsThenRecords) {
    // Plays one fresh game to a standing finish and returns up to five events from the settling
    // status on; the log is cleared after the deal so only the settlement is searched.
    const auto settled = [&](const std::vector<std::string>& top) {
        NewGameDealing(top);
        PlaceAndDeal();
        t.log.Clear();
        Play("S");
        const std::vector<std::string>& events = t.log.Events();
        const auto status = std::find_if(events.begin(), events.end(), [](const std::string& e) {
            return e == "status: Player Wins" || e == "status: Dealer Wins";
        });
        std::vector<std::string> after;
        for (auto e = status; e != events.end() && after.size() < 5; ++e)
            after.push_back(*e);
        return after;
    };
    SetOption(t.game, &GameOptionValues::WinLoseSounds,
              true);  // no current player: only the sound is "recorded"
    // Player 10 and 10 (20) beats dealer 7 and 10 (17): the circle shows 10, the bet plus its
    // winnings, before any sound.
    EXPECT_EQ(settled({"10", "7", "10", "10"}),
              (std::vector<std::string>{"status: Player Wins", "circle chips 10", "bet 10",
                                        "sound chips.wav", "sound win.wav"}));
    // Player 10 and 7 (17) loses to dealer 10 and 10: the chips sound before the circle empties,
    // and the loss is recorded after its own sound.
    EXPECT_EQ(settled({"10", "10", "7", "10"}),
              (std::vector<std::string>{"status: Dealer Wins", "sound chips.wav", "circle chips 0",
                                        "sound Lose.wav", "wins 0 - 1 - 0"}));

    // With both sound options off no sound lines appear, and the win record is followed by a 250
    // ms pause.
    SetOption(t.game, &GameOptionValues::Sounds, false);
    SetOption(t.game, &GameOptionValues::WinLoseSounds, false);
    EXPECT_EQ(settled({"10", "7", "10", "10"}),
              (std::vector<std::string>{"status: Player Wins", "circle chips 10", "bet 10",
                                        "wins 1 - 0 - 0", "pause 250"}));
}

TEST_F(TableFixture, DealGoesPlayerDealerPlayerHoleWithItsPauses) {
    SetOption(t.game, &GameOptionValues::DealPause, 100);
    NewGameDealing({"10", "9", "7", "8"});
    // The first click puts the bet in the circle; clearing the log leaves only the deal started by
    // the felt click to compare.
    table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
    t.log.Clear();
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);

    std::vector<std::string> deal;
    for (const auto& e : t.log.Events()) {
        // find(' ', 5) is the space after the card number, so "deal 14 Player 1.1" becomes "deal
        // Player 1.1".
        if (e.rfind("deal ", 0) == 0)  // "deal 14 Player 1.1": the place, without the card
            deal.push_back("deal " + e.substr(e.find(' ', 5) + 1));
        if (e.rfind("pause ", 0) == 0)
            deal.push_back(e);
    }
    // Each card is followed by a DealPause pause, and the player's second card by two before the
    // hole card.
    EXPECT_EQ(deal, (std::vector<std::string>{"deal Player 1.1", "pause 100", "deal Dealer 1",
                                              "pause 100", "deal Player 1.2", "pause 100",
                                              "pause 100", "deal Dealer 2", "pause 100"}));
    EXPECT_EQ(table.PlayerHand()->Count(), 2);
    EXPECT_FALSE(table.DealerHand()->Item(2)->FACEUP);
    // Player 10 and 7 make 17, while the dealer's caption counts only the 9 up card, the 8 lying
    // face down.
    EXPECT_EQ(view.HandTotals, "Player: 17 vs Dealer: 9");
}

TEST_F(TableFixture, TableLimitsAreCheckedBeforeAnyCardIsDealt) {
    UsePlayer("Ann", 500, 1000);
    SetOption(t.game, &GameOptionValues::TableMax, 100);
    NewGameDealing({"10", "9", "7", "8"});
    struct Limit {
        std::int32_t Bet;
        std::string Message;
    };
    // 101 is one over TableMax and 4 one under the $5 minimum; both are refused with a message and
    // no card dealt, while 100 starts the hand.
    const std::vector<Limit> limits = {
        {101,
         "message The maximum bet at this table is $100.00. Please decrease your bet.||gesture"},
        {4, "message The minimum bet at this table is $5.00. Please increase your bet.||gesture"},
        {100, ""},
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.Bet);
        // Taking back what the previous round left in the circle lets each limit be built afresh.
        table.HotKeyDown(Key::V, false);  // the last bet back from the circle
        BuildBet(limit.Bet);
        table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
        // Cleared so the message and deal checks see only this NewHand.
        t.log.Clear();
        table.NewHand();
        if (limit.Message.empty()) {
            EXPECT_TRUE(table.HandInPlay());
        } else {
            EXPECT_TRUE(t.log.Contains(limit.Message));
            EXPECT_FALSE(table.HandInPlay());
            EXPECT_TRUE(t.log.Matching("deal ").empty());
        }
    }
}

TEST_F(TableFixture, ADealWithoutABetAsksForOne) {
    NewGameDealing({});
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    EXPECT_TRUE(t.log.Contains("message Please place your bet by clicking the Red $ sign.|"));
    EXPECT_EQ(view.Status, "Bets Please...");
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(table.Phase(), DealPhase::Betting);  // still taking bets
}

TEST_F(TableFixture, BetLargerThanTheChipsIsCutToThem) {
    SetRule(t.game, &HouseRuleValues::Sidebet, 2);
    NewGameDealing({});
    BuildBet(100);
    table.SideBetUp();  // the Super Sevens dollar leaves 99 chips for the bet
    table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
    // The cut applies to the current and the remembered last bet alike, and every chip ends in the
    // circle.
    EXPECT_EQ(table.CurrentBet(), 99);
    EXPECT_EQ(table.LastBet(), 99);
    EXPECT_EQ(t.game.Money().PlayerChips(), 0);
    EXPECT_EQ(view.CircleChips, 99);
}

TEST_F(TableFixture, BetCannotBeTakenBackDuringAHand) {
    NewGameDealing({"10", "9", "7", "8"});
    PlaceAndDeal();
    const std::string pitBoss =
        "The Pit Boss doesn't like it if you try to remove your bet while a hand is in "
        "play.|You can't remove your bet while you're playing a hand.";
    // Both ways of taking a bet back, the V key and a right click on the circle, get the same
    // single Pit Boss message and leave the $5 bet in the hand.
    for (const auto& takeBack : std::vector<std::function<void()>>{
             [&] { table.HotKeyDown(Key::V, false); },
             [&] { table.FeltClick(TablePlace::BettingCircle, MouseButton::Right); }}) {
        t.presenter.Messages.clear();
        takeBack();
        ASSERT_EQ(t.presenter.Messages.size(), 1u);
        EXPECT_EQ(t.presenter.Messages[0].Text, pitBoss);
        EXPECT_EQ(t.presenter.Messages[0].Animation, "GetAttention");
        EXPECT_TRUE(table.HandInPlay());
        EXPECT_EQ(table.PlayerHand()->Bet(), 5);
        EXPECT_EQ(t.game.Money().PlayerChips(), 95);
    }
}

TEST_F(TableFixture, BetIsBuiltFromStacksAndKeysWithinTheLimits) {
    SetOption(t.game, &GameOptionValues::TableMax, 20);
    NewGameDealing({});
    table.ChipStackClick(5, MouseButton::Right);  // already at the minimum
    EXPECT_EQ(table.CurrentBet(), 5);
    // Each step here is $5: 5 to 10 by the 5-stack, 15 by Plus, back to 10 by PadMinus; the
    // 25-stack would make 40, over the 20 maximum, and is ignored.
    table.ChipStackClick(5, MouseButton::Left);
    table.HotKeyDown(Key::Plus, false);
    EXPECT_EQ(table.CurrentBet(), 15);
    table.ChipStackClick(25, MouseButton::Left);  // beyond the maximum
    EXPECT_EQ(table.CurrentBet(), 15);
    table.HotKeyDown(Key::PadMinus, false);
    EXPECT_EQ(table.CurrentBet(), 10);
    EXPECT_EQ(view.Bet, 10);

    // B puts the $10 bet in the circle, taking it from the 100 chips.
    table.HotKeyDown(Key::B, false);
    EXPECT_EQ(t.game.Money().PlayerChips(), 90);
    table.HotKeyDown(Key::Plus, false);  // a bet in the circle is not changed from the keys
    EXPECT_EQ(table.CurrentBet(), 10);
    table.HotKeyDown(Key::V, false);
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
    EXPECT_FALSE(table.BetOnTable());
}

TEST_F(TableFixture, LetItRideKeepsTheWinningsInTheCircle) {
    SetOption(t.game, &GameOptionValues::LetItRide, true);
    // Two deals of player 10 and 9 against dealer 10 and 7, both wins.
    NewGameDealing({"10", "10", "9", "7", "10", "10", "9", "7"});
    PlaceAndDeal();
    Play("S");
    // After the first win the $10, bet plus winnings, stays in the circle while the chips stay at
    // 95.
    EXPECT_EQ(t.game.Money().PlayerChips(), 95);
    EXPECT_EQ(table.BettedChips()->TotalValue(), 10);
    EXPECT_EQ(table.CurrentBet(), 10);

    table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);  // nothing: the bet is there
    EXPECT_EQ(t.game.Money().PlayerChips(), 95);
    // The second deal plays for the whole $10.
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    EXPECT_TRUE(table.HandInPlay());
    EXPECT_EQ(table.PlayerHand()->Bet(), 10);
}

TEST_F(TableFixture, BrokenBankStartsNoGame) {
    // With nothing to play with, the game refuses to start and later clicks deal no card.
    UsePlayer("Joe", 0, 0);
    NewGameDealing({});
    EXPECT_TRUE(
        t.log.Contains("message Sorry, You have broken your bank.  You must deposit more "
                       "money before you can continue.|"));
    EXPECT_FALSE(table.GameStarted());
    table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
    table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    EXPECT_TRUE(t.log.Matching("deal ").empty());
}

TEST_F(TableFixture, GameStartsWithThePlayersStakeCappedAtTheBalance) {
    // Of the two amounts given, the smaller, 300, becomes both the table stake and the chips.
    UsePlayer("Joe", 500, 300);
    NewGameDealing({});
    EXPECT_EQ(t.game.Money().TableStake(), 300);
    EXPECT_EQ(t.game.Money().PlayerChips(), 300);
    EXPECT_EQ(view.Gambler, "Joe");
    EXPECT_TRUE(t.log.Contains("message Good Luck Joe.|Welcome, Joe!|Greet"));
}

TEST_F(TableFixture, GameWithoutAPlayerOffersTheHintAndGreets) {
    NewGameDealing({});
    EXPECT_EQ(t.log.Matching("optional 5 ").size(), 1u);
    EXPECT_TRUE(t.log.Contains(
        "message Good Luck Playing Dravik.|Welcome to Dravik.|Good Luck!|Have Fun!|Greet"));
    EXPECT_EQ(view.Decks, "1 Deck");
    EXPECT_EQ(view.Status, "Bets Please...");
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
}

TEST_F(TableFixture, NewGameDuringAHandAsksFirst) {
    UsePlayer("Joe", 100, 1000);
    NewGameDealing({"10", "9", "7", "8"});
    PlaceAndDeal();
    t.presenter.Answers = {true};
    table.NewGame();
    EXPECT_TRUE(table.HandInPlay());  // Yes: the hand goes on
    EXPECT_EQ(table.PlayerHand()->Count(), 2);

    // A No ends the hand: the game restarts with 100 chips and the abandoned $5 comes off the 1000
    // balance.
    t.presenter.Answers = {false};
    table.NewGame();
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(t.presenter.Questions.size(), 2u);
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
    EXPECT_EQ(t.game.Money().BankBalance(), 995);  // the abandoned bet is lost
}

// The hand-total caption: the player's hand and the dealer's read alike, both totals while an
// ace may still count 11.
struct TotalsCase {
    const char* Name;
    std::vector<std::string> Shoe;  // player, dealer up, player, hole, then the draws
    std::string Plays;
    std::string AfterDeal;  // the caption once the four cards lie on the table
    std::string AtTheEnd;   // the last caption of the deal
};

void PrintTo(const TotalsCase& c, std::ostream* os) {
    *os << c.Name;
}

class HandTotalsTest : public TableFixture, public ::testing::WithParamInterface<TotalsCase> {};

// Captions are checked once the four cards are out, with the hole card not counted, and again at
// the end of the deal.
TEST_P(HandTotalsTest, ReadAlikeForPlayerAndDealer) {
    const TotalsCase& c = GetParam();
    NewGameDealing(c.Shoe);
    PlaceAndDeal();
    EXPECT_EQ(view.HandTotals, c.AfterDeal);
    Play(c.Plays);
    EXPECT_EQ(view.HandTotals, c.AtTheEnd);
}

// While an ace can still count 11 both totals show, low first: Ace and 6 read "7 / 17". Once 11
// would bust, or the total is 21, one number shows: Ace, 5 and 10 read 16, and Ace, 5 and 5 read
// 21.
const std::vector<TotalsCase> Totals = {
    {"SoftPlayer",
     {"Ace", "10", "6", "7"},
     "S",
     "Player: 7 / 17 vs Dealer: 10",
     "Player: 7 / 17 vs Dealer: 17"},
    {"AceUpShowsBothTotals",
     {"10", "Ace", "7", "6"},
     "S",
     "Player: 17 vs Dealer: 1 / 11",
     "Player: 17 vs Dealer: 7 / 17"},
    {"SoftDealerHardens",
     {"10", "Ace", "9", "5", "10", "2"},
     "S",
     "Player: 19 vs Dealer: 1 / 11",
     "Player: 19 vs Dealer: 18"},
    {"SoftTwentyOneReadsOnce",
     {"Ace", "10", "5", "9", "5"},
     "H",
     "Player: 6 / 16 vs Dealer: 10",
     "Player: 21 vs Dealer: 19"},
    {"HardenedPlayer",
     {"Ace", "10", "5", "9", "10"},
     "H",
     "Player: 6 / 16 vs Dealer: 10",
     "Player: 16 vs Dealer: 10"},
};

INSTANTIATE_TEST_SUITE_P(Table, HandTotalsTest, ::testing::ValuesIn(Totals),
                         [](const auto& param) { return std::string(param.param.Name); });

// Tough Hands: the player's two cards are chosen, a soft hand or a pair, whatever is left in
// the shoe. The random draws: below 0.5 a soft hand, then its second card (0 for a 2, 0.75
// for an 8); otherwise a pair, then its rank (0.7 for 7s).
struct ToughCase {
    const char* Name;
    std::vector<std::string> Top;   // the top of the shoe after the shuffle
    std::vector<std::string> Gone;  // dealt away before the hand, first of each name in turn
    std::vector<double> Draws;
    std::vector<std::string> Player;
    bool Shuffled;
};

void PrintTo(const ToughCase& c, std::ostream* os) {
    *os << c.Name;
}

class ToughHandsTest : public TableFixture, public ::testing::WithParamInterface<ToughCase> {};

// The Gone cards are dealt away first so the shoe lacks what the hand needs, and the queued Draws
// pick the hand; a rebuilt shoe leaves 52 - 4 after the deal, otherwise the count before the deal
// less 4.
TEST_P(ToughHandsTest, DealsTheHandChosenShufflingWhenTheShoeLacksIt) {
    const ToughCase& c = GetParam();
    SetOption(t.game, &GameOptionValues::ToughHands, true);
    NewGameDealing(c.Top);
    for (const std::string& name : c.Gone)
        t.game.Shoe().DealSpecific(name);
    // Counted after the Gone cards leave, so an unshuffled case expects exactly the four dealt
    // cards gone.
    const int before = t.game.Shoe().CardsRemaining();
    t.random.Queue(c.Draws);
    PlaceAndDeal();
    ASSERT_GE(table.PlayerHand()->Count(), 2);
    EXPECT_EQ(table.PlayerHand()->Item(1)->Name, c.Player[0]);
    EXPECT_EQ(table.PlayerHand()->Item(2)->Name, c.Player[1]);
    EXPECT_EQ(t.game.Shoe().CardsRemaining(), (c.Shuffled ? 52 : before) - 4);
}

// Draws 0.2 then 0.75 pick Ace and 8, 0.9 then 0.7 a pair of 7s, and 0.0 or 0.99 as the second
// draw Ace and 2 or Ace and 9.
INSTANTIATE_TEST_SUITE_P(
    Table, ToughHandsTest,
    ::testing::Values(
        ToughCase{"SoftHandFromAFullShoe", {}, {}, {0.2, 0.75}, {"Ace", "8"}, false},
        ToughCase{"SoftHandWithoutAnAceLeft",
                  {},
                  {"Ace", "Ace", "Ace", "Ace"},
                  {0.2, 0.75},
                  {"Ace", "8"},
                  true},
        ToughCase{"SoftHandWithoutItsSecondCardLeft",
                  {},
                  {"8", "8", "8", "8"},
                  {0.2, 0.75},
                  {"Ace", "8"},
                  true},
        ToughCase{"PairWithOneCardLeft", {}, {"7", "7", "7"}, {0.9, 0.7}, {"7", "7"}, true},
        // The last two 7s lie on top: the first goes to the player, the next is the dealer's.
        ToughCase{"PairWhoseLastCardTheDealerTakes",
                  {"7", "7", "7", "7"},
                  {"7", "7"},
                  {0.9, 0.7},
                  {"7", "7"},
                  true},
        // A soft hand is never an ace and whatever lies on top.
        ToughCase{
            "SoftHandsRunFromTwoToNine", {"King", "King"}, {}, {0.2, 0.0}, {"Ace", "2"}, false},
        ToughCase{"SoftNineteen", {"King", "King"}, {}, {0.2, 0.99}, {"Ace", "9"}, false}),
    [](const auto& param) { return std::string(param.param.Name); });

class ShufflePointTest : public TableFixture,
                         public ::testing::WithParamInterface<std::pair<std::string, int>> {};

// Every deal that starts at or below the shuffle point starts from a fresh shoe, and no other
// deal does unless the shoe runs out in the middle of it.
TEST_P(ShufflePointTest, RebuildsTheShoeWhenADealStartsAtThePoint) {
    // ShufflePointText sets the rebuild point in cards remaining: "After Every Round" gives -1,
    // and the quarter and half of a 52-card shoe give 13 and 26.
    const auto& [point, shufflePoint] = GetParam();
    SetOption(t.game, &GameOptionValues::ShufflePointText, point);
    NewGameDealing({});
    EXPECT_EQ(t.game.Shoe().ShufflePoint(), shufflePoint);
    int rebuilds = 0;
    // Thirty deals use at least 120 cards, more than two 52-card shoes.
    for (int deal = 0; deal < 30; ++deal) {
        SCOPED_TRACE(deal);
        const int remaining = t.game.Shoe().CardsRemaining();
        const int shufflesBefore = t.log.CountOf("sound cardshuf.wav");
        // A bet is placed only when none is waiting, since a push leaves its bet in the circle.
        if (!table.BetPlaced() && !table.BetOnTable())
            table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
        table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
        // Stands until the hand ends; a deal that settles on the deal itself skips the loop.
        while (table.HandInPlay())
            Play("S");
        // A rebuild shows as a new cardshuf.wav sound.
        const bool rebuilt = t.log.CountOf("sound cardshuf.wav") > shufflesBefore;
        const bool due = shufflePoint == -1 || remaining <= shufflePoint;
        // Deals that were not due and started with 12 or fewer cards are not compared, since the
        // shoe may run out and be rebuilt in mid-deal.
        if (due || remaining > 12) {
            EXPECT_EQ(rebuilt, due) << remaining << " cards left";
        }
        // Counts the due deals, so the final check proves the point was reached at least once.
        rebuilds += due;
    }
    EXPECT_GT(rebuilds, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShufflePointTest,
                         ::testing::Values(std::pair<std::string, int>{"After Every Round", -1},
                                           std::pair<std::string, int>{"1/4 Cards Remaining", 13},
                                           std::pair<std::string, int>{"1/2 Cards Remaining", 26}),
                         [](const auto& param) { return std::to_string(param.index); });

TEST_F(TableFixture, StatisticsFollowEveryDeal) {
    UsePlayer("Joe", 100, 1000);
    NewGameDealing({"10", "10", "9", "7"});
    PlaceAndDeal();
    Play("S");
    // The player's file after one $5 win from a 1000 balance: one hand, one win, and a current and
    // high balance of 1005.
    const CIniManager& file = *t.game.Money().PlayerIni();
    EXPECT_EQ(file.GetSetting("Gambler", "Hands"), "1");
    EXPECT_EQ(file.GetSetting("Gambler", "Wins"), "1");
    EXPECT_EQ(file.GetSetting("Gambler", "CurrentBalance"), "1005");
    EXPECT_EQ(file.GetSetting("Gambler", "BalanceLow"), "0");
    EXPECT_EQ(file.GetSetting("Gambler", "BalanceHigh"), "1005");
}

}  // namespace
}  // namespace dravik::test
