/*
 * Draws cards for the CardLibrary port onto the surfaces attached under each CardWindow.
 * Place-based calls map a row to its window with WindowOf, find that window's area with LaidOut,
 * turn the place into pixels with the area's layout, and pass on to the pixel-based overloads,
 * which look the surface up again. Face-up state for cards 1..52 lives in status_, and Picture
 * uses it with currentBack_ to choose a face or a back from the shared artwork.
 */
#include "ui/widgets/QtCardLibrary.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

#include "ui/widgets/QtClock.h"

namespace dravik {

namespace {
bool ValidCard(int card) {
    return card >= 1 && card <= 52;
}
constexpr int FrameMilliseconds = 16;
}  // namespace

// A null artwork is replaced by a default CardArtwork, so artwork_ is never null when Picture or
// DrawBack dereference it.
QtCardLibrary::QtCardLibrary(std::shared_ptr<CardArtwork> artwork)
    : artwork_(artwork ? std::move(artwork) : std::make_shared<CardArtwork>()) {}

void QtCardLibrary::Attach(CardWindow window, CardSurface* surface, Layout layout,
                           DealtHook dealt) {
    // Attaching again under the same window replaces the earlier surface, layout and hook.
    areas_[window] = Area{surface, std::move(layout), std::move(dealt)};
}

void QtCardLibrary::Detach(CardWindow window) {
    areas_.erase(window);
}

CardSurface* QtCardLibrary::Surface(CardWindow window) const {
    const auto found = areas_.find(window);
    // The QPointer reads null once the surface widget is destroyed, so a closed window's entry is
    // skipped even without Detach.
    return found == areas_.end() ? nullptr : found->second.Surface.data();
}

CardWindow QtCardLibrary::WindowOf(CardRow row) {
    switch (row) {
        case CardRow::Dealer:
        case CardRow::Player:
            return CardWindow::Felt;
        case CardRow::FlashCards:
            return CardWindow::FlashCards;
        case CardRow::Drill:
            return CardWindow::Drill;
        case CardRow::BackChooser:
            return CardWindow::BackChooser;
    }
    // Reached only for a value outside the enum, which falls back to the felt.
    return CardWindow::Felt;
}

const QtCardLibrary::Area* QtCardLibrary::LaidOut(CardWindow window) const {
    const auto found = areas_.find(window);
    // Both a live surface and a layout are needed. A window attached without a layout can still be
    // drawn at pixels, but not at places.
    if (found == areas_.end() || !found->second.Surface || !found->second.PlaceAt)
        return nullptr;
    return &found->second;
}

int QtCardLibrary::CardStatus(int card) const {
    // Index 0 of status_ is never used, and numbers outside 1..52 read as face down.
    return ValidCard(card) ? status_[static_cast<std::size_t>(card)] : 0;
}

const QPixmap& QtCardLibrary::Picture(int card) {
    // For example, card 14 with status 1 shows its face, and with status 0 it shows back number
    // currentBack_.
    return CardStatus(card) == 1 ? artwork_->Face(card) : artwork_->Back(currentBack_);
}

bool QtCardLibrary::InitializeDeck() {
    // Every face and back can be drawn (our own faces stand in for a missing deck). Each is
    // drawn when first shown, and the deck read with the first face: doing it here would
    // hold up the table's first picture.
    return !artwork_->Back(currentBack_).isNull();
}

void QtCardLibrary::SetCurrentBack(int back) {
    // Numbers outside 1..BackCount are ignored, so the previous back stays.
    if (back >= 1 && back <= CardArtwork::BackCount)
        currentBack_ = back;
}

void QtCardLibrary::DrawBack(CardWindow window, int back, int x, int y) {
    if (CardSurface* surface = Surface(window))
        surface->DrawPixmap(x, y, artwork_->Back(back));
}

void QtCardLibrary::DrawBack(const CardPlace& place, int back) {
    const CardWindow window = WindowOf(place.Row);
    if (const Area* area = LaidOut(window)) {
        const QPoint at = area->PlaceAt(place);
        DrawBack(window, back, at.x(), at.y());
    }
}

void QtCardLibrary::DrawCard(const CardPlace& place, int card) {
    const CardWindow window = WindowOf(place.Row);
    if (const Area* area = LaidOut(window)) {
        const QPoint at = area->PlaceAt(place);
        DrawCard(window, card, at.x(), at.y());
    }
}

void QtCardLibrary::DealCard(const CardPlace& place, int card) {
    const CardWindow window = WindowOf(place.Row);
    const Area* area = LaidOut(window);
    if (!area)
        return;
    const QPoint at = area->PlaceAt(place);
    const DealtHook dealt = area->Dealt;  // the window may close while the card travels
    DealCard(window, card, at.x(), at.y());
    // The surface is checked again because the animation runs event loops, during which the
    // surface may be destroyed. The hook runs only if the surface survived.
    if (dealt && ValidCard(card) && Surface(window))
        dealt(card, at);
}

void QtCardLibrary::SetCardStatus(int card, int state) {
    if (ValidCard(card))
        status_[static_cast<std::size_t>(card)] = state == 1 ? 1 : 0;
}

void QtCardLibrary::DrawCard(CardWindow window, int card, int x, int y) {
    if (!ValidCard(card))
        return;
    if (CardSurface* surface = Surface(window))
        surface->DrawPixmap(x, y, Picture(card));
}

void QtCardLibrary::DealCard(CardWindow window, int card, int x, int y) {
    if (!ValidCard(card))
        return;
    // A QPointer rather than a raw pointer, so the loop can notice the surface being destroyed
    // during a wait.
    QPointer<CardSurface> surface = Surface(window);
    if (!surface)
        return;
    const QPixmap picture = Picture(card);
    if (dealMilliseconds_ > 0 && surface->isVisible()) {
        // The card slides from the shoe and slows as it lands.
        const QPointF from = surface->DealOrigin();
        const QPointF to(x, y);
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            // If dealMilliseconds_ is 120 and 60 ms have passed, then t is 0.5 and eased is 0.75,
            // so the sprite sits three quarters of the way along.
            const double t = std::min(1.0, double(clock.elapsed()) / dealMilliseconds_);
            const double eased = 1.0 - (1.0 - t) * (1.0 - t);
            surface->SetSprite(picture, from + (to - from) * eased);
            if (t >= 1.0)
                break;
            // Wait runs a nested event loop that lets the sprite repaint, and the surface may be
            // deleted within it.
            QtClock::Wait(FrameMilliseconds);
            if (!surface)
                return;
        }
        // The sprite is removed before the card is drawn for good, so the card never shows twice.
        surface->ClearSprite();
    }
    surface->DrawPixmap(x, y, picture);
}

}  // namespace dravik
