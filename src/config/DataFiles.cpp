/*
 * Converts the paths stored in data files, which are backslashed and relative to the program
 * folder, into real paths and back, matching each name to an existing entry without regard to
 * ASCII letter case. Both directions pass through SafeComponents, which throws a DravikError
 * (Unsafe) for a path that would leave the program folder. The file also lists folders by
 * wildcard, checks typed file names, and at start-up moves loose data and sound files from the
 * program folder into Data and Sounds. During that move it rewrites the folder prefixes written
 * into certain stored paths, turning them into stored form. The moves run inside Trap.
 */
#include "config/DataFiles.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "Game.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/IniManager.h"

namespace dravik {

namespace fs = std::filesystem;

namespace {

constexpr const char* CrLf = "\r\n";

// Only ASCII letters fold, so "é" and "É" stay different here, unlike the player-name comparison.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

std::string Slashed(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

[[noreturn]] void RefusePath(const std::string& stored) {
    throw DravikError(ErrorNumber::Unsafe,
                      "The stored path \"" + stored + "\" leads outside the program folder");
}

// The names of a stored path, checked to stay inside the program folder.
std::vector<std::string> SafeComponents(const fs::path& programFolder, const std::string& stored) {
    std::string text = Slashed(stored);
    // Backslashes are already slashes here, so a stored "\\\\server\\share" is refused as well.
    if (text.rfind("//", 0) == 0) {
        RefusePath(stored);  // a network share
    }
    // A path that spells the program folder out names a file inside it.
    const std::string folder = Slashed(programFolder.generic_string());
    if (!folder.empty() && folder != "/") {
        const std::string prefix = folder.back() == '/' ? folder : folder + "/";
        // The erase keeps the prefix's last slash. With the folder "/opt/game", the text
        // "/opt/game/Data/A.GAM" becomes "/Data/A.GAM".
        if (text.rfind(prefix, 0) == 0) {
            text.erase(0, prefix.size() - 1);
        }
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    // The test uses <= so that a text ending in a slash still yields its last, empty piece, which
    // is then dropped. "/DATA/A.GAM" splits into "", "DATA" and "A.GAM". Because the leading empty
    // piece is dropped, a path that starts with a slash is still taken inside the program folder.
    while (start <= text.size()) {
        const auto end = text.find('/', start);
        const std::string name =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (name == "..") {
            RefusePath(stored);
        }
        if (name.find(':') != std::string::npos || name.find('\0') != std::string::npos) {
            RefusePath(stored);  // a drive letter, or a name no data file can have
        }
        // Empty pieces from doubled slashes and "." pieces add no level.
        if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return names;
}

}  // namespace

// Only spaces and tabs count as blanks; a text of nothing but blanks gives "".
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string UpperCaseAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// A folder that does not exist or cannot be listed yields the exact path.
fs::path MatchInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    const fs::path exact = folder / name;
    if (fs::exists(fs::symlink_status(exact, ec))) {
        return exact;
    }
    // The first match in name order, so that the choice never depends on the listing.
    std::string best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name) && (best.empty() || entry < best)) {
            best = entry;
        }
    }
    return best.empty() ? exact : folder / best;
}

// Blank stored text gives an empty path. For example, "\\data\\foo.gam" with a folder "Data"
// holding "FOO.GAM" resolves to programFolder/Data/FOO.GAM.
fs::path ResolveStoredPath(const fs::path& programFolder, const std::string& stored) {
    if (TrimBlanks(stored).empty()) {
        return {};
    }
    fs::path current = programFolder;
    bool matching = true;  // below a name that does not exist there is nothing to match
    for (const std::string& name : SafeComponents(programFolder, stored)) {
        if (matching) {
            current = MatchInFolder(current, name);
            std::error_code ec;
            // Once a piece is missing or is a file, the remaining pieces are appended as spelled.
            matching = fs::is_directory(current, ec);
        } else {
            current /= name;
        }
    }
    return current;
}

std::string FullPath(const Game& game, const std::string& stored) {
    return ResolveStoredPath(game.ProgramFolder(), stored).string();
}

// The result is backslashed with a leading backslash, such as "\\Data\\X.GAM". A text that does
// not start with '/' is treated as already stored and goes straight to SafeComponents.
std::string ToStoredPath(const fs::path& programFolder, const fs::path& fullPath) {
    const std::string text = fullPath.string();
    if (TrimBlanks(text).empty()) {
        return {};
    }
    // A real path must lie in the program folder; a path already in stored form passes.
    if (text.front() == '/') {
        // The comparison is purely lexical: links are not followed. lexically_relative returns an
        // empty path when no relative form exists.
        const fs::path relative =
            fullPath.lexically_normal().lexically_relative(programFolder.lexically_normal());
        if (relative.empty() || *relative.begin() == "..") {
            RefusePath(text);
        }
    }
    std::string stored;
    for (const std::string& name : SafeComponents(programFolder, text)) {
        stored += "\\" + name;
    }
    return stored;
}

