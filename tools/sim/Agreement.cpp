// The simulator against the exact engine: flat bets, the exact engine's own strategy, no index
// plays, a fresh shoe every round. The exact engine values each round off the top of a full
// shoe, so shuffling after every round leaves out the cut card's effect on the deals, the one
// shoe-penetration effect between the two. Not a test: 100 million rounds take minutes.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/Simulator.h"

int main(int argc, char** argv) {
    using namespace dravik::analysis;
    SimulationSetup setup;
    setup.GameRules.Decks = 6;
    setup.GameRules.DoubleAfterSplit = true;
    setup.ShufflePoint = -1;
    setup.Rounds = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100'000'000ULL;
    setup.PathRounds = 1'000'000;
    const GameAnalysis exact = AnalyzeGame(setup.GameRules);
    setup.Strategy = exact.Strategy;
    const SimulationResult result = Simulate(setup);
    const double difference = result.ExpectedValue() - exact.ExpectedValue;
    const double errors = difference / result.StandardError();
    std::printf("Six decks, S17, DAS, splits to 4 hands, no surrender, a fresh shoe each round\n");
    std::printf("Exact engine: %.4f%%\n", exact.ExpectedValue * 100);
    std::printf("Simulation:   %.4f%% +- %.4f%% (one standard error, %llu rounds)\n",
                result.ExpectedValue() * 100, result.StandardError() * 100,
                static_cast<unsigned long long>(result.Rounds));
    std::printf("Difference: %.2f standard errors: %s\n", errors,
                std::fabs(errors) <= 2 ? "agree" : "DISAGREE");
    return std::fabs(errors) <= 2 ? 0 : 1;
}
