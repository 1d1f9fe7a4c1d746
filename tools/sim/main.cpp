// dravik-sim: plays rounds with a strategy, a count and a bet ramp, and prints what they earn
// and risk; or finds the index plays for the rules.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "SimOptions.h"
#include "analysis/IndexFile.h"
#include "analysis/Simulator.h"
#include "analysis/StrategyFile.h"
#include "analysis/TableRules.h"
#include "config/IniManager.h"
#include "counting/CountingSystem.h"
#include "training/StrategyTables.h"

namespace {

using namespace dravik::analysis;

std::string About(const SimCommandLine& line) {
    std::string about = std::to_string(line.GameRules.Decks);
    about += line.GameRules.Decks == 1 ? " deck" : " decks";
    about += line.GameRules.HitSoft17 ? ", H17" : ", S17";
    if (line.GameRules.DoubleAfterSplit) {
        about += ", DAS";
    }
    if (line.GameRules.Surrender) {
        about += ", LS";
    }
    about += ", count ";
    about += line.CountFile.empty() ? std::string("Hi-Lo") : line.CountFile;
    about += line.Method == TrueCountMethod::Exact ? ", exact true count"
                                                   : ", true count by the decks estimate";
    return about;
}

void PrintResult(const SimulationSetup& setup, const SimulationResult& r) {
    const double perHour = setup.RoundsPerHour;
    std::printf("Rounds: %llu\n", static_cast<unsigned long long>(r.Rounds));
    std::printf("Average initial bet: %.3f units\n", r.AverageBet());
    std::printf("EV per round: %.5f units (%.3f%% of the average initial bet)\n", r.ExpectedValue(),
                r.ExpectedValuePerBet() * 100);
    std::printf("Standard deviation per round: %.4f units\n", r.StandardDeviation());
    std::printf("Standard error of the EV: %.5f units (%.4f%% of the average bet)\n",
                r.StandardError(),
                r.AverageBet() > 0 ? r.StandardError() / r.AverageBet() * 100 : 0);
    std::printf("Win rate: %.3f units per 100 rounds; %.2f units an hour at %.0f rounds an hour\n",
                r.WinRatePer100(), r.ExpectedValue() * perHour, perHour);
    std::printf("Hourly standard deviation: %.2f units\n",
                r.StandardDeviation() * std::sqrt(perHour));
    if (std::isfinite(r.N0())) {
        std::printf("N0: %.0f rounds (%.0f hours)\n", r.N0(), r.N0() / perHour);
    } else {
        std::printf("N0: none (no edge)\n");
    }
    std::printf("Risk of ruin of %.0f units (formula): %.4f%%\n", setup.Bankroll,
                r.RiskOfRuin(setup.Bankroll) * 100);
    std::printf("Ruined within %d rounds (%llu simulated paths): %.4f%%\n", r.PathRounds,
                static_cast<unsigned long long>(r.Paths), r.SimulatedRuin() * 100);
    std::printf("True count   rounds      share    EV per bet\n");
    for (int i = 0; i < TrueCountBins; ++i) {
        const TrueCountBin& bin = r.ByTrueCount[static_cast<std::size_t>(i)];
        if (bin.Rounds == 0) {
            continue;
        }
        std::printf("%+4d%s %12llu %9.3f%% %+10.3f%%\n", i + MinTrueCount,
                    i == 0                   ? "-"
                    : i == TrueCountBins - 1 ? "+"
                                             : " ",
                    static_cast<unsigned long long>(bin.Rounds),
                    100.0 * static_cast<double>(bin.Rounds) / static_cast<double>(r.Rounds),
                    bin.Bets > 0 ? bin.Won / bin.Bets * 100 : 0);
    }
}

// Reads the files named on the command line into the setup and tries the files that will be
// written. The files must be ours: anything else is a misuse, like a wrong option, and throws
// before anything is played or written.
void ReadNamedFiles(const SimCommandLine& line, SimulationSetup& setup) {
    auto named = [](const char* option, const std::string& file, auto read) {
        try {
            return read(file);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(option) + ": " + e.what());
        }
    };
    if (!line.StrategyFile.empty()) {
        const dravik::StrategyFileCells cells =
            named("--strategy", line.StrategyFile, dravik::ReadStrategyFileStrict);
        setup.Strategy = StrategyFromCells(cells.Hard, cells.Soft, cells.Pairs);
    }
    if (!line.CountFile.empty()) {
        const dravik::CountingValues values =
            named("--count", line.CountFile, dravik::ReadCountingFileStrict);
        setup.Count = CountFromTags(values.Tags, values.StartCount);
    }
    if (!line.IndexFile.empty()) {
        setup.Indexes = named("--indexes", line.IndexFile, ReadIndexFileStrict);
    }
    // What will be written is tried first: a run of minutes must not end in a file it
    // cannot save.
    for (const auto& [option, file] :
         {std::pair{"--dvs", line.DvsFile}, std::pair{"--find-indexes", line.FindIndexesFile}}) {
        if (!file.empty()) {
            named(option, file, [](const std::string& path) {
                dravik::CheckReplaceable(path);
                return 0;
            });
        }
    }
}

