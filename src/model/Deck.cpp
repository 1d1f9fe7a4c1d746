#include "model/Deck.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/ErrorReport.h"
#include "model/Hand.h"

namespace dravik {

namespace {

// The chip area is a window of its own over the felt: a card reaching into it must be drawn
// there as well, or the chip area would paint over it.
constexpr int ChipAreaLeft = 356;
constexpr int ChipAreaTop = 279;

}  // namespace

int RoundHalfEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<int>(whole);
}

std::optional<ShufflePointSetting> ShufflePointFor(const std::string& shufflePointText,
                                                   int numDecks, int gaugeWidth) {
    const int cards = 52 * numDecks;
    if (shufflePointText == "After Every Round")
        return ShufflePointSetting{-1, gaugeWidth};
    if (shufflePointText == "0 Cards Remaining")
        return ShufflePointSetting{0, 0};
    static const std::pair<const char*, int> fractions[] = {{"1/2 Cards Remaining", 2},
                                                            {"1/3 Cards Remaining", 3},
                                                            {"1/4 Cards Remaining", 4},
                                                            {"1/6 Cards Remaining", 6},
                                                            {"1/8 Cards Remaining", 8}};
    for (const auto& [text, divisor] : fractions) {
        if (shufflePointText == text) {
            return ShufflePointSetting{RoundHalfEven(static_cast<double>(cards) / divisor),
                                       RoundHalfEven(static_cast<double>(gaugeWidth) / divisor)};
        }
    }
    return std::nullopt;
}

cDeck::cDeck(Game& game, CardWindow window) : game_(game), window_(window) {}

void cDeck::Init(int numDecks) {
    numDecks_ = std::max(numDecks, 0);
    totalCards_ = 52 * numDecks_;
    NewDeck();
}

void cDeck::NewDeck(bool keepTableCards) {
    Trap(game_.Messages(), "cDeck.NewDeck", [&] {
        // The cut card, the reshuffle point and the gauge are the table's: a practice shoe
        // of the flash cards must not move them.
        const bool tableShoe = window_ == CardWindow::Felt;
        if (tableShoe)
            game_.ShoeView().ShowCutCard(false);

        cards_.clear();
        shuffleOrder_.assign(static_cast<std::size_t>(totalCards_) + 1, 0);
        game_.RunningCount = game_.InitialCount;

        const auto setting = ShufflePointFor(game_.Options.ShufflePointText, numDecks_,
                                             game_.ShoeView().GaugeWidth());
        if (tableShoe && setting) {
            game_.ShufflePoint = static_cast<std::int16_t>(setting->ShufflePoint);
            game_.ShoeView().SetShuffleMarker(setting->MarkerX);
        }

        cards_.reserve(static_cast<std::size_t>(totalCards_));
        int position = 0;
        for (int deck = 1; deck <= numDecks_; ++deck) {
            for (int suit = 1; suit <= 4; ++suit) {
                for (int rank = 1; rank <= 13; ++rank) {
                    CardPtr card = MakeCard(rank, suit);
                    card->AbsoluteIndex = std::to_string(++position) + "C";
                    if (game_.Master.CountingMode) {
                        card->Count = game_.CountTags[static_cast<std::size_t>(card->Value)];
                    }
                    cards_.push_back(std::move(card));
                }
            }
        }

        for (int i = 1; i <= totalCards_; ++i) {
            shuffleOrder_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
        }
        Shuffle();

        // Only the table's own cards can lie on its felt; another shoe's keys would match
        // cards of its own that nobody holds.
        if (keepTableCards && tableShoe)
            LeaveOutTableCards();

        cardsAtShuffle_ = Count();
        if (tableShoe)
            game_.ShoeView().DrawGauge(PercentDelt(), "");
    });
}

void cDeck::LeaveOutTableCards() {
    // Every player hand counts, not only the first: after a split the later hands' cards lie
    // on the table too, and a rebuilt shoe must not hold a second copy of any of them.
    auto leaveOut = [this](const HandPtr& hand) {
        if (!hand)
            return;
        for (const CardPtr& card : *hand) {
            if (card)
                RemoveKey(card->AbsoluteIndex);
        }
    };
    leaveOut(game_.PlayerHand);
    if (game_.PlayerHands) {
        for (const HandPtr& hand : *game_.PlayerHands)
            leaveOut(hand);
    }
    leaveOut(game_.DealerHand);
}

void cDeck::SortSwap(std::int16_t& first, std::int16_t& second) {
    std::swap(first, second);
}

