#pragma once

#include <array>
#include <cstdint>

#include "Game.h"
#include "analysis/Analyzer.h"
#include "analysis/Simulator.h"
#include "config/HouseRules.h"

namespace dravik::analysis {

// The rules for the table's house rules and deck count, as the table plays them.
using dravik::RulesForTable;

// "Exact edge for these rules: -0.40%": the player's expected value of a round in percent.
std::string ExactEdgeLabel(double expectedValue);

// The program's three tables (cells 1 to 100) as the engines number them.
StrategyTables StrategyFromCells(const StrategyCells& hard, const StrategyCells& soft,
                                 const StrategyCells& pairs);

// A counting system's tags (indexed 1 to 10) and start count.
CountTags CountFromTags(const std::array<std::int16_t, 11>& tags, int startCount);

// The cards left at which the table shuffles, for a shuffle-point text of the game options:
// -1 after every round; a text that is none of the list's gives a third of the shoe.
int ShufflePointCards(const std::string& shufflePointText, int numDecks);

// The game at the table as a simulation: its rules, decks, shuffle point, the strategy in
// force, the counting system in use (Hi-Lo with counting off), the index plays of the index
// file when counting is on, and a flat bet. With no strategy in force the strategy is left
// empty for FillExactStrategy, which takes a moment: off the window's thread.
SimulationSetup SetupForTable(const Game& game);
// Puts the exact strategy for the setup's rules in place of an empty one.
void FillExactStrategy(SimulationSetup& setup);

// A trip at the table: flat bets of the maximum bet in the game at the table, 100 rounds an
// hour, each bankroll path as long as the trip, the bankroll the stake in units of the bet.
// Its SimulatedRuin() is the chance of losing the stake on the trip.
SimulationSetup TripSimulation(const Game& game, int hours, int days, double maxBet, double stake);

// The index file beside the data files: the one the Simulation window writes and the play
// checker reads while counting is on.
inline constexpr const char* IndexFileName = "Index Plays.DVI";

}  // namespace dravik::analysis
