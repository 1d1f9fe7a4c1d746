/*
 * Reads, checks, writes and applies counting systems: a start count and tags for card values 1 to
 * 10, kept in section CountingSystem::Section of a .DVC file. ReadCountingValues parses loosely
 * and throws a conversion error when a value is out of range, while ReadCountingFileStrict accepts
 * only whole numbers and names the bad key in its message. Loading or saving a file makes it the
 * settings' current system; Use hands the values to the shoe and records the choice in the master
 * file, and StopUsing takes it back. UseFile chains InUse, LoadCountingSystem and Use for
 * start-up.
 */
#include "counting/CountingSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Game.h"
#include "config/DataFiles.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/IniManager.h"
#include "model/Deck.h"

namespace dravik {

namespace {

constexpr const char* UseRefusal =
    "You must Open a Counting System or Save the current Counting System before you can enter "
    "Counting Mode.";

// Start-up names its file, so nobody is asked for one.
class NoChooser : public FileChooser {
  public:
    std::string Choose(const FileDialogRequest&) override { return {}; }
};

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Throws a conversion error naming the key, the value and the range; an in-range value is narrowed
// to int16.
std::int16_t CheckedValue(const std::string& key, long value, int low, int high) {
    if (value < low || value > high) {
        throw DravikError(ErrorNumber::Conversion,
                          "Invalid property value: the counting system's " + key + " is " +
                              std::to_string(value) + ", outside " + std::to_string(low) + " to " +
                              std::to_string(high));
    }
    return static_cast<std::int16_t>(value);
}

// An optional sign and digits, nothing else; a number far out of every range gives nothing.
std::optional<long> WholeNumber(const std::string& text) {
    // Examples: "-5" gives -5; "+", "" and "3.0" give nothing, since a lone sign, an empty text
    // and any non-digit are refused. The 12-character cap bounds the digits strtol sees.
    const std::size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (at == text.size() || text.size() > 12)
        return std::nullopt;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
    }
    return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

// Reads the longest number at the front after leading spaces and tabs, ignoring what follows; text
// with no digits gives 0. Example: " -1.5e1x" takes "-1.5e1", which strtod reads as -15. An
// exponent without digits, as in "2e+", is left out and the number read is 2.
long ReadCountNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const std::size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    bool digits = false;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
        digits = true;
    }
    // A fraction with no whole part counts, so ".5" has digits.
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            at = exponent;
            while (at < text.size() && IsDigit(text[at]))
                ++at;
        }
    }
    const double value = std::strtod(text.substr(start, at - start).c_str(), nullptr);
    // Far outside every range either way; the clamp keeps the rounding defined.
    return RoundHalfEven(std::clamp(value, -1.0e6, 1.0e6));
}

// A missing key reads as the empty text and so as 0, which then has to pass the range check.
void ReadCountingValues(const std::filesystem::path& file, CountingValues& values) {
    const CIniManager ini(file);
    const auto read = [&](const std::string& key) {
        return ReadCountNumber(ini.GetSetting(CountingSystem::Section, key, ""));
    };
    values.StartCount =
        CheckedValue("StartCount", read("StartCount"), MinStartCount, MaxStartCount);
    // Tags are stored at indexes 1 to 10, one per card value; index 0 is not filled here.
    for (int value = 1; value <= 10; ++value) {
        const std::string key = std::to_string(value);
        values.Tags[static_cast<std::size_t>(value)] = CheckedValue(key, read(key), MinTag, MaxTag);
    }
}

CountingValues ReadCountingFileStrict(const std::filesystem::path& file) {
    // The user named the file: a link is followed wherever it leads.
    const CIniManager ini(file, "/");
    const std::string section = CountingSystem::Section;
    // A file that cannot be read says why here.
    if (!ini.SectExist(section)) {
        const std::string why = " is not a counting system file: it has no section [System]";
        throw DravikError(ErrorNumber::FileRead, file.string() + why);
    }
    // Key order fixes the slot: index 0 is StartCount and indexes 1 to 10 are the tags of those
    // values, which is why values.Tags[i] needs no offset.
    std::vector<std::string> keys = {"StartCount"};
    for (int value = 1; value <= 10; ++value)
        keys.push_back(std::to_string(value));
    const std::vector<std::string> texts = ini.GetSettings(section, keys);
    CountingValues values;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int low = i == 0 ? MinStartCount : MinTag;
        const int high = i == 0 ? MaxStartCount : MaxTag;
        const auto number = WholeNumber(texts[i]);
        // The first bad key stops the read, so no partly filled values are returned.
        if (!number || *number < low || *number > high) {
            throw DravikError(
                ErrorNumber::FileRead,
                file.string() + ": key " + keys[i] + " of [System] holds " +
                    (texts[i].empty() ? std::string("no number") : QuotedForMessage(texts[i])) +
                    ", where a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high) + " belongs");
        }
        if (i == 0)
            values.StartCount = static_cast<std::int16_t>(*number);
        else
            values.Tags[i] = static_cast<std::int16_t>(*number);
    }
    return values;
}

void WriteCountingValues(const std::filesystem::path& file, const CountingValues& values) {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back("StartCount", std::to_string(values.StartCount));
    for (int value = 1; value <= 10; ++value)
        entries.emplace_back(std::to_string(value),
                             std::to_string(values.Tags[static_cast<std::size_t>(value)]));
    CIniManager(file).SaveSettings(CountingSystem::Section, entries);
}

