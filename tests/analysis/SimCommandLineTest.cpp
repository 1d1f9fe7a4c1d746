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
    EXPECT_EQ(ParseSimCommandLine({"--samples", "2e6"}).Samples, 2'000'000u);
}

TEST(SimCommandLine, TensSplitByValueUnlessByName) {
    EXPECT_EQ(ParseSimCommandLine({}).SplitBase, 1);
    EXPECT_EQ(ParseSimCommandLine({"--split-by-name"}).SplitBase, 2);
}

}  // namespace
}  // namespace dravik::analysis
