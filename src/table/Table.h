#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "model/Card.h"
#include "model/Chips.h"
#include "ports/TableCards.h"
#include "rules/Legality.h"
#include "table/TableShoe.h"

namespace dravik {

class Game;
class GamblerWindow;
class TableView;
class cHand;
class cHands;

enum class MouseButton { Left, Right, Other };

// The places of the felt that answer a click, as the window finds them under the pointer: the
// current hand's last card (while a hand is in play; it may lie over the circle), the betting
// circle, and the open felt around them.
enum class TablePlace { CurrentHandsLastCard, BettingCircle, OpenFelt };

// Where the deal stands. Between deals the table takes bets: before the first deal of a game
// or after a refused one (Betting), and once a deal is over (Settled). From the deal of the
// first cards to the settlement a hand is in play.
enum class DealPhase { Betting, Dealing, InsuranceOffered, PlayersTurn, DealersTurn, Settled };

// Key codes of the table's hot keys, as the keyboard reports them.
namespace Key {
inline constexpr int Escape = 27;
inline constexpr int Left = 37;
inline constexpr int Right = 39;
inline constexpr int B = 66;
inline constexpr int D = 68;
inline constexpr int H = 72;
inline constexpr int O = 79;
inline constexpr int P = 80;
inline constexpr int R = 82;
inline constexpr int S = 83;
inline constexpr int U = 85;
inline constexpr int V = 86;
inline constexpr int PadPlus = 107;
inline constexpr int PadMinus = 109;
// The punctuation keys, whose codes are written as the keyboard documents them.
inline constexpr int Plus = 0xBB;
inline constexpr int Comma = 0xBC;
inline constexpr int Minus = 0xBD;
inline constexpr int Period = 0xBE;
}  // namespace Key

// The play checker of training mode: may refuse a play ("H", "S", "D", "P", "R") with advice.
class PlayChecker {
  public:
    virtual ~PlayChecker() = default;
    virtual bool CheckPlay(const std::string& play) = 0;
};

// The blackjack table: a game from New Game through every deal to its settlement, and what
// each mouse and key command means. The window draws and forwards input; this decides.
class Table : public CardsOnTable {
  public:
    // The chips a game without a player starts with.
    static constexpr std::int32_t HouseChips = 100;

    Table(Game& game, TableView& view);

    Game& TheGame() const { return game_; }
    void SetPlayChecker(PlayChecker* checker) { checker_ = checker; }
    // The player form, opened on the bank's stake and balance when the chips and the bank can
    // no longer make a bet.
    void SetDepositWindow(GamblerWindow* window) { depositWindow_ = window; }

    // A game and its deals.
    void NewGame();
    void NewHand();
    bool ValidateHand();
    void ResetFelt();
    // The felt after a settlement: cleared, or with LeaveLastHand left as it stands (cards,
    // totals, side-bet result) until the player builds or places the next bet or deals.
    void ResetFeltAfterSettlement();
    // Takes a settled deal left on show off the felt; nothing when none is on show.
    void ClearLastHand();
    bool LastHandOnShow() const { return lastHandOnShow_; }
    // A tour takes the table over: the felt is cleared and the table takes no commands until
    // a new game is started.
    void PauseForTour();
    // While questions are held (a tour shows the table), starting a game and running out of
    // chips ask the player nothing and show no hint.
    void HoldQuestions(bool held) { questionsHeld_ = held; }
    // While the hand totals are held (the drills deal hands of their own), the hand-total
    // caption stays as it is.
    void HoldHandTotals(bool held) { handTotalsHeld_ = held; }
    void EndOfHand(bool keepBet = false);
    void UpdateHandTotals();
    std::string PlayerTotalText() const;
    std::string DealerTotalText() const;

    // The player's decisions.
    void DealToPlayer();
    void Stand();
    void DoubleDown();
    void Split();
    void Surrender();
    void ShowCurrentHand();

    // The dealer's play and the settlement of every hand.
    void PlayOutDealerHand(std::optional<bool> revealOnly = std::nullopt,
                           std::optional<bool> noInsurance = std::nullopt);

    // Insurance.
    void OfferInsurance();
    void HandleInsurance(const CardPtr& upCard, const CardPtr& holeCard, bool announce);
    void InsurancePayOut();
    void LostInsurance();

