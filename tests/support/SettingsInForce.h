#pragma once

#include <utility>

#include "Game.h"

namespace dravik {

// One setting put in force the way a dialog's caller does it: the values in force, changed
// in one place and handed back whole.
template <class Field, class Value>
void SetRule(Game& game, Field HouseRuleValues::*rule, Value value) {
    HouseRuleValues rules = game.Settings().Rules();
    rules.*rule = static_cast<Field>(value);
    game.Settings().SetRules(rules);
}

template <class Field, class Value>
void SetOption(Game& game, Field GameOptionValues::*option, Value&& value) {
    GameOptionValues options = game.Settings().Options();
    options.*option = static_cast<Field>(std::forward<Value>(value));
    game.Settings().SetOptions(options);
}

// The rules in force, changed by `change` (a case's own rule changes) and put back in force.
template <class Change>
void ChangeRules(Game& game, const Change& change) {
    HouseRuleValues rules = game.Settings().Rules();
    change(rules);
    game.Settings().SetRules(rules);
}

inline void SetMode(Game& game, bool MasterOptions::*mode, bool on) {
    MasterOptions master = game.Settings().Master();
    master.*mode = on;
    game.Settings().SetMaster(master);
}

inline void SetHint(Game& game, bool OptionalMessages::*hint, bool shown) {
    OptionalMessages hints = game.Settings().Hints();
    hints.*hint = shown;
    game.Settings().SetHints(hints);
}

}  // namespace dravik
