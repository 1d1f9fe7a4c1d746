#include "analysis/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "analysis/IndexFile.h"
#include "model/ShoeCount.h"

namespace dravik::analysis {
namespace {

using rules::SplitBy;

// ---------------------------------------------------------------------------------------------
// The simulator against the exact engine: flat bets, the engine's own strategy, a fresh shoe
// every round (the engine values a round off the top of a full shoe). The engine plays each
// hand by its exact cards and the simulator by the totals of the tables, which differ by far
// less than the error of these runs.

struct AgreementCase {
    const char* Name;
    Rules GameRules;
};

void PrintTo(const AgreementCase& c, std::ostream* out) {
    *out << c.Name;
}

Rules SingleDeckNoSplits() {
    Rules r;
    r.MaxHands = 1;
    return r;
}

Rules SixDecksH17DasSurrender() {
    Rules r;
    r.Decks = 6;
    r.HitSoft17 = true;
    r.DoubleAfterSplit = true;
    r.Surrender = true;
    return r;
}

Rules TwoDecksNoPeekSixCards() {
    Rules r;
    r.Decks = 2;
    r.DealerPeeks = Peek::Never;
    r.SixCardWin = true;
    r.DoubleAnyNumber = true;
    return r;
}

class SimulatorAgreesWithExactEngine : public testing::TestWithParam<AgreementCase> {};

TEST_P(SimulatorAgreesWithExactEngine, WithinThreeStandardErrors) {
    SimulationSetup setup;
    setup.GameRules = GetParam().GameRules;
    setup.ShufflePoint = -1;
    setup.Rounds = 3'000'000;
    setup.Seed = 7;
    const GameAnalysis exact = AnalyzeGame(setup.GameRules);
    setup.Strategy = exact.Strategy;
    const SimulationResult result = Simulate(setup);
    ASSERT_EQ(result.Rounds, setup.Rounds);
    EXPECT_NEAR(result.ExpectedValue(), exact.ExpectedValue, 3 * result.StandardError())
        << "exact " << exact.ExpectedValue * 100 << "%, simulated " << result.ExpectedValue() * 100
        << "% +- " << result.StandardError() * 100;
    // A round's deviation lies near 1.1 units in every game of this kind.
    EXPECT_GT(result.StandardDeviation(), 1.0);
    EXPECT_LT(result.StandardDeviation(), 1.3);
}

INSTANTIATE_TEST_SUITE_P(
    Games, SimulatorAgreesWithExactEngine,
    testing::Values(AgreementCase{"SingleDeckNoSplits", SingleDeckNoSplits()},
                    AgreementCase{"SixDecksH17DasSurrender", SixDecksH17DasSurrender()},
                    AgreementCase{"TwoDecksNoPeekSixCards", TwoDecksNoPeekSixCards()}),
    [](const testing::TestParamInfo<AgreementCase>& param) {
        return std::string(param.param.Name);
    });

// ---------------------------------------------------------------------------------------------
// Random streams.

SimulationSetup CountingSetup() {
    SimulationSetup setup;
    setup.GameRules.Decks = 6;
    setup.GameRules.DoubleAfterSplit = true;
    setup.GameRules.Surrender = true;
    setup.ShufflePoint = 78;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    setup.Count = HiLoTags();
    setup.Ramp.Steps = {{0, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 12}};
    setup.Indexes = PublishedIndexPlays();
    setup.Rounds = 200'000;
    setup.PathRounds = 10'000;
    return setup;
}

TEST(SimulatorStreams, SameSeedAgreesWhateverTheThreadsDifferentSeedsDiffer) {
    SimulationSetup setup = CountingSetup();
    setup.Threads = 1;
    const SimulationResult one = Simulate(setup);
    setup.Threads = 3;
    const SimulationResult three = Simulate(setup);
    EXPECT_EQ(one.Won, three.Won);
    EXPECT_EQ(one.WonSquares, three.WonSquares);
    EXPECT_EQ(one.Paths, three.Paths);
    EXPECT_EQ(one.RuinedPaths, three.RuinedPaths);
    EXPECT_EQ(one.SamplePaths, three.SamplePaths);

    setup.Seed = 2;
    const SimulationResult other = Simulate(setup);
    EXPECT_NE(one.Won, other.Won);
    EXPECT_NE(one.SamplePaths, other.SamplePaths);
}

TEST(SimulatorStreams, BatchesOfBlocksAddUpAsOneRunWhateverTheThreads) {
    // More blocks than one batch holds, and a short last block: the sums are those of the
    // blocks in order, whatever the threads.
    SimulationSetup setup = CountingSetup();
    setup.PathRounds = 100;
    setup.Rounds = 4096 * 100 + 3 * 100 + 50;
    setup.Bankroll = 5;
    setup.Threads = 1;
    const SimulationResult one = Simulate(setup);
    setup.Threads = 2;
    const SimulationResult two = Simulate(setup);
    EXPECT_EQ(one.Rounds, setup.Rounds);
    EXPECT_EQ(one.Won, two.Won);
    EXPECT_EQ(one.WonSquares, two.WonSquares);
    EXPECT_EQ(one.InitialBets, two.InitialBets);
    EXPECT_EQ(one.Paths, 4099u);
    EXPECT_EQ(one.RuinedPaths, two.RuinedPaths);
    // Five units down within 100 rounds of a spread of 1 to 12: neither never nor always.
    EXPECT_GT(one.SimulatedRuin(), 0.05);
    EXPECT_LT(one.SimulatedRuin(), 0.95);
}

TEST(SimulatorStreams, BlocksOfOneRunAreUnlike) {
    // Every block has its own stream: no two paths of a run may repeat one another.
    SimulationSetup setup = CountingSetup();
    const SimulationResult r = Simulate(setup);
    ASSERT_EQ(r.Paths, 20u);
    ASSERT_EQ(r.SamplePaths.size(), 5u);
    // Independent paths: no two sampled paths alike, and none ends where another does.
    std::vector<double> ends;
    for (std::size_t i = 0; i < r.SamplePaths.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(r.SamplePaths[i], r.SamplePaths[j]);
        }
        ends.push_back(r.SamplePaths[i].back());
    }
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(std::adjacent_find(ends.begin(), ends.end()), ends.end());
}

TEST(SimulatorStreams, CancelStopsEarlyAndSaysSo) {
    SimulationSetup setup = CountingSetup();
    setup.Rounds = 5'000'000;
    SimulationControl control;
    control.Cancel = true;
    const SimulationResult r = Simulate(setup, &control);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_LT(r.Rounds, setup.Rounds);
}

// ---------------------------------------------------------------------------------------------
// The counter's edge: a ramp with index plays earns more per round than flat betting, and the
// bins by true count hold every round.

TEST(SimulatorCounting, RampEarnsMoreThanFlatBetsAndBinsAddUp) {
    SimulationSetup setup = CountingSetup();
    setup.Rounds = 1'000'000;
    const SimulationResult ramp = Simulate(setup);
    setup.Ramp.Steps = {{0, 1}};
    setup.Indexes.clear();
    const SimulationResult flat = Simulate(setup);
    EXPECT_GT(ramp.ExpectedValue(), flat.ExpectedValue());
    EXPECT_GT(ramp.AverageBet(), 1.0);
    EXPECT_DOUBLE_EQ(flat.AverageBet(), 1.0);
    std::uint64_t rounds = 0;
    double won = 0;
    for (const TrueCountBin& bin : ramp.ByTrueCount) {
        rounds += bin.Rounds;
        won += bin.Won;
    }
    EXPECT_EQ(rounds, ramp.Rounds);
    EXPECT_NEAR(won, ramp.Won, 1e-6 * std::fabs(ramp.Won) + 1e-6);
    // High counts favour the player: the player's edge at +5 and above beats the one below 0.
    const auto edge = [&](int from, int to) {
        double w = 0, b = 0;
        for (int tc = from; tc <= to; ++tc) {
            w += flat.ByTrueCount[static_cast<std::size_t>(tc - MinTrueCount)].Won;
            b += flat.ByTrueCount[static_cast<std::size_t>(tc - MinTrueCount)].Bets;
        }
        return w / b;
    };
    EXPECT_GT(edge(5, MaxTrueCount), edge(MinTrueCount, -1));
}

TEST(SimulatorShoe, PlaysToTheLastCardWithEverySplit) {
    // One deck dealt to the end, splits to eight hands and every pair split: the shoe runs out
    // inside rounds and is shuffled again without the cards on the table.
    SimulationSetup setup;
    setup.GameRules.MaxHands = 8;
    setup.GameRules.ResplitAces = true;
    setup.GameRules.DrawToSplitAces = true;
    setup.GameRules.DoubleAnyNumber = true;
    setup.GameRules.SixCardWin = true;
    setup.ShufflePoint = 0;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    setup.Strategy.Pairs.fill("Ph");
    setup.Rounds = 100'000;
    const SimulationResult r = Simulate(setup);
    EXPECT_EQ(r.Rounds, setup.Rounds);
    EXPECT_TRUE(std::isfinite(r.ExpectedValue()));
    // Splitting tens and every other pair costs the player dearly.
    EXPECT_LT(r.ExpectedValue(), -0.02);
}

// ---------------------------------------------------------------------------------------------
// Two ten-value cards are a pair as the table's split base says: by value any two are; by name
// only two of one name are, and a King with a Queen is a hard 20.

TEST(SimulatorSplitBase, ByNameOnlyTensOfOneNameAreSplit) {
    // Splitting two tens against a 6 is watched wherever the rules let it be made. The rounds
    // are the same whatever the split base (the strategy stands on any 20), so the pairs by
    // name are those pairs by value whose two cards share a name: in a fresh six-deck shoe 23
    // of every 95, a little fewer as the tens run out.
    SimulationSetup setup;
    setup.GameRules.Decks = 6;
    setup.ShufflePoint = 78;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    std::vector<IndexPlay> plays;
    for (const IndexPlay& p : PublishedIndexPlays()) {
        if (p.Name == "10,10 vs 6") {
            plays.push_back(p);
        }
    }
    ASSERT_EQ(plays.size(), 1u);
    const auto deals = [&](SplitBy splitBase) {
        setup.GameRules.SplitBase = splitBase;
        std::uint64_t n = 0;
        const std::vector<IndexEstimate> found = FindIndexes(setup, plays, 1000);
        for (const std::uint64_t s : found[0].Samples) {
            n += s;
        }
        return static_cast<double>(n);
    };
    const double byValue = deals(SplitBy::Value);
    const double byName = deals(SplitBy::Name);
    ASSERT_GT(byValue, 5000);
    EXPECT_GT(byName / byValue, 0.20);
    EXPECT_LT(byName / byValue, 23.0 / 95 + 0.01);
}

TEST(SimulatorSplitBase, APairCellPlaysOnlyThePairsOfTheSplitBase) {
    // A pair table that surrenders any two tens, against one that stands on them: surrendering
    // a 20 costs about a bet each time. By name only the tens of one name surrender, 23 in 95
    // of them with a fresh shoe every round; the others stand as a hard 20.
    SimulationSetup setup;
    setup.GameRules.Decks = 6;
    setup.GameRules.Surrender = true;
    setup.ShufflePoint = -1;
    setup.Rounds = 2'000'000;
    setup.Seed = 3;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    const double standing = Simulate(setup).ExpectedValue();
    for (int column = 1; column <= 10; ++column) {
        setup.Strategy.Pairs[static_cast<std::size_t>(CellIndex(2, column))] = "Rs";
    }
    setup.GameRules.SplitBase = SplitBy::Value;
    const double byValue = Simulate(setup).ExpectedValue();
    setup.GameRules.SplitBase = SplitBy::Name;
    const double byName = Simulate(setup).ExpectedValue();
    ASSERT_GT(standing - byValue, 0.05);
    EXPECT_NEAR((standing - byName) / (standing - byValue), 23.0 / 95, 0.05);
}

// ---------------------------------------------------------------------------------------------
// A pair's "Rp": surrender where it may, else split where it may, else its total's play. Played
// with the same seed, a strategy plays every round alike when it makes the same plays: 8s
// holding "Rp" play exactly as 8s holding the one code that names the play the rules leave,
// and unlike 8s holding a code that plays otherwise.

struct SurrenderOrSplitCase {
    const char* Name;
    bool Surrender;
    int MaxHands;
    const char* Hard16;  // the hard 16 row, where it matters
    const char* Same;    // the code that plays 8s as "Rp" must under these rules
    const char* Other;   // a code that plays them otherwise
};

void PrintTo(const SurrenderOrSplitCase& c, std::ostream* out) {
    *out << c.Name;
}

class SurrenderOrSplit : public testing::TestWithParam<SurrenderOrSplitCase> {};

TEST_P(SurrenderOrSplit, PlaysAsTheCodeTheRulesLeave) {
    const SurrenderOrSplitCase& c = GetParam();
    SimulationSetup setup;
    setup.GameRules.Surrender = c.Surrender;
    setup.GameRules.MaxHands = c.MaxHands;
    setup.Rounds = 300'000;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    for (int column = 1; column <= 10; ++column) {
        if (*c.Hard16)
            setup.Strategy.Hard[static_cast<std::size_t>(CellIndex(2, column))] = c.Hard16;
    }
    const auto played = [&](const char* eights) {
        for (int column = 1; column <= 10; ++column)
            setup.Strategy.Pairs[static_cast<std::size_t>(CellIndex(4, column))] = eights;
        const SimulationResult r = Simulate(setup);
        return std::pair(r.Won, r.WonSquares);
    };
    const auto rp = played("Rp");
    EXPECT_EQ(rp, played(c.Same));
    EXPECT_NE(rp, played(c.Other));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SurrenderOrSplit,
    testing::Values(SurrenderOrSplitCase{"SurrendersWhereItMay", true, 4, "", "Rh", "Ph"},
                    SurrenderOrSplitCase{"SplitsWithoutSurrender", false, 4, "", "Ph", "Rh"},
                    SurrenderOrSplitCase{"PlaysTheHardTotalWithNeither", false, 1, "S", "Ps", "Ph"},
                    SurrenderOrSplitCase{"ResolvesTheTotalsSurrenderCode", false, 1, "Rh", "Ph",
                                         "Ps"}),
    [](const auto& param) { return std::string(param.param.Name); });

