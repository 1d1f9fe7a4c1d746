#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace dravik {

// A stored colour number (red + 256 x green + 65536 x blue) as a colour, and back.
QColor ColorFromNumber(int bgr);
int NumberFromColor(const QColor& color);

// How many times its table size the window shows the table; 1 outside the table window.
double TableScaleOf(const QWidget* widget);

// A caption of the green screens: the text in its colour over a dark grey copy of itself
// one pixel right and below. Every change is drawn at once, so it shows during pauses.
class ShadowLabel : public QWidget {
    Q_OBJECT

  public:
    ShadowLabel(const QString& text, const QFont& font, Qt::Alignment alignment, QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text colour as a stored colour number.
    int Color() const { return color_; }
    void SetColor(int bgr);

    // A left click on the label; without it clicks go to the picture below.
    std::function<void()> OnClick;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString text_;
    Qt::Alignment alignment_;
    int color_ = 65535;
};

}  // namespace dravik
