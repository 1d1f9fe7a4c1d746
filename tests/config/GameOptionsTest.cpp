/*
 * Tests GameOptions and its free helpers. SetPauses derives pause lengths from the deal speed,
 * CheckOptionsEntry vets the three table boxes, and the class reads and writes the [Options] keys
 * of the master file or a chosen .OPT file. The GameOptionsFiles fixture binds one GameOptions to
 * a TestGame's settings and options in force, and Set changes a single field by copying the values
 * out and back. Loading has two modes: start-up defaults differ from dialog defaults and limits.
 * Every bad entry is reported through t.presenter, and later keys are still read.
 */
#include "config/GameOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ScriptedChooser.h"
#include "config/DravikError.h"
#include "config/IniManager.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"
#include "support/SettingsInForce.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;
using test::KeysInOrder;
using test::ScriptedChooser;
using test::TestGame;
using test::WriteText;

// Slow doubles the Normal pauses. Fast halves the long and medium pauses and drops the deal pause
// to 0.
TEST(GamePauses, FollowTheDealSpeed) {
    struct Case {
        const char* Speed;
        int Long, Medium, Deal;
    };
    for (const Case& c : std::vector<Case>{{"Slow", 2000, 1000, 200},
                                           {"Normal", 1000, 500, 100},
                                           {"Fast", 500, 250, 0},
                                           {"Warp", 1000, 500, 100}}) {  // unknown: unchanged
        SCOPED_TRACE(c.Speed);
        GameOptionValues options;
        options.DealSpeed = "Normal";
        // Setting Normal first gives each round a known start, so the unknown "Warp" row shows
        // that an unrecognised speed keeps whatever pauses were already set.
        SetPauses(options);
        options.DealSpeed = c.Speed;
        SetPauses(options);
        EXPECT_EQ(options.LongPause, c.Long);
        EXPECT_EQ(options.MediumPause, c.Medium);
        EXPECT_EQ(options.DealPause, c.Deal);
    }
}

// Boxes are checked minimum, then maximum, then increment, and the first failure picks the focus
// and message. "12ab" and "20x" pass, so leading digits are taken and the rest ignored. A maximum
// over 1000 also asks for the box to be set to 1000. With "2000"/"5000"/"0" that report comes
// before the bad increment. An increment outside 1 to 100 asks for the box to be cleared.
TEST(GameOptionsEntry, ChecksTheBoxesInOrder) {
    using Box = OptionsEntryCheck::Box;
    struct Case {
        const char *Min, *Max, *Step;
        bool Ok;
        Box Focus;
        const char* Message;
        bool SetMax, Clear;
    };
    const std::vector<Case> cases = {
        {"5", "1000", "5", true, Box::None, "", false, false},
        {"", "100", "5", false, Box::TableMin, "Please enter a value for the Table Minimum.", false,
         false},
        {"abc", "100", "5", false, Box::TableMin, "Please enter a value for the Table Minimum.",
         false, false},
        {"5", "-", "5", false, Box::TableMax, "Please enter a value for the Table Maximum.", false,
         false},
        {"10", "5", "5", false, Box::TableMax,
         "The Table Maximum can't be less than the Table Minimum.", false, false},
        {"5", "2000", "5", false, Box::TableMax,
         "The Table Maximum can't be more than $1000.\r\nThis was changed to $1,000.", true, false},
        {"2000", "5000", "0", false, Box::TableMax,
         "The Table Maximum can't be more than $1000.\r\nThis was changed to $1,000.", true, false},
        {"5", "100", "0", false, Box::BetIncrement, "Bet Increments must be between $1 and $100",
         false, true},
        {"5", "100", "150", false, Box::BetIncrement, "Bet Increments must be between $1 and $100",
         false, true},
        {"5", "100", "1", true, Box::None, "", false, false},
        {"5", "100", "100", true, Box::None, "", false, false},
        {"-5", "10", "5", false, Box::TableMin, "Please enter a value for the Table Minimum.",
         false, false},  // a negative minimum would make the bet negative
        {"12ab", "20x", "5", true, Box::None, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Min) + " / " + c.Max + " / " + c.Step);
        const OptionsEntryCheck check = CheckOptionsEntry(c.Min, c.Max, c.Step);
        EXPECT_EQ(check.Ok, c.Ok);
        EXPECT_EQ(check.Focus, c.Focus);
        EXPECT_EQ(check.Message, c.Message);
        EXPECT_EQ(check.SetMaxTo1000, c.SetMax);
        EXPECT_EQ(check.ClearBox, c.Clear);
    }
}

