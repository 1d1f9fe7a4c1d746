#include "config/FileOps.h"

#include <filesystem>
#include <system_error>

namespace dravik {

std::string BaseName(const std::string& path) {
    std::string text = path;
    const auto lastKept = text.find_last_not_of(' ');
    text.resize(lastKept == std::string::npos ? 0 : lastKept + 1);
    if (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    // A separator in the first position is the root of a stored path ("\Vegas.HRL"), not the
    // end of a folder name.
    const auto separator = text.find_last_of("\\/");
    const std::string name =
        (separator == std::string::npos || separator == 0) ? text : text.substr(separator + 1);
    const auto dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

bool FileIsPresent(const std::string& path) {
    const auto first = path.find_first_not_of(" \t");
    if (first == std::string::npos || path.find_first_of("*?") != std::string::npos) {
        return false;
    }
    try {
        const std::filesystem::path file(path);
        const std::string name = file.filename().string();
        if (name.empty() || name.front() == '.') {
            return false;  // hidden files are not data files
        }
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec);
    } catch (...) {
        return false;  // only an allocation can fail here, and that is no file either
    }
}

}  // namespace dravik
