/*
 * Runs the flash-card drill on a practice shoe of its own while borrowing the table's running
 * count. The constructor saves that count, builds the shoe of NumDecks decks and shuffles it
 * through NewDeck, which restarts the count. Each Flip deals through DealCard to places 1 to
 * cardsPerFlip_; DealCard rebuilds the shoe when it is empty or a reshuffle is pending, and it
 * adds each card's tag to the table's count when counting mode is on. Close puts the saved count
 * back once, and the destructor calls it.
 */
#include "counting/FlashCards.h"

#include <algorithm>

#include "Game.h"
#include "config/ErrorReport.h"
#include "model/Deck.h"
#include "model/ShoeCount.h"

namespace dravik {

// savedCount_ is taken in the initializer list, before NewDeck in the body restarts the count;
// saving it afterwards would put back the start count instead of the table's count.
FlashCards::FlashCards(Game& game) : game_(game), savedCount_(game.Shoe().RunningCount()) {
    shoe_ = std::make_unique<cDeck>();
    shoe_->Init(game_.Settings().Options().NumDecks);
    NewDeck();
}

FlashCards::~FlashCards() {
    Close();
}

bool FlashCards::Close() {
    if (!open_)
        return false;
    open_ = false;
    // The count the drill changed goes back to the table; open_ set false first keeps a second
    // call from doing it again.
    game_.Shoe().SetRunningCount(savedCount_);
    return true;
}

std::vector<CardPtr> FlashCards::Flip() {
    std::vector<CardPtr> dealt;
    for (int i = 0; i < cardsPerFlip_; ++i) {
        // Places run from 1, so a four-card flip fills places 1 to 4 of the row.
        CardPtr card = DealCard(i + 1);
        if (!card)
            break;  // reported by the shoe; this flip ends
        dealt.push_back(std::move(card));
    }
    return dealt;
}

void FlashCards::NewDeck() {
    Trap(game_.Messages(), "cDeck.NewDeck", [&] {
        game_.Shoe().RestartCount();
        shoe_->NewDeck(game_.Random(), game_.Settings().Master().CountingMode
                                           ? game_.Shoe().CountTags()
                                           : CountTagList{});
        game_.PlayCue("cardshuf.wav");
    });
}

CardPtr FlashCards::DealCard(int place) {
    return TrapOr<CardPtr>(game_.Messages(), "cDeck.Deal", nullptr, [&] {
        // A shoe run out is built again, and so is one the table wants reshuffled: the count
        // starts over from the start count.
        if (shoe_->Count() == 0)
            NewDeck();
        // Taking the pending flag here means a reshuffle the table asked for is served by
        // rebuilding the drill's shoe.
        if (game_.Shoe().TakeReshufflePending())
            NewDeck();
        CardPtr card = shoe_->Deal();
        if (!card)
            throw DravikError(ErrorNumber::BadIndex, "The shoe holds no card to deal.");
        card->FACEUP = true;
        game_.Cards().SetCardStatus(card->Absolute, 1);
        game_.Cards().DealCard({CardRow::FlashCards, 1, place}, card->Absolute);
        // Counted into the table's count, which Close puts back; the table's count line and
        // gauge stay as they are.
        if (game_.Settings().Master().CountingMode)
            game_.Shoe().Count(*card);
        // The cut card belongs to the table's shoe, whichever shoe is dealing.
        if (game_.Shoe().HasShoe())
            game_.ShoeView().ShowCutCard(game_.Shoe().CutCardReached());
        return card;
    });
}

void FlashCards::ChooseCards(int cards) {
    // The count-down interval depends on cards per flip, so it is worked out again while a
    // count-down is chosen.
    cardsPerFlip_ = std::clamp(cards, 1, 4);
    if (countDown_)
        flipInterval_ = CountDownInterval(*countDown_, cardsPerFlip_);
}

void FlashCards::ChooseSpeed(int entry) {
    // Entry 1 gives 500 ms and entry 6 gives 3000 ms; for example, entry 3 gives 1500 ms.
    flipInterval_ = 500 * std::clamp(entry, 1, 6);
}

void FlashCards::ChooseCountDown(std::optional<int> seconds) {
    countDown_ = seconds;
    if (countDown_)
        flipInterval_ = CountDownInterval(*countDown_, cardsPerFlip_);
}

std::string FlashCards::RunningCountText() const {
    return std::to_string(game_.Shoe().RunningCount());
}

std::string FlashCards::TrueCountText() const {
    return std::to_string(TrueCount(game_.Shoe().RunningCount(), RemainingDecks(*shoe_)));
}

int FlashCards::PercentUndealt() const {
    return shoe_->PercentDelt();
}

bool FlashCards::CheckCount(int kept) {
    const bool right = kept == game_.Shoe().RunningCount();
    // The same number of remaining cards means no card has turned since the last check, so the
    // tally stays as it is.
    if (checkedAt_ == shoe_->CardsRemaining())
        return right;
    checkedAt_ = shoe_->CardsRemaining();
    ++checksMade_;
    checksPassed_ += right ? 1 : 0;
    return right;
}

int FlashCards::CountDownInterval(int seconds, int cardsPerFlip) {
    // For example, 52 seconds at 2 cards a flip gives 2000 ms, and 90 seconds at 1 card gives
    // 1730.77, which rounds to 1731.
    return RoundHalfEven(static_cast<double>(seconds) * cardsPerFlip / 52.0 * 1000.0);
}

std::vector<int> FlashCards::CountDownTimes() {
    std::vector<int> times;
    // This gives 41 entries, stepping down by 2.
    for (int seconds = 90; seconds >= 10; seconds -= 2)
        times.push_back(seconds);
    return times;
}

}  // namespace dravik
