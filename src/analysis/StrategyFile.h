#pragma once

#include <filesystem>
#include <string>

#include "analysis/Analyzer.h"

namespace dravik::analysis {

// The strategy as the text of a .DVS file: sections Soft, Pairs and Hard in that order, keys
// 1 to 100 in each, lines ended by CR LF.
std::string StrategyFileText(const StrategyTables& tables);

// Writes the file whole, through a temporary file in the same folder, so that a failed write
// never leaves half a strategy behind. Throws std::runtime_error when the file cannot be written.
void WriteStrategyFile(const std::filesystem::path& path, const StrategyTables& tables);

}  // namespace dravik::analysis
