#pragma once

#include <string>

#include "Game.h"

namespace dravik::test {

// The right answer to a drill hand decided apart from the play checker, from the strategy's
// cells and the house rules alone: a player's two cards `a` and `b` and the dealer's up card by
// Value (Ace 1). The letter to press, or "" when any answer is right because the cell names no
// play of its table.
std::string DrillJudge(const Game& game, int a, int b, int upCard);

}  // namespace dravik::test
