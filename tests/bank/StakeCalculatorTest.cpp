/*
 * Checks the stake calculator from typed fields to shown text. Each trip first goes through
 * ValidateStakeFields, which reads the five strings with the given decimal separator into
 * StakeValues and returns a refusal for the first bad field. It then goes through CalculateStake,
 * which turns those values into the count of maximum-bet hands and the stake and ruin texts in the
 * given locale symbols. Further tests pin the ruin wording at its edges, the order and wording of
 * refusals, the reading of leading numbers and the exceptions for values out of range.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "bank/StakeCalculator.h"

namespace dravik::test {
namespace {

// One trip as typed, with the count of maximum-bet hands and the two texts it must produce.
struct FigureCase {
    const char* Name;
    StakeFields Typed;
    std::int32_t MaxBetHands;
    const char* Stake;
    const char* Ruin;
};

// Lets gtest name a failing case by its Name instead of dumping its bytes.
void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.Name;
}

class StakeFigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(StakeFigureTest, ComputesTheFiguresOfTheTrip) {
    const FigureCase& c = GetParam();
    StakeValues values;
    // A valid trip must give no refusal; ASSERT stops the case so CalculateStake never sees values
    // that were never filled.
    ASSERT_FALSE(ValidateStakeFields(c.Typed, ".", values));
    const StakeFigures figures = CalculateStake(values, LocaleSymbols{});
    // The cases imply 100 hands an hour: 4 hours times 3 days is 1,200 hands, and 40 percent of
    // them is 480.
    EXPECT_EQ(figures.MaxBetHands, c.MaxBetHands);
    EXPECT_EQ(figures.StakeText, c.Stake);
    EXPECT_EQ(figures.RuinText, c.Ruin);
}

// Hours, days, maximum bet, percentage of maximum bets, expectation.
const FigureCase Figures[] = {
    {"FourHoursThreeDays", {"4", "3", "25", "40", "1.67"}, 480, "$1,005.00", "less than 0.01%"},
    {"TwoHoursOneDay", {"2", "1", "10", "50", "1"}, 100, "$210.00", "19.15%"},
    {"NoExpectationIsCertainRuin", {"2", "1", "10", "50", "0"}, 100, "$220.00", "100%"},
    {"SureWinIsNoRuin", {"4", "3", "25", "40", "100"}, 480, "$10,795.00", "0%"},
    // .40 is taken as 0.4 percent: 4.8 hands, rounded to 5.
    {"FractionOfAPercent", {"4", "3", "25", ".40", "1.67"}, 5, "$121.00", "87.11%"},
    // 0.5 x 5 is 2.5 hands, rounded to the even 2.
    {"HalfHandRoundsToEven", {"1", "5", "10", "0.5", "1"}, 2, "$31.00", "96.75%"},
    {"LongestTrip", {"24", "365", "1000", "100", "1"}, 876000, "$6,700,913.00", "0%"},
};

// Each instance is named after its case, so a failure names the trip.
INSTANTIATE_TEST_SUITE_P(StakeCalculator, StakeFigureTest, ::testing::ValuesIn(Figures),
                         [](const auto& param) { return std::string(param.param.Name); });

// Ruin above 0 but below 0.0001, or above 0.9999 but below 1, is shown in words, and exact 0 and 1
// drop the decimals; 0.00011 is the smallest case still printed as 0.01%.
TEST(StakeCalculator, RuinIsShownWithTwoDecimalsAndItsEdgesInWords) {
    const struct {
        float Ruin;
        const char* Shown;
    } cases[] = {
        {0.0f, "0%"},
        {0.0000017590f, "less than 0.01%"},
        {0.0000990f, "less than 0.01%"},
        {0.00011f, "0.01%"},
        {0.018930718f, "1.89%"},
        {0.5f, "50.00%"},
        {0.99989f, "99.99%"},
        {0.99996f, "more than 99.99%"},
        {1.0f, "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ruin);
        EXPECT_EQ(RuinText(c.Ruin, "."), c.Shown);
    }
    // The second argument is the decimal separator, used in place of the point.
    EXPECT_EQ(RuinText(0.018930718f, ","), "1,89%");
}

// The typed fields of one refusal, with the message, the field that gets the focus and whether
// that field is cleared.
struct RefusalCase {
    const char* Name;
    StakeFields Typed;
    const char* Message;
    StakeField Field;
    bool Clear;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.Name;
}

class StakeRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A missing or non-positive Hours, Days or bet leaves Clear false, while values out of range set
// it; AllEmpty shows that Hours is checked before the rest.
TEST_P(StakeRefusalTest, RefusesTheFirstBadFieldInOrder) {
    const RefusalCase& c = GetParam();
    StakeValues values;
    const auto refusal = ValidateStakeFields(c.Typed, ".", values);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Message, c.Message);
    EXPECT_EQ(refusal->Field, c.Field);
    EXPECT_EQ(refusal->Clear, c.Clear);
}

const RefusalCase Refusals[] = {
    {"AllEmpty",
     {"", "", "", "", ""},
     "You must enter a Value for Hours Per Day.",
     StakeField::Hours,
     false},
    {"NegativeHours",
     {"-3", "3", "25", "40", "1"},
     "You must enter a Value for Hours Per Day.",
     StakeField::Hours,
     false},
    {"TwentyFiveHours",
     {"25", "", "", "", ""},
     "You can't play more than 24 Hours Per Day.",
     StakeField::Hours,
     true},
    {"NoDays",
     {"4", "", "25", "40", "1"},
     "You must enter a Value for Number of Days.",
     StakeField::Days,
     false},
    {"TooManyDays",
     {"4", "366", "25", "40", "1"},
     "Please enter a value less than 365.",
     StakeField::Days,
     true},
    {"NegativePercentage",
     {"4", "3", "25", "-40", "1"},
     "Please enter your Percentage of Max Bets as follows...\r\ne.g. 40 not .40",
     StakeField::MaxBetPercentage,
     true},
    {"NoPercentage",
     {"4", "3", "25", "", "1"},
     "Please enter a Percentage between 1 and 100.\r\n",
     StakeField::MaxBetPercentage,
     true},
    {"PercentageAbove100",
     {"4", "3", "25", "100.01", "1"},
     "Please enter a Percentage between 1 and 100.\r\n",
     StakeField::MaxBetPercentage,
     true},
    {"NegativeExpectation",
     {"4", "3", "25", "40", "-1"},
     "Please enter a value between 0 and 100.\r\n",
     StakeField::Expectation,
     true},
    {"ExpectationAbove100",
     {"4", "3", "25", "40", "101"},
     "Please enter a value between 0 and 100.\r\n",
     StakeField::Expectation,
     true},
    {"NoMaximumBet",
     {"4", "3", "", "40", "1"},
     "You must enter a Maximum Bet.",
     StakeField::MaxBet,
     false},
    {"LettersReadAsZero",
     {"4", "3", "abc", "40", "1"},
     "You must enter a Maximum Bet.",
     StakeField::MaxBet,
     false},
};

INSTANTIATE_TEST_SUITE_P(StakeCalculator, StakeRefusalTest, ::testing::ValuesIn(Refusals),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(StakeCalculator, ValuesAreTheLeadingNumbersOfTheFields) {
    // LeadingNumber reads only the number at the start, after leading spaces, with the given
    // separator as the decimal point; text with no digits gives 0, and "1.67" under "," stops at
    // the point, giving 1.
    EXPECT_EQ(LeadingNumber("", "."), 0);
    EXPECT_EQ(LeadingNumber(" 12abc", "."), 12);
    EXPECT_EQ(LeadingNumber("-1.5x", "."), -1.5);
    EXPECT_EQ(LeadingNumber(".40", "."), 0.4);
    EXPECT_EQ(LeadingNumber("1,67", ","), 1.67);
    EXPECT_EQ(LeadingNumber("1.67", ","), 1);
    EXPECT_EQ(LeadingNumber("+", "."), 0);

    StakeValues values;
    ASSERT_FALSE(ValidateStakeFields({"4", "3", "25", "40", "1.67"}, ".", values));
    EXPECT_EQ(values.Hours, 4);
    EXPECT_EQ(values.MaxBetPercentage, 40.0f);
    // Expectation is stored as a fraction, so 1.67 percent becomes 0.0167, while the percentage of
    // maximum bets stays as typed.
    EXPECT_EQ(values.Expectation, static_cast<float>(1.67 / 100));
}

TEST(StakeCalculator, ArithmeticFailuresThrow) {
    StakeValues values;
    // A maximum bet beyond a 16-bit number.
    EXPECT_THROW(ValidateStakeFields({"4", "3", "40000", "40", "1"}, ".", values),
                 std::overflow_error);
    // 876,000 hands at a maximum bet of 10,000 leave the range of the product.
    ASSERT_FALSE(ValidateStakeFields({"24", "365", "10000", "100", "1"}, ".", values));
    // 876,000 hands times 10,000 is 8,760,000,000, which CalculateStake reports as overflow_error.
    EXPECT_THROW(CalculateStake(values, LocaleSymbols{}), std::overflow_error);
    // A fraction of a hand at the maximum bet rounds to none.
    ASSERT_FALSE(ValidateStakeFields({"1", "1", "25", "0.01", "1"}, ".", values));
    // One hour is 100 hands, and 0.01 percent of that is 0.01 of a hand, which rounds to 0 and is
    // refused as domain_error.
    EXPECT_THROW(CalculateStake(values, LocaleSymbols{}), std::domain_error);
}

TEST(StakeCalculator, ShowsTheUsersLocale) {
    StakeValues values;
    ASSERT_FALSE(ValidateStakeFields({"4", "3", "25", "40", "1,67"}, ",", values));
    // The symbols are the decimal separator, the thousands separator and the currency sign, as the
    // expected "1.005,00" shows.
    const StakeFigures figures = CalculateStake(values, LocaleSymbols{",", ".", "\u20ac"});
    EXPECT_EQ(figures.StakeText, "\u20ac1.005,00");
    EXPECT_EQ(figures.RuinText, "less than 0,01%");
}

}  // namespace
}  // namespace dravik::test
