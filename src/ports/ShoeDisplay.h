#pragma once

#include <string>

namespace dravik {

// What the shoe shows on the table: the gauge of undealt cards, its reshuffle marker,
// the cut card and the count label.
class ShoeDisplay {
  public:
    virtual ~ShoeDisplay() = default;
    virtual void DrawGauge(int percentUndealt, const std::string& caption) = 0;
    // The reshuffle marker at `part` / `whole` of the gauge, from its empty end.
    virtual void SetShuffleMarker(int part, int whole) = 0;
    virtual void ShowCutCard(bool visible) = 0;
    // The count line: "5 / 2", "Hidden", or a plain number.
    virtual void ShowCount(const std::string& text) = 0;
};

}  // namespace dravik
