#include "config/IniManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>

#include "config/DravikError.h"

namespace dravik {

namespace {

constexpr std::string_view Blanks = " \t";

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(Blanks);
    return std::string(text.substr(first, last - first + 1));
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Names are compared in ASCII only: the files are 8-bit text in no particular code page, and
// the result must not depend on the process locale.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = UpperAscii(c);
    }
    return text;
}

// A CR or LF inside a name or value would start a new line in the file, and so could forge a
// section or a key: they are stored as blanks.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

std::string PathText(const std::filesystem::path& path) {
    return OneLine(path.string());
}

enum class LineKind { Other, Comment, Header, Entry };

struct LineInfo {
    LineKind kind = LineKind::Other;
    std::string name;        // the section name of a header, the trimmed key of an entry
    std::size_t equals = 0;  // position of the first "=" of an entry
};

std::optional<std::string> HeaderName(const std::string& line) {
    const std::string text = CIniManager::StripComment(line);
    if (text.size() >= 2 && text.front() == '[' && text.find(']') == text.size() - 1) {
        return text.substr(1, text.size() - 2);
    }
    return std::nullopt;
}

LineInfo Classify(const std::string& line) {
    LineInfo info;
    if (!line.empty() && line.front() == ';') {
        info.kind = LineKind::Comment;
        return info;
    }
    if (auto header = HeaderName(line)) {
        info.kind = LineKind::Header;
        info.name = std::move(*header);
        return info;
    }
    const auto equals = line.find('=');
    if (equals != std::string::npos) {
        info.kind = LineKind::Entry;
        info.name = Trim(std::string_view(line).substr(0, equals));
        info.equals = equals;
    }
    return info;
}

enum class ReadStatus { Ok, Missing, Failed, Refused };

// What sets a file apart from a data file, beyond what the system's error says.
enum class Unfit { No, NotRegular, TooLarge };

// Who a file is and when it last changed: a file replaced or written to since shows other
// values.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp Of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    bool operator==(const FileStamp& other) const {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

struct FileText {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    int error = 0;
    Unfit unfit = Unfit::No;
    FileStamp stamp;
    // The file last changed long enough before it was read that a later change shows in its
    // stamp.
    bool settled = false;
};

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// The file a path leads to once its links are followed, or nothing when a link leads outside
// `within` (the file's own folder when empty). A name that does not exist yet, or a link that
// leads nowhere, stays as written: writing it replaces the name itself.
std::optional<std::filesystem::path> FollowWithin(const std::filesystem::path& path,
                                                  const std::filesystem::path& within) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) {
        return path;
    }
    const fs::path root = within.empty() ? absolute.parent_path() : fs::absolute(within, ec);
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) {
        return path;
    }
    const fs::path real = fs::weakly_canonical(absolute, ec);
    if (ec) {
        return path;
    }
    if (!IsInside(real, realRoot)) {
        return std::nullopt;
    }
    return real;
}

[[noreturn]] void ThrowOutside(const std::filesystem::path& path,
                               const std::filesystem::path& within) {
    throw DravikError(ErrorNumber::Unsafe,
                      "The file " + PathText(path) + " is a link that leads outside " +
                          (within.empty() ? "its own folder" : "the program folder"));
}

std::string UnreadableText(const FileText& file) {
    switch (file.unfit) {
        case Unfit::NotRegular:
            return "it is not a regular file";
        case Unfit::TooLarge:
            return "it is larger than " + std::to_string(CIniManager::MaxFileSize / 1024 / 1024) +
                   " MB, more than any data file holds";
        case Unfit::No:
            break;
    }
    return std::generic_category().message(file.error ? file.error : ENOENT);
}

[[noreturn]] void ThrowUnreadable(const std::filesystem::path& path, const FileText& file) {
    throw DravikError(ErrorNumber::FileRead,
                      "Cannot open the file " + PathText(path) + ": " + UnreadableText(file));
}