class GameOptionsFiles : public ::testing::Test {
  protected:
    // Paths for the game's data folder, the master settings file and files under the program
    // folder, built from the fixture's TestGame.
    fs::path Data(const std::string& name) const { return t.game.DataFolder() / name; }
    fs::path Master() const { return t.game.Settings().MasterIni().Path(); }
    std::string Program(const std::string& relative) const {
        return (t.folder.Path() / relative).string();
    }

    // One option changed in the values the options work on, the rest kept.
    template <class Field, class Value>
    void Set(Field GameOptionValues::*option, Value&& value) {
        // Values is copied because SetValues replaces the whole set. Only the named field differs
        // afterwards.
        GameOptionValues o = options.Values();
        // The cast lets a literal such as "" or false fill a std::string or bool field.
        o.*option = static_cast<Field>(std::forward<Value>(value));
        options.SetValues(o);
    }

    TestGame t;
    // Declared after t, so it is built from a fully made TestGame, since members start in
    // declaration order.
    GameOptions options{t.game, t.game.Settings().OptionsInForce()};
};

TEST_F(GameOptionsFiles, DefaultsDifferBetweenStartUpAndTheDialog) {
    // With a Sounds folder present, the start-up default music file is a full path under it.
    fs::create_directories(t.folder.Path() / "Sounds");
    Set(&GameOptionValues::ShowExpectedValues,
        false);                                    // a file without the key turns it on
    Set(&GameOptionValues::LeaveLastHand, false);  // and this one too
    // The second argument is the context recorded with any error report.
    EXPECT_TRUE(options.LoadValues(OptionsReadMode::StartUp, "theGame.LoadRulesAndOptions"));
    const GameOptionValues& o = options.Values();
    EXPECT_EQ(o.NumDecks, 1);
    EXPECT_EQ(o.DealSpeed, "Fast");
    EXPECT_EQ(o.TableMin, 5);
    EXPECT_EQ(o.TableMax, 10000);
    EXPECT_EQ(o.BetIncrement, 5);
    EXPECT_EQ(o.DeckBack, 6);
    EXPECT_EQ(o.ShufflePointText, "1/3 Cards Remaining");
    EXPECT_TRUE(o.Sounds && o.Music && o.MusicPause && o.RandomizeTracks && o.UseWizard &&
                o.ShowHandTotals && o.ShowExpectedValues && o.LeaveLastHand);
    EXPECT_FALSE(o.WinLoseSounds || o.ToughHands || o.LetItRide || o.LoggingMode);
    EXPECT_EQ(o.MusicFile, Program("Sounds/Echoes.mid"));
    // 500 follows from the start-up speed "Fast", per the SetPauses table.
    EXPECT_EQ(o.LongPause, 500);

    // The no-argument call reads in dialog mode. o is a reference to Values, so it shows the
    // reload: the maximum drops to the dialog's 1000 and the default track name is lower case.
    EXPECT_TRUE(options.LoadValues());
    EXPECT_EQ(o.TableMax, 1000);
    EXPECT_EQ(o.MusicFile, Program("Sounds/echoes.mid"));
    EXPECT_EQ(options.NameLabel(), "Name: Current");
    EXPECT_TRUE(t.presenter.Errors.empty());
}

