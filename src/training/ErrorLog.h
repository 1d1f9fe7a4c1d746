#pragma once

namespace dravik {

class Game;
class TrainingDisplay;

// The "Error Logging" commands of the table's Training menu.

// "Start Logging": refused with a message while training mode is off; otherwise logging is on
// and stored in the game-options file. Returns whether logging started.
bool StartLogging(Game& game, TrainingDisplay& caption);
// "Stop Logging": logging off, stored, and the caption back to the modes still on.
void StopLogging(Game& game, TrainingDisplay& caption);
// Writes LoggingMode to the current game-options file (the master file when there is none).
void SaveLoggingMode(Game& game);
// "Clear Log" of the Error Log window.
void ClearErrorLog(Game& game);

}  // namespace dravik
