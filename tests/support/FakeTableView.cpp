/*
 * Records what the table window would show. Most calls store the new value in the public field
 * that a test reads for what the player sees now, and each call appends one line to the shared
 * EventLog, so the log keeps the order of the updates. Chip piles are written as their TotalValue
 * only. Side-bet calls name their panel through PanelName, while the shoe calls of the class go to
 * an inner FakeShoeDisplay on the same log.
 */
#include "FakeTableView.h"

#include "model/Chips.h"

namespace dravik::test {

void FakeTableView::UpdateStatus(const std::string& text) {
    Status = text;
    log_.Add("status: " + text);
}

void FakeTableView::UpdateWins(const std::string& text) {
    Wins = text;
    log_.Add("wins " + text);
}

void FakeTableView::UpdateCurrentBalance(std::int32_t amount) {
    Balance = amount;
    log_.Add("balance " + std::to_string(amount));
}

void FakeTableView::UpdateBetLabel(std::int32_t amount) {
    Bet = amount;
    log_.Add("bet " + std::to_string(amount));
}

void FakeTableView::UpdateGambler(const std::string& name) {
    Gambler = name;
    log_.Add("gambler " + name);
}

void FakeTableView::UpdateDecks(const std::string& caption) {
    Decks = caption;
    log_.Add("decks " + caption);
}

void FakeTableView::UpdateHandTotals(const std::string& text) {
    HandTotals = text;
    log_.Add("totals " + text);
}

void FakeTableView::ShowHandTotals(bool visible) {
    HandTotalsShown = visible;
    log_.Add(visible ? "totals shown" : "totals hidden");
}

// Only logged: the player's pile has no field of its own, so tests read it from the log.
void FakeTableView::DrawPlayersChips(const cChips& pile) {
    log_.Add("players chips " + std::to_string(pile.TotalValue()));
}

void FakeTableView::DrawBettedChips(const cChips& pile) {
    CircleChips = pile.TotalValue();
    log_.Add("circle chips " + std::to_string(pile.TotalValue()));
}

void FakeTableView::DrawInsuranceChips(const cChips& pile) {
    InsuranceChips = pile.TotalValue();
    log_.Add("insurance chips " + std::to_string(pile.TotalValue()));
}

namespace {

// Any panel other than SuperSevens is written as "OU", so the two panels log as "S7" and "OU".
const char* PanelName(SideBetPanel panel) {
    return panel == SideBetPanel::SuperSevens ? "S7" : "OU";
}

}  // namespace

void FakeTableView::ShowSideBetPanel(int sidebet) {
    SideBetPanelShown = sidebet;
    log_.Add("side panel " + std::to_string(sidebet));
}

void FakeTableView::UpdateSideBetAmount(SideBetPanel panel, std::int32_t amount) {
    (panel == SideBetPanel::SuperSevens ? SevensAmount : OverUnderAmount) = amount;
    log_.Add(std::string("side amount ") + PanelName(panel) + " " + std::to_string(amount));
}

// Both lamps go back to "", the unlit state, while the log line reads as the lamps turning red.
void FakeTableView::ResetSideBetLamps() {
    SevensLamp.clear();
    OverUnderLamp.clear();
    log_.Add("side lamps red");
}

void FakeTableView::LightSideBetLamp(SideBetPanel panel, bool won) {
    (panel == SideBetPanel::SuperSevens ? SevensLamp : OverUnderLamp) = won ? "won" : "lost";
    log_.Add(std::string("side lamp ") + PanelName(panel) + (won ? " won" : " lost"));
}

void FakeTableView::ShowOverUnderMark(int choice) {
    OverUnderMark = choice;
    log_.Add("ou mark " + std::to_string(choice));
}

}  // namespace dravik::test
