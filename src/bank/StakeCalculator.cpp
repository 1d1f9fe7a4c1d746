/*
 * Turns the trip calculator's typed fields into numbers, checks them in a fixed order, and derives
 * the hands played at the maximum bet, the chance of ruin and the stake to bring.
 * ValidateStakeFields fills StakeValues as it goes, so after a refusal only the fields checked
 * before it hold values; CalculateStake expects values that passed. Every narrowing to a 16- or
 * 32-bit integer rounds first and throws std::overflow_error when the result is out of range.
 */
#include "bank/StakeCalculator.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace dravik {

namespace {

std::int16_t ToInt16Checked(double value) {
    const double whole = std::nearbyint(value);
    if (!(whole >= std::numeric_limits<std::int16_t>::min() &&
          whole <= std::numeric_limits<std::int16_t>::max()))
        throw std::overflow_error("Overflow");
    return static_cast<std::int16_t>(whole);
}

std::int32_t ToInt32Checked(double value) {
    const double whole = std::nearbyint(value);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max()))
        throw std::overflow_error("Overflow");
    return static_cast<std::int32_t>(whole);
}

}  // namespace

// With "," as the decimal symbol, " -12,5kg" gives -12.5, ",5" gives 0.5, "7," gives 7 and "3.7"
// gives 3. A lone sign gives 0.
double LeadingNumber(const std::string& text, const std::string& decimalSymbol) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        digits += text[i];
    if (!decimalSymbol.empty() && text.compare(i, decimalSymbol.size(), decimalSymbol) == 0) {
        i += decimalSymbol.size();
        std::string fraction;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            fraction += text[i];
        if (!fraction.empty())
            digits += "." + fraction;
    }
    if (digits.empty())
        return 0;
    // Read without the process locale, which may want a decimal comma.
    double value = 0;
    // The result of from_chars is not checked. Digits too large for a double leave value at 0,
    // because from_chars does not modify it on result_out_of_range.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return negative ? -value : value;
}

std::optional<StakeRefusal> ValidateStakeFields(const StakeFields& fields,
                                                const std::string& decimalSymbol,
                                                StakeValues& values) {
    const auto number = [&](const std::string& text) { return LeadingNumber(text, decimalSymbol); };
    // A value beyond the 16-bit range, such as 40000, throws here before the range checks can
    // refuse it.
    values.Hours = ToInt16Checked(number(fields.Hours));
    // Hours, days or a maximum bet below zero are no more an answer than an empty field.
    if (values.Hours <= 0)
        return StakeRefusal{"You must enter a Value for Hours Per Day.", StakeField::Hours, false};
    // Out-of-range answers empty their field (Clear true), while missing ones keep it.
    if (values.Hours > 24)
        return StakeRefusal{"You can't play more than 24 Hours Per Day.", StakeField::Hours, true};
    values.Days = ToInt16Checked(number(fields.Days));
    if (values.Days <= 0)
        return StakeRefusal{"You must enter a Value for Number of Days.", StakeField::Days, false};
    if (values.Days > 365)
        return StakeRefusal{"Please enter a value less than 365.", StakeField::Days, true};
    // The percentage is not rounded, so anything above 0 up to 100 passes; 0.5 is accepted.
    values.MaxBetPercentage = static_cast<float>(number(fields.MaxBetPercentage));
    if (values.MaxBetPercentage < 0)
        return StakeRefusal{
            "Please enter your Percentage of Max Bets as follows...\r\ne.g. 40 not .40",
            StakeField::MaxBetPercentage, true};
    if (values.MaxBetPercentage == 0 || values.MaxBetPercentage > 100)
        return StakeRefusal{"Please enter a Percentage between 1 and 100.\r\n",
                            StakeField::MaxBetPercentage, true};
    // An expectation of 0 is allowed; a typed 1.5 is stored as 0.015.
    const double expectation = number(fields.Expectation);
    if (expectation < 0 || expectation > 100)
        return StakeRefusal{"Please enter a value between 0 and 100.\r\n", StakeField::Expectation,
                            true};
    values.Expectation = static_cast<float>(expectation / 100.0);
    values.MaxBet = ToInt16Checked(number(fields.MaxBet));
    if (values.MaxBet <= 0)
        return StakeRefusal{"You must enter a Maximum Bet.", StakeField::MaxBet, false};
    return std::nullopt;
}

