#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dravik {

class Game;

// What loading the settings leaves for the table window to show besides the settings
// themselves (the side-bet panel follows the house rules' Sidebet).
struct LoadedSettings {
    // "ColorStatus", "ColorBet" and "ColorHandCount": the status window, the current bet and
    // the hand count. None where the stored value could not be read: that colour stays.
    std::array<std::optional<std::int32_t>, 3> ScreenColors;
    // The "Training:" caption the modes in force call for; none when training and counting
    // are both off, or the strategy could not be loaded: the caption stays as it is.
    std::optional<std::string> TrainingCaption;
};

// Loads every setting from the master file and the current data files, in the fixed order of
// a start, and with them the basic strategy and the counting system in use: a step that fails
// is reported and the next one follows.
LoadedSettings LoadRulesAndOptions(Game& game);

// After OK in Play Sets: what the master file now names is put in force. Every setting is
// loaded again, and what played stops when the new options have no music.
LoadedSettings PutPlaySetInForce(Game& game);

}  // namespace dravik
