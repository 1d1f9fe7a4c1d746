/*
 * Checks the chip piles built for an amount. PlayersChipsFor keeps small chips for betting,
 * GreedyChips breaks the amount down largest first, and both must always add up. It also covers
 * how cChips::Remove and Item behave on a hand-built pile. Runs renders a pile as run-length text,
 * so a whole pile can be compared as one string in pile order.
 */
#include <gtest/gtest.h>

#include "model/Chips.h"

namespace dravik {
namespace {

// A pile written as runs of equal chips in pile order: "5x1 1x25 4x5".
std::string Runs(const cChips& pile) {
    std::string text;
    int run = 0;
    int value = 0;
    // A zero-length run, as for an empty pile, writes nothing.
    auto flush = [&] {
        if (run == 0)
            return;
        if (!text.empty())
            text += " ";
        text += std::to_string(run) + "x" + std::to_string(value);
    };
    for (const cChip& chip : pile) {
        // value starts at zero, so the first chip of a pile with no zero-valued chips always
        // starts a new run.
        if (chip.Value != value) {
            flush();
            value = chip.Value;
            run = 0;
        }
        ++run;
    }
    flush();
    return text;
}

TEST(ChipPiles, PlayersPileKeepsSmallChipsToBetWith) {
    // Order matters in these strings: 30 is five 1s followed by one 25, and 100 puts the 5s before
    // the 25s.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},
        {3, "3x1"},
        {5, "5x1"},
        {6, "6x1"},
        {30, "5x1 1x25"},
        {50, "5x1 1x25 4x5"},
        {99, "5x1 2x25 8x5 4x1"},
        {100, "5x1 9x5 2x25"},
        {1000, "5x1 9x5 2x25 9x100"},
        {1234, "5x1 9x5 2x25 1x1000 1x100 1x25 1x5 4x1"},
    };
    for (const auto& [amount, pile] : cases) {
        EXPECT_EQ(Runs(PlayersChipsFor(amount)), pile) << amount;
    }
}

TEST(ChipPiles, CircleAndInsurancePilesBreakDownLargestFirst) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},
        {1, "1x1"},
        {137, "1x100 1x25 2x5 2x1"},
        {2468, "2x1000 4x100 2x25 3x5 3x1"},
        {1000, "1x1000"},
    };
    for (const auto& [amount, pile] : cases)
        EXPECT_EQ(Runs(GreedyChips(amount)), pile) << amount;
}

TEST(ChipPiles, EveryPileAddsUpToItsAmount) {
    // Every amount from 0 to 3000, plus one large amount, must add up exactly.
    for (int amount = 0; amount <= 3000; ++amount) {
        ASSERT_EQ(PlayersChipsFor(amount).TotalValue(), amount);
        ASSERT_EQ(GreedyChips(amount).TotalValue(), amount);
    }
    EXPECT_EQ(PlayersChipsFor(2'000'000).TotalValue(), 2'000'000);
    // Negative amounts give empty piles.
    EXPECT_EQ(GreedyChips(-5).Count(), 0);
    EXPECT_EQ(PlayersChipsFor(-5).Count(), 0);
}

TEST(ChipStack, RemoveTakesTheFirstChipOfThatValueOnly) {
    cChips pile;
    for (const int value : {5, 1, 5, 25})
        pile.Add().Value = static_cast<std::int16_t>(value);
    ASSERT_EQ(pile.Count(), 4);
    // Item counts from 1, so position 1 is the first 5, and positions 0 and 5 give nullptr.
    EXPECT_EQ(pile.Item(1)->Value, 5);
    EXPECT_EQ(pile.Item(0), nullptr);
    EXPECT_EQ(pile.Item(5), nullptr);

    // Removing a value that is not in the pile leaves it unchanged; removing 5 drops only the
    // first 5.
    pile.Remove(100);
    EXPECT_EQ(Runs(pile), "1x5 1x1 1x5 1x25");
    pile.Remove(5);
    EXPECT_EQ(Runs(pile), "1x1 1x5 1x25");
    EXPECT_EQ(pile.TotalValue(), 31);

    cChips empty;
    empty.Remove(1);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.TotalValue(), 0);
}

}  // namespace
}  // namespace dravik
