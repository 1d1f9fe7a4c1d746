#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/Simulator.h"

namespace dravik::analysis {

// The index plays as a file: section "Index Plays", one key per play by its published name and
// the true count as its value ("16 vs 10=0"), lines ended by CR LF. Section "About" says in
// words which rules and count the indexes were found for.
std::string IndexFileText(const std::vector<IndexPlay>& plays, const std::string& about);

// Writes the file whole, as the program writes its data files (ReplaceFileContents); throws
// DravikError (a std::runtime_error) saying why the file cannot be written.
void WriteIndexFile(const std::filesystem::path& path, const std::vector<IndexPlay>& plays,
                    const std::string& about);

// The plays of the file that are known by name, in the order of the published list, with the
// file's index. Unknown names and values that are no whole number are left out; a missing file,
// or one that is no regular file or larger than any data file, gives none.
std::vector<IndexPlay> ReadIndexFile(const std::filesystem::path& path);
// The same for a file the user names to a tool, which must be one of ours: a regular file of at
// most CIniManager::MaxFileSize bytes with a section "Index Plays" whose every entry is a play
// of the published list, once, with a whole number from -99 to 99. Throws DravikError
// (FileRead) saying what is wrong.
std::vector<IndexPlay> ReadIndexFileStrict(const std::filesystem::path& path);
std::vector<IndexPlay> ParseIndexFile(const std::string& text);

}  // namespace dravik::analysis