// File times come from a clock that moves in ticks of a few milliseconds, on some file systems
// in whole seconds: a change made within the tick in which the file was read would leave them
// as they were. Only a file whose last change lies further back than that is known by its
// times.
bool SettledBefore(const timespec& changed, const timespec& now) {
    const long long margin = changed.tv_nsec == 0 ? 2'100'000'000LL : 100'000'000LL;
    const long long age = (static_cast<long long>(now.tv_sec) - changed.tv_sec) * 1'000'000'000LL +
                          (now.tv_nsec - changed.tv_nsec);
    return age > margin;
}

FileText Unfitting(Unfit why) {
    FileText result;
    result.status = ReadStatus::Failed;
    result.unfit = why;
    return result;
}

FileText ReadWholeFile(const std::filesystem::path& path, const std::filesystem::path& within) {
    FileText result;
    if (path.empty()) {
        return result;
    }
    if (!FollowWithin(path, within)) {
        result.status = ReadStatus::Refused;
        result.error = ELOOP;
        return result;
    }
    timespec start{};
    ::clock_gettime(CLOCK_REALTIME, &start);
    // Look before opening: opening a device or a pipe may itself do something.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.error = errno;
        result.status =
            (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.status = ReadStatus::Failed;
        result.error = EISDIR;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        return Unfitting(Unfit::NotRegular);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > CIniManager::MaxFileSize) {
        return Unfitting(Unfit::TooLarge);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.error = errno;
        result.status =
            (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    // The name may have been given to something else in the meantime.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Unfitting(Unfit::NotRegular);
    }
    result.stamp = FileStamp::Of(info);
    result.settled = SettledBefore(info.st_ctim, start);
    // A file that grows while it is read is cut off one byte past the limit, and refused.
    const std::size_t most = static_cast<std::size_t>(CIniManager::MaxFileSize) + 1;
    char buffer[65536];
    while (result.bytes.size() < most) {
        const std::size_t want = std::min(sizeof buffer, most - result.bytes.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got > 0) {
            result.bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            result.error = errno;
            result.status = ReadStatus::Failed;
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    if (result.bytes.size() > CIniManager::MaxFileSize) {
        return Unfitting(Unfit::TooLarge);
    }
    result.status = ReadStatus::Ok;
    return result;
}

// The file as lines without their ends. LF ends a line; a CR just before it belongs to the
// end too, any other byte is kept, so a line that no operation touches is written back as
// it was.
class IniDocument {
  public:
    explicit IniDocument(const std::string& bytes) {
        std::size_t start = 0;
        while (start < bytes.size()) {
            auto end = bytes.find('\n', start);
            const bool lastLine = end == std::string::npos;
            if (lastLine) {
                end = bytes.size();
            }
            std::size_t stop = end;
            if (stop > start && bytes[stop - 1] == '\r') {
                --stop;
            }
            lines_.push_back(bytes.substr(start, stop - start));
            info_.push_back(Classify(lines_.back()));
            start = end + 1;
        }
    }

    std::string Bytes() const {
        std::string out;
        for (const auto& line : lines_) {
            out += line;
            out += "\r\n";
        }
        return out;
    }

    std::size_t LineCount() const { return lines_.size(); }
    const std::string& Line(std::size_t i) const { return lines_[i]; }
    const LineInfo& Info(std::size_t i) const { return info_[i]; }

    // The first section of that name: the index of its header and the index that ends it.
    struct Span {
        std::size_t header;
        std::size_t end;
    };

    std::optional<Span> FindSection(const std::string& section) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (info_[i].kind == LineKind::Header && EqualNoCase(info_[i].name, section)) {
                std::size_t end = i + 1;
                while (end < lines_.size() && info_[end].kind != LineKind::Header) {
                    ++end;
                }
                return Span{i, end};
            }
        }
        return std::nullopt;
    }

    std::optional<std::size_t> FindKey(const Span& span, const std::string& key) const {
        const std::string wanted = Trim(key);
        for (std::size_t i = span.header + 1; i < span.end; ++i) {
            if (info_[i].kind == LineKind::Entry && EqualNoCase(info_[i].name, wanted)) {
                return i;
            }
        }
        return std::nullopt;
    }

    // The value as the file lookup gives it: trimmed, unquoted, at most 254 characters.
    std::string Value(const std::string& section, const std::string& key) const {
        const auto span = FindSection(section);
        if (!span) {
            return {};
        }
        const auto at = FindKey(*span, key);
        if (!at) {
            return {};
        }
        return RawValue(*at);
    }

    std::string RawValue(std::size_t i) const {
        std::string value = Trim(std::string_view(lines_[i]).substr(info_[i].equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.size() > CIniManager::MaxValueLength) {
            value.resize(CIniManager::MaxValueLength);
        }
        return value;
    }

    void Set(const std::string& sectionIn, const std::string& keyIn, const std::string& valueIn) {
        const std::string section = OneLine(sectionIn);
        const std::string key = Trim(OneLine(keyIn));
        const std::string value = OneLine(valueIn);
        const auto span = FindSection(section);
        if (!span) {
            Insert(lines_.size(), "[" + section + "]");
            Insert(lines_.size(), key + "=" + value);
            return;
        }
        if (const auto at = FindKey(*span, key)) {
            Replace(*at, lines_[*at].substr(0, info_[*at].equals + 1) + value);
            return;
        }
        std::size_t after = span->header;
        for (std::size_t i = span->header + 1; i < span->end; ++i) {
            if (info_[i].kind == LineKind::Entry) {
                after = i;
            }
        }
        Insert(after + 1, key + "=" + value);
    }

    bool Delete(const std::string& section, const std::string& key) {
        const auto span = FindSection(section);
        if (!span) {
            return false;
        }
        const auto at = FindKey(*span, key);
        if (!at) {
            return false;
        }
        Erase(*at, *at + 1);
        return true;
    }

    bool DeleteSection(const std::string& section) {
        const auto span = FindSection(section);
        if (!span) {
            return false;
        }
        Erase(span->header, span->end);
        return true;
    }

  private:
    void Insert(std::size_t at, std::string line) {
        info_.insert(info_.begin() + static_cast<std::ptrdiff_t>(at), Classify(line));
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    }

    void Replace(std::size_t at, std::string line) {
        info_[at] = Classify(line);
        lines_[at] = std::move(line);
    }

    void Erase(std::size_t from, std::size_t to) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from),
                     lines_.begin() + static_cast<std::ptrdiff_t>(to));
        info_.erase(info_.begin() + static_cast<std::ptrdiff_t>(from),
                    info_.begin() + static_cast<std::ptrdiff_t>(to));
    }

    std::vector<std::string> lines_;
    std::vector<LineInfo> info_;
};

