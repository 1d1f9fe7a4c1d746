#pragma once

#include <stdexcept>
#include <string>

namespace dravik {

// The failure numbers of our own error model; the report shows one number and one line.
enum class ErrorNumber : int {
    Unexpected = 1000,  // any std::exception that is not a DravikError
    Conversion = 1001,  // a stored text is not a number or a Boolean of the right range
    FileWrite = 1002,   // a data file could not be replaced on disk
    FileRead = 1003,    // a data file could not be opened for reading
    BadIndex = 1004,    // an item asked for by position or key is not there
    Unsafe = 1005,      // a stored path leads outside the program folder
    Limit = 1006,       // a count or sum of a record reached the limit of its number
};

// A failure inside a procedure; caught at the procedure's error boundary and reported.
class DravikError : public std::runtime_error {
  public:
    DravikError(ErrorNumber number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int Number() const { return static_cast<int>(number_); }
    ErrorNumber Code() const { return number_; }

  private:
    ErrorNumber number_;
};

}  // namespace dravik
