#pragma once

#include <string>

#include "model/Card.h"
#include "ports/CardLibrary.h"

namespace dravik {

class CardsOnTable;
class Game;

// The table's shoe as the player sees it deal. The cards and the count are the game's
// CountedShoe; around them go the table's steps: the deal sound, the card laid at its
// place, the gauge, the running count and its line, the cut card, and a shoe rebuilt without
// the cards on the table when it runs out or a reshuffle is due.
class TableShoe {
  public:
    TableShoe(Game& game, const CardsOnTable& table) : game_(game), table_(table) {}

    // The game's shoe holds `numDecks` decks from now on; they are built and shuffled.
    void Init(int numDecks);
    // Builds and shuffles the shoe afresh: the count starts again, the cut card goes and the
    // reshuffle marker follows the shuffle point. With `keepTableCards` the cards lying on the
    // table stay out of it.
    void NewDeck(bool keepTableCards = false);

    // Deals the top card face up or face down to its place. Never fails for want of cards:
    // an empty shoe is rebuilt first. Null only after a reported failure.
    CardPtr Deal(const CardPlace& place, bool faceUp);
    // Deals the first card named `cardName`, or the top card when there is none.
    CardPtr DealSpecific(const std::string& cardName, const CardPlace& place, bool faceUp);

  private:
    CardPtr DealChosen(const std::string* cardName, const CardPlace& place, bool faceUp);

    Game& game_;
    const CardsOnTable& table_;
};

}  // namespace dravik
