#pragma once

#include <cstdint>
#include <string>

namespace dravik {

// The user's locale as the program formats money and reads decimal input with it.
struct LocaleSymbols {
    std::string DecimalSymbol = ".";
    std::string ThousandsSeparator = ",";
    std::string CurrencySymbol = "$";
};

// A whole-dollar amount in the locale's currency format: "$1,000.00", "-$5.00".
std::string FormatCurrency(const LocaleSymbols& locale, std::int64_t amount);

// A number with exactly `decimals` decimals and the locale's decimal separator, as many integer
// digits as it needs and no leading zero: 87.5 gives "87.50", 0.5 ".50", -0.5 "-.50". Zero
// itself is "0".
std::string FormatDecimals(const LocaleSymbols& locale, double value, int decimals = 2);

}  // namespace dravik
