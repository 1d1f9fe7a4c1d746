#include "bank/PlayerFiles.h"

#include "Game.h"
#include "config/DravikError.h"

namespace dravik {

std::filesystem::path PlayerFilePath(const Game& game, const std::string& name) {
    const bool escapes = name.empty() || name == "." || name == ".." ||
                         name.find_first_of("\\/:") != std::string::npos ||
                         name.find('\0') != std::string::npos;
    if (escapes)
        throw DravikError(ErrorNumber::Unsafe, "The player name '" + name + "' is not a file name");
    return game.DataFolder() / (name + ".GAM");
}

}  // namespace dravik
