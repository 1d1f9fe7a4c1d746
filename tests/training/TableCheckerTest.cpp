#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ports/TrainingDisplay.h"
#include "table/TableFixture.h"
#include "training/StrategyTables.h"
#include "training/TableChecker.h"

namespace dravik::test {
namespace {

class RecordedCaption : public TrainingDisplay {
  public:
    void UpdateTrainingMode(const std::string& caption) override { Shown.push_back(caption); }
    void SetErrorLabel(const std::string& letter) override { Flashes.push_back(letter); }
    std::vector<std::string> Shown;
    std::vector<std::string> Flashes;
};

// Table play in training mode with the shipped single-deck strategy, judged by the real checker.
class TableCheckerTest : public TableFixture {
  protected:
    TableCheckerTest() {
        const std::string file = std::string(DRAVIK_SHIPPED_DATA) + "/Single Deck.DVS";
        LoadStrategyFile(t.game, file);
        t.game.Settings().SetBasicStrategy(file);
        t.game.Settings().SetTrainingMode(true);
        SetRule(t.game, &HouseRuleValues::NumSplits, 1);
        // The advice as it reads without the values; the test below turns them on.
        SetOption(t.game, &GameOptionValues::ShowExpectedValues, false);
        table.SetPlayChecker(&checker);
    }

    void Deal(const std::vector<std::string>& top) {
        NewGameDealing(top);
        PlaceAndDeal();
        ASSERT_TRUE(table.HandInPlay());
        t.presenter.Messages.clear();
        t.log.Clear();
    }

    RecordedCaption caption;
    TableChecker checker{t.game, table, caption};
};

TEST_F(TableCheckerTest, AWrongPlayIsExplainedPointingAtTheTableAndNotMade) {
    Deal({"10", "King", "2", "7"});  // hard 12 against a King
    Play("S");
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text,
              "You must hit on a Hard 12 with a King showing. The Dealer has a Strong card so "
              "hitting will increase your chance of winning the hand.");
    EXPECT_EQ(t.presenter.Messages[0].Animation, "");
    EXPECT_TRUE(t.presenter.Messages[0].Gesture);
    EXPECT_TRUE(table.HandInPlay());
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 2);

    Play("H");  // the right play goes ahead without a word
    EXPECT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 3);
}

// The second card dealt to the next split hand after a bust is the dealer's move, not the
// player's: the checker has no say in it.
TEST_F(TableCheckerTest, TheCardAfterASplitHandBustsIsNotJudged) {
    Deal({"9", "6", "9", "10", "3", "10", "5"});  // 9s against a 6: split
    Play("P");
    table.HotKeyDown('H', true);  // a hit on 12 against a 6, insisted on, busts
    table.HotKeyUp('H', true);
    EXPECT_TRUE(t.presenter.Messages.empty());
    EXPECT_TRUE(t.game.Strategy().ErrorLogText().empty());
    ASSERT_TRUE(table.HandInPlay());
    EXPECT_EQ(table.CurrentHand(), 2);
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 2);
}

TEST_F(TableCheckerTest, RefusedDoubleAndSurrenderChangeNothing) {
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    Deal({"10", "6", "3", "7"});  // hard 13 against a 6: stand
    const std::int32_t chips = t.game.Money().PlayerChips();
    for (const char play : std::string("DR")) {
        Play(std::string(1, play));
        EXPECT_EQ(t.presenter.Messages.back().Text,
                  "You must stand on a Hard 13 with a 6 showing.  The Dealer has a good chance of "
                  "busting and you might bust if you take another card.");
    }
    EXPECT_EQ(t.presenter.Messages.size(), 2u);
    EXPECT_EQ(t.game.Money().PlayerChips(), chips);
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 2);
    EXPECT_TRUE(table.HandInPlay());
}

TEST_F(TableCheckerTest, EightsAgainstAnAceSurrenderWithTheSixDeckHitSoft17Strategy) {
    const std::string file = std::string(DRAVIK_SHIPPED_DATA) + "/Six Deck H17 DAS LS.DVS";
    LoadStrategyFile(t.game, file);
    t.game.Settings().SetBasicStrategy(file);
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    SetRule(t.game, &HouseRuleValues::Insurance, 0);
    SetRule(t.game, &HouseRuleValues::NumSplits, 3);
    Deal({"8", "Ace", "8", "7"});  // 8s against an ace; the dealer has no blackjack
    Play("P");
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text,
              "You must Surrender a Pair of 8's with an Ace showing.\r\nYou have little chance of "
              "winning the hand so you might as well take advantage of this House Rule.");
    EXPECT_EQ(table.PlayerHands()->Count(), 1);
    Play("R");
    EXPECT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_FALSE(table.HandInPlay());
}

TEST_F(TableCheckerTest, TheValuesOfBothPlaysEndTheAdviceWhenTheOptionIsOn) {
    SetOption(t.game, &GameOptionValues::NumDecks, 1);
    SetRule(t.game, &HouseRuleValues::HitSoft17, 0);
    SetRule(t.game, &HouseRuleValues::DealerPeeks, 2);
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    t.game.Strategy().SetCell(StrategyKind::Hard, CellIndex(HardRow(16), UpCardColumn(10)), "Rh");
    Deal({"10", "King", "6", "7"});  // hard 16 against a King
    Play("S");
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    const std::string without = t.presenter.Messages[0].Text;

    SetOption(t.game, &GameOptionValues::ShowExpectedValues, true);
    Play("S");
    ASSERT_EQ(t.presenter.Messages.size(), 2u);
    const std::string with = t.presenter.Messages[1].Text;
    // The advice stays word for word; one line follows it. Standing on 16 against a ten in one
    // deck wins only when the dealer busts (AdviceValuesTest counts that chance on its own).
    ASSERT_EQ(with.substr(0, without.size()), without);
    EXPECT_EQ(with.substr(without.size()), "\r\nSurrender: -50.0%  Stand: -54.3% of your bet");
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 2);
}

