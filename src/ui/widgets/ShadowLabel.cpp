/*
 * Converts colour numbers to and from QColor, reads a window's table scale, and implements
 * ShadowLabel. The label paints in table units, scaled by the window's tableScale property. It
 * draws a grey copy of the text offset by one unit, then the coloured text on top.
 */
#include "ui/widgets/ShadowLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariant>
#include <algorithm>

namespace dravik {

namespace {

const QColor ShadowGrey(64, 64, 64);

}  // namespace

QColor ColorFromNumber(int bgr) {
    // The low byte is red, the next green and the third blue. For example, the default 65535 gives
    // (255, 255, 0), which is yellow.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int NumberFromColor(const QColor& color) {
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

double TableScaleOf(const QWidget* widget) {
    const QVariant scale = widget->window()->property("tableScale");
    // A missing property gives 1. Values below 0.1, including zero or negative ones, are raised to
    // 0.1, which keeps the divisions by the scale away from zero.
    return scale.isValid() ? std::max(0.1, scale.toDouble()) : 1.0;
}

ShadowLabel::ShadowLabel(const QString& text, const QFont& font, Qt::Alignment alignment,
                         QWidget* parent)
    : QWidget(parent), text_(text), alignment_(alignment) {
    setFont(font);
}

void ShadowLabel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    if (isVisible())
        repaint();
}

void ShadowLabel::SetColor(int bgr) {
    color_ = bgr;
    if (isVisible())
        repaint();
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double scale = TableScaleOf(this);
    painter.scale(scale, scale);
    // Subtracting 1 leaves room for the shadow copy, shifted one unit right and down, inside the
    // widget.
    const QRectF area(0, 0, width() / scale - 1, height() / scale - 1);
    painter.setPen(ShadowGrey);
    painter.drawText(area.translated(1, 1), int(alignment_ | Qt::AlignVCenter), text_);
    painter.setPen(ColorFromNumber(color_));
    painter.drawText(area, int(alignment_ | Qt::AlignVCenter), text_);
}

void ShadowLabel::mousePressEvent(QMouseEvent* event) {
    // The press is accepted only when OnClick is set, so that the release comes back here.
    // Otherwise it passes on to the widget below.
    if (OnClick)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void ShadowLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (!OnClick) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The click fires only if the left button is released inside the label, so dragging off the
    // label cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick();
}

}  // namespace dravik
