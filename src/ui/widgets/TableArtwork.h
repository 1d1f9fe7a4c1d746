#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace dravik {

// The table's own pictures, all drawn by code: the felt with its betting circle and
// insurance line, the shoe, the chips, the action panel, the arrow and the status window.
namespace TableArtwork {

// The felt picture and the pieces lying on it, in felt pixels.
inline constexpr QSize FeltSize(637, 437);
inline constexpr QSize TableSize(648, 437);  // the felt and the status window beside it
inline constexpr QRect StatusRect(419, 0, 229, 148);
inline constexpr QRect ChipAreaRect(356, 279, 281, 158);
inline constexpr QRect ActionRect(0, 324, 188, 113);
inline constexpr QRect ShoeRect(334, 6, 80, 62);
// Where a dealt card leaves the shoe (its top-left corner).
inline constexpr QPoint ShoeMouth(334, 4);
inline constexpr QRect CutCardRect(326, 12, 8, 50);
inline constexpr QPoint CircleCentre(232, 230);
// The side-bet panels (only one is on show) lie between the action panel and the chips.
inline constexpr QRect SideBetRect(198, 364, 152, 68);
// In panel pixels: the Super Sevens chip spot, the Over and Under spots, the amount label,
// the two lamps (winner, lost) and where the Over/Under mark stands on each spot.
inline constexpr QRect SevensSpot(58, 15, 37, 39);
inline constexpr QRect OverSpot(75, 6, 30, 29);
inline constexpr QRect UnderSpot(75, 34, 30, 29);
inline constexpr QRect SideBetAmountRect(106, 5, 42, 20);
inline constexpr QPoint WinnerLamp(114, 36);
inline constexpr QPoint LostLamp(114, 53);
// The mark sits in the lower half of its spot, under the spot's word.
inline constexpr QPoint OverMark(82, 19);
inline constexpr QPoint UnderMark(82, 47);
inline constexpr QSize OuMarkSize(16, 15);

inline constexpr QSize ChipSize(35, 23);
inline constexpr QSize PileChipSize(31, 20);
inline constexpr QSize ArrowSize(32, 32);
inline constexpr QSize GaugeSize(109, 17);

// Every picture is drawn in table pixels at `deviceScale` device pixels per table pixel
// (its device pixel ratio), so it can be drawn as large as the table is shown and stay sharp.

// The felt's cloth with the circles printed on it: plain pixel work, so it may be made on any
// thread.
QImage FeltCloth(double deviceScale = 1.0);
// The whole table (TableSize): felt, printing, betting circle and shoe, over `cloth` when it
// was made for the same density.
QPixmap Felt(double deviceScale = 1.0, QImage cloth = {});
// The part of a picture under `rect` (in table pixels), at the picture's own density.
QPixmap Part(const QPixmap& whole, const QRect& rect);
// A chip of 1, 5, 25, 100 or 1000 dollars as seen from the side of a stack: the top face
// with its value and edge stripes, above a band of the chip's rim.
QPixmap Chip(int denomination, QSize size = ChipSize, double deviceScale = 1.0);
// The action panel as it lies on the felt, with its buttons lit or not.
QPixmap ActionPanel(const QPixmap& felt, bool lit);
// Button 1 to 5 of the action panel, in panel pixels (right and bottom edges excluded).
QRect ActionButtonRect(int button);
const char* ActionButtonCaption(int button);
QPixmap Arrow(double deviceScale = 1.0);
// The status window's background, over its corner of the felt.
QPixmap StatusWindow(const QPixmap& felt);
QPixmap CutCard(double deviceScale = 1.0);
// The side-bet panels over their part of the felt, without their amount, lamps and mark.
QPixmap SuperSevensPanel(const QPixmap& felt);
QPixmap OverUnderPanel(const QPixmap& felt);
// A result lamp with its caption to the right: dark when off; when lit, green for a win and
// red for a loss, so that a glance tells the one from the other.
void PaintLamp(QPainter& painter, QPoint centre, bool lit, bool winner, const QString& caption);

}  // namespace TableArtwork

}  // namespace dravik
