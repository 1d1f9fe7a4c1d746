#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ports/Presenter.h"

namespace dravik {

class Game;

// ---------------------------------------------------------------------------------------------
// The program's own file dialog, as the core asks for a file. The window layer implements it
// with frmOpenDialog; tests answer with a prepared path.

enum class FileDialogMode : std::int16_t { Open = 1, Save = 2 };

struct FileDialogRequest {
    FileDialogMode DialogMode = FileDialogMode::Open;
    std::string InitDir;      // the folder shown (always the Data folder)
    std::string DialogTitle;  // "Open House Rules"
    std::string Filter;       // "*.HRL": its last three characters are the required extension
};

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // The full path chosen, or empty when the user cancelled.
    virtual std::string Choose(const FileDialogRequest& request) = 0;
};

// ---------------------------------------------------------------------------------------------
// Stored paths. Data files keep paths relative to the program folder in their exchangeable form
// ("\DATA\Vegas.HRL", "\sounds\echoes.mid"): either separator, any letter case.

// The full path a stored path names under the program folder. Each folder and file name is
// matched without regard to letter case against what exists on disk; names that do not exist
// are kept as written. A leading separator means the program folder, and a path that spells
// the program folder out in full is accepted as well. Empty gives empty.
// Throws DravikError (Unsafe) for a path that would lead outside the program folder: a drive
// letter or any ":", a network path ("\\server"), or a ".." step.
std::filesystem::path ResolveStoredPath(const std::filesystem::path& programFolder,
                                        const std::string& stored);
// The same as text, for the live path variables.
std::string FullPath(const Game& game, const std::string& stored);

// The stored form of a path under the program folder: "\Data\Vegas.HRL"; a path already in
// stored form comes back with backslashes. Empty gives empty.
// Throws DravikError (Unsafe) for a path that leads outside the program folder.
std::string ToStoredPath(const std::filesystem::path& programFolder,
                         const std::filesystem::path& fullPath);

// The master file's entry for a data file chosen in the Data folder: "\DATA\" + its file name.
std::string StoredDataPath(const std::string& fullPath);

// An entry of `folder` whose name equals `name` without regard to letter case (an exact match
// first), or folder / name when there is none.
std::filesystem::path MatchInFolder(const std::filesystem::path& folder, const std::string& name);

// True when a file name matches a pattern such as "*.HRL" or "*.Mid" ("*" and "?"
// wildcards), letter case ignored.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The visible ordinary files of a folder that match the pattern, sorted by name; empty when
// the folder is missing.
std::vector<std::string> ListFiles(const std::filesystem::path& folder, const std::string& pattern);

// A file the player chose in a dialog's Open that cannot be one of the program's data files
// (not a regular file, too large, unreadable; see WhyNotADataFile): the player is told so in a
// box that names the file and why, and true comes back, so that the caller keeps what was in
// force rather than loading the file as an empty one. False for any other path, also empty.
// `within` is the folder the reader of the file is confined to, as CIniManager takes it.
bool RefuseUnfitDataFile(Presenter& messages, const std::string& path,
                         const std::filesystem::path& within);

// ---------------------------------------------------------------------------------------------
// Moving the data files of the older layout.

// Every occurrence of `find` (exact letter case) replaced; the target unchanged when the
// replacement equals the text looked for.
std::string StringReplace(const std::string& target, const std::string& find,
                          const std::string& replacement);

// Moves data files left in the program folder into Data, and wave files into Sounds (created
// when missing), rewriting the absolute paths stored inside them. Reports failures under
// "frmMain.MoveDataFiles" / "frmMain.MoveFilesToFolder".
void MoveDataFiles(Game& game);
// One pattern: the program folder's matching files go into the subfolder `folder`.
void MoveFilesToFolder(Game& game, const std::string& pattern, const std::string& folder);

// ---------------------------------------------------------------------------------------------
// The file dialog's rules, apart from its window.

// The outcome of checking a typed name: valid with the name to use, or a refusal to show
// (titled "Attention") after which the box is emptied and focused.
struct FileNameCheck {
    bool Valid = false;
    std::string Name;     // valid: the name as typed, or with "." + extension added
    std::string Message;  // refused: the text shown
    BoxIcon Icon = BoxIcon::Information;
};

// Save mode's check of the typed name against the filter's extension.
FileNameCheck ValidateFileName(const std::string& typed, const std::string& filter);

// Open mode: the path the typed name stands for in `folder`, or empty when no such file exists
// there (a name with a folder in it never names one).
std::string OpenModePath(const std::filesystem::path& folder, const std::string& typed);
// "The file 'x' does not exist." + CR LF + "Please select a file from the list."
std::string FileMissingMessage(const std::string& typed);
// "Are you sure you want to delete x?"
std::string DeleteQuestion(const std::string& name);

// Text helpers shared by the dialogs.
std::string TrimBlanks(const std::string& text);
std::string UpperCaseAscii(std::string text);

}  // namespace dravik
