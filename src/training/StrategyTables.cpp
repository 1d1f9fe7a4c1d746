/*
 * Reads, checks and writes the three strategy tables as .DVS files. Each file has sections "Soft",
 * "Pairs" and "Hard", keyed "1" to "100". The file also defines the nine cell codes with their
 * legend colours, the headings and titles of the grid, and the cycles that mouse editing steps
 * through. StrategyTables ties these to the game's settings: LoadStrategy and SaveStrategy change
 * the strategy file in force, Use and StopUsing switch training mode and write it to the settings
 * files, and EditCell steps one cell through its table's cycle. The file and mode methods run
 * their work inside Trap or TrapOr under the dialog's names.
 */
#include "training/StrategyTables.h"

#include <vector>

#include "config/DataFiles.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/GameOptions.h"
#include "ports/TrainingDisplay.h"
#include "training/TrainingCaptions.h"

namespace dravik {

namespace {

// Example: Rgb(0, 0, 128) = 128 x 65536 = 8388608, and White is 255 + 65280 + 16711680 = 16777215.
constexpr std::int32_t Rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

constexpr std::int32_t White = Rgb(255, 255, 255);
constexpr std::int32_t Black = 0;

// The editing cycle, in the order a left click walks it; a pair's cell also takes "Rp".
constexpr std::array<const char*, 8> Cycle = {"S", "H", "Ds", "Dh", "Ph", "Ps", "Rh", "Rs"};
// Cycle with "Rp" added at the end, so the two cycles differ only at the steps that reach or leave
// "Rp".
constexpr std::array<const char*, 9> PairCycle = {"S",  "H",  "Ds", "Dh", "Ph",
                                                  "Ps", "Rh", "Rs", "Rp"};
constexpr const char* PairsOnly = "Rp";

// Sections in the order a file is written.
constexpr std::array<std::pair<const char*, StrategyKind>, 3> Sections = {{
    {"Soft", StrategyKind::Soft},
    {"Pairs", StrategyKind::Pairs},
    {"Hard", StrategyKind::Hard},
}};

template <std::size_t N>
std::string CycleStep(const std::array<const char*, N>& cycle, const std::string& code,
                      std::size_t step) {
    // A step of N - 1 is one step back modulo N. For "S" at 0, going back gives (0 + 7) % 8 = 7,
    // "Rs", in Cycle, and 8, "Rp", in PairCycle. A text not in the cycle, such as "Rp" outside
    // pairs or an empty string, gives "S" in both directions.
    for (std::size_t i = 0; i < N; ++i) {
        if (code == cycle[i])
            return cycle[(i + step) % N];
    }
    return cycle[0];
}

std::string CycleStep(StrategyKind kind, const std::string& code, bool forward) {
    if (kind == StrategyKind::Pairs)
        return CycleStep(PairCycle, code, forward ? 1 : PairCycle.size() - 1);
    return CycleStep(Cycle, code, forward ? 1 : Cycle.size() - 1);
}

const std::vector<std::string>& CellKeys() {
    // The keys "1" to "100" are built once at first use and shared by reading and writing, so both
    // name the keys alike.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (int index = 1; index <= 100; ++index)
            all.push_back(std::to_string(index));
        return all;
    }();
    return keys;
}

StrategyCells& FileTable(StrategyFileCells& cells, StrategyKind kind) {
    switch (kind) {
        case StrategyKind::Hard:
            return cells.Hard;
        case StrategyKind::Soft:
            return cells.Soft;
        case StrategyKind::Pairs:
            // Pairs, and any value outside the enum, fall through to the pair table; RowHeadings
            // and TableTitle do the same.
            break;
    }
    return cells.Pairs;
}

std::string NameLine(const std::string& strategy) {
    // An empty path reads "Name: Current"; any other path shows only its base name.
    return "Name: " + (strategy.empty() ? std::string("Current") : BaseName(strategy));
}

// The file dialog confirmed without a file name gives the folder itself.
bool NamesDataFolder(const Game& game, const std::string& path) {
    // The error_code overloads keep a missing or unreadable path from throwing; is_directory then
    // gives false and so does the check.
    std::error_code error;
    return std::filesystem::is_directory(path, error) &&
           std::filesystem::equivalent(path, game.DataFolder(), error);
}

}  // namespace

