#include "ui/widgets/CardSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace dravik {

CardSurface::CardSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CardSurface::SetBackground(const QPixmap& background, QPoint offset) {
    background_ = background;
    backgroundOffset_ = offset;
    Clear();
}

QSize CardSurface::BaseSize() const {
    return baseSize_.isValid() ? baseSize_ : size();
}

void CardSurface::SetScale(double scale, double deviceRatio, QSize baseSize) {
    scale_ = scale > 0 ? scale : 1.0;
    deviceRatio_ = deviceRatio > 0 ? deviceRatio : 1.0;
    baseSize_ = baseSize;
    canvas_ = QPixmap();  // made again, at the new density, when next drawn on
    bare_ = true;
}

void CardSurface::Clear() {
    // Most surfaces show their bare background for a long time (some for good): the canvas is
    // filled only when something is drawn on it, which also keeps it out of the start-up.
    bare_ = true;
    Changed();
}

bool CardSurface::BackgroundCovers() const {
    const QSizeF covered = background_.deviceIndependentSize();
    const QSize base = BaseSize();
    return !background_.isNull() && !background_.hasAlphaChannel() &&
           covered.width() - backgroundOffset_.x() >= base.width() &&
           covered.height() - backgroundOffset_.y() >= base.height();
}

void CardSurface::PaintBackground(QPainter& painter) const {
    if (!BackgroundCovers())
        painter.fillRect(QRect(QPoint(0, 0), BaseSize()), Qt::black);
    if (!background_.isNull())
        painter.drawPixmap(-backgroundOffset_, background_);
}

QPixmap& CardSurface::Canvas() {
    if (!bare_)
        return canvas_;
    bare_ = false;
    const double density = DeviceScale();
    const QSize base = BaseSize();
    const QSize device(static_cast<int>(std::ceil(base.width() * density)),
                       static_cast<int>(std::ceil(base.height() * density)));
    if (canvas_.size() != device || canvas_.devicePixelRatio() != density) {
        canvas_ = QPixmap(device);
        canvas_.setDevicePixelRatio(density);
    }
    QPainter painter(&canvas_);
    PaintBackground(painter);
    return canvas_;
}

void CardSurface::DrawPixmap(int x, int y, const QPixmap& pixmap) {
    if (pixmap.isNull())
        return;
    {
        QPainter painter(&Canvas());
        // A picture drawn for another density is resampled; one of the canvas' own is copied.
        if (pixmap.devicePixelRatio() != canvas_.devicePixelRatio())
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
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
    return hasDealOrigin_ ? dealOrigin_ : QPoint(BaseSize().width() - 71, 0);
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
        painter.scale(scale_, scale_);
        if (bare_)
            PaintBackground(painter);
        else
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
    // A surface without a base size of its own is sized once, before anything is drawn.
    if (!baseSize_.isValid() && !bare_ && canvas_.deviceIndependentSize().toSize() != size())
        Clear();
}

void CardSurface::Forward(QMouseEvent* event, const std::function<void(QMouseEvent*)>& handler) {
    if (scale_ == 1.0) {
        handler(event);
        return;
    }
    QMouseEvent base(event->type(), event->position() / scale_, event->scenePosition(),
                     event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                     event->pointingDevice());
    base.setAccepted(event->isAccepted());
    handler(&base);
    event->setAccepted(base.isAccepted());
}

void CardSurface::mousePressEvent(QMouseEvent* event) {
    if (OnMousePress)
        Forward(event, OnMousePress);
    else
        QWidget::mousePressEvent(event);
}

void CardSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseRelease)
        Forward(event, OnMouseRelease);
    else
        QWidget::mouseReleaseEvent(event);
}

void CardSurface::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        Forward(event, OnMouseMove);
    else
        QWidget::mouseMoveEvent(event);
}

void CardSurface::leaveEvent(QEvent* event) {
    if (OnLeave)
        OnLeave();
    QWidget::leaveEvent(event);
}

}  // namespace dravik