// Stored 3, 5 and 7 drop to 2, 4 and 6, while 1, 8 and 10 stay. Zero or a negative count gives 1
// with BadIndex. Text or a value too large to read keeps the live 6 with Conversion.
TEST_F(GameOptionsFiles, DeckCountsAreReadByTheirRules) {
    struct Case {
        const char* Stored;
        int Decks;
        int Error;  // 0: none
    };
    const std::vector<Case> cases = {
        {"1", 1, 0},
        {"3", 2, 0},
        {"5", 4, 0},
        {"7", 6, 0},
        {"8", 8, 0},
        {"10", 10, 0},  // another count stays as stored
        {"0", 1, static_cast<int>(ErrorNumber::BadIndex)},
        {"-4", 1, static_cast<int>(ErrorNumber::BadIndex)},
        {"99999", 6, static_cast<int>(ErrorNumber::Conversion)},  // keeps the live count
        {"six", 6, static_cast<int>(ErrorNumber::Conversion)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        WriteText(Master(),
                  std::string("[Options]\r\nNumDecks=") + c.Stored + "\r\nDeckBack=2\r\n");
        // Live values are reset to 6 each round, so a kept count and a read count can be told
        // apart.
        Set(&GameOptionValues::NumDecks, 6);
        Set(&GameOptionValues::DeckBack, 6);
        // Errors from the previous round are cleared so each count is judged alone.
        t.presenter.Errors.clear();
        EXPECT_EQ(options.LoadValues(), c.Error == 0);
        EXPECT_EQ(options.Values().NumDecks, c.Decks);
        EXPECT_EQ(options.Values().DeckBack, 2);  // the next key is read either way
        if (c.Error == 0) {
            EXPECT_TRUE(t.presenter.Errors.empty());
        } else {
            ASSERT_EQ(t.presenter.Errors.size(), 1u);
            EXPECT_EQ(t.presenter.Errors[0].Number, c.Error);
            // In dialog mode with no context given, errors name "frmGameOptions.LoadValues".
            EXPECT_EQ(t.presenter.Errors[0].Context, "frmGameOptions.LoadValues");
        }
    }
}

// LoadValues returns false, yet good keys still apply. Unreadable TableMin and Sounds keep the
// live 25 and false. TableMax 5000 ends at the dialog limit of 1000. Slow gives a 2000 long pause.
// Four reports are raised in all.
TEST_F(GameOptionsFiles, BadEntriesAreReportedWithoutCostingTheOtherOptions) {
    WriteText(Master(),
              "[Options]\r\n"
              "NumDecks=2\r\n"
              "TableMin=lots\r\n"
              "TableMax=5000\r\n"
              "BetIncrement=10\r\n"
              "Sounds=maybe\r\n"
              "DeckBack=9\r\n"
              "DealSpeed=Slow\r\n"
              "MusicVolume=99999999999\r\n"
              "LetItRide=1\r\n");
    Set(&GameOptionValues::TableMin, 25);
    Set(&GameOptionValues::Sounds, false);
    EXPECT_FALSE(options.LoadValues());
    const GameOptionValues& o = options.Values();
    EXPECT_EQ(o.NumDecks, 2);
    EXPECT_EQ(o.TableMin, 25);
    EXPECT_EQ(o.TableMax, 1000);
    EXPECT_EQ(o.BetIncrement, 10);
    EXPECT_FALSE(o.Sounds);
    EXPECT_EQ(o.DeckBack, 6);
    EXPECT_EQ(o.DealSpeed, "Slow");
    EXPECT_EQ(o.LongPause, 2000);
    EXPECT_TRUE(o.LetItRide);
    EXPECT_EQ(t.presenter.Errors.size(), 4u);

    // Start-up keeps a large table maximum and reads the logging mode.
    WriteText(Master(), "[Options]\r\nTableMax=5000\r\nLoggingMode=TRUE\r\n");
    // In start-up mode the 5000 maximum is kept and LoggingMode is read.
    EXPECT_TRUE(options.LoadValues(OptionsReadMode::StartUp));
    EXPECT_EQ(o.TableMax, 5000);
    EXPECT_TRUE(o.LoggingMode);
}

// A value too large to read is reported, yet the dialog still ends at 1000 rather than keeping the
// live 10000.
TEST_F(GameOptionsFiles, TableMaxOutOfRangeInTheDialogStillEndsAtTheLimit) {
    WriteText(Master(), "[Options]\r\nTableMax=9999999999\r\n");
    Set(&GameOptionValues::TableMax, 10000);  // as the start-up left it
    EXPECT_FALSE(options.LoadValues());
    EXPECT_EQ(options.Values().TableMax, 1000);
}

// The stored "\\SOUNDS\\echoes.mid" finds Echoes.MID without regard to case. The live value is the
// full path with the case found on disk, and saving writes it back relative with backslashes in
// that case.
TEST_F(GameOptionsFiles, MusicFileIsStoredRelativeAndLiveAsAFoundFullPath) {
    fs::create_directories(t.folder.Path() / "Sounds");
    WriteText(t.folder.Path() / "Sounds" / "Echoes.MID", "MThd");
    WriteText(Master(), "[Options]\r\nMusicFile=\\SOUNDS\\echoes.mid\r\n");
    EXPECT_TRUE(options.LoadValues());
    EXPECT_EQ(options.Values().MusicFile, Program("Sounds/Echoes.MID"));

    ASSERT_TRUE(options.SaveValues());
    EXPECT_EQ(CIniManager(Master()).GetSetting("Options", "MusicFile"), "\\Sounds\\Echoes.MID");

    Set(&GameOptionValues::MusicFile, "");  // no track chosen
    ASSERT_TRUE(options.SaveValues());
    // An empty music file is saved as an empty value.
    EXPECT_EQ(CIniManager(Master()).GetSetting("Options", "MusicFile"), "");
}

// A stored path climbing out with "..", a drive path and a share path are each refused with
// Unsafe. MusicFile is left empty, and LetItRide after it is still read.
TEST_F(GameOptionsFiles, AMusicPathLeadingOutsideIsRefusedAndLeavesNoMusicFile) {
    for (const char* stored : {"..\\..\\etc\\passwd", "C:\\Music\\x.mid", "\\\\server\\x.mid"}) {
        SCOPED_TRACE(stored);
        WriteText(Master(),
                  std::string("[Options]\r\nMusicFile=") + stored + "\r\nLetItRide=1\r\n");
        Set(&GameOptionValues::LetItRide, false);
        t.presenter.Errors.clear();
        EXPECT_FALSE(options.LoadValues());
        EXPECT_EQ(options.Values().MusicFile, "");
        EXPECT_TRUE(options.Values().LetItRide);
        ASSERT_EQ(t.presenter.Errors.size(), 1u);
        EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::Unsafe));
    }
}

