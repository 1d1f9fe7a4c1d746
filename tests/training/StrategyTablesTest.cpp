/*
 * Checks the strategy tables behind training: the 10-by-10 cell numbering, the click cycle of cell
 * codes, writing and reading .DVS files, and StrategyTables' open, save, use and stop-using
 * commands with their captions and settings. The fixture holds a TestGame and a ScriptedChooser
 * that returns queued file names and records each request; with no name queued, it behaves as a
 * cancel. It also holds a FakeCaption that records what the table window would show, and a
 * StrategyTables bound to the game, whose live tables the tests read and write through
 * t.game.Strategy(). Logging's start and stop, with their captions, close the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "config/GameOptions.h"
#include "config/ScriptedChooser.h"
#include "ports/TrainingDisplay.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"
#include "training/ErrorLog.h"
#include "training/StrategyTables.h"
#include "training/TrainingCaptions.h"

namespace dravik::test {
namespace {

// The training caption as the table window would show it.
class FakeCaption : public TrainingDisplay {
  public:
    // Every caption update and error flash is appended, so a test can check the whole sequence.
    void UpdateTrainingMode(const std::string& caption) override { Shown.push_back(caption); }
    void SetErrorLabel(const std::string& letter) override { Flashes.push_back(letter); }
    std::vector<std::string> Shown;
    std::vector<std::string> Flashes;
};

class StrategyTablesTest : public ::testing::Test {
  protected:
    // Files go in the game's data folder, where the open dialog starts.
    std::filesystem::path Data(const std::string& name) const { return t.game.DataFolder() / name; }
    // Cells are numbered 1 to 100 in each table.
    void FillHard(const std::string& code) {
        for (int index = 1; index <= 100; ++index)
            t.game.Strategy().SetCell(StrategyKind::Hard, index, code);
    }
    // Indexed from 1, as the cell numbers are.
    const std::string& Hard(int index) const {
        return t.game.Strategy().HardTable()[static_cast<std::size_t>(index)];
    }

    TestGame t;
    ScriptedChooser chooser;
    FakeCaption caption;
    // Bound to t.game, so its loads and edits change the same tables that t.game.Strategy()
    // returns.
    StrategyTables strategy{t.game};
};

// A cell is (row - 1) * 10 + column. Hard rows run 17 down to 8, and the dealer's 2 is column 1
// while the Ace is column 10, so hard 13 against a 6 is (5 - 1) * 10 + 5 = 45. Soft rows begin
// with two Aces, making soft 18 row 5. Pair rows begin AA, TT, 99, 88, so eights against a ten is
// 30 + 9 = 39.
TEST(StrategyGrid, CellsOfTheEdgeCases) {
    EXPECT_EQ(CellIndex(HardRow(13), UpCardColumn(6)), 45);
    EXPECT_EQ(CellIndex(SoftRow(18), UpCardColumn(1)), 50);
    EXPECT_EQ(CellIndex(PairRow(8), UpCardColumn(10)), 39);
    EXPECT_EQ(CellIndex(PairRow(1), UpCardColumn(2)), 1);
    EXPECT_EQ(CellIndex(SoftRow(12), 1), 1);
    EXPECT_EQ(CellIndex(HardRow(8), 10), 100);
}

// Hard and soft codes cycle through eight codes, so eight clicks bring Ds back; the pair table
// adds Rp after Rs, giving nine. Any text outside the cycle, including another letter case or Rp
// outside the pair table, steps to S.
TEST(StrategyGrid, TheEditingCycle) {
    for (const StrategyKind kind : {StrategyKind::Hard, StrategyKind::Soft}) {
        std::string code = "Ds";
        for (int click = 0; click < 8; ++click)
            code = NextCellCode(kind, code);
        EXPECT_EQ(code, "Ds");
        EXPECT_EQ(NextCellCode(kind, "S"), "H");
        EXPECT_EQ(NextCellCode(kind, "Rs"), "S");
        EXPECT_EQ(PreviousCellCode(kind, "S"), "Rs");
        EXPECT_EQ(PreviousCellCode(kind, "Rs"), "Rh");
        EXPECT_EQ(PreviousCellCode(kind, "H"), "S");
        EXPECT_EQ(NextCellCode(kind, "zz"), "S");
        EXPECT_EQ(NextCellCode(kind, "s"), "S");  // codes are compared exactly
        // Only a pair surrenders or else splits: elsewhere "Rp" is no code.
        EXPECT_EQ(NextCellCode(kind, "Rp"), "S");
        EXPECT_FALSE(IsCodeOf(kind, "Rp"));
        EXPECT_TRUE(IsCodeOf(kind, "Rs"));
    }
    // The pair table's cycle takes "Rp" after "Rs": nine clicks bring a cell back.
    std::string code = "Ph";
    std::vector<std::string> walked;
    for (int click = 0; click < 9; ++click) {
        code = NextCellCode(StrategyKind::Pairs, code);
        walked.push_back(code);
    }
    EXPECT_EQ(walked,
              (std::vector<std::string>{"Ps", "Rh", "Rs", "Rp", "S", "H", "Ds", "Dh", "Ph"}));
    EXPECT_EQ(PreviousCellCode(StrategyKind::Pairs, "S"), "Rp");
    EXPECT_EQ(PreviousCellCode(StrategyKind::Pairs, "Rp"), "Rs");
    EXPECT_TRUE(IsCodeOf(StrategyKind::Pairs, "Rp"));
    EXPECT_FALSE(IsCodeOf(StrategyKind::Pairs, "rp"));
    ASSERT_NE(FindCellCode("Ps"), nullptr);
    // The background holds 192 in each of its two lowest bytes.
    EXPECT_EQ(FindCellCode("Ps")->Background, 192 + 256 * 192);
    EXPECT_EQ(FindCellCode("Ph")->Text, 0);
    EXPECT_EQ(FindCellCode("ps"), nullptr);
    ASSERT_NE(FindCellCode("Rp"), nullptr);
    EXPECT_STREQ(FindCellCode("Rp")->Caption, "Surrender/Split");
}

// Every cell of all three tables is written as 100 keys per section, in Soft, Pairs, Hard order,
// and the file reads back to the same tables.
TEST_F(StrategyTablesTest, WritesThreeHundredEntriesInOrderAndReadsThemBack) {
    for (int i = 1; i <= 100; ++i) {
        t.game.Strategy().SetCell(StrategyKind::Hard, i, "H");
        t.game.Strategy().SetCell(StrategyKind::Soft, i, "Ds");
        t.game.Strategy().SetCell(StrategyKind::Pairs, i, "Ph");
    }
    t.game.Strategy().SetCell(StrategyKind::Hard, 45, "Rs");
    WriteStrategyFile(Data("Mine.DVS"), t.game);

    std::vector<std::string> expected;
    for (int section = 0; section < 3; ++section) {
        for (int i = 1; i <= 100; ++i)
            expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(KeysInOrder(Data("Mine.DVS")), expected);
    const std::string text = ReadText(Data("Mine.DVS"));
    EXPECT_LT(text.find("[Soft]"), text.find("[Pairs]"));
    EXPECT_LT(text.find("[Pairs]"), text.find("[Hard]"));

    const StrategyFileCells cells = ReadStrategyFile(Data("Mine.DVS"));
    EXPECT_EQ(cells.Hard, t.game.Strategy().HardTable());
    EXPECT_EQ(cells.Soft, t.game.Strategy().SoftTable());
    EXPECT_EQ(cells.Pairs, t.game.Strategy().PairTable());
}

TEST_F(StrategyTablesTest, BadFilesLoadWithoutFailing) {
    // Only a Hard section, with a missing key, an empty value, garbage, a huge value and
    // binary junk around it.
    std::string text = "junk\x01\x02\xff\r\n[Hard]\r\n1=Dh\r\n2=\r\n3=Whatever it says\r\n";
    text += "4=";
    text.append(100000, 'X');
    text += "\r\n";
    // Giving std::string a length keeps the NUL byte and the 0x7f inside the value.
    text += std::string("5=\0\x7f", 4) + "\r\n45=Rs\r\n";
    WriteText(Data("Odd.DVS"), text);

    // The caption names the strategy by the file's stem, and nothing is reported as an error.
    EXPECT_EQ(strategy.LoadStrategy(chooser, Data("Odd.DVS").string()), "Name: Odd");
    EXPECT_TRUE(t.presenter.Errors.empty());
    EXPECT_EQ(Hard(1), "Dh");
    // An empty value and a missing key both read as S.
    EXPECT_EQ(Hard(2), "S");
    EXPECT_EQ(Hard(3), "Whatever it says");
    // A value longer than the reader allows is cut to MaxValueLength characters.
    EXPECT_EQ(Hard(4), std::string(CIniManager::MaxValueLength, 'X'));
    EXPECT_EQ(Hard(6), "S");
    EXPECT_EQ(Hard(45), "Rs");
    // The absent Soft and Pairs sections are filled with S.
    for (std::size_t i = 1; i <= 100; ++i) {
        EXPECT_EQ(t.game.Strategy().SoftTable()[i], "S");
        EXPECT_EQ(t.game.Strategy().PairTable()[i], "S");
    }

    // A file that is not there loads as all "S".
    EXPECT_EQ(strategy.LoadStrategy(chooser, Data("Missing.DVS").string()), "Name: Missing");
    EXPECT_EQ(Hard(1), "S");
}

TEST_F(StrategyTablesTest, OpenAsksForAFileAndACancelKeepsTheTables) {
    t.game.Strategy().SetCell(StrategyKind::Hard, 45, "Rh");
    // With no answer queued the open is cancelled: the caption reads Current, and the tables and
    // the empty strategy name are kept.
    EXPECT_EQ(strategy.LoadStrategy(chooser), "Name: Current");
    ASSERT_EQ(chooser.Requests.size(), 1u);
    EXPECT_EQ(chooser.Requests[0].DialogTitle, "Open Basic Strategy");
    EXPECT_EQ(chooser.Requests[0].Filter, "*.DVS");
    EXPECT_EQ(chooser.Requests[0].DialogMode, FileDialogMode::Open);
    EXPECT_EQ(chooser.Requests[0].InitDir, t.game.DataFolder().string());
    EXPECT_EQ(Hard(45), "Rh");
    EXPECT_EQ(t.game.Settings().BasicStrategy(), "");

    // Confirmed without a file name: the folder itself comes back.
    t.game.Settings().SetTrainingMode(true);
    // A confirmed folder with no file name names no strategy and switches training off.
    chooser.Answers.push_back(t.game.DataFolder().string() + "/");
    EXPECT_EQ(strategy.LoadStrategy(chooser), "Name: None");
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
}

TEST_F(StrategyTablesTest, SaveAsWritesTheFileAndACancelEmptiesTheName) {
    FillHard("H");
    chooser.Answers.push_back(Data("Saved.DVS").string());
    // Saving names the strategy by its stem and writes the tables, but does not write the master
    // settings file.
    EXPECT_EQ(strategy.SaveStrategy(chooser), std::optional<std::string>("Name: Saved"));
    EXPECT_EQ(chooser.Requests.back().DialogTitle, "Save Basic Strategy");
    EXPECT_EQ(chooser.Requests.back().DialogMode, FileDialogMode::Save);
    EXPECT_EQ(ReadStrategyFile(Data("Saved.DVS")).Hard[77], "H");
    EXPECT_FALSE(
        std::filesystem::exists(t.game.Settings().MasterIni().Path()));  // saving is not using

    // With no answer queued the save is cancelled and the strategy name is emptied, so Use then
    // refuses with a message.
    EXPECT_EQ(strategy.SaveStrategy(chooser), std::nullopt);
    EXPECT_EQ(t.game.Settings().BasicStrategy(), "");
    EXPECT_FALSE(strategy.Use(caption));
    EXPECT_EQ(t.presenter.Messages.back().Text,
              "You must Open a Basic Strategy or Save the current Strategy before you can enter "
              "Training Mode.");
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
}

TEST_F(StrategyTablesTest, ASaveThatFailsIsReportedAndLeavesTheOldFileWhole) {
    WriteText(Data("Kept.DVS"), "[Hard]\r\n1=Rs\r\n");
    const std::string before = ReadText(Data("Kept.DVS"));
    FillHard("Dh");
    chooser.Answers.push_back(Data("Kept.DVS").string());
    {
        // A 64-byte limit makes the 300-entry write fail; the braces end the limit before the file
        // is read back.
        test::FileSizeLimit limit(64);
        EXPECT_EQ(strategy.SaveStrategy(chooser), std::nullopt);
    }
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmStrategy.SaveStrategy");
    // The failed save leaves the old file exactly as it was.
    EXPECT_EQ(ReadText(Data("Kept.DVS")), before);
}

TEST_F(StrategyTablesTest, UseRecordsTheStrategyUnderTheDataFolder) {
    const std::filesystem::path outside = t.folder.Path() / "Elsewhere";
    std::filesystem::create_directories(outside);
    // A strategy outside the data folder, with a lowercase extension.
    WriteText(outside / "Far Away.dvs", "[Hard]\r\n1=H\r\n");
    strategy.LoadStrategy(chooser, (outside / "Far Away.dvs").string());
    t.game.Settings().SetLoggingMode(true);
    t.game.Settings().SetCountingMode(true);

    EXPECT_TRUE(strategy.Use(caption));
    EXPECT_TRUE(t.game.Settings().Master().TrainingMode);
    EXPECT_EQ(caption.Shown, (std::vector<std::string>{"Error Logging"}));
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "TrainingMode"), "True");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "BasicStrategy"),
              "\\DATA\\Far Away.DVS");

    t.game.Settings().SetLoggingMode(false);
    EXPECT_TRUE(strategy.Use(caption));
    t.game.Settings().SetCountingMode(false);
    EXPECT_TRUE(strategy.Use(caption));
    // The caption follows the modes: logging shows Error Logging, counting alone shows
    // Basic/Counting, and neither shows Basic.
    EXPECT_EQ(caption.Shown,
              (std::vector<std::string>{"Error Logging", "Basic/Counting", "Basic"}));
}

TEST_F(StrategyTablesTest, StopUsingEmptiesEverythingAndUseThenRefuses) {
    WriteText(Data("Plan.DVS"), "[Hard]\r\n1=H\r\n");
    strategy.LoadStrategy(chooser, Data("Plan.DVS").string());
    ASSERT_TRUE(strategy.Use(caption));
    t.game.Settings().SetLoggingMode(true);
    t.game.Settings().MasterIni().SaveSetting("Options", "BasicStrategy", "\\DATA\\Plan.DVS");

    // StopUsing clears training, logging, the strategy name and every cell, yet keeps the
    // BasicStrategy key in the master file.
    strategy.StopUsing(caption);
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
    EXPECT_FALSE(t.game.Settings().Options().LoggingMode);
    EXPECT_EQ(t.game.Settings().BasicStrategy(), "");
    EXPECT_EQ(caption.Shown.back(), "OFF");
    EXPECT_EQ(Hard(1), "");
    EXPECT_EQ(t.game.Strategy().PairTable()[100], "");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "TrainingMode"), "False");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "BasicStrategy"),
              "\\DATA\\Plan.DVS");
    // No game-option file is current: the master file holds the options.
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "LoggingMode"), "FALSE");

    // With the name empty, Use refuses again.
    EXPECT_FALSE(strategy.Use(caption));
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);

    t.game.Settings().SetCountingMode(true);
    strategy.StopUsing(caption);
    // With counting on, the stop caption is Counting rather than OFF.
    EXPECT_EQ(caption.Shown.back(), "Counting");
}

TEST_F(StrategyTablesTest, EditingChangesTheLiveTableAtOnce) {
    t.game.Strategy().SetCell(StrategyKind::Pairs, 39, "Ph");
    // EditCell steps forward (true) or back (false) in the cycle, writes the new code to the live
    // table and returns it.
    EXPECT_EQ(strategy.EditCell(StrategyKind::Pairs, 39, true), "Ps");
    EXPECT_EQ(t.game.Strategy().PairTable()[39], "Ps");
    EXPECT_EQ(strategy.EditCell(StrategyKind::Soft, 50, false), "Rs");  // empty shows as "S"
    EXPECT_EQ(strategy.EditCell(StrategyKind::Hard, 1, true), "H");
    // A pair's cell goes on from "Rs" to "Rp"; a hard total's cell back to "S".
    t.game.Strategy().SetCell(StrategyKind::Pairs, 40, "Rs");
    t.game.Strategy().SetCell(StrategyKind::Hard, 20, "Rs");
    EXPECT_EQ(strategy.EditCell(StrategyKind::Pairs, 40, true), "Rp");
    EXPECT_EQ(t.game.Strategy().PairTable()[40], "Rp");
    EXPECT_EQ(strategy.EditCell(StrategyKind::Hard, 20, true), "S");
    EXPECT_EQ(strategy.EditCell(StrategyKind::Soft, 50, true), "S");
}

TEST_F(StrategyTablesTest, LoggingNeedsTrainingAndIsStoredInTheOptionsFile) {
    // Without training mode, logging is refused with a box, and nothing is written or shown.
    EXPECT_FALSE(StartLogging(t.game, caption));
    EXPECT_EQ(t.log.Matching("box "),
              (std::vector<std::string>{
                  "box Attention|You must have a Basic Strategy defined before you can enter "
                  "Logging Mode.\r\nPlease Select a Basic Strategy."}));
    EXPECT_FALSE(std::filesystem::exists(t.game.Settings().MasterIni().Path()));
    EXPECT_TRUE(caption.Shown.empty());

    t.game.Settings().SetTrainingMode(true);
    t.game.Settings().SetGameOptions(Data("Club.OPT").string());
    // With a game-option file current, the logging flag is written there rather than to the master
    // file.
    EXPECT_TRUE(StartLogging(t.game, caption));
    EXPECT_TRUE(t.game.Settings().Options().LoggingMode);
    EXPECT_EQ(caption.Shown.back(), "Error Logging");
    EXPECT_EQ(CIniManager(Data("Club.OPT")).GetSetting("Options", "LoggingMode"), "TRUE");

    StopLogging(t.game, caption);
    EXPECT_FALSE(t.game.Settings().Options().LoggingMode);
    EXPECT_EQ(caption.Shown.back(), "Basic");
    EXPECT_EQ(CIniManager(Data("Club.OPT")).GetSetting("Options", "LoggingMode"), "FALSE");

    // By these results the first flag adds Basic and the second adds Counting; with neither the
    // caption is Off, unlike StopUsing's OFF.
    EXPECT_EQ(StopLoggingCaption(true, true), "Basic/Counting");
    EXPECT_EQ(StopLoggingCaption(false, true), "Counting");
    EXPECT_EQ(StopLoggingCaption(false, false), "Off");
    EXPECT_EQ(ErrorFlashCaption("D"), "Double Down");
    EXPECT_EQ(ErrorFlashCaption("P"), "Split");
    EXPECT_EQ(ErrorFlashCaption("R"), "Surrender");
    // A letter that names no play gives an empty caption.
    EXPECT_EQ(ErrorFlashCaption("X"), "");
}

}  // namespace
}  // namespace dravik::test
