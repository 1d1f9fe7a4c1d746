#pragma once

#include <string>

#include "table/Table.h"
#include "training/AdviceValues.h"

namespace dravik {

class Game;
class TrainingDisplay;

// The play checker of the table in training mode: judges each decision against the basic
// strategy before table play makes it, and explains a wrong one or, while error logging is on,
// logs it, flashes the right play and sounds the error.
class TableChecker : public PlayChecker {
  public:
    TableChecker(Game& game, const Table& table, TrainingDisplay& caption)
        : game_(game), table_(table), caption_(caption) {}

    bool CheckPlay(const std::string& play) override;

  private:
    Game& game_;
    const Table& table_;
    TrainingDisplay& caption_;
    AdviceValues values_;
};

}  // namespace dravik
