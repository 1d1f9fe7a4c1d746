/*
 * Builds cards and their display names from a rank 1 to 13 and a suit 1 to 4. MakeCard sets the
 * value used for play and the card number used for drawing.
 */
#include "model/Card.h"

#include <array>

namespace dravik {

std::string CardName(int faceValue) {
    static const std::array<const char*, 13> names = {"Ace", "2", "3",  "4",    "5",     "6",   "7",
                                                      "8",   "9", "10", "Jack", "Queen", "King"};
    // Ranks outside 1 to 13 give an empty name instead of reading past the table.
    if (faceValue < 1 || faceValue > 13)
        return {};
    return names[static_cast<std::size_t>(faceValue - 1)];
}

std::string SuitText(int suit) {
    static const std::array<const char*, 4> suits = {"of Clubs", "of Diamonds", "of Hearts",
                                                     "of Spades"};
    if (suit < 1 || suit > 4)
        return {};
    return suits[static_cast<std::size_t>(suit - 1)];
}

CardPtr MakeCard(int faceValue, int suit) {
    auto card = std::make_shared<cCard>();
    card->FaceValue = static_cast<std::int16_t>(faceValue);
    card->Suit = static_cast<std::int16_t>(suit);
    card->Name = CardName(faceValue);
    // Jack, Queen and King count as 10.
    card->Value = static_cast<std::int16_t>(faceValue > 10 ? 10 : faceValue);
    // The card-drawing library numbers the cards suit by suit, ace to king.
    card->Absolute = static_cast<std::int16_t>((suit - 1) * 13 + faceValue);
    return card;
}

}  // namespace dravik
