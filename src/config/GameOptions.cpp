/*
 * Keeps the game options in force and moves them between a data file and memory. GameOptions reads
 * and writes one section of the chosen options file, or of the master file when none is chosen.
 * Each field is read in its own trapped step, so one bad value is reported and the rest still
 * load. Open and Save go through a FileChooser, and the pause lengths are derived from DealSpeed
 * after every load and save. Free helpers check the options entry, turn a packed volume into a
 * level and list the music tracks.
 */
#include "config/GameOptions.h"

#include <algorithm>
#include <cmath>

#include "config/DataFiles.h"
#include "config/DataStore.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/GameSettings.h"
#include "config/IniManager.h"
#include "config/InputFilters.h"
#include "ports/MediaPorts.h"

namespace dravik {

namespace fs = std::filesystem;

// Any DealSpeed other than these three leaves the pauses as they were.
void SetPauses(GameOptionValues& options) {
    if (options.DealSpeed == "Slow") {
        options.LongPause = 2000;
        options.MediumPause = 1000;
        options.DealPause = 200;
    } else if (options.DealSpeed == "Normal") {
        options.LongPause = 1000;
        options.MediumPause = 500;
        options.DealPause = 100;
    } else if (options.DealSpeed == "Fast") {
        options.LongPause = 500;
        options.MediumPause = 250;
        options.DealPause = 0;
    }
}

// The two 16-bit halves are compared and the louder one is scaled to 0..100 with rounding. For
// example, 0x8000 in the low half and 0 above gives (32768*100+32767)/65535 = 50. Zero means no
// stored volume, so the given level comes back.
int MusicLevelOf(std::int32_t packedVolume, int level) {
    if (packedVolume == 0) {
        return level;
    }
    const auto packed = static_cast<std::uint32_t>(packedVolume);
    const std::uint32_t left = packed & 0xFFFFu;
    const std::uint32_t right = packed >> 16;
    const std::uint32_t louder = std::max(left, right);
    return static_cast<int>((louder * 100 + 0xFFFFu / 2) / 0xFFFFu);
}

// A zero packed volume changes neither the setting nor the player. Otherwise the player takes the
// level as the settings hold it after the set.
void SetMusicVolume(GameSettings& settings, MusicPlayer& music, std::int32_t packedVolume) {
    if (packedVolume == 0) {
        return;
    }
    settings.SetMusicLevel(MusicLevelOf(packedVolume, settings.MusicLevel()));
    music.SetLevel(settings.MusicLevel());
}

// A failure while listing is reported under frmGameOptions.LoadList and returns the tracks
// gathered so far, possibly none.
std::vector<std::string> FindMusicTracks(const DataStore& store, const std::string& mask) {
    std::vector<std::string> tracks;
    Trap(store.Messages(), "frmGameOptions.LoadList", [&] {
        const fs::path sounds = MatchInFolder(store.ProgramFolder(), "Sounds");
        for (const std::string& name : ListFiles(sounds, mask)) {
            tracks.push_back((sounds / name).string());
        }
    });
    return tracks;
}

// The checks run in order and only the first failure is kept. For example, min 5, max 2000 and
// increment 5 pass the first three checks and are refused with SetMaxTo1000 set.
OptionsEntryCheck CheckOptionsEntry(const std::string& tableMin, const std::string& tableMax,
                                    const std::string& betIncrement) {
    using Box = OptionsEntryCheck::Box;
    const long long low = LeadingValue(tableMin);
    const long long high = LeadingValue(tableMax);
    const long long step = LeadingValue(betIncrement);
    OptionsEntryCheck check;
    auto refuse = [&](std::string message, Box focus) {
        check.Ok = false;
        check.Message = std::move(message);
        check.Focus = focus;
    };
    // A minimum below a dollar would let the bet go below nothing.
    if (low <= 0) {
        refuse("Please enter a value for the Table Minimum.", Box::TableMin);
    } else if (high == 0) {
        refuse("Please enter a value for the Table Maximum.", Box::TableMax);
    } else if (low > high) {
        refuse("The Table Maximum can't be less than the Table Minimum.", Box::TableMax);
    } else if (high > 1000) {
        refuse("The Table Maximum can't be more than $1000.\r\nThis was changed to $1,000.",
               Box::TableMax);
        check.SetMaxTo1000 = true;
    } else if (step < 1 || step > 100) {
        refuse("Bet Increments must be between $1 and $100", Box::BetIncrement);
        check.ClearBox = true;
    }
    return check;
}

// With no chosen file, the options live in the master file.
fs::path GameOptions::OptionsFile() const {
    return inForce_.File.empty() ? store_.MasterFile().Path() : fs::path(inForce_.File);
}

std::string GameOptions::NameLabel() const {
    return "Name: " + (inForce_.File.empty() ? std::string("Current") : BaseName(inForce_.File));
}

// Starts from the options in force, so a failed step keeps the previous value of its field unless
// it set one before throwing. The values become current only at the end, and false means at least
// one step failed. StartUp alone reads LoggingMode and allows a TableMax above 1000.
bool GameOptions::LoadValues(OptionsReadMode mode, std::string_view context) {
    const CIniManager ini = store_.DataFile(OptionsFile());
    GameOptionValues o = inForce_.Options;
    const bool startUp = mode == OptionsReadMode::StartUp;
    bool clean = true;
    auto step = [&](auto&& body) { clean &= Trap(store_.Messages(), context, body); };
    auto read = [&](const char* key, const auto& fallback) {
        return ini.GetSetting(Section, key, fallback);
    };
    auto readFlag = [&](const char* key, bool& live, bool fallback) {
        step([&] { live = ToInt16(read(key, fallback ? 1 : 0)) != 0; });
    };

    step([&] {
        std::int16_t decks = ToInt16(read("NumDecks", 1));
        // A stored 3, 5 or 7 is lowered by one, so 5 becomes 4.
        if (decks == 3 || decks == 5 || decks == 7) {
            --decks;
        }
        // One deck is set before the throw, so the failure is reported and loading goes on with a
        // single deck.
        if (decks < 1) {
            o.NumDecks = 1;
            throw DravikError(ErrorNumber::BadIndex, "A shoe of " + std::to_string(decks) +
                                                         " decks cannot be dealt; 1 deck is used");
        }
        o.NumDecks = decks;
    });
    step([&] { o.NumPlayers = ToInt16(read("NumPlayers", 1)); });
    step([&] { o.DealSpeed = read("DealSpeed", "Fast"); });
    step([&] { o.TableMin = ToInt32(read("TableMin", 5)); });
    step([&] {
        const std::int32_t high = ToInt32(read("TableMax", startUp ? 10000 : 1000));
        o.TableMax = high;
    });
    // Outside start-up the maximum is capped at 1000, even when the file stores more.
    if (!startUp) {
        o.TableMax = std::min<std::int32_t>(o.TableMax, 1000);
    }
    step([&] { o.BetIncrement = ToInt16(read("BetIncrement", 5)); });
    if (startUp) {
        step([&] { o.LoggingMode = ini.GetTrueFalseSetting(Section, "LoggingMode", false); });
    }
    readFlag("Sounds", o.Sounds, true);
    readFlag("WinLoseSounds", o.WinLoseSounds, false);
    readFlag("Music", o.Music, true);
    step([&] {
        const std::string stored =
            read("MusicFile", startUp ? "\\Sounds\\Echoes.mid" : "\\sounds\\echoes.mid");
        o.MusicFile.clear();  // an unsafe path leaves no music file rather than the last one
        o.MusicFile = ResolveStoredPath(store_.ProgramFolder(), stored).string();
    });
    step([&] {
        // The in-force level is updated here, directly, so it follows the file at once. A zero
        // volume keeps the current level.
        o.MusicVolume = ToInt32(read("MusicVolume", 0));
        inForce_.MusicLevel = MusicLevelOf(o.MusicVolume, inForce_.MusicLevel);
    });
    readFlag("MusicPause", o.MusicPause, true);
    readFlag("RandomizeTracks", o.RandomizeTracks, true);
    step([&] {
        const std::int16_t back = ToInt16(read("DeckBack", 6));
        // Only backs 1 to 6 exist; any other value falls back to 6 and is reported.
        if (back < 1 || back > 6) {
            o.DeckBack = 6;
            throw DravikError(
                ErrorNumber::BadIndex,
                "There is no card back " + std::to_string(back) + "; the Piano back is used");
        }
        o.DeckBack = back;
    });
    readFlag("UseWizard", o.UseWizard, true);
    step([&] { o.ShufflePointText = read("ShufflePointText", "1/3 Cards Remaining"); });
    readFlag("ToughHands", o.ToughHands, false);
    readFlag("ShowHandTotals", o.ShowHandTotals, true);
    readFlag("LetItRide", o.LetItRide, false);
    // Files from before the option have no key: the values are shown.
    readFlag("ShowExpectedValues", o.ShowExpectedValues, true);
    // Likewise for leaving the last hand on the table: it is on.
    readFlag("LeaveLastHand", o.LeaveLastHand, true);
    // Pauses are never stored; they are derived from DealSpeed here and after each save.
    SetPauses(o);
    inForce_.Options = o;
    return clean;
}

bool GameOptions::SaveValues(std::string_view context) {
    return SaveValuesTo(OptionsFile(), context);
}

// All keys go out in one SaveSettings call. A failure, including an unsafe MusicFile refused by
// ToStoredPath, is reported under the context and leaves the options in force unchanged.
// LoggingMode is not among the keys written.
bool GameOptions::SaveValuesTo(const fs::path& file, std::string_view context) {
    return Trap(store_.Messages(), context, [&] {
        GameOptionValues o = inForce_.Options;
        auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
        CIniManager ini = store_.DataFile(file);
        ini.SaveSettings(Section,
                         {
                             {"NumDecks", std::to_string(o.NumDecks)},
                             {"NumPlayers", std::to_string(o.NumPlayers)},
                             {"DeckBack", std::to_string(o.DeckBack)},
                             {"DealSpeed", o.DealSpeed},
                             {"TableMin", std::to_string(o.TableMin)},
                             {"TableMax", std::to_string(o.TableMax)},
                             {"BetIncrement", std::to_string(o.BetIncrement)},
                             {"Sounds", flag(o.Sounds)},
                             {"WinLoseSounds", flag(o.WinLoseSounds)},
                             {"UseWizard", flag(o.UseWizard)},
                             {"ToughHands", flag(o.ToughHands)},
                             {"ShowHandTotals", flag(o.ShowHandTotals)},
                             {"ShufflePointText", o.ShufflePointText},
                             {"Music", flag(o.Music)},
                             {"MusicFile", ToStoredPath(store_.ProgramFolder(), o.MusicFile)},
                             {"MusicPause", flag(o.MusicPause)},
                             {"RandomizeTracks", flag(o.RandomizeTracks)},
                             {"MusicVolume", std::to_string(o.MusicVolume)},
                             {"LetItRide", flag(o.LetItRide)},
                             {"ShowExpectedValues", flag(o.ShowExpectedValues)},
                             {"LeaveLastHand", flag(o.LeaveLastHand)},
                         });
        SetPauses(o);
        inForce_.Options = o;
    });
}

bool GameOptions::OpenGameOptions(FileChooser& chooser) {
    return TrapOr(store_.Messages(), "frmGameOptions.OpenGameOptions", false, [&] {
        const std::string chosen = chooser.Choose(
            {FileDialogMode::Open, store_.DataFolder().string(), "Open Game Options", "*.OPT"});
        if (RefuseUnfitDataFile(store_.Messages(), chosen, store_.ProgramFolder())) {
            return false;
        }
        inForce_.File = chosen;
        if (inForce_.File.empty()) {
            return false;
        }
        LoadValues();
        store_.MasterFile().SaveSetting("Options", "GameOptions", StoredDataPath(inForce_.File));
        return true;
    });
}

// Cancelling clears the current file, so later saves go to the master file. takeControls, when
// set, runs after a name is chosen and before the write.
bool GameOptions::SaveGameOptions(FileChooser& chooser, const std::function<void()>& takeControls) {
    return TrapOr(store_.Messages(), "frmGameOptions.SaveGameOptions", false, [&] {
        const std::string chosen = chooser.Choose(
            {FileDialogMode::Save, store_.DataFolder().string(), "Save Game Options", "*.OPT"});
        if (chosen.empty()) {
            inForce_.File.clear();
            return false;
        }
        if (takeControls) {
            takeControls();
        }
        // Only a file that holds the options becomes current.
        if (!SaveValuesTo(chosen, "frmGameOptions.SaveValues")) {
            return false;
        }
        inForce_.File = chosen;
        return true;
    });
}

// The tracks found are kept in force as well as returned.
std::vector<std::string> GameOptions::LoadList(const std::string& mask) {
    inForce_.MusicTracks = FindMusicTracks(store_, mask);
    return inForce_.MusicTracks;
}

}  // namespace dravik