const std::array<CellCode, 9>& CellCodes() {
    // The legend's order is not the editing cycle's: here "Dh" comes before "Ds", and in Cycle it
    // comes after.
    static const std::array<CellCode, 9> codes = {{
        {"H", "Hit", Rgb(0, 192, 0), White},
        {"S", "Stand", Rgb(255, 0, 0), White},
        {"Dh", "Double/Hit", Rgb(0, 0, 255), White},
        {"Ds", "Double/Stand", Rgb(0, 0, 128), White},
        {"Ph", "Split Pair/Hit", Rgb(255, 255, 0), Black},
        {"Ps", "Split Pair/Stand", Rgb(192, 192, 0), Black},
        {"Rh", "Surrender/Hit", Rgb(255, 192, 255), Black},
        {"Rs", "Surrender/Stand", Rgb(255, 128, 255), Black},
        {PairsOnly, "Surrender/Split", Rgb(255, 160, 128), Black},
    }};
    return codes;
}

const CellCode* FindCellCode(const std::string& code) {
    for (const CellCode& entry : CellCodes()) {
        if (code == entry.Code)
            return &entry;
    }
    return nullptr;
}

bool IsCodeOf(StrategyKind kind, const std::string& code) {
    // An empty or unknown text is no code of any table; "Rp" passes only for Pairs.
    return FindCellCode(code) && (kind == StrategyKind::Pairs || code != PairsOnly);
}

std::string NextCellCode(StrategyKind kind, const std::string& code) {
    return CycleStep(kind, code, true);
}

std::string PreviousCellCode(StrategyKind kind, const std::string& code) {
    return CycleStep(kind, code, false);
}

const std::array<const char*, 10>& ColumnHeadings() {
    static const std::array<const char*, 10> headings = {"2", "3", "4", "5",  "6",
                                                         "7", "8", "9", "10", "A"};
    return headings;
}

const std::array<const char*, 10>& RowHeadings(StrategyKind kind) {
    static const std::array<const char*, 10> hard = {"17", "16", "15", "14", "13",
                                                     "12", "11", "10", "9",  "8"};
    static const std::array<const char*, 10> soft = {"AA", "AT", "A9", "A8", "A7",
                                                     "A6", "A5", "A4", "A3", "A2"};
    static const std::array<const char*, 10> pairs = {"AA", "TT", "99", "88", "77",
                                                      "66", "55", "44", "33", "22"};
    switch (kind) {
        case StrategyKind::Hard:
            return hard;
        case StrategyKind::Soft:
            return soft;
        case StrategyKind::Pairs:
            break;
    }
    return pairs;
}

const char* TableTitle(StrategyKind kind) {
    switch (kind) {
        case StrategyKind::Hard:
            return "Hard Totals";
        case StrategyKind::Soft:
            return "Soft Totals";
        case StrategyKind::Pairs:
            break;
    }
    return "Pairs";
}

StrategyFileCells ReadStrategyFile(const std::filesystem::path& path) {
    const CIniManager ini(path);
    StrategyFileCells cells;
    for (const auto& [section, kind] : Sections) {
        // Key number index is read from values[index - 1], so this relies on GetSettings giving
        // one value per key of CellKeys, in order.
        const std::vector<std::string> values = ini.GetSettings(section, CellKeys());
        StrategyCells& table = FileTable(cells, kind);
        for (std::size_t index = 1; index <= 100; ++index) {
            const std::string& value = values[index - 1];
            // Lenient: an empty value becomes "S", but a text that is no code is stored as it
            // stands.
            table[index] = value.empty() ? "S" : value;
        }
    }
    return cells;
}