[[noreturn]] void ThrowWrite(const std::filesystem::path& path, const std::string& why) {
    throw DravikError(ErrorNumber::FileWrite,
                      "Cannot save the file " + PathText(path) + ": " + why);
}

[[noreturn]] void ThrowWrite(const std::filesystem::path& path, int error) {
    ThrowWrite(path, std::generic_category().message(error));
}

}  // namespace

struct IniFileCopy {
    FileText file;  // what the reading found; its bytes are in the document
    IniDocument document;
};

namespace {

// For reading: a missing or unreadable file, or a link leading elsewhere, reads as an empty one.
const IniDocument& ForRead(const IniFileCopy& copy) {
    static const IniDocument empty{std::string()};
    return copy.file.status == ReadStatus::Ok ? copy.document : empty;
}

// For changing: a missing file starts empty, but a file that is there and cannot be read
// must not be replaced by one that lacks its contents.
std::optional<IniDocument> ForChange(const IniFileCopy& copy, const std::filesystem::path& path,
                                     const std::filesystem::path& within, bool createMissing) {
    const FileText& file = copy.file;
    if (file.status == ReadStatus::Refused) {
        ThrowOutside(path, within);
    }
    if (file.status == ReadStatus::Failed) {
        ThrowWrite(path, UnreadableText(file));
    }
    if (file.status == ReadStatus::Missing && !createMissing) {
        return std::nullopt;
    }
    return file.status == ReadStatus::Ok ? copy.document : IniDocument(std::string());
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Temporary files of a write are named ".dvktmp-" + process + "-" + serial: short, so that a
// data file may have the longest name the file system allows, and recognisable, so that the
// leftovers of a cut-off write can be removed at the next start.
constexpr std::string_view TemporaryPrefix = ".dvktmp-";

std::string TemporaryName(unsigned serial) {
    static const char* const Hex = "0123456789abcdef";
    std::string name(TemporaryPrefix);
    auto append = [&](unsigned long value) {
        std::string digits;
        do {
            digits.insert(digits.begin(), Hex[value % 16]);
            value /= 16;
        } while (value != 0);
        name += digits;
    };
    append(static_cast<unsigned long>(::getpid()));
    name += '-';
    append(serial);
    return name;
}

// The file a replacement of `requested` writes (the one a link leads to), once the checks that
// need no writing have passed; `old` is that file's state when `exists`.
std::filesystem::path ReplacementTarget(const std::filesystem::path& requested,
                                        const std::filesystem::path& within, struct stat& old,
                                        bool& exists) {
    if (requested.empty() || !requested.has_filename()) {
        ThrowWrite(requested, ENOENT);
    }
    std::filesystem::path target = requested;
    const auto followed = FollowWithin(requested, within);
    if (!followed) {
        ThrowOutside(requested, within);
    }
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec) && std::filesystem::exists(*followed, ec)) {
        // Replace the file the link points to, not the link.
        target = *followed;
    }

