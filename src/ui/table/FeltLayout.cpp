/*
 * Turns a card's row, hand and position in the hand into its top-left corner on the felt, and
 * answers hit tests for the betting circle, a card and the chip area, all in unscaled table
 * pixels.
 */
#include "ui/table/FeltLayout.h"

#include <QRect>

#include "ui/widgets/CardArtwork.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik::FeltLayout {

namespace {

// Card n of a player's hand sits (n-1)*PlayerStep right of and below the hand's first card. For
// example, the third card of hand 1 lies at (20+24, 170+24) = (44, 194).
constexpr int PlayerY = 170;
constexpr int PlayerStep = 12;
constexpr QPoint DealerUp(95, 60);
constexpr QPoint DealerHole(125, 60);
// Dealer cards after the hole card step right only. Card 4 lies at 125 + 2*20 = 165.
constexpr int DealerStep = 20;

// Where the first card of the player's hand `hand` lies across the felt.
int HandX(int hand) {
    // Hand 1 starts at 20, and hands 2..4 have their own columns. Any other number, including 0
    // and 5, takes 485.
    switch (hand) {
        case 1:
            return 20;
        case 2:
            return 120;
        case 3:
            return 285;
        case 4:
            return 385;
        default:
            return 485;
    }
}

}  // namespace

QPoint CardAt(const CardPlace& place) {
    const int later = place.Card - 1;
    if (place.Row == CardRow::Dealer) {
        // Card numbers of 1 or less all go to the up card's spot.
        if (place.Card <= 1)
            return DealerUp;
        return DealerHole + QPoint(DealerStep * (place.Card - 2), 0);
    }
    return QPoint(HandX(place.Hand) + PlayerStep * later, PlayerY + PlayerStep * later);
}

QPointF ArrowAt(int hand) {
    // Centred over the card, the arrow 32 pixels wide and tall.
    const QPoint first = CardAt({CardRow::Player, hand, 1});
    return QPointF(first.x() + CardArtwork::Width / 2.0 - 16, first.y() - 32);
}

bool InBettingCircle(QPoint at) {
    // An inclusive square 91 pixels a side, 187..277 on both axes.
    return at.x() >= 187 && at.x() <= 277 && at.y() >= 185 && at.y() <= 275;
}

bool OnCard(const CardPlace& place, QPoint at) {
    const QPoint corner = CardAt(place);
    return at.x() >= corner.x() && at.x() <= corner.x() + CardArtwork::Width &&
           at.y() >= corner.y() && at.y() <= corner.y() + CardArtwork::Height;
}

bool ReachesChipArea(QPoint at) {
    const QPoint chipArea = TableArtwork::ChipAreaRect.topLeft();
    // Only the chip area's top-left corner is compared: the card reaches it when its right edge
    // passes the area's left and its bottom edge passes the area's top.
    return at.x() + CardArtwork::Width > chipArea.x() &&
           at.y() + CardArtwork::Height > chipArea.y();
}

}  // namespace dravik::FeltLayout
