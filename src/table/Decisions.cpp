// Double down, split and surrender: the house rules that allow them, the money they move and
// how the deal goes on after them.
#include <algorithm>
#include <string>
#include <utility>

#include "Game.h"
#include "bank/Bank.h"
#include "bank/PlayerStats.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/HouseRules.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "ports/TableView.h"
#include "rules/Legality.h"
#include "table/Table.h"

namespace dravik {

namespace {

// A refusal by the house rules: named after the current rule set, or the fixed wording when
// no rule-set file is loaded.
std::string RuleText(const Game& game, const std::string& tail, const std::string& fixed) {
    if (game.Settings().HouseRules().empty())
        return fixed;
    return "House Rules for " + BaseName(game.Settings().HouseRules()) + tail;
}

std::string RuleText(const Game& game, const std::string& tail) {
    return RuleText(game, tail, "House Rules" + tail);
}

}  // namespace

rules::Rules Table::PlayRules() const {
    // The deck count decides no play of the player's.
    return RulesForTable(RulesInPlay(), 1);
}

rules::HandView Table::HandViewOf(const cHand& hand) const {
    rules::HandView view;
    view.Cards = hand.Count();
    view.Hard = hand.HardTotal();
    view.Ace = std::any_of(hand.begin(), hand.end(),
                           [](const CardPtr& card) { return card && card->IsAce(); });
    view.First = view.Cards >= 1 ? hand.Item(1)->FaceValue : 0;
    view.Second = view.Cards >= 2 ? hand.Item(2)->FaceValue : 0;
    view.Hands = playerHands_ ? playerHands_->Count() : 1;
    return view;
}

void Table::RefusePlay(const std::string& message) {
    playRefused_ = true;
    Say(message);
}

// Offers to refill the chips in front of the player from the bank while they fall short of
// `needed`. Returns false when the player declines (the play is then refused); true otherwise,
// whether or not the chips now cover the amount. A refill only ever raises the stack to one
// stake, so it is offered only while the stack is below that: offering it again could change
// nothing and would ask for ever.
bool Table::RefillChips(std::int32_t needed, const std::string& shortText) {
    Ledger& money = game_.Money();
    while (money.PlayerChips() < needed) {
        if (!money.HasPlayer() || money.PlayerChips() >= money.TableStake())
            return true;
        const std::int32_t bank = ReadPlayerRecord(*money.PlayerIni(), "CurrentBalance", 0);
        if (bank < money.TableStake())
            return true;
        if (!game_.Messages().AskYesNo(shortText + "\r\nDo you want to take another " +
                                       std::to_string(money.TableStake()) +
                                       " from your Bank Account?")) {
            playRefused_ = true;
            return false;
        }
        money.RefillStake();
        CreatePlayersChips();
        DrawPlayersChips();
    }
    return true;
}

bool Table::ChipsMakeABet() const {
    return std::int64_t{game_.Money().PlayerChips()} + CircleValue() >=
           std::max<std::int32_t>(game_.Settings().Options().TableMin, 1);
}

bool Table::OfferMoreChips() {
    if (questionsHeld_)
        return false;
    Presenter& messages = game_.Messages();
    // The bank balance holds the chips in front of the player; what it holds beyond them is
    // still in the bank.
    Ledger& money = game_.Money();
    const std::int64_t inBank =
        money.HasPlayer() ? std::int64_t{money.BankBalance()} - money.PlayerChips() : 0;
    const auto stake =
        static_cast<std::int32_t>(std::min<std::int64_t>(money.TableStake(), inBank));
    if (stake > 0 && std::int64_t{money.PlayerChips()} + CircleValue() + stake >=
                         std::max<std::int32_t>(game_.Settings().Options().TableMin, 1)) {
        if (!messages.AskYesNo("Looks like you're out of chips.\r\nDo you want to take another " +
                               FormatCurrency(game_.Settings().Locale(), stake) +
                               " from your Bank Account?"))
            return false;
        money.BringChipsFromBank(stake);
        CreatePlayersChips();
        DrawPlayersChips();
        return true;
    }
    // A player's new game starts from the player file's stake and balance, which make no bet
    // either: the way on is more money in the bank, or a stake that makes the minimum.
    if (money.HasPlayer() && depositWindow_) {
        const std::int32_t minimum = std::max<std::int32_t>(game_.Settings().Options().TableMin, 1);
        const bool bankShort = std::int64_t{money.BankBalance()} + CircleValue() < minimum;
        if (!messages.AskYesNo(
                bankShort ? "Looks like you're out of money.\r\nDo you want to deposit more "
                            "money into your Bank Account?"
                          : "Looks like your stake is less than the minimum bet at this table "
                            "of " +
                                FormatCurrency(game_.Settings().Locale(), minimum) +
                                ".\r\nDo you want to change your stake?"))
            return false;
        bool changed = false;
        Trap(messages, "frmBank.cmdStake", [&] {
            const std::string current =
                game_.Settings().MasterIni().GetSetting("CurrentGambler", "CurrentGambler");
            changed = ChangeStakes(game_, *depositWindow_, current);
        });
        if (changed)
            NewGame();
        return false;
    }
    // Without a player a new game starts from the house's chips: when they cannot make the
    // minimum either, a new game would only bring this question back.
    const std::int32_t minimum = std::max<std::int32_t>(game_.Settings().Options().TableMin, 1);
    if (!money.HasPlayer() && HouseChips < minimum) {
        messages.ShowBox("Attention",
                         "The minimum bet at this table is " +
                             FormatCurrency(game_.Settings().Locale(), minimum) +
                             ", more than the " +
                             FormatCurrency(game_.Settings().Locale(), HouseChips) +
                             " in chips a game without a Player starts with.\r\nLower the "
                             "Table Minimum in Options \\ Game Options, or select a Player "
                             "with a larger stake from the File \\ Bank & Players menu.",
                         BoxIcon::Information);
        return false;
    }
    if (messages.AskYesNo("Looks like you're out of money.\r\nDo you want to start a new game?"))
        NewGame();
    return false;
}

void Table::TurnHoleCard() {
    const auto dealer = dealerHand_;
    if (!dealer || dealer->Count() < 2)
        return;
    const CardPtr hole = dealer->Item(2);
    game_.PlayCue("cardflip.wav");
    game_.Cards().SetCardStatus(hole->Absolute, 1);
    hole->FACEUP = true;
    game_.Cards().DrawCard({CardRow::Dealer, 1, 2}, hole->Absolute);
    UpdateHandTotals();
    if (!holeCardCounted_) {
        // A card from a shoe since rebuilt stays out of the new shoe's count, as the other
        // cards on the table do.
        if (HoleCardFromThisShoe())
            game_.Shoe().Count(*hole);
        holeCardCounted_ = true;
        if (game_.Shoe().HasShoe())
            game_.UpdateCurrentCount();
    }
}

bool Table::DoubleAllowed(const cHand& hand) {
    using rules::DoubleVerdict;
    // What the house rules allow, as a refusal words it.
    static constexpr std::pair<DoubleVerdict, const char*> RuleTails[] = {
        {DoubleVerdict::OnlyNineToEleven, " only allow Doubling Down on 9, 10 or 11."},
        {DoubleVerdict::OnlyTenOrEleven, " only allow Doubling Down on 10 or 11."},
        {DoubleVerdict::OnlyFirstTwoCards, " only allow Doubling Down on the first 2 cards."},
        {DoubleVerdict::NotAfterSplit, " do not allow Doubling Down after a Split."},
        {DoubleVerdict::NotOnSoft, " do not allow Doubling Down on Soft Hands."},
    };
    const DoubleVerdict verdict = rules::JudgeDouble(PlayRules(), HandViewOf(hand));
    if (verdict == DoubleVerdict::Allowed)
        return true;
    for (const auto& [rule, tail] : RuleTails)
        if (rule == verdict)
            RefusePlay(RuleText(game_, tail));
    if (verdict == DoubleVerdict::SplitAceMayNotDraw)
        RefusePlay(game_.Settings().HouseRules().empty()
                       ? "Sorry, You can't Double Down because House Rules don't allow "
                         "Drawing to a Split Ace."
                       : "Sorry, You can't Double Down because House Rules for" +
                             BaseName(game_.Settings().HouseRules()) +
                             " don't allow Drawing to a Split Ace.");
    return false;
}

void Table::StakeFromChips(std::int32_t amount) {
    DrawBettedChips();
    game_.Money().StakeBet(amount);
    UpdatePlayerStats(game_, StatBalance);
    view_.UpdateCurrentBalance(game_.Money().PlayerChips());
    CreatePlayersChips();
    DrawPlayersChips();
    game_.PlayCue("chips.wav");
}

void Table::DoubleDown() {
    Trap(game_.Messages(), "frmMain.DoubleDown", [&] {
        if (!HandInPlay())
            return;
        const auto hand = CurrentPlayerHand();
        if (!hand || hand->Count() < 2)
            return;
        playRefused_ = false;
        const HouseRuleValues& rules = RulesInPlay();
        const int handCount = playerHands_->Count();

        if (!DoubleAllowed(*hand))
            return;
        if (!PlayChecked("D"))
            return;
        if (!bettedChips_)
            return;

        std::int32_t stake = hand->Bet();
        if (game_.Money().PlayerChips() < stake) {
            if (!RefillChips(stake,
                             "You don't have enough money to Double Down the full amount "
                             "on this hand."))
                return;
            stake = std::min(stake, game_.Money().PlayerChips());  // doubling for less
        }
        hand->SetStake(hand->Stake() + stake);
        StakeFromChips(stake);

        AddCard(*hand, shoe_.Deal({CardRow::Player, currentHand_, hand->Count() + 1}, true));
        // The doubled card is the hand's third card, as a hit's would be.
        if (sideBetAmount_ != 0 && rules.Sidebet == 2)
            JudgeSuperSevens(hand->Item(hand->Count()));
        const int longPause = game_.Settings().Options().LongPause;
        Pause(longPause);
        doubledDown_ = true;

        const bool busted = hand->HardTotal() > 21;
        if (busted) {
            // Collected at once, also when other hands follow: the dealer's settlement passes
            // over busted hands, so a doubled stake left on it would come back to the player.
            view_.UpdateStatus("Player Busts");
            CollectHand(*hand);
            ++gameLosses_;
        }
        if (currentHand_ < handCount) {
            MoveToNextHand();
        } else if (busted) {
            if (AnyHandLeftToSettle()) {
                PlayOutDealerHand();
            } else {
                EndDealEarly();
                EndOfHand();
            }
        } else {
            PlayOutDealerHand();
        }
        UpdateWins();
    });
}

bool Table::SplitAllowed(const cHand& hand) {
    using rules::SplitVerdict;
    const SplitVerdict verdict = rules::JudgeSplit(PlayRules(), HandViewOf(hand));
    switch (verdict) {
        case SplitVerdict::Allowed:
        case SplitVerdict::NoResplitAces:  // told after the money, below
            break;
        case SplitVerdict::NoSecondCard:
            return false;
        case SplitVerdict::TooManyHands: {
            const int splits = RulesInPlay().NumSplits;
            if (splits == 1) {
                RefusePlay(RuleText(game_, " only allow you to split once.",
                                    "House Rules for only allow you to split once."));
            } else {
                const std::string times = std::to_string(splits);
                RefusePlay(RuleText(game_, " only allow you to split " + times + " times."));
            }
            return false;
        }
        case SplitVerdict::AfterADraw:
            RefusePlay("You can't split after you've already taken a card.");
            return false;
        case SplitVerdict::NotAPair:
            RefusePlay(RuleText(game_, " only allow you to split pairs."));
            return false;
        case SplitVerdict::NotSameValue:
            RefusePlay(RuleText(game_, " only allow you to split cards with the same value."));
            return false;
    }
    const std::int32_t bet = hand.Bet();
    if (game_.Money().PlayerChips() < bet) {
        if (!RefillChips(bet, "You don't have enough money to split this hand."))
            return false;
        if (game_.Money().PlayerChips() < bet) {
            RefusePlay("Sorry, You don't have enough money to split this hand.");
            return false;
        }
    }
    if (verdict == SplitVerdict::NoResplitAces) {
        RefusePlay(game_.Settings().HouseRules().empty()
                       ? "Sorry, House Rules don't allow resplitting of Aces."
                       : "Sorry, House Rules for " + BaseName(game_.Settings().HouseRules()) +
                             " don't allow resplitting of Aces.");
        return false;
    }
    return true;
}

void Table::Split() {
    Trap(game_.Messages(), "frmMain.Split", [&] {
        if (!HandInPlay())
            return;
        const auto hand = CurrentPlayerHand();
        if (!hand || hand->Count() < 2)
            return;
        playRefused_ = false;
        if (!SplitAllowed(*hand))
            return;
        if (!PlayChecked("P"))
            return;

        const std::int32_t bet = hand->Bet();
        const CardPtr second = hand->Item(2);

        const int remembered = currentHand_;
        const HandPtr added = AddPlayerHand();
        added->SetStake(bet);
        StakeFromChips(bet);

        hand->Remove(2);
        // The new hand is the last: its first card is the second card moved.
        game_.Cards().DrawCard({CardRow::Player, playerHands_->Count(), 1}, second->Absolute);
        AddCard(*added, second);

        view_.Repaint();
        ShowCurrentHand();
        Pause(game_.Settings().Options().MediumPause);

        DealSecondCard();
        if (!HandInPlay()) {
            UpdateWins();
            return;
        }
        if (hand->SoftTotal() != 21)
            currentHand_ = remembered;

        if (!rules::MayDraw(PlayRules(), HandViewOf(*hand))) {
            Pause(game_.Settings().Options().LongPause + game_.Settings().Options().MediumPause);
            currentHand_ = playerHands_->Count();
            ShowCurrentHand();
            // A ten on the first ace has already moved play on and dealt this one its card.
            if (CurrentPlayerHand()->Count() < 2) {
                DealSecondCard();
            }
            if (HandInPlay())
                PlayOutDealerHand();
        }
        UpdateWins();
    });
}

void Table::Surrender() {
    Trap(game_.Messages(), "frmMain.Surrender", [&] {
        if (!HandInPlay())
            return;
        playRefused_ = false;
        const auto hand = CurrentPlayerHand();
        if (!hand)
            return;
        switch (rules::JudgeSurrender(PlayRules(), HandViewOf(*hand))) {
            case rules::SurrenderVerdict::Allowed:
                break;
            case rules::SurrenderVerdict::NotOffered:
                RefusePlay(RuleText(game_, " do not allow Surrendering."));
                return;
            case rules::SurrenderVerdict::NotNow:
                RefusePlay("Sorry, You can only Surrender on your first 2 cards.");
                return;
        }
        if (!PlayChecked("R"))
            return;

        const auto dealer = dealerHand_;
        if (insured_ && dealer && dealer->Count() >= 2)
            HandleInsurance(dealer->Item(1), dealer->Item(2), true);

        CollectHand(*hand, true);
        const std::int32_t half = hand->Bet();  // the half stake it keeps
        view_.UpdateStatus("Surrendered");
        UpdatePlayerStats(game_, StatSurrender);
        view_.UpdateCurrentBalance(game_.Money().PlayerChips());
        phase_ = DealPhase::Settled;
        ridingIn_ = false;  // the half stake left stays placed
        currentBet_ = half;
        view_.UpdateBetLabel(currentBet_);

        TurnHoleCard();
        Pause(game_.Settings().Options().LongPause);
        // The Over/Under stake rests on the two cards already dealt; it is settled before the
        // deal's end clears it.
        if (sideBetAmount_ != 0)
            SideBet_Handle();

        ResetFeltAfterSettlement();
        EndOfHand();
    });
}

}  // namespace dravik