// MusicVolume is kept as stored, and only the music level follows from it. A full 0xFFFF in either
// 16-bit half gives 100, 0x8000 in the low half gives 50, and 0x4000 in both halves gives 25,
// about a quarter of 0xFFFF.
TEST_F(GameOptionsFiles, AStoredMusicVolumeSetsTheMusicLevel) {
    struct Case {
        std::int32_t Packed;
        int Level;
    };
    for (const Case& c : std::vector<Case>{{0, 42},  // 0: the level is left alone
                                           {0x0000FFFF, 100},
                                           {static_cast<std::int32_t>(0xFFFF0000u), 100},
                                           {0x00008000, 50},
                                           {0x40004000, 25}}) {
        SCOPED_TRACE(c.Packed);
        // The level is set to 42 each round, so the 0 row shows it left untouched.
        options.SetMusicLevel(42);
        WriteText(Master(), "[Options]\r\nMusicVolume=" + std::to_string(c.Packed) + "\r\n");
        EXPECT_TRUE(options.LoadValues());
        EXPECT_EQ(options.Values().MusicVolume, c.Packed);
        EXPECT_EQ(options.InForce().MusicLevel, c.Level);
    }
}

// Saving to Fast.OPT keeps the existing LoggingMode line first and adds the keys after it in a
// fixed order. It also re-derives the pauses from "Slow", and the master file is never created.
TEST_F(GameOptionsFiles, SaveWritesTheNineteenKeysInOrderAndKeepsOthers) {
    options.SetFile(Data("Fast.OPT").string());
    WriteText(options.File(), "[Options]\r\nLoggingMode=TRUE\r\n");
    GameOptionValues o = options.Values();
    o.NumDecks = 6;
    o.DealSpeed = "Slow";
    o.TableMax = 500;
    o.ToughHands = true;
    o.MusicVolume = 1234;
    o.MusicFile = Program("Sounds/echoes.mid");
    o.ShowExpectedValues = false;
    o.LeaveLastHand = false;
    options.SetValues(o);
    ASSERT_TRUE(options.SaveValues());
    const std::vector<std::string> expected = {
        "LoggingMode",    "NumDecks",         "NumPlayers",
        "DeckBack",       "DealSpeed",        "TableMin",
        "TableMax",       "BetIncrement",     "Sounds",
        "WinLoseSounds",  "UseWizard",        "ToughHands",
        "ShowHandTotals", "ShufflePointText", "Music",
        "MusicFile",      "MusicPause",       "RandomizeTracks",
        "MusicVolume",    "LetItRide",        "ShowExpectedValues",
        "LeaveLastHand"};
    EXPECT_EQ(KeysInOrder(options.File()), expected);
    EXPECT_EQ(options.Values().LongPause, 2000);

    const GameOptionValues before = options.Values();
    // Resetting to defaults first means each matching value below must come back from the file.
    options.SetValues(GameOptionValues{});
    EXPECT_TRUE(options.LoadValues());
    // The label comes from the current file's base name, here "Fast".
    EXPECT_EQ(options.NameLabel(), "Name: Fast");
    const GameOptionValues& loaded = options.Values();
    EXPECT_EQ(loaded.NumDecks, before.NumDecks);
    EXPECT_EQ(loaded.DealSpeed, before.DealSpeed);
    EXPECT_EQ(loaded.TableMax, before.TableMax);
    EXPECT_EQ(loaded.ToughHands, before.ToughHands);
    EXPECT_EQ(loaded.MusicVolume, before.MusicVolume);
    EXPECT_EQ(loaded.MusicFile, before.MusicFile);
    EXPECT_FALSE(loaded.ShowExpectedValues);
    EXPECT_FALSE(loaded.LeaveLastHand);
    EXPECT_FALSE(fs::exists(Master()));
}

