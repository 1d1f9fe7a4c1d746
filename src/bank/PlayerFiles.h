#pragma once

#include <filesystem>
#include <string>

namespace dravik {

class Game;

// Why a name cannot be a player, or empty when it can. A player's name is also the name of
// his file in the Data folder and a key of the master file, so it may hold no separator, no
// "..", no leading dot, no control character and no "=", may not start a comment or a section
// of the master file, and must leave room for ".GAM" and the hidden file a save goes through.
std::string PlayerNameProblem(const std::string& name, const std::filesystem::path& dataFolder);

// Names that differ only in letter case are the same player.
bool SamePlayerName(const std::string& a, const std::string& b);

// The player file of a player name in the Data folder: the existing file whose name equals
// name + ".GAM" without regard to letter case, or the Data folder + name + ".GAM" when there
// is none. A name refused by PlayerNameProblem throws a DravikError (Unsafe), since the name
// may come from a master file that someone else wrote.
std::filesystem::path PlayerFilePath(const Game& game, const std::string& name);

// True when a player file of that name exists in the Data folder, letter case ignored.
bool PlayerFileExists(const Game& game, const std::string& name);

}  // namespace dravik
