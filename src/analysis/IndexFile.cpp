/*
 * Turns index plays into INI-style text and back. ParseIndexFile takes the plays found under the
 * section [Index Plays] and keeps only names from PublishedIndexPlays, in that list's order.
 * ReadIndexFile turns any DravikError from reading into an empty list. ReadIndexFileStrict checks
 * every line, throwing with the line number for the first fault, and then hands the same text to
 * ParseIndexFile.
 */
#include "analysis/IndexFile.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "config/DravikError.h"
#include "config/IniManager.h"

namespace dravik::analysis {

namespace {

// A true count from -99 to 99 as the file gives it, or nothing.
std::optional<int> IndexValue(const std::string& value) {
    char* end = nullptr;
    errno = 0;
    const long index = std::strtol(value.c_str(), &end, 10);
    // The empty check is needed because strtol on "" sets end to the start and returns 0, which
    // would pass the other tests; "12x" fails on *end, and leading spaces are skipped by strtol,
    // so " 5" gives 5.
    if (value.empty() || *end != '\0' || errno != 0 || index < -99 || index > 99) {
        return std::nullopt;
    }
    return static_cast<int>(index);
}

}  // namespace

std::string IndexFileText(const std::vector<IndexPlay>& plays, const std::string& about) {
    // The About section comes first and every line ends in CR LF, which the readers strip again.
    std::string text = "[About]\r\nFoundFor=";
    text += about;
    text += "\r\n[Index Plays]\r\n";
    for (const IndexPlay& play : plays) {
        text += play.Name;
        text += '=';
        text += std::to_string(play.Index);
        text += "\r\n";
    }
    return text;
}

void WriteIndexFile(const std::filesystem::path& path, const std::vector<IndexPlay>& plays,
                    const std::string& about) {
    ReplaceFileContents(path, IndexFileText(plays, about));
}

std::vector<IndexPlay> ParseIndexFile(const std::string& text) {
    std::map<std::string, int> found;
    std::istringstream in(text);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Without this the CR of a CR LF file would stay on the value and strtol would stop at it,
        // rejecting every index.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            // Any other header ends the section; the name must match exactly, with no spaces.
            inSection = line == "[Index Plays]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inSection || equals == std::string::npos) {
            continue;
        }
        const auto index = IndexValue(line.substr(equals + 1));
        if (!index) {
            continue;
        }
        // emplace keeps the first value when a name is given twice.
        found.emplace(line.substr(0, equals), *index);
    }
    std::vector<IndexPlay> plays;
    // Plays are returned in published order: a file with "Foo=3" and "16 vs 10=0" gives only "16
    // vs 10" with index 0.
    for (IndexPlay play : PublishedIndexPlays()) {
        const auto it = found.find(play.Name);
        if (it != found.end()) {
            play.Index = it->second;
            plays.push_back(play);
        }
    }
    return plays;
}

std::vector<IndexPlay> ReadIndexFile(const std::filesystem::path& path) {
    std::string text;
    try {
        text = ReadFileContents(path);
    } catch (const DravikError&) {
        return {};
    }
    return ParseIndexFile(text);
}

std::vector<IndexPlay> ReadIndexFileStrict(const std::filesystem::path& path) {
    // The user named the file: a link is followed wherever it leads.
    const std::string text = ReadFileContents(path, "/");
    const std::string name = path.string();
    // refuse always throws, so each later check runs only when the ones before it passed.
    auto refuse = [&](int line, const std::string& why) {
        throw DravikError(ErrorNumber::FileRead,
                          name + ", line " + std::to_string(line) + ": " + why);
    };
    std::set<std::string> known;
    for (const IndexPlay& play : PublishedIndexPlays()) {
        known.insert(play.Name);
    }
    std::set<std::string> seen;
    bool found = false;
    bool inSection = false;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[Index Plays]";
            found = found || inSection;
            continue;
        }
        // Blank lines, whitespace-only lines and lines starting with ';' are skipped in the
        // section; lines outside it are never checked.
        if (!inSection || line.find_first_not_of(" \t") == std::string::npos || line[0] == ';') {
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            refuse(number,
                   QuotedForMessage(line) + " is no index play (a name, \"=\" and a true count)");
        }
        const std::string play = line.substr(0, equals);
        if (known.count(play) == 0) {
            refuse(number,
                   QuotedForMessage(play) + " is not the name of an index play (as \"16 vs 10\")");
        }
        if (!IndexValue(line.substr(equals + 1))) {
            refuse(number, "the index of \"" + play + "\" is " +
                               QuotedForMessage(line.substr(equals + 1)) +
                               ", not a whole number from -99 to 99");
        }
        // A repeated name is refused here, whereas ParseIndexFile alone would keep its first
        // value.
        if (!seen.insert(play).second) {
            refuse(number, "\"" + play + "\" is given twice");
        }
    }
    // A header with no entries under it still counts as found and yields an empty list.
    if (!found) {
        throw DravikError(ErrorNumber::FileRead,
                          name + " is not an index file: it has no section [Index Plays]");
    }
    return ParseIndexFile(text);
}

}  // namespace dravik::analysis