// Only the file name is kept, so "/x/y/Foo.GAM" becomes "\\DATA\\Foo.GAM" whatever folder it came
// from.
std::string StoredDataPath(const std::string& fullPath) {
    if (TrimBlanks(fullPath).empty()) {
        return {};
    }
    const std::string text = Slashed(fullPath);
    const auto slash = text.find_last_of('/');
    return "\\DATA\\" + (slash == std::string::npos ? text : text.substr(slash + 1));
}

// Returns true only when a warning was shown; a blank path or an acceptable file returns false
// without a box.
bool RefuseUnfitDataFile(Presenter& messages, const std::string& path, const fs::path& within) {
    if (TrimBlanks(path).empty()) {
        return false;
    }
    const std::optional<DataFileRefusal> refusal = WhyNotADataFile(path, within);
    if (!refusal) {
        return false;
    }
    std::string text = fs::path(path).filename().string();
    if (refusal->NotOurs) {
        text += " is not a ";
        text += ProductName;
        text += " data file: ";
    } else {
        text += " cannot be opened: ";
    }
    text += refusal->Why;
    text += ".";
    text += CrLf;
    text += "Nothing was loaded from it.";
    messages.ShowBox("Attention", text, BoxIcon::Warning);
    return true;
}

// '?' matches any one character, and other characters compare ASCII-insensitively. An empty name
// matches only a pattern made of '*' alone, or an empty one.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // Classic wildcard matching with one backtrack point for the last "*".
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        // A "*" of the pattern is always a wildcard, also against a "*" in the name.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++n;
            ++p;
        } else if (starP != std::string::npos) {
            // On a mismatch after a '*', the star takes one more character of the name and
            // matching resumes just after it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars can match nothing, so "*.GAM*" matches "A.GAM".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Names starting with a dot, and entries that are not regular files after following links, are
// left out. A listing error ends the list quietly, and the names are sorted bytewise.
std::vector<std::string> ListFiles(const fs::path& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !MatchesPattern(name, pattern)) {
            continue;
        }
        std::error_code typeError;
        if (fs::is_regular_file(it->path(), typeError)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The scan runs left to right without overlaps, so replacing "aa" in "aaa" changes only the first
// pair. An empty find string returns the target unchanged.
std::string StringReplace(const std::string& target, const std::string& find,
                          const std::string& replacement) {
    if (replacement == find || find.empty()) {
        return target;
    }
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const auto found = target.find(find, from);
        if (found == std::string::npos) {
            result.append(target, from, std::string::npos);
            return result;
        }
        result.append(target, from, found - from);
        result += replacement;
        from = found + find.size();
    }
}

namespace {

// The ways an older layout may have written the program folder in front of a stored path,
// upper-cased as the rewrite compares them.
std::vector<std::string> FolderPrefixes(const fs::path& programFolder) {
    // For "/opt/Game" the prefixes are "\\OPT\\GAME\\", "/OPT/GAME/" and "/OPT/GAME\\". unique
    // drops only adjacent repeats.
    const std::string slashed = UpperCaseAscii(Slashed(programFolder.generic_string()));
    std::string backslashed = slashed;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    std::vector<std::string> prefixes = {backslashed + "\\", slashed + "/", slashed + "\\"};
    prefixes.erase(std::unique(prefixes.begin(), prefixes.end()), prefixes.end());
    return prefixes;
}

void RewriteKeys(const fs::path& programFolder, const fs::path& file, const std::string& section,
                 const std::vector<std::string>& keys, const std::string& replacement) {
    CIniManager ini(file, programFolder);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : keys) {
        // The whole value is upper-cased, including the part after the prefix.
        // "/opt/game/Basic.dvs" becomes "\\DATA\\BASIC.DVS".
        std::string value = UpperCaseAscii(ini.GetSetting(section, key));
        for (const std::string& prefix : FolderPrefixes(programFolder)) {
            value = StringReplace(value, prefix, replacement);
        }
        entries.emplace_back(key, value);
    }
    // Every listed key is passed to SaveSettings, whether it changed or not.
    ini.SaveSettings(section, entries);
}

// Only "*.DAT", "*.OPT" and "*.SET" files have paths rewritten. In a "*.SET" file the prefix is
// removed entirely, leaving the bare rest.
void RewriteStoredPaths(const fs::path& programFolder, const fs::path& file,
                        const std::string& pattern) {
    const std::string kind = UpperCaseAscii(pattern);
    if (kind == "*.DAT") {
        RewriteKeys(programFolder, file, "Options", {"MusicFile"}, "\\SOUNDS\\");
        RewriteKeys(programFolder, file, "Options",
                    {"PlaySet", "HouseRules", "GameOptions", "CountingSystem", "BasicStrategy"},
                    "\\DATA\\");
    } else if (kind == "*.OPT") {
        RewriteKeys(programFolder, file, "Options", {"MusicFile"}, "\\SOUNDS\\");
    } else if (kind == "*.SET") {
        RewriteKeys(programFolder, file, "Play Set",
                    {"Strategy", "CountingSystem", "HouseRules", "GameOptions"}, "");
    }
}

}  // namespace

