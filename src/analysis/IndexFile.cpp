#include "analysis/IndexFile.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace dravik::analysis {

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
    const std::string text = IndexFileText(plays, about);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const std::string failure = "Could not write the index file " + path.string();
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error(failure);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(failure);
    }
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
        const std::string value = line.substr(equals + 1);
        char* end = nullptr;
        errno = 0;
        const long index = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno != 0 || index < -99 || index > 99) {
            continue;
        }
        found.emplace(line.substr(0, equals), static_cast<int>(index));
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseIndexFile(text.str());
}

}  // namespace dravik::analysis
