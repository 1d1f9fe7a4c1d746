#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/DataFiles.h"

namespace dravik::test {

// A file dialog that answers with prepared paths (empty: the user cancelled) and keeps what it
// was asked.
class ScriptedChooser : public FileChooser {
  public:
    std::string Choose(const FileDialogRequest& request) override {
        Requests.push_back(request);
        if (Answers.empty())
            return {};
        std::string answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::deque<std::string> Answers;
    std::vector<FileDialogRequest> Requests;
};

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys of a file's lines, in order, for checking the order a save writes them in.
inline std::vector<std::string> KeysInOrder(const std::filesystem::path& path) {
    std::vector<std::string> keys;
    std::istringstream lines(ReadText(path));
    std::string line;
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
    }
    return keys;
}

}  // namespace dravik::test