void cDeck::Shuffle() {
    RandomSource& random = game_.Random();
    random.Reseed();
    for (int i = totalCards_; i >= 1; --i) {
        const double r = random.Uniform();
        const int j = std::clamp(static_cast<int>(std::floor(1.0 + r * i)), 1, i);
        SortSwap(shuffleOrder_[static_cast<std::size_t>(i)],
                 shuffleOrder_[static_cast<std::size_t>(j)]);
    }

    std::vector<CardPtr> shuffled;
    shuffled.reserve(cards_.size());
    for (int i = 1; i <= totalCards_; ++i) {
        shuffled.push_back(cards_[static_cast<std::size_t>(shuffleOrder_[i] - 1)]);
    }
    cards_ = std::move(shuffled);

    game_.PlayCue("cardshuf.wav");
}

void cDeck::RemoveKey(const std::string& key) {
    const auto found = std::find_if(cards_.begin(), cards_.end(), [&](const CardPtr& card) {
        return card->AbsoluteIndex == key;
    });
    if (found != cards_.end())
        cards_.erase(found);
}

CardPtr cDeck::Deal(int x, int y, int faceUpDown, std::optional<bool> noSound) {
    return TrapOr<CardPtr>(game_.Messages(), "cDeck.Deal", nullptr,
                           [&] { return DealChosen(false, {}, x, y, faceUpDown, noSound); });
}

CardPtr cDeck::DealSpecific(const std::string& cardName, int x, int y, int faceUpDown,
                            std::optional<bool> noSound) {
    return TrapOr<CardPtr>(game_.Messages(), "cDeck.DealSpecific", nullptr,
                           [&] { return DealChosen(true, cardName, x, y, faceUpDown, noSound); });
}

CardPtr cDeck::DealChosen(bool specific, const std::string& cardName, int x, int y, int faceUpDown,
                          std::optional<bool> noSound) {
    if (cards_.empty()) {
        game_.RunningCount = game_.InitialCount;
        NewDeck(true);
    }
    if (game_.ReshufflePending) {
        game_.RunningCount = game_.InitialCount;
        NewDeck(true);
        game_.ReshufflePending = false;
    }
    if (cards_.empty()) {
        throw DravikError(ErrorNumber::BadIndex, "The shoe holds no card to deal.");
    }

    auto chosen = cards_.begin();
    if (specific) {
        const auto named = std::find_if(cards_.begin(), cards_.end(), [&](const CardPtr& card) {
            return card->Name == cardName;
        });
        if (named != cards_.end())
            chosen = named;
    }
    CardPtr card = *chosen;
    cards_.erase(chosen);
    card->FACEUP = faceUpDown != 0;

    if (!noSound.value_or(false))
        game_.PlayCue("cardplac.wav");

    CardLibrary& library = game_.Cards();
    library.SetCardStatus(card->Absolute, faceUpDown);
    library.DealCard(window_, card->Absolute, x, y);
    if (x + CardLibrary::CardWidth > ChipAreaLeft && y + CardLibrary::CardHeight > ChipAreaTop) {
        library.DrawCard(CardWindow::ChipArea, card->Absolute, x - ChipAreaLeft, y - ChipAreaTop);
        game_.ChipAreaDirty = true;
    }
    card->CurX = x;
    card->CurY = y;

    if (specific || !game_.ShoeDisplayHeld())
        game_.ShoeView().DrawGauge(PercentDelt(), "");

    if (game_.Master.CountingMode && faceUpDown == 1) {
        game_.RunningCount = static_cast<std::int16_t>(game_.RunningCount + card->Count);
        if (specific || (!game_.ShoeDisplayHeld() && game_.Shoe))
            game_.UpdateCurrentCount();
    }

    // The cut card belongs to the table's shoe, whichever shoe is dealing.
    if (game_.Shoe)
        game_.ShoeView().ShowCutCard(game_.ShufflePoint >= game_.Shoe->CardsRemaining());

    return card;
}

CardPtr cDeck::Item(int position) const {
    return TrapOr<CardPtr>(game_.Messages(), "cDeck.Item", nullptr, [&] {
        if (position < 1 || position > Count()) {
            throw DravikError(ErrorNumber::BadIndex,
                              "No card at position " + std::to_string(position) + " of the shoe.");
        }
        return cards_[static_cast<std::size_t>(position - 1)];
    });
}

CardPtr cDeck::Item(const std::string& key) const {
    return TrapOr<CardPtr>(game_.Messages(), "cDeck.Item", nullptr, [&] {
        const auto found = std::find_if(cards_.begin(), cards_.end(), [&](const CardPtr& card) {
            return card->AbsoluteIndex == key;
        });
        if (found == cards_.end()) {
            throw DravikError(ErrorNumber::BadIndex,
                              "No card with the key " + key + " in the shoe.");
        }
        return *found;
    });
}

int cDeck::PercentDelt() const {
    if (cards_.empty() || totalCards_ <= 0)
        return 0;
    return RoundHalfEven(static_cast<double>(Count()) * 100.0 / totalCards_);
}

}  // namespace dravik
