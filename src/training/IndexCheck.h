#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "analysis/Simulator.h"
#include "training/PlayCheck.h"

namespace dravik {

// The right play for this hand at this true count: the play of an index of `indexes` that
// speaks for the hand and can be made now, else `basicPlay`, the basic strategy's. A surrender
// index surrenders at its index and above and, below it, plays the hand as if surrender were
// not offered; where the basic strategy surrenders, no other index overrules it; a pair that
// is not split plays as the total it makes.
std::string IndexRightPlay(const PlaySituation& situation, const HouseRuleValues& rules,
                           const StrategyCellsView& cells,
                           const std::vector<analysis::IndexPlay>& indexes, int trueCount,
                           const std::string& basicPlay);

// "At a true count of +3 you should stand on 16 against a 10."
std::string IndexAdviceText(const PlaySituation& situation, int splitBase,
                            const std::string& rightPlay, int trueCount);

// The judgement of a play while counting: where an index play at this true count leaves the
// basic strategy, the index play is the right one and the explanation names the count.
// Nothing when no index play applies or it agrees with the basic strategy: the play is then
// judged by the basic strategy alone.
std::optional<PlayVerdict> JudgeIndexPlay(const std::string& play, const PlaySituation& situation,
                                          const HouseRuleValues& rules,
                                          const StrategyCellsView& cells, bool loggingMode,
                                          const std::vector<analysis::IndexPlay>& indexes,
                                          int trueCount);

}  // namespace dravik
