#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "config/Settings.h"
#include "rules/Rules.h"

namespace dravik {

class DataStore;
class FileChooser;

// The house rules as a subject of their own: where they are kept, reading and writing them,
// and the player's advantage under them. It works on rules of its own and the file they are
// kept in: the House Rules dialog edits a copy of those in force and hands it back, start-up
// reads them with its own error context.
class HouseRules {
  public:
    static constexpr const char* Section = "House Rules";

    // `rules`, kept in `file` (a full path; empty: in the master file).
    explicit HouseRules(DataStore& store, HouseRuleValues rules = {}, std::string file = {})
        : store_(store), rules_(rules), file_(std::move(file)) {}

    const HouseRuleValues& Values() const { return rules_; }
    HouseRuleValues& Values() { return rules_; }
    // The current .HRL file as a full path; empty when the master file keeps the rules.
    const std::string& File() const { return file_; }
    void SetFile(std::string file) { file_ = std::move(file); }

    // The file the rules are read from and written to: the current .HRL, or the master file
    // when no house-rule file is current.
    std::filesystem::path RulesFile() const;
    // "Name: " + base name of the current file, or "Name: Current".
    std::string NameLabel() const;

    // Reads every key into the rules. A key that cannot be read as a number is reported
    // under `context` and keeps its previous value; an option index outside its group is
    // reported and takes its default. Loading goes on with the next key either way, so one
    // bad entry never costs the others. Returns true when every key was read cleanly.
    bool LoadValues(std::string_view context = "frmHouseRules.LoadValues");
    // Writes the rules as the nineteen keys of the file. Returns false after a reported failure.
    bool SaveValues(std::string_view context = "frmHouseRules.SaveValues");

    // Asks for an .HRL file and makes it current; the master file remembers it. Returns true
    // when a file was chosen (the current path is left empty when the user cancels).
    bool OpenHouseRules(FileChooser& chooser);
    // Asks for a name, writes the rules into that file and, once they are stored, makes it
    // current; a failed write leaves the current file as it was. `takeControls`
    // (the dialog's controls into the rules) runs once a name is chosen, before the write.
    bool SaveHouseRules(FileChooser& chooser, const std::function<void()>& takeControls = {});

    // "Advantage: 0.32% (1 Deck)" for these rules and the deck count.
    std::string AdvantageLabel(int numDecks) const { return AdvantageLabel(rules_, numDecks); }

    static float HouseAdvantage(const HouseRuleValues& rules, int numDecks);
    // The same figure in hundredths of a percent, exact.
    static int HouseAdvantageHundredths(const HouseRuleValues& rules, int numDecks);
    static std::string AdvantageLabel(const HouseRuleValues& rules, int numDecks);
    // The figure with two decimals: "0.32", "-0.21", "12.50".
    static std::string FormatAdvantage(int hundredths);

  private:
    bool SaveValuesTo(const std::filesystem::path& file, std::string_view context);

    DataStore& store_;
    HouseRuleValues rules_;
    std::string file_;
};

// The house rules and the deck count as the table plays them: the one way from the stored
// values to the rules that the table, the play checker and the engines go by. NumSplits
// splits make NumSplits + 1 hands. Split aces that may not draw get one card each and end
// the turn, so a second ace on one is never split again: resplitting aces counts only where
// split aces may draw.
rules::Rules RulesForTable(const HouseRuleValues& house, int numDecks);

}  // namespace dravik
