/*
 * Checks whether a player name can serve both as a file name in the Data folder and as a
 * master-file key, compares names without regard to letter case, and maps a name to its player
 * file. PlayerFilePath runs every name through PlayerNameProblem before it touches the folder. It
 * then tries the exact spelling first and falls back to a case-folded scan of the folder.
 * PlayerFileExists reports on the path that lookup settles on.
 */
#include "bank/PlayerFiles.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "Game.h"
#include "config/DravikError.h"
#include "config/InputFilters.h"

namespace dravik {

namespace {

constexpr const char* Extension = ".GAM";
// A save writes a hidden file beside the player file first, named after it with a dot in
// front and a counter behind; a name must leave room for that as well.
constexpr long SaveRoom = 40;

// pathconf gives the longest single name the folder's file system allows; when it fails (-1) or
// reports nothing usable, 255 is assumed.
long FileNameLimit(const std::filesystem::path& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? limit : 255;
}

// The text is decoded to code points and each one is mapped through ToUpperLetter, so letters
// outside ASCII compare by letter rather than by byte.
std::vector<int> Folded(const std::string& text) {
    std::vector<int> codes = DecodeUtf8(text);
    std::transform(codes.begin(), codes.end(), codes.begin(), ToUpperLetter);
    return codes;
}

}  // namespace

std::string PlayerNameProblem(const std::string& name, const std::filesystem::path& dataFolder) {
    if (name.find_first_of("/\\:") != std::string::npos)
        return "A Player's name can't contain /, \\ or :.  Please choose another name.";
    if (name.find("..") != std::string::npos)
        return "A Player's name can't contain \"..\".  Please choose another name.";
    if (!name.empty() && name.front() == '.')
        return "A Player's name can't start with a dot.  Please choose another name.";
    for (const int code : DecodeUtf8(name)) {
        // The ranges below 0x20 and from 0x7F to 0x9F are the C0 controls, DEL and the C1
        // controls.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            return "A Player's name can't contain control characters.  Please choose another "
                   "name.";
    }
    if (name.find('=') != std::string::npos ||
        (!name.empty() && (name.front() == ';' || name.front() == '[')))
        return "A Player's name can't contain = or start with ; or [.  Please choose another "
               "name.";
    // With the fallback limit of 255, room is 255 - 4 - 40 = 211. The test uses name.size(), so it
    // counts UTF-8 bytes: 106 two-byte letters already exceed it.
    const long room = FileNameLimit(dataFolder) -
                      static_cast<long>(std::char_traits<char>::length(Extension)) - SaveRoom;
    if (static_cast<long>(name.size()) > room)
        return "This name is too long to be a file name.  Please choose a shorter name.";
    return {};
}

bool SamePlayerName(const std::string& a, const std::string& b) {
    return Folded(a) == Folded(b);
}

std::filesystem::path PlayerFilePath(const Game& game, const std::string& name) {
    const std::filesystem::path folder = game.DataFolder();
    // An empty name passes PlayerNameProblem but is refused here as well.
    if (name.empty() || !PlayerNameProblem(name, folder).empty())
        throw DravikError(ErrorNumber::Unsafe, "The player name '" + name + "' is not a file name");
    const std::string fileName = name + Extension;
    std::error_code ec;
    const std::filesystem::path exact = folder / fileName;
    // symlink_status makes a link at the exact name count as present even if it leads nowhere. A
    // status error leaves exists false and falls through to the scan.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec)))
        return exact;
    // The first match in name order, so that the choice never depends on the listing.
    const std::vector<int> wanted = Folded(fileName);
    std::string best;
    // A folder that cannot be listed, or that fails mid-listing, ends the scan quietly; the exact
    // path is then returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // The comparison is bytewise, so "Bob.GAM" wins over "bob.gam" because 'B' sorts before
        // 'b'.
        if (Folded(entry) == wanted && (best.empty() || entry < best))
            best = entry;
    }
    return best.empty() ? exact : folder / best;
}

bool PlayerFileExists(const Game& game, const std::string& name) {
    std::error_code ec;
    // The error_code form turns a failing status query into false. A refused name still throws
    // from PlayerFilePath.
    return std::filesystem::exists(PlayerFilePath(game, name), ec);
}

}  // namespace dravik
