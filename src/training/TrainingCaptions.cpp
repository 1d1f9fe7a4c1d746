/*
 * Turns the mode flags and a play letter into the text of the training row, the error flash and
 * the captions after Stop Using or Stop Logging; each function is a plain lookup with no shared
 * state.
 */
#include "training/TrainingCaptions.h"

namespace dravik {

std::string TrainingCaption(bool trainingMode, bool countingMode, bool loggingMode,
                            bool forCounting) {
    // Logging outranks both other modes, so it is checked first: flags (true, true, true, false)
    // give "Error Logging".
    if (loggingMode)
        return "Error Logging";
    if (forCounting)
        return trainingMode ? "Basic/Counting" : "Counting";
    return countingMode ? "Basic/Counting" : "Basic";
}

std::string ErrorFlashCaption(const std::string& letter) {
    if (letter == "S")
        return "Stand";
    if (letter == "D")
        return "Double Down";
    if (letter == "P")
        return "Split";
    if (letter == "H")
        return "Hit";
    if (letter == "R")
        return "Surrender";
    return {};
}

std::string StopUsingCaption(bool countingMode) {
    return countingMode ? "Counting" : "OFF";
}

std::string StopLoggingCaption(bool trainingMode, bool countingMode) {
    if (trainingMode && countingMode)
        return "Basic/Counting";
    if (trainingMode)
        return "Basic";
    if (countingMode)
        return "Counting";
    return "Off";
}

}  // namespace dravik
