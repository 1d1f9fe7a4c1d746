/*
 * Tests CountingSystem end to end on a fake game. It reads numbers and .DVC files into dialog
 * values, saves them in key order, and reports bad values and failed writes through the presenter.
 * Use and StopUsing drive the shoe's running and initial count, the tags on cards not yet seen,
 * the master settings and the training caption. A system must be named in the settings before Use
 * succeeds. The fixture records each caption CountingSystem reports and deals from a stacked shoe
 * through a TableShoe on the fake table.
 */
#include <gtest/gtest.h>

#include "config/ScriptedChooser.h"
#include "support/FakePorts.h"

#include "counting/CountingSystem.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "support/FileSizeLimit.h"
#include "table/TableShoe.h"

namespace dravik {
namespace {

using test::ReadText;
using test::ScriptedChooser;
using test::WriteText;

// Places used by the deal helpers: the player's first card, the dealer's first (up) card, and the
// dealer's second card, which is dealt face down as the hole card.
constexpr CardPlace PlayerCard{CardRow::Player, 1, 1};
constexpr CardPlace DealerUp{CardRow::Dealer, 1, 1};
constexpr CardPlace HoleCard{CardRow::Dealer, 1, 2};

// Hi-Lo: 2 to 6 count +1, 7 to 9 nothing, tens and aces -1.
CountingValues HiLo(int start = 0) {
    CountingValues values;
    values.StartCount = static_cast<std::int16_t>(start);
    // Indexed by card value: index 0 is unused, 1 is the ace and 10 covers tens and pictures.
    values.Tags = {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1};
    return values;
}

class CountingSystemTest : public ::testing::Test {
  protected:
    CountingSystemTest() {
        // "(unchanged)" stays in Caption until a caption is reported, so a test can tell that none
        // was sent.
        system.UpdateTrainingMode = [this](const std::string& caption) { Caption = caption; };
    }

    std::filesystem::path DataFile(const std::string& name) const {
        return t.game.DataFolder() / name;
    }
    std::string Master(const std::string& key) const {
        // The "(none)" default tells a key that was never written apart from one written empty.
        return t.game.Settings().MasterIni().GetSetting("Options", key, "(none)");
    }
    // A system file named and in use.
    void UseHiLo(int start = 0) {
        // Use refuses without a named system, so the name is set first. The file itself is never
        // read here, because Use takes the values directly.
        t.game.Settings().SetCountingSystem(DataFile("Hi-Lo.DVC").string());
        ASSERT_TRUE(system.Use(HiLo(start)));
    }
    // The table's shoe with `top` on top.
    const cDeck& BuildShoe(int decks, const std::vector<std::string>& top) {
        // The stack must be in place before NewShoe builds the shoe, so the named cards end up on
        // top.
        t.random.Stack(decks, top);
        t.game.Shoe().NewShoe();
        dealing.Init(decks);
        return t.game.Shoe().Deck();
    }
    // The dealer's hand, lying on the table.
    cHand& DealerHand() {
        // Replaces whatever hands lie on the table with one empty hand, which stands for the
        // dealer.
        t.table.Hands = {std::make_shared<cHand>()};
        return *t.table.Hands[0];
    }

    // Hi-Lo in use from a running count of 2; the dealer's up card is seen and the hole card
    // lies face down, still tagged.
    CardPtr CountFromTheDealersUpCard() {
        // Starting at 2, the 5 up card adds 1, so the count is 3 here. The King hole card keeps
        // its tag of -1 until it turns.
        UseHiLo(2);
        cHand& dealer = DealerHand();
        dealer.Add(dealing.Deal(DealerUp, true));
        const CardPtr hole = dealing.Deal(HoleCard, false);
        dealer.Add(hole);
        return hole;
    }

