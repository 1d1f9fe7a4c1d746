#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/LocaleFormat.h"

namespace dravik {

// The number a field's text begins with: an optional sign, digits and the decimal symbol with
// more digits; blanks before it are skipped. Empty text, or text without a number, gives 0.
double LeadingNumber(const std::string& text, const std::string& decimalSymbol);

// The trip stake calculator's input fields, as typed.
struct StakeFields {
    std::string Hours, Days, MaxBet, MaxBetPercentage, Expectation;
};

enum class StakeField { None, Hours, Days, MaxBet, MaxBetPercentage, Expectation };

// A refused input: the message (shown in an "Attention" box with the information icon), the
// field that gets the focus and whether it is emptied.
struct StakeRefusal {
    std::string Message;
    StakeField Field = StakeField::None;
    bool Clear = false;
};

// The calculator's figures and the texts that show them.
struct StakeFigures {
    std::int32_t MaxBetHands = 0;
    float Ruin = 0;
    std::int32_t RequiredStake = 0;
    std::string RuinText;   // "19.15%", or "0%"
    std::string StakeText;  // "$210.00"
};

// The values the figures are computed from, once the input has passed its checks.
struct StakeValues {
    std::int16_t Hours = 0;
    std::int16_t Days = 0;
    std::int16_t MaxBet = 0;
    float MaxBetPercentage = 0;  // as typed: 40 means 40 %
    float Expectation = 0;       // the typed percentage divided by 100
};

// The checks in their order; the first that fails is returned. A maximum bet beyond a 16-bit
// number throws std::overflow_error.
std::optional<StakeRefusal> ValidateStakeFields(const StakeFields& fields,
                                                const std::string& decimalSymbol,
                                                StakeValues& values);

// The figures. Throws std::overflow_error when a product leaves the range of its number and
// std::domain_error when the hands at the maximum bet come to 0.
StakeFigures CalculateStake(const StakeValues& values, const LocaleSymbols& locale);

// The chance of ruin in percent with two decimals ("19.15%"); "0%" and "100%" for certainty
// either way, "less than 0.01%" and "more than 99.99%" for what two decimals cannot show.
std::string RuinText(float ruin, const std::string& decimalSymbol);

}  // namespace dravik
