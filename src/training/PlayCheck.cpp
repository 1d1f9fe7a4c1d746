/*
 * Judges one play against the strategy tables and builds what the player is told. ClassifyHand
 * sorts the hand into the pair, soft or hard branch, and FindRightCode reads that branch's cell in
 * the up card's column. PlayByStrategy then asks PlayPossible whether the cell's first play can be
 * made, and ResolveCode turns the code into one play letter. JudgePlay compares that letter with
 * the play made and returns either a log line or an advice message, which AdviceText assembles
 * from the branch's text helpers. Every function works only on the values and borrowed tables
 * passed in, so no state is kept between calls.
 */
#include "training/PlayCheck.h"

#include <algorithm>
#include <optional>

#include "config/HouseRules.h"
#include "rules/Legality.h"
#include "rules/StrategyCodes.h"
#include "training/StrategyTables.h"

namespace dravik {

namespace {

// Joins the first sentence of soft and pair advice to its explanation, and ends every error log
// line.
constexpr const char* CrLf = "\r\n";
// A pair surrendered is told what a hard total surrendered is told.
constexpr const char* SurrenderText =
    "You have little chance of winning the hand so you might as well take advantage of this "
    "House Rule.";

// Stand and hit for a cell that is no code: they are never refused.
rules::Play FirstPlayOf(const std::string& code) {
    // A cell that does not parse counts as Stand, so IsSplitCode, IsDoubleCode and IsSurrenderCode
    // all answer false for it.
    const std::optional<rules::Code> parsed = rules::ParseCode(code);
    return parsed ? rules::FirstPlay(*parsed) : rules::Play::Stand;
}

// Codes are told apart by their first play only; whatever follows it plays no part in these tests.
bool IsSplitCode(const std::string& code) {
    return FirstPlayOf(code) == rules::Play::Split;
}

bool IsDoubleCode(const std::string& code) {
    return FirstPlayOf(code) == rules::Play::Double;
}

bool IsSurrenderCode(const std::string& code) {
    return FirstPlayOf(code) == rules::Play::Surrender;
}

// Aces are found by name, because their Value is 1 like no other card's.
bool IsAce(const JudgedCard& card) {
    return card.Name == "Ace";
}

// Ranks tell the ten-value cards apart, for the split by name.
int RankOf(const JudgedCard& card) {
    // A Jack and a King both have Value 10 but get 11 and 13 here; every other card, the ace
    // included, keeps its Value.
    if (card.Name == "Jack")
        return 11;
    if (card.Name == "Queen")
        return 12;
    if (card.Name == "King")
        return 13;
    return card.Value;
}

// The rules' view of the hand. For 8, 8 in a one-hand deal it is Cards 2, Hard 16, Ace false,
// First 8, Second 8, Hands 1; First and Second are 0 where the hand has fewer cards.
rules::HandView ViewOf(const PlaySituation& s) {
    rules::HandView view;
    view.Cards = static_cast<int>(s.Hand.size());
    view.Hard = HardTotalOf(s.Hand);
    view.Ace = std::any_of(s.Hand.begin(), s.Hand.end(), IsAce);
    view.First = view.Cards >= 1 ? RankOf(s.Hand[0]) : 0;
    view.Second = view.Cards >= 2 ? RankOf(s.Hand[1]) : 0;
    view.Hands = s.HandCount;
    return view;
}

// The plays a branch can name; any other result of a cell is no advice at all.
bool BranchPlay(HandBranch branch, const std::string& play) {
    // Stand, hit and double are plays of every branch. A pair adds split and surrender, a hard
    // hand adds surrender, and a soft hand has only the three, so a soft cell reading "R" gives
    // false.
    if (play == "S" || play == "H" || play == "D")
        return true;
    switch (branch) {
        case HandBranch::Pair:
            return play == "P" || play == "R";
        case HandBranch::Hard:
            return play == "R";
        case HandBranch::Soft:
            break;
    }
    return false;
}

// The table is one flat sequence; CellIndex turns the row and column into its position.
const std::string& Cell(const StrategyCells& table, int row, int column) {
    return table[static_cast<std::size_t>(CellIndex(row, column))];
}

// Both ends count: UpCardIn(3, 2, 3) is true and UpCardIn(4, 2, 3) is false.
bool UpCardIn(int value, int low, int high) {
    return value >= low && value <= high;
}

// The dealer shows an Ace or a 7 to a ten.
bool StrongUpCard(int value) {
    // An ace has Value 1, and every ten-value card has Value 10, which passes the `>= 7` test.
    return value == 1 || value >= 7;
}

// The first sentence comes from the right letter; any other letter leaves it empty. The reason
// depends on the up card: a stand against 2 to 6 is explained only when the player doubled. A hit
// or double is explained against 2 or 3 (fair chance) or 4 to 6 (good chance). For example, soft
// 18 against a 5 with "D" right gives "You must Double Down on a Soft 18 with a 5 showing."
// followed by the good-chance reason.
std::string SoftAdvice(const HandClass& hand, const PlaySituation& s, const std::string& play,
                       const std::string& right) {
    const std::string n = std::to_string(hand.Total);
    const std::string& x = s.UpCard.Name;
    const int up = s.UpCard.Value;
    std::string first;
    if (right == "S")
        first = "You must Stand on a Soft " + n + " with " + WithArticle(x) + " showing.";
    else if (right == "H")
        first = "You must Hit on a Soft " + n + " with " + WithArticle(x) + " showing.";
    else if (right == "D")
        first = "You must Double Down on a Soft " + n + " with " + WithArticle(x) + " showing.";

    std::string why;
    if (right == "S" && UpCardIn(up, 2, 6) && play == "D") {
        why =
            "Even though the dealer has a Bust card, you have a good hand and taking another "
            "card could mess it up.";
    } else if ((right == "H" || right == "D") && UpCardIn(up, 2, 3)) {
        why =
            "The Dealer has a fair chance of busting and your hand can't be hurt by taking "
            "another card.";
    } else if ((right == "H" || right == "D") && UpCardIn(up, 4, 6)) {
        why =
            "The Dealer has a good chance of busting and your hand can't be hurt by taking "
            "another card.";
    }
    return first + CrLf + why;
}

// The negation of IsSplitCode as a plain function, in the form AllPairCells accepts for its test.
bool IsNotSplitCode(const std::string& code) {
    return !IsSplitCode(code);
}

// Whether every cell of the pair row from column `from` to `to` passes `test`.
bool AllPairCells(const StrategyCellsView& cells, int row, int from, int to,
                  bool (*test)(const std::string&)) {
    // The columns are inclusive and the scan stops at the first cell that fails. A range with
    // `from` above `to` passes.
    for (int column = from; column <= to; ++column) {
        if (!test(Cell(cells.Pairs, row, column)))
            return false;
    }
    return true;
}

// "You must Split a Pair of 8's with a 6 showing.": what the table says to do with the pair.
std::string PairPlayText(const HandClass& hand, const PlaySituation& s, const std::string& right) {
    // The pair's card name is taken from the first card, so the hand must not be empty.
    const std::string& x = s.UpCard.Name;
    const std::string& c = s.Hand.front().Name;
    // Two different ten-value cards are not called a pair when standing; they are spoken of as the
    // hard 20 they make.
    if (right == "S" && hand.UnlikeTens)
        return "You must Stand on a hard 20 with " + WithArticle(x) + " showing.";
    if (right == "S")
        return "You must Stand on a Pair of " + c + "'s with " + WithArticle(x) + " showing.";
    if (right == "H")
        return "You must Hit a Pair of " + c + "'s with " + WithArticle(x) + " showing.";
    if (right == "D")
        return "You must Double Down on a Pair of " + c + "'s with " + WithArticle(x) + " showing.";
    if (right == "P")
        return "You must Split a Pair of " + c + "'s with " + WithArticle(x) + " showing.";
    if (right == "R")
        return "You must Surrender a Pair of " + c + "'s with " + WithArticle(x) + " showing.";
    return {};
}

// Why the pair is played so, where there is a reason to give.
std::string PairReason(const HandClass& hand, const PlaySituation& s,
                       const StrategyCellsView& cells, const std::string& play,
                       const std::string& right, bool codePossible, CheckFor checker) {
    // Aces, 8's, 5's and 10's get their own reason, which returns before the general split
    // reasons. Those fixed texts are given only when the whole pair row bears them out across all
    // ten columns.
    const int up = s.UpCard.Value;
    const int row = PairRow(hand.Total);
    const auto allSplit = [&](int from, int to) {
        return AllPairCells(cells, row, from, to, IsSplitCode);
    };
    // At the table a refused split never reaches the checker; a drill answers "Split" even
    // where the rules forbid it, and is told why the pair is normally split.
    const bool anyWrongPlay = checker == CheckFor::Drills || play != "P";
    switch (hand.Total) {
        case 1:
        case 8: {
            // Even with the play counted as wrong, no reason is given unless every column of the
            // row splits. `codePossible` false softens "Always" to "normally", for a split the
            // rules refuse here.
            if (!anyWrongPlay || !allSplit(1, 10))
                return {};
            const std::string pair = hand.Total == 1 ? "Aces" : "8's";
            return codePossible ? "You should Always split a pair of " + pair +
                                      " regardless of what the dealer is showing."
                                : "You'd normally split this pair of " + pair +
                                      " regardless of what the dealer is showing.";
        }
        case 5:
            // The double text is given only when columns 1 to 8 of the row double and columns 9
            // and 10 do not.
            if (play == "D" && !IsDoubleCode(Cell(cells.Pairs, row, 9)) &&
                !IsDoubleCode(Cell(cells.Pairs, row, 10)) &&
                AllPairCells(cells, row, 1, 8, IsDoubleCode))
                return "You should Double Down a pair of fives on everything but a 10 or Ace.";
            if (play == "P" && AllPairCells(cells, row, 1, 10, IsNotSplitCode))
                return std::string(
                           "You should never split a pair of 5's because a Hard "
                           "Total of 10 is a better bet.") +
                       CrLf;
            return {};
        case 10:
            if (play == "P" && AllPairCells(cells, row, 1, 10, IsNotSplitCode))
                return "You should never split a pair of 10's or Face Cards because a Hard "
                       "Total of 20 is better.";
            return {};
        default:
            break;
    }
    // Every other pair is explained only when the right play is a split, as defensive against an
    // ace or 7 to 10, or offensive against 2 to 6.
    if (right != "P")
        return {};
    if (StrongUpCard(up))
        return "The Dealer has a Strong Card so Splitting this pair could help minimize your "
               "losses.  This is known as Defensive Splitting.";
    if (UpCardIn(up, 2, 3))
        return "The Dealer has a fair chance of busting so splitting this pair could double "
               "your winnings. This is known as Offensive Splitting.";
    if (UpCardIn(up, 4, 6))
        return "The Dealer has a good chance of busting so splitting this pair could double "
               "your winnings. This is known as Offensive Splitting.";
    return {};
}

std::string PairAdvice(const HandClass& hand, const PlaySituation& s,
                       const StrategyCellsView& cells, const std::string& play,
                       const std::string& right, bool codePossible, CheckFor checker) {
    const std::string first = PairPlayText(hand, s, right);
    // A surrender gets the fixed surrender text in place of any pair reason.
    if (right == "R")
        return first + CrLf + SurrenderText;
    return first + CrLf + PairReason(hand, s, cells, play, right, codePossible, checker);
}

// Unlike the soft and pair advice, the sentence and reason are joined by a space. The reason
// starts from the preset. A stand appends a bust reason for 2 to 6, while a surrender replaces the
// preset. A hit replaces it with the strong-card text when the player did not double, or with the
// 10 or 11 text when the player doubled on that total. A double replaces it for 2 to 6, then
// appends the 10 or 11 text. For example, hard 11 against a 5 with "D" right gives the good-chance
// reason followed by the hard-11 text.
std::string HardAdvice(const HandClass& hand, const PlaySituation& s, const std::string& play,
                       const std::string& right, const std::string& preset) {
    const int t = hand.Total;
    const std::string n = std::to_string(t);
    const std::string& x = s.UpCard.Name;
    const int up = s.UpCard.Value;
    const char* elevenText =
        "You usually Double Down on a Hard 11 unless the Dealer is showing "
        "an Ace.";
    const char* tenText =
        "You usually Double Down on a Hard 10 unless the Dealer is showing a "
        "10 or Ace.";
    std::string first;
    std::string why = preset;
    if (right == "S") {
        first = "You must stand on a Hard " + n + " with " + WithArticle(x) + " showing.";
        if (UpCardIn(up, 2, 3)) {
            why +=
                " The Dealer has a fair chance of busting and you might bust if you take "
                "another card.";
        } else if (UpCardIn(up, 4, 6)) {
            why +=
                " The Dealer has a good chance of busting and you might bust if you take "
                "another card.";
        }
    } else if (right == "H") {
        first = "You must hit on a Hard " + n + " with " + WithArticle(x) + " showing.";
        if (play != "D") {
            if (StrongUpCard(up)) {
                why =
                    "The Dealer has a Strong card so hitting will increase your chance of "
                    "winning the hand.";
            }
        } else if (t == 11) {
            why = elevenText;
        } else if (t == 10) {
            why = tenText;
        }
    } else if (right == "D") {
        first = "You must Double Down on a Hard " + n + " with " + WithArticle(x) + " showing.";
        if (UpCardIn(up, 2, 3)) {
            why =
                "The Dealer has a fair chance of busting and you could double your winnings by "
                "Doubling Down.";
        } else if (UpCardIn(up, 4, 6)) {
            why =
                "The Dealer has a good chance of busting and you could double your winnings by "
                "Doubling Down.";
        }
        if (t == 11)
            why += std::string(" ") + elevenText;
        else if (t == 10)
            why += std::string(" ") + tenText;
    } else if (right == "R") {
        first = "You must Surrender on a Hard " + n + " with " + WithArticle(x) + " showing.";
        why =
            "You have little chance of winning the hand so you might as well take advantage of "
            "this House Rule.";
    }
    return first + " " + why;
}

}  // namespace

// The view holds references to the three tables, so it stays good only while the tables it refers
// to live.
StrategyCellsView CellsOf(const Game& game) {
    return {game.Strategy().HardTable(), game.Strategy().SoftTable(), game.Strategy().PairTable()};
}

// Every ace counts 1: Ace, 6 gives 7.
int HardTotalOf(const std::vector<JudgedCard>& hand) {
    int total = 0;
    for (const JudgedCard& card : hand)
        total += card.Value;
    return total;
}

// The 10 is added once however many aces there are. Ace, Ace, 9 has a hard total of 11 and a soft
// total of 21, and Ace, 9, 5 gives 25, which is over 21, so callers must check the result against
// 21.
int SoftTotalOf(const std::vector<JudgedCard>& hand) {
    const bool hasAce = std::any_of(hand.begin(), hand.end(), IsAce);
    return hasAce ? HardTotalOf(hand) + 10 : 0;
}

// The pair test comes first, so two Aces are a pair of total 1, not a soft 12. Jack and King form
// a pair of total 10 with UnlikeTens true only when `splitBase` is 1; otherwise they fall through
// to hard 20. Ace, 6 is soft 17, and Ace, 6, 9 (soft 26) is hard 16.
HandClass ClassifyHand(const std::vector<JudgedCard>& hand, int splitBase) {
    HandClass result;
    const bool hasAce = std::any_of(hand.begin(), hand.end(), IsAce);
    if (hand.size() == 2 && hand[0].Value == hand[1].Value) {
        const bool sameName = hand[0].Name == hand[1].Name;
        if (sameName || splitBase == 1) {
            result.Branch = HandBranch::Pair;
            result.Total = hand[0].Value;
            result.UnlikeTens = !sameName;
            return result;
        }
    }
    const int soft = SoftTotalOf(hand);
    if (hasAce && soft <= 21) {
        result.Branch = HandBranch::Soft;
        result.Total = soft;
        return result;
    }
    result.Branch = HandBranch::Hard;
    result.Total = HardTotalOf(hand);
    return result;
}

RightCode FindRightCode(const HandClass& hand, int upCardValue, const StrategyCellsView& cells) {
    const int column = UpCardColumn(upCardValue);
    RightCode right;
    switch (hand.Branch) {
        case HandBranch::Soft:
            // Any ace gives a soft total of at least 11, so only a lone ace reaches 11 or less; it
            // is hit without reading the table.
            right.Code =
                hand.Total <= 11 ? std::string("H") : Cell(cells.Soft, SoftRow(hand.Total), column);
            break;
        case HandBranch::Pair:
            right.Code = Cell(cells.Pairs, PairRow(hand.Total), column);
            break;
        case HandBranch::Hard: {
            // Letters are moved in as strings: GCC 12 at -O3 warns falsely on assigning them.
            const int t = hand.Total;
            // Totals of 22 and more have no row and are given stand, with no preset.
            if (t >= 22) {
                right.Code = std::string("S");
            } else if (t >= 18) {
                right.Code = std::string("S");
                right.Preset = "You should always stand on a Hard 18 to 21.";
            } else if (t >= 8) {
                right.Code = Cell(cells.Hard, HardRow(t), column);
                // The "Always Stand" preset for 17 appears only when all ten columns of the hard
                // table's row 1 say "S".
                if (t == 17) {
                    bool allStand = true;
                    for (int c = 1; c <= 10; ++c)
                        allStand = allStand && Cell(cells.Hard, 1, c) == "S";
                    if (allStand)
                        right.Preset = "Always Stand on a Hard 17 to 21.";
                }
            } else {
                // Totals below 8 have no row and are hit. Their preset appears only when no cell
                // of rows 7 to 10 says "S".
                right.Code = std::string("H");
                bool anyStand = false;
                for (int row = 7; row <= 10; ++row) {
                    for (int c = 1; c <= 10; ++c)
                        anyStand = anyStand || Cell(cells.Hard, row, c) == "S";
                }
                if (!anyStand)
                    right.Preset = "You should never stand on a Hard 11 or Less.";
            }
            break;
        }
    }
    return right;
}

// A split is refused while the chips are less than the bet: a bet of 50 with 40 in front of the
// player cannot be split.
bool PlayPossible(rules::Play play, const PlaySituation& s, const HouseRuleValues& house) {
    // A split puts a second bet down; a double may be made for less, and a surrender costs
    // nothing beyond the bet already down.
    if (play == rules::Play::Split && s.PlayerChips < s.Bet)
        return false;
    // The deck count decides no play.
    return rules::MayPlay(RulesForTable(house, 1), ViewOf(s), play);
}

// An unparsed code counts as Stand, which the rules always allow.
bool PlayPossible(const std::string& code, const PlaySituation& s, const HouseRuleValues& rules) {
    return PlayPossible(FirstPlayOf(code), s, rules);
}

// A double resolves in any branch and a split only in the pair branch. Other surrender codes
// resolve outside the soft branch. Stand and hit codes, and those left unresolved, come back
// exactly as given. The one `possible` flag is passed as all three of Resolve's flags.
std::string ResolveCode(HandBranch branch, const std::string& code, bool possible) {
    const std::optional<rules::Code> parsed = rules::ParseCode(code);
    if (!parsed)
        return code;
    // A double is resolved in every table, a split in the pair table, a surrender but in the
    // soft table; "Rp" only where its surrender can be made.
    bool resolved = false;
    switch (rules::FirstPlay(*parsed)) {
        case rules::Play::Double:
            resolved = true;
            break;
        case rules::Play::Split:
            resolved = branch == HandBranch::Pair;
            break;
        case rules::Play::Surrender:
            resolved = *parsed == rules::Code::Rp ? branch == HandBranch::Pair && possible
                                                  : branch != HandBranch::Soft;
            break;
        case rules::Play::Stand:
        case rules::Play::Hit:
            break;
    }
    if (!resolved)
        return code;
    return rules::PlayLetter(*rules::Resolve(*parsed, possible, possible, possible));
}

// No pair branch here, and the default branch is hard: Ace, Ace is soft 12 and 8, 8 is hard 16.
HandClass AsTotal(const std::vector<JudgedCard>& hand) {
    HandClass total;
    const int soft = SoftTotalOf(hand);
    if (soft != 0 && soft <= 21) {
        total.Branch = HandBranch::Soft;
        total.Total = soft;
    } else {
        total.Total = HardTotalOf(hand);
    }
    return total;
}

StrategyPlay PlayByStrategy(const HandClass& hand, const PlaySituation& situation,
                            const HouseRuleValues& rules, const StrategyCellsView& cells,
                            bool surrenderOffered) {
    const int up = situation.UpCard.Value;
    // With `surrenderOffered` false a surrender code counts as impossible, so it resolves as it
    // would under rules without surrender.
    const auto possible = [&](const std::string& code) {
        return (surrenderOffered || !IsSurrenderCode(code)) && PlayPossible(code, situation, rules);
    };
    const RightCode code = FindRightCode(hand, up, cells);
    StrategyPlay result;
    result.Preset = code.Preset;
    result.CodePossible = possible(code.Code);
    // Every hand but an unplayable pair "Rp" takes its resolved cell directly.
    if (hand.Branch != HandBranch::Pair || code.Code != "Rp" || result.CodePossible) {
        result.Play = ResolveCode(hand.Branch, code.Code, result.CodePossible);
        return result;
    }
    // "Rp" where surrender cannot be made: split, and where the pair may not be split either,
    // play it as the total it makes, as any other hand of that total is played.
    if (PlayPossible("Ph", situation, rules)) {
        result.CodePossible = true;
        result.Play = std::string("P");  // moved in: GCC 12 at -O3 warns falsely on a literal
        return result;
    }
    // The fallback reads the total's own cell, but the preset and CodePossible kept in the result
    // are still the pair cell's.
    const HandClass total = AsTotal(situation.Hand);
    const RightCode totalCode = FindRightCode(total, up, cells);
    result.Play = ResolveCode(total.Branch, totalCode.Code, possible(totalCode.Code));
    return result;
}

std::string WithArticle(const std::string& cardName) {
    // Said aloud, "eight" and the ace's name begin with a vowel.
    const bool vowel = cardName == "Ace" || cardName == "8";
    return (vowel ? "an " : "a ") + cardName;
}

std::string PlayVerb(const std::string& letter) {
    if (letter == "S")
        return "Stood";
    if (letter == "H")
        return "Hit";
    if (letter == "D")
        return "Doubled";
    if (letter == "P")
        return "Split";
    if (letter == "R")
        return "Surrendered";
    // Any other letter gives empty, which leaves the log line's verb blank.
    return {};
}

// Each card name is followed by a space before " vs". For example, 10, 6 against a 7, hit when
// stand was right, gives "Player 10 6  vs Dealer's 7     You Hit when you should have Stood."
// followed by CR LF.
std::string ErrorLogLine(const std::vector<JudgedCard>& hand, const JudgedCard& upCard,
                         const std::string& play, const std::string& rightPlay) {
    std::string line = "Player ";
    for (const JudgedCard& card : hand) {
        line += card.Name;
        line += " ";
    }
    line += " vs Dealer's ";
    line += upCard.Name;
    line += "     You ";
    line += PlayVerb(play);
    line += " when you should have ";
    line += PlayVerb(rightPlay);
    line += ".";
    line += CrLf;
    return line;
}

std::string AdviceText(const HandClass& hand, const PlaySituation& situation,
                       const StrategyCellsView& cells, const std::string& play,
                       const std::string& rightPlay, const std::string& preset, bool codePossible,
                       CheckFor checker) {
    // The preset reaches only the hard branch's text; the cells, `codePossible` and `checker`
    // reach only the pair's.
    switch (hand.Branch) {
        case HandBranch::Soft:
            return SoftAdvice(hand, situation, play, rightPlay);
        case HandBranch::Pair:
            return PairAdvice(hand, situation, cells, play, rightPlay, codePossible, checker);
        case HandBranch::Hard:
            break;
    }
    return HardAdvice(hand, situation, play, rightPlay, preset);
}

PlayVerdict JudgePlay(const std::string& play, const PlaySituation& situation,
                      const HouseRuleValues& rules, const StrategyCellsView& cells,
                      bool loggingMode, CheckFor checker) {
    // Accepted starts true, so a right play, or a cell naming no play of its branch, passes with
    // no message or log line.
    PlayVerdict verdict;
    const HandClass hand = ClassifyHand(situation.Hand, rules.SplitBase);
    // Surrender is taken as offered here, by PlayByStrategy's default.
    const StrategyPlay right = PlayByStrategy(hand, situation, rules, cells);
    verdict.CodePossible = right.CodePossible;
    verdict.RightPlay = right.Play;
    // A cell that names no play of its branch (an odd text in the file) gives no advice.
    if (verdict.RightPlay == play || !BranchPlay(hand.Branch, verdict.RightPlay))
        return verdict;

    if (loggingMode) {
        // The table lets a logged play go ahead where it can be made; a drill hand stays until
        // it is answered right.
        verdict.Accepted = checker == CheckFor::Table && verdict.CodePossible;
        verdict.LogLine = ErrorLogLine(situation.Hand, situation.UpCard, play, verdict.RightPlay);
        return verdict;
    }
    // A hard hand of three or more cards whose right play is a double returns here still accepted,
    // with no message.
    if (hand.Branch == HandBranch::Hard && verdict.RightPlay == "D" && situation.Hand.size() != 2)
        return verdict;
    // Every other wrong play is stopped and explained.
    verdict.Accepted = false;
    verdict.Message = AdviceText(hand, situation, cells, play, verdict.RightPlay, right.Preset,
                                 verdict.CodePossible, checker);
    return verdict;
}

}  // namespace dravik
