#include "counting/FlashCards.h"

#include <algorithm>

#include "Game.h"
#include "model/Deck.h"
#include "model/ShoeCount.h"

namespace dravik {

FlashCards::FlashCards(Game& game) : game_(game), savedCount_(game.RunningCount) {
    shoe_ = std::make_unique<cDeck>(game_, CardWindow::FlashCards);
    shoe_->Init(game_.Options.NumDecks);
}

FlashCards::~FlashCards() {
    Close();
}

bool FlashCards::Close() {
    if (!open_)
        return false;
    open_ = false;
    game_.RunningCount = savedCount_;
    return true;
}

std::vector<CardPtr> FlashCards::Flip() {
    std::vector<CardPtr> dealt;
    for (int i = 0; i < cardsPerFlip_; ++i) {
        CardPtr card = shoe_->Deal(FirstCardX + CardStep * i, CardY, 1, true);
        if (!card)
            break;  // reported by the shoe; this flip ends
        dealt.push_back(std::move(card));
    }
    return dealt;
}

void FlashCards::ChooseCards(int cards) {
    cardsPerFlip_ = std::clamp(cards, 1, 4);
    if (countDown_)
        flipInterval_ = CountDownInterval(*countDown_, cardsPerFlip_);
}

void FlashCards::ChooseSpeed(int entry) {
    flipInterval_ = 500 * std::clamp(entry, 1, 6);
}

void FlashCards::ChooseCountDown(std::optional<int> seconds) {
    countDown_ = seconds;
    if (countDown_)
        flipInterval_ = CountDownInterval(*countDown_, cardsPerFlip_);
}

std::string FlashCards::RunningCountText() const {
    return std::to_string(game_.RunningCount);
}

std::string FlashCards::TrueCountText() const {
    return std::to_string(TrueCount(game_.RunningCount, RemainingDecks(*shoe_)));
}

int FlashCards::PercentUndealt() const {
    return shoe_->PercentDelt();
}

bool FlashCards::CheckCount(int kept) {
    const bool right = kept == game_.RunningCount;
    if (checkedAt_ == shoe_->CardsRemaining())
        return right;
    checkedAt_ = shoe_->CardsRemaining();
    ++checksMade_;
    checksPassed_ += right ? 1 : 0;
    return right;
}

int FlashCards::CountDownInterval(int seconds, int cardsPerFlip) {
    return RoundHalfEven(static_cast<double>(seconds) * cardsPerFlip / 52.0 * 1000.0);
}

std::vector<int> FlashCards::CountDownTimes() {
    std::vector<int> times;
    for (int seconds = 90; seconds >= 10; seconds -= 2)
        times.push_back(seconds);
    return times;
}

}  // namespace dravik