    // Side bets.
    void JudgeSuperSevens(const CardPtr& card);
    void SideBet_Handle();
    void ClearSideBet();
    void SideBetUp();
    void SideBetDown();
    void ChooseOverUnder(bool over);
    // Shows the panel of the current Sidebet rule and clears any side bet; for start-up and
    // the house-rule dialog. During a deal the stake in play stays and the deal goes on under
    // the rules it was dealt with: the new rules take over when it is over.
    void ApplySideBetRule();
    // Clicks on a panel, already hit-tested by the window: the Super Sevens chip spot or an
    // amount label or the mark, and the Over or Under spot.
    void SideBetSpotClick(MouseButton button);
    void OverUnderSpotClick(bool over, MouseButton button);

    // Betting.
    void AdjustPlayersBet(int direction, std::int32_t amount);
    void PlaceBet();
    void RemoveBetPlayed();
    void ClearBet();
    void CreatePlayersChips();
    void CreateBettedChips(bool reset = false);
    void CreateInsuranceChips();
    void DrawPlayersChips();
    void DrawBettedChips(bool reset = false);
    void DrawInsuranceChips();

    // Input, already hit-tested by the window.
    void ChipStackClick(int denomination, MouseButton button);
    void FeltClick(TablePlace place, MouseButton button);
    void ActionButtonUp(int button, bool shift);
    // Returns the action button (1 to 5) to draw pressed, or 0.
    int HotKeyDown(int keyCode, bool shift);
    void HotKeyUp(int keyCode, bool shift);

    // The count line (CountLine.cpp): a click hides or shows it; after the flash cards it
    // shows the table's count again. Both only once a game has started.
    void CountLabelClick();
    void RefreshCount();

    // The hands of the deal on the felt: the player's (hand 1 first) and the dealer's. None
    // before the first game.
    const std::shared_ptr<cHands>& PlayerHands() const { return playerHands_; }
    const std::shared_ptr<cHand>& PlayerHand() const { return playerHand_; }  // item 1
    const std::shared_ptr<cHand>& DealerHand() const { return dealerHand_; }
    // The hand being played (null between deals).
    std::shared_ptr<cHand> CurrentPlayerHand() const;

    // CardsOnTable
    std::vector<CardPtr> Cards() const override;

    // Closing the table window: with a hand in play and a current player, asks whether to
    // finish the hand first; false when the player goes on playing. Abandoned hands come off
    // the player's count of hands played; a bet left in the circle goes back to the player.
    bool CloseTable();

    // The table's money and phase, as the window and the trainers read them. Only the
    // table's own steps change them.
    // The amount the next deal stakes: the chips in the circle when any lie there between
    // deals, else the bet being built; during a deal, what the deal staked.
    std::int32_t CurrentBet() const;
    std::int32_t LastBet() const { return lastBet_; }
    std::int32_t InsuranceBet() const { return insuranceBet_; }
    std::int32_t SideBetAmount() const { return sideBetAmount_; }
    // The chips in the betting circle: money taken from the player's chips and not yet
    // returned (the deal's stakes and winnings, or the bet that rides into the next deal).
    std::int32_t CircleValue() const;
    // A betting-circle pile is on show exactly when the circle holds chips; they are a placed
    // bet unless they came back from a settled deal to ride (or be taken back).
    bool BetPlaced() const { return CircleValue() > 0 && !ridingIn_; }
    bool BetOnTable() const { return CircleValue() > 0; }

    // The house rules the table plays by: during a deal those it was dealt with, whatever the
    // House Rules dialog changes before the deal is over.
    const HouseRuleValues& RulesInPlay() const;
    DealPhase Phase() const { return phase_; }
    bool HandInPlay() const { return phase_ != DealPhase::Betting && phase_ != DealPhase::Settled; }
    bool GameStarted() const { return gameStarted_; }
    bool FirstHandDealt() const { return firstHandDealt_; }
    bool DealerBlackJack() const { return dealerBlackJack_; }
    bool Insured() const { return insured_; }
    bool PlayRefused() const { return playRefused_; }
    bool ShiftOverride() const { return shiftOverride_; }
    bool SkipFinishPrompt() const { return skipFinishPrompt_; }
    bool ArrowShown() const { return arrowShown_; }
    bool DoubledDown() const { return doubledDown_; }
    bool HoleCardCounted() const { return holeCardCounted_; }
    int CurrentHand() const { return currentHand_; }
    // The Over/Under mark: its side (0 none chosen yet, 1 Over, 2 Under) and whether it shows.
    int OverUnderChoice() const { return overUnderChoice_; }
    bool OverUnderMarkShown() const { return overUnderMarkShown_; }
    std::int16_t GameWins() const { return gameWins_; }
    std::int16_t GameLosses() const { return gameLosses_; }
    std::int16_t GamePushes() const { return gamePushes_; }