    // Declared first because members are built in declaration order and the next three use t.
    test::TestGame t;
    TableShoe dealing{t.game, t.table};
    CountingSystem system{t.game};
    ScriptedChooser chooser;
    std::string Caption = "(unchanged)";
};

// Leading spaces are skipped and trailing text is ignored. Halves round to even (2.5→2, 3.5→4,
// -1.5→-2), an exponent is honoured, text with no number reads 0, and a huge value is capped at
// 1000000.
TEST_F(CountingSystemTest, ReadsTheNumberAtTheStartOfEachValueRoundedHalfToEven) {
    EXPECT_EQ(ReadCountNumber("abc"), 0);
    EXPECT_EQ(ReadCountNumber(""), 0);
    EXPECT_EQ(ReadCountNumber("  7 apples"), 7);
    EXPECT_EQ(ReadCountNumber("-3"), -3);
    EXPECT_EQ(ReadCountNumber("+4"), 4);
    EXPECT_EQ(ReadCountNumber("2.5"), 2);
    EXPECT_EQ(ReadCountNumber("3.5"), 4);
    EXPECT_EQ(ReadCountNumber("-1.5"), -2);
    EXPECT_EQ(ReadCountNumber(".6"), 1);
    EXPECT_EQ(ReadCountNumber("1e1"), 10);
    EXPECT_EQ(ReadCountNumber("-"), 0);
    EXPECT_EQ(ReadCountNumber("99999999999999999999"), 1000000);
}

TEST_F(CountingSystemTest, OpensAFileIntoTheDialogValuesAndNamesIt) {
    // "3=abc" reads as 0, "5=2.5" rounds to 2, and the keys that are missing (4, 6 to 9) read as
    // 0, all overwriting HiLo's values.
    WriteText(DataFile("Mine.DVC"), "[System]\nStartCount=-4\n1=-2\n2=1\n3=abc\n5=2.5\n10=-1\n");
    chooser.Answers = {DataFile("Mine.DVC").string()};
    CountingValues values = HiLo(7);

    // With no path given, the chooser is asked once, and its answer becomes both the file read and
    // the remembered system.
    const auto name = system.LoadCountingSystem(chooser, std::nullopt, values);

    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "Name: Mine");
    EXPECT_EQ(values.StartCount, -4);
    EXPECT_EQ(values.Tags, (std::array<std::int16_t, 11>{0, -2, 1, 0, 0, 2, 0, 0, 0, 0, -1}));
    EXPECT_EQ(t.game.Settings().CountingSystem(), DataFile("Mine.DVC").string());
    ASSERT_EQ(chooser.Requests.size(), 1u);
    EXPECT_EQ(chooser.Requests[0].DialogTitle, "Open Counting System");
    EXPECT_EQ(chooser.Requests[0].Filter, "*.DVC");
    EXPECT_EQ(chooser.Requests[0].DialogMode, FileDialogMode::Open);
    // Opening changes only the dialog: nothing is in use yet.
    EXPECT_FALSE(t.game.Settings().Master().CountingMode);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(CountingSystemTest, AValueOutOfRangeStopsTheLoadThereWithAReport) {
    // 15 is out of range for key 3. StartCount, 1 and 2 are taken from the file; 3 and the later 4
    // keep HiLo's 1.
    WriteText(DataFile("Bad.DVC"), "[System]\nStartCount=5\n1=-1\n2=2\n3=15\n4=3\n");
    CountingValues values = HiLo(9);

    // A path given up front means no dialog is shown.
    const auto name = system.LoadCountingSystem(chooser, DataFile("Bad.DVC").string(), values);

    EXPECT_FALSE(name);  // the name line stays
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmCardCounting.LoadCountingSystem");
    // Read before the bad key: the file's; from it on: as they were.
    EXPECT_EQ(values.StartCount, 5);
    EXPECT_EQ(values.Tags[1], -1);
    EXPECT_EQ(values.Tags[2], 2);
    EXPECT_EQ(values.Tags[3], 1);
    EXPECT_EQ(values.Tags[4], 1);
    EXPECT_TRUE(chooser.Requests.empty());

    // A StartCount of -100 is also out of range, so the load stops at its first key and leaves
    // everything as it was.
    WriteText(DataFile("Start.DVC"), "[System]\nStartCount=-100\n");
    EXPECT_FALSE(system.LoadCountingSystem(chooser, DataFile("Start.DVC").string(), values));
    EXPECT_EQ(values.StartCount, 5);
    EXPECT_EQ(t.presenter.Errors.size(), 2u);
}

TEST_F(CountingSystemTest, AMissingFileOrKeysReadAsZeroAndACancelReadsNothing) {
    CountingValues values = HiLo(3);
    // A file that does not exist is not an error: every key reads as zero and the name still comes
    // from the path.
    const auto missing = system.LoadCountingSystem(chooser, DataFile("Gone.DVC").string(), values);
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, "Name: Gone");
    EXPECT_EQ(values, CountingValues{});

