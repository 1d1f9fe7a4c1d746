#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Card.h"
#include "ports/CardLibrary.h"

namespace dravik {

class Game;

// The shoe: the undealt cards in dealing order, position 1 on top.
class cDeck {
  public:
    // `window` is the picture area that the shoe deals into (the felt, or the flash cards').
    cDeck(Game& game, CardWindow window);

    void Init(int numDecks);
    // Builds, shuffles and measures a fresh shoe; with `keepTableCards` the cards held by
    // the dealer's hand and the player's first hand are left out.
    void NewDeck(bool keepTableCards = false);

    // Deals the top card to (x, y); `faceUpDown` 1 face up, 0 face down. Never fails for
    // want of cards: an empty shoe is rebuilt first. Null only after a reported failure.
    CardPtr Deal(int x, int y, int faceUpDown, std::optional<bool> noSound = std::nullopt);
    // Deals the first card named `cardName`, or the top card when there is none.
    CardPtr DealSpecific(const std::string& cardName, int x, int y, int faceUpDown,
                         std::optional<bool> noSound = std::nullopt);

    // By 1-based position, or by AbsoluteIndex key; null (reported) when not in the shoe.
    CardPtr Item(int position) const;
    CardPtr Item(const std::string& key) const;
    int Count() const { return static_cast<int>(cards_.size()); }
    int CardsRemaining() const { return Count(); }
    int PercentDelt() const;

    int NumDecks() const { return numDecks_; }
    int TotalCards() const { return totalCards_; }
    int CardsAtShuffle() const { return cardsAtShuffle_; }
    CardWindow PictureBox() const { return window_; }
    void SetPictureBox(CardWindow window) { window_ = window; }

    std::vector<CardPtr>::const_iterator begin() const { return cards_.begin(); }
    std::vector<CardPtr>::const_iterator end() const { return cards_.end(); }

  private:
    void Shuffle();
    static void SortSwap(std::int16_t& first, std::int16_t& second);
    CardPtr DealChosen(bool specific, const std::string& cardName, int x, int y, int faceUpDown,
                       std::optional<bool> noSound);
    void RemoveKey(const std::string& key);
    void LeaveOutTableCards();

    Game& game_;
    CardWindow window_;
    std::vector<CardPtr> cards_;
    std::vector<std::int16_t> shuffleOrder_;  // 1-based: index 0 unused
    int cardsAtShuffle_ = 0;
    int totalCards_ = 0;
    int numDecks_ = 0;
};

// The shoe's rounding: to the nearest whole number, halves to the even neighbour.
int RoundHalfEven(double value);

// The cards remaining at or below which the shoe is rebuilt, and the gauge marker's x,
// for a shuffle-point text; nullopt for a text that changes neither.
struct ShufflePointSetting {
    int ShufflePoint;
    int MarkerX;
};
std::optional<ShufflePointSetting> ShufflePointFor(const std::string& shufflePointText,
                                                   int numDecks, int gaugeWidth);

}  // namespace dravik