    exists = ::stat(target.c_str(), &old) == 0;
    // Renaming over a device, a pipe or a folder would put a data file in its place.
    if (exists && !S_ISREG(old.st_mode)) {
        ThrowWrite(target, "it is not a regular file");
    }
    // A file without any write permission is read-only for everyone, the administrator too:
    // the data files carry no other way of saying "leave this alone".
    if (exists && (old.st_mode & 0222) == 0) {
        ThrowWrite(target, EACCES);
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        ThrowWrite(target, errno);  // a read-only file stays as it is
    }
    return target;
}

// Replaces the file in one step: the new text goes into a hidden file beside it, reaches the
// disk, and is renamed over the old one. A crash or a full disk leaves the old file whole.
void ReplaceFile(const std::filesystem::path& requested, const std::string& bytes,
                 const std::filesystem::path& within) {
    struct stat old {};
    bool exists = false;
    const std::filesystem::path target = ReplacementTarget(requested, within, old, exists);

    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = folder / TemporaryName(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) {
            ThrowWrite(target, errno);
        }
    }

    int error = 0;
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
    }
    if (error == 0 && !WriteAll(fd, bytes)) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        ThrowWrite(target, error);
    }
    // Make the rename itself durable; the data is already safe, so a failure here is moot.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The text of a stored value for a one-line error description.
std::string Quoted(const std::string& text) {
    std::string shown;
    for (char c : text) {
        shown += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    }
    return "\"" + shown + "\"";
}

struct Number {
    bool negative = false;
    bool overflow = false;        // the magnitude is beyond any target
    std::uint64_t magnitude = 0;  // rounded to a whole number, halves to even
    bool nonZero = false;         // any digit, fraction included, is not zero
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Optional blanks, an optional sign, digits, an optional fraction after ".", optional blanks.
std::optional<Number> ParseNumber(std::string_view text) {
    Number n;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && Blanks.find(text[i]) != std::string_view::npos) {
            ++i;
        }
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        n.negative = text[i] == '-';
        ++i;
    }
    constexpr std::uint64_t Ceiling = 1'000'000'000'000'000'000ULL;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        const unsigned d = static_cast<unsigned>(text[i] - '0');
        n.nonZero = n.nonZero || d != 0;
        if (n.magnitude >= Ceiling) {
            n.overflow = true;
        } else {
            n.magnitude = n.magnitude * 10 + d;
        }
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        int first = -1;
        bool restNonZero = false;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
            const int d = text[i] - '0';
            n.nonZero = n.nonZero || d != 0;
            if (first < 0) {
                first = d;
            } else if (d != 0) {
                restNonZero = true;
            }
        }
        const bool up = first > 5 || (first == 5 && (restNonZero || (n.magnitude % 2) == 1));
        if (up) {
            ++n.magnitude;
        }
    }
    skipBlanks();
    if (digits == 0 || i != text.size()) {
        return std::nullopt;
    }
    return n;
}

