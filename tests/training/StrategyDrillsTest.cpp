/*
 * Drives StrategyDrills over a TestGame whose strategy tables the tests either write cell by cell
 * or load from the shipped data. The fixture sets training on, names a strategy and fills every
 * cell with "H" before any drill is built, and each test sets its rules and cells before
 * constructing the drills. A hand is reached either in the fixed order or through DealAt, which
 * queues a random value that picks one position under the random order. A right answer deals the
 * next hand and a wrong one keeps it, while the (made, right) counters, Errors and AccuracyText
 * follow every answer. Drawing, logging, sounds, messages, closing, a whole drill run to its end
 * and FormatDecimals are checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "config/IniManager.h"
#include "config/LocaleFormat.h"
#include "model/Hand.h"
#include "support/DrillJudge.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "training/PlayCheck.h"
#include "training/StrategyDrills.h"
#include "training/StrategyTables.h"

namespace dravik::test {
namespace {

// A drill hand read back as the player sees it: the two cards' names and the up card's.
using Shown = std::tuple<std::string, std::string, std::string>;

// Items 1 and 2 are the player's cards and item 3 is the up card; a hand's items are numbered from
// 1.
Shown NamesOf(const cHand& hand) {
    return {hand.Item(1)->Name, hand.Item(2)->Name, hand.Item(3)->Name};
}

// A card's name by Value; the list's 11 is an Ace too.
std::string NameOf(int value) {
    return value == 1 || value == 11 ? "Ace" : std::to_string(value);
}

// Index 0 is left empty because the tables are read from index 1, as CellIndex numbers the cells.
StrategyCells AllOf(const std::string& code) {
    StrategyCells cells;
    for (std::size_t i = 1; i < cells.size(); ++i)
        cells[i] = code;
    return cells;
}

// A drill under a strategy that the test writes itself: every cell "H" unless a test says
// otherwise, training on.
class StrategyDrillsTest : public ::testing::Test {
  protected:
    // A named strategy matters here: with no name every answer is right, as
    // WithoutAStrategyEveryAnswerIsRight shows. With every cell "H", a test that changes no cell
    // can answer "H" to deal on.
    StrategyDrillsTest() {
        t.game.Settings().SetBasicStrategy("Test.DVS");
        t.game.Settings().SetTrainingMode(true);
        t.game.Strategy().SetTables(AllOf("H"), AllOf("H"), AllOf("H"));
    }

    // The list position (1-based) of a hand in the fixed order, found by its names.
    static int PositionOf(const StrategyDrills& drills, int first, int second, int upCard) {
        // The list puts the smaller card first and counts an Ace above the ten, so callers pass 11
        // for an Ace as a player's card. A 3 and an 8 is found, but an 8 and a 3 gives 0.
        const Shown wanted{NameOf(first), NameOf(second), NameOf(upCard)};
        for (int i = 1; i <= drills.DrillHands().Count(); ++i) {
            if (NamesOf(*drills.DrillHands().Item(i)) == wanted)
                return i;
        }
        // 0 means the hand is not in the list, and DealHand fails on it.
        return 0;
    }

    // Deals the hand at `position` of those left, through the random order.
    void DealAt(StrategyDrills& drills, int position) {
        drills.SetOrder(DrillOrder::Random);
        // The value is the middle of the position's slot of width 1/Count, where Count is the
        // number of hands left: position 3 of 540 queues 2.5/540. DealHand then checks the names
        // that were dealt, so a value that picked another hand fails there.
        t.random.Queue({(position - 0.5) / drills.DrillHands().Count()});
        ASSERT_TRUE(drills.Deal());
    }

    void DealHand(StrategyDrills& drills, int first, int second, int upCard) {
        const int position = PositionOf(drills, first, second, upCard);
        ASSERT_GT(position, 0);
        DealAt(drills, position);
        // Checking the names as well as the position proves that the queued value dealt the wanted
        // hand.
        ASSERT_EQ(NamesOf(*drills.DrillHand()),
                  Shown(NameOf(first), NameOf(second), NameOf(upCard)));
    }

    TestGame t;
};

TEST_F(StrategyDrillsTest, TheListHoldsEveryStartingHandOnceInItsFixedOrder) {
    StrategyDrills drills(t.game);
    const cHands& list = drills.DrillHands();
    // Values 2 to 10 and Ace give 55 unordered pairs. Less the blackjack of ten and Ace that
    // leaves 54, and ten up cards make 540.
    ASSERT_EQ(list.Count(), 540);
    // Within one pair the Ace up card comes first, then 2 to 10.
    EXPECT_EQ(NamesOf(*list.Item(1)), Shown("2", "2", "Ace"));
    EXPECT_EQ(NamesOf(*list.Item(2)), Shown("2", "2", "2"));
    // A 2 with each of ten second cards, against each of ten up cards, fills positions 1 to 100,
    // so 2 and Ace against a 10 closes that block.
    EXPECT_EQ(NamesOf(*list.Item(100)), Shown("2", "Ace", "10"));
    EXPECT_EQ(NamesOf(*list.Item(101)), Shown("3", "3", "Ace"));
    // Ten and Ace is a blackjack and has no block, so 10 and 10 against a 10 ends at 530 and the
    // ten Ace-Ace hands follow.
    EXPECT_EQ(NamesOf(*list.Item(530)), Shown("10", "10", "10"));
    for (int up = 1; up <= 10; ++up)
        EXPECT_EQ(NamesOf(*list.Item(530 + up)), Shown("Ace", "Ace", NameOf(up))) << up;

    // Every pair of player's cards but the blackjack, against every up card, exactly once.
    std::set<std::tuple<int, int, int>> seen;
    for (const HandPtr& hand : list) {
        ASSERT_EQ(hand->Count(), 3);
        EXPECT_EQ(hand->Bet(), 0);
        // The smaller card first, an Ace counted above the ten.
        const auto order = [](int value) { return value == 1 ? 11 : value; };
        const int first = order(hand->Item(1)->Value);
        const int second = order(hand->Item(2)->Value);
        EXPECT_LE(first, second);
        EXPECT_FALSE(first == 10 && second == 11) << "a blackjack";
        // insert returns false on a duplicate, so a hand listed twice fails here.
        EXPECT_TRUE(seen.insert({first, second, hand->Item(3)->Value}).second);
        const std::set<int> pictures = {hand->Item(1)->Absolute, hand->Item(2)->Absolute,
                                        hand->Item(3)->Absolute};
        // Three different Absolute numbers mean no physical card is drawn at two places.
        EXPECT_EQ(pictures.size(), 3u) << "one card shown twice";
        for (const CardPtr& card : *hand) {
            // Named by value, drawn as any card of that rank (a ten-value card as 10 to King)
            // of any suit.
            EXPECT_EQ(card->Name, NameOf(card->Value));
            ASSERT_GE(card->Absolute, 1);
            ASSERT_LE(card->Absolute, 52);
            // Absolute runs 1 to 52 with 13 to a suit, so this gives the rank 1 to 13 in any suit:
            // Absolute 24 gives 23 % 13 + 1 = 11, which counts as a ten-value card.
            const int rank = (card->Absolute - 1) % 13 + 1;
            if (card->Value == 10)
                EXPECT_GE(rank, 10);
            else
                EXPECT_EQ(rank, card->Value);
        }
    }
    EXPECT_EQ(seen.size(), 540u);
    EXPECT_GT(PositionOf(drills, 3, 8, 5), 0);
    EXPECT_EQ(PositionOf(drills, 8, 3, 5), 0);
}

TEST_F(StrategyDrillsTest, WithStatisticsPausedADrillRecordsNothingAndClosingEndsIt) {
    // A player is chosen so that any recorded hand would have a file to go to; that file must
    // still be absent at the end.
    t.game.Money().ChoosePlayer(CIniManager(t.folder.Path() / "Data" / "Player.GAM"));
    t.game.PauseStatistics(true);  // as the drills window does while it is open
    {
        StrategyDrills drills(t.game);
        EXPECT_TRUE(drills.WaitingForDeal());
        // Answers before the first deal count nothing.
        EXPECT_EQ(drills.Answer("S"), DrillAnswer::Ignored);
        EXPECT_EQ(drills.Errors(), 0);
        // With no hand played the accuracy reads "0%", without decimals.
        EXPECT_EQ(drills.AccuracyText(), "0%");
        ASSERT_TRUE(drills.Deal());
        EXPECT_FALSE(drills.WaitingForDeal());
        EXPECT_EQ(drills.HandsPlayed(), 1);
        // Dealing counts one hand played, and with no errors that gives 100.00%.
        EXPECT_EQ(drills.AccuracyText(), "100.00%");
        // "X" is no play, so it is ignored rather than counted wrong.
        EXPECT_EQ(drills.Answer("X"), DrillAnswer::Ignored);
        // Close returns true only the first time, and afterwards both the list and the hand are
        // gone.
        EXPECT_TRUE(drills.Close());
        EXPECT_FALSE(drills.Close());
        EXPECT_EQ(drills.DrillHands().Count(), 0);
        EXPECT_EQ(drills.DrillHand(), nullptr);
    }
    // Building and dealing 540 hands counted no hand in the player's record.
    EXPECT_FALSE(std::filesystem::exists(t.folder.Path() / "Data" / "Player.GAM"));
}

TEST_F(StrategyDrillsTest, TheHandIsDrawnFaceUpAtItsThreePlaces) {
    StrategyDrills drills(t.game);
    drills.DrawHand();  // nothing on show yet
    EXPECT_TRUE(t.log.Matching("draw ").empty());
    ASSERT_TRUE(drills.Deal());
    // The log is cleared after the deal so that only DrawHand's events are compared.
    t.log.Clear();
    drills.DrawHand();
    const HandPtr& hand = drills.DrillHand();
    const auto at = [&](int i) { return std::to_string(hand->Item(i)->Absolute); };
    // Each card gets status 1 before it is drawn at Drill 1, 2 or 3, in the hand's item order.
    EXPECT_EQ(t.log.Events(), (std::vector<std::string>{
                                  "cardstatus " + at(1) + " 1", "draw " + at(1) + " Drill 1",
                                  "cardstatus " + at(2) + " 1", "draw " + at(2) + " Drill 2",
                                  "cardstatus " + at(3) + " 1", "draw " + at(3) + " Drill 3"}));
}

TEST_F(StrategyDrillsTest, WrongAnswersCountInTheRightCellUntilTheRightOneDealsOn) {
    StrategyDrills drills(t.game);
    ASSERT_TRUE(drills.Deal());  // 2, 2 against an Ace: the pair table's "H"
    for (const char* wrong : {"S", "D", "S", "R"})
        EXPECT_EQ(drills.Answer(wrong), DrillAnswer::Wrong) << wrong;
    EXPECT_EQ(drills.HandsPlayed(), 1);
    EXPECT_EQ(drills.Errors(), 4);
    // Accuracy is (hands played minus errors) divided by hands played, as a percent. Here (1 - 4)
    // / 1 gives -300.00%, and after the next deal (2 - 4) / 2 gives -100.00%.
    EXPECT_EQ(drills.AccuracyText(), "-300.00%");
    EXPECT_EQ(drills.RightPlay(), "H");
    EXPECT_EQ(NamesOf(*drills.DrillHand()), Shown("2", "2", "Ace"));
    // Every wrong answer shows its message with the gesture; the right answer adds none.
    ASSERT_EQ(t.presenter.Messages.size(), 4u);
    EXPECT_EQ(t.presenter.Messages[0].Text, "You must Hit a Pair of 2's with an Ace showing.\r\n");
    EXPECT_TRUE(t.presenter.Messages[0].Gesture);

    // A right answer deals the next hand in the fixed order, 2 and 2 against a 2, and leaves
    // Errors unchanged.
    EXPECT_EQ(drills.Answer("H"), DrillAnswer::Right);
    EXPECT_EQ(NamesOf(*drills.DrillHand()), Shown("2", "2", "2"));
    EXPECT_EQ(drills.HandsPlayed(), 2);
    EXPECT_EQ(drills.Errors(), 4);
    EXPECT_EQ(drills.AccuracyText(), "-100.00%");
    EXPECT_EQ(t.presenter.Messages.size(), 4u);

    // Counter is keyed by the play made and the right play: S was answered twice, D and R once
    // each, and the right H once. operator[] gives 0 for every other pair.
    std::map<std::pair<std::string, std::string>, int> expected = {
        {{"S", "H"}, 2}, {{"D", "H"}, 1}, {{"R", "H"}, 1}, {{"H", "H"}, 1}};
    for (const char* made : StrategyDrills::Plays)
        for (const char* right : StrategyDrills::Plays)
            EXPECT_EQ(drills.Counter(made, right), (expected[{made, right}])) << made << right;
}

// One answer to one drill hand under changed rules or cells: the right play, and where a wrong
// answer is counted.
struct AnswerCase {
    // Code goes into row Row of Table, at the dealt up card's column or across the whole row with
    // WholeRow. Rules is applied after the suite's defaults. Column is the right-play column where
    // the answer is counted; for a code that accepts any play, that is the play made.
    const char* Name;
    int First, Second, UpCard;
    StrategyKind Table;
    int Row;
    const char* Code;
    void (*Rules)(HouseRuleValues&);
    const char* Play;
    DrillAnswer Outcome;
    const char* RightPlay;
    const char* Column;  // where the answer is counted, in row Play
    const char* Message;
    bool WholeRow = false;  // the code fills the row against every up card
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.Name;
}

class DrillAnswers : public StrategyDrillsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DrillAnswers, AreJudgedAsTheTableJudgesThem) {
    const AnswerCase& c = GetParam();
    // Every case starts from NumSplits 1 and Surrender 2, which is what the cases using Unchanged
    // judge as late surrender. The case's Rules then override these.
    SetRule(t.game, &HouseRuleValues::NumSplits, 1);
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    ChangeRules(t.game, c.Rules);
    // Cells outside the chosen column or row keep the fixture's "H".
    for (int column = 1; column <= 10; ++column) {
        if (c.WholeRow || column == UpCardColumn(c.UpCard))
            t.game.Strategy().SetCell(c.Table, CellIndex(c.Row, column), c.Code);
    }
    // The drills are built only after the rules and cells are in place.
    StrategyDrills drills(t.game);
    DealHand(drills, c.First, c.Second, c.UpCard);
    EXPECT_EQ(drills.Answer(c.Play), c.Outcome);
    EXPECT_EQ(drills.RightPlay(), c.RightPlay);
    EXPECT_EQ(drills.Errors(), c.Outcome == DrillAnswer::Wrong ? 1 : 0);
    // The answer is counted once, under the made play and the case's Column.
    EXPECT_EQ(drills.Counter(c.Play, c.Column), 1);
    // An empty Message means no message at all may be shown.
    if (*c.Message) {
        ASSERT_EQ(t.presenter.Messages.size(), 1u);
        EXPECT_EQ(t.presenter.Messages[0].Text, c.Message);
    } else {
        EXPECT_TRUE(t.presenter.Messages.empty());
    }
}

// DoubleDown 3 is the value the soft 17 case names doubling on ten or eleven; with it, "Dh" on a
// soft 17 becomes a hit.
void DoubleOnTenOrEleven(HouseRuleValues& r) {
    r.DoubleDown = 3;
}
// Surrender 1 turns surrender off in these cases, so R codes fall back to their other play.
void NoSurrender(HouseRuleValues& r) {
    r.Surrender = 1;
}
// NumSplits 0 refuses every split, so a split code falls back to its other play.
void NoSplits(HouseRuleValues& r) {
    r.NumSplits = 0;
}
void Unchanged(HouseRuleValues&) {}
void NoSurrenderNoSplits(HouseRuleValues& r) {
    r.Surrender = 1;
    r.NumSplits = 0;
}

// Rh, Rs and Rp fall back to their "else" play when Surrender is 1. Rp with splits refused as well
// falls back to the pair's total: two 10s against an Ace stand on 20. A code that is no play of
// its table, such as Ph in the soft table or "x", accepts any play and is reported as the right
// play.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrillAnswers,
    ::testing::Values(
        AnswerCase{"Soft17DhWithDoubleOnTenOrElevenIsAHit", 6, 11, 4, StrategyKind::Soft,
                   SoftRow(17), "Dh", DoubleOnTenOrEleven, "D", DrillAnswer::Wrong, "H", "H",
                   "You must Hit on a Soft 17 with a 4 showing.\r\nThe Dealer has a good chance "
                   "of busting and your hand can't be hurt by taking another card."},
        AnswerCase{"Hard16RhWithoutSurrenderIsAHit", 6, 10, 10, StrategyKind::Hard, HardRow(16),
                   "Rh", NoSurrender, "R", DrillAnswer::Wrong, "H", "H",
                   "You must hit on a Hard 16 with a 10 showing. The Dealer has a Strong card so "
                   "hitting will increase your chance of winning the hand."},
        AnswerCase{"Hard16RhWithLateSurrenderIsASurrender", 7, 9, 10, StrategyKind::Hard,
                   HardRow(16), "Rh", Unchanged, "S", DrillAnswer::Wrong, "R", "R",
                   "You must Surrender on a Hard 16 with a 10 showing. You have little chance of "
                   "winning the hand so you might as well take advantage of this House Rule."},
        AnswerCase{"Hard11DsIsADoubleCountedInTheDoubleColumn", 5, 6, 6, StrategyKind::Hard,
                   HardRow(11), "Ds", Unchanged, "H", DrillAnswer::Wrong, "D", "D",
                   "You must Double Down on a Hard 11 with a 6 showing. The Dealer has a good "
                   "chance of busting and you could double your winnings by Doubling Down. You "
                   "usually Double Down on a Hard 11 unless the Dealer is showing an Ace."},
        AnswerCase{"TwoTensArePairedByValue", 10, 10, 6, StrategyKind::Pairs, PairRow(10), "S",
                   Unchanged, "P", DrillAnswer::Wrong, "S", "S",
                   "You must Stand on a Pair of 10's with a 6 showing.\r\nYou should never split "
                   "a pair of 10's or Face Cards because a Hard Total of 20 is better."},
        AnswerCase{"EightsThatCannotBeSplitAreStillExplained", 8, 8, 10, StrategyKind::Pairs,
                   PairRow(8), "Ph", NoSplits, "P", DrillAnswer::Wrong, "H", "H",
                   "You must Hit a Pair of 8's with a 10 showing.\r\nYou'd normally split this "
                   "pair of 8's regardless of what the dealer is showing.",
                   true},
        AnswerCase{"ASplitCodeInTheSoftTableAcceptsAnyPlay", 2, 11, 5, StrategyKind::Soft,
                   SoftRow(13), "Ph", Unchanged, "R", DrillAnswer::Right, "Ph", "R", ""},
        AnswerCase{"ASurrenderCodeInThePairTableIsASurrender", 9, 9, 7, StrategyKind::Pairs,
                   PairRow(9), "Rs", Unchanged, "D", DrillAnswer::Wrong, "R", "R",
                   "You must Surrender a Pair of 9's with a 7 showing.\r\nYou have little chance "
                   "of winning the hand so you might as well take advantage of this House Rule."},
        AnswerCase{"PairRsWithoutSurrenderIsAStand", 9, 9, 7, StrategyKind::Pairs, PairRow(9), "Rs",
                   NoSurrender, "R", DrillAnswer::Wrong, "S", "S",
                   "You must Stand on a Pair of 9's with a 7 showing.\r\n"},
        AnswerCase{"PairRpIsASurrender", 8, 8, 1, StrategyKind::Pairs, PairRow(8), "Rp", Unchanged,
                   "P", DrillAnswer::Wrong, "R", "R",
                   "You must Surrender a Pair of 8's with an Ace showing.\r\nYou have little "
                   "chance of winning the hand so you might as well take advantage of this House "
                   "Rule."},
        AnswerCase{"PairRpWithoutSurrenderIsASplit", 8, 8, 1, StrategyKind::Pairs, PairRow(8), "Rp",
                   NoSurrender, "H", DrillAnswer::Wrong, "P", "P",
                   "You must Split a Pair of 8's with an Ace showing.\r\n"},
        AnswerCase{"PairRpWithNeitherPlaysItsTotal", 10, 10, 1, StrategyKind::Pairs, PairRow(10),
                   "Rp", NoSurrenderNoSplits, "H", DrillAnswer::Wrong, "S", "S",
                   "You must Stand on a Pair of 10's with an Ace showing.\r\n"},
        AnswerCase{"AnOddTextInThePairTableAcceptsAnyPlay", 9, 9, 7, StrategyKind::Pairs,
                   PairRow(9), "x", Unchanged, "D", DrillAnswer::Right, "x", "D", ""},
        AnswerCase{"AnOddTextInTheHardTableAcceptsAnyPlay", 6, 7, 2, StrategyKind::Hard,
                   HardRow(13), "x", Unchanged, "P", DrillAnswer::Right, "x", "P", ""}),
    [](const auto& param) { return std::string(param.param.Name); });

// Table and drills judge the same cell alike, but only the drills add the line that this row would
// normally split when the rules refuse splitting.
TEST_F(StrategyDrillsTest, EightsRowAllSplitsExplainsOnlyInTheDrillsWhenSplittingIsRefused) {
    for (int column = 1; column <= 10; ++column)
        t.game.Strategy().SetCell(StrategyKind::Pairs, CellIndex(PairRow(8), column), "Ph");
    SetRule(t.game, &HouseRuleValues::NumSplits, 0);
    PlaySituation hand;
    // The situation is given as name and value pairs, with no drill or deck involved.
    hand.Hand = {{"8", 8}, {"8", 8}};
    hand.UpCard = {"10", 10};
    const PlayVerdict table =
        JudgePlay("P", hand, t.game.Settings().Rules(), CellsOf(t.game), false, CheckFor::Table);
    EXPECT_EQ(table.Message, "You must Hit a Pair of 8's with a 10 showing.\r\n");
    const PlayVerdict drills =
        JudgePlay("P", hand, t.game.Settings().Rules(), CellsOf(t.game), false, CheckFor::Drills);
    EXPECT_EQ(drills.Message,
              "You must Hit a Pair of 8's with a 10 showing.\r\nYou'd normally split this pair "
              "of 8's regardless of what the dealer is showing.");
}

TEST_F(StrategyDrillsTest, LoggingKeepsTheHandUntilItIsAnsweredRight) {
    // With logging on, a wrong answer is written to the error log and sounded instead of shown as
    // a message.
    t.game.Settings().SetLoggingMode(true);
    // An entry logged beforehand must stay first, because the drill appends to the same log.
    t.game.Strategy().LogError(
        "Player 10 6  vs Dealer's King     You Stood when you should have Hit.\r\n");
    StrategyDrills drills(t.game);
    ASSERT_TRUE(drills.Deal());
    t.log.Clear();
    // A plain "H" cell: the table would let the stand go ahead; the drill keeps the hand.
    EXPECT_EQ(drills.Answer("S"), DrillAnswer::Wrong);
    EXPECT_EQ(drills.Answer("P"), DrillAnswer::Wrong);
    EXPECT_EQ(NamesOf(*drills.DrillHand()), Shown("2", "2", "Ace"));
    EXPECT_EQ(t.game.Strategy().ErrorLogText(),
              "Player 10 6  vs Dealer's King     You Stood when you should have Hit.\r\n"
              "Player 2 2  vs Dealer's Ace     You Stood when you should have Hit.\r\n"
              "Player 2 2  vs Dealer's Ace     You Split when you should have Hit.\r\n");
    // One err.wav is played for each wrong answer while Sounds is on.
    EXPECT_EQ(t.log.Matching("sound "),
              (std::vector<std::string>{"sound err.wav", "sound err.wav"}));
    EXPECT_TRUE(t.presenter.Messages.empty());
    // The split is still counted, under the right play H.
    EXPECT_EQ(drills.Counter("P", "H"), 1);
    EXPECT_EQ(drills.Answer("H"), DrillAnswer::Right);
    EXPECT_EQ(drills.HandsPlayed(), 2);

    // With Sounds off, a wrong answer plays nothing.
    SetOption(t.game, &GameOptionValues::Sounds, false);
    t.log.Clear();
    EXPECT_EQ(drills.Answer("D"), DrillAnswer::Wrong);
    EXPECT_TRUE(t.log.Matching("sound ").empty());
}

TEST_F(StrategyDrillsTest, WithoutAStrategyEveryAnswerIsRight) {
    // An empty strategy name leaves nothing to judge by, so even R is right and is counted on the
    // diagonal.
    t.game.Settings().SetBasicStrategy({});
    StrategyDrills drills(t.game);
    ASSERT_TRUE(drills.Deal());
    EXPECT_EQ(drills.Answer("R"), DrillAnswer::Right);
    EXPECT_EQ(drills.Counter("R", "R"), 1);
    EXPECT_EQ(drills.Errors(), 0);
}

// A value under 1 in size loses its leading zero (0.5 gives .50), zero is a plain "0", and the
// decimal symbol comes from the LocaleSymbols passed in.
TEST(FormatDecimals, ShowsTwoDecimalsWithoutALeadingZero) {
    const LocaleSymbols point;
    EXPECT_EQ(FormatDecimals(point, 100), "100.00");
    EXPECT_EQ(FormatDecimals(point, 87.5), "87.50");
    EXPECT_EQ(FormatDecimals(point, 0.5), ".50");
    EXPECT_EQ(FormatDecimals(point, 0), "0");
    EXPECT_EQ(FormatDecimals(point, -300), "-300.00");
    EXPECT_EQ(FormatDecimals(point, -0.5), "-.50");
    // 100 - 33.333... is 66.666..., which rounds to 66.67.
    EXPECT_EQ(FormatDecimals(point, 100.0 - 1.0 / 3.0 * 100.0), "66.67");
    EXPECT_EQ(FormatDecimals(point, 12345.678), "12345.68");
    LocaleSymbols comma;
    comma.DecimalSymbol = ",";
    EXPECT_EQ(FormatDecimals(comma, 87.5), "87,50");
    EXPECT_EQ(FormatDecimals(comma, 0.5), ",50");
}

// A whole drill under a shipped strategy and its house rules, answered right every time and
// switched to random order halfway: every hand comes once, and the last right answer ends the
// drill with the congratulation.
struct ShippedCase {
    const char* Name;
    const char* File;
    void (*Rules)(HouseRuleValues&);
};

void PrintTo(const ShippedCase& c, std::ostream* os) {
    *os << c.Name;
}

class WholeDrill : public StrategyDrillsTest, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(WholeDrill, AnsweredRightToItsEnd) {
    const ShippedCase& c = GetParam();
    LoadStrategyFile(t.game, std::string(DRAVIK_SHIPPED_DATA) + "/" + c.File);
    ChangeRules(t.game, c.Rules);
    StrategyDrills drills(t.game);
    std::set<Shown> dealt;
    std::map<std::string, int> diagonal;
    ASSERT_TRUE(drills.Deal());
    for (int hand = 1; hand <= 540; ++hand) {
        // Switching halfway must still deal only the hands not yet dealt, which the dealt set
        // checks.
        if (hand == 270)
            drills.SetOrder(DrillOrder::Random);
        const HandPtr shown = drills.DrillHand();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(dealt.insert(NamesOf(*shown)).second) << "dealt twice";
        // The expected play comes from DrillJudge, and an empty judgement is taken as H. diagonal
        // tallies these so that the drill's own counters can be checked against them.
        std::string right =
            DrillJudge(t.game, shown->Item(1)->Value, shown->Item(2)->Value, shown->Item(3)->Value);
        if (right.empty())
            right = "H";
        ++diagonal[right];
        const DrillAnswer outcome = drills.Answer(right);
        // The 540th right answer returns Finished instead of Right.
        ASSERT_EQ(outcome, hand == 540 ? DrillAnswer::Finished : DrillAnswer::Right)
            << std::get<0>(NamesOf(*shown)) << " " << std::get<1>(NamesOf(*shown)) << " vs "
            << std::get<2>(NamesOf(*shown)) << ": " << right << ", checker " << drills.RightPlay();
    }
    EXPECT_EQ(dealt.size(), 540u);
    EXPECT_EQ(drills.HandsPlayed(), 540);
    EXPECT_EQ(drills.Errors(), 0);
    EXPECT_EQ(drills.AccuracyText(), "100.00%");
    for (const char* play : StrategyDrills::Plays)
        EXPECT_EQ(drills.Counter(play, play), diagonal[play]) << play;
    // Each rule set must produce some doubles and some stands, so that the diagonal check covers
    // more than hits.
    EXPECT_GT(diagonal["D"], 0);
    EXPECT_GT(diagonal["S"], 0);
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text,
              "Congratulations...You have made it through all 540 possible hand combinations!");
    EXPECT_EQ(drills.DrillHands().Count(), 0);
    // Dealing again past the end only repeats the congratulation.
    EXPECT_FALSE(drills.Deal());
    EXPECT_EQ(drills.HandsPlayed(), 540);
}

void SingleDeckRules(HouseRuleValues& r) {
    r.DoubleDown = 1;
    r.NumSplits = 1;
    r.Surrender = 1;
}
void SixDeckRules(HouseRuleValues& r) {
    r.DoubleDown = 1;
    r.NumSplits = 3;
    r.Surrender = 2;
    r.HitSoft17 = 1;
}
// The same six-deck rules with Surrender 1, so the file's Rh, Rs and Rp cells must be judged by
// their fallback.
void SixDeckRulesWithoutSurrender(HouseRuleValues& r) {
    SixDeckRules(r);
    r.Surrender = 1;
}
// DoubleDown 3 as in DoubleOnTenOrEleven, no splits and no surrender, so many of the eight-deck
// file's cells are judged by their fallback play.
void TightRules(HouseRuleValues& r) {
    r.DoubleDown = 3;
    r.DoubleDownSoft = 0;
    r.NumSplits = 0;
    r.Surrender = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, WholeDrill,
    ::testing::Values(ShippedCase{"SingleDeck", "Single Deck.DVS", SingleDeckRules},
                      ShippedCase{"SixDeckH17Surrender", "Six Deck H17 DAS LS.DVS", SixDeckRules},
                      ShippedCase{"SixDeckH17WithoutSurrender", "Six Deck H17 DAS LS.DVS",
                                  SixDeckRulesWithoutSurrender},
                      ShippedCase{"EightDeckTightRules", "Eight Deck H17 LS.DVS", TightRules}),
    [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace dravik::test
