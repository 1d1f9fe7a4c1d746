#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Simulator.h"

namespace dravik::analysis {

struct SimCommandLine {
    Rules GameRules;
    std::string DvsFile;          // write the exact strategy here (as dravik-analyze does)
    std::string StrategyFile;     // play this .DVS; without it, the exact strategy for the rules
    std::string CountFile;        // count with this .DVC; without it, Hi-Lo
    std::string IndexFile;        // play these index plays
    std::string FindIndexesFile;  // find the index plays and write them here
    bool PublishedIndexes = false;
    bool NoInsurance = false;
    int SplitBase = 1;  // 2: only two ten-value cards of one name are a pair
    TrueCountMethod Method = TrueCountMethod::Estimated;
    BetRamp Ramp;
    int ShufflePoint = -2;  // -2: a third of the shoe, as the table's default
    std::uint64_t Rounds = 10'000'000;
    std::uint64_t Samples = 2'000'000;
    std::uint64_t Seed = 1;
    int Threads = 0;
    int PathRounds = 10'000;
    double Bankroll = 1000;
    double RoundsPerHour = 100;
    bool Help = false;
};

// A count written out ("1000000000") or with a power of ten ("1e9", "2.5e10"), which must come
// to a whole number from `low` to `high`. Throws std::invalid_argument naming the option.
std::uint64_t ParseQuantity(const std::string& option, const std::string& text, std::uint64_t low,
                            std::uint64_t high);

// "0:1,2:2,3:4,4:8,5:12": true count and bet, steps in rising order of the count.
BetRamp ParseRamp(const std::string& text);

// Reads dravik-sim's options: those of dravik-analyze and its own. Throws
// std::invalid_argument naming the option that is wrong.
SimCommandLine ParseSimCommandLine(const std::vector<std::string>& arguments);

const char* SimUsageText();

}  // namespace dravik::analysis
