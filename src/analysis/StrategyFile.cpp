#include "analysis/StrategyFile.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace dravik::analysis {

std::string StrategyFileText(const StrategyTables& tables) {
    std::string text;
    auto section = [&text](const char* name, const std::array<std::string, 100>& cells) {
        text += std::string("[") + name + "]\r\n";
        for (int i = 0; i < 100; ++i) {
            text += std::to_string(i + 1) + "=" + cells[i] + "\r\n";
        }
    };
    section("Soft", tables.Soft);
    section("Pairs", tables.Pairs);
    section("Hard", tables.Hard);
    return text;
}

void WriteStrategyFile(const std::filesystem::path& path, const StrategyTables& tables) {
    const std::string text = StrategyFileText(tables);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("Could not write the strategy file " + path.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("Could not write the strategy file " + path.string());
    }
}

}  // namespace dravik::analysis
