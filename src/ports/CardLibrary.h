#pragma once

namespace dravik {

// The rows of places that cards are shown in: the dealer's hand and the player's hands on the
// table, the flash cards' row, the drill's three cards, and the choice of backs.
enum class CardRow { Dealer, Player, FlashCards, Drill, BackChooser };

// Where a card lies, as the game names it: the `Card`-th card of the player's hand `Hand` or
// of the dealer's hand, or the `Card`-th place of another row. The window that shows the row
// knows where that is on the screen.
struct CardPlace {
    CardRow Row = CardRow::Player;
    int Hand = 1;  // the player's hands only
    int Card = 1;  // 1-based
};

// The card-drawing library: faces and backs, by card number 1 to 52, at their places.
class CardLibrary {
  public:
    virtual ~CardLibrary() = default;

    // Prepares the library; false when it cannot draw.
    virtual bool InitializeDeck() = 0;
    // The back design (1 "Dots" ... 6 "Piano") of every face-down card from now on.
    virtual void SetCurrentBack(int back) = 0;
    // The back design `back` at a place, face up or not: the choice of backs shows them all.
    virtual void DrawBack(const CardPlace& place, int back) = 0;
    // 1 face up, 0 face down; kept per card number for every later draw or deal.
    virtual void SetCardStatus(int card, int state) = 0;
    virtual void DrawCard(const CardPlace& place, int card) = 0;
    // Shows the card travelling onto the table; returns when it lies drawn at its place.
    virtual void DealCard(const CardPlace& place, int card) = 0;
};

}  // namespace dravik
