#include "table/TableShoe.h"

#include "Game.h"
#include "config/ErrorReport.h"
#include "model/Deck.h"

namespace dravik {

void TableShoe::Init(int numDecks) {
    game_.Shoe->Init(numDecks);
    NewDeck();
}

void TableShoe::NewDeck(bool keepTableCards) {
    Trap(game_.Messages(), "cDeck.NewDeck", [&] {
        ShoeDisplay& view = game_.ShoeView();
        view.ShowCutCard(false);
        game_.RunningCount = game_.InitialCount;
        const cDeck& shoe = *game_.Shoe;
        if (const auto setting =
                ShufflePointFor(game_.Settings().Options().ShufflePointText, shoe.NumDecks())) {
            game_.ShufflePoint = static_cast<std::int16_t>(setting->ShufflePoint);
            view.SetShuffleMarker(setting->MarkerPart, setting->MarkerWhole);
        }
        const CountTagList tags =
            game_.Settings().Master().CountingMode ? game_.CountTags : CountTagList{};
        game_.Shoe->NewDeck(game_.Random(), tags,
                            keepTableCards ? table_.Cards() : std::vector<CardPtr>{});
        game_.PlayCue("cardshuf.wav");
        view.DrawGauge(game_.Shoe->PercentDelt(), "");
    });
}

CardPtr TableShoe::Deal(const CardPlace& place, bool faceUp) {
    return TrapOr<CardPtr>(game_.Messages(), "cDeck.Deal", nullptr,
                           [&] { return DealChosen(nullptr, place, faceUp); });
}

CardPtr TableShoe::DealSpecific(const std::string& cardName, const CardPlace& place, bool faceUp) {
    return TrapOr<CardPtr>(game_.Messages(), "cDeck.DealSpecific", nullptr,
                           [&] { return DealChosen(&cardName, place, faceUp); });
}

CardPtr TableShoe::DealChosen(const std::string* cardName, const CardPlace& place, bool faceUp) {
    cDeck& shoe = *game_.Shoe;
    if (shoe.Count() == 0)
        NewDeck(true);
    if (game_.ReshufflePending) {
        NewDeck(true);
        game_.ReshufflePending = false;
    }
    CardPtr card = cardName ? shoe.DealSpecific(*cardName) : shoe.Deal();
    if (!card)
        throw DravikError(ErrorNumber::BadIndex, "The shoe holds no card to deal.");
    card->FACEUP = faceUp;

    game_.PlayCue("cardplac.wav");
    CardLibrary& library = game_.Cards();
    library.SetCardStatus(card->Absolute, faceUp ? 1 : 0);
    library.DealCard(place, card->Absolute);

    ShoeDisplay& view = game_.ShoeView();
    view.DrawGauge(shoe.PercentDelt(), "");
    if (game_.Settings().Master().CountingMode && faceUp) {
        game_.RunningCount = static_cast<std::int16_t>(game_.RunningCount + card->Count);
        game_.UpdateCurrentCount();
    }
    view.ShowCutCard(game_.ShufflePoint >= shoe.CardsRemaining());
    return card;
}

}  // namespace dravik
