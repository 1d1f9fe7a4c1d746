// Super Sevens and Over/Under 13. Side-bet stakes and prizes are the player's money like any
// other bet: they move the bank balance with the chips, and the player file follows.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Game.h"
#include "bank/PlayerStats.h"
#include "config/ErrorReport.h"
#include "model/Hand.h"
#include "ports/TableView.h"
#include "rules/Settlement.h"
#include "table/Table.h"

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
    view_.UpdateSideBetAmount(SideBetPanel::SuperSevens, sideBetAmount_);
    view_.UpdateSideBetAmount(SideBetPanel::OverUnder, sideBetAmount_);
}

void Table::ShowPlayersMoney() {
    CreatePlayersChips();
    DrawPlayersChips();
    view_.UpdateCurrentBalance(game_.Money().PlayerChips());
}

void Table::MoveSideBetMoney(std::int32_t amount, std::int16_t outcome, std::int32_t recorded) {
    if (amount < 0)
        game_.Money().StakeBet(-amount);
    else
        game_.Money().TakeFromFelt(amount);
    UpdatePlayerStats(game_, outcome, false, recorded);
}

void Table::ReturnSideStake() {
    if (HandInPlay() || sideBetAmount_ == 0)
        return;
    MoveSideBetMoney(sideBetAmount_, StatBalance);
    ClearSideBet();
    ShowPlayersMoney();
}

void Table::ApplySideBetRule() {
    // A stake in play is judged under the rules it was placed under; the new side bet takes
    // over when the deal is over (ReleaseDealRules).
    if (dealRules_)
        return;
    ReturnSideStake();
    view_.ShowSideBetPanel(game_.Settings().Rules().Sidebet);
    ClearSideBet();
}

void Table::RefuseSideBetAboveBet() {
    // A box, which stays until the player has read it.
    game_.Messages().ShowBox("Attention", "Your side bet can't be greater than your regular bet.",
                             BoxIcon::Information);
}

bool Table::SideStakeAbove(std::int32_t bet) const {
    return RulesInPlay().Sidebet == OverUnder && sideBetAmount_ > bet;
}

void Table::ClearSideBet() {
    sideBetAmount_ = 0;
    overUnderMarkShown_ = false;
    // The spot shows the money on it, none now; a settled deal left on show keeps its lamps
    // and its side until the felt is cleared.
    ShowSideBetAmounts();
    if (!lastHandOnShow_) {
        view_.ShowOverUnderMark(0);
        view_.ResetSideBetLamps();
    }
    sevens_ = SevensStage::Deal;
    overUnderSettled_ = false;
}

void Table::SideBetUp() {
    if (!gameStarted_ || HandInPlay())
        return;
    ClearLastHand();  // a new stake starts the next deal
    const int sidebet = RulesInPlay().Sidebet;
    if (sidebet == SuperSevens) {
        // The chips may not go below nothing for a side bet.
        if (sideBetAmount_ >= 1 || game_.Money().PlayerChips() < 1)
            return;
        game_.PlayCue("chips.wav");
        sideBetAmount_ = 1;
        MoveSideBetMoney(-1, StatBalance);
    } else if (sidebet == OverUnder) {
        // A stake always has a side: the first one shows the mark on Over until it is moved.
        if (overUnderChoice_ == 0)
            overUnderChoice_ = Over;
        overUnderMarkShown_ = true;
        view_.ShowOverUnderMark(overUnderChoice_);
        // A bet below the bet increment makes this one raise smaller; the option stays as
        // the player set it.
        const std::int32_t bet = CurrentBet();
        std::int32_t step = game_.Settings().Options().BetIncrement;
        if (bet > 0 && bet < step)
            step = bet;
        // Refused as it is asked for, whether the bet is placed yet or not: the stake must
        // not leave the chips only to stop the deal later. A bet not yet placed comes out of
        // the chips this raise leaves.
        const std::int32_t reach = CircleValue() > 0 || game_.Money().PlayerChips() < step
                                       ? bet
                                       : std::min(bet, game_.Money().PlayerChips() - step);
        if (sideBetAmount_ + step > reach) {
            RefuseSideBetAboveBet();
            if (sideBetAmount_ == 0) {
                overUnderMarkShown_ = false;
                view_.ShowOverUnderMark(0);
            }
            return;
        }
        if (step > 0 && game_.Money().PlayerChips() >= step) {
            sideBetAmount_ += step;
            game_.PlayCue("chips.wav");
            MoveSideBetMoney(-step, StatBalance);
        }
    } else {
        return;
    }
    ShowSideBetAmounts();
    ShowPlayersMoney();
}

void Table::SideBetDown() {
    if (!gameStarted_ || HandInPlay())
        return;
    ClearLastHand();  // a new stake starts the next deal
    const int sidebet = RulesInPlay().Sidebet;
    if (sidebet == SuperSevens) {
        if (sideBetAmount_ == 0)
            return;
        game_.PlayCue("chips.wav");
        sideBetAmount_ = 0;
        MoveSideBetMoney(1, StatBalance);
    } else if (sidebet == OverUnder) {
        const std::int32_t step = game_.Settings().Options().BetIncrement;
        const std::int32_t returned = sideBetAmount_ < step ? sideBetAmount_ : step;
        if (returned > 0) {
            sideBetAmount_ -= returned;
            MoveSideBetMoney(returned, StatBalance);
            game_.PlayCue("chips.wav");
        }
        overUnderMarkShown_ = sideBetAmount_ != 0;
        view_.ShowOverUnderMark(overUnderMarkShown_ ? overUnderChoice_ : 0);
    } else {
        return;
    }
    ShowSideBetAmounts();
    ShowPlayersMoney();
}

