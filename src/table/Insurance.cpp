// Insurance against a dealer ace: the offer during the deal and its settlement.
#include <cstdint>
#include <string>

#include "Game.h"
#include "bank/PlayerStats.h"
#include "config/ErrorReport.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "ports/TableView.h"
#include "table/Table.h"

namespace dravik {

namespace {

// Where the hole card lies: the dealer's second card.
constexpr CardPlace HolePlace{CardRow::Dealer, 1, 2};

}  // namespace

void Table::OfferInsurance() {
    insured_ = false;
    insuranceSettled_ = false;
    const auto hand = playerHands_ ? playerHands_->Item(1) : nullptr;
    if (!hand)
        return;
    const std::int32_t bet = hand->Bet();
    // Half of a $1 bet rounds to nothing: there is no insurance to offer.
    if (RoundHalfEven(bet / 2.0) <= 0)
        return;
    // An insurance the chips cannot cover is not offered; the player is told why.
    if (2 * static_cast<std::int64_t>(game_.Money().PlayerChips()) < bet) {
        Say("Sorry, you don't have enough money for Insurance.  You need at least half of your "
            "initial bet. ");
        return;
    }
    Presenter& messages = game_.Messages();
    if (!messages.AskYesNoTitled("Insurance", "Would You Like Insurance?"))
        return;
    // The warning is for those who play without the count; a counter insures on purpose.
    if (!game_.Settings().Master().CountingMode &&
        !messages.AskYesNo("Insurance is a Sucker Bet. \r\n"
                           "Unless you are counting cards you never take Insurance...Never.\r\n"
                           "Are you SURE you want Insurance?"))
        return;

    insured_ = true;
    insuranceBet_ = RoundHalfEven(bet / 2.0);
    DrawInsuranceChips();
    game_.Money().StakeBet(insuranceBet_);
    UpdatePlayerStats(game_, StatBalance);
    CreatePlayersChips();
    DrawPlayersChips();
    view_.UpdateCurrentBalance(game_.Money().PlayerChips());
    game_.PlayCue("chips.wav");
}

void Table::HandleInsurance(const CardPtr& /*upCard*/, const CardPtr& holeCard, bool announce) {
    Trap(game_.Messages(), "frmMain.HandleInsurance", [&] {
        // An insurance is settled once: a won one leaves insured_ set.
        if (!insured_ || insuranceSettled_)
            return;
        insuranceSettled_ = true;
        const std::int32_t circleBefore = CircleValue();
        const int longPause = game_.Settings().Options().LongPause;

        if (dealerBlackJack_) {
            if (announce)
                Say("Dealer has BlackJack.");
            InsurancePayOut();
            Pause(longPause);
            Pause(longPause);
            game_.PlayCue("cardflip.wav");
            if (holeCard) {
                game_.Cards().SetCardStatus(holeCard->Absolute, 1);
                holeCard->FACEUP = true;
                game_.Cards().DrawCard(HolePlace, holeCard->Absolute);
            }
            const auto dealer = dealerHand_;
            if (dealer && dealer->Count() >= 2 && dealer->Item(2) != holeCard) {
                const CardPtr second = dealer->Item(2);
                game_.Cards().DrawCard(HolePlace, second->Absolute);
            }
            UpdateHandTotals();
            Pause(longPause);
            if (holeCard && !holeCardCounted_) {
                if (game_.Settings().Master().CountingMode && HoleCardFromThisShoe()) {
                    game_.Shoe().Count(*holeCard);
                    game_.UpdateCurrentCount();
                }
                holeCardCounted_ = true;
            }
            Pause(longPause);
            DrawInsuranceChips();
        } else {
            if (announce)
                Say("Dealer does not have BlackJack.");
            LostInsurance();
            DrawInsuranceChips();
            insured_ = false;
        }
        RedrawCircleAfterInsurance(circleBefore);
    });
}

void Table::InsurancePayOut() {
    Trap(game_.Messages(), "frmMain.InsurancePayOut", [&] {
        // Insurance pays 2 to 1: the stake back plus twice the stake.
        const std::int32_t paid = 3 * insuranceBet_;
        game_.Money().TakeFromFelt(paid);
        UpdatePlayerStats(game_, StatBalance);
        view_.UpdateCurrentBalance(game_.Money().PlayerChips());
        game_.PlayCue("chips.wav");
        insuranceChips_ = GreedyChips(paid);
        view_.DrawInsuranceChips(insuranceChips_);
        insuranceBet_ = 0;
        CreatePlayersChips();
        DrawPlayersChips();
        view_.UpdateStatus("Won Insurance.");
    });
}

void Table::LostInsurance() {
    try {
        game_.PlayCue("chips.wav");
        DrawInsuranceChips();
        insuranceBet_ = 0;
        view_.UpdateStatus("Lost Insurance.");
    } catch (...) {
        // Collecting the stake is only a show: the money already left with the offer.
    }
}

// While a hand is in play the circle carries the insurance stake. Once the insurance is
// settled that stake is gone from it (paid out or lost), also when the hand was settled
// before the dealer's cards were shown, so the circle is rebuilt from the hands alone.
void Table::RedrawCircleAfterInsurance(std::int32_t circleBefore) {
    if (!bettedChips_)
        return;
    std::int32_t amount = insuranceBet_;
    if (playerHands_)
        for (const auto& hand : *playerHands_)
            amount += hand->Bet();
    if (amount == circleBefore)
        return;
    bettedChips_ = GreedyChips(amount);
    view_.DrawBettedChips(*bettedChips_);
    // A won hand set the bet to the circle's value, stake included: keep it the circle's.
    if (currentBet_ == circleBefore) {
        currentBet_ = amount;
        view_.UpdateBetLabel(currentBet_);
    }
}

}  // namespace dravik
