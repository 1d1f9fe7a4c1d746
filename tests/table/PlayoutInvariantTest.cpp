#include <gtest/gtest.h>

#include "Playout.h"

namespace dravik::test {
namespace {

// Tens of thousands of deals with random commands under random house rules and options,
// "LetItRide" on and off and both side bets: after every deal the player's money moved by
// exactly what the cards and the rules say, and never between deals. A million deals run
// in the separate playout_long program.
TEST(RandomPlayouts, MoveTheMoneyExactlyAsTheCardsSay) {
    const PlayoutReport report = RunPlayouts(20000, 7, false);
    EXPECT_EQ(report.Deals, 20000);
    EXPECT_EQ(report.Violations, 0);
    for (const auto& fault : report.Faults)
        ADD_FAILURE() << fault;
    // The plays the judge is about did happen, often.
    EXPECT_GT(report.Doubles, 500);
    EXPECT_GT(report.Splits, 300);
    EXPECT_GT(report.Surrenders, 300);
    EXPECT_GT(report.Insured, 50);
    EXPECT_GT(report.SideBets, 1000);
    EXPECT_GT(report.Riding, 1000);
    EXPECT_GT(report.Naturals, 200);
    EXPECT_GT(report.SixCards, 5);
}

// With a player the bank is the player file's: it follows every chip, side bets included,
// and the record adds up. Every update is written to disk, so fewer deals.
TEST(RandomPlayouts, KeepThePlayerFileWithTheMoney) {
    const PlayoutReport report = RunPlayouts(500, 11, true);
    EXPECT_EQ(report.Deals, 500);
    EXPECT_EQ(report.Violations, 0);
    for (const auto& fault : report.Faults)
        ADD_FAILURE() << fault;
    EXPECT_GT(report.SideBets, 50);
}

}  // namespace
}  // namespace dravik::test
