#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/Analyzer.h"

// The round-by-round simulator: a real shoe, a counter's bet ramp and index plays, one seat.
// Standard C++ and no game state, like the exact engine beside it; the Simulation window, the
// stake calculator, dravik-sim and the tests all call it.
//
// Money is in units of the smallest bet of the ramp. Rounds run in blocks of consecutive
// rounds; each block has its own random stream, drawn from the seed and the block's number
// alone, so the figures depend on the seed and never on how many threads ran the blocks.
namespace dravik::analysis {

// How the true count divides the running count by the decks left.
enum class TrueCountMethod {
    Estimated,  // by the table's estimate of the decks left (whole, half and quarter decks),
                // rounded to a whole number with halves to the even side, as the table shows it
    Exact,      // by the exact number of decks left, rounded down
};

// A bet ramp: the bet for each true count, as steps (true count, bet). Below the first step
// the first step's bet holds; each step holds up to the next.
struct BetRamp {
    std::vector<std::pair<int, double>> Steps{{0, 1.0}};
    double BetFor(int trueCount) const;
    double SmallestBet() const;
};

// A counting system: a tag per rank (index 1 ace to 10 any ten) and a start count.
struct CountTags {
    std::array<int, 11> Tags{};
    int StartCount = 0;
};
CountTags HiLoTags();

// The kind of hand an index play is about.
enum class IndexHand { Hard, Soft, Pair, Insurance };

// One index play: for this hand against this up card, play `High` at a true count of `Index`
// or more and `Low` below it. A surrender index only ever adds the surrender: below its index
// the hand is played as if the index did not exist. An insurance index takes insurance at its
// index or above (the Low and High plays mean nothing there).
struct IndexPlay {
    std::string Name;  // its published name, "16 vs 10"
    IndexHand Hand = IndexHand::Hard;
    int Total = 0;  // hard or soft total; for a pair the card's rank (1 ace to 10)
    int UpCard = 0;
    Play Low = Play::Hit;
    Play High = Play::Stand;
    int Index = 0;
};

// The well-known index plays with their published values for Hi-Lo in a multi-deck shoe:
// the "Illustrious 18" and the "Fab 4" surrenders, in that order.
std::vector<IndexPlay> PublishedIndexPlays();

// Everything one simulation needs.
struct SimulationSetup {
    // The rules, with the house's insurance (taken only by an insurance index) and its split
    // base: by value any two ten-value cards are a pair, by name only two of one name.
    Rules GameRules;
    // Shuffle when no more than this many cards are left at the start of a round; -1 shuffles
    // after every round, 0 plays to the last card (a shoe that runs out in a round is
    // shuffled again without the cards on the table).
    int ShufflePoint = -1;
    StrategyTables Strategy;
    CountTags Count;
    TrueCountMethod Method = TrueCountMethod::Estimated;
    BetRamp Ramp;
    std::vector<IndexPlay> Indexes;
    std::uint64_t Rounds = 1'000'000;
    std::uint64_t Seed = 1;
    int Threads = 0;  // 0: one per processor
    // Rounds of one block. Each block is also one bankroll path that starts afresh.
    int PathRounds = 10'000;
    double Bankroll = 1000;  // in units, for the risk of ruin
    double RoundsPerHour = 100;
};

// Shared between a running simulation and whoever watches it; both may be left alone.
struct SimulationControl {
    std::atomic<bool> Cancel{false};
    std::atomic<std::uint64_t> RoundsDone{0};
};

inline constexpr int MinTrueCount = -10;
inline constexpr int MaxTrueCount = 10;
inline constexpr int TrueCountBins = MaxTrueCount - MinTrueCount + 1;

// The rounds that began at one true count (counts beyond the ends fall into the end bins).
struct TrueCountBin {
    std::uint64_t Rounds = 0;
    double Won = 0;   // units won over these rounds
    double Bets = 0;  // units bet at the start of these rounds
};

struct SimulationResult {
    std::uint64_t Rounds = 0;
    bool Cancelled = false;
    double Won = 0;          // units won, over all rounds
    double WonSquares = 0;   // sum of each round's result squared
    double InitialBets = 0;  // units bet at the start of the rounds
    std::array<TrueCountBin, TrueCountBins> ByTrueCount{};
    // The bankroll paths of the full length, and how many of them lost the bankroll.
    std::uint64_t Paths = 0;
    std::uint64_t RuinedPaths = 0;
    // A few paths, each as its bankroll at evenly spaced rounds, starting at the bankroll.
    std::vector<std::vector<double>> SamplePaths;
    int PathRounds = 0;

    double ExpectedValue() const;        // units per round
    double ExpectedValuePerBet() const;  // per unit of initial bet
    double AverageBet() const;           // units per round
    double StandardDeviation() const;    // units per round
    double StandardError() const;        // of the expected value per round
    double WinRatePer100() const;        // units per 100 rounds
    double N0() const;                   // rounds until the expectation equals one deviation
    // The chance of ever losing `bankroll` units: exp(-2 EV B / variance), 1 without an edge.
    double RiskOfRuin(double bankroll) const;
    // The share of simulated paths that lost the setup's bankroll within their rounds.
    double SimulatedRuin() const;
};

SimulationResult Simulate(const SimulationSetup& setup, SimulationControl* control = nullptr);

// What the simulator lets a hand do before its next card: stand always; hit and double only
// where it may draw (a split ace that may not draw gets one card).
struct AllowedPlays {
    bool Draw = false;
    bool Double = false;
    bool Split = false;
    bool Surrender = false;
};
// For a hand of these cards by name (1 ace to 13 king), in the order dealt, with `hands` hands
// in the deal.
AllowedPlays PlaysAllowed(const Rules& rules, const std::vector<int>& cards, int hands);

// The true count of a running count with `cardsLeft` cards in the shoe, by the method.
int TrueCountFor(int runningCount, int cardsLeft, TrueCountMethod method);

// What the index finder learnt about one index play: at each true count, the gain of the High
// play over the Low one (per unit of initial bet) and how many deals it rests on.
struct IndexEstimate {
    IndexPlay Play;
    std::array<double, TrueCountBins> Gain{};
    std::array<std::uint64_t, TrueCountBins> Samples{};
    bool Found = false;   // the gain crosses zero within the counts that were seen
    double Crossing = 0;  // where the gain's fitted line crosses zero
    int Index = 0;        // the lowest true count at which High pays at least as well as Low
};

// Finds the index of each play by simulation. Rounds are played as the setup plays them (with
// flat bets); whenever a play's situation comes up (its total or pair against its up card,
// with any number of cards, where the rules let both plays be made; insurance whenever an ace
// shows), the deal is played out from there with the High play and with the Low one on the
// same cards, the rest following the strategy. The gain is kept by the true count of that
// moment as the setup's method shows it, and the index is the lowest such count at which the
// High play pays at least as well: the fitted line's crossing, rounded up. The rounds run until
// every play that can come up has `samples` deals, or 400 rounds per deal asked for.
std::vector<IndexEstimate> FindIndexes(const SimulationSetup& setup,
                                       const std::vector<IndexPlay>& plays, std::uint64_t samples,
                                       SimulationControl* control = nullptr);

}  // namespace dravik::analysis
