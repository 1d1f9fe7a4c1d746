#pragma once

#include <string>

namespace dravik {

class cDeck;

// The decks left in a shoe of `cardsRemaining` cards, as a counter judges them by eye:
// whole decks from six up, half decks from two up, quarter decks below two. Below two
// decks the estimate never falls under a quarter, so a true count never divides by zero.
double RemainingDecks(int cardsRemaining);
double RemainingDecks(const cDeck& shoe);

// The running count per deck left, rounded to a whole number with halves to the even side.
int TrueCount(int runningCount, double remainingDecks);

// The count line's text: "5 / 2" for a running count of 5 and a true count of 2.
std::string CountCaption(int runningCount, double remainingDecks);

}  // namespace dravik
