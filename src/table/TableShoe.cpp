/*
 * Wraps the game's CountedShoe in the table's dealing steps. Every deal goes through DealChosen,
 * which first rebuilds the shoe when it is empty or a reshuffle is pending, keeping the cards on
 * the table out of the new shoe. It then lays the card at its place, redraws the gauge, counts
 * face-up cards in counting mode and shows the cut card once it is reached. Failures are caught by
 * Trap and TrapOr and reported to the game's messages, in which case the deals return null.
 */
#include "table/TableShoe.h"

#include "Game.h"
#include "config/ErrorReport.h"
#include "model/CountedShoe.h"

namespace dravik {

void TableShoe::Init(int numDecks) {
    game_.Shoe().Init(numDecks);
    // A fresh shoe holds nothing back, since no cards lie on the table to keep out.
    NewDeck();
}

void TableShoe::NewDeck(bool keepTableCards) {
    Trap(game_.Messages(), "cDeck.NewDeck", [&] {
        ShoeDisplay& view = game_.ShoeView();
        view.ShowCutCard(false);
        CountedShoe& shoe = game_.Shoe();
        // The shuffle point and marker come from the options' ShufflePointText for this number of
        // decks; when that gives none, the shoe keeps its shuffle point and the marker is left as
        // it was.
        if (const auto setting = ShufflePointFor(game_.Settings().Options().ShufflePointText,
                                                 shoe.Deck().NumDecks())) {
            shoe.SetShufflePoint(setting->ShufflePoint);
            view.SetShuffleMarker(setting->MarkerPart, setting->MarkerWhole);
        }
        shoe.NewDeck(game_.Random(), game_.Settings().Master().CountingMode,
                     keepTableCards ? table_.Cards() : std::vector<CardPtr>{});
        game_.PlayCue("cardshuf.wav");
        view.DrawGauge(shoe.PercentDelt(), "");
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
    CountedShoe& shoe = game_.Shoe();
    // An empty shoe is rebuilt without the cards on the table, so the card dealt next can never be
    // one already lying there.
    if (shoe.CardsRemaining() == 0)
        NewDeck(true);
    if (shoe.TakeReshufflePending())
        NewDeck(true);
    CardPtr card = cardName ? shoe.DealSpecific(*cardName) : shoe.Deal();
    // A null card from the shoe becomes an error, which the Deal wrappers catch and turn into a
    // null return.
    if (!card)
        throw DravikError(ErrorNumber::BadIndex, "The shoe holds no card to deal.");
    card->FACEUP = faceUp;

    game_.PlayCue("cardplac.wav");
    CardLibrary& library = game_.Cards();
    library.SetCardStatus(card->Absolute, faceUp ? 1 : 0);
    library.DealCard(place, card->Absolute);

    ShoeDisplay& view = game_.ShoeView();
    view.DrawGauge(shoe.PercentDelt(), "");
    // Only face-up cards are counted here, and only in counting mode.
    if (game_.Settings().Master().CountingMode && faceUp) {
        shoe.Count(*card);
        game_.UpdateCurrentCount();
    }
    // Set on every deal, so the cut card disappears again after a rebuild.
    view.ShowCutCard(shoe.CutCardReached());
    return card;
}

}  // namespace dravik
