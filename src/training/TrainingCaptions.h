#pragma once

#include <string>

namespace dravik {

// The caption of the "Training:" row for the modes in force, as training (`forCounting`
// false) or counting has just been switched on.
std::string TrainingCaption(bool trainingMode, bool countingMode, bool loggingMode,
                            bool forCounting);
// The caption the flash shows for a play letter: "Stand", "Hit", "Double Down", "Split",
// "Surrender"; empty for any other letter, which leaves the caption's text as it is.
std::string ErrorFlashCaption(const std::string& letter);
// The caption once Stop Using has switched training off.
std::string StopUsingCaption(bool countingMode);
// The caption once Stop Logging has switched logging off.
std::string StopLoggingCaption(bool trainingMode, bool countingMode);

}  // namespace dravik
