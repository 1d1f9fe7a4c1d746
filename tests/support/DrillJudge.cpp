#include "DrillJudge.h"

namespace dravik::test {

namespace {

// `asTotal`: a pair judged as the hard total it makes (two Aces: a soft 12), as a pair is
// played that may neither surrender nor split.
std::string Judge(const Game& game, int a, int b, int upCard, bool asTotal) {
    const int column = upCard == 1 ? 10 : upCard - 1;
    const auto cell = [&](const StrategyCells& cells, int row) {
        return cells[static_cast<std::size_t>((row - 1) * 10 + column)];
    };
    const bool oneAce = (a == 1) != (b == 1);
    const int hard = a + b;
    enum { Hard, Soft, Pair } table = Hard;
    std::string code;
    if (a == b && !asTotal) {
        table = Pair;
        code = cell(game.Strategy().PairTable(), a == 1 ? 1 : 12 - a);
    } else if (a == 1 && b == 1) {
        table = Soft;
        code = cell(game.Strategy().SoftTable(), 1);
    } else if (oneAce) {
        table = Soft;
        code = cell(game.Strategy().SoftTable(), 23 - (hard + 10));
    } else if (hard >= 18) {
        return "S";
    } else if (hard <= 7) {
        return "H";
    } else {
        code = cell(game.Strategy().HardTable(), 18 - hard);
    }
    const HouseRuleValues& r = game.Settings().Rules();
    const bool anyAce = a == 1 || b == 1;
    if (code == "Dh" || code == "Ds") {
        const bool byTotal = r.DoubleDown == 1 || (r.DoubleDown == 2 && hard >= 9 && hard <= 11) ||
                             (r.DoubleDown == 3 && (hard == 10 || hard == 11));
        const bool allowed = byTotal && (r.DoubleDownSoft || !anyAce);
        return allowed ? "D" : code == "Dh" ? "H" : "S";
    }
    if (table == Pair && (code == "Ph" || code == "Ps"))
        return r.NumSplits >= 1 ? "P" : code == "Ph" ? "H" : "S";
    // A drill hand is the player's only hand, two cards: surrender hangs on the rule alone,
    // for a pair as for a hard total.
    if (table != Soft && (code == "Rh" || code == "Rs"))
        return r.Surrender != 1 ? "R" : code == "Rh" ? "H" : "S";
    if (table == Pair && code == "Rp") {
        if (r.Surrender != 1)
            return "R";
        return r.NumSplits >= 1 ? "P" : Judge(game, a, b, upCard, true);
    }
    if (code == "H" || code == "S")
        return code;
    return "";
}

}  // namespace

std::string DrillJudge(const Game& game, int a, int b, int upCard) {
    return Judge(game, a, b, upCard, false);
}

}  // namespace dravik::test
