#pragma once

#include <QString>
#include <QWidget>

namespace dravik {

// The shoe gauge: a dark blue bar of the cards still undealt, with the reshuffle marker.
class ShoeGauge : public QWidget {
    Q_OBJECT

  public:
    explicit ShoeGauge(QWidget* parent);
    void Draw(int percent, const QString& text);
    void SetMarker(int x);
    void ShowMarker(bool visible);
    // The marker's x on a gauge `width` pixels wide, at `part` / `whole` of it.
    static int MarkerAt(int width, int part, int whole);

    int Percent() const { return percent_; }
    // Widths in table pixels, whatever size the table is shown at.
    int BaseWidth() const;
    int BarWidth() const;
    int MarkerX() const { return markerX_; }
    bool MarkerVisible() const { return markerVisible_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int percent_ = 0;
    QString text_;
    int markerX_ = 0;
    bool markerVisible_ = false;
};

}  // namespace dravik
