/*
 * Turns the analysis engine's expected values into the advice line shown beside a refused play.
 * Line checks that every card and the up card are valued 1 to 10, and rebuilds the cached Analyzer
 * only when the table's rules figure differently from the last ones. It then values the hand,
 * looks up the right play and the player's by letter, and formats both with ExpectedValueLine. An
 * unknown letter, or a play the engine marks NotAllowed, gives an empty line.
 */
#include "training/AdviceValues.h"

#include <cstdio>
#include <vector>

#include "analysis/TableRules.h"

namespace dravik {

namespace {

// Any letter other than these five gives null, and ExpectedValueLine then returns an empty line.
const char* PlayName(const std::string& letter) {
    if (letter == "S")
        return "Stand";
    if (letter == "H")
        return "Hit";
    if (letter == "D")
        return "Double";
    if (letter == "P")
        return "Split";
    if (letter == "R")
        return "Surrender";
    return nullptr;
}

// An unknown letter reads as NotAllowed, so Line returns empty for it.
double ValueOf(const analysis::HandValues& values, const std::string& letter) {
    if (letter == "S")
        return values.Stand;
    if (letter == "H")
        return values.Hit;
    if (letter == "D")
        return values.Double;
    if (letter == "P")
        return values.Split;
    if (letter == "R")
        return values.Surrender;
    return analysis::NotAllowed;
}

// Values are fractions of the bet: -0.2143 gives "-21.4", and -0.0004 gives "-0.0", which the next
// line turns into "0.0".
std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value * 100);
    // A value that rounds to nothing reads 0.0, whichever side of it it lies.
    return std::string(text) == "-0.0" ? std::string("0.0") : std::string(text);
}

}  // namespace

std::string ExpectedValueLine(const std::string& rightPlay, double rightValue,
                              const std::string& play, double playValue) {
    const char* rightName = PlayName(rightPlay);
    const char* playName = PlayName(play);
    if (!rightName || !playName)
        return {};
    std::string line = rightName;
    line += ": ";
    line += Percent(rightValue);
    line += "%  ";
    line += playName;
    line += ": ";
    line += Percent(playValue);
    line += "% of your bet";
    return line;
}

std::string AdviceValues::Line(const PlaySituation& situation, const std::string& play,
                               const std::string& rightPlay, const HouseRuleValues& rules,
                               int numDecks) {
    // These are checked before any analyzer is built, so an unusable hand costs nothing.
    if (situation.Hand.size() < 2 || situation.UpCard.Value < 1 || situation.UpCard.Value > 10)
        return {};
    const analysis::Rules wanted = analysis::RulesForTable(rules, numDecks);
    // The first call has no analyzer, so it always builds one; after that a change of rules or
    // deck count replaces it.
    if (!analyzer_ || !analysis::SameFigures(wanted, rules_)) {
        analyzer_ = std::make_unique<analysis::Analyzer>(wanted);
        rules_ = wanted;
    }
    std::vector<int> cards;
    for (const JudgedCard& card : situation.Hand) {
        // A card outside 1 to 10 gives no line, even after the analyzer has been rebuilt above.
        if (card.Value < 1 || card.Value > 10)
            return {};
        cards.push_back(card.Value);
    }
    // Only the deal's first hand may still split or surrender on its two cards; a split hand
    // and a hand that has drawn are valued as hands that play on.
    const analysis::HandValues values =
        situation.HandCount == 1 && cards.size() == 2
            ? analyzer_->FirstHand(cards[0], cards[1], situation.UpCard.Value)
            : analyzer_->LaterHand(cards, situation.UpCard.Value);
    const double right = ValueOf(values, rightPlay);
    const double played = ValueOf(values, play);
    // A value at or below the NotAllowed mark means the engine does not offer that play for this
    // hand.
    if (right <= analysis::NotAllowed || played <= analysis::NotAllowed)
        return {};
    return ExpectedValueLine(rightPlay, right, play, played);
}

}  // namespace dravik
