#pragma once

#include <span>

#include "rules/Rules.h"

// How the dealer plays and how a hand is settled against the dealer's, and what the side bets
// pay. Inline where the engines ask for every hand.
namespace dravik::rules {

// Whether the dealer checks for blackjack under this up card (value 1 to 10).
constexpr bool PeeksUnder(const Rules& rules, int upCard) {
    if (upCard == 1)
        return rules.DealerPeeks != Peek::Never;
    if (upCard == 10)
        return rules.DealerPeeks == Peek::AceAndTen;
    return false;
}

// Whether the dealer draws to a hand of this hard total (aces counting one): below 17, and on
// a soft 17 where the rules say so.
constexpr bool DealerHits(const Rules& rules, int hard, bool ace) {
    const bool soft = ace && hard <= 11;
    const int total = soft ? hard + 10 : hard;
    return total < 17 || (total == 17 && soft && rules.HitSoft17);
}

// Six cards totalling 21 or less win at once, where the rules say so.
constexpr bool SixCardWin(const Rules& rules, int cards, int hard) {
    return rules.SixCardWin && cards == 6 && hard <= 21;
}

enum class Outcome { Lose, Push, Win, BlackjackWin };

// A finished hand: its total as it counts (over 21 is a bust) and whether it is a blackjack,
// an ace and a ten-value card as the first two cards of a hand that was not split.
struct FinalHand {
    int Total = 0;
    bool Blackjack = false;
};

// A player's hand that was played out against the dealer's. A bust loses whatever the dealer
// holds; a player's blackjack is paid as one, pushes against the dealer's unless the rules
// let it always win; the dealer's blackjack beats every other hand; ties push, or lose below
// 21 where the rules say so.
constexpr Outcome Settle(const Rules& rules, const FinalHand& player, const FinalHand& dealer) {
    if (player.Total > 21)
        return Outcome::Lose;
    if (player.Blackjack)
        return dealer.Blackjack && !rules.BlackjackAlwaysWins ? Outcome::Push
                                                              : Outcome::BlackjackWin;
    if (dealer.Blackjack)
        return Outcome::Lose;
    if (dealer.Total > 21 || player.Total > dealer.Total)
        return Outcome::Win;
    if (player.Total < dealer.Total || (rules.PlayerLosesTies && player.Total != 21))
        return Outcome::Lose;
    return Outcome::Push;
}

// What an outcome pays, in units of the hand's stake: the stake lost, nothing, even money, or
// the blackjack's pay.
constexpr double Payout(const Rules& rules, Outcome outcome) {
    switch (outcome) {
        case Outcome::Lose:
            return -1;
        case Outcome::Push:
            return 0;
        case Outcome::Win:
            return 1;
        case Outcome::BlackjackWin:
            break;
    }
    return rules.BlackjackPays;
}

// Super Sevens, judged on the player's first cards as they come: a card by rank (7 is a seven)
// and suit (1 to 4).
struct SideBetCard {
    int Rank = 0;
    int Suit = 0;
};
struct SevensPrize {
    int Prize = 0;         // in whole dollars, whatever the stake; 0: the stake is lost
    bool Jackpot = false;  // three sevens
};
// Two cards: a seven first pays 3, two sevens 50, or 100 in one suit. Three cards (or more):
// three sevens pay 500, or 5000 in one suit; anything else nothing.
SevensPrize SuperSevensPrize(std::span<const SideBetCard> cards);

// Over/Under 13 on the values of the first two cards dealt (ace one): Over wins on 14 or more,
// Under on 12 or less; 13 loses both.
enum class OverUnder { Over, Under };
constexpr bool OverUnderWins(OverUnder choice, int total) {
    return choice == OverUnder::Over ? total >= 14 : total <= 12;
}

}  // namespace dravik::rules
