// dravik-analyze: the exact basic strategy and the player's expected value for a set of rules.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Options.h"
#include "analysis/Analyzer.h"
#include "analysis/StrategyFile.h"

namespace {

using dravik::analysis::CellIndex;

void PrintTable(const char* title, const std::array<std::string, 100>& cells,
                const char* const (&rows)[10]) {
    std::printf("%s\n      2   3   4   5   6   7   8   9  10   A\n", title);
    for (int row = 1; row <= 10; ++row) {
        std::printf("%-4s", rows[row - 1]);
        for (int column = 1; column <= 10; ++column) {
            std::printf("%4s", cells[CellIndex(row, column)].c_str());
        }
        std::printf("\n");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails, and is reported and cleaned up, as on a full
    // disk, instead of the system ending the tool in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    using namespace dravik::analysis;
    CommandLine line;
    try {
        line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dravik-analyze: %s\n%s", e.what(), UsageText());
        return 2;
    }
    // A command line that was understood but could not be carried out (a strategy file that
    // cannot be written) is no misuse: it gets its reason alone.
    try {
        if (line.Help) {
            std::fputs(UsageText(), stdout);
            return 0;
        }
        const GameAnalysis analysis = AnalyzeGame(line.GameRules);
        static const char* const hardRows[10] = {"17", "16", "15", "14", "13",
                                                 "12", "11", "10", "9",  "8"};
        static const char* const softRows[10] = {"AA", "AT", "A9", "A8", "A7",
                                                 "A6", "A5", "A4", "A3", "A2"};
        static const char* const pairRows[10] = {"AA", "TT", "99", "88", "77",
                                                 "66", "55", "44", "33", "22"};
        PrintTable("Hard Totals", analysis.Strategy.Hard, hardRows);
        PrintTable("Soft Totals", analysis.Strategy.Soft, softRows);
        PrintTable("Pairs", analysis.Strategy.Pairs, pairRows);
        if (!line.DvsFile.empty()) {
            WriteStrategyFile(line.DvsFile, analysis.Strategy);
        }
        std::printf("EV: %.3f%%\n", analysis.ExpectedValue * 100);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dravik-analyze: %s\n", e.what());
        return 1;
    }
}
