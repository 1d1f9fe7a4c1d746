#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Card.h"

namespace dravik {

class Game;
class cDeck;

// The flash-card drill apart from its window: a practice shoe of its own, dealt face up one
// to four cards at a time into the flash cards' row (places 1 to 4), counted into the table's
// running count, which is put back as it was when the drill ends.
class FlashCards {
  public:
    // Saves the table's count and builds the practice shoe of NumDecks decks, which starts
    // the count again from the start count.
    explicit FlashCards(Game& game);
    // Ends the drill if Close was not called.
    ~FlashCards();
    FlashCards(const FlashCards&) = delete;
    FlashCards& operator=(const FlashCards&) = delete;

    // Puts the table's count back. Returns false when it had been done already.
    bool Close();

    // Deals CardsPerFlip cards face up without sound; a shoe that runs out is built again and
    // the count starts over from the start count.
    std::vector<CardPtr> Flip();

    // "Flip 1" to "Flip 4".
    void ChooseCards(int cards);
    // "0.5 Sec" to "3.0 Sec": 1 to 6.
    void ChooseSpeed(int entry);
    // "N/A" (nullopt) or a count-down time in seconds; "N/A" keeps the interval until a speed
    // is chosen.
    void ChooseCountDown(std::optional<int> seconds);

    int CardsPerFlip() const { return cardsPerFlip_; }
    int FlipInterval() const { return flipInterval_; }
    bool CountDownMode() const { return countDown_.has_value(); }

    // The counts as the side panel shows them.
    std::string RunningCountText() const;
    std::string TrueCountText() const;
    // The share of the practice shoe still undealt, for its gauge.
    int PercentUndealt() const;
    const cDeck& Shoe() const { return *shoe_; }
    std::int16_t SavedCount() const { return savedCount_; }

    // The count the player kept, checked against the running count; the tally of checks.
    // Checking again before another card turns answers as before but adds nothing to the
    // tally, so one right answer cannot be counted many times.
    bool CheckCount(int kept);
    int ChecksPassed() const { return checksPassed_; }
    int ChecksMade() const { return checksMade_; }

    // The interval that lets 52 cards pass in `seconds` at `cardsPerFlip` cards a flip.
    static int CountDownInterval(int seconds, int cardsPerFlip);
    // The count-down times offered: 90, 88, ... 10 seconds.
    static std::vector<int> CountDownTimes();

  private:
    // The practice shoe built and shuffled afresh; the count starts over.
    void NewDeck();
    // Deals the top card face up to place `place` of the row, silently; null after a reported
    // failure.
    CardPtr DealCard(int place);

    Game& game_;
    std::unique_ptr<cDeck> shoe_;
    std::int16_t savedCount_ = 0;
    int cardsPerFlip_ = 1;
    int flipInterval_ = 1000;
    std::optional<int> countDown_;
    int checksPassed_ = 0;
    int checksMade_ = 0;
    // The shoe's cards when the count was last checked; none before the first check.
    std::optional<int> checkedAt_;
    bool open_ = true;
};

}  // namespace dravik
