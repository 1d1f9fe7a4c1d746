#pragma once

#include <QColor>
#include <QDialog>
#include <QRect>
#include <optional>

#include "ui/widgets/ShadowLabel.h"

namespace dravik {

// "Choose a Color": 48 colour squares in 6 rows of 8. A click on a square takes its colour
// and closes the picker; closing it any other way chooses nothing.
class frmColorPicker : public QDialog {
    Q_OBJECT

  public:
    static constexpr int Rows = 6;
    static constexpr int Columns = 8;
    static constexpr int SquareSize = 24;
    static constexpr int Gap = 4;

    explicit frmColorPicker(QWidget* parent = nullptr);

    // The chosen colour as red + 256 x green + 65536 x blue; empty when none was chosen.
    std::optional<int> Color() const { return color_; }
    // The colour of the square in row 1..6, column 1..8.
    static int SquareColor(int row, int column);
    // The square's place in the picker, for a click.
    static QRect SquareRect(int row, int column);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::optional<int> color_;
};

}  // namespace dravik