StrategyFileCells ReadStrategyFileStrict(const std::filesystem::path& path) {
    // The user named the file: a link is followed wherever it leads.
    const CIniManager ini(path, "/");
    StrategyFileCells cells;
    for (const auto& [section, kind] : Sections) {
        // A file that cannot be read says why here.
        if (!ini.SectExist(section)) {
            const std::string why = " is not a strategy file: it has no section [";
            throw DravikError(ErrorNumber::FileRead, path.string() + why + section + "]");
        }
        const std::vector<std::string> values = ini.GetSettings(section, CellKeys());
        StrategyCells& table = FileTable(cells, kind);
        for (std::size_t index = 1; index <= 100; ++index) {
            const std::string& value = values[index - 1];
            // Stops at the first bad value, naming its key and section, and lists the codes of
            // that table only, so "Rp" is offered just for Pairs.
            if (!IsCodeOf(kind, value)) {
                const char* codes = kind == StrategyKind::Pairs
                                        ? ", where one of H, S, Dh, Ds, Ph, Ps, Rh, Rs, Rp belongs"
                                        : ", where one of H, S, Dh, Ds, Ph, Ps, Rh, Rs belongs";
                throw DravikError(
                    ErrorNumber::FileRead,
                    path.string() + ": key " + std::to_string(index) + " of [" + section +
                        "] holds " +
                        (value.empty() ? std::string("no code") : QuotedForMessage(value)) + codes);
            }
            table[index] = value;
        }
    }
    return cells;
}

void WriteStrategyFile(const std::filesystem::path& path, const Game& game) {
    std::vector<CIniManager::SectionEntries> sections;
    for (const auto& [section, kind] : Sections) {
        const StrategyCells& table = game.Strategy().Table(kind);
        // Each section lists keys 1 to 100 with the table's cells as they stand. An empty cell is
        // written empty, and ReadStrategyFile reads it back as "S".
        CIniManager::SectionEntries entries{section, {}};
        for (std::size_t index = 1; index <= 100; ++index)
            entries.second.emplace_back(CellKeys()[index - 1], table[index]);
        sections.push_back(std::move(entries));
    }
    // All three sections go to the file in one SaveSettings call.
    CIniManager(path).SaveSettings(sections);
}

void LoadStrategyFile(Game& game, const std::string& path) {
    // Uses the lenient reader, so a missing file loads as tables of "S" rather than failing.
    StrategyFileCells cells = ReadStrategyFile(path);
    game.Strategy().SetTables(std::move(cells.Hard), std::move(cells.Soft), std::move(cells.Pairs));
}

std::string StrategyTables::LoadStrategy(FileChooser& chooser, std::optional<std::string> file) {
    // Starts as the name line of the strategy in force and keeps that value unless the work below
    // sets it.
    std::string line = NameLine(game_.Settings().BasicStrategy());
    Trap(game_.Messages(), "frmStrategy.LoadStrategy", [&] {
        if (!file) {
            const std::string chosen =
                chooser.Choose({FileDialogMode::Open, game_.DataFolder().string(),
                                "Open Basic Strategy", "*.DVS"});
            // The tables, the file in force and the name line stay as they were.
            if (RefuseUnfitDataFile(game_.Messages(), chosen, {})) {
                // An empty line is how the caller learns that nothing changed.
                line.clear();
                return;
            }
            // Whatever the chooser returns is stored, even an empty path; then nothing is loaded
            // below and the line reads "Name: Current".
            game_.Settings().SetBasicStrategy(chosen);
        } else {
            game_.Settings().SetBasicStrategy(*file);
        }
        if (!game_.Settings().BasicStrategy().empty() &&
            NamesDataFolder(game_, game_.Settings().BasicStrategy())) {
            // The folder path stays as the strategy setting, training mode goes off, and no tables
            // are loaded.
            game_.Settings().SetTrainingMode(false);
            line = "Name: None";
            return;
        }
        // A cancelled dialog keeps the tables as they are.
        if (!game_.Settings().BasicStrategy().empty())
            LoadStrategyFile(game_, game_.Settings().BasicStrategy());
        line = NameLine(game_.Settings().BasicStrategy());
    });
    return line;
}

