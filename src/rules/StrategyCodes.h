#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/Rules.h"

// The codes a cell of a basic strategy holds, and the play each comes to under the rules.
// The strategy files, the editor, the play checker, the drills, the exact engine and the
// simulator all read and resolve them here.
namespace dravik::rules {

// Hit, stand; double, split or surrender, else hit or stand; and "Rp", a code of the pair
// table alone: surrender, else split, else the pair is played as its total.
enum class Code : std::uint8_t { S, H, Dh, Ds, Ph, Ps, Rh, Rs, Rp };

// The code a text names, compared exactly ("Dh", never "dh" or " Dh"); nothing for any other
// text.
std::optional<Code> ParseCode(std::string_view text);
const char* CodeText(Code code);

// The play a code names first: the double of "Dh", the surrender of "Rp".
constexpr Play FirstPlay(Code code) {
    switch (code) {
        case Code::S:
            return Play::Stand;
        case Code::H:
            return Play::Hit;
        case Code::Dh:
        case Code::Ds:
            return Play::Double;
        case Code::Ph:
        case Code::Ps:
            return Play::Split;
        case Code::Rh:
        case Code::Rs:
        case Code::Rp:
            break;
    }
    return Play::Surrender;
}

// The play a code comes to, given which plays can be made now: its first play where it can
// be made, else the hit or stand after it. "Rp" surrenders where it can, else splits where it
// can; where it can do neither it names no play, and the pair is played as its total.
constexpr std::optional<Play> Resolve(Code code, bool canDouble, bool canSplit, bool canSurrender) {
    switch (code) {
        case Code::S:
            return Play::Stand;
        case Code::H:
            return Play::Hit;
        case Code::Dh:
            return canDouble ? Play::Double : Play::Hit;
        case Code::Ds:
            return canDouble ? Play::Double : Play::Stand;
        case Code::Ph:
            return canSplit ? Play::Split : Play::Hit;
        case Code::Ps:
            return canSplit ? Play::Split : Play::Stand;
        case Code::Rh:
            return canSurrender ? Play::Surrender : Play::Hit;
        case Code::Rs:
            return canSurrender ? Play::Surrender : Play::Stand;
        case Code::Rp:
            break;
    }
    if (canSurrender)
        return Play::Surrender;
    if (canSplit)
        return Play::Split;
    return std::nullopt;
}

// The code for a play, with `otherwise` (hit or stand) where the play cannot be made: "Dh"
// for a double that else hits, "S" for a stand.
Code CodeFor(Play play, Play otherwise);

// The letter a play is spoken of by: "S", "H", "D", "P", "R".
const char* PlayLetter(Play play);

}  // namespace dravik::rules