// ---------------------------------------------------------------------------------------------
// Arithmetic of the figures.

TEST(SimulationFigures, FormulasFromMeanAndVariance) {
    SimulationResult r;
    r.Rounds = 10'000;
    r.Won = 100;              // 0.01 units a round
    r.WonSquares = 13'225.0;  // variance near 1.3225
    r.InitialBets = 20'000;
    const double mean = 0.01;
    const double variance = (13'225.0 - 10'000 * mean * mean) / 9'999;
    EXPECT_DOUBLE_EQ(r.ExpectedValue(), 0.01);
    EXPECT_DOUBLE_EQ(r.ExpectedValuePerBet(), 0.005);
    EXPECT_DOUBLE_EQ(r.AverageBet(), 2.0);
    EXPECT_DOUBLE_EQ(r.WinRatePer100(), 1.0);
    EXPECT_NEAR(r.StandardDeviation(), std::sqrt(variance), 1e-12);
    EXPECT_NEAR(r.StandardError(), std::sqrt(variance) / 100, 1e-12);
    EXPECT_NEAR(r.N0(), variance / (mean * mean), 1e-6);
    EXPECT_NEAR(r.RiskOfRuin(100), std::exp(-2 * mean * 100 / variance), 1e-12);
    r.Won = -5;
    EXPECT_EQ(r.RiskOfRuin(100), 1.0);

    r.Paths = 4;
    r.RuinedPaths = 2;
    EXPECT_DOUBLE_EQ(r.SimulatedRuin(), 0.5);
    r.Paths = 0;
    EXPECT_DOUBLE_EQ(r.SimulatedRuin(), 0.0);
}

