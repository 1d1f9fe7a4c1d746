#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Card.h"
#include "model/Chips.h"
#include "model/HandEvents.h"

namespace dravik {

class Game;
class TableView;
class cHand;

enum class MouseButton { Left, Right, Other };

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
inline constexpr int Plus = 187;
inline constexpr int Comma = 188;
inline constexpr int Minus = 189;
inline constexpr int Period = 190;
}  // namespace Key

// The play checker of training mode: may refuse a play ("H", "S", "D", "P", "R") with advice.
class PlayChecker {
  public:
    virtual ~PlayChecker() = default;
    virtual bool CheckPlay(const std::string& play) = 0;
};

// The blackjack table: a game from New Game through every deal to its settlement, and what
// each mouse and key command means. The window draws and forwards input; this decides.
class Table : public HandEvents {
  public:
    Table(Game& game, TableView& view);

    Game& TheGame() const { return game_; }
    void SetPlayChecker(PlayChecker* checker) { checker_ = checker; }

    // A game and its deals.
    void NewGame();
    void NewHand();
    bool ValidateHand();
    void ResetFelt();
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
    // the house-rule dialog.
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
    void FeltMouseUp(int x, int y, MouseButton button);
    void ActionButtonUp(int button, bool shift);
    // Returns the action button (1 to 5) to draw pressed, or 0.
    int HotKeyDown(int keyCode, bool shift);
    void HotKeyUp(int keyCode, bool shift);
    // Where the hand pointer shows.
    static bool InBettingCircle(int x, int y);
    bool OnCurrentHandsLastCard(int x, int y) const;

    // The count line (CountLine.cpp): a click hides or shows it; after the flash cards it
    // shows the table's count again. Both only once a game has started.
    void CountLabelClick();
    void RefreshCount();

    // The hand being played (null between deals).
    std::shared_ptr<cHand> CurrentPlayerHand() const;

    // HandEvents
    void HandTotalsChanged() override { UpdateHandTotals(); }
    void WonHandSettled() override;
    void LostHandSettled() override;

    // Money of the deal, in whole dollars.
    std::int32_t CurrentBet = 0;
    std::int32_t LastBet = 0;
    std::int32_t InsuranceBet = 0;
    std::int32_t SideBetAmount = 0;

    // The table's flags.
    bool HandInPlay = false;
    bool GameStarted = false;
    bool BetPlaced = false;
    bool BetOnTable = false;
    bool FirstHandDealt = false;
    bool DealerBlackJack = false;
    bool Insured = false;
    bool AutoDeal = false;
    bool PlayRefused = false;
    bool ShiftOverride = false;
    bool SkipFinishPrompt = false;
    bool ArrowShown = false;
    bool DoubledDown = false;
    bool HoleCardCounted = false;
    int CurrentHand = 0;
    int NextSplitSlot = 2;
    // The Over/Under mark: its side (0 none chosen yet, 1 Over, 2 Under) and whether it shows.
    int OverUnderChoice = 0;
    bool OverUnderMarkShown = false;
    std::int16_t GameWins = 0;
    std::int16_t GameLosses = 0;
    std::int16_t GamePushes = 0;

    // The chip piles.
    cChips PlayersChips;
    std::optional<cChips> BettedChips;
    cChips InsuranceChips;

  private:
    void Pause(int milliseconds);
    void Say(const std::string& text, const std::string& animation = "", bool gesture = false);
    void UpdateWins();
    std::int32_t CircleValue() const;
    bool HandSettled(const cHand& hand) const;
    // Whether a hand of the deal still waits for the dealer: neither busted nor paid early.
    bool AnyHandLeftToSettle() const;
    void SettleSixCardHand(const std::shared_ptr<cHand>& hand);
    void DealToPlayerSteps();
    // The table gives the hand now in play its second card, unjudged by the play checker.
    void DealSecondCard();
    // Play moves on to the next split hand, which gets its second card.
    void MoveToNextHand();
    void PlaceBetFromCircleClick();
    void CardClick(MouseButton button);
    // Decisions.cpp
    void RefusePlay(const std::string& message);
    bool RefillChips(std::int32_t needed, const std::string& shortText);
    void TurnHoleCard();
    // Insurance.cpp
    void RedrawCircleAfterInsurance(std::int32_t circleBefore);
    // SideBets.cpp
    void JudgeSevens();
    void JudgeOverUnder();
    void ShowSideBetAmounts();
    void ShowPlayersMoney();

    Game& game_;
    TableView& view_;
    PlayChecker* checker_ = nullptr;
    // Hands paid before the dealer plays (the six-card rule with split hands).
    std::vector<const cHand*> settledEarly_;
    bool circleShown_ = false;
    // The insurance of this deal has been settled (a won one leaves Insured set).
    bool insuranceSettled_ = false;
    // Where the Super Sevens stake of this deal stands: judged on the deal, then on the
    // first card drawn after it, then over.
    enum class SevensStage { Deal, ThirdCard, Ended };
    SevensStage sevens_ = SevensStage::Deal;
    bool overUnderSettled_ = false;
};

}  // namespace dravik
