#include "analysis/IndexFile.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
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
    if (value.empty() || *end != '\0' || errno != 0 || index < -99 || index > 99) {
        return std::nullopt;
    }
    return static_cast<int>(index);
}

}  // namespace

std::string IndexFileText(const std::vector<IndexPlay>& plays, const std::string& about) {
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
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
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
        found.emplace(line.substr(0, equals), *index);
    }
    std::vector<IndexPlay> plays;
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

}  // namespace dravik::analysis