TEST_F(TableCheckerTest, TheSecondCardOfASplitHandIsNeverJudged) {
    // 8,8 against a 6 splits; each 8 gets a 3 by the table itself (hard 11, which doubles).
    Deal({"8", "6", "8", "7", "3", "3"});
    Play("P");
    EXPECT_TRUE(t.presenter.Messages.empty());
    EXPECT_EQ(table.PlayerHands()->Count(), 2);
    EXPECT_EQ(table.PlayerHands()->Item(1)->Count(), 2);
    // The hand of 11 may still be doubled after the split; a stand on it is wrong.
    Play("S");
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text.rfind(
                  "You must Double Down on a Hard 11 with a 6 showing. The Dealer has a good", 0),
              0u);
}

TEST_F(TableCheckerTest, AModifierLetsOnePlayThroughUncheckedAndTheNextIsCheckedAgain) {
    Deal({"10", "6", "2", "7", "2"});  // hard 12 against a 6: stand
    table.HotKeyDown('H', true);
    table.HotKeyUp('H', true);
    EXPECT_TRUE(t.presenter.Messages.empty());
    ASSERT_EQ(table.CurrentPlayerHand()->Count(), 3);
    EXPECT_FALSE(table.ShiftOverride());

    Play("H");
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text,
              "You must stand on a Hard 14 with a 6 showing.  The Dealer has a good chance of "
              "busting and you might bust if you take another card.");
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 3);
}

TEST_F(TableCheckerTest, WithoutAStrategyNothingIsChecked) {
    t.game.Settings().SetBasicStrategy({});
    Deal({"10", "King", "2", "7"});
    Play("S");
    EXPECT_TRUE(t.presenter.Messages.empty());
    EXPECT_FALSE(table.HandInPlay());
}

TEST_F(TableCheckerTest, LoggingWritesTheLineFlashesAndSoundsAndLetsThePlayGoAhead) {
    t.game.Settings().SetLoggingMode(true);
    t.game.Strategy().LogError("earlier line\r\n");
    Deal({"10", "King", "6", "7"});
    Play("S");
    EXPECT_TRUE(t.presenter.Messages.empty());
    EXPECT_EQ(t.game.Strategy().ErrorLogText(),
              "earlier line\r\nPlayer 10 6  vs Dealer's King     You Stood when you should have "
              "Hit.\r\n");
    EXPECT_EQ(caption.Flashes, (std::vector<std::string>{"H"}));
    EXPECT_TRUE(t.log.Contains("sound err.wav"));
    EXPECT_FALSE(table.HandInPlay());  // the stand was made: the dealer played

    SetOption(t.game, &GameOptionValues::Sounds, false);
    Deal({"10", "King", "6", "7"});
    Play("S");
    EXPECT_FALSE(t.log.Contains("sound err.wav"));
    EXPECT_EQ(caption.Flashes.size(), 2u);
}

TEST_F(TableCheckerTest, AnEditedCellIsFollowedAtOnce) {
    t.game.Strategy().SetCell(StrategyKind::Hard, CellIndex(HardRow(12), UpCardColumn(10)), "S");
    Deal({"10", "King", "2", "7"});
    Play("H");
    EXPECT_EQ(t.presenter.Messages.at(0).Text, "You must stand on a Hard 12 with a King showing. ");
    Play("S");
    EXPECT_FALSE(table.HandInPlay());
}

// Counting with Hi-Lo and an index file beside the data files: the index play is the right one
// once the true count passes its index, and the advice names the count.
TEST_F(TableCheckerTest, WhileCountingAnIndexPlayOverrulesTheStrategyAndSaysTheCount) {
    std::ofstream(t.game.DataFolder() / "Index Plays.DVI", std::ios::binary)
        << "[About]\r\nFoundFor=test\r\n[Index Plays]\r\n16 vs 10=0\r\n";
    t.game.Settings().SetCountingMode(true);
    t.game.Shoe().UseCountTags(4, {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1});
    // 10 and King take 2 off the start count and the 6 adds 1: 3 with about a deck left.
    Deal({"10", "King", "6", "7"});
    ASSERT_EQ(t.game.Shoe().RunningCount(), 3);
    Play("H");
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text,
              "At a true count of +3 you should stand on 16 against a King.");
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 2);
    Play("S");  // the index play goes ahead without a word
    EXPECT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_FALSE(table.HandInPlay());
}

TEST_F(TableCheckerTest, WithCountingOffTheIndexFileIsNotRead) {
    std::ofstream(t.game.DataFolder() / "Index Plays.DVI", std::ios::binary)
        << "[Index Plays]\r\n16 vs 10=-5\r\n";
    Deal({"10", "King", "6", "7"});
    Play("H");  // the strategy hits 16 against a ten
    EXPECT_TRUE(t.presenter.Messages.empty());
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 3);
}

}  // namespace
}  // namespace dravik::test
