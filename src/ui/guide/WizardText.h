#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace dravik {

// Splits `text` at every `separator` into the zero-based `parts` and returns their number.
// Consecutive separators give empty parts and a trailing separator an empty last part. An
// empty text returns 0 and leaves `parts` as it was.
inline int SplitString(const std::string& text, const std::string& separator,
                       std::vector<std::string>& parts) {
    if (text.empty())
        return 0;
    parts.clear();
    if (separator.empty()) {
        parts.push_back(text);
        return 1;
    }
    std::string::size_type start = 0;
    for (;;) {
        const auto found = text.find(separator, start);
        if (found == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    return static_cast<int>(parts.size());
}

// Text meant for a caption: a single "&" only marks a mnemonic and is not shown, "&&" shows
// as one "&".
inline std::string CaptionText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

// How long a silent speech balloon stays: long enough to read the text at an easy pace.
inline int ReadingTimeMs(const std::string& text) {
    const int characters = static_cast<int>(text.size());
    return std::clamp(900 + 60 * characters, 1500, 20000);
}

}  // namespace dravik