template <class Int>
Int ToWhole(const std::string& text) {
    constexpr auto Low = static_cast<long long>(std::numeric_limits<Int>::min());
    constexpr auto High = static_cast<long long>(std::numeric_limits<Int>::max());
    const auto n = ParseNumber(text);
    const bool fits = n && !n->overflow &&
                      (n->negative ? n->magnitude <= static_cast<std::uint64_t>(-Low)
                                   : n->magnitude <= static_cast<std::uint64_t>(High));
    if (!fits) {
        throw DravikError(ErrorNumber::Conversion,
                          "Cannot convert " + Quoted(text) + " to a whole number from " +
                              std::to_string(Low) + " to " + std::to_string(High));
    }
    const auto magnitude = static_cast<long long>(n->magnitude);
    return static_cast<Int>(n->negative ? -magnitude : magnitude);
}

}  // namespace

std::shared_ptr<const IniFileCopy> CIniManager::Load() const {
    if (kept_) {
        struct stat info {};
        if (::stat(path_.c_str(), &info) == 0 && FileStamp::Of(info) == kept_->file.stamp) {
            return kept_;
        }
        kept_.reset();
    }
    FileText file = ReadWholeFile(path_, within_);
    if (file.status == ReadStatus::Ok) {
        ++diskReads_;
    }
    IniDocument document(file.bytes);
    file.bytes.clear();
    auto copy =
        std::make_shared<const IniFileCopy>(IniFileCopy{std::move(file), std::move(document)});
    if (copy->file.status == ReadStatus::Ok && copy->file.settled) {
        kept_ = copy;
    }
    return copy;
}

std::string CIniManager::GetSetting(const std::string& section, const std::string& key) const {
    return Trim(ForRead(*Load()).Value(section, key));
}

std::string CIniManager::GetSetting(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const {
    std::string value = GetSetting(section, key);
    return value.empty() ? defaultValue : value;
}

std::string CIniManager::GetSetting(const std::string& section, const std::string& key,
                                    const char* defaultValue) const {
    return defaultValue ? GetSetting(section, key, std::string(defaultValue))
                        : GetSetting(section, key);
}

std::string CIniManager::GetSetting(const std::string& section, const std::string& key,
                                    long long defaultValue) const {
    return GetSetting(section, key, std::to_string(defaultValue));
}

std::string CIniManager::GetSetting(const std::string& section, const std::string& key,
                                    int defaultValue) const {
    return GetSetting(section, key, std::to_string(defaultValue));
}

std::string CIniManager::GetSetting(const std::string& section, const std::string& key,
                                    bool defaultValue) const {
    return GetSetting(section, key, std::string(defaultValue ? "True" : "False"));
}

void CIniManager::SaveSetting(const std::string& section, const std::string& key,
                              const std::string& value) {
    SaveSettings(section, {{key, value}});
}

void CIniManager::SaveSetting(const std::string& section, const std::string& key,
                              const char* value) {
    SaveSetting(section, key, std::string(value ? value : ""));
}

void CIniManager::SaveSetting(const std::string& section, const std::string& key, long long value) {
    SaveSetting(section, key, std::to_string(value));
}

void CIniManager::SaveSetting(const std::string& section, const std::string& key, int value) {
    SaveSetting(section, key, std::to_string(value));
}

void CIniManager::SaveSetting(const std::string& section, const std::string& key, bool value) {
    SaveSetting(section, key, std::string(value ? "True" : "False"));
}

void CIniManager::SaveSettings(const std::string& section,
                               const std::vector<std::pair<std::string, std::string>>& entries) {
    SaveSettings({{section, entries}});
}

void CIniManager::SaveSettings(const std::vector<SectionEntries>& sections) {
    auto document = ForChange(*Load(), path_, within_, true);
    const std::string before = document->Bytes();
    for (const auto& [section, entries] : sections) {
        for (const auto& [key, value] : entries) {
            document->Set(section, key, value);
        }
    }
    // Settings are saved again with the values they hold (the start-up saves several): an
    // unchanged file is left alone rather than written and flushed to the disk once more.
    const std::string after = document->Bytes();
    if (after != before) {
        kept_.reset();
        ReplaceFile(path_, after, within_);
    }
}

std::vector<std::string> CIniManager::GetSettings(const std::string& section,
                                                  const std::vector<std::string>& keys) const {
    const auto copy = Load();
    const IniDocument& document = ForRead(*copy);
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const auto& key : keys) {
        values.push_back(Trim(document.Value(section, key)));
    }
    return values;
}