    // The chip piles.
    const cChips& PlayersChips() const { return playersChips_; }
    const std::optional<cChips>& BettedChips() const { return bettedChips_; }
    const cChips& InsuranceChips() const { return insuranceChips_; }

    // The bank dialog starts a new game without asking about the unfinished hand.
    void SkipNextFinishPrompt() { skipFinishPrompt_ = true; }

  private:
    void Pause(int milliseconds);
    // A card dealt (or moved) to a hand: the hand takes it and the totals line follows.
    void AddCard(cHand& hand, const CardPtr& card);
    // A new hand of the player's, counted as a hand played.
    std::shared_ptr<cHand> AddPlayerHand();
    // Settles a hand as won (the circle then holds the winnings) or as lost.
    void PayHand(cHand& hand, bool blackJack = false);
    void CollectHand(cHand& hand, bool surrendered = false);
    void WonHandSettled();
    void Say(const std::string& text, const std::string& animation = "", bool gesture = false);
    void UpdateWins();
    bool HandSettled(const cHand& hand) const;
    // Asks the play checker of training mode about a play of the player's; the table's own
    // card to a split hand and a play made with Shift held are not judged.
    bool PlayChecked(const std::string& play);
    // Whether a hand of the deal still waits for the dealer: neither busted nor paid early.
    bool AnyHandLeftToSettle() const;
    void SettleSixCardHand(const std::shared_ptr<cHand>& hand);
    void DealToPlayerSteps();
    // The table gives the hand now in play its second card, unjudged by the play checker.
    void DealSecondCard();
    // Play moves on to the next split hand, which gets its second card.
    void MoveToNextHand();
    // The steps of a deal, in NewHand's order: the deal's own state set afresh, the shoe's
    // reshuffle point marked, a refused bet (no card dealt), the first four cards, the dealer's
    // peek at the hole card, and the naturals settled at once.
    void StartDeal();
    void MarkShufflePoint();
    void RefuseDeal();
    void DealFirstCards();
    void PeekForBlackJack();
    void SettleNaturals();
    // A player's natural against the dealer's, when a natural does not win outright.
    void PushNaturals();
    // The player's chips for a new game: from the player's record, or the house's 100 without
    // a player. False when the player's bank is broken and no game starts. Sets `name` to the
    // player's name while a player is seated.
    bool SeatPlayer(std::string& name);
    // The deal is over; the circle holds what rides into the next one.
    void DealOver();
    // Every hand of the deal is settled before the dealer plays: the dealer only shows the
    // hole card, and the felt is left or cleared.
    void EndDealEarly();
    // The dealer draws to the house rules; then each hand still open is paid, collected or
    // pushed against the dealer's total `d`. True when a hand pushed.
    void DrawDealersCards(cHand& dealer);
    bool SettleHands(const cHands& hands, int d, bool oneHand);
    void PlaceBetFromCircleClick();
    void CardClick(MouseButton button);
    // The deal is over: the rules in force take over the table (and their side-bet panel),
    // and chips that no longer make a minimum bet get the offer of a way on at once.
    void ReleaseDealRules();
    void FinishDeal();
    // Decisions.cpp
    // The rules of the deal in play as the rules module takes them, and a hand of the
    // player's as they see it.
    rules::Rules PlayRules() const;
    rules::HandView HandViewOf(const cHand& hand) const;
    void RefusePlay(const std::string& message);
    // Refuse, with the reason, a double or a split of `hand` that the house rules do not allow
    // (a split also one the chips cannot stake, once more chips have been offered); true when
    // the play may go on.
    bool DoubleAllowed(const cHand& hand);
    bool SplitAllowed(const cHand& hand);
    bool RefillChips(std::int32_t needed, const std::string& shortText);
    // A double's or a split's stake, already on its hand, leaves the chips (and the bank
    // balance with them) for the circle.
    void StakeFromChips(std::int32_t amount);
    // The chips in front of the player and in the circle make the table's minimum bet.
    bool ChipsMakeABet() const;
    // Chips that do not make a minimum bet: offers a new stake from the bank; a player whose
    // bank cannot give one is offered the deposit (and a new game after it), a table without a
    // player a new game. True when the chips now make a bet without a new game.
    bool OfferMoreChips();
    void TurnHoleCard();
    // Insurance.cpp
    void RedrawCircleAfterInsurance(std::int32_t circleBefore);
    // SideBets.cpp
    void JudgeSevens();
    void JudgeOverUnder();
    void ShowSideBetAmounts();
    void RefuseSideBetAboveBet();
    // Between deals, the bet the next deal would stake: the chips in the circle, else the bet
    // being built as far as the chips make it.
    std::int32_t BetWithinChips() const;
    // An Over/Under stake is placed and is more than `bet`.
    bool SideStakeAbove(std::int32_t bet) const;
    void ShowPlayersMoney();
    // Side-bet money between the chips (and with them the bank) and the felt, recorded with
    // the side-bet amount of the outcome.
    void MoveSideBetMoney(std::int32_t amount, std::int16_t outcome, std::int32_t recorded = 0);
    // A side stake placed for a deal that never came goes back to the player.
    void ReturnSideStake();

