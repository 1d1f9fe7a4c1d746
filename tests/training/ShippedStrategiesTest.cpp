#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "config/IniManager.h"
#include "training/StrategyTables.h"

namespace dravik::test {
namespace {

// Each shipped strategy against the published chart for its rules (The Wizard of Odds basic
// strategy charts for one deck, two decks and four to eight decks), written here as the chart
// prints it, rows top to bottom and the dealer's 2 to Ace left to right:
//   H hit, S stand, D double or else hit, Ds double or else stand, P split,
//   Rh / Rs surrender or else hit / stand, Rp surrender or else split.
// The file's codes follow from the chart: D is "Dh"; a split cell falls back to what the chart
// plays on the pair's hard total (stand: "Ps", anything else: "Ph"; Aces hit a soft 12); "Rp"
// stays "Rp", the file's own code for a pair that surrenders or else splits; the soft table's
// rows for two Aces (hit) and soft 21 (stand) are not on the charts. The few cells below hold the
// exact analysis of the file's rules instead: two Aces that may not be split double against 5 and 6
// where that is worth more than a hit, 6s that may not be split stand against a 3 in one and
// two decks, and the two-deck hit-17 game doubles A3 against a 4 (worth 0.05 % of the bet
// more than the chart's hit, which covers every soft 14, for the two-card hand).
struct Departure {
    const char* File;
    char Table;  // 'S' soft, 'P' pairs
    int Row;
    int Column;
    const char* Code;
};

const std::vector<Departure> Departures = {
    {"Single Deck.DVS", 'S', 1, 4, "Dh"},         {"Single Deck.DVS", 'S', 1, 5, "Dh"},
    {"Single Deck.DVS", 'P', 6, 2, "Ps"},         {"Double Deck H17 DAS.DVS", 'S', 1, 4, "Dh"},
    {"Double Deck H17 DAS.DVS", 'S', 1, 5, "Dh"}, {"Double Deck H17 DAS.DVS", 'S', 9, 3, "Dh"},
    {"Double Deck H17 DAS.DVS", 'P', 6, 2, "Ps"}, {"Six Deck S17 DAS LS.DVS", 'S', 1, 5, "Dh"},
    {"Six Deck H17 DAS LS.DVS", 'S', 1, 5, "Dh"}, {"Eight Deck H17 LS.DVS", 'S', 1, 5, "Dh"},
};

// The file's code where it departs from the chart, or nullptr.
const char* DepartureAt(const std::string& file, char table, int row, int column) {
    for (const Departure& d : Departures) {
        if (file == d.File && d.Table == table && d.Row == row && d.Column == column)
            return d.Code;
    }
    return nullptr;
}

struct Chart {
    const char* File;
    const char* Hard;   // 17 down to 8
    const char* Soft;   // A9 down to A2
    const char* Pairs;  // AA, TT, 99 down to 22
};

void PrintTo(const Chart& c, std::ostream* os) {
    *os << c.File;
}

constexpr const char* MultiDeckS17Hard = R"(
S S S S S S S S S S
S S S S S H H Rh Rh Rh
S S S S S H H H Rh H
S S S S S H H H H H
S S S S S H H H H H
H H S S S H H H H H
D D D D D D D D D H
D D D D D D D D H H
H D D D D H H H H H
H H H H H H H H H H)";

constexpr const char* MultiDeckH17Hard = R"(
S S S S S S S S S Rs
S S S S S H H Rh Rh Rh
S S S S S H H H Rh Rh
S S S S S H H H H H
S S S S S H H H H H
H H S S S H H H H H
D D D D D D D D D D
D D D D D D D D H H
H D D D D H H H H H
H H H H H H H H H H)";

constexpr const char* MultiDeckS17Soft = R"(
S S S S S S S S S S
S S S S S S S S S S
S Ds Ds Ds Ds S S H H H
H D D D D H H H H H
H H D D D H H H H H
H H D D D H H H H H
H H H D D H H H H H
H H H D D H H H H H)";

constexpr const char* MultiDeckH17Soft = R"(
S S S S S S S S S S
S S S S Ds S S S S S
Ds Ds Ds Ds Ds S S H H H
H D D D D H H H H H
H H D D D H H H H H
H H D D D H H H H H
H H H D D H H H H H
H H H D D H H H H H)";

const std::vector<Chart> Charts = {
    {"Single Deck.DVS",  // 1 deck, S17, double any two, DAS, no surrender
     R"(
S S S S S S S S S S
S S S S S H H H H H
S S S S S H H H H H
S S S S S H H H H H
S S S S S H H H H H
H H S S S H H H H H
D D D D D D D D D D
D D D D D D D D H H
D D D D D H H H H H
H H H D D H H H H H)",
     R"(
S S S S S S S S S S
S S S S Ds S S S S S
S Ds Ds Ds Ds S S H H S
D D D D D H H H H H
H H D D D H H H H H
H H D D D H H H H H
H H D D D H H H H H
H H D D D H H H H H)",
     R"(
P P P P P P P P P P
S S S S S S S S S S
P P P P P S P P S S
P P P P P P P P P P
P P P P P P P H S H
P P P P P P H H H H
D D D D D D D D H H
H H P P P H H H H H
P P P P P P P H H H
P P P P P P H H H H)"},
    {"Double Deck H17 DAS.DVS",  // 2 decks, H17, double any two, DAS, no surrender
     R"(
S S S S S S S S S S
S S S S S H H H H H
S S S S S H H H H H
S S S S S H H H H H
S S S S S H H H H H
H H S S S H H H H H
D D D D D D D D D D
D D D D D D D D H H
D D D D D H H H H H
H H H H H H H H H H)",
     MultiDeckH17Soft,
     R"(