TEST(BetRamp, StepsHoldUpToTheNextAndTheFirstBelowThem) {
    BetRamp ramp;
    ramp.Steps = {{1, 1}, {2, 2}, {4, 8}};
    EXPECT_EQ(ramp.BetFor(-5), 1);
    EXPECT_EQ(ramp.BetFor(1), 1);
    EXPECT_EQ(ramp.BetFor(2), 2);
    EXPECT_EQ(ramp.BetFor(3), 2);
    EXPECT_EQ(ramp.BetFor(9), 8);
    EXPECT_EQ(ramp.SmallestBet(), 1);
}

TEST(TrueCountFor, EstimateIsTheTablesAndExactRoundsDown) {
    // The estimate shows what the table's count line shows.
    for (int cards : {312, 130, 100, 30, 10, 0}) {
        for (int running : {-7, -1, 0, 3, 5, 12}) {
            EXPECT_EQ(TrueCountFor(running, cards, TrueCountMethod::Estimated),
                      TrueCount(running, RemainingDecks(cards)))
                << running << " with " << cards << " cards";
        }
    }
    EXPECT_EQ(TrueCountFor(5, 100, TrueCountMethod::Estimated), 2);  // 5 / 2 = 2.5 to 2
    EXPECT_EQ(TrueCountFor(7, 100, TrueCountMethod::Estimated), 4);  // 3.5 to 4
    EXPECT_EQ(TrueCountFor(5, 100, TrueCountMethod::Exact), 2);      // 2.6 down to 2
    EXPECT_EQ(TrueCountFor(-1, 100, TrueCountMethod::Exact), -1);    // -0.52 down to -1
    EXPECT_EQ(TrueCountFor(3, 0, TrueCountMethod::Exact), 156);      // never divides by zero
}

