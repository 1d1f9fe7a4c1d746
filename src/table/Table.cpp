#include "table/Table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game.h"
#include "bank/Bank.h"
#include "bank/PlayerStats.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "model/Saturating.h"
#include "ports/TableView.h"
#include "rules/Settlement.h"

namespace dravik {

namespace {

// The places of the first four cards.
constexpr CardPlace PlayerFirst{CardRow::Player, 1, 1}, PlayerSecond{CardRow::Player, 1, 2};
constexpr CardPlace DealerUp{CardRow::Dealer, 1, 1}, DealerHole{CardRow::Dealer, 1, 2};

constexpr const char* AppTitle = "Dravik";

// The total that counts for settlement: soft when it is above the hard total and not a bust.
int SettlementTotal(const cHand& hand) {
    return (hand.HardTotal() < hand.SoftTotal() && hand.SoftTotal() <= 21) ? hand.SoftTotal()
                                                                           : hand.HardTotal();
}

// Both totals while an ace may still count 11 ("8 / 18"), one where there is no choice left.
// The player's hand and the dealer's read alike, the dealer's up card alone included.
std::string TotalText(int hardTotal, int softTotal) {
    if (softTotal >= 1 && softTotal <= 20)
        return std::to_string(hardTotal) + " / " + std::to_string(softTotal);
    if (softTotal == 21)
        return "21";
    return std::to_string(hardTotal);
}

std::string TotalText(const cHand& hand) {
    return TotalText(hand.HardTotal(), hand.SoftTotal());
}

// Whether a tough hand can be dealt from the shoe as it lies: the player's first card by its
// name, the dealer's up card from the top, then the player's second card by its name.
bool ShoeCanDealToughHand(const cDeck& shoe, const std::string& first, const std::string& second) {
    std::vector<const cCard*> cards;
    for (const CardPtr& card : shoe)
        cards.push_back(card.get());
    const auto named = [&cards](const std::string& name) {
        return std::find_if(cards.begin(), cards.end(),
                            [&name](const cCard* card) { return card->Name == name; });
    };
    const auto firstCard = named(first);
    if (firstCard == cards.end())
        return false;
    cards.erase(firstCard);
    if (cards.empty())
        return false;
    cards.erase(cards.begin());  // the dealer's up card
    return named(second) != cards.end();
}

// A practice hand that asks for a decision: a soft hand (an ace and a 2 to a 9) or a pair.
struct ToughHand {
    std::string First, Second;
    bool Soft = false;
};

ToughHand ChooseToughHand(RandomSource& random) {
    random.Reseed();
    ToughHand tough;
    tough.Soft = static_cast<int>(2 * random.Uniform() + 1) == 1;
    if (tough.Soft) {  // an ace and a 2 to a 9
        tough.First = "Ace";
        tough.Second = std::to_string(static_cast<int>(8 * random.Uniform() + 1) + 1);
    } else {  // a pair
        const int rank = static_cast<int>(9 * random.Uniform() + 1);
        tough.First = tough.Second = rank == 1 ? "Ace" : std::to_string(rank);
    }
    return tough;
}

}  // namespace

Table::Table(Game& game, TableView& view) : game_(game), view_(view) {}

void Table::Pause(int milliseconds) {
    game_.Time().Pause(milliseconds);
}

void Table::Say(const std::string& text, const std::string& animation, bool gesture) {
    game_.Messages().ShowMessage(text, animation, gesture);
}

void Table::UpdateWins() {
    view_.UpdateWins(std::to_string(gameWins_) + " - " + std::to_string(gameLosses_) + " - " +
                     std::to_string(gamePushes_));
}

std::int32_t Table::CircleValue() const {
    return bettedChips_ ? bettedChips_->TotalValue() : 0;
}

// Between deals chips in the circle are the next stake, whatever bet was being built before
// they came: a stake kept apart from them could create or lose money at the next deal.
std::int32_t Table::CurrentBet() const {
    if (!HandInPlay() && CircleValue() > 0)
        return CircleValue();
    return currentBet_;
}

std::int32_t Table::BetWithinChips() const {
    if (HandInPlay() || CircleValue() > 0)
        return CurrentBet();
    return std::max<std::int32_t>(0, std::min(currentBet_, game_.Money().PlayerChips()));
}

void Table::ShowBet() {
    // A bet the chips cannot make is never shown: placing it puts out what they make.
    view_.UpdateBetLabel(BetWithinChips());
}

bool Table::HoleCardFromThisShoe() const {
    return !game_.Shoe().HasShoe() || game_.Shoe().CardsRemaining() <= shoeAfterHoleCard_;
}

bool Table::HandSettled(const cHand& hand) const {
    return std::find(settledEarly_.begin(), settledEarly_.end(), &hand) != settledEarly_.end();
}

bool Table::AnyHandLeftToSettle() const {
    if (!playerHands_)
        return false;
    for (const auto& hand : *playerHands_)
        if (hand->HardTotal() <= 21 && !HandSettled(*hand))
            return true;
    return false;
}

const HouseRuleValues& Table::RulesInPlay() const {
    return dealRules_ ? *dealRules_ : game_.Settings().Rules();
}

void Table::ReleaseDealRules() {
    if (!dealRules_)
        return;
    const bool newSideBet = dealRules_->Sidebet != game_.Settings().Rules().Sidebet;
    dealRules_.reset();
    if (newSideBet)
        view_.ShowSideBetPanel(game_.Settings().Rules().Sidebet);
}

void Table::FinishDeal() {
    // Once per deal: some deals take the end-of-hand step twice, the first time while the
    // hand is still in play.
    if (HandInPlay() || !dealRules_)
        return;
    ReleaseDealRules();
    if (!ChipsMakeABet())
        OfferMoreChips();
}

std::shared_ptr<cHand> Table::CurrentPlayerHand() const {
    return playerHands_ ? playerHands_->Item(currentHand_) : nullptr;
}

std::vector<CardPtr> Table::Cards() const {
    std::vector<CardPtr> cards;
    if (playerHands_)
        for (const HandPtr& hand : *playerHands_)
            cards.insert(cards.end(), hand->begin(), hand->end());
    if (dealerHand_)
        cards.insert(cards.end(), dealerHand_->begin(), dealerHand_->end());
    return cards;
}

void Table::AddCard(cHand& hand, const CardPtr& card) {
    // A deal that failed has been reported already; there is no card to hold.
    if (!card)
        return;
    hand.Add(card);
    UpdateHandTotals();
}

HandPtr Table::AddPlayerHand() {
    HandPtr hand = playerHands_->Add();
    UpdatePlayerStats(game_, StatNone, true);
    return hand;
}

// ---------------------------------------------------------------------------------------------
// A game and its deals

void Table::NewGame() {
    Trap(game_.Messages(), "frmMain.NewGame", [&] {
        if (HandInPlay()) {
            if (game_.Money().HasPlayer() && !questionsHeld_ && !skipFinishPrompt_ &&
                game_.Messages().AskYesNo(
                    "If you don't finish playing this hand you will lose all bets on the table.\r\n"
                    "Do you want to finish this hand?")) {
                view_.Repaint();
                return;
            }
        } else {
            if (BetOnTable()) {
                RemoveBetPlayed();
                UpdatePlayerStats(game_, StatNone);
            }
            ReturnSideStake();
        }
        skipFinishPrompt_ = false;

        game_.Shoe().NewShoe();
        playerHands_.reset();
        playerHand_.reset();
        dealerHand_.reset();
        gameStarted_ = true;
        phase_ = DealPhase::Betting;
        gameWins_ = gameLosses_ = gamePushes_ = 0;

        ClearBet();
        ResetFelt();
        view_.ShowShuffleMarker();
        ClearSideBet();
        ReleaseDealRules();  // a deal given up
        firstHandDealt_ = false;

        std::string name = "None";
        if (!SeatPlayer(name))
            return;
        lastBet_ = currentBet_ = game_.Settings().Options().TableMin;

        ShowBet();
        shoe_.Init(game_.Settings().Options().NumDecks);
        playerHands_ = std::make_shared<cHands>();
        view_.UpdateDecks(game_.Settings().Options().NumDecks == 1
                              ? std::string("1 Deck")
                              : std::to_string(game_.Settings().Options().NumDecks) + " Decks");

        CreatePlayersChips();
        DrawPlayersChips();

        view_.UpdateStatus("Bets Please...");
        ResetFelt();
        UpdateWins();
        game_.UpdateCurrentCount(std::to_string(game_.Shoe().InitialCount()));

        if (name == "None")
            Say(std::string("Good Luck Playing ") + AppTitle + ".|Welcome to " + AppTitle +
                    ".|Good Luck!|Have Fun!",
                "Greet");
        else
            Say("Good Luck " + name + "." + "|Welcome, " + name + "!", "Greet");
        game_.StartMusic();
    });
}

bool Table::SeatPlayer(std::string& name) {
    Ledger& money = game_.Money();
    if (!money.HasPlayer()) {
        money.SeatWithoutPlayer(HouseChips);
        if (!questionsHeld_ && game_.Settings().Hints().NoCurrentPlayer) {
            game_.Messages().ShowOptionalMessage(
                "You don't have a current Player selected. \r\n"
                "Selecting a Player will allow you to keep track of your playing statistics. "
                "\r\n"
                "If you'd like to create or select a Player you can do so from the File \\ "
                "Bank "
                "&& Players menu. ",
                5);
            view_.Repaint();
        }
        view_.UpdateGambler(name);
    } else {
        if (!money.SeatPlayer()) {
            // No shoe is filled, so the table must not take commands until a new game.
            gameStarted_ = false;
            Say("Sorry, You have broken your bank.  You must deposit more money before you "
                "can continue.");
            return false;
        }
        name = money.PlayerIni()->GetSetting("Gambler", "Name", "None");
        view_.UpdateGambler(name);
    }
    return true;
}

void Table::NewHand() {
    // A failed step is reported and the deal goes on, so one failed drawing never abandons it.
    const auto step = [&](auto&& body) { Trap(game_.Messages(), "frmMain.NewHand", body); };

    step([&] { StartDeal(); });
    step([&] {
        ResetFelt();
        currentHand_ = 1;
        firstHandDealt_ = true;
    });
    step([&] { MarkShufflePoint(); });
    if (!ValidateHand()) {
        RefuseDeal();
        return;
    }
    // The deal is played by the rules it is dealt with, whatever the House Rules dialog
    // changes before it ends.
    dealRules_ = game_.Settings().Rules();
    view_.UpdateStatus("Playing...");
    step([&] {
        playerHands_ = std::make_shared<cHands>();
        dealerHand_ = std::make_shared<cHand>();
        playerHand_ = AddPlayerHand();
        view_.ShowHandTotals(game_.Settings().Options().ShowHandTotals);
    });
    step([&] { DealFirstCards(); });
    step([&] { dealerBlackJack_ = dealerHand_->SoftTotal() == 21; });
    step([&] {
        if (RulesInPlay().Sidebet == 2 && playerHand_->Count() > 0)
            JudgeSuperSevens(playerHand_->Item(1));
    });
    step([&] {
        if (RulesInPlay().Insurance && dealerHand_->Count() > 0 && dealerHand_->Item(1)->IsAce()) {
            // Offered until the peek has settled it or the player's turn begins.
            phase_ = DealPhase::InsuranceOffered;
            OfferInsurance();
        }
    });
    step([&] { PeekForBlackJack(); });
    step([&] { SettleNaturals(); });
    if (HandInPlay())
        phase_ = DealPhase::PlayersTurn;
    UpdateWins();
    FinishDeal();  // a pushed natural ends the deal without the end-of-hand step
}

void Table::StartDeal() {
    insuranceBet_ = 0;
    currentBet_ = CurrentBet();
    lastBet_ = currentBet_;
    arrowShown_ = false;
    doubledDown_ = false;
    insured_ = false;
    holeCardCounted_ = false;
    settledEarly_.clear();
    phase_ = DealPhase::Dealing;
}

void Table::MarkShufflePoint() {
    if (game_.Shoe().MarkReshuffleDue())
        view_.ShowCutCard(true);
}

void Table::RefuseDeal() {
    phase_ = DealPhase::Betting;
    ridingIn_ = true;
    view_.UpdateStatus("Bets Please...");
    UpdateWins();
    if (!ChipsMakeABet())
        OfferMoreChips();
}

void Table::DealFirstCards() {
    TableShoe& shoe = shoe_;
    cHand& player = *playerHand_;
    cHand& dealer = *dealerHand_;
    const int dealPause = game_.Settings().Options().DealPause;
    if (!game_.Settings().Options().ToughHands) {
        AddCard(player, shoe.Deal(PlayerFirst, true));
        Pause(dealPause);
        AddCard(dealer, shoe.Deal(DealerUp, true));
        Pause(dealPause);
        AddCard(player, shoe.Deal(PlayerSecond, true));
        Pause(dealPause);
        Pause(dealPause);
        AddCard(dealer, shoe.Deal(DealerHole, false));
        Pause(dealPause);
    } else {
        const ToughHand tough = ChooseToughHand(game_.Random());
        // Late in the shoe the cards chosen may all be gone: the practice hand is what the
        // player asked for, so the shoe is shuffled for it rather than an ordinary hand dealt
        // in its place.
        if (!ShoeCanDealToughHand(game_.Shoe().Deck(), tough.First, tough.Second))
            game_.Shoe().RequestReshuffle();
        AddCard(player, shoe.DealSpecific(tough.First, PlayerFirst, true));
        Pause(dealPause);
        AddCard(dealer, shoe.Deal(DealerUp, true));
        Pause(dealPause);
        AddCard(player, shoe.DealSpecific(tough.Second, PlayerSecond, true));
        Pause(dealPause);
        if (!tough.Soft)
            Pause(dealPause);
        AddCard(dealer, shoe.Deal(DealerHole, false));
        Pause(dealPause);
    }
    shoeAfterHoleCard_ = game_.Shoe().CardsRemaining();
    player.SetStake(currentBet_);
}

void Table::PeekForBlackJack() {
    if (dealerHand_->Count() < 2)
        return;
    const CardPtr up = dealerHand_->Item(1);
    if (!rules::PeeksUnder(PlayRules(), up->Value))
        return;
    const CardPtr hole = dealerHand_->Item(2);
    if (dealerBlackJack_) {
        Say("Dealer has BlackJack.");
        // A player's natural is announced and pushed by the naturals' step below, insured or
        // not; every other hand loses to the dealer's blackjack here.
        if (!insured_ && playerHand_->SoftTotal() != 21)
            PlayOutDealerHand();
    } else if (insured_) {
        Say("Dealer does not have BlackJack.");
    }
    if (insured_)
        HandleInsurance(up, hole, false);
}

void Table::SettleNaturals() {
    if (!HandInPlay())
        return;
    const auto finish = [&] {
        ResetFeltAfterSettlement();
        DealOver();
    };
    if (playerHand_->SoftTotal() == 21) {
        view_.UpdateStatus("BlackJack!");
        Say("Player has BlackJack!", "Announce");
        UpdatePlayerStats(game_, StatBlackJack);
        if (!RulesInPlay().PlayerBlackJackAutoWin && dealerBlackJack_) {
            PushNaturals();
            finish();  // the pushed chips stay in the circle as the next bet
            return;
        }
        // Without a peek the insurance is still open: settle it before the hand is paid.
        if (insured_)
            HandleInsurance(dealerHand_->Item(1), dealerHand_->Item(2), true);
        view_.UpdateStatus("Player Wins");
        PayHand(*playerHand_, true);
        ++gameWins_;
        Pause(game_.Settings().Options().LongPause);
        PlayOutDealerHand(true, true);
        finish();
        EndOfHand();
    } else if (RulesInPlay().DealerPeeks != 0 && insured_ && dealerBlackJack_) {
        view_.UpdateStatus("Dealer Wins");
        ++gameLosses_;
        CollectHand(*playerHand_);
        PlayOutDealerHand(true, true);
        finish();
        EndOfHand();
    }
}

void Table::PushNaturals() {
    if (RulesInPlay().DealerPeeks != 0) {
        view_.UpdateStatus("Push");
        ++gamePushes_;
        UpdatePlayerStats(game_, StatPush);
        PlayOutDealerHand(true, true);
        return;
    }
    if (insured_)
        HandleInsurance(dealerHand_->Item(1), dealerHand_->Item(2), false);
    else
        TurnHoleCard();  // the player sees the blackjack, and counts it
    view_.UpdateStatus("Push");
    ++gamePushes_;
    UpdatePlayerStats(game_, StatPush);
    // No dealer's play ends this deal: settle the side bet and clear it here.
    if (sideBetAmount_ != 0)
        SideBet_Handle();
    ClearSideBet();
}

bool Table::ValidateHand() {
    return TrapOr(game_.Messages(), "frmMain.ValidateHand", false, [&] {
        const GameOptionValues& options = game_.Settings().Options();
        if (!ChipsMakeABet())
            return false;  // NewHand offers a way on

        if (!BetOnTable()) {  // a bet riding in counts as placed
            view_.UpdateStatus("Bets Please...");
            Say("Please place your bet by clicking the Red $ sign.");
            return false;
        }
        if (CurrentBet() > options.TableMax) {
            Say("The maximum bet at this table is " +
                    FormatCurrency(game_.Settings().Locale(), options.TableMax) +
                    ". Please decrease your bet.",
                "", true);
            return false;
        }
        if (CurrentBet() < options.TableMin) {
            Say("The minimum bet at this table is " +
                    FormatCurrency(game_.Settings().Locale(), options.TableMin) +
                    ". Please increase your bet.",
                "", true);
            return false;
        }
        if (RulesInPlay().Sidebet == 3 && sideBetAmount_ != 0 && CurrentBet() < sideBetAmount_) {
            RefuseSideBetAboveBet();
            return false;
        }
        return true;
    });
}

bool Table::PlayChecked(const std::string& play) {
    if (!game_.Settings().Master().TrainingMode || !checker_ || autoDeal_)
        return true;
    if (shiftOverride_) {
        shiftOverride_ = false;
        return true;
    }
    return checker_->CheckPlay(play);
}

bool Table::CloseTable() {
    if (HandInPlay() && game_.Money().HasPlayer()) {
        if (game_.Messages().AskYesNo(
                "If you don't finish playing this hand you will lose all bets on the table.\r\n"
                "Do you want to finish this hand?"))
            return false;
        // The abandoned hands must not count as played; the record already counts only
        // settled hands, so the count never goes below those.
        Trap(game_.Messages(), "frmMain.Form_Unload", [&] {
            const CIniManager& player = *game_.Money().PlayerIni();
            const auto number = [&](const char* key) { return ReadPlayerRecord(player, key, 0); };
            // Summed in 64 bits: three records near their limit would overflow 32.
            const std::int64_t settled =
                std::int64_t{number("Wins")} + number("Losses") + number("Pushes");
            const int inPlay = playerHands_ ? playerHands_->Count() : 0;
            const std::int64_t hands = std::int64_t{number("Hands")} - inPlay;
            game_.Money().SaveRecord(
                {{"Hands", std::to_string(SaturatingSum(std::max(hands, settled)).Value)}});
        });
    } else if (!HandInPlay() && BetOnTable()) {
        RemoveBetPlayed();
        UpdatePlayerStats(game_, StatNone);
    }
    return true;
}

void Table::PauseForTour() {
    gameStarted_ = false;
    ResetFelt();
}

void Table::ResetFelt() {
    Trap(game_.Messages(), "frmMain.ResetFelt", [&] {
        playerHands_ = std::make_shared<cHands>();
        playerHand_ = std::make_shared<cHand>();
        dealerHand_ = std::make_shared<cHand>();
        arrowShown_ = false;
        view_.ClearFelt();
        // The totals describe the cards: they go with them.
        if (!handTotalsHeld_)
            view_.UpdateHandTotals("");
        if (lastHandOnShow_) {
            // The side-bet result was left with the cards; the stake itself is long cleared.
            lastHandOnShow_ = false;
            view_.ShowOverUnderMark(overUnderMarkShown_ ? overUnderChoice_ : 0);
            view_.ResetSideBetLamps();
        }
    });
}

void Table::ResetFeltAfterSettlement() {
    if (game_.Settings().Options().LeaveLastHand) {
        arrowShown_ = false;
        lastHandOnShow_ = true;
        view_.Repaint();  // the settled hands without the arrow of the hand that was in play
        return;
    }
    ResetFelt();
}

void Table::ClearLastHand() {
    if (lastHandOnShow_ && !HandInPlay())
        ResetFelt();
}

void Table::EndOfHand(bool keepBet) {
    view_.ShowCutCard(false);
    // The deal is settled: with LeaveLastHand its side-bet result stays with its cards.
    if (game_.Settings().Options().LeaveLastHand)
        lastHandOnShow_ = true;
    ClearSideBet();
    if (!game_.Settings().Options().LetItRide && !keepBet && !HandInPlay())
        RemoveBetPlayed();
    if (!HandInPlay())
        ShowBet();  // what rides is the next stake
    FinishDeal();
}

void Table::UpdateHandTotals() {
    if (handTotalsHeld_)
        return;
    view_.UpdateHandTotals("Player: " + PlayerTotalText() + " vs Dealer: " + DealerTotalText());
}

std::string Table::PlayerTotalText() const {
    if (currentHand_ == 0)
        return "";
    const auto hand = CurrentPlayerHand();
    return hand ? TotalText(*hand) : "";
}

std::string Table::DealerTotalText() const {
    const auto& dealer = dealerHand_;
    if (!dealer || dealer->Count() == 0)
        return "";
    if (dealer->Count() == 1 || !dealer->Item(2)->FACEUP) {
        const CardPtr up = dealer->Item(1);
        return TotalText(up->Value, up->IsAce() ? 11 : 0);
    }
    return TotalText(*dealer);
}

// ---------------------------------------------------------------------------------------------
// Hit and stand

void Table::DealToPlayer() {
    Trap(game_.Messages(), "frmMain.DealToPlayer", [&] { DealToPlayerSteps(); });
}

void Table::DealToPlayerSteps() {
    if (!gameStarted_)
        return;
    if (!HandInPlay()) {
        NewHand();
        return;
    }
    if (!PlayChecked("H"))
        return;

    const auto hand = CurrentPlayerHand();
    if (!hand || hand->Count() == 0)
        return;
    const int handCount = playerHands_->Count();
    const bool lastHand = currentHand_ >= handCount;
    const int longPause = game_.Settings().Options().LongPause;

    if (!rules::MayDraw(PlayRules(), HandViewOf(*hand))) {
        playRefused_ = true;
        if (!autoDeal_) {
            const std::string rules = BaseName(game_.Settings().HouseRules());
            Say(game_.Settings().HouseRules().empty()
                    ? "Sorry, House Rules don't allow Drawing to a Split Ace."
                    : "Sorry, House Rules for " + rules + " don't allow Drawing to a Split Ace.");
        }
        UpdateWins();
        return;
    }

    AddCard(*hand, shoe_.Deal({CardRow::Player, currentHand_, hand->Count() + 1}, true));
    if (sideBetAmount_ != 0 && RulesInPlay().Sidebet == 2)
        JudgeSuperSevens(hand->Item(hand->Count()));

    if (rules::SixCardWin(PlayRules(), hand->Count(), hand->HardTotal())) {
        SettleSixCardHand(hand);
    } else if (hand->SoftTotal() == 21) {
        Pause(longPause);
        if (lastHand) {
            PlayOutDealerHand();
            return;
        }
        MoveToNextHand();
        return;
    } else if (hand->HardTotal() > 21) {
        view_.UpdateStatus("Player Busts");
        // The busted hand is collected at once, also before play moves on, so that its stake
        // can never be settled again with the hands that follow.
        CollectHand(*hand);
        ++gameLosses_;
        if (lastHand) {
            if (handCount > 1 && AnyHandLeftToSettle())
                PlayOutDealerHand();
            else
                EndDealEarly();
        } else {
            ++currentHand_;
            Pause(longPause);
            DealSecondCard();
            if (HandInPlay())
                ShowCurrentHand();
        }
    } else if (hand->HardTotal() == 21) {
        Pause(longPause);
        if (lastHand)
            PlayOutDealerHand();
        else
            MoveToNextHand();
    }
    UpdateWins();
}

void Table::SettleSixCardHand(const std::shared_ptr<cHand>& hand) {
    const int longPause = game_.Settings().Options().LongPause;
    const int handCount = playerHands_->Count();
    view_.UpdateStatus("Player Wins");
    PayHand(*hand);
    ++gameWins_;
    settledEarly_.push_back(hand.get());
    if (handCount > 1 && currentHand_ < handCount) {
        MoveToNextHand();
        return;
    }
    if (AnyHandLeftToSettle()) {
        Pause(longPause);
        PlayOutDealerHand();  // settles the split hands still open
        return;
    }
    EndDealEarly();
}

void Table::DealOver() {
    phase_ = DealPhase::Settled;
    ridingIn_ = true;  // what the circle holds is the player's to let ride or take back
}

void Table::EndDealEarly() {
    // The deal is over before the end step runs, so that it hands back what a hand paid early
    // left in the circle.
    DealOver();
    const int longPause = game_.Settings().Options().LongPause;
    Pause(longPause);
    PlayOutDealerHand(true);
    Pause(longPause);
    ResetFeltAfterSettlement();
}

void Table::Stand() {
    Trap(game_.Messages(), "frmMain.Stand", [&] {
        if (!HandInPlay())
            return;
        if (!PlayChecked("S"))
            return;
        if (currentHand_ >= playerHands_->Count()) {
            PlayOutDealerHand();
            return;
        }
        MoveToNextHand();
    });
}

void Table::DealSecondCard() {
    autoDeal_ = true;
    DealToPlayer();
    autoDeal_ = false;
}

void Table::MoveToNextHand() {
    ++currentHand_;
    ShowCurrentHand();
    DealSecondCard();
}

void Table::ShowCurrentHand() {
    try {
        view_.Repaint();
        arrowShown_ = true;
        const auto hand = CurrentPlayerHand();
        if (hand && hand->Count() > 0)
            view_.DrawArrow(currentHand_);
    } catch (...) {
        // The arrow is a courtesy: a failure to draw it must not stop play.
    }
}

// ---------------------------------------------------------------------------------------------
// The dealer's play and the settlement

void Table::PlayOutDealerHand(std::optional<bool> revealOnly, std::optional<bool> noInsurance) {
    Trap(game_.Messages(), "frmMain.PlayOutDealerHand", [&] {
        const auto hands = playerHands_;
        const int handsAtStart = hands ? hands->Count() : 0;
        arrowShown_ = false;
        if (HandInPlay())
            phase_ = DealPhase::DealersTurn;
        bool pushSeen = false;
        const GameOptionValues& options = game_.Settings().Options();
        const auto dealer = dealerHand_;

        const auto endStep = [&] {
            if (doubledDown_)
                pushSeen = false;
            EndOfHand(pushSeen && handsAtStart == 1);
            doubledDown_ = false;
        };
        if (!dealer || dealer->Count() == 0) {
            endStep();
            return;
        }

        TurnHoleCard();

        Pause(options.LongPause);
        if (sideBetAmount_ != 0)
            SideBet_Handle();

        if (dealer->Count() >= 2) {
            const CardPtr a = dealer->Item(1), b = dealer->Item(2);
            if ((a->IsAce() && b->Value == 10) || (b->IsAce() && a->Value == 10))
                dealerBlackJack_ = true;
        }
        if (!noInsurance && insured_) {
            HandleInsurance(dealer->Item(1), dealer->Count() >= 2 ? dealer->Item(2) : nullptr,
                            true);
            Pause(options.LongPause);
        }
        if (revealOnly.value_or(false)) {
            endStep();
            return;
        }

        DrawDealersCards(*dealer);
        pushSeen = SettleHands(*hands, SettlementTotal(*dealer), handsAtStart == 1);

        phase_ = DealPhase::Settled;
        if (!pushSeen)
            ridingIn_ = true;
        UpdateWins();
        Pause(options.MediumPause);
        ResetFeltAfterSettlement();
        endStep();
    });
}

void Table::DrawDealersCards(cHand& dealer) {
    const rules::Rules rules = PlayRules();
    while (rules::DealerHits(rules, dealer.HardTotal(), dealer.SoftTotal() != 0)) {
        AddCard(dealer, shoe_.Deal({CardRow::Dealer, 1, dealer.Count() + 1}, true));
        Pause(game_.Settings().Options().LongPause);
    }
}

bool Table::SettleHands(const cHands& hands, int d, bool oneHand) {
    const rules::Rules rules = PlayRules();
    const rules::FinalHand dealer{d, dealerBlackJack_};
    bool pushSeen = false;
    for (const auto& hand : hands) {
        if (hand->HardTotal() > 21 || HandSettled(*hand))
            continue;
        const int p = SettlementTotal(*hand);
        const bool natural = p == 21 && oneHand && hand->Count() == 2;
        const rules::Outcome outcome = rules::Settle(rules, {p, natural}, dealer);
        switch (outcome) {
            case rules::Outcome::Win:
            case rules::Outcome::BlackjackWin:
                view_.UpdateStatus(d > 21 ? "Dealer Busts" : "Player Wins");
                PayHand(*hand, outcome == rules::Outcome::BlackjackWin);
                ++gameWins_;
                break;
            case rules::Outcome::Lose:
                view_.UpdateStatus("Dealer Wins");
                CollectHand(*hand);
                ++gameLosses_;
                break;
            case rules::Outcome::Push:
                view_.UpdateStatus("Push");
                UpdatePlayerStats(game_, StatPush);
                pushSeen = true;
                ++gamePushes_;
                break;
        }
    }
    return pushSeen;
}

// ---------------------------------------------------------------------------------------------
// Betting

void Table::AdjustPlayersBet(int direction, std::int32_t amount) {
    Trap(game_.Messages(), "frmMain.AdjustPlayersBet", [&] {
        if (HandInPlay())
            return;
        ClearLastHand();  // building the next bet
        // A bet in the circle is not changed from the stacks: take it back first.
        if (CircleValue() != 0)
            return;
        const GameOptionValues& options = game_.Settings().Options();
        if (direction == 1) {
            if (currentBet_ + amount <= options.TableMax &&
                currentBet_ + amount <= game_.Money().PlayerChips())
                currentBet_ += amount;
        } else if (currentBet_ - amount >= options.TableMin) {
            // An Over/Under stake already out is never left above the bet.
            const std::int32_t lowered =
                std::min(currentBet_ - amount, game_.Money().PlayerChips());
            if (SideStakeAbove(lowered)) {
                RefuseSideBetAboveBet();
                return;
            }
            currentBet_ -= amount;
        }
        ShowBet();
    });
}

void Table::PlaceBet() {
    // During a deal the circle holds the stakes in play; chips already in it are placed.
    // Placing again would charge them a second time.
    if (HandInPlay())
        return;
    ClearLastHand();
    if (CircleValue() > 0)
        return;
    // Chips that do not make the minimum bet are not put out as one.
    if (!ChipsMakeABet() && !OfferMoreChips())
        return;
    const std::int32_t chips = game_.Money().PlayerChips();
    if (chips < currentBet_) {
        // Cut down to the chips, the bet must still cover an Over/Under stake.
        if (SideStakeAbove(chips)) {
            RefuseSideBetAboveBet();
            return;
        }
        currentBet_ = chips;
        view_.UpdateBetLabel(currentBet_);
        lastBet_ = chips;
    }
    if (chips != 0)
        game_.PlayCue("chips.wav");
    DrawBettedChips();
    if (bettedChips_) {
        game_.Money().StakeBet(bettedChips_->TotalValue());
        UpdatePlayerStats(game_, StatBalance);
        ridingIn_ = false;
        CreatePlayersChips();
        DrawPlayersChips();
    }
    view_.UpdateCurrentBalance(game_.Money().PlayerChips());
}

void Table::RemoveBetPlayed() {
    Trap(game_.Messages(), "frmMain.RemoveBetPlayed", [&] {
        if (!BetOnTable())
            return;
        if (HandInPlay()) {
            Say("The Pit Boss doesn't like it if you try to remove your bet while a hand is in "
                "play.|You can't remove your bet while you're playing a hand.",
                "GetAttention");
            return;
        }
        if (bettedChips_) {
            game_.Money().TakeFromFelt(bettedChips_->TotalValue());
            UpdatePlayerStats(game_, StatBalance);
            view_.UpdateCurrentBalance(game_.Money().PlayerChips());
            currentBet_ = lastBet_;
            // The bet taken back was covering an Over/Under stake: the next one still does.
            if (SideStakeAbove(currentBet_))
                currentBet_ = sideBetAmount_;
            view_.UpdateBetLabel(currentBet_);
            ClearBet();
            CreatePlayersChips();
            DrawPlayersChips();
        }
        if (playerHands_)
            for (const auto& hand : *playerHands_)
                hand->SetStake(0);
        UpdatePlayerStats(game_, StatBalance);
    });
}

void Table::ClearBet() {
    bettedChips_.reset();
    DrawBettedChips(true);
}

void Table::CreatePlayersChips() {
    Trap(game_.Messages(), "frmMain.CreatePlayersChips",
         [&] { playersChips_ = PlayersChipsFor(game_.Money().PlayerChips()); });
}

void Table::CreateBettedChips(bool reset) {
    Trap(game_.Messages(), "frmMain.CreateBettedChips", [&] {
        std::int32_t amount = 0;
        if (HandInPlay()) {
            if (playerHands_)
                for (const auto& hand : *playerHands_)
                    amount += hand->Bet();
            amount += insuranceBet_;
        } else {
            amount = reset ? 0 : currentBet_;
        }
        bettedChips_ = GreedyChips(amount);
    });
}

void Table::CreateInsuranceChips() {
    Trap(game_.Messages(), "frmMain.CreateInsuranceChips",
         [&] { insuranceChips_ = GreedyChips(insuranceBet_); });
}

void Table::DrawPlayersChips() {
    Trap(game_.Messages(), "frmMain.DrawPlayersChips", [&] {
        view_.DrawPlayersChips(playersChips_);
        view_.UpdateCurrentBalance(playersChips_.TotalValue());
    });
}

void Table::DrawBettedChips(bool reset) {
    Trap(game_.Messages(), "frmMain.DrawBettedChips", [&] {
        CreateBettedChips(reset);
        view_.DrawBettedChips(*bettedChips_);
    });
}

void Table::DrawInsuranceChips() {
    Trap(game_.Messages(), "frmMain.DrawInsuranceChips", [&] {
        CreateInsuranceChips();
        view_.DrawInsuranceChips(insuranceChips_);
    });
}

void Table::PayHand(cHand& hand, bool blackJack) {
    hand.Payout(blackJack);
    WonHandSettled();
    game_.PlayCue("chips.wav");
    UpdatePlayerStats(game_, StatWin);
}

void Table::WonHandSettled() {
    DrawBettedChips();
    ridingIn_ = true;  // the winnings are the player's to let ride or take back
    currentBet_ = CircleValue();
    view_.UpdateBetLabel(currentBet_);
}

void Table::CollectHand(cHand& hand, bool surrendered) {
    Trap(game_.Messages(), "cHand.Payin", [&] {
        hand.PayIn(surrendered);
        game_.PlayCue("chips.wav");
        DrawBettedChips();
        UpdatePlayerStats(game_, StatLoss);
    });
}

// ---------------------------------------------------------------------------------------------
// Input

void Table::ChipStackClick(int denomination, MouseButton button) {
    if (!gameStarted_ || HandInPlay())
        return;
    AdjustPlayersBet(button == MouseButton::Left ? 1 : 2, denomination);
}

void Table::CardClick(MouseButton button) {
    if (button == MouseButton::Left)
        DealToPlayer();
    else if (button == MouseButton::Right)
        Stand();
}

void Table::PlaceBetFromCircleClick() {
    ClearLastHand();  // the player reaches for the next bet, riding or not
    if (firstHandDealt_ && CircleValue() > 0 && BetOnTable())
        return;  // the bet is already there
    PlaceBet();
}

void Table::FeltClick(TablePlace place, MouseButton button) {
    Trap(game_.Messages(), "frmMain.picFelt_MouseUp", [&] {
        if (!gameStarted_)
            return;
        if (place == TablePlace::BettingCircle) {
            if (button == MouseButton::Right) {
                RemoveBetPlayed();
                return;
            }
            if (!BetPlaced()) {
                PlaceBetFromCircleClick();
                return;
            }
        }
        if (HandInPlay()) {
            if (place == TablePlace::CurrentHandsLastCard)
                CardClick(button);
        } else if (button == MouseButton::Left) {
            NewHand();
        }
    });
}

void Table::ActionButtonUp(int button, bool shift) {
    Trap(game_.Messages(), "frmMain.ActionButtonUp", [&] {
        shiftOverride_ = shift;
        if (button == 1) {
            DealToPlayer();
            return;
        }
        if (!HandInPlay())
            return;
        switch (button) {
            case 2:
                Stand();
                break;
            case 3:
                DoubleDown();
                break;
            case 4:
                Split();
                break;
            case 5:
                Surrender();
                break;
            default:
                break;
        }
    });
}

int Table::HotKeyDown(int keyCode, bool shift) {
    return TrapOr(game_.Messages(), "frmMain.HotKeyDown.HotKeyDown", 0, [&]() -> int {
        shiftOverride_ = shift;
        switch (keyCode) {
            case Key::H:
                return 1;
            case Key::S:
                return 2;
            case Key::D:
                return 3;
            case Key::P:
                return 4;
            case Key::R:
                return 5;
            default:
                break;
        }
        if (!gameStarted_)
            return 0;
        switch (keyCode) {
            case Key::B:
                if (!BetPlaced())
                    PlaceBetFromCircleClick();
                break;
            case Key::V:
                RemoveBetPlayed();  // during a hand the Pit Boss says no
                break;
            case Key::Plus:
            case Key::PadPlus:
            case Key::Minus:
            case Key::PadMinus:
                if (!HandInPlay()) {
                    const bool add = keyCode == Key::Plus || keyCode == Key::PadPlus;
                    AdjustPlayersBet(add ? 1 : 2, game_.Settings().Options().BetIncrement);
                }
                break;
            case Key::Left:
            case Key::Comma:
                SideBetUp();
                break;
            case Key::Right:
            case Key::Period:
                SideBetDown();
                break;
            case Key::O:
            case Key::U:
                if (RulesInPlay().Sidebet == 3)
                    ChooseOverUnder(keyCode == Key::O);
                break;
            default:
                break;
        }
        return 0;
    });
}

void Table::HotKeyUp(int keyCode, bool shift) {
    Trap(game_.Messages(), "frmMain.HotKeyUp", [&] {
        shiftOverride_ = shift;
        switch (keyCode) {
            case Key::H:
                DealToPlayer();
                break;
            case Key::S:
                Stand();
                break;
            case Key::D:
                if (HandInPlay())
                    DoubleDown();
                break;
            case Key::P:
                if (HandInPlay())
                    Split();
                break;
            case Key::R:
                if (HandInPlay())
                    Surrender();
                break;
            default:
                break;
        }
        shiftOverride_ = false;
    });
}

}  // namespace dravik
