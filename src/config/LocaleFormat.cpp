#include "config/LocaleFormat.h"

namespace dravik {

std::string FormatCurrency(const LocaleSymbols& locale, std::int64_t amount) {
    const bool negative = amount < 0;
    std::string digits = std::to_string(negative ? -amount : amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), locale.ThousandsSeparator);
    return (negative ? "-" : "") + locale.CurrencySymbol + digits + locale.DecimalSymbol + "00";
}

}  // namespace dravik
