/*
 * Runs the Training menu's logging commands. Starting and stopping set LoggingMode, put the
 * training-mode caption in step, and store the setting in the game-options file through
 * SaveLoggingMode; clearing the log is left to the strategy.
 */
#include "training/ErrorLog.h"

#include "Game.h"
#include "config/ErrorReport.h"
#include "config/GameOptions.h"
#include "ports/TrainingDisplay.h"
#include "training/TrainingCaptions.h"

namespace dravik {

bool StartLogging(Game& game, TrainingDisplay& caption) {
    // With training mode off, nothing changes, not even the caption or the stored setting.
    if (!game.Settings().Master().TrainingMode) {
        game.Messages().ShowBox("Attention",
                                "You must have a Basic Strategy defined before you can enter "
                                "Logging Mode.\r\nPlease Select a Basic Strategy.",
                                BoxIcon::Information);
        return false;
    }
    caption.UpdateTrainingMode("Error Logging");
    // The setting is changed before saving, because SaveLoggingMode writes the value it reads back
    // from Options.
    game.Settings().SetLoggingMode(true);
    SaveLoggingMode(game);
    return true;
}

void StopLogging(Game& game, TrainingDisplay& caption) {
    game.Settings().SetLoggingMode(false);
    caption.UpdateTrainingMode(StopLoggingCaption(game.Settings().Master().TrainingMode,
                                                  game.Settings().Master().CountingMode));
    SaveLoggingMode(game);
}

void SaveLoggingMode(Game& game) {
    // A failed write is reported through Trap rather than thrown; the logging mode already set
    // stays in force.
    Trap(game.Messages(), "frmMain.SaveLoggingMode", [&] {
        // The file is the one GameOptions names for the options now in force.
        CIniManager(GameOptions(game, game.Settings().OptionsInForce()).OptionsFile())
            .SaveTrueFalseSetting(GameOptions::Section, "LoggingMode",
                                  game.Settings().Options().LoggingMode);
    });
}

void ClearErrorLog(Game& game) {
    game.Strategy().ClearErrorLog();
}

}  // namespace dravik
