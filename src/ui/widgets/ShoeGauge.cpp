/*
 * Paints the shoe gauge in table units: a grey well, a blue bar whose width is percent_ of the
 * gauge, optional centred text, an optional red marker and a dark border. Draw repaints at once,
 * while SetMarker and ShowMarker only schedule an update.
 */
#include "ui/widgets/ShoeGauge.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/Deck.h"
#include "ui/widgets/ShadowLabel.h"

namespace dravik {

ShoeGauge::ShoeGauge(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the box itself, so Qt can skip clearing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

int ShoeGauge::BaseWidth() const {
    // For example, a widget 300 pixels wide at scale 1.5 is 200 table pixels wide.
    return static_cast<int>(std::lround(width() / TableScaleOf(this)));
}

int ShoeGauge::BarWidth() const {
    const int bar = static_cast<int>(std::lround(BaseWidth() * percent_ / 100.0));
    // Percentages above 100 or below 0 are clamped to the gauge. With a base width of 200 and a
    // percent of 37, lround(74) gives 74.
    return std::clamp(bar, 0, BaseWidth());
}

int ShoeGauge::MarkerAt(int width, int part, int whole) {
    // A zero whole returns 0 instead of dividing by zero.
    if (whole == 0)
        return 0;
    // For example, width 200, part 78 and whole 312 give exactly 50.
    return RoundHalfEven(static_cast<double>(width) * part / whole);
}

void ShoeGauge::Draw(int percent, const QString& text) {
    percent_ = percent;
    text_ = text;
    repaint();
}

void ShoeGauge::SetMarker(int x) {
    markerX_ = x;
    update();
}

void ShoeGauge::ShowMarker(bool visible) {
    markerVisible_ = visible;
    update();
}

void ShoeGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double scale = TableScaleOf(this);
    painter.scale(scale, scale);
    const int height = static_cast<int>(std::lround(this->height() / scale));
    const QRect box(0, 0, BaseWidth(), height);
    QLinearGradient well(0, 0, 0, height);
    well.setColorAt(0, QColor(150, 160, 178));
    well.setColorAt(1, QColor(206, 212, 224));
    painter.fillRect(box, well);
    QLinearGradient bar(0, 0, 0, height);
    bar.setColorAt(0, QColor(40, 70, 180));
    bar.setColorAt(0.5, QColor(16, 36, 130));
    bar.setColorAt(1, QColor(10, 22, 90));
    painter.fillRect(QRect(0, 0, BarWidth(), height), bar);
    if (!text_.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text_);
    }
    if (markerVisible_) {
        painter.setPen(QPen(QColor(230, 30, 30), 2));
        // markerX_ is in table pixels, because the painter is already scaled.
        painter.drawLine(QPointF(markerX_, 0), QPointF(markerX_, height));
    }
    painter.setPen(QColor(20, 20, 20));
    // Shrinking the rectangle by 1 keeps the border's right and bottom lines inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

}  // namespace dravik
