#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dravik {

// A data file as one reading found it; kept by the store that read it.
struct IniFileCopy;

// Access to one INI-style data file. Every write replaces the file on disk before it returns.
// The file is read once and its parsed text kept while the file stays as it was read: each
// read first looks whether the file on disk is still that one (the same file, size and change
// times), so two instances on the same file always agree. A copy is kept only of a file that
// was last changed some time before it was read, since a change made within the same tick of
// the file system's clock would leave its times as they were. An instance is used from one
// thread at a time.
// A file that is not a regular file, or is larger than any data file can be (MaxFileSize),
// reads as a missing one and is never replaced.
// A symbolic link is followed, for reading and for writing, only when the file it leads to
// lies inside the folder the store is confined to: the program folder for the data files
// (see Game::DataFile), the bound file's own folder when none is given. A link that leads
// elsewhere reads as a missing file and is never written through.
class CIniManager {
  public:
    static constexpr std::size_t MaxValueLength = 254;
    static constexpr std::size_t MaxSectionText = 8192;
    // Our largest data file holds a few kilobytes.
    static constexpr std::uintmax_t MaxFileSize = 1024 * 1024;

    CIniManager() = default;
    explicit CIniManager(std::filesystem::path path) : path_(std::move(path)) {}
    CIniManager(std::filesystem::path path, std::filesystem::path within)
        : path_(std::move(path)), within_(std::move(within)) {}

    // Rebinds to another file; the folder the store is confined to stays.
    void Init(std::filesystem::path path) {
        path_ = std::move(path);
        kept_.reset();
    }
    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& Within() const { return within_; }

    // The trimmed, unquoted value (at most 254 characters); the default's text when empty.
    std::string GetSetting(const std::string& section, const std::string& key) const;
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    std::string GetSetting(const std::string& section, const std::string& key,
                           const char* defaultValue) const;
    std::string GetSetting(const std::string& section, const std::string& key,
                           long long defaultValue) const;
    std::string GetSetting(const std::string& section, const std::string& key,
                           int defaultValue) const;
    std::string GetSetting(const std::string& section, const std::string& key,
                           bool defaultValue) const;

    // Writes the value's text ("True"/"False" for a Boolean). Throws DravikError
    // (FileWrite) when the file cannot be replaced: nothing is passed off as stored.
    void SaveSetting(const std::string& section, const std::string& key, const std::string& value);
    void SaveSetting(const std::string& section, const std::string& key, const char* value);
    void SaveSetting(const std::string& section, const std::string& key, long long value);
    void SaveSetting(const std::string& section, const std::string& key, int value);
    void SaveSetting(const std::string& section, const std::string& key, bool value);
    // Many keys of one section in one replacement of the file, in the given order.
    void SaveSettings(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& entries);
    // Many sections in one replacement: the file holds all of them or, after a failure, none.
    using SectionEntries = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;
    void SaveSettings(const std::vector<SectionEntries>& sections);
    // The values of many keys of one section from one reading of the file, each as GetSetting
    // gives it (empty when missing).
    std::vector<std::string> GetSettings(const std::string& section,
                                         const std::vector<std::string>& keys) const;

    // YES/Y/TRUE/T/ON/1/-1 true, NO/N/FALSE/F/OFF/0 false, other text false, empty the default.
    bool GetTrueFalseSetting(const std::string& section, const std::string& key) const;
    bool GetTrueFalseSetting(const std::string& section, const std::string& key,
                             bool defaultValue) const;
    // A default that is not a Boolean gives False without reading the file.
    template <class T>
    bool GetTrueFalseSetting(const std::string&, const std::string&, T) const {
        return false;
    }
    // "TRUE" only for the Boolean true; every other value writes "FALSE".
    void SaveTrueFalseSetting(const std::string& section, const std::string& key, bool value);
    template <class T>
    void SaveTrueFalseSetting(const std::string& section, const std::string& key, T) {
        SaveSetting(section, key, std::string("FALSE"));
    }

    void DeleteSetting(const std::string& section, const std::string& key);
    void DeleteSection(const std::string& section);
    bool SectExist(const std::string& section) const;
    // The (key, value) pairs of a section in file order; an empty value reads as "True".
    int GetSectionEntries(const std::string& section,
                          std::vector<std::pair<std::string, std::string>>& entries) const;
    // Section names in file order. Throws DravikError (FileRead) for a missing file.
    std::vector<std::string> ListSections() const;
    static std::string StripComment(const std::string& line);
    // Every write already reaches the disk before it returns; kept for the callers' order.
    void FlushFile() const {}
    // How many times this instance has read its file from the disk.
    std::size_t DiskReads() const { return diskReads_; }

  private:
    std::shared_ptr<const IniFileCopy> Load() const;

    std::filesystem::path path_;
    std::filesystem::path within_;  // empty: the bound file's own folder
    mutable std::shared_ptr<const IniFileCopy> kept_;
    mutable std::size_t diskReads_ = 0;
};

// The whole replacement of a file that every write of the program and its tools goes through:
// the bytes go into a new temporary file beside it (created afresh, never through a link or
// over a file that is there), reach the disk and are renamed over it, so a crash or a full
// disk leaves the old file whole. Links are followed as the store follows them (inside
// `within`, or the file's own folder when empty). A name that stands for something other than
// a regular file (a folder, a device, a pipe) is left alone. Throws DravikError (FileWrite, or
// Unsafe for a link leading elsewhere).
void ReplaceFileContents(const std::filesystem::path& path, const std::string& bytes,
                         const std::filesystem::path& within = {});
// Whether ReplaceFileContents could write there, tried without writing, so that a long piece of
// work is not done for a file it cannot save: throws the error the write would (a link leading
// elsewhere, something that is not a regular file, a read-only file, a missing folder).
void CheckReplaceable(const std::filesystem::path& path, const std::filesystem::path& within = {});
// The bytes of a file, read as the store reads. Throws DravikError (FileRead, or Unsafe) for a
// file that is missing, not a regular file or larger than CIniManager::MaxFileSize, each with
// a description that says so.
std::string ReadFileContents(const std::filesystem::path& path,
                             const std::filesystem::path& within = {});

// Why a file that is there cannot be read as a data file, as the store would find it. Nothing
// for a file that can be read, for a name that does not exist and for a folder.
struct DataFileRefusal {
    bool NotOurs = false;  // not a regular file, or larger than any data file: no file of ours
    std::string Why;       // "it is larger than 1 MB, ...", "it is a link that leads outside
                           // the program folder", or the system's reason
};
std::optional<DataFileRefusal> WhyNotADataFile(const std::filesystem::path& path,
                                               const std::filesystem::path& within = {});

// True for the name of a temporary file that a write of this program leaves behind when it is
// cut off (today's short name and the longer one of earlier versions).
bool IsStoreTemporaryName(const std::string& name);
// Removes such leftovers from a folder (its own entries only); returns how many went.
// Never throws: a leftover that cannot be removed stays for the next start.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// A text read from a file, between quotation marks, as a one-line message can show it: other
// bytes than printable ASCII as "?", and cut after 40 characters.
std::string QuotedForMessage(const std::string& text);

// The shared conversions of stored texts. Each throws DravikError (Conversion) on empty or
// malformed text or a value out of range; fractions round half to even.
std::int16_t ToInt16(const std::string& text);
std::int32_t ToInt32(const std::string& text);
// "True"/"False" in any letter case, or a number (zero false).
bool ToBool(const std::string& text);

}  // namespace dravik
