#pragma once

#include <filesystem>

#include "config/IniManager.h"
#include "ports/Presenter.h"

namespace dravik {

// The program's files as the settings' file commands reach them: files bound to the program
// folder, its Data folder, the master file that remembers the current files, and the
// presenter that reports what fails. The game provides it; a dialog that opens and saves data
// files borrows it instead of the whole game.
class DataStore {
  public:
    virtual ~DataStore() = default;

    virtual const std::filesystem::path& ProgramFolder() const = 0;
    // The Data folder as it is spelt on disk ("Data", "DATA", ...).
    virtual std::filesystem::path DataFolder() const = 0;
    // A store bound to a data file, following links only as far as they stay inside the
    // program folder.
    virtual CIniManager DataFile(const std::filesystem::path& path) const = 0;
    // The master file "DVK.DAT".
    virtual CIniManager& MasterFile() = 0;
    virtual const CIniManager& MasterFile() const = 0;
    virtual Presenter& Messages() const = 0;
};

}  // namespace dravik