TEST_F(GameOptionsFiles, OpenIsRememberedButSaveAsIsNot) {
    WriteText(Data("Slow.OPT"), "[Options]\r\nDealSpeed=Slow\r\nNumDecks=5\r\n");
    ScriptedChooser chooser;
    // Answers are used one per request in order. Once they run out, the chooser acts as cancelled,
    // which is how the last Open fails.
    chooser.Answers = {Data("Slow.OPT").string(), Data("Copy.OPT").string()};
    EXPECT_TRUE(options.OpenGameOptions(chooser));
    EXPECT_EQ(chooser.Requests[0].DialogTitle, "Open Game Options");
    EXPECT_EQ(chooser.Requests[0].Filter, "*.OPT");
    // Slow.OPT stores 5 decks, read as 4 by the deck rule, and its speed gives a 1000 medium
    // pause.
    EXPECT_EQ(options.Values().NumDecks, 4);
    EXPECT_EQ(options.Values().MediumPause, 1000);
    // Open records the file in the master's GameOptions key, relative to the program folder.
    EXPECT_EQ(CIniManager(Master()).GetSetting("Options", "GameOptions"), "\\DATA\\Slow.OPT");

    // Save As runs the callback to take the dialog's values, writes them to the chosen file and
    // makes that file current, but leaves the master's GameOptions key pointing at Slow.OPT.
    EXPECT_TRUE(options.SaveGameOptions(chooser, [&] { Set(&GameOptionValues::NumDecks, 8); }));
    EXPECT_EQ(chooser.Requests[1].DialogTitle, "Save Game Options");
    EXPECT_EQ(chooser.Requests[1].DialogMode, FileDialogMode::Save);
    EXPECT_EQ(options.File(), Data("Copy.OPT").string());
    EXPECT_EQ(CIniManager(Data("Copy.OPT")).GetSetting("Options", "NumDecks"), "8");
    EXPECT_EQ(CIniManager(Master()).GetSetting("Options", "GameOptions"), "\\DATA\\Slow.OPT");

    EXPECT_FALSE(options.OpenGameOptions(chooser));  // cancelled
    // A cancelled Open clears the current file.
    EXPECT_TRUE(options.File().empty());
}

TEST_F(GameOptionsFiles, AFailedSaveAsLeavesTheCurrentFileAsItWas) {
    WriteText(Data("Slow.OPT"), "[Options]\r\nDealSpeed=Slow\r\n");
    options.SetFile(Data("Slow.OPT").string());
    ScriptedChooser chooser;
    chooser.Answers = {Data("Copy.OPT").string()};
    {
        // While this object lives, writes can't grow any file. The braces end the limit before the
        // checks below.
        const test::FileSizeLimit full(0);
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(
            options.SaveGameOptions(chooser, [&] { Set(&GameOptionValues::DealSpeed, "Fast"); }));
    }
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::FileWrite));
    EXPECT_FALSE(fs::exists(Data("Copy.OPT")));
    // After the failed write there is no Copy.OPT, the current file is still Slow.OPT, and
    // reloading gives "Slow", so the callback's "Fast" was not stored.
    EXPECT_EQ(options.File(), Data("Slow.OPT").string());
    EXPECT_TRUE(options.LoadValues());
    EXPECT_EQ(options.Values().DealSpeed, "Slow");
}

// The lower-case "sounds" folder is found, the "*.Mid" pattern matches either case, and the folder
// named folder.mid, the hidden file and the .wav file are skipped. Results come back in name
// order, replace the stale in-force list, and match FindMusicTracks.
TEST_F(GameOptionsFiles, LoadListFindsTheVisibleTracksOfTheSoundsFolder) {
    EXPECT_TRUE(options.LoadList().empty());  // no Sounds folder
    const fs::path sounds = t.folder.Path() / "sounds";
    fs::create_directories(sounds / "folder.mid");
    for (const char* name : {"b.MID", "a.mid", ".hidden.mid", "win.wav"})
        WriteText(sounds / name, "x");
    GameOptionsInForce stale;
    stale.MusicTracks = {"stale"};
    GameOptions listed(t.game, stale);
    const std::vector<std::string> tracks = listed.LoadList("*.Mid");
    EXPECT_EQ(tracks,
              (std::vector<std::string>{(sounds / "a.mid").string(), (sounds / "b.MID").string()}));
    EXPECT_EQ(listed.InForce().MusicTracks, tracks);
    EXPECT_EQ(FindMusicTracks(t.game, "*.Mid"), tracks);
}

}  // namespace
}  // namespace dravik
