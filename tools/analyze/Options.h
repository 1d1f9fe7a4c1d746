#pragma once

#include <string>
#include <vector>

#include "analysis/Analyzer.h"

namespace dravik::analysis {

struct CommandLine {
    Rules GameRules;
    std::string DvsFile;
    bool Help = false;
};

// Reads the options of dravik-analyze; throws std::invalid_argument with a message naming the
// option that is wrong.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

const char* UsageText();

}  // namespace dravik::analysis
