#pragma once

#include <string>

namespace dravik {

// What the shoe shows on the table: the gauge of undealt cards, its reshuffle marker,
// the cut card and the count label.
class ShoeDisplay {
  public:
    virtual ~ShoeDisplay() = default;
    // Width in pixels of the shoe gauge, against which the marker is placed.
    virtual int GaugeWidth() const = 0;
    virtual void DrawGauge(int percentUndealt, const std::string& caption) = 0;
    virtual void SetShuffleMarker(int x) = 0;
    virtual void ShowCutCard(bool visible) = 0;
    // The count line: "5 / 2", "Hidden", or a plain number.
    virtual void ShowCount(const std::string& text) = 0;
};

}  // namespace dravik
