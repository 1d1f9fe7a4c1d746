#pragma once

#include <cstdint>
#include <string>

namespace dravik {

class Game;

// What loading the settings asks of the table window and of the trainers.
class SettingsLoadHooks {
  public:
    virtual ~SettingsLoadHooks() = default;
    // 0 status window, 1 current bet, 2 hand count.
    virtual void SetScreenColor(std::int32_t color, int which) = 0;
    // Shows the side-bet panel of the house rules' choice, without clearing a side bet.
    virtual void ApplySideBet(int sidebet) = 0;
    virtual void UpdateTrainingMode(const std::string& caption) = 0;
    // Load the current basic strategy and counting system; a failure throws.
    virtual void LoadStrategy(const std::string& path) = 0;
    virtual void LoadCountingSystem(const std::string& path) = 0;
};

// Loads every setting from the master file and the current data files, in the fixed order of
// a start: a step that fails is reported and the next one follows.
void LoadRulesAndOptions(Game& game, SettingsLoadHooks& hooks);

// The caption of the "Training:" row for the modes in force.
std::string TrainingCaption(bool trainingMode, bool countingMode, bool loggingMode,
                            bool forCounting);

}  // namespace dravik
