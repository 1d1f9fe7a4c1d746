/*
 * Tests the basic-strategy play checker against the shipped single-deck tables. Judge copies those
 * tables, overwrites the cells a case lists, applies the case's rule change on top of BaseRules
 * and asks JudgePlay about one play, so each case sees only its own changes. Parameterized suites
 * cover the explained verdicts and PlayPossible under each house rule that can stop a play. Plain
 * tests cover logging, play verbs, hand classification and how ResolveCode turns a two-letter cell
 * code into a play for each hand branch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Game.h"
#include "support/JudgedCards.h"
#include "training/PlayCheck.h"
#include "training/StrategyTables.h"

namespace dravik::test {
namespace {

// The single-deck strategy as shipped, which the cases read unless they change a cell.
const StrategyFileCells& SingleDeck() {
    // Read once on first use; Judge takes a copy, so the cell changes of one case never reach
    // another.
    static const StrategyFileCells cells =
        ReadStrategyFile(std::string(DRAVIK_SHIPPED_DATA) + "/Single Deck.DVS");
    return cells;
}

// One overwritten strategy cell. Table picks the hard, soft or pair table, Index comes from
// CellIndex for that table, and Code may be any string, including ones the checker cannot play.
struct CellChange {
    StrategyKind Table;
    int Index;
    const char* Code;
};

// NoRules keeps BaseRules as they are; LateSurrender sets Surrender to 2, under which PlayPossible
// allows a two-card surrender on the first hand.
void NoRules(HouseRuleValues&) {}
void LateSurrender(HouseRuleValues& r) {
    r.Surrender = 2;
}

// The cases read column 10 for an Ace, 9 for a King, 8 for a 9 and 5 for a 6, so this cell is the
// pair of 8's against an Ace.
const CellChange EightsRpAgainstAnAce = {StrategyKind::Pairs, CellIndex(PairRow(8), 10), "Rp"};

// One decision: the hand against the up card under the rules, the play, and what the player is
// told. `Message` empty: the play goes ahead without a word.
struct CheckCase {
    const char* Name;
    const char* Hand;
    const char* Up;
    // A single play letter; Judge turns it into a one-character string for JudgePlay.
    char Play;
    bool Accepted;
    const char* Message;
    // Defaults give the base rules, the shipped cells, and the first of one hand, so no split has
    // been made.
    std::function<void(HouseRuleValues&)> Rules = NoRules;
    std::vector<CellChange> Changes = {};
    int HandCount = 1;
    int CurrentHand = 1;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.Name;
}

// The house rules of the single-deck strategy: double any two cards, double after a split,
// no surrender, one split.
HouseRuleValues BaseRules() {
    // With SplitBase 2, a K,Q is judged as a hard 20 and the pair table is not read, as
    // UnlikeTensByIndexNeedNoTable shows; with 1 the same hand goes down the pair branch.
    HouseRuleValues rules;
    rules.DoubleDown = 1;
    rules.DoubleDownAfterSplit = 1;
    rules.DoubleDownSoft = 1;
    rules.DoubleDownAnyNumber = 0;
    rules.NumSplits = 1;
    rules.SplitBase = 2;
    rules.Surrender = 1;
    rules.ResplitAces = 0;
    return rules;
}

// Rules are applied after BaseRules, so a case lists only what differs. Any Table other than Hard
// or Soft selects Pairs.
PlayVerdict Judge(const CheckCase& c, bool logging) {
    StrategyFileCells cells = SingleDeck();
    for (const CellChange& change : c.Changes) {
        StrategyCells& table = change.Table == StrategyKind::Hard   ? cells.Hard
                               : change.Table == StrategyKind::Soft ? cells.Soft
                                                                    : cells.Pairs;
        // Index must be one CellIndex gives for the chosen table; only the local copy is changed.
        table[static_cast<std::size_t>(change.Index)] = change.Code;
    }
    HouseRuleValues rules = BaseRules();
    c.Rules(rules);
    PlaySituation situation;
    situation.Hand = Cards(c.Hand);
    situation.UpCard = Card(c.Up);
    situation.HandCount = c.HandCount;
    situation.CurrentHand = c.CurrentHand;
    situation.Bet = 10;
    // 100 chips cover the 10 bet, so money does not stop a double or split in these cases.
    situation.PlayerChips = 100;
    return JudgePlay(std::string(1, c.Play), situation, rules,
                     {cells.Hard, cells.Soft, cells.Pairs}, logging);
}

// Hard messages follow the verdict with the reason after spaces, while soft and most pair messages
// put it after \r\n. Without a reason, a soft or pair message still ends in \r\n and a hard one in
// a space. A code the hand's branch cannot play lets any play go ahead silently. Examples are Rh
// or zz in the soft table, Split in the pair or hard table, and Rp in the hard table.
const std::vector<CheckCase> Explained = {
    // Soft hands
    {"SoftStandDoubledAgainstABustCard", "A,7", "2", 'D', false,
     "You must Stand on a Soft 18 with a 2 showing.\r\nEven though the dealer has a Bust card, "
     "you have a good hand and taking another card could mess it up."},
    {"SoftHitAgainstAFairCard", "A,2", "3", 'S', false,
     "You must Hit on a Soft 13 with a 3 showing.\r\nThe Dealer has a fair chance of busting and "
     "your hand can't be hurt by taking another card."},
    {"SoftDoubleStoodOn", "A,7", "6", 'S', false,
     "You must Double Down on a Soft 18 with a 6 showing.\r\nThe Dealer has a good chance of "
     "busting and your hand can't be hurt by taking another card."},
    {"SoftHitAgainstAStrongCardHasNoWhy", "A,6", "9", 'S', false,
     "You must Hit on a Soft 17 with a 9 showing.\r\n"},
    {"SoftDoubleRightPlayed", "A,7", "6", 'D', true, ""},
    {"ThreeCardSoft18CannotDoubleSoStands", "A,2,5", "4", 'S', true, ""},
    {"ThreeCardSoft18HitIsWrong", "A,2,5", "4", 'H', false,
     "You must Stand on a Soft 18 with a 4 showing.\r\n"},
    {"ThreeCardSoft17IsReadFromTheSoftTable", "A,2,4", "2", 'S', false,
     "You must Hit on a Soft 17 with a 2 showing.\r\nThe Dealer has a fair chance of busting and "
     "your hand can't be hurt by taking another card."},
    {"SoftCellWithoutASoftPlayAcceptsAnyPlay",
     "A,6",
     "9",
     'S',
     true,
     "",
     NoRules,
     {{StrategyKind::Soft, CellIndex(SoftRow(17), 8), "Rh"}}},
    {"SoftCellOfGarbageAcceptsAnyPlay",
     "A,6",
     "9",
     'S',
     true,
     "",
     NoRules,
     {{StrategyKind::Soft, CellIndex(SoftRow(17), 8), "zz"}}},
    // Pairs
    {"AcesAlwaysSplit", "A,A", "10", 'H', false,
     "You must Split a Pair of Ace's with a 10 showing.\r\nYou should Always split a pair of Aces "
     "regardless of what the dealer is showing."},
    {"AcesThatMayNotBeResplit",
     "A,A",
     "6",
     'S',
     false,
     "You must Hit a Pair of Ace's with a 6 showing.\r\nYou'd normally split this pair of Aces "
     "regardless of what the dealer is showing.",
     NoRules,
     {},
     2,
     2},
    {"EightsAlwaysSplit", "8,8", "K", 'S', false,
     "You must Split a Pair of 8's with a King showing.\r\nYou should Always split a pair of 8's "
     "regardless of what the dealer is showing."},
    {"EightsThatMayNotBeSplitAgainstTenHit",
     "8,8",
     "10",
     'S',
     false,
     "You must Hit a Pair of 8's with a 10 showing.\r\nYou'd normally split this pair of 8's "
     "regardless of what the dealer is showing.",
     NoRules,
     {},
     2,
     1},
    {"EightsThatMayNotBeSplitAgainstFiveStand",
     "8,8",
     "5",
     'H',
     false,
     "You must Stand on a Pair of 8's with a 5 showing.\r\nYou'd normally split this pair of 8's "
     "regardless of what the dealer is showing.",
     NoRules,
     {},
     2,
     1},
    {"FivesDoubledAgainstATen", "5,5", "K", 'D', false,
     "You must Hit a Pair of 5's with a King showing.\r\nYou should Double Down a pair of fives on "
     "everything but a 10 or Ace."},
    {"FivesSplit", "5,5", "6", 'P', false,
     "You must Double Down on a Pair of 5's with a 6 showing.\r\nYou should never split a pair of "
     "5's because a Hard Total of 10 is a better bet.\r\n"},
    {"TensSplit", "K,K", "6", 'P', false,
     "You must Stand on a Pair of King's with a 6 showing.\r\nYou should never split a pair of "
     "10's or Face Cards because a Hard Total of 20 is better."},
    {"UnlikeTensByValueAreAHard20", "K,Q", "9", 'P', false,
     "You must Stand on a hard 20 with a 9 showing.\r\nYou should never split a pair of 10's or "
     "Face Cards because a Hard Total of 20 is better.",
     [](HouseRuleValues& r) { r.SplitBase = 1; }},
    {"UnlikeTensByIndexNeedNoTable",
     "K,Q",
     "9",
     'H',
     false,
     "You must stand on a Hard 20 with a 9 showing. You should always stand on a Hard 18 to 21.",
     NoRules,
     {{StrategyKind::Pairs, CellIndex(PairRow(10), 8), "H"}}},
    {"DefensiveSplit", "9,9", "9", 'S', false,
     "You must Split a Pair of 9's with a 9 showing.\r\nThe Dealer has a Strong Card so Splitting "
     "this pair could help minimize your losses.  This is known as Defensive Splitting."},
    {"OffensiveSplitAgainstAFairCard", "2,2", "3", 'H', false,
     "You must Split a Pair of 2's with a 3 showing.\r\nThe Dealer has a fair chance of busting so "
     "splitting this pair could double your winnings. This is known as Offensive Splitting."},
    {"OffensiveSplitAgainstAGoodCard", "6,6", "5", 'S', false,
     "You must Split a Pair of 6's with a 5 showing.\r\nThe Dealer has a good chance of busting so "
     "splitting this pair could double your winnings. This is known as Offensive Splitting."},
    {"PairHitWithoutWhy", "4,4", "9", 'P', false,
     "You must Hit a Pair of 4's with a 9 showing.\r\n"},
    {"SevensThatMayNotBeSplitStand",
     "7,7",
     "3",
     'H',
     false,
     "You must Stand on a Pair of 7's with a 3 showing.\r\n",
     NoRules,
     {},
     2,
     1},
    {"PairCellWithoutAPairPlayAcceptsAnyPlay",
     "9,9",
     "9",
     'S',
     true,
     "",
     NoRules,
     {{StrategyKind::Pairs, CellIndex(PairRow(9), 8), "Split"}}},
    {"PairSurrenderCellSurrenders",
     "8,8",
     "A",
     'P',
     false,
     "You must Surrender a Pair of 8's with an Ace showing.\r\nYou have little chance of winning "
     "the hand so you might as well take advantage of this House Rule.",
     [](HouseRuleValues& r) { r.Surrender = 2; },
     {{StrategyKind::Pairs, CellIndex(PairRow(8), 10), "Rh"}}},
    {"PairSurrenderCellSurrenderedGoesAhead",
     "8,8",
     "A",
     'R',
     true,
     "",
     [](HouseRuleValues& r) { r.Surrender = 2; },
     {{StrategyKind::Pairs, CellIndex(PairRow(8), 10), "Rh"}}},
    {"PairSurrenderCellWithoutSurrenderHits",
     "9,9",
     "9",
     'S',
     false,
     "You must Hit a Pair of 9's with a 9 showing.\r\n",
     NoRules,
     {{StrategyKind::Pairs, CellIndex(PairRow(9), 8), "Rh"}}},
    // "an 8", "an Ace": the article as the card's name is said.
    {"SoftAgainstAnEight", "A,6", "8", 'S', false,
     "You must Hit on a Soft 17 with an 8 showing.\r\n"},
    {"PairAgainstAnEight", "9,9", "8", 'S', false,
     "You must Split a Pair of 9's with an 8 showing.\r\nThe Dealer has a Strong Card so "
     "Splitting this pair could help minimize your losses.  This is known as Defensive "
     "Splitting."},
    {"HardAgainstAnEight", "10,6", "8", 'S', false,
     "You must hit on a Hard 16 with an 8 showing. The Dealer has a Strong card so hitting will "
     "increase your chance of winning the hand."},
    {"HardAgainstAnAce", "10,2", "A", 'S', false,
     "You must hit on a Hard 12 with an Ace showing. The Dealer has a Strong card so hitting "
     "will increase your chance of winning the hand."},
    {"PairSurrenderCellAfterASplitStands",
     "8,8",
     "A",
     'P',
     false,
     "You must Stand on a Pair of 8's with an Ace showing.\r\n",
     [](HouseRuleValues& r) {
         // Second of two hands, with three splits allowed. Surrender cannot follow a split and Rs
         // holds no split, so the pair stands; no reason is given.
         r.Surrender = 2;
         r.NumSplits = 3;
     },
     {{StrategyKind::Pairs, CellIndex(PairRow(8), 10), "Rs"}},
     2,
     2},
    // "Rp": surrender where it may be made, else split, else the pair plays as its total.
    {"RpSurrenders",
     "8,8",
     "A",
     'P',
     false,
     "You must Surrender a Pair of 8's with an Ace showing.\r\nYou have little chance of winning "
     "the hand so you might as well take advantage of this House Rule.",
     LateSurrender,
     {EightsRpAgainstAnAce}},
    {"RpSurrenderedGoesAhead", "8,8", "A", 'R', true, "", LateSurrender, {EightsRpAgainstAnAce}},
    {"RpAfterASplitIsSplitAgain",
     "8,8",
     "A",
     'H',
     false,
     "You must Split a Pair of 8's with an Ace showing.\r\n",
     [](HouseRuleValues& r) {
         // Second of two hands. Surrender cannot follow a split, but two hands stay within
         // NumSplits 3, so Rp falls to a split and the hit is refused.
         r.Surrender = 2;
         r.NumSplits = 3;
     },
     {EightsRpAgainstAnAce},
     2,
     2},
    {"RpAfterASplitSplitGoesAhead",
     "8,8",
     "A",
     'P',
     true,
     "",
     [](HouseRuleValues& r) {
         // Same situation as the case above; the split it calls for is accepted without a message.
         r.Surrender = 2;
         r.NumSplits = 3;
     },
     {EightsRpAgainstAnAce},
     2,
     2},
    {"RpWithoutSurrenderIsSplit",
     "8,8",
     "A",
     'R',
     false,
     "You must Split a Pair of 8's with an Ace showing.\r\n",
     NoRules,
     {EightsRpAgainstAnAce}},
    {"RpThatMayNotSplitPlaysTheHardTotalsCell",
     "8,8",
     "A",
     'H',
     false,
     "You must Stand on a Pair of 8's with an Ace showing.\r\n",
     NoRules,
     {EightsRpAgainstAnAce, {StrategyKind::Hard, CellIndex(HardRow(16), 10), "S"}},
     2,
     1},
    {"RpThatMayNotSplitResolvesTheTotalsSurrenderCode",
     "8,8",
     "A",
     'S',
     false,
     "You must Hit a Pair of 8's with an Ace showing.\r\n",
     [](HouseRuleValues& r) {
         // Four hands exceed NumSplits 3, so no split is left, and surrender cannot follow a
         // split. Rp then plays the hard 16 cell, whose Rh also cannot surrender and resolves to a
         // hit, so standing is refused.
         r.Surrender = 2;
         r.NumSplits = 3;
     },
     {EightsRpAgainstAnAce, {StrategyKind::Hard, CellIndex(HardRow(16), 10), "Rh"}},
     4,
     4},
    {"RpAcesThatMayNotSplitPlayTheSoftAARow",
     "A,A",
     "6",
     'H',
     false,
     "You must Double Down on a Pair of Ace's with a 6 showing.\r\n",
     [](HouseRuleValues& r) { r.NumSplits = 0; },
     {{StrategyKind::Pairs, CellIndex(PairRow(1), 5), "Rp"},
      {StrategyKind::Soft, CellIndex(SoftRow(12), 5), "Dh"}}},
    {"RpOfTwentyThatMayNotSplitStands",
     "10,10",
     "A",
     'H',
     false,
     "You must Stand on a Pair of 10's with an Ace showing.\r\n",
     [](HouseRuleValues& r) { r.NumSplits = 0; },
     {{StrategyKind::Pairs, CellIndex(PairRow(10), 10), "Rp"}}},
    {"RpInTheHardTableAcceptsAnyPlay",
     "10,6",
     "A",
     'D',
     true,
     "",
     LateSurrender,
     {{StrategyKind::Hard, CellIndex(HardRow(16), 10), "Rp"}}},
    // Hard hands
    {"SurrenderSixteenAgainstAKing",
     "10,6",
     "K",
     'S',
     false,
     "You must Surrender on a Hard 16 with a King showing. You have little chance of winning the "
     "hand so you might as well take advantage of this House Rule.",
     [](HouseRuleValues& r) { r.Surrender = 2; },
     {{StrategyKind::Hard, CellIndex(HardRow(16), 9), "Rh"}}},
    {"SurrenderOrStandCellSurrenders",
     "10,6",
     "K",
     'S',
     false,
     "You must Surrender on a Hard 16 with a King showing. You have little chance of winning the "
     "hand so you might as well take advantage of this House Rule.",
     [](HouseRuleValues& r) { r.Surrender = 2; },
     {{StrategyKind::Hard, CellIndex(HardRow(16), 9), "Rs"}}},
    {"SurrenderAfterASplitHits",
     "10,6",
     "K",
     'S',
     false,
     "You must hit on a Hard 16 with a King showing. The Dealer has a Strong card so hitting will "
     "increase your chance of winning the hand.",
     [](HouseRuleValues& r) { r.Surrender = 2; },
     {{StrategyKind::Hard, CellIndex(HardRow(16), 9), "Rh"}},
     2,
     1},
    {"StandTwelveAgainstAFour", "10,2", "4", 'H', false,
     "You must stand on a Hard 12 with a 4 showing.  The Dealer has a good chance of busting and "
     "you might bust if you take another card."},
    {"StandThirteenAgainstAThree", "10,3", "3", 'H', false,
     "You must stand on a Hard 13 with a 3 showing.  The Dealer has a fair chance of busting and "
     "you might bust if you take another card."},
    {"StandSeventeen", "10,7", "10", 'H', false,
     "You must stand on a Hard 17 with a 10 showing. Always Stand on a Hard 17 to 21."},
    {"SeventeenRowNotAllStand",
     "10,7",
     "10",
     'H',
     false,
     "You must stand on a Hard 17 with a 10 showing. ",
     NoRules,
     {{StrategyKind::Hard, CellIndex(1, 10), "Rs"}}},
    {"StandNineteen", "10,9", "5", 'H', false,
     "You must stand on a Hard 19 with a 5 showing. You should always stand on a Hard 18 to 21. "
     "The Dealer has a good chance of busting and you might bust if you take another card."},
    {"AceSixNineIsAHardSixteen", "A,6,9", "10", 'S', false,
     "You must hit on a Hard 16 with a 10 showing. The Dealer has a Strong card so hitting will "
     "increase your chance of winning the hand."},
    {"HitTwelveAgainstATwo", "10,2", "2", 'S', false,
     "You must hit on a Hard 12 with a 2 showing. "},
    {"HitElevenAfterDoublingAgainstAnAce",
     "6,5",
     "A",
     'D',
     false,
     "You must hit on a Hard 11 with an Ace showing. You usually Double Down on a Hard 11 unless "
     "the Dealer is showing an Ace.",
     NoRules,
     {{StrategyKind::Hard, CellIndex(HardRow(11), 10), "H"}}},
    {"HitTenAfterDoublingAgainstATen", "6,4", "Q", 'D', false,
     "You must hit on a Hard 10 with a Queen showing. You usually Double Down on a Hard 10 unless "
     "the Dealer is showing a 10 or Ace."},
    {"HitNineAfterDoublingAgainstASeven", "5,4", "7", 'D', false,
     "You must hit on a Hard 9 with a 7 showing. "},
    {"DoubleElevenAgainstAThree", "6,5", "3", 'H', false,
     "You must Double Down on a Hard 11 with a 3 showing. The Dealer has a fair chance of busting "
     "and you could double your winnings by Doubling Down. You usually Double Down on a Hard 11 "
     "unless the Dealer is showing an Ace."},
    {"DoubleNineAgainstAFive", "5,4", "5", 'S', false,
     "You must Double Down on a Hard 9 with a 5 showing. The Dealer has a good chance of busting "
     "and you could double your winnings by Doubling Down."},
    {"DoubleTenAgainstAnEight", "6,4", "8", 'H', false,
     "You must Double Down on a Hard 10 with an 8 showing.  You usually Double Down on a Hard 10 "
     "unless the Dealer is showing a 10 or Ace."},
    {"DoubleOnTenOrElevenStillDoublesEleven", "6,5", "10", 'H', false,
     "You must Double Down on a Hard 11 with a 10 showing.  You usually Double Down on a Hard 11 "
     "unless the Dealer is showing an Ace.",
     [](HouseRuleValues& r) { r.DoubleDown = 3; }},
    {"DoubleOnTenOrElevenHitsNine", "5,4", "5", 'H', true, "",
     [](HouseRuleValues& r) { r.DoubleDown = 3; }},
    {"ThreeCardElevenHitsWhenOnlyTwoCardsDouble", "2,4,5", "6", 'H', true, ""},
    {"ThreeCardDoubleMissedIsNotExplained", "2,4,5", "6", 'H', true, "",
     [](HouseRuleValues& r) { r.DoubleDownAnyNumber = 1; }},
    {"SixAgainstANineNeverStand", "4,2", "9", 'S', false,
     "You must hit on a Hard 6 with a 9 showing. The Dealer has a Strong card so hitting will "
     "increase your chance of winning the hand."},
    {"SixAgainstAFiveNeverStand", "4,2", "5", 'S', false,
     "You must hit on a Hard 6 with a 5 showing. You should never stand on a Hard 11 or Less."},
    {"SixWhenTheTableStandsALowTotal",
     "4,2",
     "5",
     'S',
     false,
     "You must hit on a Hard 6 with a 5 showing. ",
     NoRules,
     {{StrategyKind::Hard, CellIndex(HardRow(9), 1), "S"}}},
    {"HardCellOfGarbageAcceptsAnyPlay",
     "10,5",
     "10",
     'S',
     true,
     "",
     NoRules,
     {{StrategyKind::Hard, CellIndex(HardRow(15), 9), "Split"}}},
    {"RightPlayGoesAhead", "10,5", "10", 'H', true, ""},
};

class Explaining : public ::testing::TestWithParam<CheckCase> {};

// Logging is off, so every case also expects an empty log line.
TEST_P(Explaining, TellsTheRightPlay) {
    const CheckCase& c = GetParam();
    const PlayVerdict verdict = Judge(c, false);
    EXPECT_EQ(verdict.Accepted, c.Accepted);
    EXPECT_EQ(verdict.Message, c.Message);
    EXPECT_EQ(verdict.LogLine, "");
}

// Names instances by Name, which must be unique and valid as a gtest name.
INSTANTIATE_TEST_SUITE_P(PlayCheck, Explaining, ::testing::ValuesIn(Explained),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(PlayCheck, LoggingLetsAWrongPlayGoAheadAndWritesOneLine) {
    // Judge reads neither Name, Accepted nor Message. With logging on, standing on 16 against a
    // King goes ahead, RightPlay gives the cell's hit, and only the log line records the mistake.
    const PlayVerdict verdict = Judge({"", "10,6", "K", 'S', true, ""}, true);
    EXPECT_TRUE(verdict.Accepted);
    EXPECT_EQ(verdict.RightPlay, "H");
    EXPECT_EQ(verdict.Message, "");
    EXPECT_EQ(verdict.LogLine,
              "Player 10 6  vs Dealer's King     You Stood when you should have Hit.\r\n");
}

TEST(PlayCheck, LoggingRefusesSilentlyWhenTheCellsPlayWasNotPossible) {
    // Hard 11 of three cards: "Dh" cannot double, so the right play is a hit.
    const PlayVerdict verdict = Judge({"", "2,4,5", "5", 'S', true, ""}, true);
    // CodePossible false reports that the cell's first play could not be made. The wrong play is
    // then refused even while logging, with no message but with the log line.
    EXPECT_FALSE(verdict.Accepted);
    EXPECT_FALSE(verdict.CodePossible);
    EXPECT_EQ(verdict.Message, "");
    EXPECT_EQ(verdict.LogLine,
              "Player 2 4 5  vs Dealer's 5     You Stood when you should have Hit.\r\n");
}

TEST(PlayCheck, LoggingARightPlayWritesNothing) {
    // Hitting 16 against a King is the cell's play, so nothing is logged.
    const PlayVerdict verdict = Judge({"", "10,6", "K", 'H', true, ""}, true);
    EXPECT_TRUE(verdict.Accepted);
    EXPECT_EQ(verdict.LogLine, "");
}

TEST(PlayCheck, VerbsOfThePlays) {
    // Single-letter plays have past-tense verbs; a two-letter cell code has none.
    EXPECT_EQ(PlayVerb("S"), "Stood");
    EXPECT_EQ(PlayVerb("H"), "Hit");
    EXPECT_EQ(PlayVerb("D"), "Doubled");
    EXPECT_EQ(PlayVerb("P"), "Split");
    EXPECT_EQ(PlayVerb("R"), "Surrendered");
    EXPECT_EQ(PlayVerb("Ph"), "");
    // Cards are written by name, Ace and Queen in full, separated by single spaces.
    EXPECT_EQ(ErrorLogLine(Cards("A,A"), Card("Q"), "H", "P"),
              "Player Ace Ace  vs Dealer's Queen     You Hit when you should have Split.\r\n");
}

TEST(PlayCheck, ClassifiesPairsSoftAndHardHands) {
    // The second argument takes SplitBase values. Two Aces are a pair under both values, but K,Q
    // is a pair only under 1, where it has UnlikeTens set and Total 10, the card's value rather
    // than 20.
    EXPECT_EQ(ClassifyHand(Cards("A,A"), 2).Branch, HandBranch::Pair);
    EXPECT_EQ(ClassifyHand(Cards("A,A"), 1).Branch, HandBranch::Pair);
    EXPECT_EQ(ClassifyHand(Cards("K,Q"), 2).Branch, HandBranch::Hard);
    const HandClass tens = ClassifyHand(Cards("K,Q"), 1);
    EXPECT_EQ(tens.Branch, HandBranch::Pair);
    EXPECT_TRUE(tens.UnlikeTens);
    EXPECT_EQ(tens.Total, 10);
    // A,2,4 is a soft 17; A,6,9 cannot count the Ace as eleven without going over 21, so it is a
    // hard 16; three 8's are no pair.
    EXPECT_EQ(ClassifyHand(Cards("A,2,4"), 2).Branch, HandBranch::Soft);
    EXPECT_EQ(ClassifyHand(Cards("A,2,4"), 2).Total, 17);
    const HandClass busted = ClassifyHand(Cards("A,6,9"), 2);
    EXPECT_EQ(busted.Branch, HandBranch::Hard);
    EXPECT_EQ(busted.Total, 16);
    EXPECT_EQ(ClassifyHand(Cards("8,8,8"), 2).Branch, HandBranch::Hard);
}

// Whether the first play of a code can be made: one row per rule that can stop it.
struct PossibleCase {
    const char* Name;
    const char* Code;
    const char* Hand;
    std::function<void(HouseRuleValues&)> Rules;
    int HandCount;
    int CurrentHand;
    // Compared with the fixed bet of 10 to decide whether money allows the play.
    std::int32_t Chips;
    bool Possible;
};

void PrintTo(const PossibleCase& c, std::ostream* os) {
    *os << c.Name;
}

// Traced: DoubleDown 2 refuses a hard 8 but takes A,8, and DoubleDown 3 refuses 9 but takes 10. A
// split needs the 10 bet in chips, so 9 chips stop it, while doubling and surrendering pass with
// no chips. With NumSplits 1, one hand may split and two may not.
const std::vector<PossibleCase> Possibilities = {
    {"DoubleAnyValue", "Dh", "5,3", NoRules, 1, 1, 100, true},
    {"DoubleOnNineToElevenRefusesEight", "Dh", "5,3", [](HouseRuleValues& r) { r.DoubleDown = 2; },
     1, 1, 100, false},
    {"DoubleOnNineToElevenTakesAceEight", "Ds", "A,8", [](HouseRuleValues& r) { r.DoubleDown = 2; },
     1, 1, 100, true},
    {"DoubleOnTenOrElevenRefusesNine", "Dh", "5,4", [](HouseRuleValues& r) { r.DoubleDown = 3; }, 1,
     1, 100, false},
    {"DoubleOnTenOrElevenTakesTen", "Dh", "6,4", [](HouseRuleValues& r) { r.DoubleDown = 3; }, 1, 1,
     100, true},
    {"DoubleOnTwoCardsOnly", "Dh", "2,4,5", NoRules, 1, 1, 100, false},
    {"DoubleOnAnyNumberOfCards", "Dh", "2,4,5",
     [](HouseRuleValues& r) { r.DoubleDownAnyNumber = 1; }, 1, 1, 100, true},
    {"DoubleNotAfterASplit", "Dh", "6,5", [](HouseRuleValues& r) { r.DoubleDownAfterSplit = 0; }, 2,
     1, 100, false},
    {"DoubleNotOnSoftHands", "Ds", "A,7", [](HouseRuleValues& r) { r.DoubleDownSoft = 0; }, 1, 1,
     100, false},
    {"DoubleNeedsNoMoney", "Dh", "6,5", NoRules, 1, 1, 0, true},
    {"SplitAPair", "Ph", "8,8", NoRules, 1, 1, 100, true},
    {"SplitNeedsEqualValues", "Ph", "8,9", NoRules, 1, 1, 100, false},
    {"SplitWhileHandsAreAtMostNumSplits", "Ps", "8,8", NoRules, 1, 1, 100, true},
    {"SplitNoMoreOnceHandsExceedNumSplits", "Ps", "8,8", NoRules, 2, 1, 100, false},
    {"SplitAgainUnderTwoSplits", "Ps", "8,8", [](HouseRuleValues& r) { r.NumSplits = 2; }, 2, 2,
     100, true},
    {"ResplitAcesForbidden", "Ph", "A,A", [](HouseRuleValues& r) { r.NumSplits = 2; }, 2, 2, 100,
     false},
    // Split aces that may not draw get their one card and end the turn: the resplit comes up
    // only where they may draw.
    {"ResplitAcesAllowed", "Ph", "A,A",
     [](HouseRuleValues& r) {
         // ResplitAces together with DrawToSplitAce lets the second ace hand split again; dropping
         // DrawToSplitAce, as the next case does, refuses it.
         r.NumSplits = 2;
         r.ResplitAces = 1;
         r.DrawToSplitAce = 1;
     },
     2, 2, 100, true},
    {"ResplitAcesCountOnlyWhereSplitAcesDraw", "Ph", "A,A",
     [](HouseRuleValues& r) {
         r.NumSplits = 2;
         r.ResplitAces = 1;
     },
     2, 2, 100, false},
    // The first hand of a split of aces is held to the rule as well, as the table holds it.
    {"ResplitAcesForbiddenOnTheFirstHandToo", "Ph", "A,A",
     [](HouseRuleValues& r) {
         // DrawToSplitAce without ResplitAces: the first of two hands is refused just as the
         // second would be.
         r.NumSplits = 2;
         r.DrawToSplitAce = 1;
     },
     2, 1, 100, false},
    {"DoubleRefusedOnASplitAceThatMayNotDraw", "Dh", "A,5",
     [](HouseRuleValues& r) { r.NumSplits = 2; }, 2, 2, 100, false},
    {"SplitNeedsTheBetInChips", "Ph", "8,8", NoRules, 1, 1, 9, false},
    {"SurrenderNever", "Rh", "10,6", NoRules, 1, 1, 100, false},
    {"SurrenderLate", "Rh", "10,6", [](HouseRuleValues& r) { r.Surrender = 2; }, 1, 1, 100, true},
    {"SurrenderNotAfterASplit", "Rs", "10,6", [](HouseRuleValues& r) { r.Surrender = 2; }, 2, 1,
     100, false},
    {"SurrenderNotAfterAHit", "Rh", "10,4,2", [](HouseRuleValues& r) { r.Surrender = 2; }, 1, 1,
     100, false},
    {"SurrenderCostsNoMoreMoney", "Rh", "10,6", [](HouseRuleValues& r) { r.Surrender = 2; }, 1, 1,
     0, true},
    {"SurrenderOrSplitNever", "Rp", "8,8", NoRules, 1, 1, 100, false},
    {"SurrenderOrSplitLate", "Rp", "8,8", [](HouseRuleValues& r) { r.Surrender = 2; }, 1, 1, 100,
     true},
    {"SurrenderOrSplitNotAfterASplit", "Rp", "8,8",
     [](HouseRuleValues& r) {
         // A split would still fit under NumSplits 3, yet Rp is refused: only its first play, the
         // surrender, is checked, and it cannot follow a split.
         r.Surrender = 2;
         r.NumSplits = 3;
     },
     2, 1, 100, false},
    {"PlainCodesAreAlwaysPossible", "S", "10,6", NoRules, 2, 2, 0, true},
};

class Possible : public ::testing::TestWithParam<PossibleCase> {};

// Every case plays against a 10 with a bet of 10, so only the code, hand, rules, hand counts and
// chips vary.
TEST_P(Possible, FollowsTheRules) {
    const PossibleCase& c = GetParam();
    HouseRuleValues rules = BaseRules();
    c.Rules(rules);
    PlaySituation situation;
    situation.Hand = Cards(c.Hand);
    situation.UpCard = Card("10");
    situation.HandCount = c.HandCount;
    situation.CurrentHand = c.CurrentHand;
    situation.Bet = 10;
    situation.PlayerChips = c.Chips;
    EXPECT_EQ(PlayPossible(c.Code, situation, rules), c.Possible);
}

INSTANTIATE_TEST_SUITE_P(PlayCheck, Possible, ::testing::ValuesIn(Possibilities),
                         [](const auto& param) { return std::string(param.param.Name); });

// The bool says whether the code's first play can be made, and the second letter is the fallback.
// Soft hands resolve D codes but keep P and R codes whole. Pairs resolve P and R codes. Hard hands
// resolve R codes but keep P codes and Rp. An empty code stays empty.
TEST(PlayCheck, ResolvesCodesPerBranch) {
    EXPECT_EQ(ResolveCode(HandBranch::Soft, "Ds", true), "D");
    EXPECT_EQ(ResolveCode(HandBranch::Soft, "Ds", false), "S");
    EXPECT_EQ(ResolveCode(HandBranch::Soft, "Dh", false), "H");
    EXPECT_EQ(ResolveCode(HandBranch::Soft, "Ph", true), "Ph");
    EXPECT_EQ(ResolveCode(HandBranch::Pair, "Ps", true), "P");
    EXPECT_EQ(ResolveCode(HandBranch::Pair, "Ps", false), "S");
    EXPECT_EQ(ResolveCode(HandBranch::Pair, "Ph", false), "H");
    EXPECT_EQ(ResolveCode(HandBranch::Pair, "Rh", true), "R");
    EXPECT_EQ(ResolveCode(HandBranch::Pair, "Rh", false), "H");
    EXPECT_EQ(ResolveCode(HandBranch::Pair, "Rs", false), "S");
    EXPECT_EQ(ResolveCode(HandBranch::Soft, "Rh", true), "Rh");
    EXPECT_EQ(ResolveCode(HandBranch::Pair, "Rp", true), "R");
    EXPECT_EQ(ResolveCode(HandBranch::Pair, "Rp", false), "Rp");  // the rules go on deciding
    EXPECT_EQ(ResolveCode(HandBranch::Hard, "Rp", true), "Rp");
    EXPECT_EQ(ResolveCode(HandBranch::Soft, "Rp", true), "Rp");
    EXPECT_EQ(ResolveCode(HandBranch::Hard, "Rs", true), "R");
    EXPECT_EQ(ResolveCode(HandBranch::Hard, "Rs", false), "S");
    EXPECT_EQ(ResolveCode(HandBranch::Hard, "Rh", false), "H");
    EXPECT_EQ(ResolveCode(HandBranch::Hard, "Ps", true), "Ps");
    EXPECT_EQ(ResolveCode(HandBranch::Hard, "", true), "");
}

}  // namespace
}  // namespace dravik::test
