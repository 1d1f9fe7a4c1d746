#pragma once

#include <QPointer>
#include <array>
#include <map>
#include <memory>

#include "ports/CardLibrary.h"
#include "ui/widgets/CardArtwork.h"
#include "ui/widgets/CardSurface.h"

namespace dravik {

// The card-drawing library on the program's card surfaces: every window that shows cards
// attaches its surface under its CardWindow name; drawing on a window without a surface is
// silently skipped, as the window is not open.
class QtCardLibrary : public CardLibrary {
  public:
    explicit QtCardLibrary(std::shared_ptr<CardArtwork> artwork = nullptr);

    void Attach(CardWindow window, CardSurface* surface);
    void Detach(CardWindow window);
    CardSurface* Surface(CardWindow window) const;

    // How long a dealt card travels; 0 lays it down at once.
    void SetDealMilliseconds(int milliseconds) { dealMilliseconds_ = milliseconds; }
    int DealMilliseconds() const { return dealMilliseconds_; }

    CardArtwork& Artwork() { return *artwork_; }
    int CurrentBack() const { return currentBack_; }
    // 1 face up, 0 face down.
    int CardStatus(int card) const;
    // What DrawCard would show for the card now: its face or the current back.
    const QPixmap& Picture(int card);

    bool InitializeDeck() override;
    void SetCurrentBack(int back) override;
    void DrawBack(CardWindow window, int back, int x, int y) override;
    void SetCardStatus(int card, int state) override;
    void DrawCard(CardWindow window, int card, int x, int y) override;
    void DealCard(CardWindow window, int card, int x, int y) override;

  private:
    std::shared_ptr<CardArtwork> artwork_;
    std::map<CardWindow, QPointer<CardSurface>> surfaces_;
    std::array<int, 53> status_{};
    int currentBack_ = 1;
    int dealMilliseconds_ = 120;
};

}  // namespace dravik
