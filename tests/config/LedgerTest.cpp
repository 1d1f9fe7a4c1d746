/*
 * Tests the Ledger, which keeps a player's table stake, chips and bank balance and reads and
 * writes them through the player's .GAM ini file. Each test writes that file under a temporary
 * program folder and binds the ledger to it with ChoosePlayer. It then seats the player, moves
 * money, and checks either the ledger's figures or the keys read back from disk. Chips count
 * inside the bank balance, so a stake lowers both figures while chips brought from the bank move
 * only the chips.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/Ledger.h"
#include "support/FakePorts.h"

namespace dravik::test {
namespace {

namespace fs = std::filesystem;

class LedgerTest : public ::testing::Test {
  protected:
    // The path stays the same for the whole fixture, so each WritePlayer call overwrites the one
    // file.
    fs::path File() const { return folder.Path() / "Joe.GAM"; }
    void WritePlayer(const std::string& keys) {
        // Binary mode keeps the \r\n endings exactly as written. The section header and Name line
        // come first, so even an empty keys string leaves a file with a [Gambler] section.
        std::ofstream(File(), std::ios::binary) << "[Gambler]\r\nName=Joe\r\n" << keys;
        // The temporary stream is destroyed, and so flushed and closed, at the end of the previous
        // statement. The file is therefore complete before the ledger is pointed at it.
        ledger.ChoosePlayer(CIniManager(File()));
    }
    // A fresh CIniManager is opened on each call, so checks see what was saved on disk rather than
    // any figure held in the ledger.
    std::string Key(const char* key) const {
        return CIniManager(File()).GetSetting("Gambler", key);
    }

    TempProgramFolder folder;
    Ledger ledger;
};

// One scenario: the stored keys, whether SeatPlayer succeeds, and the expected stake, chips and
// bank.
struct SeatCase {
    const char* Name;
    const char* Keys;
    bool Seated;
    std::int32_t Stake, Chips, Bank;
};

// The stake a game starts from is the file's, never more than the balance; missing or damaged
// keys give $100 and $1,000.
TEST_F(LedgerTest, APlayerIsSeatedWithTheStakeTheBalanceAllows) {
    // StakeAboveBalance: a stake of 500 over a balance of 300 is cut to 300 for both stake and
    // chips. BrokenBank: a balance of 0 refuses the seat with every figure 0. Overdrawn: a balance
    // of -5 refuses the seat, keeps -5 as stake and bank, and gives 0 chips.
    const SeatCase cases[] = {
        {"AsStored", "CurrentStake=100\r\nCurrentBalance=1000\r\n", true, 100, 100, 1000},
        {"StakeAboveBalance", "CurrentStake=500\r\nCurrentBalance=300\r\n", true, 300, 300, 300},
        {"NothingStored", "", true, 100, 100, 1000},
        {"Damaged", "CurrentStake=lots\r\nCurrentBalance=1e20\r\n", true, 100, 100, 1000},
        {"BrokenBank", "CurrentStake=100\r\nCurrentBalance=0\r\n", false, 0, 0, 0},
        {"Overdrawn", "CurrentStake=100\r\nCurrentBalance=-5\r\n", false, -5, 0, -5},
    };
    // The rows run in order on one ledger, each after rebinding it to a freshly written file.
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WritePlayer(c.Keys);
        EXPECT_EQ(ledger.SeatPlayer(), c.Seated);
        EXPECT_EQ(ledger.TableStake(), c.Stake);
        EXPECT_EQ(ledger.PlayerChips(), c.Chips);
        EXPECT_EQ(ledger.BankBalance(), c.Bank);
    }
}

// The chips are part of the bank balance: stakes and returns move both, chips from the bank
// move only the chips.
TEST_F(LedgerTest, MovesKeepTheChipsInsideTheBankBalance) {
    // Trace: seating gives 100 chips out of a 1000 bank. Staking 25 gives 75/975, and 60 back from
    // the felt gives 135/1035. Staking all 135 leaves 0/900, and 100 from the bank then gives 100
    // chips with the bank still 900. Staking 70 leaves 30/830, and RefillStake brings the chips
    // back to the 100 stake without touching the bank.
    WritePlayer("CurrentStake=100\r\nCurrentBalance=1000\r\n");
    ASSERT_TRUE(ledger.SeatPlayer());
    ledger.StakeBet(25);
    EXPECT_EQ(ledger.PlayerChips(), 75);
    EXPECT_EQ(ledger.BankBalance(), 975);
    ledger.TakeFromFelt(60);
    EXPECT_EQ(ledger.PlayerChips(), 135);
    EXPECT_EQ(ledger.BankBalance(), 1035);
    ledger.StakeBet(135);
    ledger.BringChipsFromBank(100);
    EXPECT_EQ(ledger.PlayerChips(), 100);
    EXPECT_EQ(ledger.BankBalance(), 900);
    ledger.StakeBet(70);
    ledger.RefillStake();
    EXPECT_EQ(ledger.PlayerChips(), 100);
    EXPECT_EQ(ledger.BankBalance(), 830);
}

// After ChooseNoPlayer, the house stake gives chips equal to the stake while the bank still reads
// the earlier player's 700. SeatPlayer now fails, and SaveRecord writes nothing.
TEST_F(LedgerTest, WithoutAPlayerTheHouseStakeLeavesTheBankAndNothingIsWritten) {
    WritePlayer("CurrentStake=100\r\nCurrentBalance=700\r\n");
    ASSERT_TRUE(ledger.SeatPlayer());
    ledger.ChooseNoPlayer();
    ledger.SeatWithoutPlayer(100);
    EXPECT_EQ(ledger.PlayerChips(), 100);
    EXPECT_EQ(ledger.TableStake(), 100);
    EXPECT_EQ(ledger.BankBalance(), 700);
    EXPECT_FALSE(ledger.SeatPlayer());
    // The file is deleted first, so any write by SaveRecord would show up as the file reappearing.
    fs::remove(File());
    ledger.SaveRecord({{"Wins", "1"}});
    EXPECT_FALSE(fs::exists(File()));
}

// Whatever figure a caller puts beside a money key, the ledger's own is stored; the balance's
// high and low follow the balance.
TEST_F(LedgerTest, TheRecordCarriesTheLedgersMoney) {
    WritePlayer(
        "CurrentStake=100\r\nCurrentBalance=1000\r\nBalanceHigh=1500\r\nBalanceLow=800\r\n");
    ASSERT_TRUE(ledger.SeatPlayer());
    ledger.StakeBet(300);
    // Trace: 1000 less the 300 staked is stored as 700 in place of 999999, and the stake stays 100
    // despite the empty text. The high stays 1500 because 700 is below it, and the low drops from
    // 800 to 700.
    ledger.SaveRecord({{"Wins", "3"},
                       {"CurrentBalance", "999999"},
                       {"CurrentStake", ""},
                       {"BalanceHigh", "5"},
                       {"BalanceLow", "5"}});
    EXPECT_EQ(Key("Wins"), "3");
    EXPECT_EQ(Key("CurrentBalance"), "700");
    EXPECT_EQ(Key("CurrentStake"), "100");
    EXPECT_EQ(Key("BalanceHigh"), "1500");
    EXPECT_EQ(Key("BalanceLow"), "700");

    // Taking 1000 from the felt lifts the balance to 1700, which becomes the new high.
    // CurrentBalance is not among the keys given this time, so the file keeps 700.
    ledger.TakeFromFelt(1000);
    ledger.SaveRecord({{"BalanceHigh", ""}, {"BalanceLow", ""}});
    EXPECT_EQ(Key("BalanceHigh"), "1700");
    EXPECT_EQ(Key("BalanceLow"), "700");
    EXPECT_EQ(Key("CurrentBalance"), "700");  // only the keys given are written
}

// ChangeStakeAndBalance writes both keys to the file but leaves the ledger's figures alone.
// TakeStoredStake later pulls in only the stake.
TEST_F(LedgerTest, TheStakeFollowsTheFileOnlyWhenAsked) {
    WritePlayer("CurrentStake=100\r\nCurrentBalance=1000\r\n");
    ASSERT_TRUE(ledger.SeatPlayer());
    ledger.ChangeStakeAndBalance(250, 2000);
    EXPECT_EQ(Key("CurrentStake"), "250");
    EXPECT_EQ(Key("CurrentBalance"), "2000");
    EXPECT_EQ(ledger.TableStake(), 100);
    EXPECT_EQ(ledger.BankBalance(), 1000);
    ledger.TakeStoredStake();
    EXPECT_EQ(ledger.TableStake(), 250);
    EXPECT_EQ(ledger.BankBalance(), 1000);  // the balance waits for the next game
}

}  // namespace
}  // namespace dravik::test
