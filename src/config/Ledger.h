#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/IniManager.h"

namespace dravik {

// A player file's number, read forgivingly: text that is not a number, or one beyond a 64-bit
// count, gives the default; fractions round half to even.
std::int64_t ReadPlayerNumber(const CIniManager& player, const std::string& key,
                              std::int64_t defaultValue);

// A player file's amount or count as the table keeps it, in 32 bits: a value that cannot be
// read, or lies beyond a 32-bit record, gives the default, so a damaged entry costs only itself
// and is written over with a sound value by the next update.
std::int32_t ReadPlayerRecord(const CIniManager& player, const std::string& key,
                              std::int32_t defaultValue);

// The player's money, in whole dollars: the chips in front of the player, the bank balance
// they belong to, and the stake a game starts from; and the current player's file, whose money
// keys only the ledger writes. The chips are part of the bank balance, so every move between
// the chips and the felt moves both.
class Ledger {
  public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // The keys of a player file that hold money.
    static bool IsMoneyKey(const std::string& key);

    std::int32_t PlayerChips() const { return playerChips_; }
    std::int32_t BankBalance() const { return bankBalance_; }
    std::int32_t TableStake() const { return tableStake_; }

    // The current player's file; absent: no current player.
    const std::optional<CIniManager>& PlayerIni() const { return playerIni_; }
    bool HasPlayer() const { return playerIni_.has_value(); }
    void ChoosePlayer(CIniManager file) { playerIni_ = std::move(file); }
    void ChooseNoPlayer() { playerIni_.reset(); }

    // A new game. Without a player the table gives `chips` as the stake, the bank untouched.
    void SeatWithoutPlayer(std::int32_t chips);
    // A player's stake and balance as the player file holds them; the stake is never more than
    // the balance. False, with no chips, when the bank is broken.
    bool SeatPlayer();

    // Chips go from the player's stack onto the felt: a bet, a double, a split, an insurance or
    // a side stake.
    void StakeBet(std::int32_t amount);
    // Chips come off the felt back to the player's stack: a bet taken back, winnings collected,
    // an insurance or a side bet paid.
    void TakeFromFelt(std::int32_t amount);
    // The stack is raised to one stake again from the bank: the chips are part of the bank
    // balance, so it does not change.
    void RefillStake() { playerChips_ = tableStake_; }
    // `amount` more of the bank balance goes to the stack as chips.
    void BringChipsFromBank(std::int32_t amount) { playerChips_ += amount; }
    // The stake becomes the one the player file holds (after the player form changed it).
    void TakeStoredStake();

    // The money keys as the next record update stores them: the balance and stake in force,
    // the balance's high and low carried on from the file.
    struct MoneyRecord {
        std::int32_t CurrentBalance = 0, CurrentStake = 0, BalanceHigh = 0, BalanceLow = 0;
    };
    MoneyRecord RecordedMoney() const;
    // Stores keys of the player's record in one replacement, in the given order. A money key
    // among them only holds its place: the ledger writes its own figure there. Nothing without
    // a player.
    void SaveRecord(const Entries& entries);

    // A new player's file: the name and the starting balance and stake. The file is written, not
    // chosen.
    static void OpenAccount(const std::filesystem::path& path, const std::string& name,
                            std::int32_t balance, std::int32_t stake);
    // The current player's stake and balance as the player form set them.
    void ChangeStakeAndBalance(std::int32_t stake, std::int32_t balance);
    // The player's file written afresh with the starting money and `counts`, in one replacement
    // of the whole file (a hidden file `fresh` beside it takes its place), and chosen. When that
    // fails, the old file stays as it was.
    void ResetAccount(const std::filesystem::path& path, const std::filesystem::path& fresh,
                      const std::string& name, const Entries& counts);
    static constexpr std::int32_t StartingBalance = 1000;
    static constexpr std::int32_t StartingStake = 100;

  private:
    std::optional<CIniManager> playerIni_;
    std::int32_t bankBalance_ = 0;
    std::int32_t tableStake_ = 0;
    std::int32_t playerChips_ = 0;
};

}  // namespace dravik
