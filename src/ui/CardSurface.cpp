#include "ui/CardSurface.h"

#include <QMouseEvent>
#include <QPainter>

namespace dravik {

CardSurface::CardSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_ = QPixmap(size());
    canvas_.fill(Qt::black);
}

void CardSurface::SetBackground(const QPixmap& background) {
    background_ = background;
    Clear();
}

void CardSurface::Clear() {
    if (canvas_.size() != size())
        canvas_ = QPixmap(size());
    canvas_.fill(Qt::black);
    if (!background_.isNull()) {
        QPainter painter(&canvas_);
        painter.drawPixmap(0, 0, background_);
    }
    Changed();
}

void CardSurface::DrawPixmap(int x, int y, const QPixmap& pixmap) {
    if (pixmap.isNull())
        return;
    {
        QPainter painter(&canvas_);
        painter.drawPixmap(x, y, pixmap);
    }
    Changed();
}

void CardSurface::Changed() {
    // While an expose redraws the canvas the paint under way shows the result.
    if (inExpose_)
        return;
    ownUpdate_ = true;
    update();
}

void CardSurface::SetSprite(const QPixmap& pixmap, QPointF position) {
    sprite_ = pixmap;
    spritePosition_ = position;
    Changed();
}

QPoint CardSurface::DealOrigin() const {
    // Without a shoe of its own a surface deals from its top-right corner.
    return hasDealOrigin_ ? dealOrigin_ : QPoint(width() - 71, 0);
}

void CardSurface::paintEvent(QPaintEvent* event) {
    // Our drawing is already on the canvas; a paint we did not ask for is the system's.
    const bool expose = !ownUpdate_ && OnExpose;
    ownUpdate_ = false;
    if (expose) {
        inExpose_ = true;
        OnExpose();
        inExpose_ = false;
    }
    {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.drawPixmap(0, 0, canvas_);
        if (PaintOverlay)
            PaintOverlay(painter);
        if (!sprite_.isNull()) {
            // The card in the air casts a soft shadow on the table.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 60));
            painter.drawRoundedRect(QRectF(spritePosition_ + QPointF(4, 5), sprite_.size()), 4, 4);
            painter.drawPixmap(spritePosition_, sprite_);
        }
    }
    // The expose may have redrawn more than the part being painted now.
    if (expose && event->region() != QRegion(rect()))
        Changed();
}

void CardSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The surfaces are sized once, before anything is drawn on them.
    if (canvas_.size() != size())
        Clear();
}

void CardSurface::mousePressEvent(QMouseEvent* event) {
    if (OnMousePress)
        OnMousePress(event);
    else
        QWidget::mousePressEvent(event);
}

void CardSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseRelease)
        OnMouseRelease(event);
    else
        QWidget::mouseReleaseEvent(event);
}

void CardSurface::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        OnMouseMove(event);
    else
        QWidget::mouseMoveEvent(event);
}

void CardSurface::leaveEvent(QEvent* event) {
    if (OnLeave)
        OnLeave();
    QWidget::leaveEvent(event);
}

}  // namespace dravik
