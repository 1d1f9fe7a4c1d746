/*
 * Turns strategy codes to and from their text and maps a play to its code or its spoken letter.
 * Both directions use one table, which CodeText reads by the code's number, so a compile-time
 * check keeps the table in enum order.
 */
#include "rules/StrategyCodes.h"

#include <array>
#include <utility>

namespace dravik::rules {

namespace {

constexpr std::array<std::pair<Code, const char*>, 9> Texts = {{
    {Code::S, "S"},
    {Code::H, "H"},
    {Code::Dh, "Dh"},
    {Code::Ds, "Ds"},
    {Code::Ph, "Ph"},
    {Code::Ps, "Ps"},
    {Code::Rh, "Rh"},
    {Code::Rs, "Rs"},
    {Code::Rp, "Rp"},
}};

// Fails the build if an entry moves: Dh placed before H would put code 2 at index 1.
constexpr bool InCodeOrder() {
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        if (static_cast<std::size_t>(Texts[i].first) != i)
            return false;
    }
    return true;
}
static_assert(InCodeOrder(), "CodeText looks a code's text up by its number");

}  // namespace

std::optional<Code> ParseCode(std::string_view text) {
    for (const auto& [code, name] : Texts) {
        if (text == name)
            return code;
    }
    return std::nullopt;
}

const char* CodeText(Code code) {
    return Texts[static_cast<std::size_t>(code)].second;
}

// Any `otherwise` other than Hit counts as stand, so CodeFor(Double, Stand) gives Ds and
// CodeFor(Surrender, Hit) gives Rh. No play yields Rp.
Code CodeFor(Play play, Play otherwise) {
    const bool hit = otherwise == Play::Hit;
    switch (play) {
        case Play::Stand:
            return Code::S;
        case Play::Hit:
            return Code::H;
        case Play::Double:
            return hit ? Code::Dh : Code::Ds;
        case Play::Split:
            return hit ? Code::Ph : Code::Ps;
        case Play::Surrender:
            break;
    }
    return hit ? Code::Rh : Code::Rs;
}

const char* PlayLetter(Play play) {
    switch (play) {
        case Play::Stand:
            return "S";
        case Play::Hit:
            return "H";
        case Play::Double:
            return "D";
        case Play::Split:
            return "P";
        case Play::Surrender:
            break;
    }
    return "R";
}

}  // namespace dravik::rules
