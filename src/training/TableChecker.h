#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/Simulator.h"
#include "table/Table.h"
#include "training/AdviceValues.h"

namespace dravik {

class Game;
class TrainingDisplay;

// The play checker of the table in training mode: judges each decision against the basic
// strategy before table play makes it, and explains a wrong one or, while error logging is on,
// logs it, flashes the right play and sounds the error. While counting, the index plays of the
// index file overrule the basic strategy where the true count has passed their index.
class TableChecker : public PlayChecker {
  public:
    TableChecker(Game& game, const Table& table, TrainingDisplay& caption)
        : game_(game), table_(table), caption_(caption) {}

    bool CheckPlay(const std::string& play) override;

  private:
    Game& game_;
    const Table& table_;
    TrainingDisplay& caption_;
    // The index file's plays, read again whenever the file changes.
    const std::vector<analysis::IndexPlay>& Indexes();

    AdviceValues values_;
    std::vector<analysis::IndexPlay> indexes_;
    std::filesystem::file_time_type indexStamp_{};
};

}  // namespace dravik
