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

}  // namespace dravik
