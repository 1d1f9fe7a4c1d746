#pragma once

#include <QPixmap>
#include <QWidget>

namespace dravik {

// The window shown while the table gets ready: green, borderless, above every other window
// and centred on the screen. A click closes it.
class frmSplash : public QWidget {
    Q_OBJECT

  public:
    explicit frmSplash(QWidget* parent = nullptr);
    // Centres the window on its screen.
    void Center();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Drawn once: the start-up paints the splash more than once while it waits for it.
    QPixmap picture_;
    void Draw(QPainter& painter);
};

}  // namespace dravik
