/*
 * Keeps the chips, bank balance and stake the table plays with, loading them from and saving them
 * to a player file's Gambler section. ReadPlayerNumber parses forgivingly and ReadPlayerRecord
 * narrows its result. SeatPlayer and TakeStoredStake load the figures, StakeBet and TakeFromFelt
 * move chips and balance together, and SaveRecord writes the ledger's own figures in one
 * replacement.
 */
#include "config/Ledger.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "config/DataFiles.h"
#include "model/Saturating.h"

namespace dravik {

namespace {

constexpr const char* Section = "Gambler";

}  // namespace

std::int64_t ReadPlayerNumber(const CIniManager& player, const std::string& key,
                              std::int64_t defaultValue) {
    const std::string text = TrimBlanks(player.GetSetting(Section, key));
    if (text.empty())
        return defaultValue;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading minus but not a plus, so a plus is skipped by hand.
    if (*first == '+')
        ++first;
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(first, last, whole);
    if (error == std::errc() && end == last)
        return whole == std::numeric_limits<std::int64_t>::min() ? defaultValue : whole;
    double value = 0;
    const auto [stop, failed] = std::from_chars(first, last, value);
    // A text such as "2.5" or "1e3" fails the whole-integer parse and comes here. The limit keeps
    // the rounded value below 2^63, so the cast cannot overflow. nearbyint rounds with the current
    // mode: under the default, "2.5" gives 2 and "3.5" gives 4.
    constexpr double Limit = 9.2e18;
    if (failed != std::errc() || stop != last || !std::isfinite(value) || std::fabs(value) > Limit)
        return defaultValue;
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::int32_t ReadPlayerRecord(const CIniManager& player, const std::string& key,
                              std::int32_t defaultValue) {
    const std::int64_t value = ReadPlayerNumber(player, key, defaultValue);
    // The value is kept only when SaturatingSum gives it back unchanged; anything else falls back
    // to the default.
    return value == SaturatingSum(value).Value ? static_cast<std::int32_t>(value) : defaultValue;
}

bool Ledger::IsMoneyKey(const std::string& key) {
    return key == "CurrentBalance" || key == "CurrentStake" || key == "BalanceHigh" ||
           key == "BalanceLow";
}

void Ledger::SeatWithoutPlayer(std::int32_t chips) {
    tableStake_ = playerChips_ = chips;
}

bool Ledger::SeatPlayer() {
    if (!playerIni_)
        return false;
    tableStake_ = ReadPlayerRecord(*playerIni_, "CurrentStake", StartingStake);
    bankBalance_ = ReadPlayerRecord(*playerIni_, "CurrentBalance", StartingBalance);
    // A balance of 60 with a stake of 100 seats the player with 60 chips. A balance or stake of 0
    // or less gives false, with the balance still loaded.
    if (bankBalance_ < tableStake_)
        tableStake_ = bankBalance_;
    if (tableStake_ <= 0) {
        playerChips_ = 0;
        return false;
    }
    playerChips_ = tableStake_;
    return true;
}

void Ledger::StakeBet(std::int32_t amount) {
    playerChips_ -= amount;
    bankBalance_ -= amount;
}

void Ledger::TakeFromFelt(std::int32_t amount) {
    playerChips_ += amount;
    bankBalance_ += amount;
}

void Ledger::TakeStoredStake() {
    const std::int64_t stake =
        playerIni_ ? ReadPlayerNumber(*playerIni_, "CurrentStake", StartingStake) : StartingStake;
    // The 64-bit stake is passed through SaturatingSum rather than refused, and it is not clamped
    // to the balance; the chips stay as they are.
    tableStake_ = SaturatingSum(stake).Value;
}

Ledger::MoneyRecord Ledger::RecordedMoney() const {
    MoneyRecord r;
    if (playerIni_) {
        r.BalanceHigh = ReadPlayerRecord(*playerIni_, "BalanceHigh", 0);
        r.BalanceLow = ReadPlayerRecord(*playerIni_, "BalanceLow", 0);
    }
    r.CurrentBalance = bankBalance_;
    r.CurrentStake = tableStake_;
    // The file's high and low are widened to take in the balance in force: high 1500, low 800 and
    // balance 700 give 1500 and 700. A missing key reads as 0.
    if (r.BalanceHigh < r.CurrentBalance)
        r.BalanceHigh = r.CurrentBalance;
    if (r.CurrentBalance < r.BalanceLow)
        r.BalanceLow = r.CurrentBalance;
    return r;
}

void Ledger::SaveRecord(const Entries& entries) {
    if (!playerIni_)
        return;
    const MoneyRecord money = RecordedMoney();
    Entries stored = entries;
    // Only keys present in entries are written, in their order; the four money keys get the
    // ledger's figures whatever value was passed.
    for (auto& [key, value] : stored) {
        if (key == "CurrentBalance")
            value = std::to_string(money.CurrentBalance);
        else if (key == "CurrentStake")
            value = std::to_string(money.CurrentStake);
        else if (key == "BalanceHigh")
            value = std::to_string(money.BalanceHigh);
        else if (key == "BalanceLow")
            value = std::to_string(money.BalanceLow);
    }
    playerIni_->SaveSettings(Section, stored);
}

void Ledger::OpenAccount(const std::filesystem::path& path, const std::string& name,
                         std::int32_t balance, std::int32_t stake) {
    const std::string amount = std::to_string(balance);
    CIniManager(path).SaveSettings(Section, {{"Name", name},
                                             {"CurrentBalance", amount},
                                             {"BalanceHigh", amount},
                                             {"BalanceLow", amount},
                                             {"CurrentStake", std::to_string(stake)}});
}

void Ledger::ChangeStakeAndBalance(std::int32_t stake, std::int32_t balance) {
    if (!playerIni_)
        return;
    playerIni_->SaveSettings(Section, {{"CurrentStake", std::to_string(stake)},
                                       {"CurrentBalance", std::to_string(balance)}});
}

void Ledger::ResetAccount(const std::filesystem::path& path, const std::filesystem::path& fresh,
                          const std::string& name, const Entries& counts) {
    const std::string balance = std::to_string(StartingBalance);
    Entries entries = {{"Name", name},
                       {"CurrentBalance", balance},
                       {"CurrentStake", std::to_string(StartingStake)},
                       {"BalanceHigh", balance},
                       {"BalanceLow", balance}};
    entries.insert(entries.end(), counts.begin(), counts.end());
    std::error_code ec;
    // A fresh file left over from an earlier cut-off reset is removed first, and its error is
    // ignored.
    std::filesystem::remove(fresh, ec);
    try {
        CIniManager(fresh).SaveSettings(Section, entries);
        std::filesystem::rename(fresh, path);
    } catch (...) {
        std::filesystem::remove(fresh, ec);
        throw;
    }
    playerIni_ = CIniManager(path);
}

}  // namespace dravik