    values = HiLo(3);
    // No path and no chooser answer counts as a cancel: the values stay as they are and the
    // remembered system is cleared.
    const auto cancelled = system.LoadCountingSystem(chooser, std::nullopt, values);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(*cancelled, "Name: Current");
    EXPECT_EQ(values, HiLo(3));
    EXPECT_TRUE(t.game.Settings().CountingSystem().empty());  // the cancel is remembered, as chosen

    // A folder rather than a file gives "Name: None" and no error report.
    const auto folder = system.LoadCountingSystem(chooser, t.game.DataFolder().string(), values);
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, "Name: None");
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(CountingSystemTest, SavesInItsOrderAndReadsBackTheSame) {
    chooser.Answers = {DataFile("Omega.DVC").string()};
    CountingValues values;
    values.StartCount = -99;
    values.Tags = {0, 0, 1, 1, 2, 2, 2, 1, 0, -1, -2};

    // The write order is StartCount, then 1 to 10. Reading back into HiLo values shows every key
    // was written, since each HiLo tag is overwritten.
    const auto name = system.SaveCountingSystem(chooser, values);

    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "System: Omega");
    EXPECT_EQ(t.game.Settings().CountingSystem(), DataFile("Omega.DVC").string());
    EXPECT_EQ(chooser.Requests.at(0).DialogTitle, "Save Counting System");
    EXPECT_EQ(test::KeysInOrder(DataFile("Omega.DVC")),
              (std::vector<std::string>{"StartCount", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                        "10"}));
    CountingValues back = HiLo();
    ReadCountingValues(DataFile("Omega.DVC"), back);
    EXPECT_EQ(back, values);

    // The chooser has no answers left, so this save is a cancel: it returns nothing and clears the
    // remembered system.
    EXPECT_FALSE(system.SaveCountingSystem(chooser, values));  // cancelled
    EXPECT_TRUE(t.game.Settings().CountingSystem().empty());
}

TEST_F(CountingSystemTest, ASaveThatCannotBeWrittenIsReportedAndLeavesTheOldFileWhole) {
    const std::string old = "[System]\nStartCount=1\n1=-1\n";
    WriteText(DataFile("Keep.DVC"), old);
    chooser.Answers = {DataFile("Keep.DVC").string()};
    std::optional<std::string> name;
    {
        // Writes past 16 bytes fail only inside this scope. The old file still reading the same
        // afterwards shows that the failed save left it whole.
        test::FileSizeLimit limit(16);
        name = system.SaveCountingSystem(chooser, HiLo(4));
    }
    EXPECT_FALSE(name);
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmCardCounting.SaveCountingSystem");
    EXPECT_EQ(ReadText(DataFile("Keep.DVC")), old);
}

TEST_F(CountingSystemTest, UseNeedsANamedSystem) {
    // No system is named in the settings, so Use shows the message and changes neither the mode
    // nor the caption.
    EXPECT_FALSE(system.Use(HiLo()));
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text,
              "You must Open a Counting System or Save the current Counting System before you "
              "can enter Counting Mode.");
    EXPECT_FALSE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(Caption, "(unchanged)");
}

