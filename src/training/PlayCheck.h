#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game.h"
#include "rules/Rules.h"

namespace dravik {

// The play checker's judgement as values in and values out, shared by the table's checker and
// the strategy drills: which branch a hand belongs to, which play is right, whether the
// cell's first play can be made, and what the player is told.

// A card as the checker sees it: its Name ("Ace", "2" ... "King") and Value (ace 1).
struct JudgedCard {
    std::string Name;
    int Value = 0;
};

// The hand being played and what around it decides whether a play can be made.
struct PlaySituation {
    std::vector<JudgedCard> Hand;  // the hand's cards in order
    JudgedCard UpCard;             // the dealer's first card
    int HandCount = 1;             // the player's hands in this deal
    int CurrentHand = 1;           // the number of the hand being played
    std::int32_t Bet = 0;          // the hand's bet
    std::int32_t PlayerChips = 0;  // the money in front of the player
};

// The three tables a strategy is made of, borrowed.
struct StrategyCellsView {
    const StrategyCells& Hard;
    const StrategyCells& Soft;
    const StrategyCells& Pairs;
};
StrategyCellsView CellsOf(const Game& game);

enum class HandBranch { Soft, Pair, Hard };

// How a hand is judged: its branch, the total that names it, and for pairs the card value.
struct HandClass {
    HandBranch Branch = HandBranch::Hard;
    int Total = 0;            // soft total (soft), hard total (hard); card value (pair)
    bool UnlikeTens = false;  // two different ten-value cards split by value
};

// Hard total: every ace counts 1. Soft total: the first ace counts 11; 0 without an ace.
int HardTotalOf(const std::vector<JudgedCard>& hand);
int SoftTotalOf(const std::vector<JudgedCard>& hand);

// The branch of a hand: a pair is two cards of one Value with equal names, or any two cards
// of one Value when `splitBase` is 1 ("Based on Value"); soft is an ace and a soft total of
// at most 21; everything else is hard.
HandClass ClassifyHand(const std::vector<JudgedCard>& hand, int splitBase);

// The cell code that names the right play before the rules resolve it, with the hard branch's
// pre-set explanation. Totals that have no row give a play letter directly.
struct RightCode {
    std::string Code;
    std::string Preset;  // hard branch only
};
RightCode FindRightCode(const HandClass& hand, int upCardValue, const StrategyCellsView& cells);

// Whether a play can be made now, by the rules as the table plays them and the money in front
// of the player; stand and hit always can.
bool PlayPossible(rules::Play play, const PlaySituation& situation, const HouseRuleValues& rules);
// Whether the first play of a two-letter code can be made now (any other code: true). For
// "Rp", whether surrender can be made.
bool PlayPossible(const std::string& code, const PlaySituation& situation,
                  const HouseRuleValues& rules);

// The play a code comes to in a branch, given whether its first play is possible. Codes that
// do not belong to the branch stay as they are, and so does a pair's "Rp" whose surrender is
// not possible: where it goes then, PlayByStrategy decides.
std::string ResolveCode(HandBranch branch, const std::string& code, bool possible);

// The hand as the total it makes: soft when it holds an ace that can count 11, else hard.
HandClass AsTotal(const std::vector<JudgedCard>& hand);

// The right play for a hand by the strategy alone: its cell resolved by the rules. A pair whose
// cell is "Rp" surrenders where it may, else splits where it may, else plays as its total (the
// hard table's row, or the soft table's "AA" row for two Aces). Without `surrenderOffered` the
// hand is played as if the rules had no surrender.
struct StrategyPlay {
    std::string Play;          // the resolved play, or the code itself where it names none
    bool CodePossible = true;  // the cell's first play can be made ("Rp": surrender or split)
    std::string Preset;        // the hard branch's pre-set explanation
};
StrategyPlay PlayByStrategy(const HandClass& hand, const PlaySituation& situation,
                            const HouseRuleValues& rules, const StrategyCellsView& cells,
                            bool surrenderOffered = true);

// "Stood", "Hit", "Doubled", "Split", "Surrendered"; empty for any other letter.
std::string PlayVerb(const std::string& letter);

// A card's name after the article it is spoken with: "a 7", "an 8", "an Ace", "a King".
std::string WithArticle(const std::string& cardName);

// The error log's line for a wrong play, ended by CR LF.
std::string ErrorLogLine(const std::vector<JudgedCard>& hand, const JudgedCard& upCard,
                         const std::string& play, const std::string& rightPlay);

// Who asks for the judgement. The strategy drills never let a wrong answer through, even in
// logging mode, and say why Aces and 8s are split whatever the wrong answer was.
enum class CheckFor { Table, Drills };

// What the player is told about a wrong play: the first sentence and the explanation joined as
// the branch joins them.
std::string AdviceText(const HandClass& hand, const PlaySituation& situation,
                       const StrategyCellsView& cells, const std::string& play,
                       const std::string& rightPlay, const std::string& preset, bool codePossible,
                       CheckFor checker = CheckFor::Table);

// The whole judgement of one play.
struct PlayVerdict {
    bool Accepted = true;      // the play is to be made
    std::string RightPlay;     // the resolved right play
    bool CodePossible = true;  // the cell's first play could be made (table play's PlayRefused
                               // is its opposite while the check runs)
    std::string Message;       // explaining: the message to show; empty when none
    std::string LogLine;       // logging: the line to append to the error log; empty when none
};
PlayVerdict JudgePlay(const std::string& play, const PlaySituation& situation,
                      const HouseRuleValues& rules, const StrategyCellsView& cells,
                      bool loggingMode, CheckFor checker = CheckFor::Table);

}  // namespace dravik
