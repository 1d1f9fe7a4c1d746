#pragma once

#include <array>
#include <string>

namespace dravik {

// The three tables of a basic strategy, as the dialog and the files number them.
enum class StrategyKind { Hard = 0, Soft = 1, Pairs = 2 };

// A cell code for each index 1 to 100 of a table, the cell of row r and column c at
// (r - 1) x 10 + c; index 0 is unused.
using StrategyCells = std::array<std::string, 101>;

// The basic strategy in force, which the play checker and the drills judge by, and the wrong
// plays logged against it in this run.
class StrategyInForce {
  public:
    const StrategyCells& HardTable() const { return hard_; }
    const StrategyCells& SoftTable() const { return soft_; }
    const StrategyCells& PairTable() const { return pairs_; }
    const StrategyCells& Table(StrategyKind kind) const;

    // A strategy put in force whole, its three tables at once.
    void SetTables(StrategyCells hard, StrategyCells soft, StrategyCells pairs);
    // One cell, in force at once; an index outside 1 to 100 changes nothing.
    void SetCell(StrategyKind kind, int index, std::string code);
    // No strategy in force: every cell empty.
    void Clear();

    // The wrong plays logged in this run, one line each ended by CR LF; never stored.
    const std::string& ErrorLogText() const { return errorLog_; }
    void LogError(const std::string& line) { errorLog_ += line; }
    void ClearErrorLog() { errorLog_.clear(); }

  private:
    StrategyCells& TableToEdit(StrategyKind kind);

    StrategyCells hard_;
    StrategyCells soft_;
    StrategyCells pairs_;
    std::string errorLog_;
};

}  // namespace dravik
