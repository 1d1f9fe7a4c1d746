#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>

namespace dravik {

// A picture area that keeps what is drawn on it: a background picture under a canvas that
// cards and chips are drawn into, plus an optional moving card above it while a deal travels.
class CardSurface : public QWidget {
    Q_OBJECT

  public:
    explicit CardSurface(QWidget* parent = nullptr);

    // The surface drawn `scale` times its own size, on a screen of `deviceRatio` device pixels
    // per pixel. Drawing, the overlay and mouse positions keep the surface's unscaled pixels
    // (its base size); the canvas holds device pixels, so art drawn at the same density stays
    // sharp. The canvas is dropped: the owner sets the background and draws it again.
    void SetScale(double scale, double deviceRatio, QSize baseSize);
    double Scale() const { return scale_; }
    // The canvas' density in device pixels per base pixel.
    double DeviceScale() const { return scale_ * deviceRatio_; }
    QSize BaseSize() const;

    // The picture the surface shows when cleared; the canvas is cleared to it. The part of it
    // at `offset` (in base pixels) lies at the surface's top-left corner, so surfaces can share
    // one large picture without copies.
    void SetBackground(const QPixmap& background, QPoint offset = {});
    const QPixmap& Background() const { return background_; }
    // Back to the bare background.
    void Clear();
    // Draws a picture with its top-left corner at (x, y), over whatever is there.
    void DrawPixmap(int x, int y, const QPixmap& pixmap);
    // For drawings of several parts; call Changed() afterwards.
    QPixmap& Canvas();
    void Changed();

    // The card on its way to its place, drawn above the canvas; a null pixmap removes it.
    void SetSprite(const QPixmap& pixmap, QPointF position);
    void ClearSprite() { SetSprite({}, {}); }
    // Where a card dealt onto this surface comes from.
    QPoint DealOrigin() const;
    void SetDealOrigin(QPoint origin) {
        dealOrigin_ = origin;
        hasDealOrigin_ = true;
    }

    // Painted above the canvas (chip piles, the cut card), below the travelling card.
    std::function<void(QPainter&)> PaintOverlay;
    // Called when the system asks for the surface to be painted, not after our own drawing.
    std::function<void()> OnExpose;
    std::function<void(QMouseEvent*)> OnMousePress;
    std::function<void(QMouseEvent*)> OnMouseRelease;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void()> OnLeave;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QPixmap background_;
    QPoint backgroundOffset_;
    QPixmap canvas_;
    // Nothing drawn since the last Clear: the background is shown as it is.
    bool bare_ = true;
    QPixmap sprite_;
    QPointF spritePosition_;
    QPoint dealOrigin_;
    bool hasDealOrigin_ = false;
    bool ownUpdate_ = false;
    bool inExpose_ = false;
    double scale_ = 1.0;
    double deviceRatio_ = 1.0;
    QSize baseSize_;

    bool BackgroundCovers() const;
    void PaintBackground(QPainter& painter) const;
    // A mouse event with its position in base pixels, handed to `handler`.
    void Forward(QMouseEvent* event, const std::function<void(QMouseEvent*)>& handler);
};

}  // namespace dravik
