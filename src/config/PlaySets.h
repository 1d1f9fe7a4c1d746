#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "config/Settings.h"

namespace dravik {

class DataStore;
class FileChooser;

// The four parts of a play set, in the order they are checked: house rules, game options,
// counting system, strategy.
enum class PlaySetPart { HouseRules, GameOptions, CountingSystem, Strategy };
inline constexpr std::array<PlaySetPart, 4> PlaySetParts = {
    PlaySetPart::HouseRules, PlaySetPart::GameOptions, PlaySetPart::CountingSystem,
    PlaySetPart::Strategy};

// What the four lists show: a base name for each part, empty for "None".
struct PlaySetChoices {
    std::array<std::string, 4> Names;
    std::string& operator[](PlaySetPart part) { return Names[static_cast<std::size_t>(part)]; }
    const std::string& operator[](PlaySetPart part) const {
        return Names[static_cast<std::size_t>(part)];
    }
    bool operator==(const PlaySetChoices&) const = default;
};

// Play sets: a strategy, house rules, game options and a counting system kept together in a
// .SET file. The Play Sets dialog works on one of these: the lists it shows are its own until
// OK stores them in the master file, from which the table then loads every setting again, so
// Cancel changes nothing; Open and Save as change the current play set.
class PlaySets {
  public:
    static constexpr const char* Section = "Play Set";

    PlaySets(DataStore& store, PlaySetInForce inForce)
        : store_(store), inForce_(std::move(inForce)) {}

    // The current play set as a full path; empty when there is none.
    const std::string& File() const { return inForce_.File; }
    void SetFile(std::string file) { inForce_.File = std::move(file); }

    // The extension of a part's files (".HRL") and its mask ("*.HRL").
    static const char* Extension(PlaySetPart part);
    static std::string Mask(PlaySetPart part);
    // "None" followed by the base names of the Data folder's files that match the mask,
    // sorted without regard to letter case.
    std::vector<std::string> LoadList(const std::string& mask) const;
    // The entry of `list` that names `baseName` without regard to letter case, or "None".
    static std::string ListEntry(const std::vector<std::string>& list, const std::string& baseName);

    // "Name: " + base name of the current play set.
    std::string NameLabel() const;

    // The current play set's four parts. A part whose file is gone, or that leads outside the
    // program folder, is reported and shows as "None".
    PlaySetChoices LoadValues();
    // The choices as full paths; false after reporting the first part whose file is missing.
    bool TakeListChoices(const PlaySetChoices& choices);

    // OK: the choices go into the master file, where a chosen strategy or counting system
    // turns its training on. False, with nothing changed, when a chosen file is missing or the
    // master file cannot be written. Whoever asked then loads every setting again.
    bool StoreChoices(const PlaySetChoices& choices);
    // Asks for a .SET file and reads it into `choices`, making it the current play set. A set
    // that names a missing or unsafe file is reported and changes nothing; false then, and
    // when the user cancels.
    bool OpenPlaySet(FileChooser& chooser, PlaySetChoices& choices);
    // Asks for a name and writes the choices there, then makes that play set current. A
    // missing file or a failed write is reported, and the old file stays as it was.
    bool SavePlaySet(FileChooser& chooser, const PlaySetChoices& choices);

    // Reads a play-set file; false when a part's file is missing or unsafe, each such part
    // reported and left "None".
    bool ReadPlaySet(const std::string& path, PlaySetChoices& choices);
    // Writes a play-set file; throws when it cannot be written.
    void WritePlaySet(const std::string& path, const PlaySetChoices& choices) const;

  private:
    // The full path of a chosen base name; empty for "None".
    std::string PathOf(PlaySetPart part, const std::string& baseName) const;
    void ReportMissing(PlaySetPart part, const std::string& name) const;

    DataStore& store_;
    PlaySetInForce inForce_;
    // The paths TakeListChoices found, and the modes the choices turn on.
    std::array<std::string, 4> paths_;
    bool trainingMode_ = false;
    bool countingMode_ = false;
};

}  // namespace dravik
