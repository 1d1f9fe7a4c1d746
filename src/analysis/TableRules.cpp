#include "analysis/TableRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dravik::analysis {

Rules RulesForTable(const HouseRuleValues& house, int numDecks) {
    Rules r;
    r.Decks = std::clamp(numDecks, 1, 8);
    r.HitSoft17 = house.HitSoft17 != 0;
    r.DealerPeeks = house.DealerPeeks == 0   ? Peek::Never
                    : house.DealerPeeks == 1 ? Peek::AceOnly
                                             : Peek::AceAndTen;
    r.Double = house.DoubleDown == 2   ? DoubleRule::NineToEleven
               : house.DoubleDown == 3 ? DoubleRule::TenOrEleven
                                       : DoubleRule::AnyTwo;
    r.DoubleAfterSplit = house.DoubleDownAfterSplit != 0;
    r.DoubleSoft = house.DoubleDownSoft != 0;
    r.DoubleAnyNumber = house.DoubleDownAnyNumber != 0;
    // NumSplits counts the splits, so a deal may hold one hand more.
    r.MaxHands = std::clamp<int>(house.NumSplits, 0, 4) + 1;
    r.DrawToSplitAces = house.DrawToSplitAce != 0;
    // Without drawing, the table deals each split ace its one card and ends the turn, so a
    // second ace on a split ace can never be split again.
    r.ResplitAces = house.ResplitAces != 0 && r.DrawToSplitAces;
    r.Surrender = house.Surrender == 2;
    r.SixCardWin = house.SixCardPlayerWin != 0;
    r.PlayerLosesTies = house.PlayerLosesTie != 0;
    r.BlackjackAlwaysWins = house.PlayerBlackJackAutoWin != 0;
    return r;
}

std::string ExactEdgeLabel(double expectedValue) {
    double percent = expectedValue * 100;
    if (std::fabs(percent) < 0.005) {
        percent = 0;  // no "-0.00%"
    }
    char text[64];
    std::snprintf(text, sizeof text, "Exact edge for these rules: %.2f%%", percent);
    return text;
}

}  // namespace dravik::analysis
