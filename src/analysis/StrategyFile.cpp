/*
 * Builds a strategy file's text from three 100-cell tables and writes it whole through
 * ReplaceFileContents. The section lambda appends one bracketed header and its numbered lines.
 */
#include "analysis/StrategyFile.h"

#include "config/IniManager.h"

namespace dravik::analysis {

std::string StrategyFileText(const StrategyTables& tables) {
    std::string text;
    auto section = [&text](const char* name, const std::array<std::string, 100>& cells) {
        text += std::string("[") + name + "]\r\n";
        // Keys are one-based: cell 0 is written as key 1 and cell 99 as key 100.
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
    ReplaceFileContents(path, StrategyFileText(tables));
}

}  // namespace dravik::analysis
