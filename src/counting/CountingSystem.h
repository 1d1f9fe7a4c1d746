#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace dravik {

class FileChooser;
class Game;

// A counting system as its dialog holds it: a start count and a tag per card value.
struct CountingValues {
    std::int16_t StartCount = 0;
    std::array<std::int16_t, 11> Tags{};  // indexed 1 (Ace) to 10 (any ten-value card)

    bool operator==(const CountingValues&) const = default;
};

inline constexpr int MinTag = -10;
inline constexpr int MaxTag = 10;
inline constexpr int MinStartCount = -99;
inline constexpr int MaxStartCount = 99;

// A stored number as the file gives it: the number at the start of the text (text without
// one gives 0), rounded to a whole number with halves to the even side.
long ReadCountNumber(const std::string& text);

// Reads StartCount and the keys 1 to 10 of section "System", in that order, into `values`.
// A value outside its range throws DravikError: the values read before it keep their new
// values, the rest their old ones. A missing key or an empty value reads as 0.
void ReadCountingValues(const std::filesystem::path& file, CountingValues& values);
// The same for a file the user names to a tool, which must be one of ours: a regular file of at
// most CIniManager::MaxFileSize bytes with a section "System" whose keys StartCount and 1 to 10
// each hold a whole number in its range. Throws DravikError (FileRead) saying what is wrong.
CountingValues ReadCountingFileStrict(const std::filesystem::path& file);
// Writes StartCount and the keys 1 to 10 in one replacement of the file; throws DravikError
// when the file cannot be written, leaving the old one whole.
void WriteCountingValues(const std::filesystem::path& file, const CountingValues& values);

// The counting systems as a subject of their own: opening and saving `.DVC` files, taking a
// system into use and stopping it. The Card Counting Systems dialog borrows one of these;
// start-up uses it unseen to load the system of the last run.
class CountingSystem {
  public:
    static constexpr const char* Section = "System";

    explicit CountingSystem(Game& game) : game_(game) {}

    // The values of the system in use, or all zeros with counting mode off.
    CountingValues InUse() const;

    // Opens `file`, or the file the player chooses when there is none, into `values`; the
    // chosen path becomes the current counting system even when the player cancels. Returns
    // the name line to show, or nothing after a failure that was reported (then the values
    // read before the failing key are already in `values`).
    std::optional<std::string> LoadCountingSystem(FileChooser& chooser,
                                                  const std::optional<std::string>& file,
                                                  CountingValues& values);
    // Asks for a name and writes `values` there. Returns the name line, or nothing when the
    // player cancelled or the write failed (reported).
    std::optional<std::string> SaveCountingSystem(FileChooser& chooser,
                                                  const CountingValues& values);

    // Takes `values` into use and switches counting on, also in the middle of a shoe: the
    // count starts again from the start count and every card not yet seen carries the new
    // tags. False when there is no named system to use (the player has been told).
    bool Use(const CountingValues& values);
    // Switches counting off and the count to 0.
    void StopUsing();
    // Start-up: the system of the last run, loaded unseen and taken into use.
    void UseFile(const std::string& file);

    // Writes the "Training:" caption; set by whoever shows it.
    std::function<void(const std::string&)> UpdateTrainingMode;

  private:
    // Tags the cards lying face down on the table as the shoe's cards are tagged.
    void RetagUnseenTableCards();

    Game& game_;
};

}  // namespace dravik
