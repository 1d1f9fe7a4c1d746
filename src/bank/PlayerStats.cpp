/*
 * Records one hand's outcome in the current player's file: it reads the stored counters, adds to
 * those the outcome names, takes the money figures from the ledger and hands the whole record to
 * the ledger to store. Paused statistics skip everything, sound included. With no player only the
 * sound plays. Otherwise the work runs inside Trap. A counter that cannot take its addition stays
 * where it is, and the Limit error naming it is thrown only after the save, so the stored file
 * already holds every other change.
 */
#include "bank/PlayerStats.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "bank/Bank.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "model/Saturating.h"

namespace dravik {

namespace {

// The player's record as the statistics update reads and writes it.
struct Record {
    // Every field is 32-bit, and additions go through AddToRecord, which reports when a field
    // cannot take the amount.
    std::int32_t Hands = 0, Wins = 0, Losses = 0, Pushes = 0, BlackJacks = 0;
    std::int32_t CurrentBalance = 0, CurrentStake = 0, BalanceHigh = 0, BalanceLow = 0;
    std::int32_t Surrenders = 0, OUWins = 0, OULosses = 0, S7Wins = 0, S7Losses = 0;
    std::int32_t S7WinAmount = 0, S7LossAmount = 0, OUWinAmount = 0, OULossAmount = 0;
};

// The keys in the order they are read; the record's fields in the same order.
std::vector<std::pair<const char*, std::int32_t Record::*>> ReadOrder() {
    // Each key is read with ReadPlayerRecord and a default of 0.
    return {{"Hands", &Record::Hands},
            {"Wins", &Record::Wins},
            {"Losses", &Record::Losses},
            {"Pushes", &Record::Pushes},
            {"BlackJacks", &Record::BlackJacks},
            {"CurrentBalance", &Record::CurrentBalance},
            {"CurrentStake", &Record::CurrentStake},
            {"BalanceHigh", &Record::BalanceHigh},
            {"BalanceLow", &Record::BalanceLow},
            {"Surrenders", &Record::Surrenders},
            {"OUWins", &Record::OUWins},
            {"OULosses", &Record::OULosses},
            {"S7Wins", &Record::S7Wins},
            {"S7Losses", &Record::S7Losses},
            {"S7_WinAmount", &Record::S7WinAmount},
            {"S7_LossAmount", &Record::S7LossAmount},
            {"OU_WinAmount", &Record::OUWinAmount},
            {"OU_LossAmount", &Record::OULossAmount}};
}

// The entries handed to SaveRecord follow this order, which differs from the read order.
std::vector<std::pair<const char*, std::int32_t Record::*>> WriteOrder() {
    return {{"Hands", &Record::Hands},
            {"Wins", &Record::Wins},
            {"Losses", &Record::Losses},
            {"Pushes", &Record::Pushes},
            {"BlackJacks", &Record::BlackJacks},
            {"Surrenders", &Record::Surrenders},
            {"CurrentBalance", &Record::CurrentBalance},
            {"CurrentStake", &Record::CurrentStake},
            {"BalanceHigh", &Record::BalanceHigh},
            {"BalanceLow", &Record::BalanceLow},
            {"S7Wins", &Record::S7Wins},
            {"S7Losses", &Record::S7Losses},
            {"OUWins", &Record::OUWins},
            {"OULosses", &Record::OULosses},
            {"OU_LossAmount", &Record::OULossAmount},
            {"OU_WinAmount", &Record::OUWinAmount},
            {"S7_LossAmount", &Record::S7LossAmount},
            {"S7_WinAmount", &Record::S7WinAmount}};
}

// Only StatWin and StatLoss have a sound; every other outcome, a blackjack included, plays
// nothing.
void PlayResultSound(Game& game, std::int16_t outcome) {
    if (!game.Settings().Options().WinLoseSounds)
        return;
    if (outcome == StatWin)
        game.Sound().PlayWave("win.wav");
    if (outcome == StatLoss)
        game.Sound().PlayWave("Lose.wav");
}

// The labels are joined by CR LF with no break after the last one.
std::string DebugFigures(const Record& r) {
    const std::array<std::pair<const char*, std::int32_t>, 10> lines{{
        {"CurrentStake=", r.CurrentStake},
        {"CurrentBalance= ", r.CurrentBalance},
        {"BalanceHigh= ", r.BalanceHigh},
        {"BalanceLow= ", r.BalanceLow},
        {"Hands= ", r.Hands},
        {"Wins= ", r.Wins},
        {"Losses= ", r.Losses},
        {"Pushes= ", r.Pushes},
        {"BlackJacks= ", r.BlackJacks},
        {"Surrenders= ", r.Surrenders},
    }};
    std::string text;
    for (const auto& [label, value] : lines) {
        if (!text.empty())
            text += "\r\n";
        text += label + std::to_string(value);
    }
    return text;
}

}  // namespace

void UpdatePlayerStats(Game& game, std::int16_t outcome, bool handStarted,
                       std::int32_t sideBetAmount) {
    // This return comes before the sound, so nothing at all happens while statistics are paused.
    if (game.StatisticsPaused())
        return;
    // With no player file there is nothing to record, but the win and lose sounds still play.
    if (!game.Money().HasPlayer()) {
        PlayResultSound(game, outcome);
        return;
    }
    // Any exception inside, including the Limit error thrown at the end, is reported under this
    // name.
    Trap(game.Messages(), "theGame.UpdatePlayerStats", [&] {
        const CIniManager& ini = *game.Money().PlayerIni();
        Record r;
        for (const auto& [key, field] : ReadOrder())
            r.*field = ReadPlayerRecord(ini, key, 0);

        // A record at its limit stays there, and the player is told once the file is stored.
        std::string held;
        // Only the first key that could not take its amount is kept in held, so a single message
        // is raised.
        const auto add = [&](std::int32_t& record, const char* key, std::int32_t amount) {
            if (!AddToRecord(record, amount) && held.empty())
                held = key;
        };
        if (handStarted)
            add(r.Hands, "Hands", 1);
        // StatNone and StatBalance change no counter; they still store the ledger's money figures
        // below.
        switch (outcome) {
            case StatWin:
                add(r.Wins, "Wins", 1);
                break;
            case StatLoss:
                add(r.Losses, "Losses", 1);
                break;
            case StatPush:
                add(r.Pushes, "Pushes", 1);
                break;
            case StatBlackJack:
                add(r.BlackJacks, "BlackJacks", 1);
                break;
            case StatSurrender:
                add(r.Surrenders, "Surrenders", 1);
                break;
            case StatOverUnderWin:
                add(r.OUWins, "OUWins", 1);
                add(r.OUWinAmount, "OU_WinAmount", sideBetAmount);
                break;
            case StatOverUnderLoss:
                add(r.OULosses, "OULosses", 1);
                add(r.OULossAmount, "OU_LossAmount", sideBetAmount);
                break;
            case StatSuperSevensWin:
                add(r.S7Wins, "S7Wins", 1);
                add(r.S7WinAmount, "S7_WinAmount", sideBetAmount);
                break;
            case StatSuperSevensLoss:
                add(r.S7Losses, "S7Losses", 1);
                add(r.S7LossAmount, "S7_LossAmount", sideBetAmount);
                break;
            default:
                break;
        }
        PlayResultSound(game, outcome);

        // The four money fields read from the file are replaced by the ledger's figures.
        const Ledger::MoneyRecord money = game.Money().RecordedMoney();
        r.CurrentBalance = money.CurrentBalance;
        r.CurrentStake = money.CurrentStake;
        r.BalanceHigh = money.BalanceHigh;
        r.BalanceLow = money.BalanceLow;
        // Hands is derived rather than kept. For example, Wins 10, Losses 8 and Pushes 2 give 20,
        // whatever the file held, and blackjacks and surrenders do not count. The 64-bit sum is
        // clamped to the 32-bit range, and Held marks that clamping.
        const SaturatedSum settled =
            SaturatingSum(std::int64_t{r.Wins} + std::int64_t{r.Losses} + std::int64_t{r.Pushes});
        if (r.Hands != settled.Value) {
            r.Hands = settled.Value;
            if (settled.Held && held.empty())
                held = "Hands";
        }

        // In debug mode a zero stake is reported with the full figures before anything is stored.
        if (game.Settings().Master().Debug && r.CurrentStake == 0)
            game.Messages().ShowBox("Yikes!", DebugFigures(r), BoxIcon::Warning);

        // The money keys are the ledger's to write; here they only keep their place.
        Ledger::Entries entries;
        // Writing every key, money keys included, keeps the file's key order the same whichever
        // keys the ledger fills.
        for (const auto& [key, field] : WriteOrder())
            entries.emplace_back(key, Ledger::IsMoneyKey(key) ? "" : std::to_string(r.*field));
        game.Money().SaveRecord(entries);
        // By this point SaveRecord has run, so the held counter is stored at its clamped value.
        if (!held.empty())
            throw DravikError(ErrorNumber::Limit,
                              "The record " + held +
                                  " has reached the largest number it can hold and is kept there");
    });
}

}  // namespace dravik
