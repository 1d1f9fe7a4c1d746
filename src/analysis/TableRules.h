#pragma once

#include "Game.h"
#include "analysis/Analyzer.h"

namespace dravik::analysis {

// The analysis rules for the table's house rules and deck count, as the table plays them.
Rules RulesForTable(const HouseRuleValues& house, int numDecks);

// "Exact edge for these rules: -0.40%": the player's expected value of a round in percent.
std::string ExactEdgeLabel(double expectedValue);

}  // namespace dravik::analysis
