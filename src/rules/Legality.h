#pragma once

#include "rules/Rules.h"

// Whether a hand may double, split, surrender or draw. Each question is answered with the
// first rule that forbids the play, in the order the table tells the player; the caller
// words it. The answers are the table's: the play checker, the drills, the exact engine and
// the simulator ask the same questions here, so that they never let a hand do what the table
// would refuse or refuse what it allows. Inline: the engines ask them for every hand.
namespace dravik::rules {

// Card ranks: 1 (ace) to 10, 11 jack, 12 queen, 13 king; a ten-value card of no particular
// name may be given as 10.
constexpr int ValueOfRank(int rank) {
    return rank > 10 ? 10 : rank;
}

// A player's hand as the rules see it, for hands of two cards or more.
struct HandView {
    int Cards = 0;     // cards held
    int Hard = 0;      // their total with every ace counted one
    bool Ace = false;  // one of them is an ace
    int First = 0;     // the first two cards, by rank
    int Second = 0;
    // The player's hands in the deal: more than one once a pair has been split, and every
    // hand of the deal is then a split hand.
    int Hands = 1;
};

enum class DoubleVerdict {
    Allowed,
    OnlyNineToEleven,   // the hard total is not 9, 10 or 11
    OnlyTenOrEleven,    // the hard total is not 10 or 11
    OnlyFirstTwoCards,  // more than two cards
    NotAfterSplit,
    NotOnSoft,           // a hand that holds an ace
    SplitAceMayNotDraw,  // see MayDraw
    NoSecondCard,        // a split hand still waiting for its second card
};

enum class SplitVerdict {
    Allowed,
    TooManyHands,   // the hands already make the most splitting may make
    AfterADraw,     // more than two cards
    NotAPair,       // split by name: two different names
    NotSameValue,   // split by value: two different values
    NoResplitAces,  // a split ace may not be split again
    NoSecondCard,
};

enum class SurrenderVerdict {
    Allowed,
    NotOffered,
    NotNow,  // after a split, or after a third card
};

// A split ace that may not draw gets one card and stands: no hit and no double.
constexpr bool MayDraw(const Rules& rules, const HandView& hand) {
    return rules.DrawToSplitAces || hand.Hands < 2 || hand.First != 1 || hand.Cards < 2;
}

// Doubling "On 9, 10 or 11" and "On 10 or 11" go by the hard total, aces counting one.
constexpr DoubleVerdict JudgeDouble(const Rules& rules, const HandView& hand) {
    if (hand.Cards < 2)
        return DoubleVerdict::NoSecondCard;
    if (rules.Double == DoubleRule::NineToEleven && (hand.Hard < 9 || hand.Hard > 11))
        return DoubleVerdict::OnlyNineToEleven;
    if (rules.Double == DoubleRule::TenOrEleven && hand.Hard != 10 && hand.Hard != 11)
        return DoubleVerdict::OnlyTenOrEleven;
    if (!rules.DoubleAnyNumber && hand.Cards > 2)
        return DoubleVerdict::OnlyFirstTwoCards;
    if (!rules.DoubleAfterSplit && hand.Hands > 1)
        return DoubleVerdict::NotAfterSplit;
    if (!rules.DoubleSoft && hand.Ace)
        return DoubleVerdict::NotOnSoft;
    if (!MayDraw(rules, hand))
        return DoubleVerdict::SplitAceMayNotDraw;
    return DoubleVerdict::Allowed;
}

constexpr bool MayDouble(const Rules& rules, const HandView& hand) {
    return JudgeDouble(rules, hand) == DoubleVerdict::Allowed;
}

// Whether the first two cards make a pair under the rules' split base.
constexpr bool IsPair(const Rules& rules, int first, int second) {
    return rules.SplitBase == SplitBy::Name ? first == second
                                            : ValueOfRank(first) == ValueOfRank(second);
}

// A split hand that starts with an ace came from splitting aces, whichever hand it is.
constexpr SplitVerdict JudgeSplit(const Rules& rules, const HandView& hand) {
    if (hand.Cards < 2)
        return SplitVerdict::NoSecondCard;
    if (hand.Hands >= rules.MaxHands)
        return SplitVerdict::TooManyHands;
    if (hand.Cards > 2)
        return SplitVerdict::AfterADraw;
    if (!IsPair(rules, hand.First, hand.Second))
        return rules.SplitBase == SplitBy::Name ? SplitVerdict::NotAPair
                                                : SplitVerdict::NotSameValue;
    if (!rules.ResplitAces && hand.Hands > 1 && hand.First == 1)
        return SplitVerdict::NoResplitAces;
    return SplitVerdict::Allowed;
}

constexpr bool MaySplit(const Rules& rules, const HandView& hand) {
    return JudgeSplit(rules, hand) == SplitVerdict::Allowed;
}

// Surrender costs nothing beyond the bet already down, so money never stops it.
constexpr SurrenderVerdict JudgeSurrender(const Rules& rules, const HandView& hand) {
    if (!rules.Surrender)
        return SurrenderVerdict::NotOffered;
    if (hand.Hands > 1 || hand.Cards > 2)
        return SurrenderVerdict::NotNow;
    return SurrenderVerdict::Allowed;
}

constexpr bool MaySurrender(const Rules& rules, const HandView& hand) {
    return JudgeSurrender(rules, hand) == SurrenderVerdict::Allowed;
}

// Whether the first play of `play` can be made now; stand and hit always can.
constexpr bool MayPlay(const Rules& rules, const HandView& hand, Play play) {
    switch (play) {
        case Play::Double:
            return MayDouble(rules, hand);
        case Play::Split:
            return MaySplit(rules, hand);
        case Play::Surrender:
            return MaySurrender(rules, hand);
        case Play::Stand:
        case Play::Hit:
            break;
    }
    return true;
}

}  // namespace dravik::rules
