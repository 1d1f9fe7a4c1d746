#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Game.h"
#include "model/StrategyInForce.h"

namespace dravik {

class FileChooser;
class TrainingDisplay;

// A cell code with its legend caption and its colours (stored colour numbers: red + 256 x
// green + 65536 x blue).
struct CellCode {
    const char* Code;
    const char* Caption;
    std::int32_t Background;
    std::int32_t Text;
};

// The nine codes in the legend's order: the eight of every table, then "Rp", which only a pair
// may hold (surrender; where that cannot be made, split; where that cannot be made either, the
// pair plays as its total).
const std::array<CellCode, 9>& CellCodes();
// The code's entry, or null for a text that is none of the nine (compared exactly).
const CellCode* FindCellCode(const std::string& code);
// Whether the text is a code that a cell of this table may hold.
bool IsCodeOf(StrategyKind kind, const std::string& code);
// One step forward ("S" to "H" ... "Rs" to "S") or backward ("S" to "Rs") in the editing cycle
// of the table; the pair table's cycle has "Rp" after "Rs". A text that is no code of the table
// starts the cycle again at "S".
std::string NextCellCode(StrategyKind kind, const std::string& code);
std::string PreviousCellCode(StrategyKind kind, const std::string& code);

inline constexpr const char* FallbackLegend =
    "Dh - Rs  If you can't Double Down, Split or Surrender then Hit or Stand";
inline constexpr const char* PairSurrenderLegend =
    "Rp  Pairs: if you can't Surrender then Split, else play the total";

// The grid: index of row r and column c (both 1 to 10); columns are the dealer's up card.
constexpr int CellIndex(int row, int column) {
    return (row - 1) * 10 + column;
}
// The column of an up card of Value 1 (Ace) to 10.
constexpr int UpCardColumn(int value) {
    return value == 1 ? 10 : value - 1;
}
// Rows: hard total 8 to 17, soft total 12 to 21, pair of cards of Value 1 to 10.
constexpr int HardRow(int total) {
    return 18 - total;
}
constexpr int SoftRow(int total) {
    return total == 12 ? 1 : 23 - total;
}
constexpr int PairRow(int value) {
    return value == 1 ? 1 : 12 - value;
}

const std::array<const char*, 10>& ColumnHeadings();
const std::array<const char*, 10>& RowHeadings(StrategyKind kind);
const char* TableTitle(StrategyKind kind);

// The three tables of a .DVS file. A missing file, section or key, or an empty value, reads as
// "S"; any other value is kept as it stands.
struct StrategyFileCells {
    StrategyCells Hard, Soft, Pairs;
};
StrategyFileCells ReadStrategyFile(const std::filesystem::path& path);
// The same for a file the user names to a tool, which must be one of ours: a regular file of at
// most CIniManager::MaxFileSize bytes with sections "Soft", "Pairs" and "Hard" whose keys 1 to
// 100 each hold one of the eight codes, or in "Pairs" also "Rp". Throws DravikError (FileRead)
// saying what is wrong.
StrategyFileCells ReadStrategyFileStrict(const std::filesystem::path& path);
// Writes sections "Soft", "Pairs", "Hard", keys 1 to 100 each, in one replacement of the
// file: other entries of an existing file stay, and a failed write leaves the old file whole.
// Throws DravikError (FileWrite).
void WriteStrategyFile(const std::filesystem::path& path, const Game& game);
// Reads a strategy file into the game's tables; the start of the program uses it.
void LoadStrategyFile(Game& game, const std::string& path);

// The Basic Strategy dialog's work on the game: files, training mode and editing. The window
// shows what these return.
class StrategyTables {
  public:
    explicit StrategyTables(Game& game) : game_(game) {}

    // Opens a strategy file into the tables: `file`, or the one the chooser returns. Returns the
    // name line to show, or nothing when the file chosen was refused as no strategy file (the
    // player is told why) and the line stays. A failure is reported as
    // "frmStrategy.LoadStrategy".
    std::string LoadStrategy(FileChooser& chooser, std::optional<std::string> file = {});
    // Asks for a name and writes the tables there. The new name line, or nothing when the user
    // cancelled or the write failed (reported as "frmStrategy.SaveStrategy").
    std::optional<std::string> SaveStrategy(FileChooser& chooser);
    // Switches training mode on and writes it to the master file; false, with the player told
    // why, when no strategy file is named or the write failed.
    bool Use(TrainingDisplay& caption);
    // Switches training and logging off and empties the tables.
    void StopUsing(TrainingDisplay& caption);
    // A cell edited with the mouse: left steps forward, any other button backward. The new
    // code is in force at once. Returns it.
    std::string EditCell(StrategyKind kind, int index, bool leftButton);

  private:
    Game& game_;
};

}  // namespace dravik
