#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/Rules.h"
#include "rules/Settlement.h"

// The exact strategy and house-edge engine: rules and a shoe composition in, numbers out.
// No game state and no windows: the dialogs, the command-line tool and the tests all call it.
//
// Ranks are 1 (ace) to 10 (any ten-value card). Expected values are in units of the initial
// bet. Where the dealer peeks for blackjack under the up card, the values of a hand are those
// of the hands that are still played: conditioned on the dealer not holding a blackjack.
namespace dravik::analysis {

// The rules of the game: the rules module's value. The engine leaves out the split base (two
// ten-value cards count as a pair of one rank), insurance and the side bets.
using rules::DoubleRule;
using rules::Peek;
using rules::Rules;

// Whether two sets of rules give the same figures: they differ at most in what the engine
// leaves out.
bool SameFigures(const Rules& a, const Rules& b);

// Cards left in the shoe, by rank (index 0 unused).
using Shoe = std::array<int, 11>;
Shoe FullShoe(int decks);

// The dealer's final totals, as probabilities. For an up card the dealer peeks under, the
// blackjack is left out and the rest add up to one; otherwise Blackjack is one of the outcomes.
struct DealerOutcome {
    std::array<double, 5> Total{};  // 17, 18, 19, 20, 21
    double Bust = 0;
    double Blackjack = 0;
};

// The dealer's finals for this up card from the cards still in `shoe` (the up card is already
// out of it), drawing to the rules' soft 17. Exact: every order of draws is counted.
DealerOutcome DealerProbabilities(const Rules& rules, const Shoe& shoe, int upCard);

// Whether the dealer checks for blackjack under this up card.
using rules::PeeksUnder;

using rules::Play;
inline constexpr double NotAllowed = -1e9;

// Expected values of every play for one hand against one up card; NotAllowed where the rules
// do not offer the play.
struct HandValues {
    double Stand = NotAllowed;
    double Hit = NotAllowed;
    double Double = NotAllowed;
    double Split = NotAllowed;
    double Surrender = NotAllowed;
    Play Best() const;
    double BestValue() const;
};

// A basic strategy as the program keeps it: three tables of 100 cell codes, index
// (row - 1) * 10 + column - 1 here (0-based), rows and columns as the strategy editor shows them.
struct StrategyTables {
    std::array<std::string, 100> Hard;
    std::array<std::string, 100> Soft;
    std::array<std::string, 100> Pairs;
};

struct GameAnalysis {
    // The player's expected value of a round, in units of the initial bet, playing every hand
    // by its best play for its exact cards (insurance never taken).
    double ExpectedValue = 0;
    StrategyTables Strategy;
};

class Analyzer {
  public:
    explicit Analyzer(const Rules& rules);
    Analyzer(const Rules& rules, const Shoe& shoe);
    ~Analyzer();
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;

    // The values of each play for the player's first two cards against the up card, from the
    // shoe with these three cards taken out.
    HandValues FirstHand(int card1, int card2, int upCard);
    // The values of stand, hit and double for a hand of any size that may no longer split or
    // surrender (a hand after a hit), from the shoe with its cards and the up card taken out.
    HandValues LaterHand(const std::vector<int>& cards, int upCard);

    GameAnalysis Analyze();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One call for the common case.
GameAnalysis AnalyzeGame(const Rules& rules);

// The table cells: row and column are 1-based as the strategy editor shows them.
inline int CellIndex(int row, int column) {
    return (row - 1) * 10 + column - 1;
}
inline int ColumnOf(int upCard) {
    return upCard == 1 ? 10 : upCard - 1;
}

}  // namespace dravik::analysis