void Table::ChooseOverUnder(bool over) {
    if (RulesInPlay().Sidebet != OverUnder)
        return;
    // Once the cards are out the side of a placed stake is settled: moving it then would win
    // every bet but 13.
    if (HandInPlay() && sideBetAmount_ != 0)
        return;
    ClearLastHand();
    overUnderChoice_ = over ? Over : Under;
    overUnderMarkShown_ = true;
    view_.ShowOverUnderMark(overUnderChoice_);
}

void Table::SideBetSpotClick(MouseButton button) {
    if (!gameStarted_ || HandInPlay())
        return;
    if (button == MouseButton::Left)
        SideBetUp();
    else if (button == MouseButton::Right)
        SideBetDown();
}

void Table::OverUnderSpotClick(bool over, MouseButton button) {
    if (!gameStarted_ || HandInPlay() || RulesInPlay().Sidebet != OverUnder)
        return;
    ClearLastHand();
    const int side = over ? Over : Under;
    const bool changeOfSide =
        overUnderMarkShown_ && overUnderChoice_ != 0 && overUnderChoice_ != side;
    overUnderChoice_ = side;
    overUnderMarkShown_ = true;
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
    if (RulesInPlay().Sidebet != SuperSevens || sideBetAmount_ == 0 ||
        sevens_ == SevensStage::Ended || !card)
        return;
    if (sevens_ == SevensStage::Deal) {
        if (IsSeven(card)) {
            sevens_ = SevensStage::ThirdCard;
            JudgeSevens();
        } else {
            sevens_ = SevensStage::Ended;
            view_.LightSideBetLamp(SideBetPanel::SuperSevens, false);
            UpdatePlayerStats(game_, StatSuperSevensLoss, false, 1);
        }
        return;
    }
    sevens_ = SevensStage::Ended;
    const auto hand = playerHand_;
    if (playerHands_ && playerHands_->Count() == 1 && hand && hand->Count() >= 3 &&
        IsSeven(hand->Item(3)))
        JudgeSevens();
    else
        view_.LightSideBetLamp(SideBetPanel::SuperSevens, false);
}

void Table::JudgeSevens() {
    Trap(game_.Messages(), "frmMain.SideBet_Handle", [&] {
        view_.ResetSideBetLamps();
        const auto hand = playerHand_;
        if (!hand || hand->Count() < 2)
            return;
        // The prize goes by the hand's first two cards, or its first three once it drew.
        std::vector<rules::SideBetCard> cards;
        for (int i = 1; i <= std::min(hand->Count(), 3); ++i)
            cards.push_back({hand->Item(i)->FaceValue, hand->Item(i)->Suit});
        const rules::SevensPrize won = rules::SuperSevensPrize(cards);
        const std::int32_t prize = won.Prize;
        const bool jackpot = won.Jackpot;
        if (prize == 0)
            return;  // the stake ends without a prize
        view_.UpdateSideBetAmount(SideBetPanel::SuperSevens, prize);
        view_.LightSideBetLamp(SideBetPanel::SuperSevens, true);
        if (jackpot) {
            // Appended rather than joined with "$" + ...: GCC 12 at -O3 warns falsely
            // (-Wrestrict) on a literal put in front of a temporary string.
            std::string text = "$";
            text += std::to_string(prize);
            text += " Super Sevens Winner!";
            Say(text, "Announce");
            game_.PlayCue("win.wav");
        }
        game_.PlayCue("chips.wav");
        MoveSideBetMoney(prize, StatSuperSevensWin, prize);
        ShowPlayersMoney();
    });
}

// At the deal's end only an Over/Under stake is still open: Super Sevens was judged as the
// cards came.
void Table::SideBet_Handle() {
    if (RulesInPlay().Sidebet == OverUnder && sideBetAmount_ > 0 && !overUnderSettled_)
        Trap(game_.Messages(), "frmMain.SideBet_Handle", [&] { JudgeOverUnder(); });
}

void Table::JudgeOverUnder() {
    view_.ResetSideBetLamps();
    const auto hands = playerHands_;
    const auto hand = hands ? hands->Item(1) : nullptr;
    if (!hand || hand->Count() < 2)
        return;
    overUnderSettled_ = true;
    // The first split moves the second card dealt to the new hand 2; the bet stays on the
    // two cards dealt.
    const CardPtr second = hands->Count() > 1 ? hands->Item(2)->Item(1) : hand->Item(2);
    const int total = hand->Item(1)->Value + second->Value;
    if (overUnderChoice_ != Over && overUnderChoice_ != Under)
        return;  // no side chosen: nothing is decided
    const bool won = rules::OverUnderWins(
        overUnderChoice_ == Over ? rules::OverUnder::Over : rules::OverUnder::Under, total);
    if (won) {
        view_.LightSideBetLamp(SideBetPanel::OverUnder, true);
        game_.PlayCue("chips.wav");
        MoveSideBetMoney(2 * sideBetAmount_, StatOverUnderWin, sideBetAmount_);
    } else {
        view_.LightSideBetLamp(SideBetPanel::OverUnder, false);
        UpdatePlayerStats(game_, StatOverUnderLoss, false, sideBetAmount_);
    }
    Pause(game_.Settings().Options().MediumPause);
    ShowPlayersMoney();
}

}  // namespace dravik
