#include "Game.h"
#include "table/Table.h"

namespace dravik {

// Before the first game the count line has nothing to show, so it does not answer.
void Table::CountLabelClick() {
    if (gameStarted_)
        game_.ToggleCountLabel();
}

void Table::RefreshCount() {
    if (gameStarted_)
        game_.UpdateCurrentCount();
}

}  // namespace dravik
