/*
 * Tests the startup checks. DisplayChecks decides from ScreenFacts whether the table fits and
 * shows one Attention box if not. CenterTableWindow places the table window, moving it right on
 * narrow screens to leave room for the guide. ShowStartupHints switches sounds and music off
 * without a sound device and shows the enabled optional hints, using the presenter's "optional "
 * log lines. The last field of each ScreenFacts tells whether a sound device is present.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "config/StartupChecks.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"

namespace dravik {
namespace {

struct DisplayCase {
    const char* Name;
    ScreenFacts Screen;
    bool Runs;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << c.Name;
}

class DisplayChecksTest : public ::testing::TestWithParam<DisplayCase> {};

// The table needs 800 x 600; a scaled desktop and a shallow colour depth never stop it.
TEST_P(DisplayChecksTest, RunsOnlyWhereTheTableFits) {
    const DisplayCase& c = GetParam();
    test::EventLog log;
    test::FakePresenter messages(log);
    // A failing screen must produce exactly one logged box and nothing else; a passing one logs
    // nothing.
    EXPECT_EQ(DisplayChecks(c.Screen, messages), c.Runs);
    if (c.Runs) {
        EXPECT_TRUE(log.Events().empty());
    } else {
        ASSERT_EQ(log.Events().size(), 1u);
        EXPECT_EQ(log.Events().front(),
                  "box Attention|Sorry, Dravik requires a minimum 800 X 600 Screen Size.\r\n"
                  "The game is best enjoyed at 1024 X 768 or larger.");
    }
}

// The boundaries: exactly 800 x 600 runs, while 799 wide or 599 high stops. A 144 scaling or a
// depth of 16 or 8 still runs.
INSTANTIATE_TEST_SUITE_P(
    Screens, DisplayChecksTest,
    ::testing::Values(DisplayCase{"Exactly800x600", {800, 600, 24, 96.0, true}, true},
                      DisplayCase{"Narrow799", {799, 1024, 24, 96.0, true}, false},
                      DisplayCase{"Low599", {1280, 599, 24, 96.0, true}, false},
                      DisplayCase{"LargeFontsStillRun", {1920, 1080, 24, 144.0, true}, true},
                      DisplayCase{"SixteenBitRuns", {1024, 768, 16, 96.0, true}, true},
                      DisplayCase{"EightBitRuns", {1024, 768, 8, 96.0, true}, true}),
    [](const ::testing::TestParamInfo<DisplayCase>& tested) { return tested.param.Name; });

TEST(CenterTableWindow, CentresAndLeavesTheGuideRoomOnNarrowScreens) {
    // 1024 x 768: centred, no shift.
    WindowPlace wide = CenterTableWindow({1024, 768, 16, 96.0, true}, 660, 480, 192);
    EXPECT_EQ(wide.Left, (1024 - 660) / 2);
    EXPECT_EQ(wide.Top, (768 - 480) / 2);
    // 800 x 600 and 900 (the last width shifted): half the guide's width to the right.
    WindowPlace narrow = CenterTableWindow({800, 600, 24, 96.0, true}, 660, 480, 192);
    // Trace: (800 - 660) / 2 = 70, plus half of the 192 guide width, 96, gives 166; (600 - 480) /
    // 2 = 60.
    EXPECT_EQ(narrow.Left, (800 - 660) / 2 + 96);
    EXPECT_EQ(narrow.Top, 60);
    EXPECT_EQ(CenterTableWindow({900, 700, 24, 96.0, true}, 660, 480, 192).Left, 120 + 96);
    // At 901, (901 - 660) / 2 = 120 in integer division with no shift, so 900 is the widest screen
    // that is shifted.
    EXPECT_EQ(CenterTableWindow({901, 700, 24, 96.0, true}, 660, 480, 192).Left, 120);
}

class StartupHintsTest : public ::testing::Test {
  protected:
    StartupHintsTest() {
        Ports ports;
        ports.Messages = &messages;
        game.Connect(ports);
    }
    std::vector<std::string> Hints() const { return log.Matching("optional "); }

    test::TempProgramFolder folder;
    test::EventLog log;
    test::FakePresenter messages{log};
    // Members are built in declaration order, so the folder and presenter exist before the Game
    // uses the folder's path.
    Game game{folder.Path(), {}};
};

TEST_F(StartupHintsTest, WithoutASoundDeviceSoundsAndMusicGoOffAndTheHintShows) {
    // Sounds and music are turned on first, so switching them off can be seen.
    SetOption(game, &GameOptionValues::Sounds, true);
    SetOption(game, &GameOptionValues::Music, true);
    // The tour hint is off, so the sound hint is the only one expected.
    SetHint(game, &OptionalMessages::Tours, false);
    ShowStartupHints(game, {1024, 768, 24, 96.0, false}, true);
    EXPECT_FALSE(game.Settings().Options().Sounds);
    EXPECT_FALSE(game.Settings().Options().Music);
    ASSERT_EQ(Hints().size(), 1u);
    EXPECT_EQ(Hints().front(),
              "optional 4 It appears your system has no sound output available. \r\n"
              "The Dravik Wizard actually Speaks when a sound output is available. \r\n"
              "Without one you will not hear Game Sounds, Music or Speech. ");
}

TEST_F(StartupHintsTest, HintsSwitchedOffStaySilentButSoundStillGoesOff) {
    // Both hints are off, yet sound and music still go off.
    SetHint(game, &OptionalMessages::Tours, false);
    SetHint(game, &OptionalMessages::NoSoundCard, false);
    ShowStartupHints(game, {1024, 768, 24, 96.0, false}, true);
    EXPECT_TRUE(Hints().empty());
    EXPECT_FALSE(game.Settings().Options().Sounds);
    EXPECT_FALSE(game.Settings().Options().Music);
}

TEST_F(StartupHintsTest, WithASoundDeviceOnlyTheTourOfferShowsAndNotDuringATour) {
    SetOption(game, &GameOptionValues::Sounds, true);
    SetOption(game, &GameOptionValues::Music, true);
    ShowStartupHints(game, {1024, 768, 24, 96.0, true}, true);
    EXPECT_TRUE(game.Settings().Options().Sounds);
    EXPECT_TRUE(game.Settings().Options().Music);
    ASSERT_EQ(Hints().size(), 1u);
    EXPECT_EQ(Hints().front(),
              "optional 1 To get you started, an animated, speaking Wizard can take you on a Tour "
              "of the Game.  Getting Started, Basic Strategy and Card Counting Tours are "
              "available from the Training menu.  You can take a Tour now or anytime in the "
              "future.  ");

    // Take empties the log, so the next check sees only the second call's hints.
    log.Take();
    // With a tour running, the tour offer is not shown.
    ShowStartupHints(game, {1024, 768, 24, 96.0, true}, false);  // a tour runs
    EXPECT_TRUE(Hints().empty());
}

}  // namespace
}  // namespace dravik