// The rest of the setup from the command line; without a strategy file the exact engine's
// strategy is played (and written where --dvs asks).
void CompleteSetup(const SimCommandLine& line, SimulationSetup& setup) {
    setup.GameRules = line.GameRules;
    setup.GameRules.Insurance = !line.NoInsurance;
    setup.GameRules.SplitBase =
        line.SplitBase == 2 ? dravik::rules::SplitBy::Name : dravik::rules::SplitBy::Value;
    setup.ShufflePoint = line.ShufflePoint;
    if (line.StrategyFile.empty()) {
        const GameAnalysis exact = AnalyzeGame(line.GameRules);
        setup.Strategy = exact.Strategy;
        if (!line.DvsFile.empty()) {
            WriteStrategyFile(line.DvsFile, exact.Strategy);
        }
    }
    if (line.CountFile.empty()) {
        setup.Count = HiLoTags();
    }
    setup.Method = line.Method;
    setup.Ramp = line.Ramp;
    if (line.PublishedIndexes) {
        setup.Indexes = PublishedIndexPlays();
    }
    setup.Rounds = line.Rounds;
    setup.Seed = line.Seed;
    setup.Threads = line.Threads;
    setup.PathRounds = line.PathRounds;
    setup.Bankroll = line.Bankroll;
    setup.RoundsPerHour = line.RoundsPerHour;
}

// --find-indexes: the published index plays found again by simulation, printed beside the
// published figures and written to the file.
void FindAndWriteIndexes(const SimCommandLine& line, const SimulationSetup& setup) {
    SimulationSetup basic = setup;
    basic.Indexes.clear();
    const auto estimates = FindIndexes(basic, PublishedIndexPlays(), line.Samples);
    std::vector<IndexPlay> found;
    std::printf("Index play              published  found  (gain crosses zero at)\n");
    for (const IndexEstimate& e : estimates) {
        std::printf("%-24s %+6d", e.Play.Name.c_str(), [&] {
            for (const IndexPlay& p : PublishedIndexPlays()) {
                if (p.Name == e.Play.Name) {
                    return p.Index;
                }
            }
            return 0;
        }());
        if (e.Found) {
            std::printf("  %+5d  (%+.2f)\n", e.Index, e.Crossing);
            found.push_back(e.Play);
        } else {
            std::printf("  none within the counts seen\n");
        }
    }
    WriteIndexFile(line.FindIndexesFile, found, About(line));
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails, and is reported and cleaned up, as on a full
    // disk, instead of the system ending the tool in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    SimCommandLine line;
    try {
        line = ParseSimCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dravik-sim: %s\n%s", e.what(), SimUsageText());
        return 2;
    }
    if (line.Help) {
        std::fputs(SimUsageText(), stdout);
        return 0;
    }
    SimulationSetup setup;
    try {
        ReadNamedFiles(line, setup);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dravik-sim: %s\n", e.what());
        return 2;
    }
    try {
        CompleteSetup(line, setup);
        if (!line.FindIndexesFile.empty()) {
            FindAndWriteIndexes(line, setup);
            return 0;
        }
        const SimulationResult result = Simulate(setup);
        PrintResult(setup, result);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dravik-sim: %s\n", e.what());
        return 1;
    }
}
