/*
 * Turns amounts into display text with the locale's symbols, inserting the separators by hand.
 */
#include "config/LocaleFormat.h"

#include <charconv>
#include <cmath>

namespace dravik {

std::string FormatCurrency(const LocaleSymbols& locale, std::int64_t amount) {
    const bool negative = amount < 0;
    std::string digits = std::to_string(negative ? -amount : amount);
    // Inserting from the right leaves the earlier positions valid: 1234567 gets a separator at 4,
    // then at 1, giving 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), locale.ThousandsSeparator);
    return (negative ? "-" : "") + locale.CurrencySymbol + digits + locale.DecimalSymbol + "00";
}

std::string FormatDecimals(const LocaleSymbols& locale, double value, int decimals) {
    if (value == 0 || !std::isfinite(value))
        return "0";
    // to_chars, unlike printf, ignores the C locale that the windowing layer sets from the
    // user's; the separator is put in below.
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
            .ptr;
    const std::string text(buffer, end);
    const bool negative = text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    // -0.5 with 2 decimals gives "-0.50". The sign is set aside, the leading zero dropped, and
    // ".50" rejoined as "-.50".
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.')
        digits.erase(0, 1);
    const auto point = digits.find('.');
    // The separator is a whole string, so a symbol of more than one byte fits.
    if (point != std::string::npos)
        digits.replace(point, 1, locale.DecimalSymbol);
    std::string result = negative ? "-" : "";
    result += digits;
    return result;
}

}  // namespace dravik