StakeFigures CalculateStake(const StakeValues& values, const LocaleSymbols& locale) {
    StakeFigures figures;
    // Hours x days is a 16-bit product, and the percentage turns it into single precision.
    const int hourDays = values.Hours * values.Days;
    if (hourDays > std::numeric_limits<std::int16_t>::max() ||
        hourDays < std::numeric_limits<std::int16_t>::min())
        throw std::overflow_error("Overflow");
    // For example, 8 hours × 3 days = 24, and 24 × 40 = 960 hands at the maximum bet.
    const float hands = static_cast<float>(hourDays) * values.MaxBetPercentage;
    figures.MaxBetHands = ToInt32Checked(hands);

    // With an expectation of 0.01, d ≈ 0.00909 and the base ≈ 0.98198. For 960 hands the exponent
    // is ≈ 872.7, so ruin ≈ e^-15.87 ≈ 1.3e-7. An expectation of 0 gives a base of 1 and a ruin of
    // 1.
    const double d = static_cast<double>(values.Expectation) / 1.1;
    const double ruin = std::pow((1.0 - d) / (1.0 + d), figures.MaxBetHands / 1.1);
    if (!std::isfinite(ruin) || std::fabs(ruin) > std::numeric_limits<float>::max())
        throw std::overflow_error("Overflow");
    figures.Ruin = static_cast<float>(ruin);

    // A count of 0 or below is refused before it can reach the square root and the division.
    if (figures.MaxBetHands <= 0)
        throw std::domain_error("Division by zero");
    // a = E - 2 × 1.1 / √N. For E 0.01 and N 960 this is 0.01 - 0.0710 ≈ -0.061; the fabs below
    // turns that into a positive stake.
    const float a =
        static_cast<float>(static_cast<double>(values.Expectation) -
                           (1.1 / std::sqrt(static_cast<double>(figures.MaxBetHands))) * 2.0);
    // The product is formed in 64 bits so that overflow shows before narrowing. With a maximum bet
    // of 10, 960 hands give 9600 and a stake of about 0.061 × 9600 ≈ 586.
    const long long bets = static_cast<long long>(figures.MaxBetHands) * values.MaxBet;
    if (bets > std::numeric_limits<std::int32_t>::max() ||
        bets < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("Overflow");
    figures.RequiredStake =
        ToInt32Checked(std::fabs(static_cast<double>(a)) * static_cast<double>(bets));

    figures.StakeText = FormatCurrency(locale, figures.RequiredStake);
    figures.RuinText = RuinText(figures.Ruin, locale.DecimalSymbol);
    return figures;
}

// For 0.1915 with "," as the symbol the result is "19,15%". A ruin of 0.99995 gives 99.995, which
// exceeds 99.99 and reads "more than 99,99%".
std::string RuinText(float ruin, const std::string& decimalSymbol) {
    if (ruin <= 0)
        return "0%";
    if (ruin >= 1)
        return "100%";
    // Two decimals say all a trip needs; a chance too small or too near to certainty for them
    // is said as such rather than rounded to a false 0 or 100.
    const double percent = static_cast<double>(ruin) * 100.0;
    if (percent < 0.01)
        return "less than 0" + decimalSymbol + "01%";
    if (percent > 99.99)
        return "more than 99" + decimalSymbol + "99%";
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed, 2);
    std::string text(buffer, written.ptr);
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSymbol);
    return text + "%";
}

}  // namespace dravik
