/*
 * Turns the game at the table into a SimulationSetup for the engines. It shifts the program's
 * one-based strategy cells into zero-based tables, copies the count tags or falls back to Hi-Lo,
 * and sizes trip simulations from hours and days. SetupForTable leaves the strategy empty when
 * none is in force, and FillExactStrategy afterwards fills only that case.
 */
#include "analysis/TableRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/IndexFile.h"
#include "model/Deck.h"

namespace dravik::analysis {

StrategyTables StrategyFromCells(const StrategyCells& hard, const StrategyCells& soft,
                                 const StrategyCells& pairs) {
    StrategyTables tables;
    for (std::size_t i = 0; i < 100; ++i) {
        // The source cells are numbered 1 to 100, so cell i+1 lands in slot i and index 0 of each
        // source is never read.
        tables.Hard[i] = hard[i + 1];
        tables.Soft[i] = soft[i + 1];
        tables.Pairs[i] = pairs[i + 1];
    }
    return tables;
}

CountTags CountFromTags(const std::array<std::int16_t, 11>& tags, int startCount) {
    CountTags count;
    for (std::size_t rank = 1; rank <= 10; ++rank) {
        count.Tags[rank] = tags[rank];
    }
    count.StartCount = startCount;
    return count;
}

int ShufflePointCards(const std::string& shufflePointText, int numDecks) {
    const auto setting = ShufflePointFor(shufflePointText, std::clamp(numDecks, 1, 8));
    // Deck counts are clamped to 1..8, so 12 decks act as 8. With no matching setting, a third of
    // the shoe is used: 6 decks give 52*6/3 = 104 cards.
    return setting ? setting->ShufflePoint : 52 * std::clamp(numDecks, 1, 8) / 3;
}

SimulationSetup SetupForTable(const Game& game) {
    SimulationSetup setup;
    setup.GameRules = RulesForTable(game.Settings().Rules(), game.Settings().Options().NumDecks);
    setup.ShufflePoint = ShufflePointCards(game.Settings().Options().ShufflePointText,
                                           game.Settings().Options().NumDecks);
    if (!game.Settings().BasicStrategy().empty()) {
        setup.Strategy = StrategyFromCells(game.Strategy().HardTable(), game.Strategy().SoftTable(),
                                           game.Strategy().PairTable());
    }
    if (game.Settings().Master().CountingMode) {
        setup.Count = CountFromTags(game.Shoe().CountTags(), game.Shoe().InitialCount());
        setup.Indexes = ReadIndexFile(game.DataFolder() / IndexFileName);
    } else {
        setup.Count = HiLoTags();
    }
    return setup;
}

void FillExactStrategy(SimulationSetup& setup) {
    // An empty first Hard cell is taken to mean no strategy at all, and only then is AnalyzeGame
    // run.
    if (setup.Strategy.Hard[0].empty()) {
        setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    }
}

SimulationSetup TripSimulation(const Game& game, int hours, int days, double maxBet, double stake) {
    SimulationSetup setup = SetupForTable(game);
    setup.Ramp.Steps = {{0, 1.0}};
    setup.RoundsPerHour = 100;
    const std::int64_t tripRounds =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(hours) * days * 100, 100, 10'000'000);
    setup.PathRounds = static_cast<int>(tripRounds);
    // Enough paths to show a chance of a tenth of a per cent, within a few million rounds.
    const std::int64_t paths = std::clamp<std::int64_t>(4'000'000 / tripRounds, 200, 4000);
    setup.Rounds = static_cast<std::uint64_t>(paths * tripRounds);
    // A stake of 500 at a maximum bet of 25 is a bankroll of 20 bets. A zero maximum bet gives 0.
    setup.Bankroll = maxBet > 0 ? stake / maxBet : 0;
    return setup;
}

std::string ExactEdgeLabel(double expectedValue) {
    double percent = expectedValue * 100;
    // Anything under half a hundredth of a percent prints as 0.00%.
    if (std::fabs(percent) < 0.005) {
        percent = 0;  // no "-0.00%"
    }
    char text[64];
    std::snprintf(text, sizeof text, "Exact edge for these rules: %.2f%%", percent);
    return text;
}

}  // namespace dravik::analysis
