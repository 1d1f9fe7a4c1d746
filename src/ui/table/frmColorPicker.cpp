/*
 * A modal picker that paints a fixed grid of colour squares. On a mouse release over a square it
 * stores that square's colour number and accepts the dialog. SquareRect and SquareColor take
 * 1-based rows and columns and serve both painting and hit testing, so a click maps to the square
 * that was drawn under it.
 */
#include "ui/table/frmColorPicker.h"

#include <QMouseEvent>
#include <QPainter>

namespace dravik {

namespace {

// The squares, as stored colour numbers 0xBBGGRR.
constexpr int Squares[frmColorPicker::Rows][frmColorPicker::Columns] = {
    {0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF},
    {0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF},
    {0xC0C0C0, 0x0000FF, 0x0040C0, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF},
    {0x808080, 0x0000C0, 0x004080, 0x00C0C0, 0x00C000, 0xFFFF00, 0xC00000, 0xC000C0},
    {0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0xC0C000, 0x800000, 0x800080},
    {0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040},
};

}  // namespace

frmColorPicker::frmColorPicker(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Choose a Color"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Each square takes SquareSize+Gap, plus one leading Gap: 4 + 8*28 = 228 wide and 4 + 6*28 =
    // 172 tall.
    setFixedSize(Gap + Columns * (SquareSize + Gap), Gap + Rows * (SquareSize + Gap));
    setCursor(Qt::PointingHandCursor);
}

int frmColorPicker::SquareColor(int row, int column) {
    // Any row or column outside 1..Rows or 1..Columns gives 0 instead of reading past the table.
    if (row < 1 || row > Rows || column < 1 || column > Columns)
        return 0;
    return Squares[row - 1][column - 1];
}

QRect frmColorPicker::SquareRect(int row, int column) {
    // Row 2, column 3 gives a 24-pixel square at (4 + 2*28, 4 + 28) = (60, 32).
    return QRect(Gap + (column - 1) * (SquareSize + Gap), Gap + (row - 1) * (SquareSize + Gap),
                 SquareSize, SquareSize);
}

void frmColorPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int row = 1; row <= Rows; ++row)
        for (int column = 1; column <= Columns; ++column) {
            const QRect square = SquareRect(row, column);
            painter.fillRect(square, ColorFromNumber(SquareColor(row, column)));
            painter.setPen(QColor(64, 64, 64));
            // The outline is shrunk by a pixel so the one-pixel pen stays inside the 24x24 square.
            painter.drawRect(square.adjusted(0, 0, -1, -1));
        }
}

void frmColorPicker::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A release in a gap matches no square and leaves the dialog open.
    for (int row = 1; row <= Rows; ++row)
        for (int column = 1; column <= Columns; ++column)
            if (SquareRect(row, column).contains(at)) {
                color_ = SquareColor(row, column);
                accept();
                return;
            }
}

}  // namespace dravik
