#include "model/Chips.h"

#include <algorithm>

namespace dravik {

namespace {

void AddChips(cChips& pile, int value, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
        pile.Add().Value = static_cast<std::int16_t>(value);
}

// Appends the greedy breakdown of `amount`, largest denomination first.
void AddGreedy(cChips& pile, std::int32_t amount) {
    static constexpr int largestFirst[] = {1000, 100, 25, 5, 1};
    for (const int value : largestFirst) {
        if (amount <= 0)
            break;
        AddChips(pile, value, amount / value);
        amount %= value;
    }
}

}  // namespace

cChip& cChips::Add() {
    // The reference is for setting the new chip's value at once; a later Add may move it.
    chips_.emplace_back();
    return chips_.back();
}

void cChips::Remove(std::int32_t value) {
    const auto found = std::find_if(chips_.begin(), chips_.end(),
                                    [value](const cChip& chip) { return chip.Value == value; });
    if (found != chips_.end())
        chips_.erase(found);
}

const cChip* cChips::Item(int position) const {
    if (position < 1 || position > Count())
        return nullptr;
    return &chips_[static_cast<std::size_t>(position - 1)];
}

std::int32_t cChips::TotalValue() const {
    std::int32_t total = 0;
    for (const cChip& chip : chips_)
        total += chip.Value;
    return total;
}

cChips GreedyChips(std::int32_t amount) {
    cChips pile;
    AddGreedy(pile, amount);
    return pile;
}

cChips PlayersChipsFor(std::int32_t amount) {
    cChips pile;
    if (amount <= 5) {
        AddChips(pile, 1, amount);
    } else if (amount < 100) {
        AddChips(pile, 1, 5);
        std::int32_t rest = amount - 5;
        const std::int32_t quarters = std::min<std::int32_t>(rest / 25, 2);
        AddChips(pile, 25, quarters);
        rest -= quarters * 25;
        AddChips(pile, 5, rest / 5);
        AddChips(pile, 1, rest % 5);
    } else {
        // The first $100 always stays in small chips so the player can bet in small steps.
        AddChips(pile, 1, 5);
        AddChips(pile, 5, 9);
        AddChips(pile, 25, 2);
        AddGreedy(pile, amount - 100);
    }
    return pile;
}

}  // namespace dravik