bool CIniManager::GetTrueFalseSetting(const std::string& section, const std::string& key) const {
    return GetTrueFalseSetting(section, key, false);
}

bool CIniManager::GetTrueFalseSetting(const std::string& section, const std::string& key,
                                      bool defaultValue) const {
    const std::string value = UpperCase(GetSetting(section, key));
    if (value.empty()) {
        return defaultValue;
    }
    for (const char* word : {"YES", "Y", "TRUE", "T", "ON", "1", "-1"}) {
        if (value == word) {
            return true;
        }
    }
    return false;  // the words of the false list and anything else
}

void CIniManager::SaveTrueFalseSetting(const std::string& section, const std::string& key,
                                       bool value) {
    SaveSetting(section, key, std::string(value ? "TRUE" : "FALSE"));
}

void CIniManager::DeleteSetting(const std::string& section, const std::string& key) {
    auto document = ForChange(*Load(), path_, within_, false);
    if (document && document->Delete(section, key)) {
        kept_.reset();
        ReplaceFile(path_, document->Bytes(), within_);
    }
}

void CIniManager::DeleteSection(const std::string& section) {
    auto document = ForChange(*Load(), path_, within_, false);
    if (document && document->DeleteSection(section)) {
        kept_.reset();
        ReplaceFile(path_, document->Bytes(), within_);
    }
}

bool CIniManager::SectExist(const std::string& section) const {
    for (const auto& name : ListSections()) {
        if (EqualNoCase(name, section)) {
            return true;
        }
    }
    return false;
}

int CIniManager::GetSectionEntries(
    const std::string& section, std::vector<std::pair<std::string, std::string>>& entries) const {
    entries.clear();
    const auto copy = Load();
    const IniDocument& document = ForRead(*copy);
    const auto span = document.FindSection(section);
    if (!span) {
        return 0;
    }
    // The section is read as one text of "key=value" lines, each ended by a NUL, plus a final
    // NUL; an entry that does not fit whole is left out with all that follow.
    std::size_t used = 1;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const LineInfo& info = document.Info(i);
        if (info.kind != LineKind::Entry) {
            continue;
        }
        const std::string stored = Trim(std::string_view(document.Line(i)).substr(info.equals + 1));
        used += info.name.size() + 1 + stored.size() + 1;
        if (used > MaxSectionText) {
            break;
        }
        std::string value = Trim(document.Value(section, info.name));
        entries.emplace_back(info.name, value.empty() ? std::string("True") : std::move(value));
    }
    return static_cast<int>(entries.size());
}

