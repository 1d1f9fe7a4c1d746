#pragma once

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
};

}  // namespace dravik
