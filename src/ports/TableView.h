#pragma once

#include <cstdint>
#include <string>

#include "ports/ShoeDisplay.h"

namespace dravik {

class cChips;

// The two side-bet panels on the felt: Super Sevens (picS7) and Over/Under 13 (PicOU).
enum class SideBetPanel { SuperSevens, OverUnder };

// Everything table play shows on the table window besides the cards themselves.
class TableView : public ShoeDisplay {
  public:
    // The status line ("Bets Please...", "Player Wins"), redrawn at once.
    virtual void UpdateStatus(const std::string& text) = 0;
    // Wins, losses and pushes of this game as "3 - 2 - 1".
    virtual void UpdateWins(const std::string& text) = 0;
    // The value of the chips in front of the player, as "Balance:".
    virtual void UpdateCurrentBalance(std::int32_t amount) = 0;
    // "Bet: $25" in the chip area.
    virtual void UpdateBetLabel(std::int32_t amount) = 0;
    // The "Player:" value (the view shows its first 20 characters).
    virtual void UpdateGambler(const std::string& name) = 0;
    // The shoe caption: "1 Deck", "6 Decks".
    virtual void UpdateDecks(const std::string& caption) = 0;
    // The hand-total line "Player: 7\17 vs Dealer: 10", and whether it is on show.
    virtual void UpdateHandTotals(const std::string& text) = 0;
    virtual void ShowHandTotals(bool visible) = 0;
    // Makes the reshuffle marker of the shoe gauge visible.
    virtual void ShowShuffleMarker() = 0;

    // Redraws every card of the hands in play, the cut card and the current-hand arrow.
    virtual void Repaint() = 0;
    // Clears the cards from the felt.
    virtual void ClearFelt() = 0;
    // Paints the arrow above the player's hand `hand`.
    virtual void DrawArrow(int hand) = 0;

    // The three chip piles: in front of the player, in the betting circle, on the insurance line.
    virtual void DrawPlayersChips(const cChips& pile) = 0;
    virtual void DrawBettedChips(const cChips& pile) = 0;
    virtual void DrawInsuranceChips(const cChips& pile) = 0;

    // Which side-bet panel is on the felt, by the house rule Sidebet: 1 none, 2 Super Sevens,
    // 3 Over/Under 13 (the shown one in front).
    virtual void ShowSideBetPanel(int sidebet) = 0;
    // A panel's amount label: "$" + the stake, or the prize just won.
    virtual void UpdateSideBetAmount(SideBetPanel panel, std::int32_t amount) = 0;
    // All four result lamps back to red.
    virtual void ResetSideBetLamps() = 0;
    // Lights a panel's winner lamp (won) or its lost lamp green.
    virtual void LightSideBetLamp(SideBetPanel panel, bool won) = 0;
    // The Over/Under mark: 0 hidden, 1 on Over, 2 on Under.
    virtual void ShowOverUnderMark(int choice) = 0;
};

}  // namespace dravik
