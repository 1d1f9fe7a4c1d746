/*
 * Tests the input helpers for text boxes. A key filter gets the key code and the box's
 * TextBoxState (its text, caret position and, as the cases use it, selection length) and returns
 * the code to accept, a changed code, or 0 to refuse the key. SelectListItem finds a list index by
 * text, and LeadingValue reads the number at the start of a text.
 */
#include "config/InputFilters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravik {
namespace {

// Decimals allows a decimal part; with no MaxDecimals its length has no limit. Accepted means the
// filter must return the key code unchanged, otherwise 0.
struct NumericCase {
    const char* Name;
    int Code;
    TextBoxState Box;
    bool Decimals;
    std::optional<int> MaxDecimals;
    bool Accepted;
};

TEST(NumericKeyFilter, AcceptsSignsDigitsAndOneDecimalSymbolWhereAllowed) {
    // Signs are taken only with the caret at the start, and the decimal symbol only once and only
    // in decimal boxes. When the decimals are full, a digit is refused even before the point,
    // unless a selection covers the text it replaces.
    const std::vector<NumericCase> cases = {
        {"minus at the start", '-', {"", 0, 0}, false, std::nullopt, true},
        {"plus at the start", '+', {"12", 0, 0}, false, std::nullopt, true},
        {"minus after a digit", '-', {"1", 1, 0}, false, std::nullopt, false},
        {"decimal in an integer box", '.', {"1", 1, 0}, false, std::nullopt, false},
        {"letter", 'a', {"", 0, 0}, false, std::nullopt, false},
        {"space", ' ', {"", 0, 0}, false, std::nullopt, false},
        {"digit", '7', {"12", 2, 0}, false, std::nullopt, true},
        {"backspace", KeyBackspace, {"12", 2, 0}, false, std::nullopt, true},
        {"paste", KeyPaste, {"12", 2, 0}, false, std::nullopt, true},
        {"first decimal symbol", '.', {"1", 1, 0}, true, 2, true},
        {"second decimal symbol", '.', {"1.2", 3, 0}, true, 2, false},
        {"digit within the decimals", '5', {"1.2", 3, 0}, true, 2, true},
        {"digit beyond the decimals", '5', {"1.25", 4, 0}, true, 2, false},
        {"digit before the point once full", '5', {"1.25", 0, 0}, true, 2, false},
        {"whole text selected", '5', {"1.25", 0, 4}, true, 2, true},
        {"no limit on decimals", '5', {"1.2555", 6, 0}, true, std::nullopt, true},
    };
    for (const NumericCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int result = NumericKeyFilter(c.Code, c.Box, c.Decimals, c.MaxDecimals, ".");
        EXPECT_EQ(result, c.Accepted ? c.Code : 0);
    }
    // The decimal symbol is the locale's.
    EXPECT_EQ(NumericKeyFilter(',', {"1", 1, 0}, true, 2, ","), ',');
    EXPECT_EQ(NumericKeyFilter('.', {"1", 1, 0}, true, 2, ","), 0);
    EXPECT_EQ(NumericKeyFilter('5', {"1,25", 4, 0}, true, 2, ","), 0);
}

TEST(NameKeyFilter, StartsEveryWordWithACapital) {
    TextBoxState box;
    // Each accepted code is appended and the caret moved to the end, as typing would do.
    for (int code : {'j', 'o', 'e', ' ', 's'}) {
        const int result = NameKeyFilter(box, code);
        if (result != 0)
            box.Text += static_cast<char>(result);
        box.SelStart = static_cast<int>(box.Text.size());
    }
    EXPECT_EQ(box.Text, "Joe S");

    // A blank is refused at the start of the text, while a digit passes unchanged.
    EXPECT_EQ(NameKeyFilter({"", 0, 0}, ' '), 0);
    EXPECT_EQ(NameKeyFilter({"", 0, 0}, '1'), '1');
    // When the whole name is selected, the key starts the text anew and gets a capital; after the
    // j it stays small.
    EXPECT_EQ(NameKeyFilter({"joe", 0, 3}, 'b'), 'B');  // replaces the selected name
    EXPECT_EQ(NameKeyFilter({"joe", 1, 2}, 'b'), 'b');
    EXPECT_EQ(NameKeyFilter({"", 0, 0}, 0xE9), 0xC9);  // e acute
}

TEST(SelectListItem, FindsTheFirstEntryIgnoringCase) {
    const std::vector<std::string> speeds = {"Slow", "Normal", "Fast"};
    // Returns the index of the first entry equal to the text without regard to case, or -1 for no
    // match or empty text.
    EXPECT_EQ(SelectListItem(speeds, "fast"), 2);
    EXPECT_EQ(SelectListItem(speeds, "NORMAL"), 1);
    EXPECT_EQ(SelectListItem(speeds, "Warp"), -1);
    EXPECT_EQ(SelectListItem(speeds, ""), -1);
    EXPECT_EQ(SelectListItem({"a", "A"}, "a"), 0);
}

TEST(LeadingValue, ReadsTheLeadingNumberLikeTheBoxesDo) {
    // Blanks and a sign are allowed before the digits, and reading stops at the first other
    // character. No digits gives 0, and too many digits are capped at the largest long long.
    const std::vector<std::pair<std::string, long long>> cases = {
        {"", 0},    {"abc", 0},    {"-", 0},
        {"12", 12}, {" 12ab", 12}, {"-5", -5},
        {"+7", 7},  {"1,000", 1},  {"99999999999999999999999", 9223372036854775807LL}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LeadingValue(text), value) << text;
}

}  // namespace
}  // namespace dravik
