#pragma once

#include <QPoint>
#include <QPointF>

#include "ports/CardLibrary.h"

namespace dravik::FeltLayout {

// Where a card of the table lies on the felt (its top left corner, in table pixels). The
// dealer's up card at (95, 60), the hole card at (125, 60) and each card drawn after 20 pixels
// right of the one before. The player's first hand from (20, 170), a split hand from 120, 285,
// 385 or 485 across, each card 12 pixels right of and below the one before.
QPoint CardAt(const CardPlace& place);
// The current-hand arrow over the player's hand `hand`: above its first card.
QPointF ArrowAt(int hand);

// The betting circle round the red dollar sign, edges included.
bool InBettingCircle(QPoint at);
// Whether `at` lies on the card at `place`, edges included.
bool OnCard(const CardPlace& place, QPoint at);
// Whether a card lying at `at` reaches under the chip area, a window of its own over the
// felt: the card is drawn there as well, or the chip area would paint over it.
bool ReachesChipArea(QPoint at);

}  // namespace dravik::FeltLayout
