/*
 * Turns the cards left in the shoe into the decks a counter would estimate, then divides the
 * running count by that to give the true count and the count line.
 */
#include "model/ShoeCount.h"

#include "model/Deck.h"

namespace dravik {

double RemainingDecks(int cardsRemaining) {
    const int cards = cardsRemaining < 0 ? 0 : cardsRemaining;
    // In whole numbers, so that 130 cards are exactly 2.50 decks: the hundredths are cut
    // off, never rounded.
    const int whole = cards / 52;
    // For 400 cards, whole is 7 and the 36 left over give 69 hundredths, so the estimate rounds up
    // to 8 decks.
    const int hundredths = cards % 52 * 100 / 52;
    if (whole >= 6)
        return whole + (hundredths >= 50 ? 1.0 : 0.0);
    if (whole >= 2) {
        if (hundredths >= 66)
            return whole + 1.0;
        return whole + (hundredths >= 34 ? 0.5 : 0.0);
    }
    if (hundredths >= 89)
        return whole + 1.0;
    if (hundredths >= 63)
        return whole + 0.75;
    if (hundredths >= 37)
        return whole + 0.5;
    // An empty shoe lands here, as 0.25 decks.
    return whole + 0.25;
}

double RemainingDecks(const cDeck& shoe) {
    return RemainingDecks(shoe.CardsRemaining());
}

int TrueCount(int runningCount, double remainingDecks) {
    return RoundHalfEven(runningCount / remainingDecks);
}

std::string CountCaption(int runningCount, double remainingDecks) {
    return std::to_string(runningCount) + " / " +
           std::to_string(TrueCount(runningCount, remainingDecks));
}

}  // namespace dravik
