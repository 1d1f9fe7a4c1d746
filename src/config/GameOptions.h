#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/Settings.h"

namespace dravik {

class DataStore;
class FileChooser;
class GameSettings;
class MusicPlayer;

// The shuffle-point texts, in list order.
inline constexpr std::array<const char*, 7> ShufflePointTexts = {
    "After Every Round",   "1/2 Cards Remaining", "1/3 Cards Remaining", "1/4 Cards Remaining",
    "1/6 Cards Remaining", "1/8 Cards Remaining", "0 Cards Remaining"};
inline constexpr std::array<const char*, 5> DeckChoices = {"1", "2", "4", "6", "8"};
inline constexpr std::array<const char*, 3> DealSpeeds = {"Slow", "Normal", "Fast"};
inline constexpr std::array<const char*, 6> CardBackNames = {"Dots",     "Blue",   "Red",
                                                             "Mountain", "Checks", "Piano"};

// Reading the options at start-up and in the dialog differ in two defaults and one limit.
enum class OptionsReadMode {
    StartUp,  // TableMax 10000 and unlimited; "LoggingMode" read as well
    Dialog,   // TableMax 1000 and never above it
};

// Sets LongPause, MediumPause and DealPause from DealSpeed; another text leaves them.
void SetPauses(GameOptionValues& options);

// A stored MIDI volume (left channel in the low 16 bits, right in the high 16 bits) as the
// music level 0 to 100 of the louder channel; 0 leaves `level` as it is.
int MusicLevelOf(std::int32_t packedVolume, int level);
// The same level put in force and handed to the music.
void SetMusicVolume(GameSettings& settings, MusicPlayer& music, std::int32_t packedVolume);

// The music files of the Sounds folder that match `mask`, as full paths sorted by name. A
// missing folder gives none.
std::vector<std::string> FindMusicTracks(const DataStore& store, const std::string& mask);

// What OK finds wrong in the three number boxes, checked in the dialog's order.
struct OptionsEntryCheck {
    enum class Box { None, TableMin, TableMax, BetIncrement };
    bool Ok = true;
    std::string Message;        // shown titled "Attention" with the information icon
    Box Focus = Box::None;      // the box to focus
    bool SetMaxTo1000 = false;  // the Table Max box is to read "1000"
    bool ClearBox = false;      // the focused box is to be emptied
};
OptionsEntryCheck CheckOptionsEntry(const std::string& tableMin, const std::string& tableMax,
                                    const std::string& betIncrement);

// The game options as a subject of their own: where they are kept, reading and writing them,
// and the music tracks to choose from. It works on values of its own: the Game Options dialog
// edits a copy of those in force and hands it back, start-up reads them with its own modes.
class GameOptions {
  public:
    static constexpr const char* Section = "Options";

    GameOptions(DataStore& store, GameOptionsInForce inForce)
        : store_(store), inForce_(std::move(inForce)) {}

    const GameOptionsInForce& InForce() const { return inForce_; }
    const GameOptionValues& Values() const { return inForce_.Options; }
    void SetValues(const GameOptionValues& options) { inForce_.Options = options; }
    // The current .OPT file as a full path; empty when the master file keeps the options.
    const std::string& File() const { return inForce_.File; }
    void SetFile(std::string file) { inForce_.File = std::move(file); }
    void SetVoiceVolume(int level) { inForce_.VoiceVolume = level; }
    void SetMusicLevel(int level) { inForce_.MusicLevel = level; }

    // The current .OPT, or the master file when no game-option file is current.
    std::filesystem::path OptionsFile() const;
    // "Name: " + base name of the current file, or "Name: Current".
    std::string NameLabel() const;

    // Reads every key into the options and sets the pauses; a stored MusicVolume sets the
    // music level. A key that cannot be read is reported under `context` and keeps its
    // previous value; a card back outside 1 to 6 or a deck count below 1 is reported and takes
    // its default; loading goes on either way. MusicFile becomes a full path; a stored music
    // path leading outside the program folder is reported and leaves no music file. Returns
    // true when every key was read cleanly.
    bool LoadValues(OptionsReadMode mode = OptionsReadMode::Dialog,
                    std::string_view context = "frmGameOptions.LoadValues");
    // Writes the options as the nineteen keys, "ShowExpectedValues" and "LeaveLastHand"
    // (MusicFile in its stored form) and sets the pauses. Returns false after a reported
    // failure.
    bool SaveValues(std::string_view context = "frmGameOptions.SaveValues");

    // Asks for an .OPT file and makes it current; the master file remembers it.
    bool OpenGameOptions(FileChooser& chooser);
    // Asks for a name and writes the options there; once they are stored that file is current
    // for this run only, and a failed write leaves the current file as it was.
    // `takeControls` runs once a name is chosen, before the write.
    bool SaveGameOptions(FileChooser& chooser, const std::function<void()>& takeControls = {});

    // Finds the music tracks of the Sounds folder that match `mask` (sorted by name), and
    // makes them the tracks to choose from. A missing folder gives none.
    std::vector<std::string> LoadList(const std::string& mask = "*.Mid");

  private:
    bool SaveValuesTo(const std::filesystem::path& file, std::string_view context);

    DataStore& store_;
    GameOptionsInForce inForce_;
};

}  // namespace dravik
