#pragma once

#include <memory>
#include <string>

#include "Game.h"
#include "analysis/Analyzer.h"
#include "training/PlayCheck.h"

namespace dravik {

// "Hit: -21.4%  Stand: -54.0% of your bet": the right play's expected value first, then the
// player's, in percent of the hand's bet.
std::string ExpectedValueLine(const std::string& rightPlay, double rightValue,
                              const std::string& play, double playValue);

// What the two plays of a refused decision are worth for this hand against this up card under
// the table's rules. The analysis of the last rules is kept: the rules seldom change between
// two hands, and a hand's values then come at once.
class AdviceValues {
  public:
    // The line for the player's play and the right one, or empty when one of them has no value
    // for this hand (a play the engine does not offer there, such as a split of a split hand).
    std::string Line(const PlaySituation& situation, const std::string& play,
                     const std::string& rightPlay, const HouseRuleValues& rules, int numDecks);

  private:
    analysis::Rules rules_;
    std::unique_ptr<analysis::Analyzer> analyzer_;
};

}  // namespace dravik