std::optional<std::string> StrategyTables::SaveStrategy(FileChooser& chooser) {
    return TrapOr(game_.Messages(), "frmStrategy.SaveStrategy", std::optional<std::string>(),
                  [&]() -> std::optional<std::string> {
                      // The setting takes the chooser's answer before anything is written, so an
                      // empty answer also clears the strategy in force and the call returns
                      // nothing.
                      game_.Settings().SetBasicStrategy(
                          chooser.Choose({FileDialogMode::Save, game_.DataFolder().string(),
                                          "Save Basic Strategy", "*.DVS"}));
                      if (game_.Settings().BasicStrategy().empty())
                          return std::nullopt;
                      // A throw here leaves the new path in the setting while the call returns
                      // nothing.
                      WriteStrategyFile(game_.Settings().BasicStrategy(), game_);
                      return NameLine(game_.Settings().BasicStrategy());
                  });
}

bool StrategyTables::Use(TrainingDisplay& caption) {
    return TrapOr(game_.Messages(), "frmStrategy.cmdUse", false, [&] {
        const std::string name = BaseName(game_.Settings().BasicStrategy());
        // Checked before training mode or any file changes.
        if (name.empty()) {
            game_.Messages().ShowMessage(
                "You must Open a Basic Strategy or Save the current "
                "Strategy before you can enter Training Mode.",
                "", false);
            return false;
        }
        game_.Settings().SetTrainingMode(true);
        caption.UpdateTrainingMode(TrainingCaption(true, game_.Settings().Master().CountingMode,
                                                   game_.Settings().Options().LoggingMode, false));
        // The master file stores the strategy under the data folder: a base name "Tight" is
        // written as "\DATA\Tight.DVS".
        std::string stored = "\\DATA\\";
        stored += name;
        stored += ".DVS";
        game_.Settings().MasterIni().SaveSettings(
            "Options", {{"TrainingMode", "True"}, {"BasicStrategy", stored}});
        return true;
    });
}

void StrategyTables::StopUsing(TrainingDisplay& caption) {
    Trap(game_.Messages(), "frmStrategy.cmdDontUse", [&] {
        // The settings change first, then the caption and the tables, then both files, so the
        // caption shows the new mode even when a later write stops the work.
        game_.Settings().SetTrainingMode(false);
        game_.Settings().SetLoggingMode(false);
        game_.Settings().SetBasicStrategy({});
        caption.UpdateTrainingMode(StopUsingCaption(game_.Settings().Master().CountingMode));
        game_.Strategy().Clear();
        game_.Settings().MasterIni().SaveSetting("Options", "TrainingMode", false);
        // Logging mode is also turned off in the options file in force, which GameOptions locates.
        CIniManager(GameOptions(game_, game_.Settings().OptionsInForce()).OptionsFile())
            .SaveTrueFalseSetting(GameOptions::Section, "LoggingMode", false);
    });
}

std::string StrategyTables::EditCell(StrategyKind kind, int index, bool leftButton) {
    // An index outside 1 to 100 returns an empty string and changes no cell.
    if (index < 1 || index > 100)
        return {};
    const std::string& cell = game_.Strategy().Table(kind)[static_cast<std::size_t>(index)];
    // An empty cell shows as "S" and steps on from there.
    const std::string shown = cell.empty() ? std::string("S") : cell;
    // Example: a hard cell "Dh" becomes "Ph" on a left click and "Ds" on any other button.
    std::string code = leftButton ? NextCellCode(kind, shown) : PreviousCellCode(kind, shown);
    game_.Strategy().SetCell(kind, index, code);
    return code;
}

}  // namespace dravik
