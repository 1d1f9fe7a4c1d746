#pragma once

#include <cstdint>
#include <limits>

namespace dravik {

// Counts and money are kept in 32-bit records. A sum is made in 64 bits and held at the
// record's limit instead of running past it (which would be undefined and, in practice, turn
// a count negative); `held` tells the caller that it has to report the limit.
struct SaturatedSum {
    std::int32_t Value = 0;
    bool Held = false;
};

constexpr SaturatedSum SaturatingSum(std::int64_t sum) {
    constexpr std::int64_t High = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t Low = std::numeric_limits<std::int32_t>::min();
    if (sum > High)
        return {static_cast<std::int32_t>(High), true};
    if (sum < Low)
        return {static_cast<std::int32_t>(Low), true};
    return {static_cast<std::int32_t>(sum), false};
}

// a + b, held at the limits of a 32-bit record.
constexpr SaturatedSum SaturatingAdd(std::int32_t a, std::int32_t b) {
    return SaturatingSum(std::int64_t{a} + std::int64_t{b});
}

// Adds `b` to the record `a` in place; returns false when the sum had to be held.
constexpr bool AddToRecord(std::int32_t& a, std::int32_t b) {
    const SaturatedSum sum = SaturatingAdd(a, b);
    a = sum.Value;
    return !sum.Held;
}

}  // namespace dravik
