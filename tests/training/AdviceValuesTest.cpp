#include "training/AdviceValues.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace dravik {
namespace {

// The dealer's chance of busting, drawing to hard or soft 17 and standing there (stands on
// soft 17), from `shoe` (index 1 ace to 10), counted over every order of draws.
double DealerBusts(std::array<int, 11>& shoe, int hard, bool ace) {
    if (hard > 21)
        return 1;
    const int total = ace && hard + 10 <= 21 ? hard + 10 : hard;
    if (total >= 17)
        return 0;
    int left = 0;
    for (int rank = 1; rank <= 10; ++rank)
        left += shoe[static_cast<std::size_t>(rank)];
    double bust = 0;
    for (int rank = 1; rank <= 10; ++rank) {
        int& count = shoe[static_cast<std::size_t>(rank)];
        if (count == 0)
            continue;
        const double p = static_cast<double>(count) / left;
        --count;
        bust += p * DealerBusts(shoe, hard + rank, ace || rank == 1);
        ++count;
    }
    return bust;
}

// Standing on 16 (a ten and a six) against a ten in one deck, the dealer having peeked: the
// hand wins exactly when the dealer busts, and the hole card is known to be no ace.
double StandOnSixteenAgainstTen() {
    std::array<int, 11> shoe{0, 4, 4, 4, 4, 4, 3, 4, 4, 4, 16};
    shoe[10] -= 2;  // the player's ten and the dealer's ten
    int notAces = 0;
    for (int rank = 2; rank <= 10; ++rank)
        notAces += shoe[static_cast<std::size_t>(rank)];
    double bust = 0;
    for (int hole = 2; hole <= 10; ++hole) {
        int& count = shoe[static_cast<std::size_t>(hole)];
        const double p = static_cast<double>(count) / notAces;
        --count;
        bust += p * DealerBusts(shoe, 10 + hole, false);
        ++count;
    }
    return 2 * bust - 1;
}

HouseRuleValues SingleDeckRules() {
    HouseRuleValues rules;
    rules.HitSoft17 = 0;
    rules.DealerPeeks = 2;
    rules.Surrender = 2;
    rules.DoubleDown = 1;
    rules.NumSplits = 3;
    rules.SixCardPlayerWin = 0;
    rules.PlayerLosesTie = 0;
    rules.PlayerBlackJackAutoWin = 0;
    return rules;
}

PlaySituation SixteenAgainstTen() {
    PlaySituation situation;
    situation.Hand = {{"10", 10}, {"6", 6}};
    situation.UpCard = {"King", 10};
    situation.Bet = 10;
    situation.PlayerChips = 100;
    return situation;
}

TEST(AdviceValues, TheLineNamesTheRightPlayFirstInPercentOfTheBet) {
    EXPECT_EQ(ExpectedValueLine("H", -0.214, "S", -0.54), "Hit: -21.4%  Stand: -54.0% of your bet");
    EXPECT_EQ(ExpectedValueLine("D", 0.1234, "H", -0.0004), "Double: 12.3%  Hit: 0.0% of your bet");
    EXPECT_EQ(ExpectedValueLine("R", -0.5, "P", -0.6),
              "Surrender: -50.0%  Split: -60.0% of your bet");
    EXPECT_EQ(ExpectedValueLine("X", -0.5, "S", -0.6), "");
}

TEST(AdviceValues, SixteenAgainstTenIsValuedForTheRulesAndDecks) {
    const double stand = StandOnSixteenAgainstTen();
    // About -54%: a dealer with a ten up busts a little less than a quarter of the time.
    ASSERT_NEAR(stand, -0.54, 0.02);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f", stand * 100);

    AdviceValues values;
    EXPECT_EQ(values.Line(SixteenAgainstTen(), "S", "R", SingleDeckRules(), 1),
              std::string("Surrender: -50.0%  Stand: ") + percent + "% of your bet");

    // Without surrender there is nothing to value it by: no line rather than a wrong one.
    HouseRuleValues noSurrender = SingleDeckRules();
    noSurrender.Surrender = 1;
    EXPECT_EQ(values.Line(SixteenAgainstTen(), "S", "R", noSurrender, 1), "");

    // Six decks take fewer tens out of the shoe: the stand figure changes with the deck count.
    EXPECT_NE(values.Line(SixteenAgainstTen(), "S", "R", SingleDeckRules(), 6),
              std::string("Surrender: -50.0%  Stand: ") + percent + "% of your bet");
}

}  // namespace
}  // namespace dravik