TEST_F(CountingSystemTest, UseInTheMiddleOfAShoeStartsTheCountAgainAndTagsTheUnseenCards) {
    // Counting off: the shoe's cards carry no tags.
    const cDeck& shoe = BuildShoe(1, {"5", "King", "6", "2"});
    cHand& dealer = DealerHand();
    dealer.Add(dealing.Deal(DealerUp, true));   // 5, seen before counting began
    dealer.Add(dealing.Deal(HoleCard, false));  // King, the hole card, not yet seen
    EXPECT_EQ(t.game.Shoe().RunningCount(), 0);

    t.game.Settings().SetTrainingMode(true);
    // Using a system mid-shoe restarts the count at its start count of -4 and ignores the 5
    // already seen. Training mode makes the caption "Basic/Counting".
    UseHiLo(-4);

    EXPECT_TRUE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(t.game.Shoe().RunningCount(), -4);
    EXPECT_EQ(t.game.Shoe().InitialCount(), -4);
    EXPECT_EQ(Caption, "Basic/Counting");
    EXPECT_EQ(Master("CountingMode"), "True");
    EXPECT_EQ(Master("CountingSystem"), "\\DATA\\Hi-Lo.DVC");
    // Every card still in the shoe now carries its Hi-Lo tag by value.
    for (const CardPtr& card : shoe)
        EXPECT_EQ(card->Count, HiLo().Tags[static_cast<std::size_t>(card->Value)]);
    EXPECT_EQ(dealer.Item(1)->Count, 0);   // already seen: keeps its tag
    EXPECT_EQ(dealer.Item(2)->Count, -1);  // the hole card counts when it turns
    // The count line follows at the next card.
    t.log.Clear();
    // The 6 adds 1, so -4 becomes -3.
    dealing.Deal(PlayerCard, true);  // 6: +1
    EXPECT_EQ(t.game.Shoe().RunningCount(), -3);
    EXPECT_EQ(t.shoeView.ShownCount, "-3 / -3");  // 49 cards: 0.94 decks, one deck
}

// Logging mode outranks counting in the caption, even across StopUsing. With both off the caption
// is "OFF", and training mode alone gives "Basic".
TEST_F(CountingSystemTest, TheTrainingCaptionFollowsTheOtherModes) {
    t.game.Settings().SetCountingSystem(DataFile("Hi-Lo.DVC").string());
    system.Use(HiLo());
    EXPECT_EQ(Caption, "Counting");
    t.game.Settings().SetLoggingMode(true);
    system.Use(HiLo());
    EXPECT_EQ(Caption, "Error Logging");
    system.StopUsing();
    EXPECT_EQ(Caption, "Error Logging");
    t.game.Settings().SetLoggingMode(false);
    system.StopUsing();
    EXPECT_EQ(Caption, "OFF");
    t.game.Settings().SetTrainingMode(true);
    system.StopUsing();
    EXPECT_EQ(Caption, "Basic");
}

TEST_F(CountingSystemTest, StopUsingEndsTheCountAndNoCardMovesItAfterwards) {
    const cDeck& shoe = BuildShoe(1, {"5", "King", "6", "2", "3"});
    const CardPtr hole = CountFromTheDealersUpCard();
    // 2 plus the 5's +1.
    ASSERT_EQ(t.game.Shoe().RunningCount(), 3);
    t.log.Clear();

    system.StopUsing();

    // StopUsing zeroes both counts, clears the tags and the remembered name, but leaves the master
    // file's system path.
    EXPECT_EQ(t.game.Shoe().RunningCount(), 0);
    EXPECT_EQ(t.game.Shoe().InitialCount(), 0);
    EXPECT_FALSE(t.game.Settings().Master().CountingMode);
    EXPECT_TRUE(t.game.Settings().CountingSystem().empty());
    EXPECT_EQ(t.game.Shoe().CountTags(), (std::array<std::int16_t, 11>{}));
    EXPECT_EQ(Master("CountingMode"), "False");
    EXPECT_EQ(Master("CountingSystem"), "\\DATA\\Hi-Lo.DVC");  // left as it was
    EXPECT_TRUE(t.log.Matching("count").empty());              // the line is not refreshed
    // Nothing still to be seen carries a tag, so even the hole card turned later adds 0.
    EXPECT_EQ(hole->Count, 0);
    for (const CardPtr& card : shoe)
        EXPECT_EQ(card->Count, 0);
    dealing.Deal(PlayerCard, true);
    EXPECT_EQ(t.game.Shoe().RunningCount(), 0);
}

