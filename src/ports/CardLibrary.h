#pragma once

namespace dravik {

// The picture areas that cards are drawn into; each keeps what is drawn on it.
enum class CardWindow { Felt, ChipArea, FlashCards, Drill, BackChooser };

// The card-drawing library: 71 x 96 faces and backs, by card number 1 to 52.
class CardLibrary {
  public:
    static constexpr int CardWidth = 71;
    static constexpr int CardHeight = 96;

    virtual ~CardLibrary() = default;

    // Prepares the library; false when it cannot draw.
    virtual bool InitializeDeck() = 0;
    // The back design (1 "Dots" ... 6 "Piano") of every face-down card from now on.
    virtual void SetCurrentBack(int back) = 0;
    virtual void DrawBack(CardWindow window, int back, int x, int y) = 0;
    // 1 face up, 0 face down; kept per card number for every later draw or deal.
    virtual void SetCardStatus(int card, int state) = 0;
    virtual void DrawCard(CardWindow window, int card, int x, int y) = 0;
    // Shows the card travelling onto the table; returns when it lies drawn at (x, y).
    virtual void DealCard(CardWindow window, int card, int x, int y) = 0;
};

}  // namespace dravik
