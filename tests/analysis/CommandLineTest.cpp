/*
 * Checks ParseCommandLine, which turns an argument list into a CommandLine holding the game Rules,
 * the strategy file name and a help flag. With no arguments it gives the default Rules. Each
 * option sets one field of Rules, and anything that cannot be played, or that contradicts itself,
 * throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "analyze/Options.h"

namespace dravik::analysis {
namespace {

TEST(CommandLine, WithoutOptionsTheDefaultGame) {
    const CommandLine line = ParseCommandLine({});
    // Comparing whole Rules values means every field, not only the ones the options touch, must
    // match the default.
    EXPECT_EQ(line.GameRules, Rules{});
    EXPECT_TRUE(line.DvsFile.empty());
    EXPECT_FALSE(line.Help);
}

TEST(CommandLine, EachOptionSwitchesItsRule) {
    // All the options in one call, so the test also shows that later options do not undo earlier
    // ones; "--ls" is the surrender switch that is taken, while "--surrender" is refused below.
    const CommandLine line = ParseCommandLine(
        {"--decks", "6", "--h17", "--das", "--ls", "--rsa", "--hands", "3", "--double", "10-11",
         "--peek-ace-only", "--draw-split-aces", "--dvs", "Mine.DVS"});
    Rules expected;
    expected.Decks = 6;
    expected.HitSoft17 = true;
    expected.DoubleAfterSplit = true;
    expected.Surrender = true;
    expected.ResplitAces = true;
    expected.MaxHands = 3;
    expected.Double = DoubleRule::TenOrEleven;
    expected.DealerPeeks = Peek::AceOnly;
    expected.DrawToSplitAces = true;
    EXPECT_EQ(line.GameRules, expected);
    EXPECT_EQ(line.DvsFile, "Mine.DVS");
}

TEST(CommandLine, RefusesWhatCannotBePlayed) {
    // Each list is parsed alone: decks outside 1 to 8 or with trailing text, a value missing, zero
    // hands, a doubling range that is not offered, an unknown flag, the two peek flags in either
    // order, and an empty strategy file name.
    const std::vector<std::vector<std::string>> wrong = {
        {"--decks", "0"},
        {"--decks", "9"},
        {"--decks", "6x"},
        {"--decks"},
        {"--hands", "0"},
        {"--double", "8-11"},
        {"--surrender"},
        {"--no-peek", "--peek-ace-only"},
        {"--peek-ace-only", "--no-peek"},
        {"--dvs", ""},
    };
    for (const auto& arguments : wrong) {
        // The arguments are joined into one text so that a failure names the list that was taken.
        std::string shown;
        for (const auto& a : arguments)
            shown += a + " ";
        EXPECT_THROW(ParseCommandLine(arguments), std::invalid_argument) << shown;
    }
    // Saying the same thing twice is not a contradiction.
    EXPECT_EQ(ParseCommandLine({"--no-peek", "--no-peek"}).GameRules.DealerPeeks, Peek::Never);
}

}  // namespace
}  // namespace dravik::analysis
