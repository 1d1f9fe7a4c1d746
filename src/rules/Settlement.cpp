/*
 * Works out the Super Sevens prize from the player's first cards. Only the first two or three
 * cards count, a seven is judged by rank alone, and suits matter only in whether all the sevens
 * share one.
 */
#include "rules/Settlement.h"

namespace dravik::rules {

namespace {

constexpr bool IsSeven(const SideBetCard& card) {
    return card.Rank == 7;
}

}  // namespace

SevensPrize SuperSevensPrize(std::span<const SideBetCard> cards) {
    SevensPrize prize;
    if (cards.size() < 2)
        return prize;
    const SideBetCard& first = cards[0];
    const SideBetCard& second = cards[1];
    // With exactly two cards, a seven only in second place pays nothing: a 4 then a 7 leaves Prize
    // 0.
    if (cards.size() == 2) {
        if (IsSeven(first) && IsSeven(second))
            prize.Prize = first.Suit == second.Suit ? 100 : 50;
        else if (IsSeven(first))
            prize.Prize = 3;
        return prize;
    }
    const SideBetCard& third = cards[2];
    if (IsSeven(first) && IsSeven(second) && IsSeven(third)) {
        prize.Jackpot = true;
        prize.Prize = first.Suit == second.Suit && second.Suit == third.Suit ? 5000 : 500;
    }
    return prize;
}

}  // namespace dravik::rules