    // The hole card was dealt from the shoe now dealing (not from one rebuilt since).
    bool HoleCardFromThisShoe() const;
    void ShowBet();

    Game& game_;
    TableView& view_;
    PlayChecker* checker_ = nullptr;
    TableShoe shoe_{game_, *this};
    std::shared_ptr<cHands> playerHands_;
    std::shared_ptr<cHand> playerHand_;
    std::shared_ptr<cHand> dealerHand_;
    GamblerWindow* depositWindow_ = nullptr;
    // The house rules the deal in play was dealt with; none between deals.
    std::optional<HouseRuleValues> dealRules_;
    // Hands paid before the dealer plays (the six-card rule with split hands).
    std::vector<const cHand*> settledEarly_;
    // The insurance of this deal has been settled (a won one leaves Insured set).
    bool insuranceSettled_ = false;
    // Where the Super Sevens stake of this deal stands: judged on the deal, then on the
    // first card drawn after it, then over.
    enum class SevensStage { Deal, ThirdCard, Ended };
    SevensStage sevens_ = SevensStage::Deal;
    bool overUnderSettled_ = false;
    // The cards left in the shoe just after the hole card was dealt: more later means the
    // shoe was rebuilt, and its count started without the cards on the table.
    int shoeAfterHoleCard_ = 0;

    // The bet being built between deals, and during a deal what it staked.
    std::int32_t currentBet_ = 0;
    std::int32_t lastBet_ = 0;
    std::int32_t insuranceBet_ = 0;
    std::int32_t sideBetAmount_ = 0;

    bool questionsHeld_ = false;
    bool handTotalsHeld_ = false;
    DealPhase phase_ = DealPhase::Betting;
    // A settled deal lies on the felt for the player to see (LeaveLastHand).
    bool lastHandOnShow_ = false;
    // The chips in the circle came back from a settled deal rather than being placed.
    bool ridingIn_ = false;
    bool gameStarted_ = false;
    bool firstHandDealt_ = false;
    bool dealerBlackJack_ = false;
    bool insured_ = false;
    bool autoDeal_ = false;
    bool playRefused_ = false;
    bool shiftOverride_ = false;
    bool skipFinishPrompt_ = false;
    bool arrowShown_ = false;
    bool doubledDown_ = false;
    bool holeCardCounted_ = false;
    int currentHand_ = 0;
    int overUnderChoice_ = 0;
    bool overUnderMarkShown_ = false;
    std::int16_t gameWins_ = 0;
    std::int16_t gameLosses_ = 0;
    std::int16_t gamePushes_ = 0;

    cChips playersChips_;
    std::optional<cChips> bettedChips_;
    cChips insuranceChips_;
};

}  // namespace dravik
