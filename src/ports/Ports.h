#pragma once

#include "ports/CardLibrary.h"
#include "ports/MediaPorts.h"
#include "ports/Presenter.h"
#include "ports/ShoeDisplay.h"
#include "ports/TableCards.h"

namespace dravik {

// The ports through which the core reaches the window, the speakers and the clock.
// Every one has a silent stand-in (SilentPorts), so a test sets only the ones it records.
struct Ports {
    CardLibrary* Cards = nullptr;
    ShoeDisplay* Shoe = nullptr;
    SoundPlayer* Sound = nullptr;
    MusicPlayer* Music = nullptr;
    Clock* Time = nullptr;
    RandomSource* Random = nullptr;
    Presenter* Messages = nullptr;
    CardsOnTable* Table = nullptr;
};

// Ports that do nothing, and a random source seeded from the clock: what the game uses for
// every port nobody connected.
Ports SilentPorts();

}  // namespace dravik
