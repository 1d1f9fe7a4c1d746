#pragma once

#include <filesystem>
#include <string>

namespace dravik {

class Game;

// The player file of a player name: the Data folder + name + ".GAM". A name that could lead
// out of the Data folder (a separator, "..", a drive) is refused with a DravikError, since the
// name comes from a data file that someone else may have written.
std::filesystem::path PlayerFilePath(const Game& game, const std::string& name);

}  // namespace dravik
