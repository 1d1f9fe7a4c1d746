/*
 * Checks how UpdatePlayerStats keeps a player's "Gambler" record: which counters and side-bet
 * amounts each outcome raises, how balances and the hand count follow the table, and which sounds
 * play. It also covers paused statistics, a missing player, damaged entries, a file that cannot be
 * written and records at their limit. Each case runs on a fresh TestGame whose data folder holds
 * Joe.GAM; the fixture chooses Joe, seats him from figures written to that file, and reads results
 * back through the bank's own file handle. The saturating sums that hold a record at the 32-bit
 * limits are checked on their own at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "bank/PlayerStats.h"
#include "config/DravikError.h"
#include "model/Saturating.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"

namespace dravik::test {
namespace {

class PlayerStatsTest : public ::testing::Test {
  protected:
    // WinLoseSounds is on for every case, so a win or loss logs a "sound" event unless a test
    // turns the option off.
    PlayerStatsTest() { SetOption(t.game, &GameOptionValues::WinLoseSounds, true); }

    // Joe becomes the current player; the file returned is his, to write as a test needs.
    CIniManager UsePlayer() {
        const std::filesystem::path path = t.game.DataFolder() / "Joe.GAM";
        // The bank gets one handle and the test another on the same path, so what a test writes
        // through its own handle is read back through the bank's handle in Key.
        t.game.Money().ChoosePlayer(CIniManager(path));
        return CIniManager(path);
    }
    // The table seats Joe with the stake and balance his file holds. The file then holds other
    // figures, so a record shows the table's money only when it takes it from the table.
    void Seat(CIniManager& file, std::int32_t balance, std::int32_t stake) {
        file.SaveSettings("Gambler", {{"CurrentBalance", std::to_string(balance)},
                                      {"CurrentStake", std::to_string(stake)}});
        t.game.Money().SeatPlayer();
        file.SaveSettings("Gambler", {{"CurrentBalance", "1"}, {"CurrentStake", "1"}});
    }
    std::string Key(const char* key) const {
        // Reads through the bank's current player file, so it sees what UpdatePlayerStats wrote;
        // values come back as text and are compared as strings such as "0" or "2147483647".
        return t.game.Money().PlayerIni()->GetSetting("Gambler", key);
    }

    TestGame t;
};

// Every key a fresh record reads back after one outcome; each reads "0" unless that outcome raised
// it.
const char* const AllKeys[] = {"Hands",         "Wins",        "Losses",         "Pushes",
                               "BlackJacks",    "Surrenders",  "CurrentBalance", "CurrentStake",
                               "BalanceHigh",   "BalanceLow",  "S7Wins",         "S7Losses",
                               "OUWins",        "OULosses",    "OU_LossAmount",  "OU_WinAmount",
                               "S7_LossAmount", "S7_WinAmount"};

// One row per outcome constant, naming which entries it may move.
struct OutcomeCase {
    std::int16_t Outcome;
    const char* Counter;  // raised by one, or null
    const char* Amount;   // raised by the side-bet result, or null
    const char* Sound;    // played with "WinLoseSounds" on, or null
};

TEST_F(PlayerStatsTest, EachOutcomeRaisesItsCounterAndAmount) {
    const std::vector<OutcomeCase> cases = {
        {StatNone, nullptr, nullptr, nullptr},
        {StatWin, "Wins", nullptr, "win.wav"},
        {StatLoss, "Losses", nullptr, "Lose.wav"},
        {StatPush, "Pushes", nullptr, nullptr},
        {StatBlackJack, "BlackJacks", nullptr, nullptr},
        {StatBalance, nullptr, nullptr, nullptr},
        {StatSurrender, "Surrenders", nullptr, nullptr},
        {StatOverUnderWin, "OUWins", "OU_WinAmount", nullptr},
        {StatOverUnderLoss, "OULosses", "OU_LossAmount", nullptr},
        {StatSuperSevensWin, "S7Wins", "S7_WinAmount", nullptr},
        {StatSuperSevensLoss, "S7Losses", "S7_LossAmount", nullptr},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.Outcome);
        // Removing the file gives each row a fresh record, so a counter raised by an earlier row
        // cannot show in the next.
        std::filesystem::remove(t.game.DataFolder() / "Joe.GAM");
        UsePlayer();
        t.log.Clear();
        // The side-bet result 7 goes to every outcome, so "7" appears only under the amount that
        // outcome owns; every other outcome leaves all amounts at "0".
        UpdatePlayerStats(t.game, c.Outcome, false, 7);

        for (const char* key : AllKeys) {
            // A pointer, not a string: GCC 12 at -O3 warns falsely of overlap when a string is
            // assigned these literals.
            const char* expected = "0";
            if (c.Counter && std::string(key) == c.Counter)
                expected = "1";
            if (c.Amount && std::string(key) == c.Amount)
                expected = "7";
            // Only wins, losses and pushes count toward Hands; a BlackJack or Surrender row leaves
            // Hands at "0".
            if (std::string(key) == "Hands" && c.Counter &&
                (std::string(c.Counter) == "Wins" || std::string(c.Counter) == "Losses" ||
                 std::string(c.Counter) == "Pushes"))
                expected = "1";  // Hands is kept equal to wins + losses + pushes
            EXPECT_EQ(Key(key), expected) << key;
        }
        // Only the win and loss rows name a sound; every other outcome must log no "sound " event.
        EXPECT_EQ(t.log.Matching("sound "),
                  c.Sound ? std::vector<std::string>{std::string("sound ") + c.Sound}
                          : std::vector<std::string>{});
    }
}

TEST_F(PlayerStatsTest, BalancesAndTheHandCountFollowTheTable) {
    CIniManager file = UsePlayer();
    // High and low both start at 1000, so seating at 1200 raises the high to 1200 and leaves the
    // low alone.
    file.SaveSetting("Gambler", "BalanceHigh", 1000);
    file.SaveSetting("Gambler", "BalanceLow", 1000);
    Seat(file, 1200, 100);
    // StatBalance raises no counter; it takes the balance and stake from the table and moves the
    // high and low marks.
    UpdatePlayerStats(t.game, StatBalance);
    EXPECT_EQ(Key("CurrentBalance"), "1200");
    EXPECT_EQ(Key("CurrentStake"), "100");
    EXPECT_EQ(Key("BalanceHigh"), "1200");
    EXPECT_EQ(Key("BalanceLow"), "1000");

    t.game.Money().StakeBet(300);               // the balance goes to 900
    // Even with StatNone the low mark follows the balance down to 1200 - 300 = 900, while Hands
    // waits for a settled outcome.
    UpdatePlayerStats(t.game, StatNone, true);  // a hand created, not yet settled
    EXPECT_EQ(Key("BalanceLow"), "900");
    EXPECT_EQ(Key("Hands"), "0");
    UpdatePlayerStats(t.game, StatLoss);
    EXPECT_EQ(Key("Hands"), "1");
}

TEST_F(PlayerStatsTest, MissingLowBalanceStaysAtZeroUntilTheBalanceGoesBelow) {
    CIniManager file = UsePlayer();
    // No BalanceLow is written, so the low counts from 0, and a balance of 50 above it leaves it
    // there.
    Seat(file, 50, 50);
    UpdatePlayerStats(t.game, StatBalance);
    EXPECT_EQ(Key("BalanceLow"), "0");
    // 50 - 55 = -5 is below 0, so only now does the low move.
    t.game.Money().StakeBet(55);  // the balance goes to -5
    UpdatePlayerStats(t.game, StatBalance);
    EXPECT_EQ(Key("BalanceLow"), "-5");
}

TEST_F(PlayerStatsTest, TheSideBetAmountIsAddedOnlyWithItsOutcome) {
    UsePlayer();
    // The first loss adds 1 to the amount, the second uses the default side-bet result and adds
    // nothing, and the win's 5 goes nowhere because a plain win owns no amount.
    UpdatePlayerStats(t.game, StatSuperSevensLoss, false, 1);
    UpdatePlayerStats(t.game, StatSuperSevensLoss);
    UpdatePlayerStats(t.game, StatWin, false, 5);
    EXPECT_EQ(Key("S7Losses"), "2");
    EXPECT_EQ(Key("S7_LossAmount"), "1");
    EXPECT_EQ(Key("S7_WinAmount"), "0");
    EXPECT_EQ(Key("OU_WinAmount"), "0");
}

TEST_F(PlayerStatsTest, WithoutAPlayerOnlyTheSoundPlays) {
    // With no player chosen nothing is written: the data folder stays empty and only the sound is
    // logged.
    UpdatePlayerStats(t.game, StatWin);
    EXPECT_EQ(t.log.Matching("sound "), std::vector<std::string>{"sound win.wav"});
    EXPECT_TRUE(std::filesystem::is_empty(t.game.DataFolder()));

    // With the option off the loss plays nothing, so the one logged sound is still the win's.
    SetOption(t.game, &GameOptionValues::WinLoseSounds, false);
    UpdatePlayerStats(t.game, StatLoss);
    EXPECT_EQ(t.log.Matching("sound ").size(), 1u);
}

TEST_F(PlayerStatsTest, PausedStatisticsRecordAndSoundNothing) {
    UsePlayer();
    t.game.PauseStatistics(true);
    // Relies on the outcome constants running from StatNone to StatSuperSevensLoss in numeric
    // order; none of them may log an event or create Joe's file.
    for (std::int16_t outcome = StatNone; outcome <= StatSuperSevensLoss; ++outcome)
        UpdatePlayerStats(t.game, outcome, true);
    EXPECT_TRUE(t.log.Events().empty());
    EXPECT_FALSE(std::filesystem::exists(t.game.DataFolder() / "Joe.GAM"));
}

TEST_F(PlayerStatsTest, DebugWarnsOfAZeroStakeAndStillRecords) {
    CIniManager file = UsePlayer();
    SetMode(t.game, &MasterOptions::Debug, true);
    // A stake of 0 brings up the debug box; its text shows the record after the win, with the
    // table's balance of 40 in place of the 1 left in the file.
    Seat(file, 40, 0);
    UpdatePlayerStats(t.game, StatWin);
    // One box only, and Wins still reaches 1, so the warning does not stop the update.
    EXPECT_EQ(t.log.Matching("box ").size(), 1u);
    EXPECT_TRUE(t.log.Contains(
        "box Yikes!|CurrentStake=0\r\nCurrentBalance= 40\r\nBalanceHigh= 40\r\nBalanceLow= 0\r\n"
        "Hands= 1\r\nWins= 1\r\nLosses= 0\r\nPushes= 0\r\nBlackJacks= 0\r\nSurrenders= 0"));
    EXPECT_EQ(Key("Wins"), "1");
}

// A damaged entry costs only itself: it counts from its default and is written over, so one
// bad number never stops the record (or the bank) from following the play.
TEST_F(PlayerStatsTest, ADamagedEntryCountsFromItsDefaultAndIsWrittenOver) {
    CIniManager file = UsePlayer();
    file.SaveSetting("Gambler", "Wins", "lots");
    // "lots" is not a number and the losses figure is beyond 32 bits; each counts from 0, becomes
    // 1 and reports no error.
    file.SaveSetting("Gambler", "Losses", "9223372036854775807");
    UpdatePlayerStats(t.game, StatWin);
    UpdatePlayerStats(t.game, StatLoss);
    EXPECT_TRUE(t.presenter.Errors.empty());
    EXPECT_EQ(Key("Wins"), "1");
    EXPECT_EQ(Key("Losses"), "1");
}

TEST_F(PlayerStatsTest, FileThatCannotBeWrittenIsReported) {
    // The "Gone" folder does not exist, so the write fails; the failure reaches the presenter
    // once, under the context of UpdatePlayerStats.
    t.game.Money().ChoosePlayer(CIniManager(t.game.DataFolder() / "Gone" / "Joe.GAM"));
    UpdatePlayerStats(t.game, StatPush);
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "theGame.UpdatePlayerStats");
}

// A record at the largest number it can hold stays there: the sum is not allowed to run past
// it into negative counts, and the player is told.
TEST_F(PlayerStatsTest, RecordsAtTheirLimitStayThereAndAreReported) {
    struct Case {
        const char* Name;
        std::int16_t Outcome;
        const char* Key;
        std::int32_t SideBetResult;
    };
    const std::vector<Case> cases = {
        {"wins", StatWin, "Wins", 0},
        {"pushes", StatPush, "Pushes", 0},
        {"blackjacks", StatBlackJack, "BlackJacks", 0},
        {"super sevens prizes", StatSuperSevensWin, "S7_WinAmount", 5000},
        {"over/under losses", StatOverUnderLoss, "OU_LossAmount", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        t.presenter.Errors.clear();
        CIniManager file = UsePlayer();
        // Clearing the section leaves only the key under test and Losses, so c.Key is the one
        // entry that reaches its limit.
        file.DeleteSection("Gambler");
        file.SaveSetting("Gambler", c.Key, "2147483647");
        // Losses must still read 5 afterwards: a record held at its limit leaves the other entries
        // as they were.
        file.SaveSetting("Gambler", "Losses", "5");
        // For the side-bet rows the result (5000 or 1000) would run past the limit; for the
        // counter rows the rise of one does.
        UpdatePlayerStats(t.game, c.Outcome, false, c.SideBetResult);
        EXPECT_EQ(Key(c.Key), "2147483647");
        EXPECT_EQ(Key("Losses"), "5");
        ASSERT_EQ(t.presenter.Errors.size(), 1u);
        EXPECT_EQ(t.presenter.Errors[0].Context, "theGame.UpdatePlayerStats");
        EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::Limit));
    }
}

TEST_F(PlayerStatsTest, TheHandCountOfHugeRecordsIsHeldAtTheLimit) {
    CIniManager file = UsePlayer();
    // 2000000000 + 2000000000 + 7 runs past 32 bits, so Hands is held at 2147483647 and one Limit
    // error is reported, while StatNone leaves Wins itself unchanged.
    file.SaveSetting("Gambler", "Wins", "2000000000");
    file.SaveSetting("Gambler", "Losses", "2000000000");
    file.SaveSetting("Gambler", "Pushes", "7");
    UpdatePlayerStats(t.game, StatNone);
    EXPECT_EQ(Key("Hands"), "2147483647");
    EXPECT_EQ(Key("Wins"), "2000000000");
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::Limit));
    // Below the limit nothing is reported.
    t.presenter.Errors.clear();
    file.SaveSetting("Gambler", "Losses", "1");
    UpdatePlayerStats(t.game, StatWin);
    // Now 2000000001 wins + 1 loss + 7 pushes = 2000000009, within range, so no error is reported.
    EXPECT_EQ(Key("Hands"), "2000000009");
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST(SaturatingSums, HoldAtTheLimitsOfARecord) {
    // Value carries the sum and Held tells whether it was clamped; landing exactly on the limit is
    // not a hold.
    EXPECT_EQ(SaturatingAdd(2147483646, 1).Value, 2147483647);
    EXPECT_FALSE(SaturatingAdd(2147483646, 1).Held);
    EXPECT_EQ(SaturatingAdd(2147483647, 1).Value, 2147483647);
    EXPECT_TRUE(SaturatingAdd(2147483647, 1).Held);
    // The lower bound holds the same way as the upper one.
    EXPECT_EQ(SaturatingAdd(-2147483647 - 1, -1).Value, -2147483647 - 1);
    EXPECT_TRUE(SaturatingAdd(-2147483647 - 1, -1).Held);
    // Opposite signs cannot overflow, so 2147483647 + (-2147483648) is plainly -1.
    EXPECT_EQ(SaturatingAdd(2147483647, -2147483647 - 1).Value, -1);
    std::int32_t record = 2147483600;
    // AddToRecord writes the clamped sum back into record: 2147483600 + 5000 overshoots, record
    // ends at 2147483647, and the call returns false for this clamped sum.
    EXPECT_FALSE(AddToRecord(record, 5000));
    EXPECT_EQ(record, 2147483647);
}

}  // namespace
}  // namespace dravik::test
