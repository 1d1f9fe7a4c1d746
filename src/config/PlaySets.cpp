/*
 * Lets the player pick house rules, game options, a counting system and a basic strategy from the
 * data folder, save and open them together as a play-set file, and put the choice in force in the
 * master file's Options section. SetKey, MasterKey and Extension give each PlaySetPart its keys
 * and extension, with Strategy also taking any value a switch does not list. Choices travel as
 * base names, "None" or empty meaning no file. TakeListChoices turns them into paths and checks
 * them before StoreChoices or SavePlaySet writes anything. LoadList, LoadValues and the three
 * commands run their work under Trap or TrapOr with a context name.
 */
#include "config/PlaySets.h"

#include <algorithm>
#include <cctype>

#include "config/DataFiles.h"
#include "config/DataStore.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"

namespace dravik {

namespace {

constexpr const char* Stored = "\\DATA\\";
constexpr const char* OkContext = "frmPlaySets.CmdOk_Click";

// The keys of a part in the play-set file and in the master file.
const char* SetKey(PlaySetPart part) {
    switch (part) {
        case PlaySetPart::HouseRules:
            return "HouseRules";
        case PlaySetPart::GameOptions:
            return "GameOptions";
        case PlaySetPart::CountingSystem:
            return "CountingSystem";
        case PlaySetPart::Strategy:
            break;
    }
    return "Strategy";
}

const char* MasterKey(PlaySetPart part) {
    return part == PlaySetPart::Strategy ? "BasicStrategy" : SetKey(part);
}

const char* Request(PlaySetPart part) {
    switch (part) {
        case PlaySetPart::HouseRules:
            return "Please select another set of House Rules.";
        case PlaySetPart::GameOptions:
            return "Please select another set of Game Options.";
        case PlaySetPart::CountingSystem:
            return "Please select another Counting System.";
        case PlaySetPart::Strategy:
            break;
    }
    return "Please select another Basic Strategy.";
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "\DATA\" + base name + extension: "\DATA\.DVS" for "None".
std::string StoredName(PlaySetPart part, const std::string& baseName) {
    std::string stored = Stored;
    stored += baseName;
    stored += PlaySets::Extension(part);
    return stored;
}

}  // namespace

const char* PlaySets::Extension(PlaySetPart part) {
    switch (part) {
        case PlaySetPart::HouseRules:
            return ".HRL";
        case PlaySetPart::GameOptions:
            return ".OPT";
        case PlaySetPart::CountingSystem:
            return ".DVC";
        case PlaySetPart::Strategy:
            break;
    }
    return ".DVS";
}

std::string PlaySets::Mask(PlaySetPart part) {
    std::string mask = "*";
    mask += Extension(part);
    return mask;
}

std::vector<std::string> PlaySets::LoadList(const std::string& mask) const {
    std::vector<std::string> names;
    Trap(store_.Messages(), "frmPlaySets.LoadList", [&] {
        for (const std::string& file : ListFiles(store_.DataFolder(), mask)) {
            std::string name = BaseName(file);
            // Files whose name starts with a dot, and names with an empty base, are left out.
            if (!name.empty() && file.front() != '.')
                names.push_back(std::move(name));
        }
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    });
    // "None" goes first, outside the trapped work, so the list has it even when reading the folder
    // fails.
    names.insert(names.begin(), "None");
    return names;
}

std::string PlaySets::ListEntry(const std::vector<std::string>& list, const std::string& baseName) {
    if (baseName.empty())
        return "None";
    const auto found = std::find_if(list.begin(), list.end(), [&](const std::string& entry) {
        // A case-blind match gives back the list's own spelling; a name not in the list shows as
        // "None".
        return Lower(entry) == Lower(baseName);
    });
    return found == list.end() ? "None" : *found;
}

std::string PlaySets::NameLabel() const {
    std::string label = "Name: ";
    label += BaseName(inForce_.File);
    return label;
}

void PlaySets::ReportMissing(PlaySetPart part, const std::string& name) const {
    std::string text = name;
    text += " no longer exists.\r\n";
    text += Request(part);
    store_.Messages().ShowBox("Attention", text, BoxIcon::Warning);
}

bool PlaySets::ReadPlaySet(const std::string& path, PlaySetChoices& choices) {
    const CIniManager ini = store_.DataFile(path);
    bool whole = true;
    for (PlaySetPart part : PlaySetParts) {
        // Each part is emptied first, so a part that fails or is stored as none reads as no file
        // while the others are still filled.
        choices[part].clear();
        const std::string stored = ini.GetSetting(Section, SetKey(part), "");
        if (BaseName(stored).empty())
            continue;  // "None", also as "\DATA\.DVS"
        std::string full;
        try {
            full = ResolveStoredPath(store_.ProgramFolder(), stored).string();
        } catch (const DravikError&) {
            std::string text = stored;
            text += " is not a file of the program's folder.\r\n";
            text += Request(part);
            store_.Messages().ShowBox("Attention", text, BoxIcon::Warning);
            whole = false;
            continue;
        }
        if (!FileIsPresent(full)) {
            ReportMissing(part, BaseName(stored));
            whole = false;
            continue;
        }
        // The base name is taken from the resolved path, not from the stored text.
        choices[part] = BaseName(full);
    }
    return whole;
}

void PlaySets::WritePlaySet(const std::string& path, const PlaySetChoices& choices) const {
    store_.DataFile(path).SaveSettings(
        Section,
        {{"Strategy", StoredName(PlaySetPart::Strategy, choices[PlaySetPart::Strategy])},
         {"CountingSystem",
          StoredName(PlaySetPart::CountingSystem, choices[PlaySetPart::CountingSystem])},
         {"HouseRules", StoredName(PlaySetPart::HouseRules, choices[PlaySetPart::HouseRules])},
         {"GameOptions", StoredName(PlaySetPart::GameOptions, choices[PlaySetPart::GameOptions])}});
}

PlaySetChoices PlaySets::LoadValues() {
    PlaySetChoices choices;
    Trap(store_.Messages(), "frmPlaySets.LoadValues", [&] {
        // With no play set in force every part stays empty; whether the file was whole is not used
        // here.
        if (!inForce_.File.empty())
            ReadPlaySet(inForce_.File, choices);
    });
    return choices;
}

std::string PlaySets::PathOf(PlaySetPart part, const std::string& baseName) const {
    // MatchInFolder looks up base name plus extension in the data folder; "None" or empty gives no
    // path.
    if (baseName.empty() || baseName == "None")
        return {};
    std::string file = baseName;
    file += Extension(part);
    return MatchInFolder(store_.DataFolder(), file).string();
}

bool PlaySets::TakeListChoices(const PlaySetChoices& choices) {
    trainingMode_ = inForce_.TrainingMode;
    countingMode_ = inForce_.CountingMode;
    for (PlaySetPart part : PlaySetParts)
        paths_[static_cast<std::size_t>(part)] = PathOf(part, choices[part]);
    // Choosing a strategy turns training mode on, and choosing a counting system turns counting
    // mode on. Neither is turned off here, and both start from the modes in force.
    if (!paths_[static_cast<std::size_t>(PlaySetPart::Strategy)].empty())
        trainingMode_ = true;
    if (!paths_[static_cast<std::size_t>(PlaySetPart::CountingSystem)].empty())
        countingMode_ = true;
    for (PlaySetPart part : PlaySetParts) {
        const std::string& path = paths_[static_cast<std::size_t>(part)];
        // The first part whose file is gone is reported and ends the check; paths_ and the modes
        // keep what was set above.
        if (!path.empty() && !FileIsPresent(path)) {
            ReportMissing(part, choices[part]);
            return false;
        }
    }
    return true;
}

bool PlaySets::StoreChoices(const PlaySetChoices& choices) {
    return TrapOr(store_.Messages(), OkContext, false, [&] {
        if (!TakeListChoices(choices))
            return false;
        std::vector<std::pair<std::string, std::string>> entries = {
            {"TrainingMode", trainingMode_ ? "True" : "False"},
            {"CountingMode", countingMode_ ? "True" : "False"}};
        for (PlaySetPart part : PlaySetParts) {
            // "None" becomes an empty base. Rules and options then store an empty value, while
            // strategy and counting store \DATA\.DVS or \DATA\.DVC, which reads as none.
            const std::string& base = choices[part] == "None" ? std::string() : choices[part];
            // Without a rule or option file the master file keeps them, as at a first start:
            // "\DATA\.HRL" would name a hidden file that nothing lists.
            const bool keptInMaster =
                part == PlaySetPart::HouseRules || part == PlaySetPart::GameOptions;
            entries.emplace_back(MasterKey(part),
                                 base.empty() && keptInMaster ? "" : StoredName(part, base));
        }
        // All keys in one replacement: a master file that cannot be written keeps the old set.
        store_.MasterFile().SaveSettings("Options", entries);
        return true;
    });
}

bool PlaySets::OpenPlaySet(FileChooser& chooser, PlaySetChoices& choices) {
    return TrapOr(store_.Messages(), "frmPlaySets.OpenPlaySet", false, [&] {
        const std::string chosen = chooser.Choose(
            {FileDialogMode::Open, store_.DataFolder().string(), "Open Play Set", "*.SET"});
        // Cancelling the chooser gives an empty name. The file is read into a separate set, so the
        // caller's choices stay as they were when reading fails.
        if (chosen.empty() ||
            RefuseUnfitDataFile(store_.Messages(), chosen, store_.ProgramFolder()))
            return false;
        PlaySetChoices read;
        if (!ReadPlaySet(chosen, read))
            return false;
        std::string stored = "\\Data\\";
        stored += BaseName(chosen);
        stored += ".set";
        // The master file is written before inForce_ and choices change, so a failed write leaves
        // both untouched.
        store_.MasterFile().SaveSetting("Options", "PlaySet", stored);
        inForce_.File = chosen;
        choices = read;
        return true;
    });
}

bool PlaySets::SavePlaySet(FileChooser& chooser, const PlaySetChoices& choices) {
    return TrapOr(store_.Messages(), "frmPlaySet.SavePlaySet", false, [&] {
        const std::string chosen = chooser.Choose(
            {FileDialogMode::Save, store_.DataFolder().string(), "Save Play Set", "*.SET"});
        if (chosen.empty())
            return false;
        // The chosen files are checked before anything is written, and the master file names the
        // new play set only after that file was written.
        if (!TakeListChoices(choices))
            return false;
        // The file is replaced whole or not at all; a failed write keeps the old one.
        const bool written = Trap(store_.Messages(), "frmPlaySets.SaveValues",
                                  [&] { WritePlaySet(chosen, choices); });
        if (!written)
            return false;
        std::string stored = Stored;
        stored += BaseName(chosen);
        stored += ".SET";
        store_.MasterFile().SaveSetting("Options", "PlaySet", stored);
        inForce_.File = chosen;
        return true;
    });
}

}  // namespace dravik
