#pragma once

#include <memory>
#include <vector>

namespace dravik {

class cCard;

// The cards lying on the table, as the table answers for those below it: a counting system
// taken into use retags the ones still face down, as it does the cards in the shoe.
class CardsOnTable {
  public:
    virtual ~CardsOnTable() = default;
    // Every card of the player's hands and of the dealer's hand.
    virtual std::vector<std::shared_ptr<cCard>> Cards() const = 0;
};

}  // namespace dravik
