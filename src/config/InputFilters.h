#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dravik {

// What a key filter needs to know of its text box. Texts are UTF-8; positions and lengths
// count characters.
struct TextBoxState {
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
};

// Key codes the filters treat specially.
inline constexpr int KeyBackspace = 8;
inline constexpr int KeyPaste = 22;  // Ctrl+V

// The character to use for a typed character code (a Unicode code point) in a numeric box;
// 0 refuses the key. Signs only at the start, one decimal symbol when decimals are allowed,
// and no more than `maxDecimals` digits after it unless the whole text is selected.
int NumericKeyFilter(int code, const TextBoxState& box, bool decimalsAllowed,
                     std::optional<int> maxDecimals, const std::string& decimalSymbol);

// The character to use in a name box: each word starts with a capital letter, and a name
// never starts with a space (0 refuses the key).
int NameKeyFilter(const TextBoxState& box, int code);

// The index of the first entry equal to the text, letter case ignored; -1 when none is.
int SelectListItem(const std::vector<std::string>& entries, const std::string& text);

// The number a text's leading digits make (an optional sign first, blanks skipped before it);
// 0 when there are none. Values beyond the range of a 64-bit number stop at its limit.
long long LeadingValue(const std::string& text);

// Unicode helpers of the filters.
int ToUpperLetter(int code);
std::string EncodeUtf8(int code);
std::vector<int> DecodeUtf8(const std::string& text);

}  // namespace dravik
