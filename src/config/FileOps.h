#pragma once

#include <string>

namespace dravik {

// A path's file name without folder and extension; empty when the name has no ".".
// Accepts "\" and "/" as separators.
std::string BaseName(const std::string& path);

// True when the path names an existing ordinary, visible file; never throws.
bool FileIsPresent(const std::string& path);

}  // namespace dravik
