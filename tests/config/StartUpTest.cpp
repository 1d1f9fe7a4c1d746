/*
 * Tests LoadRulesAndOptions, which reads the master DVK.DAT and the files it names into a Game's
 * settings, strategy tables, shoe count tags and money. It returns a LoadedSettings with an
 * optional training caption and screen colours. The fixture writes strategy files and master keys
 * into a TestGame, and Load runs the loader and keeps its result. Cases cover a first start with
 * no master file, a counting system kept from a previous run, training without a strategy, bad
 * values reported one by one, and binding the current player.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>

#include "config/StartUp.h"
#include "ports/TrainingDisplay.h"
#include "support/FakePorts.h"
#include "training/StrategyTables.h"

namespace dravik::test {
namespace {

using Colors = std::array<std::optional<std::int32_t>, 3>;

// StrategyTables::Use needs a training display; this one ignores both calls.
class NoCaption : public TrainingDisplay {
  public:
    void UpdateTrainingMode(const std::string&) override {}
    void SetErrorLabel(const std::string&) override {}
};

class StartUpTest : public ::testing::Test {
  protected:
    // A first start trains with "Single Deck.DVS" when it exists; here its first hard cell holds
    // "H".
    void ShipStrategy() { WriteStrategy("Single Deck.DVS", "H"); }
    // A strategy file whose first hard cell holds `code`.
    void WriteStrategy(const std::string& name, const std::string& code) {
        std::ofstream(t.game.DataFolder() / name) << "[Hard]\r\n1=" << code << "\r\n";
    }
    void Master(const std::string& section, const std::string& key, const std::string& value) {
        // Writes straight into the master ini, so the next Load reads it.
        t.game.Settings().MasterIni().SaveSetting(section, key, value);
    }
    // Load may run more than once in a test; each run replaces `loaded`.
    void Load() { loaded = LoadRulesAndOptions(t.game); }

    TestGame t;
    LoadedSettings loaded;
};

// With only the shipped strategy present, training starts with it and every option takes its
// default.
TEST_F(StartUpTest, FirstStartWithTheShippedStrategyTrainsWithIt) {
    ShipStrategy();
    Load();
    const Game& g = t.game;
    EXPECT_TRUE(g.Settings().Master().TrainingMode);
    EXPECT_EQ(g.Settings().BasicStrategy(), (g.DataFolder() / "Single Deck.DVS").string());
    EXPECT_EQ(g.Strategy().HardTable()[1], "H") << "the strategy's tables are loaded";
    EXPECT_EQ(loaded.TrainingCaption, "Basic");
    EXPECT_EQ(g.Settings().Options().NumDecks, 1);
    EXPECT_EQ(g.Settings().Options().DealSpeed, "Fast");
    EXPECT_EQ(g.Settings().Options().TableMin, 5);
    EXPECT_EQ(g.Settings().Options().TableMax, 10000);
    EXPECT_EQ(g.Settings().Options().BetIncrement, 5);
    EXPECT_EQ(g.Settings().Options().LongPause, 500);
    EXPECT_TRUE(g.Settings().Hints().Tours && g.Settings().Hints().Colors &&
                g.Settings().Hints().Resolution && g.Settings().Hints().NoSoundCard &&
                g.Settings().Hints().NoCurrentPlayer);
    // No player is bound by default.
    EXPECT_FALSE(g.Money().HasPlayer());
    EXPECT_EQ(loaded.ScreenColors, (Colors{65535, 65535, 65535}));
    EXPECT_EQ(g.Settings().Rules().Sidebet, 1);
    EXPECT_TRUE(t.presenter.Errors.empty());
    EXPECT_FALSE(std::filesystem::exists(g.DataFolder() / "DVK.DAT"));  // nothing is written
}

TEST_F(StartUpTest, FirstStartWithoutTheStrategyDoesNotTrain) {
    Load();
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
    EXPECT_EQ(t.game.Settings().BasicStrategy(), "");
    EXPECT_EQ(t.game.Strategy().HardTable()[1], "") << "no strategy was loaded";
    EXPECT_FALSE(loaded.TrainingCaption.has_value());
    EXPECT_TRUE(t.presenter.Errors.empty());
}

// Trace: StartCount=-2 sets both the initial and the running count to -2, and the tags give card 2
// +1 and card 10 -1.
TEST_F(StartUpTest, TheCountingSystemOfTheLastRunIsTakenIntoUse) {
    std::ofstream(t.game.DataFolder() / "Hi-Lo.DVC")
        << "[System]\r\nStartCount=-2\r\n2=1\r\n10=-1\r\n1=-1\r\n";
    Master("Options", "CountingMode", "True");
    Master("Options", "CountingSystem", "\\DATA\\Hi-Lo.DVC");
    Load();
    EXPECT_TRUE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(t.game.Shoe().InitialCount(), -2);
    EXPECT_EQ(t.game.Shoe().RunningCount(), -2);
    EXPECT_EQ(t.game.Shoe().CountTags()[2], 1);
    EXPECT_EQ(t.game.Shoe().CountTags()[10], -1);
    EXPECT_EQ(loaded.TrainingCaption, "Counting");
    EXPECT_TRUE(t.presenter.Errors.empty());

    // A system that is gone turns counting off and leaves the caption alone.
    std::filesystem::remove(t.game.DataFolder() / "Hi-Lo.DVC");
    // With the file removed and the key emptied, the second load finds no system.
    Master("Options", "CountingSystem", "");
    Load();
    EXPECT_FALSE(t.game.Settings().Master().CountingMode);
    EXPECT_FALSE(loaded.TrainingCaption.has_value());
}

// Without training the strategy file is not loaded, so none is in force: not the one the
// master file names (Stop Using leaves it there), nor the shipped one by default. Use must then
// ask for one to be opened rather than record a file for tables never read from it.
TEST_F(StartUpTest, WithoutTrainingNoStrategyIsInForce) {
    ShipStrategy();
    WriteStrategy("Mine.DVS", "Dh");
    // Training off leaves no strategy in force, whether the master names none or names Mine.DVS.
    for (const char* named : {"", "\\DATA\\Mine.DVS"}) {
        SCOPED_TRACE(named);
        // The key is deleted on each round, so the empty-name round starts without it.
        t.game.Settings().MasterIni().DeleteSetting("Options", "BasicStrategy");
        // For the empty string *named is the terminating zero, so only the second round writes the
        // key.
        if (*named)
            Master("Options", "BasicStrategy", named);
        Master("Options", "TrainingMode", "False");
        Load();
        EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
        EXPECT_EQ(t.game.Settings().BasicStrategy(), "");
        EXPECT_EQ(t.game.Strategy().HardTable()[1], "") << "no strategy was loaded";
    }
    t.game.Settings().MasterIni().DeleteSetting("Options", "BasicStrategy");
    NoCaption caption;
    // Use refuses with a message asking for a strategy and leaves both master keys as they were.
    EXPECT_FALSE(StrategyTables(t.game).Use(caption));
    EXPECT_EQ(t.presenter.Messages.back().Text,
              "You must Open a Basic Strategy or Save the current Strategy before you can enter "
              "Training Mode.");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "BasicStrategy"), "");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "TrainingMode"), "False");
}

TEST_F(StartUpTest, StrategyPathWithoutAnExtensionTurnsTrainingOff) {
    Master("Options", "TrainingMode", "True");
    // The path has no extension, so the strategy is not taken and training goes off even though
    // the key asks for it.
    Master("Options", "BasicStrategy", "\\DATA\\Strategy");
    Load();
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
}

// With GameOptions empty, options and rules come from the master's own sections. The stored 5
// decks comes out as 4, and DealSpeed Slow as a LongPause of 2000, so values are not copied as
// they stand.
TEST_F(StartUpTest, EmptyGameOptionsReadTheMastersOwnSection) {
    Master("Options", "GameOptions", "");
    Master("Options", "NumDecks", "5");
    Master("Options", "DealSpeed", "Slow");
    Master("House Rules", "HitSoft17", "1");
    Master("House Rules", "SideBet", "3");
    Load();
    EXPECT_EQ(t.game.Settings().Options().NumDecks, 4);
    EXPECT_EQ(t.game.Settings().Options().LongPause, 2000);
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 1);
    EXPECT_EQ(t.game.Settings().Rules().Sidebet, 3);
}

// "None" leaves no player bound; any other name binds the .GAM of that name in the data folder.
TEST_F(StartUpTest, CurrentPlayerIsBoundUnlessNone) {
    Master("CurrentGambler", "CurrentGambler", "None");
    Load();
    EXPECT_FALSE(t.game.Money().HasPlayer());

    Master("CurrentGambler", "CurrentGambler", "Ann Lee");
    Load();
    ASSERT_TRUE(t.game.Money().HasPlayer());
    EXPECT_EQ(t.game.Money().PlayerIni()->Path(), t.game.DataFolder() / "Ann Lee.GAM");
}

// Four values are bad: the TrainingMode text, TableMin "ten", a HouseRules path out of the data
// folder, and a player name climbing out of it. TableMax 250 is good and is taken.
TEST_F(StartUpTest, BadValuesAreReportedAndCostOnlyThemselves) {
    ShipStrategy();
    // Training is set off first, so the kept value can be told apart from one read from the file.
    t.game.Settings().SetTrainingMode(false);
    Master("Options", "TrainingMode", "yes");  // not a Boolean text
    Master("Options", "TableMin", "ten");
    Master("Options", "TableMax", "250");
    Master("Options", "HouseRules", "..\\..\\elsewhere\\Rules.HRL");
    Master("CurrentGambler", "CurrentGambler", "..\\Ann");
    Load();
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);  // kept its previous value
    EXPECT_EQ(t.game.Settings().Options().TableMin, 5);
    EXPECT_EQ(t.game.Settings().Options().TableMax, 250);
    EXPECT_EQ(t.game.Settings().HouseRules(), "");
    EXPECT_FALSE(t.game.Money().HasPlayer());
    ASSERT_EQ(t.presenter.Errors.size(), 4u);
    for (const RecordedError& error : t.presenter.Errors)
        EXPECT_EQ(error.Context, "theGame.LoadRulesAndOptions");
}

TEST_F(StartUpTest, EachKeyIsReadOnItsOwn) {
    ShipStrategy();
    WriteStrategy("Mine.DVS", "Dh");
    // Training is set on first, so the unreadable key keeps it on and the named Mine.DVS loads.
    t.game.Settings().SetTrainingMode(true);
    Master("Options", "TrainingMode", "yes");  // unreadable, but the strategy is not
    Master("Options", "BasicStrategy", "\\DATA\\Mine.DVS");
    Master("Options", "ColorStatus", "255");
    Master("Options", "ColorBet", "green");  // unreadable: only this colour keeps its value
    Master("Options", "ColorHandCount", "65280");
    Load();
    EXPECT_EQ(t.game.Settings().BasicStrategy(), (t.game.DataFolder() / "Mine.DVS").string());
    EXPECT_EQ(t.game.Strategy().HardTable()[1], "Dh") << "the strategy's tables are loaded";
    EXPECT_TRUE(t.game.Settings().Master().TrainingMode);
    EXPECT_EQ(loaded.ScreenColors, (Colors{255, std::nullopt, 65280}));
    // Two errors: the TrainingMode text and the ColorBet colour.
    ASSERT_EQ(t.presenter.Errors.size(), 2u);
}

}  // namespace
}  // namespace dravik::test
