// Times the simulator in the counter's setting it is meant for: six decks, Hi-Lo, a 1-12 ramp
// and the published index plays. Not a test: it prints rounds per second for a person to read,
// on one thread and on every processor. The processor time is the one to compare with the goal
// per core: the machine may be busy with other work, which stretches the wall clock.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "analysis/Simulator.h"

namespace {

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main() {
    using namespace dravik::analysis;
    SimulationSetup setup;
    setup.GameRules.Decks = 6;
    setup.GameRules.DoubleAfterSplit = true;
    setup.GameRules.Surrender = true;
    setup.ShufflePoint = 78;  // three quarters dealt
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    setup.Count = HiLoTags();
    setup.Ramp.Steps = {{0, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 12}};
    setup.Indexes = PublishedIndexPlays();
    setup.Rounds = 20'000'000;
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    std::printf(
        "Six decks, S17, DAS, LS, 75%% dealt, Hi-Lo, ramp 1-12, Illustrious 18 and Fab 4\n");
    double single = 0;
    for (int threads : {1, static_cast<int>(processors)}) {
        setup.Threads = threads;
        const double cpuStart = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const SimulationResult result = Simulate(setup);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        const double cpu = ProcessorSeconds() - cpuStart;
        const double rate = static_cast<double>(result.Rounds) / wall.count();
        if (threads == 1) {
            single = rate;
        }
        std::printf(
            "%d thread%s: %.2f million rounds per second of wall clock (%.2f per "
            "thread), %.2f million per processor second, EV %.3f%%",
            threads, threads == 1 ? " " : "s", rate / 1e6, rate / 1e6 / threads,
            static_cast<double>(result.Rounds) / cpu / 1e6, result.ExpectedValuePerBet() * 100);
        if (threads > 1 && single > 0) {
            std::printf(", %.2f times one thread", rate / single);
        }
        std::printf("\n");
        if (processors == 1) {
            break;
        }
    }
    return 0;
}
