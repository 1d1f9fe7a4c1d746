#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace dravik {

inline constexpr int ChipValues[] = {1, 5, 25, 100, 1000};

class cChip {
  public:
    std::int16_t Value = 0;  // 1, 5, 25, 100 or 1000
    std::int32_t Color = 0;
};

// A stack or pile of chips, in the order they were added.
class cChips {
  public:
    // Appends a chip of value 0; the caller sets its value.
    cChip& Add();
    // Removes the first chip of that value; nothing when there is none.
    void Remove(std::int32_t value);
    // 1-based; null outside 1 ... Count.
    const cChip* Item(int position) const;
    int Count() const { return static_cast<int>(chips_.size()); }
    std::int32_t TotalValue() const;

    std::vector<cChip>::const_iterator begin() const { return chips_.begin(); }
    std::vector<cChip>::const_iterator end() const { return chips_.end(); }

  private:
    std::vector<cChip> chips_;
};

// The betting circle's and the insurance pile: $1000 chips first, then $100, $25, $5, $1.
cChips GreedyChips(std::int32_t amount);
// The player's pile, which always keeps small chips to bet with.
cChips PlayersChipsFor(std::int32_t amount);

}  // namespace dravik