P P P P P P P P P P
S S S S S S S S S S
P P P P P S P P S S
P P P P P P P P P P
P P P P P P P H H H
P P P P P P H H H H
D D D D D D D D H H
H H H P P H H H H H
P P P P P P H H H H
P P P P P P H H H H)"},
    {"Six Deck S17 DAS LS.DVS", MultiDeckS17Hard, MultiDeckS17Soft,
     R"(
P P P P P P P P P P
S S S S S S S S S S
P P P P P S P P S S
P P P P P P P P P P
P P P P P P H H H H
P P P P P H H H H H
D D D D D D D D H H
H H H P P H H H H H
P P P P P P H H H H
P P P P P P H H H H)"},
    {"Six Deck H17 DAS LS.DVS", MultiDeckH17Hard, MultiDeckH17Soft,
     R"(
P P P P P P P P P P
S S S S S S S S S S
P P P P P S P P S S
P P P P P P P P P Rp
P P P P P P H H H H
P P P P P H H H H H
D D D D D D D D H H
H H H P P H H H H H
P P P P P P H H H H
P P P P P P H H H H)"},
    {"Eight Deck H17 LS.DVS",  // no doubling after a split
     MultiDeckH17Hard, MultiDeckH17Soft,
     R"(
P P P P P P P P P P
S S S S S S S S S S
P P P P P S P P S S
P P P P P P P P P Rp
P P P P P P H H H H
H P P P P H H H H H
D D D D D D D D H H
H H H H H H H H H H
H H P P P P H H H H
H H P P P P H H H H)"},
};

using Grid = std::vector<std::vector<std::string>>;

Grid Rows(const char* text) {
    Grid grid;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::vector<std::string> row;
        for (std::string cell; cells >> cell;)
            row.push_back(cell);
        if (!row.empty())
            grid.push_back(row);
    }
    return grid;
}

std::string Plain(const std::string& chart) {
    return chart == "D" ? "Dh" : chart;
}

// The chart's play for a pair that may not be split: its hard total, or a hit for two Aces.
std::string PairFallback(const Grid& hard, int pairValue, int column) {
    if (pairValue == 1)
        return "H";
    const int total = 2 * pairValue;
    if (total >= 18)
        return "S";
    if (total <= 7)
        return "H";
    return hard[static_cast<std::size_t>(17 - total)][static_cast<std::size_t>(column)];
}

class ShippedStrategy : public ::testing::TestWithParam<Chart> {};

TEST_P(ShippedStrategy, EveryCellIsTheChartsPlay) {
    const Chart& chart = GetParam();
    const Grid hard = Rows(chart.Hard);
    const Grid soft = Rows(chart.Soft);
    const Grid pairs = Rows(chart.Pairs);
    ASSERT_EQ(hard.size(), 10u);
    ASSERT_EQ(soft.size(), 8u);
    ASSERT_EQ(pairs.size(), 10u);

    const std::string path = std::string(DRAVIK_SHIPPED_DATA) + "/" + chart.File;
    const CIniManager file(path);
    ASSERT_EQ(file.ListSections(), (std::vector<std::string>{"Soft", "Pairs", "Hard"}));
    const StrategyFileCells cells = ReadStrategyFile(path);
    const int pairValues[10] = {1, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int row = 1; row <= 10; ++row) {
        for (int column = 1; column <= 10; ++column) {
            const auto r = static_cast<std::size_t>(row - 1);
            const auto c = static_cast<std::size_t>(column - 1);
            const auto at = static_cast<std::size_t>(CellIndex(row, column));
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            // Every key is in the file, not left to the reader's default.
            EXPECT_NE(file.GetSetting("Hard", std::to_string(at)), "");
            EXPECT_EQ(cells.Hard[at], Plain(hard[r][c])) << "hard";

            std::string softExpected = row == 1 ? "H" : row == 2 ? "S" : Plain(soft[r - 2][c]);
            if (const char* code = DepartureAt(chart.File, 'S', row, column))
                softExpected = code;
            EXPECT_EQ(cells.Soft[at], softExpected) << "soft";

            const std::string& published = pairs[r][c];
            std::string pairExpected = Plain(published);
            if (published == "P") {
                const std::string fallback = PairFallback(hard, pairValues[r], column - 1);
                pairExpected = fallback == "S" || fallback == "Rs" ? "Ps" : "Ph";
            }
            if (const char* code = DepartureAt(chart.File, 'P', row, column))
                pairExpected = code;
            EXPECT_EQ(cells.Pairs[at], pairExpected) << "pairs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedStrategy, ::testing::ValuesIn(Charts), [](const auto& param) {
    std::string name;
    for (const char ch : std::string(param.param.File)) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
    }
    return name;
});

TEST(ShippedStrategy, SingleDeckPairsThatMayNotBeSplitPlayTheirHardTotal) {
    const StrategyFileCells cells =
        ReadStrategyFile(std::string(DRAVIK_SHIPPED_DATA) + "/Single Deck.DVS");
    for (int column = 1; column <= 5; ++column) {  // dealer 2 to 6: stand on 16 and 14
        EXPECT_EQ(cells.Pairs[static_cast<std::size_t>(CellIndex(PairRow(8), column))], "Ps");
        EXPECT_EQ(cells.Pairs[static_cast<std::size_t>(CellIndex(PairRow(7), column))], "Ps");
    }
    for (int column = 3; column <= 5; ++column)  // dealer 4 to 6: stand on 12
        EXPECT_EQ(cells.Pairs[static_cast<std::size_t>(CellIndex(PairRow(6), column))], "Ps");
    EXPECT_EQ(cells.Pairs[static_cast<std::size_t>(CellIndex(PairRow(6), 1))], "Ph");
}

}  // namespace
}  // namespace dravik::test