CountingValues CountingSystem::InUse() const {
    CountingValues values;
    // With counting off, the default values come back, not the shoe's.
    if (game_.Settings().Master().CountingMode) {
        values.StartCount = game_.Shoe().InitialCount();
        values.Tags = game_.Shoe().CountTags();
    }
    return values;
}

std::optional<std::string> CountingSystem::LoadCountingSystem(
    FileChooser& chooser, const std::optional<std::string>& file, CountingValues& values) {
    return TrapOr<std::optional<std::string>>(
        game_.Messages(), "frmCardCounting.LoadCountingSystem", std::nullopt,
        [&]() -> std::optional<std::string> {
            // Without a given file the user chooses one; a choice that RefuseUnfitDataFile refuses
            // gives nothing and leaves the current system setting alone.
            if (!file) {
                const std::string chosen =
                    chooser.Choose({FileDialogMode::Open, game_.DataFolder().string(),
                                    "Open Counting System", "*.DVC"});
                if (RefuseUnfitDataFile(game_.Messages(), chosen, {}))
                    return std::nullopt;
                game_.Settings().SetCountingSystem(chosen);
            } else {
                game_.Settings().SetCountingSystem(*file);
            }
            const std::string& path = game_.Settings().CountingSystem();
            // The Data folder itself, confirmed without a file name, means no system.
            if (!path.empty() && std::filesystem::is_directory(path)) {
                game_.Settings().SetCountingMode(false);
                return "Name: None";
            }
            // An empty path keeps the values passed in and reports them as the current ones.
            if (path.empty())
                return "Name: Current";
            // A read that throws ends in TrapOr's fallback, nullopt.
            ReadCountingValues(path, values);
            return "Name: " + BaseName(path);
        });
}

std::optional<std::string> CountingSystem::SaveCountingSystem(FileChooser& chooser,
                                                              const CountingValues& values) {
    return TrapOr<std::optional<std::string>>(
        game_.Messages(), "frmCardCounting.SaveCountingSystem", std::nullopt,
        [&]() -> std::optional<std::string> {
            // The chosen name becomes the current system before anything is written; an empty
            // choice gives nothing and writes no file.
            game_.Settings().SetCountingSystem(
                chooser.Choose({FileDialogMode::Save, game_.DataFolder().string(),
                                "Save Counting System", "*.DVC"}));
            if (game_.Settings().CountingSystem().empty())
                return std::nullopt;
            WriteCountingValues(game_.Settings().CountingSystem(), values);
            return "System: " + BaseName(game_.Settings().CountingSystem());
        });
}

void CountingSystem::RetagUnseenTableCards() {
    // The dealer's hole card is counted when it turns over: until then it is a card not
    // yet seen, like those in the shoe, and must carry the tag of the system now in use.
    for (const CardPtr& card : game_.TableCards().Cards()) {
        // Null slots are skipped and only face-down cards are retagged.
        if (card && !card->FACEUP)
            TagCard(*card, game_.Shoe().CountTags());
    }
}

bool CountingSystem::Use(const CountingValues& values) {
    return TrapOr(game_.Messages(), "frmCardCounting.Use", false, [&] {
        if (BaseName(game_.Settings().CountingSystem()).empty()) {
            game_.Messages().ShowMessage(UseRefusal, "", false);
            return false;
        }
        game_.Settings().SetCountingMode(true);
        // The display follows at the next card counted.
        game_.Shoe().UseCountTags(values.StartCount, values.Tags);
        // The shoe takes the new tags before the retag, because the retag copies the tags the shoe
        // now holds.
        RetagUnseenTableCards();
        if (UpdateTrainingMode) {
            // Logging comes first in the caption, ahead of either mode.
            UpdateTrainingMode(game_.Settings().Options().LoggingMode   ? "Error Logging"
                               : game_.Settings().Master().TrainingMode ? "Basic/Counting"
                                                                        : "Counting");
        }
        // Both keys go to the master file, so the next start reads this mode and system back.
        game_.Settings().MasterIni().SaveSetting("Options", "CountingMode", true);
        game_.Settings().MasterIni().SaveSetting("Options", "CountingSystem",
                                                 StoredDataPath(game_.Settings().CountingSystem()));
        return true;
    });
}

void CountingSystem::StopUsing() {
    Trap(game_.Messages(), "frmCardCounting.cmdDontUse_Click", [&] {
        // Turning the hole card adds its tag whatever the mode, so the cards not yet seen
        // lose theirs: with counting off nothing may move the count.
        game_.Shoe().StopCounting();
        // StopCounting must come first: the retag copies the shoe's tags as they stand after it.
        RetagUnseenTableCards();
        game_.Settings().SetCountingMode(false);
        game_.Settings().SetCountingSystem({});
        if (UpdateTrainingMode) {
            UpdateTrainingMode(game_.Settings().Options().LoggingMode   ? "Error Logging"
                               : game_.Settings().Master().TrainingMode ? "Basic"
                                                                        : "OFF");
        }
        // Only the mode is written; the master file's CountingSystem key keeps its old value.
        game_.Settings().MasterIni().SaveSetting("Options", "CountingMode", false);
    });
}

void CountingSystem::UseFile(const std::string& file) {
    // Starting from InUse means that if the file cannot be read, Use gets the shoe's current
    // values, or the defaults when counting is off.
    NoChooser none;
    CountingValues values = InUse();
    LoadCountingSystem(none, file, values);
    Use(values);
}

}  // namespace dravik
