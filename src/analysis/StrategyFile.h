#pragma once

#include <filesystem>
#include <string>

#include "analysis/Analyzer.h"

namespace dravik::analysis {

// The strategy as the text of a .DVS file: sections Soft, Pairs and Hard in that order, keys
// 1 to 100 in each, lines ended by CR LF.
std::string StrategyFileText(const StrategyTables& tables);

// Writes the file whole, as the program writes its data files (ReplaceFileContents), so that
// a failed write never leaves half a strategy behind and a name that stands for a device, a
// pipe or a folder is left alone. Throws DravikError (a std::runtime_error) saying why the
// file cannot be written.
void WriteStrategyFile(const std::filesystem::path& path, const StrategyTables& tables);

}  // namespace dravik::analysis
