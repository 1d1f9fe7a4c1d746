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

namespace dravik {

namespace {

// Card positions of the deal on the felt.
constexpr int PlayerFirstX = 20, PlayerFirstY = 170;
constexpr int PlayerSecondX = 32, PlayerSecondY = 182;
constexpr int DealerUpX = 95, DealerUpY = 60;
constexpr int DealerHoleX = 125, DealerHoleY = 60;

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
    if (!handInPlay_ && CircleValue() > 0)
        return CircleValue();
    return currentBet_;
}

std::int32_t Table::BetWithinChips() const {
    if (handInPlay_ || CircleValue() > 0)
        return CurrentBet();
    return std::max<std::int32_t>(0, std::min(currentBet_, game_.PlayerChips));
}

void Table::ShowBet() {
    // A bet the chips cannot make is never shown: placing it puts out what they make.
    view_.UpdateBetLabel(BetWithinChips());
}

bool Table::HoleCardFromThisShoe() const {
    return !game_.Shoe || game_.Shoe->CardsRemaining() <= shoeAfterHoleCard_;
}

bool Table::HandSettled(const cHand& hand) const {
    return std::find(settledEarly_.begin(), settledEarly_.end(), &hand) != settledEarly_.end();
}

bool Table::AnyHandLeftToSettle() const {
    if (!game_.PlayerHands)
        return false;
    for (const auto& hand : *game_.PlayerHands)
        if (hand->HardTotal() <= 21 && !HandSettled(*hand))
            return true;
    return false;
}

const HouseRuleValues& Table::RulesInPlay() const {
    return dealRules_ ? *dealRules_ : game_.Rules;
}

void Table::ReleaseDealRules() {
    if (!dealRules_)
        return;
    const bool newSideBet = dealRules_->Sidebet != game_.Rules.Sidebet;
    dealRules_.reset();
    if (newSideBet)
        view_.ShowSideBetPanel(game_.Rules.Sidebet);
}

void Table::FinishDeal() {
    // Once per deal: some deals take the end-of-hand step twice, the first time while the
    // hand is still in play.
    if (handInPlay_ || !dealRules_)
        return;
    ReleaseDealRules();
    if (!ChipsMakeABet())
        OfferMoreChips();
}

std::shared_ptr<cHand> Table::CurrentPlayerHand() const {
    return game_.PlayerHands ? game_.PlayerHands->Item(currentHand_) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// A game and its deals

void Table::NewGame() {
    Trap(game_.Messages(), "frmMain.NewGame", [&] {
        if (handInPlay_) {
            if (game_.PlayerIni && !game_.TourRunning && !skipFinishPrompt_ &&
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

        game_.Shoe = std::make_unique<cDeck>(game_, CardWindow::Felt);
        game_.PlayerHands.reset();
        game_.PlayerHand.reset();
        game_.DealerHand.reset();
        gameStarted_ = true;
        handInPlay_ = false;
        gameWins_ = gameLosses_ = gamePushes_ = 0;

        ClearBet();
        ResetFelt();
        view_.ShowShuffleMarker();
        ClearSideBet();
        ReleaseDealRules();  // a deal given up
        firstHandDealt_ = false;

        std::string name = "None";
        if (!game_.PlayerIni) {
            game_.TableStake = game_.PlayerChips = 100;
            if (!game_.TourRunning && game_.Hints.NoCurrentPlayer) {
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
            const CIniManager& player = *game_.PlayerIni;
            game_.TableStake = ReadPlayerRecord(player, "CurrentStake", 100);
            game_.BankBalance = ReadPlayerRecord(player, "CurrentBalance", 1000);
            if (game_.BankBalance < game_.TableStake)
                game_.TableStake = game_.BankBalance;
            if (game_.TableStake <= 0) {
                // No shoe is filled, so the table must not take commands until a new game.
                gameStarted_ = false;
                game_.PlayerChips = 0;
                Say("Sorry, You have broken your bank.  You must deposit more money before you "
                    "can continue.");
                return;
            }
            game_.PlayerChips = game_.TableStake;
            name = player.GetSetting("Gambler", "Name", "None");
            view_.UpdateGambler(name);
        }
        lastBet_ = currentBet_ = game_.Options.TableMin;

        ShowBet();
        game_.Shoe->Init(game_.Options.NumDecks);
        game_.PlayerHands = std::make_shared<cHands>(game_);
        view_.UpdateDecks(game_.Options.NumDecks == 1
                              ? std::string("1 Deck")
                              : std::to_string(game_.Options.NumDecks) + " Decks");

        CreatePlayersChips();
        DrawPlayersChips();

        view_.UpdateStatus("Bets Please...");
        ResetFelt();
        UpdateWins();
        game_.UpdateCurrentCount(std::to_string(game_.InitialCount));

        if (name == "None")
            Say(std::string("Good Luck Playing ") + AppTitle + ".|Welcome to " + AppTitle +
                    ".|Good Luck!|Have Fun!",
                "Greet");
        else
            Say("Good Luck " + name + "." + "|Welcome, " + name + "!", "Greet");
        game_.StartMusic();
    });
}

void Table::NewHand() {
    // A failed step is reported and the deal goes on, so one failed drawing never abandons it.
    const auto step = [&](auto&& body) { Trap(game_.Messages(), "frmMain.NewHand", body); };

    step([&] {
        insuranceBet_ = 0;
        currentBet_ = CurrentBet();
        lastBet_ = currentBet_;
        nextSplitSlot_ = 2;
        arrowShown_ = false;
        doubledDown_ = false;
        insured_ = false;
        holeCardCounted_ = false;
        settledEarly_.clear();
        handInPlay_ = true;
    });
    step([&] {
        ResetFelt();
        currentHand_ = 1;
        firstHandDealt_ = true;
    });
    step([&] {
        const int remaining = game_.Shoe->CardsRemaining();
        game_.ReshufflePending = remaining < game_.ShufflePoint || game_.ShufflePoint == -1;
        if (remaining == game_.ShufflePoint) {
            game_.ReshufflePending = true;
            view_.ShowCutCard(true);
        }
    });
    if (!ValidateHand()) {
        handInPlay_ = false;
        ridingIn_ = true;
        view_.UpdateStatus("Bets Please...");
        UpdateWins();
        if (!ChipsMakeABet())
            OfferMoreChips();
        return;
    }
    // The deal is played by the rules it is dealt with, whatever the House Rules dialog
    // changes before it ends.
    dealRules_ = game_.Rules;
    view_.UpdateStatus("Playing...");
    step([&] {
        game_.PlayerHands = std::make_shared<cHands>(game_);
        game_.DealerHand = std::make_shared<cHand>(game_);
        game_.PlayerHand = game_.PlayerHands->Add();
        view_.ShowHandTotals(game_.Options.ShowHandTotals);
    });
    step([&] {
        cDeck& shoe = *game_.Shoe;
        cHand& player = *game_.PlayerHand;
        cHand& dealer = *game_.DealerHand;
        const int dealPause = game_.Options.DealPause;
        if (!game_.Options.ToughHands) {
            player.Add(shoe.Deal(PlayerFirstX, PlayerFirstY, 1));
            Pause(dealPause);
            dealer.Add(shoe.Deal(DealerUpX, DealerUpY, 1));
            Pause(dealPause);
            player.Add(shoe.Deal(PlayerSecondX, PlayerSecondY, 1));
            Pause(dealPause);
            Pause(dealPause);
            dealer.Add(shoe.Deal(DealerHoleX, DealerHoleY, 0));
            Pause(dealPause);
        } else {
            RandomSource& random = game_.Random();
            random.Reseed();
            const int kind = static_cast<int>(2 * random.Uniform() + 1);
            std::string first, second;
            if (kind == 1) {  // a soft hand: an ace and a 2 to a 9
                first = "Ace";
                second = std::to_string(static_cast<int>(8 * random.Uniform() + 1) + 1);
            } else {  // a pair
                const int rank = static_cast<int>(9 * random.Uniform() + 1);
                first = second = rank == 1 ? "Ace" : std::to_string(rank);
            }
            // Late in the shoe the cards chosen may all be gone: the practice hand is what the
            // player asked for, so the shoe is shuffled for it rather than an ordinary hand
            // dealt in its place.
            if (!ShoeCanDealToughHand(shoe, first, second))
                game_.ReshufflePending = true;
            player.Add(shoe.DealSpecific(first, PlayerFirstX, PlayerFirstY, 1));
            Pause(dealPause);
            dealer.Add(shoe.Deal(DealerUpX, DealerUpY, 1));
            Pause(dealPause);
            player.Add(shoe.DealSpecific(second, PlayerSecondX, PlayerSecondY, 1));
            Pause(dealPause);
            if (kind != 1)
                Pause(dealPause);
            dealer.Add(shoe.Deal(DealerHoleX, DealerHoleY, 0));
            Pause(dealPause);
        }
        shoeAfterHoleCard_ = shoe.CardsRemaining();
        player.SetBet(currentBet_);
    });
    step([&] { dealerBlackJack_ = game_.DealerHand->SoftTotal() == 21; });
    step([&] {
        if (RulesInPlay().Sidebet == 2 && game_.PlayerHand->Count() > 0)
            JudgeSuperSevens(game_.PlayerHand->Item(1));
    });
    step([&] {
        if (RulesInPlay().Insurance && game_.DealerHand->Count() > 0 &&
            game_.DealerHand->Item(1)->IsAce())
            OfferInsurance();
    });
    step([&] {
        if (game_.DealerHand->Count() < 2)
            return;
        const CardPtr up = game_.DealerHand->Item(1);
        const int peeks = RulesInPlay().DealerPeeks;
        const bool peek =
            (peeks == 1 && up->IsAce()) || (peeks == 2 && (up->IsAce() || up->Value == 10));
        if (!peek)
            return;
        const CardPtr hole = game_.DealerHand->Item(2);
        if (dealerBlackJack_) {
            Say("Dealer has BlackJack.");
            // A player's natural is announced and pushed by the naturals' step below, insured
            // or not; every other hand loses to the dealer's blackjack here.
            if (!insured_ && game_.PlayerHand->SoftTotal() != 21)
                PlayOutDealerHand();
        } else if (insured_) {
            Say("Dealer does not have BlackJack.");
        }
        if (insured_)
            HandleInsurance(up, hole, false);
    });
    step([&] {
        if (!handInPlay_)
            return;
        const auto finish = [&] {
            ResetFeltAfterSettlement();
            handInPlay_ = false;
            ridingIn_ = true;
        };
        if (game_.PlayerHand->SoftTotal() == 21) {
            view_.UpdateStatus("BlackJack!");
            Say("Player has BlackJack!", "Announce");
            UpdatePlayerStats(game_, StatBlackJack);
            if (!RulesInPlay().PlayerBlackJackAutoWin && dealerBlackJack_) {
                if (RulesInPlay().DealerPeeks != 0) {
                    view_.UpdateStatus("Push");
                    ++gamePushes_;
                    UpdatePlayerStats(game_, StatPush);
                    PlayOutDealerHand(true, true);
                } else {
                    if (insured_)
                        HandleInsurance(game_.DealerHand->Item(1), game_.DealerHand->Item(2),
                                        false);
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
                finish();  // the pushed chips stay in the circle as the next bet
                return;
            }
            // Without a peek the insurance is still open: settle it before the hand is paid.
            if (insured_)
                HandleInsurance(game_.DealerHand->Item(1), game_.DealerHand->Item(2), true);
            view_.UpdateStatus("Player Wins");
            game_.PlayerHand->Payout(true);
            ++gameWins_;
            Pause(game_.Options.LongPause);
            PlayOutDealerHand(true, true);
            finish();
            EndOfHand();
        } else if (RulesInPlay().DealerPeeks != 0 && insured_ && dealerBlackJack_) {
            view_.UpdateStatus("Dealer Wins");
            ++gameLosses_;
            game_.PlayerHand->PayIn();
            PlayOutDealerHand(true, true);
            finish();
            EndOfHand();
        }
    });
    UpdateWins();
    FinishDeal();  // a pushed natural ends the deal without the end-of-hand step
}

bool Table::ValidateHand() {
    return TrapOr(game_.Messages(), "frmMain.ValidateHand", false, [&] {
        const GameOptionValues& options = game_.Options;
        if (!ChipsMakeABet())
            return false;  // NewHand offers a way on

        if (!BetOnTable()) {  // a bet riding in counts as placed
            view_.UpdateStatus("Bets Please...");
            Say("Please place your bet by clicking the Red $ sign.");
            return false;
        }
        if (CurrentBet() > options.TableMax) {
            Say("The maximum bet at this table is " +
                    FormatCurrency(game_.Locale, options.TableMax) + ". Please decrease your bet.",
                "", true);
            return false;
        }
        if (CurrentBet() < options.TableMin) {
            Say("The minimum bet at this table is " +
                    FormatCurrency(game_.Locale, options.TableMin) + ". Please increase your bet.",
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
    if (!game_.Master.TrainingMode || !checker_ || autoDeal_)
        return true;
    if (shiftOverride_) {
        shiftOverride_ = false;
        return true;
    }
    return checker_->CheckPlay(play);
}

bool Table::CloseTable() {
    if (handInPlay_ && game_.PlayerIni) {
        if (game_.Messages().AskYesNo(
                "If you don't finish playing this hand you will lose all bets on the table.\r\n"
                "Do you want to finish this hand?"))
            return false;
        // The abandoned hands must not count as played; the record already counts only
        // settled hands, so the count never goes below those.
        Trap(game_.Messages(), "frmMain.Form_Unload", [&] {
            CIniManager& player = *game_.PlayerIni;
            const auto number = [&](const char* key) { return ReadPlayerRecord(player, key, 0); };
            // Summed in 64 bits: three records near their limit would overflow 32.
            const std::int64_t settled =
                std::int64_t{number("Wins")} + number("Losses") + number("Pushes");
            const int inPlay = game_.PlayerHands ? game_.PlayerHands->Count() : 0;
            const std::int64_t hands = std::int64_t{number("Hands")} - inPlay;
            player.SaveSetting("Gambler", "Hands", SaturatingSum(std::max(hands, settled)).Value);
        });
    } else if (!handInPlay_ && BetOnTable()) {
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
        game_.PlayerHands = std::make_shared<cHands>(game_);
        game_.PlayerHand = std::make_shared<cHand>(game_);
        game_.DealerHand = std::make_shared<cHand>(game_);
        arrowShown_ = false;
        view_.ClearFelt();
        // The totals describe the cards: they go with them.
        if (!game_.DrillsOpen)
            view_.UpdateHandTotals("");
        if (game_.ChipAreaDirty) {
            view_.ClearChipArea();
            DrawPlayersChips();
            game_.ChipAreaDirty = false;
        }
        if (lastHandOnShow_) {
            // The side-bet result was left with the cards; the stake itself is long cleared.
            lastHandOnShow_ = false;
            view_.ShowOverUnderMark(overUnderMarkShown_ ? overUnderChoice_ : 0);
            view_.ResetSideBetLamps();
        }
    });
}

void Table::ResetFeltAfterSettlement() {
    if (game_.Options.LeaveLastHand) {
        arrowShown_ = false;
        lastHandOnShow_ = true;
        view_.Repaint();  // the settled hands without the arrow of the hand that was in play
        return;
    }
    ResetFelt();
}

void Table::ClearLastHand() {
    if (lastHandOnShow_ && !handInPlay_)
        ResetFelt();
}

void Table::EndOfHand(bool keepBet) {
    view_.ShowCutCard(false);
    // The deal is settled: with LeaveLastHand its side-bet result stays with its cards.
    if (game_.Options.LeaveLastHand)
        lastHandOnShow_ = true;
    ClearSideBet();
    if (!game_.Options.LetItRide && !keepBet && !handInPlay_)
        RemoveBetPlayed();
    if (!handInPlay_)
        ShowBet();  // what rides is the next stake
    FinishDeal();
}

void Table::UpdateHandTotals() {
    if (game_.DrillsOpen)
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
    const auto& dealer = game_.DealerHand;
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
    if (!handInPlay_) {
        NewHand();
        return;
    }
    if (!PlayChecked("H"))
        return;

    const auto hand = CurrentPlayerHand();
    if (!hand || hand->Count() == 0)
        return;
    const int handCount = game_.PlayerHands->Count();
    const bool lastHand = currentHand_ >= handCount;
    const int longPause = game_.Options.LongPause;

    if (!RulesInPlay().DrawToSplitAce && handCount > 1 && hand->Count() >= 2 &&
        hand->Item(1)->IsAce()) {
        playRefused_ = true;
        if (!autoDeal_) {
            const std::string rules = BaseName(game_.HouseRules);
            Say(game_.HouseRules.empty()
                    ? "Sorry, House Rules don't allow Drawing to a Split Ace."
                    : "Sorry, House Rules for " + rules + " don't allow Drawing to a Split Ace.");
        }
        UpdateWins();
        return;
    }

    const CardPtr last = hand->Item(hand->Count());
    hand->Add(game_.Shoe->Deal(last->CurX + 12, last->CurY + 12, 1));
    if (sideBetAmount_ != 0 && RulesInPlay().Sidebet == 2)
        JudgeSuperSevens(hand->Item(hand->Count()));

    if (RulesInPlay().SixCardPlayerWin && hand->Count() == 6 && hand->HardTotal() <= 21) {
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
        if (handCount == 1) {
            hand->PayIn();
            ++gameLosses_;
            handInPlay_ = false;
            ridingIn_ = true;
            Pause(longPause);
            PlayOutDealerHand(true);
            Pause(longPause);
            ResetFeltAfterSettlement();
        } else if (lastHand) {
            hand->PayIn();
            ++gameLosses_;
            if (AnyHandLeftToSettle()) {
                PlayOutDealerHand();
            } else {
                // The deal is over before the end step runs, so that it hands back what a
                // hand paid early left in the circle, as after a doubled bust.
                handInPlay_ = false;
                ridingIn_ = true;
                Pause(longPause);
                PlayOutDealerHand(true);
                Pause(longPause);
                ResetFeltAfterSettlement();
            }
        } else {
            // The busted hand is collected before play moves on, so that its stake can never
            // be settled again with the hands that follow.
            hand->PayIn();
            ++gameLosses_;
            ++currentHand_;
            Pause(longPause);
            DealSecondCard();
            if (handInPlay_)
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
    const int longPause = game_.Options.LongPause;
    const int handCount = game_.PlayerHands->Count();
    view_.UpdateStatus("Player Wins");
    hand->Payout();
    ++gameWins_;
    settledEarly_.push_back(hand.get());
    if (handCount > 1 && currentHand_ < handCount) {
        MoveToNextHand();
        return;
    }
    Pause(longPause);
    if (AnyHandLeftToSettle()) {
        PlayOutDealerHand();  // settles the split hands still open
        return;
    }
    handInPlay_ = false;
    ridingIn_ = true;
    PlayOutDealerHand(true);
    Pause(longPause);
    ResetFeltAfterSettlement();
}

void Table::Stand() {
    Trap(game_.Messages(), "frmMain.Stand", [&] {
        if (!handInPlay_)
            return;
        if (!PlayChecked("S"))
            return;
        if (currentHand_ >= game_.PlayerHands->Count()) {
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
        if (hand && hand->Count() > 0) {
            const CardPtr first = hand->Item(1);
            view_.DrawArrow(first->CurX + 19.5, first->CurY - 32);
        }
    } catch (...) {
        // The arrow is a courtesy: a failure to draw it must not stop play.
    }
}

// ---------------------------------------------------------------------------------------------
// The dealer's play and the settlement

void Table::PlayOutDealerHand(std::optional<bool> revealOnly, std::optional<bool> noInsurance) {
    Trap(game_.Messages(), "frmMain.PlayOutDealerHand", [&] {
        const auto hands = game_.PlayerHands;
        const int handsAtStart = hands ? hands->Count() : 0;
        arrowShown_ = false;
        bool pushSeen = false;
        const GameOptionValues& options = game_.Options;
        const auto dealer = game_.DealerHand;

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

        for (;;) {
            const int hard = dealer->HardTotal(), soft = dealer->SoftTotal();
            if (hard >= 21)
                break;
            if (soft > 16 && hard <= 11) {
                if (!(soft == 17 && RulesInPlay().HitSoft17))
                    break;
            } else if (hard > 16) {
                break;
            }
            const CardPtr last = dealer->Item(dealer->Count());
            dealer->Add(game_.Shoe->Deal(last->CurX + 20, last->CurY, 1));
            Pause(options.LongPause);
        }

        const int d = SettlementTotal(*dealer);
        for (const auto& hand : *hands) {
            if (hand->HardTotal() > 21 || HandSettled(*hand))
                continue;
            const int p = SettlementTotal(*hand);
            const bool natural = p == 21 && handsAtStart == 1 && hand->Count() == 2;
            const auto win = [&](const char* status, bool blackJack) {
                view_.UpdateStatus(status);
                hand->Payout(blackJack);
                ++gameWins_;
            };
            const auto lose = [&] {
                view_.UpdateStatus("Dealer Wins");
                hand->PayIn();
                ++gameLosses_;
            };
            const auto push = [&] {
                view_.UpdateStatus("Push");
                UpdatePlayerStats(game_, StatPush);
                pushSeen = true;
                ++gamePushes_;
            };
            if (d > 21) {
                win("Dealer Busts", natural);
            } else if (p < d) {
                lose();
            } else if (p == d && p != 21) {
                if (RulesInPlay().PlayerLosesTie)
                    lose();
                else
                    push();
            } else if (p == d) {  // both 21
                if (dealerBlackJack_ && !natural)
                    lose();
                else if (dealerBlackJack_ && !RulesInPlay().PlayerBlackJackAutoWin)
                    push();
                else if (!dealerBlackJack_ && !natural)
                    push();
                else
                    win("Player Wins", true);
            } else {
                win("Player Wins", natural);
            }
        }

        handInPlay_ = false;
        if (!pushSeen)
            ridingIn_ = true;
        UpdateWins();
        Pause(options.MediumPause);
        ResetFeltAfterSettlement();
        endStep();
    });
}

// ---------------------------------------------------------------------------------------------
// Betting

void Table::AdjustPlayersBet(int direction, std::int32_t amount) {
    Trap(game_.Messages(), "frmMain.AdjustPlayersBet", [&] {
        if (handInPlay_)
            return;
        ClearLastHand();  // building the next bet
        // A bet in the circle is not changed from the stacks: take it back first.
        if (CircleValue() != 0)
            return;
        const GameOptionValues& options = game_.Options;
        if (direction == 1) {
            if (currentBet_ + amount <= options.TableMax &&
                currentBet_ + amount <= game_.PlayerChips)
                currentBet_ += amount;
        } else if (currentBet_ - amount >= options.TableMin) {
            // An Over/Under stake already out is never left above the bet.
            const std::int32_t lowered = std::min(currentBet_ - amount, game_.PlayerChips);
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
    if (handInPlay_)
        return;
    ClearLastHand();
    if (CircleValue() > 0)
        return;
    // Chips that do not make the minimum bet are not put out as one.
    if (!ChipsMakeABet() && !OfferMoreChips())
        return;
    if (game_.PlayerChips < currentBet_) {
        // Cut down to the chips, the bet must still cover an Over/Under stake.
        if (SideStakeAbove(game_.PlayerChips)) {
            RefuseSideBetAboveBet();
            return;
        }
        currentBet_ = game_.PlayerChips;
        view_.UpdateBetLabel(currentBet_);
        lastBet_ = game_.PlayerChips;
    }
    if (game_.PlayerChips != 0)
        game_.PlayCue("chips.wav");
    DrawBettedChips();
    if (bettedChips_) {
        const std::int32_t value = bettedChips_->TotalValue();
        game_.PlayerChips -= value;
        game_.BankBalance -= value;
        UpdatePlayerStats(game_, StatBalance);
        ridingIn_ = false;
        CreatePlayersChips();
        DrawPlayersChips();
    }
    view_.UpdateCurrentBalance(game_.PlayerChips);
}

void Table::RemoveBetPlayed() {
    Trap(game_.Messages(), "frmMain.RemoveBetPlayed", [&] {
        if (!BetOnTable())
            return;
        if (handInPlay_) {
            Say("The Pit Boss doesn't like it if you try to remove your bet while a hand is in "
                "play.|You can't remove your bet while you're playing a hand.",
                "GetAttention");
            return;
        }
        if (bettedChips_) {
            const std::int32_t value = bettedChips_->TotalValue();
            game_.PlayerChips += value;
            game_.BankBalance += value;
            UpdatePlayerStats(game_, StatBalance);
            view_.UpdateCurrentBalance(game_.PlayerChips);
            currentBet_ = lastBet_;
            // The bet taken back was covering an Over/Under stake: the next one still does.
            if (SideStakeAbove(currentBet_))
                currentBet_ = sideBetAmount_;
            view_.UpdateBetLabel(currentBet_);
            ClearBet();
            CreatePlayersChips();
            DrawPlayersChips();
        }
        if (game_.PlayerHands)
            for (const auto& hand : *game_.PlayerHands)
                hand->SetBet(0);
        UpdatePlayerStats(game_, StatBalance);
    });
}

void Table::ClearBet() {
    bettedChips_.reset();
    DrawBettedChips(true);
}

void Table::CreatePlayersChips() {
    Trap(game_.Messages(), "frmMain.CreatePlayersChips",
         [&] { playersChips_ = PlayersChipsFor(game_.PlayerChips); });
}

void Table::CreateBettedChips(bool reset) {
    Trap(game_.Messages(), "frmMain.CreateBettedChips", [&] {
        std::int32_t amount = 0;
        if (handInPlay_) {
            if (game_.PlayerHands)
                for (const auto& hand : *game_.PlayerHands)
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

void Table::WonHandSettled() {
    DrawBettedChips();
    ridingIn_ = true;  // the winnings are the player's to let ride or take back
    currentBet_ = CircleValue();
    view_.UpdateBetLabel(currentBet_);
}

void Table::LostHandSettled() {
    DrawBettedChips();
}

// ---------------------------------------------------------------------------------------------
// Input

bool Table::InBettingCircle(int x, int y) {
    return x >= 187 && x <= 277 && y >= 185 && y <= 275;
}

bool Table::OnCurrentHandsLastCard(int x, int y) const {
    if (!handInPlay_)
        return false;
    const auto hand = CurrentPlayerHand();
    if (!hand || hand->Count() == 0)
        return false;
    const CardPtr card = hand->Item(hand->Count());
    return x >= card->CurX && x <= card->CurX + CardLibrary::CardWidth && y >= card->CurY &&
           y <= card->CurY + CardLibrary::CardHeight;
}

void Table::ChipStackClick(int denomination, MouseButton button) {
    if (!gameStarted_ || handInPlay_)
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

void Table::FeltMouseUp(int x, int y, MouseButton button) {
    Trap(game_.Messages(), "frmMain.picFelt_MouseUp", [&] {
        if (!gameStarted_)
            return;
        const bool onCard = OnCurrentHandsLastCard(x, y);
        if (InBettingCircle(x, y) && !(handInPlay_ && onCard)) {
            if (button == MouseButton::Right) {
                RemoveBetPlayed();
                return;
            }
            if (!BetPlaced()) {
                PlaceBetFromCircleClick();
                return;
            }
        }
        if (handInPlay_) {
            if (onCard)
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
        if (!handInPlay_)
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
                if (!handInPlay_) {
                    const bool add = keyCode == Key::Plus || keyCode == Key::PadPlus;
                    AdjustPlayersBet(add ? 1 : 2, game_.Options.BetIncrement);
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
                if (handInPlay_)
                    DoubleDown();
                break;
            case Key::P:
                if (handInPlay_)
                    Split();
                break;
            case Key::R:
                if (handInPlay_)
                    Surrender();
                break;
            default:
                break;
        }
        shiftOverride_ = false;
    });
}

}  // namespace dravik