std::vector<std::string> CIniManager::ListSections() const {
    const auto copy = Load();
    if (copy->file.status == ReadStatus::Refused) {
        ThrowOutside(path_, within_);
    }
    if (copy->file.status != ReadStatus::Ok) {
        ThrowUnreadable(path_, copy->file);
    }
    const IniDocument& document = copy->document;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < document.LineCount(); ++i) {
        if (document.Info(i).kind == LineKind::Header) {
            names.push_back(document.Info(i).name);
        }
    }
    return names;
}

std::string CIniManager::StripComment(const std::string& line) {
    if (!line.empty() && line.front() == ';') {
        return {};
    }
    return Trim(std::string_view(line).substr(0, line.find(';')));
}

void ReplaceFileContents(const std::filesystem::path& path, const std::string& bytes,
                         const std::filesystem::path& within) {
    ReplaceFile(path, bytes, within);
}

void CheckReplaceable(const std::filesystem::path& path, const std::filesystem::path& within) {
    struct stat old {};
    bool exists = false;
    const std::filesystem::path target = ReplacementTarget(path, within, old, exists);
    // The new file is made in the target's folder.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        ThrowWrite(target, errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        ThrowWrite(target, ENOTDIR);
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        ThrowWrite(target, errno);
    }
}

std::string ReadFileContents(const std::filesystem::path& path,
                             const std::filesystem::path& within) {
    FileText file = ReadWholeFile(path, within);
    if (file.status == ReadStatus::Refused) {
        ThrowOutside(path, within);
    }
    if (file.status != ReadStatus::Ok) {
        ThrowUnreadable(path, file);
    }
    return std::move(file.bytes);
}

std::optional<DataFileRefusal> WhyNotADataFile(const std::filesystem::path& path,
                                               const std::filesystem::path& within) {
    const FileText file = ReadWholeFile(path, within);
    switch (file.status) {
        case ReadStatus::Ok:
        case ReadStatus::Missing:
            return std::nullopt;
        case ReadStatus::Refused:
            return DataFileRefusal{false,
                                   std::string("it is a link that leads outside ") +
                                       (within.empty() ? "its own folder" : "the program folder")};
        case ReadStatus::Failed:
            break;
    }
    if (file.error == EISDIR) {
        return std::nullopt;
    }
    return DataFileRefusal{file.unfit != Unfit::No, UnreadableText(file)};
}

bool IsStoreTemporaryName(const std::string& name) {
    if (name.rfind(TemporaryPrefix, 0) == 0) {
        return name.size() > TemporaryPrefix.size();
    }
    // Earlier versions: "." + file name + ".tmp" + process + "-" + serial.
    if (name.size() < 2 || name.front() != '.') {
        return false;
    }
    const auto tmp = name.rfind(".tmp");
    if (tmp == std::string::npos || tmp == 0) {
        return false;
    }
    const std::string tail = name.substr(tmp + 4);
    const auto dash = tail.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (i != dash && !IsDigit(tail[i])) {
            return false;
        }
    }
    return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (IsStoreTemporaryName(name) && fs::is_regular_file(it->symlink_status(typeError)) &&
            fs::remove(it->path(), typeError)) {
            ++removed;
        }
    }
    return removed;
}

std::string QuotedForMessage(const std::string& text) {
    constexpr std::size_t Longest = 40;
    std::string shown = "\"";
    for (const char c : text.substr(0, Longest)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += (byte < 0x20 || byte >= 0x7f) ? '?' : c;
    }
    return shown + (text.size() > Longest ? "...\"" : "\"");
}

std::int16_t ToInt16(const std::string& text) {
    return ToWhole<std::int16_t>(text);
}

std::int32_t ToInt32(const std::string& text) {
    return ToWhole<std::int32_t>(text);
}

bool ToBool(const std::string& text) {
    const std::string word = UpperCase(Trim(text));
    if (word == "TRUE") {
        return true;
    }
    if (word == "FALSE") {
        return false;
    }
    if (const auto n = ParseNumber(text)) {
        return n->nonZero;
    }
    throw DravikError(ErrorNumber::Conversion,
                      "Cannot convert " + Quoted(text) + " to True or False");
}

}  // namespace dravik