// ---------------------------------------------------------------------------------------------
// The index finder on the best-known indexes of Hi-Lo in six decks.

TEST(FindIndexes, SixteenAgainstTenAndInsuranceNearTheirPublishedIndexes) {
    SimulationSetup setup;
    setup.GameRules.Decks = 6;
    setup.GameRules.DoubleAfterSplit = true;
    setup.ShufflePoint = 78;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    setup.Count = HiLoTags();
    setup.Method = TrueCountMethod::Exact;
    std::vector<IndexPlay> plays;
    for (const IndexPlay& p : PublishedIndexPlays()) {
        if (p.Name == "16 vs 10" || p.Name == "Insurance") {
            plays.push_back(p);
        }
    }
    ASSERT_EQ(plays.size(), 2u);
    const auto estimates = FindIndexes(setup, plays, 600'000);
    ASSERT_EQ(estimates.size(), 2u);
    for (const IndexEstimate& e : estimates) {
        SCOPED_TRACE(e.Play.Name);
        ASSERT_TRUE(e.Found);
        // Published: insurance at +3, stand on 16 against a ten at 0; a count of one either
        // side is the tolerance of the published tables.
        const int published = e.Play.Name == "Insurance" ? 3 : 0;
        EXPECT_GE(e.Index, published - 1);
        EXPECT_LE(e.Index, published + 1);
        // Below the index the Low play pays better, above it the High one.
        const auto at = [&](int tc) { return e.Gain[static_cast<std::size_t>(tc - MinTrueCount)]; };
        EXPECT_LT(at(published - 3), 0);
        EXPECT_GT(at(published + 3), 0);
    }
}

TEST(FindIndexes, SameSeedFindsTheSameWhateverTheThreads) {
    SimulationSetup setup;
    setup.GameRules.Decks = 2;
    setup.ShufflePoint = 26;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    std::vector<IndexPlay> plays;
    for (const IndexPlay& p : PublishedIndexPlays()) {
        if (p.Name == "16 vs 10" || p.Name == "Insurance" || p.Name == "10,10 vs 6") {
            plays.push_back(p);
        }
    }
    setup.Threads = 1;
    const auto one = FindIndexes(setup, plays, 20'000);
    setup.Threads = 3;
    const auto three = FindIndexes(setup, plays, 20'000);
    ASSERT_EQ(one.size(), 3u);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].Gain, three[i].Gain) << one[i].Play.Name;
        EXPECT_EQ(one[i].Samples, three[i].Samples) << one[i].Play.Name;
        EXPECT_EQ(one[i].Index, three[i].Index) << one[i].Play.Name;
    }
}

