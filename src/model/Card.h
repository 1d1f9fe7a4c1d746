#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace dravik {

// One physical card of the shoe.
class cCard {
  public:
    std::string Name;            // "Ace", "2" ... "10", "Jack", "Queen", "King"
    std::int16_t Value = 0;      // ace 1, pictures 10
    std::int16_t Suit = 0;       // 1 clubs, 2 diamonds, 3 hearts, 4 spades
    std::int16_t FaceValue = 0;  // rank 1 to 13
    bool Played = false;
    std::int16_t Count = 0;     // tag in the current counting system
    std::int16_t Absolute = 0;  // card number 1 to 52 for the card-drawing library
    std::string AbsoluteIndex;  // key within the shoe: "1C" ... "312C"
    bool FACEUP = false;

    bool IsAce() const { return Name == "Ace"; }
};

using CardPtr = std::shared_ptr<cCard>;

// "Ace", "2" ... "10", "Jack", "Queen", "King" for a rank 1 to 13.
std::string CardName(int faceValue);
// "of Clubs", "of Diamonds", "of Hearts", "of Spades" for a suit 1 to 4.
std::string SuitText(int suit);

// A face-down, unplayed card of rank 1 to 13 and suit 1 to 4, with its Name, Value and
// Absolute set; Count and AbsoluteIndex are left for the shoe that holds it.
CardPtr MakeCard(int faceValue, int suit);

}  // namespace dravik