void MoveFilesToFolder(Game& game, const std::string& pattern, const std::string& folder) {
    Trap(game.Messages(), "frmMain.MoveFilesToFolder", [&] {
        const fs::path& programFolder = game.ProgramFolder();
        const std::vector<std::string> names = ListFiles(programFolder, pattern);
        if (names.empty()) {
            return;
        }
        // The target folder and each destination are matched case-insensitively, so an existing
        // "data/bob.gam" receives the contents of "BOB.GAM".
        const fs::path target = MatchInFolder(programFolder, folder);
        for (const std::string& name : names) {
            const fs::path source = programFolder / name;
            const fs::path destination = MatchInFolder(target, name);
            // The copy is a write like any other: whole or not at all, so that a full disk
            // never leaves a fragment in place of the file it was to replace. The source goes
            // only once its copy is stored.
            ReplaceFileContents(destination, ReadFileContents(source, programFolder),
                                programFolder);
            // This overload throws filesystem_error on failure, so the files after it are not
            // moved.
            fs::remove(source);
            // The rewrite works on the moved copy, after the source is gone.
            RewriteStoredPaths(programFolder, destination, pattern);
        }
    });
}

// The order matters: leftovers are cleared first, the data files are moved, the master file is
// bound again, and only then is Sounds created and filled.
void MoveDataFiles(Game& game) {
    Trap(game.Messages(), "frmMain.MoveDataFiles", [&] {
        const fs::path& programFolder = game.ProgramFolder();
        // What cut-off writes of an earlier run left behind.
        for (const fs::path& folder :
             {programFolder, game.DataFolder(), MatchInFolder(programFolder, "Sounds")}) {
            RemoveStaleTemporaries(folder);
        }
        // All seven patterns go into Data; only *.wav goes to Sounds.
        for (const char* pattern :
             {"*.DAT", "*.GAM", "*.SET", "*.OPT", "*.DVS", "*.DVC", "*.HRL"}) {
            MoveFilesToFolder(game, pattern, "Data");
        }
        // The master file may have just arrived, or be spelt otherwise than before.
        game.BindMasterFile();
        const fs::path sounds = MatchInFolder(programFolder, "Sounds");
        // The throwing overloads are used here, so a failure ends the step inside Trap.
        if (!fs::is_directory(sounds)) {
            fs::create_directory(sounds);
        }
        MoveFilesToFolder(game, "*.wav", "Sounds");
    });
}

// The extension is the filter's last three characters, upper-cased: "*.GAM" gives "GAM". The
// checks run in this order: forbidden characters, empty, leading point, then extension. "MyFile"
// becomes "MyFile.GAM" and "my.gam" is kept as typed. "a.b.GAM" is refused, since everything after
// the first point ("B.GAM") must equal the extension.
FileNameCheck ValidateFileName(const std::string& typed, const std::string& filter) {
    const std::string extension =
        UpperCaseAscii(filter.size() >= 3 ? filter.substr(filter.size() - 3) : filter);
    const std::string name = TrimBlanks(typed);
    FileNameCheck check;
    if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) {
        check.Message = std::string("A Filename cannot contain any of the following characters:") +
                        CrLf + "\\ / : * ? \" < > | ";
        check.Icon = BoxIcon::Warning;
        return check;
    }
    if (name.empty()) {
        check.Message = "Please enter a valid File Name.";
        check.Icon = BoxIcon::Information;
        return check;
    }
    // A name that starts with a point makes a hidden file, which no list would show again.
    if (name.front() == '.') {
        check.Message = std::string("A Filename cannot start with a point.") + CrLf +
                        "Example: 'MyFile' or 'MyFile." + extension + "'.";
        check.Icon = BoxIcon::Warning;
        return check;
    }
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
        check.Valid = true;
        check.Name = name + "." + extension;
        return check;
    }
    if (UpperCaseAscii(name.substr(dot + 1)) != extension) {
        check.Message = std::string("Please enter a valid File Name") + CrLf +
                        "Example: 'MyFile' or 'MyFile." + extension + "'.";
        check.Icon = BoxIcon::Warning;
        return check;
    }
    check.Valid = true;
    check.Name = name;
    return check;
}

// Only a bare name is accepted. It is matched case-insensitively in the folder, and "" means
// nothing by that name is present.
std::string OpenModePath(const fs::path& folder, const std::string& typed) {
    const std::string name = TrimBlanks(typed);
    if (name.empty() || name.find_first_of("\\/") != std::string::npos || name == "." ||
        name == "..") {
        return {};
    }
    const std::string path = MatchInFolder(folder, name).string();
    return FileIsPresent(path) ? path : std::string();
}

std::string FileMissingMessage(const std::string& typed) {
    return "The file '" + TrimBlanks(typed) + "' does not exist." + CrLf +
           "Please select a file from the list.";
}

std::string DeleteQuestion(const std::string& name) {
    return "Are you sure you want to delete " + name + "?";
}

}  // namespace dravik
