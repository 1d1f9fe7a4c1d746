/*
 * Checks the strategy cell codes: each code survives a round trip through its text, only exact
 * text parses, Resolve falls back when a play is barred, and CodeFor and PlayLetter name codes and
 * plays. Resolve takes a code and three flags, which the checks below show to be whether doubling,
 * splitting and surrendering are allowed, in that order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rules/StrategyCodes.h"

namespace dravik::rules {
namespace {

TEST(StrategyCodes, EveryCodeReadsBackFromItsText) {
    // Each of these nine codes must parse back from its own text; the streamed text names
    // whichever code fails.
    const Code all[] = {Code::S,  Code::H,  Code::Dh, Code::Ds, Code::Ph,
                        Code::Ps, Code::Rh, Code::Rs, Code::Rp};
    for (const Code code : all)
        EXPECT_EQ(ParseCode(CodeText(code)), code) << CodeText(code);
}

TEST(StrategyCodes, OnlyTheExactTextIsACode) {
    // Parsing is exact and case-sensitive. Empty text, lowercase, surrounding spaces, a lone first
    // letter, an unknown second letter and a doubled letter all give nullopt.
    for (const char* text : {"", "s", "dh", "DH", " Dh", "Dh ", "D", "P", "R", "Rx", "SS"})
        EXPECT_EQ(ParseCode(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(ParseCode("Ds"), Code::Ds);
}

TEST(StrategyCodes, ResolveFallsBackWhereTheFirstPlayCannotBeMade) {
    // Each row gives what Resolve returns for the cell when every play is allowed and when none
    // is.
    struct Case {
        Code Cell;
        std::optional<Play> AllPossible;
        std::optional<Play> NonePossible;
    };
    const Case cases[] = {
        {Code::S, Play::Stand, Play::Stand},
        {Code::H, Play::Hit, Play::Hit},
        {Code::Dh, Play::Double, Play::Hit},
        {Code::Ds, Play::Double, Play::Stand},
        {Code::Ph, Play::Split, Play::Hit},
        {Code::Ps, Play::Split, Play::Stand},
        {Code::Rh, Play::Surrender, Play::Hit},
        {Code::Rs, Play::Surrender, Play::Stand},
        // Where it can neither surrender nor split, the pair is played as its total.
        {Code::Rp, Play::Surrender, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolve(c.Cell, true, true, true), c.AllPossible) << CodeText(c.Cell);
        EXPECT_EQ(Resolve(c.Cell, false, false, false), c.NonePossible) << CodeText(c.Cell);
        // FirstPlay equals the all-allowed result, so it is the play named by the code's first
        // letter.
        EXPECT_EQ(FirstPlay(c.Cell), c.AllPossible) << CodeText(c.Cell);
    }
    // A play that cannot be made never lends its turn to another that can.
    EXPECT_EQ(Resolve(Code::Dh, false, true, true), Play::Hit);
    EXPECT_EQ(Resolve(Code::Ps, true, false, true), Play::Stand);
    EXPECT_EQ(Resolve(Code::Rs, true, true, false), Play::Stand);
    // Rp without surrender splits when splitting is allowed; it gives nullopt only when splitting
    // is barred too.
    EXPECT_EQ(Resolve(Code::Rp, true, true, false), Play::Split);
}

TEST(StrategyCodes, CodeForAPlayNamesItsFallback) {
    // CodeFor joins a play's letter to its fallback's, but Stand and Hit come out as one letter
    // whatever fallback is given.
    EXPECT_STREQ(CodeText(CodeFor(Play::Double, Play::Hit)), "Dh");
    EXPECT_STREQ(CodeText(CodeFor(Play::Double, Play::Stand)), "Ds");
    EXPECT_STREQ(CodeText(CodeFor(Play::Split, Play::Stand)), "Ps");
    EXPECT_STREQ(CodeText(CodeFor(Play::Surrender, Play::Hit)), "Rh");
    EXPECT_STREQ(CodeText(CodeFor(Play::Stand, Play::Hit)), "S");
    EXPECT_STREQ(CodeText(CodeFor(Play::Hit, Play::Stand)), "H");
    EXPECT_STREQ(PlayLetter(Play::Surrender), "R");
    EXPECT_STREQ(PlayLetter(Play::Split), "P");
}

}  // namespace
}  // namespace dravik::rules