// Counting is off in memory even when the master file cannot record it, so no card still to
// be seen may keep a tag that would move the count when it turns.
TEST_F(CountingSystemTest, StopUsingThatCannotWriteTheMasterFileStillLeavesNoTagBehind) {
    const cDeck& shoe = BuildShoe(1, {"5", "King", "6", "2", "3"});
    const CardPtr hole = CountFromTheDealersUpCard();
    // The King hole card is still tagged -1 before the stop.
    ASSERT_EQ(hole->Count, -1);
    {
        test::FileSizeLimit limit(16);
        // Asserted so that the test really runs with a write that fails.
        ASSERT_TRUE(limit.Active());
        system.StopUsing();
    }
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    // The report names the handler that stops counting.
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmCardCounting.cmdDontUse_Click");
    EXPECT_FALSE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(t.game.Shoe().RunningCount(), 0);
    EXPECT_EQ(t.game.Shoe().CountTags(), (std::array<std::int16_t, 11>{}));
    EXPECT_EQ(hole->Count, 0);
    for (const CardPtr& card : shoe)
        EXPECT_EQ(card->Count, 0);
}

TEST_F(CountingSystemTest, StartUpLoadsTheSystemOfTheLastRunAndUsesIt) {
    WriteText(DataFile("Zen.DVC"),
              "[System]\nStartCount=0\n1=-1\n2=1\n3=1\n4=2\n5=2\n6=2\n7=1\n"
              "8=0\n9=0\n10=-2\n");
    // UseFile reads the file and puts it in use in one step. The shoe's tags and InUse agree
    // afterwards.
    system.UseFile(DataFile("Zen.DVC").string());
    EXPECT_TRUE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(t.game.Shoe().CountTags(),
              (std::array<std::int16_t, 11>{0, -1, 1, 1, 2, 2, 2, 1, 0, 0, -2}));
    EXPECT_EQ(system.InUse().Tags, t.game.Shoe().CountTags());
}

// The count line: hidden by a click, shown again as it stands by the next.
TEST_F(CountingSystemTest, AHiddenCountGoesOnAndShowsWithTheCardsDealtMeanwhile) {
    // Hi-Lo on this stack: the 5 shows "1 / 1". While hidden, the 6 (+1), the 2 (+1) and the King
    // (-1) take the count to 2.
    BuildShoe(1, {"5", "6", "2", "King"});
    UseHiLo();
    dealing.Deal(PlayerCard, true);
    EXPECT_EQ(t.shoeView.ShownCount, "1 / 1");

    t.game.ToggleCountLabel();
    EXPECT_EQ(t.shoeView.ShownCount, "Hidden");
    t.log.Clear();
    dealing.Deal(PlayerCard, true);
    dealing.Deal(PlayerCard, true);
    dealing.Deal(PlayerCard, true);
    // A direct update while the line is hidden neither draws the line nor changes the running
    // count.
    t.game.UpdateCurrentCount("7");
    EXPECT_TRUE(t.log.Matching("count").empty());
    EXPECT_EQ(t.game.Shoe().RunningCount(), 2);

    t.game.ToggleCountLabel();
    // Showing the line again first clears it and then draws the count as it now stands.
    EXPECT_EQ(t.log.Matching("count"), (std::vector<std::string>{"count ", "count 2 / 2"}));
}

}  // namespace
}  // namespace dravik
