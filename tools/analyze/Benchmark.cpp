// Times the whole analysis (dealer finals, every hand, the strategy and the round's value) for
// the usual shoe sizes. Not a test: it prints the figures for a person to read. The processor
// time is the one to compare with the goals: the machine may be busy with other work.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "analysis/Analyzer.h"

namespace {

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main() {
    using namespace dravik::analysis;
    std::printf("Whole analysis: 3:2, S17, double any two, DAS, splits to 4 hands, peek\n");
    for (int decks : {1, 2, 6, 8}) {
        Rules rules;
        rules.Decks = decks;
        rules.DoubleAfterSplit = true;
        const double cpuStart = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const GameAnalysis analysis = AnalyzeGame(rules);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        const double cpu = ProcessorSeconds() - cpuStart;
        std::printf("%d deck%s: %.3f s processor, %.3f s wall clock  (EV %.3f%%)\n", decks,
                    decks == 1 ? " " : "s", cpu, wall.count(), analysis.ExpectedValue * 100);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    return 0;
}
