#pragma once

#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "ports/CardLibrary.h"
#include "ui/widgets/CardArtwork.h"
#include "ui/widgets/CardSurface.h"

namespace dravik {

// The picture areas that cards are drawn into; each keeps what is drawn on it.
enum class CardWindow { Felt, ChipArea, FlashCards, Drill, BackChooser };

// The card-drawing library on the program's card surfaces: every window that shows cards
// attaches its surface under its CardWindow name, with where the places of its rows lie;
// drawing on a window without a surface is silently skipped, as the window is not open.
class QtCardLibrary : public CardLibrary {
  public:
    // Where a place of the window's rows lies on its surface (the card's top left corner).
    using Layout = std::function<QPoint(const CardPlace& place)>;
    // What else a dealt card needs once it lies at `at` on the window's surface.
    using DealtHook = std::function<void(int card, QPoint at)>;

    explicit QtCardLibrary(std::shared_ptr<CardArtwork> artwork = nullptr);

    void Attach(CardWindow window, CardSurface* surface, Layout layout = {}, DealtHook dealt = {});
    void Detach(CardWindow window);
    CardSurface* Surface(CardWindow window) const;
    // The window that shows a row: the dealer's and the player's hands lie on the felt.
    static CardWindow WindowOf(CardRow row);

    // How long a dealt card travels; 0 lays it down at once.
    void SetDealMilliseconds(int milliseconds) { dealMilliseconds_ = milliseconds; }
    int DealMilliseconds() const { return dealMilliseconds_; }

    CardArtwork& Artwork() { return *artwork_; }
    int CurrentBack() const { return currentBack_; }
    // 1 face up, 0 face down.
    int CardStatus(int card) const;
    // What DrawCard would show for the card now: its face or the current back.
    const QPixmap& Picture(int card);

    // Drawing at a window's own pixels.
    void DrawBack(CardWindow window, int back, int x, int y);
    void DrawCard(CardWindow window, int card, int x, int y);
    void DealCard(CardWindow window, int card, int x, int y);

    // CardLibrary: each place where the window showing it lays it out.
    bool InitializeDeck() override;
    void SetCurrentBack(int back) override;
    void DrawBack(const CardPlace& place, int back) override;
    void SetCardStatus(int card, int state) override;
    void DrawCard(const CardPlace& place, int card) override;
    void DealCard(const CardPlace& place, int card) override;

  private:
    struct Area {
        QPointer<CardSurface> Surface;
        Layout PlaceAt;
        DealtHook Dealt;
    };
    // The window's area; null when the window is not open or lays out no places.
    const Area* LaidOut(CardWindow window) const;

    std::shared_ptr<CardArtwork> artwork_;
    std::map<CardWindow, Area> areas_;
    std::array<int, 53> status_{};
    int currentBack_ = 1;
    int dealMilliseconds_ = 120;
};

}  // namespace dravik
