#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "analysis/Analyzer.h"
#include "training/StrategyTables.h"

namespace dravik::analysis {
namespace {

// Each strategy the program ships is the exact analysis for the rules its name gives: every
// file assumes a dealer who peeks, doubling on any two cards, splits to four hands without
// resplitting aces, one card to split aces and blackjack paying 3 to 2.
struct ShippedFile {
    const char* File;
    int Decks;
    bool HitSoft17;
    bool DoubleAfterSplit;
    bool Surrender;
};

void PrintTo(const ShippedFile& f, std::ostream* os) {
    *os << f.File;
}

class ShippedStrategyFile : public ::testing::TestWithParam<ShippedFile> {};

TEST_P(ShippedStrategyFile, IsTheGeneratedStrategyForItsRules) {
    const ShippedFile& shipped = GetParam();
    Rules rules;
    rules.Decks = shipped.Decks;
    rules.HitSoft17 = shipped.HitSoft17;
    rules.DoubleAfterSplit = shipped.DoubleAfterSplit;
    rules.Surrender = shipped.Surrender;
    const StrategyTables generated = AnalyzeGame(rules).Strategy;
    const StrategyFileCells file =
        ReadStrategyFile(std::string(DRAVIK_SHIPPED_DATA) + "/" + shipped.File);
    // The file's keys run from 1, the analyzer's cells from 0.
    for (std::size_t key = 1; key <= 100; ++key) {
        EXPECT_EQ(file.Hard[key], generated.Hard[key - 1]) << "hard, key " << key;
        EXPECT_EQ(file.Soft[key], generated.Soft[key - 1]) << "soft, key " << key;
        EXPECT_EQ(file.Pairs[key], generated.Pairs[key - 1]) << "pairs, key " << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Data, ShippedStrategyFile,
    ::testing::Values(ShippedFile{"Single Deck.DVS", 1, false, true, false},
                      ShippedFile{"Double Deck H17 DAS.DVS", 2, true, true, false},
                      ShippedFile{"Six Deck S17 DAS LS.DVS", 6, false, true, true},
                      ShippedFile{"Six Deck H17 DAS LS.DVS", 6, true, true, true},
                      ShippedFile{"Eight Deck H17 LS.DVS", 8, true, false, true}),
    [](const auto& param) {
        std::string name;
        for (const char ch : std::string(param.param.File)) {
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        }
        return name;
    });

}  // namespace
}  // namespace dravik::analysis
