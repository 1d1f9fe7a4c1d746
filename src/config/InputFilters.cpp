/*
 * Key filters and a case-blind list search that work on Unicode code points. Each UTF-8 text is
 * first turned into code points by DecodeUtf8, so selection lengths and the digits after a decimal
 * symbol count characters, not bytes. ToUpperLetter serves both the name filter and the list
 * search. No function keeps state.
 */
#include "config/InputFilters.h"

#include <algorithm>
#include <limits>

namespace dravik {

// In ASCII and Latin-1 each capital sits 0x20 below its small letter, so 0xE9 gives 0xC9; any
// other code comes back unchanged.
int ToUpperLetter(int code) {
    if (code >= 'a' && code <= 'z') {
        return code - 'a' + 'A';
    }
    // The accented small letters of Latin-1, apart from the division sign and y with diaeresis.
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7) {
        return code - 0x20;
    }
    return code;
}

std::string EncodeUtf8(int code) {
    std::string out;
    const auto c = static_cast<unsigned>(code);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes cover codes up to 0x7FF: 0xE9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::vector<int> DecodeUtf8(const std::string& text) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 1;
        int code = lead;
        // The lead byte alone sets the length. The following bytes give their low six bits without
        // being checked, and a byte below 0xC0 stands for itself. So C3 A9 gives 3 << 6 | 0x29 =
        // 0xE9.
        if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1F;
        }
        if (i + static_cast<std::size_t>(length) > text.size()) {
            length = 1;  // a cut sequence: take its byte as it is
            code = lead;
        }
        for (int k = 1; k < length; ++k) {
            code = (code << 6) |
                   (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return codes;
}

int NumericKeyFilter(int code, const TextBoxState& box, bool decimalsAllowed,
                     std::optional<int> maxDecimals, const std::string& decimalSymbol) {
    if (code == '+' || code == '-') {
        return box.SelStart == 0 ? code : 0;
    }
    const std::vector<int> symbol = DecodeUtf8(decimalSymbol);
    const std::vector<int> text = DecodeUtf8(box.Text);
    // Only the first character of the decimal symbol is compared; an empty symbol means '.'.
    const int decimalCode = symbol.empty() ? '.' : symbol.front();
    const auto decimalAt = std::find(text.begin(), text.end(), decimalCode);
    if (code == decimalCode) {
        return (!decimalsAllowed || decimalAt != text.end()) ? 0 : code;
    }
    if (code >= '0' && code <= '9') {
        // With a limit of 2 and the text "12.34", after is 2 and 2 + 1 > 2 refuses the digit. A
        // selection covering the whole text is replaced by the key, so no limit applies then.
        const bool wholeTextSelected = box.SelLength == static_cast<int>(text.size());
        if (wholeTextSelected || !maxDecimals) {
            return code;
        }
        if (decimalAt != text.end()) {
            const auto after = static_cast<int>(text.end() - decimalAt) - 1;
            if (after + 1 > *maxDecimals) {
                return 0;
            }
        }
        return code;
    }
    if (code == KeyBackspace || code == KeyPaste) {
        return code;
    }
    return 0;
}

int NameKeyFilter(const TextBoxState& box, int code) {
    const std::vector<int> text = DecodeUtf8(box.Text);
    if (text.empty()) {
        return code == ' ' ? 0 : ToUpperLetter(code);
    }
    // The text's last character decides, not the one at the caret. A selection from the first
    // character is replaced by the key, so that key is capitalised.
    if (text.back() == ' ' || (box.SelStart == 0 && box.SelLength > 0)) {
        return ToUpperLetter(code);
    }
    return code;
}

int SelectListItem(const std::vector<std::string>& entries, const std::string& text) {
    auto folded = [](const std::string& s) {
        std::vector<int> codes = DecodeUtf8(s);
        std::transform(codes.begin(), codes.end(), codes.begin(), ToUpperLetter);
        return codes;
    };
    const std::vector<int> wanted = folded(text);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (folded(entries[i]) == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

long long LeadingValue(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) {
        return 0;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    constexpr long long Limit = std::numeric_limits<long long>::max();
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Saturates rather than overflowing. After 922337203685477580, digit 7 fits exactly to the
        // maximum. Digit 8 exceeds (max - 8) / 10 and is held at the maximum, as is every later
        // digit.
        value = value > (Limit - digit) / 10 ? Limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace dravik
