/*
 * Checks that ParseSimCommandLine reads the simulator's options and refuses bad ones by throwing
 * std::invalid_argument. Each test runs a table of inputs under SCOPED_TRACE, so a failure names
 * the input that caused it. A case with no expected value must throw. The tests cover the round
 * and sample counts, the shuffle point and its refusal message (which depends on the deck count),
 * file options that need a name, and the split base.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/SimOptions.h"

namespace dravik::analysis {
namespace {

struct RoundsCase {
    const char* Text;
    std::optional<std::uint64_t> Rounds;  // nothing: refused
};

TEST(SimCommandLine, RoundsTakeWholeNumbersWrittenOutOrWithAPowerOfTen) {
    // A power of ten is taken only when the result is whole: 2.50e1 gives 25, but 1.25e1 is 12.5
    // and is refused. 1e11 is the largest count accepted and 1e12 is refused. Zero, signs, leading
    // spaces, hex and a bare or dangling e are refused too.
    const RoundsCase cases[] = {
        {"10000", 10'000},
        {"1e9", 1'000'000'000},
        {"1E9", 1'000'000'000},
        {"2.5e10", 25'000'000'000},
        {"2.50e1", 25},
        {"1e11", 100'000'000'000},
        {"100000000000", 100'000'000'000},
        {"1.5", std::nullopt},     // not a whole number
        {"1.25e1", std::nullopt},  // 12.5
        {"1e-3", std::nullopt},
        {"1e12", std::nullopt},  // beyond the most rounds
        {"0", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1e99999", std::nullopt},
        {"e9", std::nullopt},
        {"1e", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {" 1e9", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const RoundsCase& c : cases) {
        SCOPED_TRACE(c.Text);
        if (c.Rounds) {
            EXPECT_EQ(ParseSimCommandLine({"--rounds", c.Text}).Rounds, *c.Rounds);
        } else {
            EXPECT_THROW(ParseSimCommandLine({"--rounds", c.Text}), std::invalid_argument);
        }
    }
    // Samples accept the same exponent form as rounds.
    EXPECT_EQ(ParseSimCommandLine({"--samples", "2e6"}).Samples, 2'000'000u);
}

// The refusal says what is allowed, by the decks given wherever they stand on the line.
TEST(SimCommandLine, ShufflePointTakesMinusOneOrFewerCardsThanTheShoe) {
    struct Case {
        std::vector<std::string> Arguments;
        std::optional<int> Point;  // nothing: refused
    };
    // The default point follows the deck count: 17 with no --decks and 104 with six decks. The 300
    // case places --shuffle-point before --decks 6, so the limit must be checked after the whole
    // line is read.
    const Case cases[] = {
        {{}, 17},
        {{"--decks", "6"}, 104},
        {{"--shuffle-point", "-1"}, -1},
        {{"--shuffle-point", "0"}, 0},
        {{"--shuffle-point", "51"}, 51},
        {{"--shuffle-point", "300", "--decks", "6"}, 300},
        {{"--shuffle-point", "52"}, std::nullopt},
        {{"--shuffle-point", "-2"}, std::nullopt},
        {{"--shuffle-point", "x"}, std::nullopt},
        {{"--shuffle-point", ""}, std::nullopt},
        {{"--decks", "8", "--shuffle-point", "416"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.Arguments)
            shown += a + " ";
        SCOPED_TRACE(shown);
        if (c.Point) {
            EXPECT_EQ(ParseSimCommandLine(c.Arguments).ShufflePoint, *c.Point);
            continue;
        }
        // A try/catch is used instead of EXPECT_THROW so the message text can be compared as well.
        try {
            ParseSimCommandLine(c.Arguments);
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& e) {
            // Only the 416 case gives eight decks. Every other refused case gives no --decks, so
            // it expects the one-deck limit of 51.
            const bool eight = shown.find("--decks 8") != std::string::npos;
            EXPECT_EQ(std::string(e.what()),
                      eight ? "--shuffle-point takes -1 (a shuffle after every round) or a number "
                              "of cards from 0 to 415, fewer than the 416 of 8 decks"
                            : "--shuffle-point takes -1 (a shuffle after every round) or a number "
                              "of cards from 0 to 51, fewer than the 52 of 1 deck");
        }
    }
}

// An empty file name is refused, not taken as no file.
TEST(SimCommandLine, FileOptionsNeedAName) {
    // Each option is given an empty string and must be refused with a message that names the
    // option.
    for (const char* option : {"--strategy", "--count", "--indexes", "--find-indexes", "--dvs"}) {
        SCOPED_TRACE(option);
        try {
            ParseSimCommandLine({option, ""});
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string(option) + " needs a file name");
        }
    }
}

TEST(SimCommandLine, TensSplitByValueUnlessByName) {
    // With no options the split base is 1, and --split-by-name alone makes it 2.
    EXPECT_EQ(ParseSimCommandLine({}).SplitBase, 1);
    EXPECT_EQ(ParseSimCommandLine({"--split-by-name"}).SplitBase, 2);
}

}  // namespace
}  // namespace dravik::analysis
