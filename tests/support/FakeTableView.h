#pragma once

// The table window as table play sees it, writing to the same log as the other fakes:
//   "status: TEXT", "wins 1 - 0 - 0", "balance 95", "bet 5", "gambler NAME", "decks 1 Deck",
//   "totals TEXT", "totals shown"/"totals hidden", "marker shown", "repaint", "clear felt",
//   "arrow HAND", "players chips N", "circle chips N", "insurance chips N",
//   "side panel N", "side amount S7 N"/"side amount OU N", "side lamps red",
//   "side lamp S7 won"/"side lamp OU lost", "ou mark N",
//   and the shoe's lines as FakeShoeDisplay writes them.

#include <cstdint>
#include <string>

#include "FakePorts.h"
#include "ports/TableView.h"

namespace dravik::test {

class FakeTableView : public TableView {
  public:
    explicit FakeTableView(EventLog& log) : log_(log), shoe_(log) {}

    void DrawGauge(int percent, const std::string& caption) override {
        shoe_.DrawGauge(percent, caption);
    }
    void SetShuffleMarker(int part, int whole) override { shoe_.SetShuffleMarker(part, whole); }
    void ShowCutCard(bool visible) override { shoe_.ShowCutCard(visible); }
    void ShowCount(const std::string& text) override { shoe_.ShowCount(text); }

    void UpdateStatus(const std::string& text) override;
    void UpdateWins(const std::string& text) override;
    void UpdateCurrentBalance(std::int32_t amount) override;
    void UpdateBetLabel(std::int32_t amount) override;
    void UpdateGambler(const std::string& name) override;
    void UpdateDecks(const std::string& caption) override;
    void UpdateHandTotals(const std::string& text) override;
    void ShowHandTotals(bool visible) override;
    void ShowShuffleMarker() override { log_.Add("marker shown"); }
    void Repaint() override { log_.Add("repaint"); }
    void ClearFelt() override { log_.Add("clear felt"); }
    void DrawArrow(int hand) override { log_.Add("arrow " + std::to_string(hand)); }
    void DrawPlayersChips(const cChips& pile) override;
    void DrawBettedChips(const cChips& pile) override;
    void DrawInsuranceChips(const cChips& pile) override;
    void ShowSideBetPanel(int sidebet) override;
    void UpdateSideBetAmount(SideBetPanel panel, std::int32_t amount) override;
    void ResetSideBetLamps() override;
    void LightSideBetLamp(SideBetPanel panel, bool won) override;
    void ShowOverUnderMark(int choice) override;

    // What the player reads at the moment.
    std::string Status, Wins, Gambler, Decks, HandTotals;
    std::int32_t Balance = 0, Bet = 0, CircleChips = 0, InsuranceChips = 0;
    bool HandTotalsShown = false;
    // The side-bet panels: the panel shown (1 none), the amount labels, the lit lamp of each
    // panel ("", "won" or "lost") and the Over/Under mark (0 hidden, 1 Over, 2 Under).
    int SideBetPanelShown = 1;
    std::int32_t SevensAmount = 0, OverUnderAmount = 0;
    std::string SevensLamp, OverUnderLamp;
    int OverUnderMark = 0;

  private:
    EventLog& log_;
    FakeShoeDisplay shoe_;
};

}  // namespace dravik::test
