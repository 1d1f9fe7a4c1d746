#include "Game.h"
#include "table/Table.h"

namespace dravik {

// Before the first game the count line has nothing to show, so it does not answer.
void Table::CountLabelClick() {
    if (GameStarted)
        game_.ToggleCountLabel();
}

void Table::RefreshCount() {
    if (GameStarted)
        game_.UpdateCurrentCount();
}

}  // namespace dravik
