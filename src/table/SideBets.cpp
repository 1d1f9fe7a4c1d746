// Super Sevens and Over/Under 13. Side-bet stakes and prizes move the chips in front of the
// player only; the bank balance does not follow them.
#include <cstdint>
#include <string>

#include "Game.h"
#include "bank/PlayerStats.h"
#include "config/ErrorReport.h"
#include "model/Hand.h"
#include "table/Table.h"
#include "table/TableView.h"

namespace dravik {

namespace {

constexpr int SuperSevens = 2;
constexpr int OverUnder = 3;
constexpr int Over = 1;
constexpr int Under = 2;

bool IsSeven(const CardPtr& card) {
    return card && card->Name == "7";
}

}  // namespace

void Table::ShowSideBetAmounts() {
    view_.UpdateSideBetAmount(SideBetPanel::SuperSevens, SideBetAmount);
    view_.UpdateSideBetAmount(SideBetPanel::OverUnder, SideBetAmount);
}

void Table::ShowPlayersMoney() {
    CreatePlayersChips();
    DrawPlayersChips();
    view_.UpdateCurrentBalance(game_.PlayerChips);
}

void Table::ApplySideBetRule() {
    view_.ShowSideBetPanel(game_.Rules.Sidebet);
    ClearSideBet();
}

void Table::ClearSideBet() {
    SideBetAmount = 0;
    OverUnderMarkShown = false;
    view_.ShowOverUnderMark(0);
    ShowSideBetAmounts();
    view_.ResetSideBetLamps();
    sevens_ = SevensStage::Deal;
    overUnderSettled_ = false;
}

void Table::SideBetUp() {
    if (!GameStarted || HandInPlay)
        return;
    const int sidebet = game_.Rules.Sidebet;
    if (sidebet == SuperSevens) {
        // The chips may not go below nothing for a side bet.
        if (SideBetAmount >= 1 || game_.PlayerChips < 1)
            return;
        game_.PlayCue("chips.wav");
        SideBetAmount = 1;
        game_.PlayerChips -= 1;
    } else if (sidebet == OverUnder) {
        // A stake always has a side: the first one shows the mark on Over until it is moved.
        if (OverUnderChoice == 0)
            OverUnderChoice = Over;
        OverUnderMarkShown = true;
        view_.ShowOverUnderMark(OverUnderChoice);
        GameOptionValues& options = game_.Options;
        if (CurrentBet > 0 && CurrentBet < options.BetIncrement)
            options.BetIncrement = static_cast<std::int16_t>(CurrentBet);
        const std::int32_t step = options.BetIncrement;
        if (BetPlaced && SideBetAmount + step > CurrentBet) {
            Say("Your side bet can't be greater than your regular bet.");
            if (SideBetAmount == 0) {
                OverUnderMarkShown = false;
                view_.ShowOverUnderMark(0);
            }
            return;
        }
        if (step > 0 && game_.PlayerChips >= step) {
            SideBetAmount += step;
            game_.PlayCue("chips.wav");
            game_.PlayerChips -= step;
        }
    } else {
        return;
    }
    ShowSideBetAmounts();
    ShowPlayersMoney();
}

void Table::SideBetDown() {
    if (!GameStarted || HandInPlay)
        return;
    const int sidebet = game_.Rules.Sidebet;
    if (sidebet == SuperSevens) {
        if (SideBetAmount == 0)
            return;
        game_.PlayCue("chips.wav");
        SideBetAmount = 0;
        game_.PlayerChips += 1;
    } else if (sidebet == OverUnder) {
        const std::int32_t step = game_.Options.BetIncrement;
        const std::int32_t returned = SideBetAmount < step ? SideBetAmount : step;
        if (returned > 0) {
            SideBetAmount -= returned;
            game_.PlayerChips += returned;
            game_.PlayCue("chips.wav");
        }
        OverUnderMarkShown = SideBetAmount != 0;
        view_.ShowOverUnderMark(OverUnderMarkShown ? OverUnderChoice : 0);
    } else {
        return;
    }
    ShowSideBetAmounts();
    ShowPlayersMoney();
}

void Table::ChooseOverUnder(bool over) {
    if (game_.Rules.Sidebet != OverUnder)
        return;
    // Once the cards are out the side of a placed stake is settled: moving it then would win
    // every bet but 13.
    if (HandInPlay && SideBetAmount != 0)
        return;
    OverUnderChoice = over ? Over : Under;
    OverUnderMarkShown = true;
    view_.ShowOverUnderMark(OverUnderChoice);
}

void Table::SideBetSpotClick(MouseButton button) {
    if (!GameStarted || HandInPlay)
        return;
    if (button == MouseButton::Left)
        SideBetUp();
    else if (button == MouseButton::Right)
        SideBetDown();
}

void Table::OverUnderSpotClick(bool over, MouseButton button) {
    if (!GameStarted || HandInPlay || game_.Rules.Sidebet != OverUnder)
        return;
    const int side = over ? Over : Under;
    const bool changeOfSide = OverUnderMarkShown && OverUnderChoice != 0 && OverUnderChoice != side;
    OverUnderChoice = side;
    OverUnderMarkShown = true;
    view_.ShowOverUnderMark(side);
    if (changeOfSide)
        return;
    if (button == MouseButton::Left)
        SideBetUp();
    else if (button == MouseButton::Right)
        SideBetDown();
}

// Super Sevens is judged as the player's cards come: the first card with the deal (with the
// second beside it), then the first card drawn after it. Nothing later counts.
void Table::JudgeSuperSevens(const CardPtr& card) {
    if (game_.Rules.Sidebet != SuperSevens || SideBetAmount == 0 || sevens_ == SevensStage::Ended ||
        !card)
        return;
    if (sevens_ == SevensStage::Deal) {
        if (IsSeven(card)) {
            sevens_ = SevensStage::ThirdCard;
            JudgeSevens();
        } else {
            sevens_ = SevensStage::Ended;
            view_.LightSideBetLamp(SideBetPanel::SuperSevens, false);
            game_.SideBetResult = 1;
            UpdatePlayerStats(game_, StatSuperSevensLoss);
        }
        return;
    }
    sevens_ = SevensStage::Ended;
    const auto hand = game_.PlayerHand;
    if (game_.PlayerHands && game_.PlayerHands->Count() == 1 && hand && hand->Count() >= 3 &&
        IsSeven(hand->Item(3)))
        JudgeSevens();
    else
        view_.LightSideBetLamp(SideBetPanel::SuperSevens, false);
}

void Table::JudgeSevens() {
    Trap(game_.Messages(), "frmMain.SideBet_Handle", [&] {
        view_.ResetSideBetLamps();
        const auto hand = game_.PlayerHand;
        if (!hand || hand->Count() < 2)
            return;
        const CardPtr first = hand->Item(1), second = hand->Item(2);
        std::int32_t prize = 0;
        bool jackpot = false;
        if (hand->Count() == 2) {
            if (IsSeven(first) && IsSeven(second))
                prize = first->Suit == second->Suit ? 100 : 50;
            else if (IsSeven(first))
                prize = 3;
        } else {
            const CardPtr third = hand->Item(3);
            if (IsSeven(first) && IsSeven(second) && IsSeven(third)) {
                jackpot = true;
                prize = (first->Suit == second->Suit && second->Suit == third->Suit) ? 5000 : 500;
            }
        }
        if (prize == 0)
            return;  // the stake ends without a prize
        game_.PlayerChips += prize;
        view_.UpdateSideBetAmount(SideBetPanel::SuperSevens, prize);
        view_.LightSideBetLamp(SideBetPanel::SuperSevens, true);
        if (jackpot) {
            // Built in steps: GCC 12 at -O3 warns falsely of overlap in the chained form.
            std::string winner = "$";
            winner += std::to_string(prize);
            winner += " Super Sevens Winner!";
            Say(winner, "Announce");
            game_.PlayCue("win.wav");
        }
        game_.SideBetResult = prize;
        game_.PlayCue("chips.wav");
        UpdatePlayerStats(game_, StatSuperSevensWin);
        ShowPlayersMoney();
    });
}

// At the deal's end only an Over/Under stake is still open: Super Sevens was judged as the
// cards came.
void Table::SideBet_Handle() {
    if (game_.Rules.Sidebet == OverUnder && SideBetAmount > 0 && !overUnderSettled_)
        Trap(game_.Messages(), "frmMain.SideBet_Handle", [&] { JudgeOverUnder(); });
}

void Table::JudgeOverUnder() {
    view_.ResetSideBetLamps();
    const auto hands = game_.PlayerHands;
    const auto hand = hands ? hands->Item(1) : nullptr;
    if (!hand || hand->Count() < 2)
        return;
    overUnderSettled_ = true;
    // The first split moves the second card dealt to the new hand 2; the bet stays on the
    // two cards dealt.
    const CardPtr second = hands->Count() > 1 ? hands->Item(2)->Item(1) : hand->Item(2);
    const int total = hand->Item(1)->Value + second->Value;
    game_.SideBetResult = SideBetAmount;
    bool won = false;
    if (OverUnderChoice == Over)
        won = total >= 14;
    else if (OverUnderChoice == Under)
        won = total <= 12;
    else
        return;  // no side chosen: nothing is decided
    if (won) {
        view_.LightSideBetLamp(SideBetPanel::OverUnder, true);
        game_.PlayerChips += 2 * SideBetAmount;
        game_.PlayCue("chips.wav");
        UpdatePlayerStats(game_, StatOverUnderWin);
    } else {
        view_.LightSideBetLamp(SideBetPanel::OverUnder, false);
        UpdatePlayerStats(game_, StatOverUnderLoss);
    }
    Pause(game_.Options.MediumPause);
    ShowPlayersMoney();
}

}  // namespace dravik
