#pragma once

#include "ports/MediaPorts.h"

namespace dravik {

// Pauses of table play. A pause runs a short nested event loop that leaves user input
// waiting, so the windows keep painting while the table cannot be clicked.
class QtClock : public Clock {
  public:
    void Pause(int milliseconds) override { Wait(milliseconds); }
    // The same wait, for the drawing code's own frames.
    static void Wait(int milliseconds);
};

}  // namespace dravik
