#pragma once

#include <string>

namespace dravik {

// The status window's "Training:" caption, as training, logging and the play checker set it.
class TrainingDisplay {
  public:
    virtual ~TrainingDisplay() = default;
    // Sets the caption and its shadow and shows them at once.
    virtual void UpdateTrainingMode(const std::string& caption) = 0;
    // The error flash: the right play's name in bold red for one second, then "Error Logging"
    // in the status colour again.
    virtual void SetErrorLabel(const std::string& letter) = 0;
};

}  // namespace dravik
