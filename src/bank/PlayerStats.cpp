#include "bank/PlayerStats.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "config/ErrorReport.h"

namespace dravik {

namespace {

constexpr const char* Section = "Gambler";

// The player's record as the statistics update reads and writes it.
struct Record {
    std::int32_t Hands = 0, Wins = 0, Losses = 0, Pushes = 0, BlackJacks = 0;
    std::int32_t CurrentBalance = 0, CurrentStake = 0, BalanceHigh = 0, BalanceLow = 0;
    std::int32_t Surrenders = 0, OUWins = 0, OULosses = 0, S7Wins = 0, S7Losses = 0;
    std::int32_t S7WinAmount = 0, S7LossAmount = 0, OUWinAmount = 0, OULossAmount = 0;
};

// The keys in the order they are read; the record's fields in the same order.
std::vector<std::pair<const char*, std::int32_t Record::*>> ReadOrder() {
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

void PlayResultSound(Game& game, std::int16_t outcome) {
    if (!game.Options.WinLoseSounds)
        return;
    if (outcome == StatWin)
        game.Sound().PlayWave("win.wav");
    if (outcome == StatLoss)
        game.Sound().PlayWave("Lose.wav");
}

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

void UpdatePlayerStats(Game& game, std::int16_t outcome, bool handStarted) {
    if (game.DrillsOpen)
        return;
    if (!game.PlayerIni) {
        PlayResultSound(game, outcome);
        return;
    }
    Trap(game.Messages(), "theGame.UpdatePlayerStats", [&] {
        const CIniManager& ini = *game.PlayerIni;
        Record r;
        for (const auto& [key, field] : ReadOrder())
            r.*field = ToInt32(ini.GetSetting(Section, key, 0));

        if (handStarted)
            ++r.Hands;
        switch (outcome) {
            case StatWin:
                ++r.Wins;
                break;
            case StatLoss:
                ++r.Losses;
                break;
            case StatPush:
                ++r.Pushes;
                break;
            case StatBlackJack:
                ++r.BlackJacks;
                break;
            case StatSurrender:
                ++r.Surrenders;
                break;
            case StatOverUnderWin:
                ++r.OUWins;
                r.OUWinAmount += game.SideBetResult;
                break;
            case StatOverUnderLoss:
                ++r.OULosses;
                r.OULossAmount += game.SideBetResult;
                break;
            case StatSuperSevensWin:
                ++r.S7Wins;
                r.S7WinAmount += game.SideBetResult;
                break;
            case StatSuperSevensLoss:
                ++r.S7Losses;
                r.S7LossAmount += game.SideBetResult;
                break;
            default:
                break;
        }
        PlayResultSound(game, outcome);

        r.CurrentBalance = game.BankBalance;
        r.CurrentStake = game.TableStake;
        if (r.BalanceHigh < r.CurrentBalance)
            r.BalanceHigh = r.CurrentBalance;
        if (r.CurrentBalance < r.BalanceLow)
            r.BalanceLow = r.CurrentBalance;
        if (r.Hands != r.Wins + r.Losses + r.Pushes)
            r.Hands = r.Wins + r.Losses + r.Pushes;

        if (game.Master.Debug && r.CurrentStake == 0)
            game.Messages().ShowBox("Yikes!", DebugFigures(r), BoxIcon::Warning);

        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [key, field] : WriteOrder())
            entries.emplace_back(key, std::to_string(r.*field));
        game.PlayerIni->SaveSettings(Section, entries);
        game.SideBetResult = 0;
    });
}

}  // namespace dravik