TEST(FindIndexes, SurrenderWithoutSurrenderHasNoIndex) {
    SimulationSetup setup;
    setup.GameRules.Decks = 6;
    setup.Strategy = AnalyzeGame(setup.GameRules).Strategy;
    std::vector<IndexPlay> plays;
    for (const IndexPlay& p : PublishedIndexPlays()) {
        if (p.High == Play::Surrender) {
            plays.push_back(p);
        }
    }
    ASSERT_EQ(plays.size(), 4u);
    for (const IndexEstimate& e : FindIndexes(setup, plays, 10'000)) {
        EXPECT_FALSE(e.Found) << e.Play.Name;
    }
}

// ---------------------------------------------------------------------------------------------
// The index file.

TEST(IndexFile, WritesReadsAndSkipsWhatItDoesNotKnow) {
    std::vector<IndexPlay> plays = PublishedIndexPlays();
    plays[1].Index = -1;  // 16 vs 10
    const std::string text = IndexFileText({plays[0], plays[1]}, "6 decks, S17");
    EXPECT_EQ(text,
              "[About]\r\nFoundFor=6 decks, S17\r\n[Index Plays]\r\nInsurance=3\r\n"
              "16 vs 10=-1\r\n");
    const auto read = ParseIndexFile(text + "17 vs 10=2\r\n15 vs 10=abc\r\n12 vs 3=+2\r\n");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].Name, "Insurance");
    EXPECT_EQ(read[1].Name, "16 vs 10");
    EXPECT_EQ(read[1].Index, -1);
    EXPECT_EQ(read[1].Low, Play::Hit);
    EXPECT_EQ(read[1].High, Play::Stand);
    EXPECT_EQ(read[2].Name, "12 vs 3");
    EXPECT_EQ(read[2].Index, 2);
    // Keys outside the section are not index plays.
    EXPECT_TRUE(ParseIndexFile("[About]\r\n16 vs 10=0\r\n").empty());
    EXPECT_TRUE(ReadIndexFile("no such folder/Index Plays.DVI").empty());
}

}  // namespace
}  // namespace dravik::analysis
