/*
 * Reads, writes and scores the house rules, and turns them into the rules the table plays by.
 * LoadValues walks a table of keys that binds each key name to a rule field through a member
 * pointer, so loading needs no per-rule code; SaveValuesTo writes all nineteen keys in one call.
 * OpenHouseRules and SaveHouseRules pick a file through the chooser and record it in the master
 * file under Options/HouseRules. HouseAdvantageHundredths adds whole-number adjustments, which
 * FormatAdvantage and AdvantageLabel turn into text. RulesForTable maps the stored option indices
 * to rules::Rules.
 */
#include "config/HouseRules.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "config/DataFiles.h"
#include "config/DataStore.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/IniManager.h"

namespace dravik {

namespace {

// One key of the file: its name, the rule it holds, its default and the values it may take.
struct RuleKey {
    // The key as written in the file; lookups ignore ASCII case, so the "SideBet" that saving
    // writes is found under "Sidebet".
    const char* Name;
    // Points at the field of HouseRuleValues that this key fills, so one loop serves every rule.
    std::int16_t HouseRuleValues::*Value;
    std::int16_t Default;
    // Low and High bound the accepted option index; they are not checked for check boxes.
    std::int16_t Low;
    std::int16_t High;
    // A check box reads any nonzero value as 1, so a stored -1 loads as 1.
    bool CheckBox;
};

// Built on the first call and shared afterwards; its order is the order in which keys are read and
// reported.
const std::vector<RuleKey>& RuleKeys() {
    using R = HouseRuleValues;
    static const std::vector<RuleKey> keys = {
        {"SplitBase", &R::SplitBase, 2, 1, 2, false},
        {"NumSplits", &R::NumSplits, 4, 1, 4, false},
        {"DoubleDown", &R::DoubleDown, 1, 1, 3, false},
        {"DealerPeeks", &R::DealerPeeks, 1, 0, 2, false},
        {"Surrender", &R::Surrender, 1, 1, 2, false},
        {"Sidebet", &R::Sidebet, 1, 1, 3, false},
        {"DoubleDownAfterSplit", &R::DoubleDownAfterSplit, 1, 0, 1, true},
        {"DoubleDownSoft", &R::DoubleDownSoft, 1, 0, 1, true},
        {"DoubleDownAnyNumber", &R::DoubleDownAnyNumber, 0, 0, 1, true},
        {"HitSoft17", &R::HitSoft17, 0, 0, 1, true},
        {"ResplitAces", &R::ResplitAces, 1, 0, 1, true},
        {"DrawToSplitAce", &R::DrawToSplitAce, 0, 0, 1, true},
        {"SixCardPlayerWin", &R::SixCardPlayerWin, 0, 0, 1, true},
        {"PlayerLosesTie", &R::PlayerLosesTie, 0, 0, 1, true},
        {"PlayerBlackJackAutoWin", &R::PlayerBlackJackAutoWin, 0, 0, 1, true},
        {"Insurance", &R::Insurance, 1, 0, 1, true},
    };
    return keys;
}

// Adjustments that depend on the deck count: 1, 2, 4, 6 and 8 decks; other counts get none.
int ByDecks(int numDecks, int one, int two, int four, int sixOrEight) {
    // Any other count, such as 3, adds nothing.
    switch (numDecks) {
        case 1:
            return one;
        case 2:
            return two;
        case 4:
            return four;
        case 6:
        case 8:
            return sixOrEight;
        default:
            return 0;
    }
}

}  // namespace

std::filesystem::path HouseRules::RulesFile() const {
    return file_.empty() ? store_.MasterFile().Path() : std::filesystem::path(file_);
}

std::string HouseRules::NameLabel() const {
    return "Name: " + (file_.empty() ? std::string("Current") : BaseName(file_));
}

bool HouseRules::LoadValues(std::string_view context) {
    bool clean = true;
    const CIniManager ini = store_.DataFile(RulesFile());
    for (const RuleKey& key : RuleKeys()) {
        // Each key runs in its own Trap, so a throw for one key is reported and the loop still
        // reaches the rest; once any key fails, clean stays false.
        clean &= Trap(store_.Messages(), context, [&] {
            // A missing or empty key reads as its default. ToInt16 rounds halves to even, so "2.5"
            // gives 2 and "3.5" gives 4. Text that is not a number, or lies outside the int16
            // range, throws and leaves the field unchanged.
            const std::int16_t value = ToInt16(ini.GetSetting(Section, key.Name, key.Default));
            std::int16_t& live = rules_.*key.Value;
            if (key.CheckBox) {
                live = value != 0 ? 1 : 0;
            } else if (value < key.Low || value > key.High) {
                // The default is stored before the throw, because nothing after the throw runs.
                // For example, a DoubleDown of "3.7" rounds to 4, lies outside 1 to 3, and ends as
                // 1.
                live = key.Default;
                throw DravikError(ErrorNumber::BadIndex,
                                  std::string("The house rule ") + key.Name + " has no choice " +
                                      std::to_string(value) + "; its default is used");
            } else {
                live = value;
            }
        });
    }
    return clean;
}

bool HouseRules::SaveValues(std::string_view context) {
    return SaveValuesTo(RulesFile(), context);
}

bool HouseRules::SaveValuesTo(const std::filesystem::path& file, std::string_view context) {
    // Any throw from reading or replacing the file becomes a report under `context` and a false
    // result.
    return Trap(store_.Messages(), context, [&] {
        const HouseRuleValues& r = rules_;
        auto text = [](std::int16_t value) { return std::to_string(value); };
        CIniManager ini = store_.DataFile(file);
        // All keys go in one SaveSettings call, so the file is replaced at most once, and not at
        // all when nothing changed.
        ini.SaveSettings(Section, {
                                      {"SplitBase", text(r.SplitBase)},
                                      {"NumSplits", text(r.NumSplits)},
                                      {"DoubleDown", text(r.DoubleDown)},
                                      {"DealerPeeks", text(r.DealerPeeks)},
                                      {"Surrender", text(r.Surrender)},
                                      {"SideBet", text(r.Sidebet)},
                                      {"DoubleDownAfterSplit", text(r.DoubleDownAfterSplit)},
                                      {"DoubleDownSoft", text(r.DoubleDownSoft)},
                                      {"DoubleDownAnyNumber", text(r.DoubleDownAnyNumber)},
                                      {"HitSoft17", text(r.HitSoft17)},
                                      {"ResplitAces", text(r.ResplitAces)},
                                      {"DrawToSplitAce", text(r.DrawToSplitAce)},
                                      {"SixCardPlayerWin", text(r.SixCardPlayerWin)},
                                      {"PlayerLosesTie", text(r.PlayerLosesTie)},
                                      {"PlayerBlackJackAutoWin", text(r.PlayerBlackJackAutoWin)},
                                      {"DealerBlackJackAutoWin", "0"},
                                      {"DealHoleCardFaceUp", "0"},
                                      {"DealerNoHoleCard", "0"},
                                      {"Insurance", text(r.Insurance)},
                                  });
    });
}

bool HouseRules::OpenHouseRules(FileChooser& chooser) {
    return TrapOr(store_.Messages(), "frmHouseRules.OpenHouseRules", false, [&] {
        const std::string chosen = chooser.Choose(
            {FileDialogMode::Open, store_.DataFolder().string(), "Open House Rules", "*.HRL"});
        // This check runs before file_ changes, so a refused choice keeps the current file.
        if (RefuseUnfitDataFile(store_.Messages(), chosen, store_.ProgramFolder())) {
            return false;
        }
        // An empty choice (cancel) clears file_, and the rules then go to the master file.
        file_ = chosen;
        if (file_.empty()) {
            return false;
        }
        // The result is ignored: bad keys are reported, yet the file still becomes current.
        LoadValues();
        store_.MasterFile().SaveSetting("Options", "HouseRules", StoredDataPath(file_));
        return true;
    });
}

bool HouseRules::SaveHouseRules(FileChooser& chooser, const std::function<void()>& takeControls) {
    return TrapOr(store_.Messages(), "frmHouseRules.SaveHouseRules", false, [&] {
        const std::string chosen = chooser.Choose(
            {FileDialogMode::Save, store_.DataFolder().string(), "Save House Rules", "*.HRL"});
        if (chosen.empty()) {
            file_.clear();
            return false;
        }
        // The dialog's controls go into rules_ first, so the file gets what the dialog shows.
        if (takeControls) {
            takeControls();
        }
        // A file that was never written must not become current: the next opening would
        // read it as all defaults and replace the rules in force.
        if (!SaveValuesTo(chosen, "frmHouseRules.SaveValues")) {
            return false;
        }
        file_ = chosen;
        store_.MasterFile().SaveSetting("Options", "HouseRules", StoredDataPath(file_));
        return true;
    });
}

int HouseRules::HouseAdvantageHundredths(const HouseRuleValues& r, int numDecks) {
    int advantage = 0;
    // The base value depends on the deck count; 1 deck and any count not listed both start at +1.
    switch (numDecks) {
        case 2:
            advantage = -34;
            break;
        case 4:
            advantage = -50;
            break;
        case 6:
            advantage = -55;
            break;
        case 8:
            advantage = -57;
            break;
        default:
            advantage = 1;
            break;
    }
    // The adjustments sum in hundredths of a percent. DealerPeeks, Sidebet, Insurance and
    // SplitBase add nothing. With the default rules and 1 deck: 1 + 14 (double after split) + 3
    // (resplit aces) + 14 (double soft) = 32.
    if (r.NumSplits == 1) {
        advantage -= ByDecks(numDecks, 2, 4, 5, 6);
    }
    if (r.DoubleDown == 2) {
        advantage -= 28;
    } else if (r.DoubleDown == 3) {
        advantage -= 14;
    }
    if (r.Surrender == 2) {
        // Late surrender adds 2 for one deck and 9 for any other count.
        advantage += numDecks == 1 ? 2 : 9;
    }
    if (r.DoubleDownAfterSplit != 0) {
        advantage += 14;
    }
    if (r.HitSoft17 != 0) {
        advantage -= 20;
    }
    if (r.ResplitAces != 0) {
        advantage += ByDecks(numDecks, 3, 4, 5, 6);
    }
    if (r.DrawToSplitAce != 0) {
        advantage += 14;
    }
    if (r.SixCardPlayerWin != 0) {
        advantage += 17;
    }
    if (r.DoubleDownAnyNumber != 0) {
        advantage += 22;
    }
    if (r.DoubleDownSoft != 0) {
        advantage += 14;
    }
    if (r.PlayerBlackJackAutoWin != 0) {
        advantage += 20;
    }
    if (r.PlayerLosesTie != 0) {
        advantage -= 100;
    }
    return advantage;
}

float HouseRules::HouseAdvantage(const HouseRuleValues& rules, int numDecks) {
    // The division is in float, so 32 becomes about 0.32.
    return static_cast<float>(HouseAdvantageHundredths(rules, numDecks)) / 100.0f;
}

std::string HouseRules::FormatAdvantage(int hundredths) {
    // The sign is handled apart from the digits, because -5 / 100 is 0 and would lose it. With the
    // split, -5 gives "-0.05" and 1250 gives "12.50".
    const int magnitude = std::abs(hundredths);
    const std::string whole = std::to_string(magnitude / 100);
    const int cents = magnitude % 100;
    return (hundredths < 0 ? "-" : "") + whole + "." + (cents < 10 ? "0" : "") +
           std::to_string(cents);
}

std::string HouseRules::AdvantageLabel(const HouseRuleValues& rules, int numDecks) {
    std::string label = "Advantage: ";
    label += FormatAdvantage(HouseAdvantageHundredths(rules, numDecks));
    label += "% (";
    label += std::to_string(numDecks);
    // Only exactly one deck takes the singular form.
    label += numDecks == 1 ? " Deck)" : " Decks)";
    return label;
}

rules::Rules RulesForTable(const HouseRuleValues& house, int numDecks) {
    using namespace rules;
    Rules r;
    // A count of 0 becomes 1, while 3 stays 3 even though the advantage table has no row for it.
    r.Decks = std::clamp(numDecks, 1, 8);
    r.HitSoft17 = house.HitSoft17 != 0;
    // An index of 2, or anything outside 0 and 1, lets the dealer peek on both ace and ten.
    r.DealerPeeks = house.DealerPeeks == 0   ? Peek::Never
                    : house.DealerPeeks == 1 ? Peek::AceOnly
                                             : Peek::AceAndTen;
    // An index of 1, or any unexpected value, allows doubling on any two cards.
    r.Double = house.DoubleDown == 2   ? DoubleRule::NineToEleven
               : house.DoubleDown == 3 ? DoubleRule::TenOrEleven
                                       : DoubleRule::AnyTwo;
    r.DoubleAfterSplit = house.DoubleDownAfterSplit != 0;
    r.DoubleSoft = house.DoubleDownSoft != 0;
    r.DoubleAnyNumber = house.DoubleDownAnyNumber != 0;
    // 4 splits give 5 hands, and a negative count gives a single hand.
    r.MaxHands = std::clamp<int>(house.NumSplits, 0, 4) + 1;
    r.DrawToSplitAces = house.DrawToSplitAce != 0;
    r.ResplitAces = house.ResplitAces != 0 && r.DrawToSplitAces;
    r.Surrender = house.Surrender == 2;
    r.SixCardWin = house.SixCardPlayerWin != 0;
    r.PlayerLosesTies = house.PlayerLosesTie != 0;
    r.BlackjackAlwaysWins = house.PlayerBlackJackAutoWin != 0;
    // Only an index of 1 splits by card value; every other value splits by card name.
    r.SplitBase = house.SplitBase == 1 ? SplitBy::Value : SplitBy::Name;
    r.Insurance = house.Insurance != 0;
    // Only the indices 2 and 3 choose a side bet; any other value means none.
    r.Sidebet = house.Sidebet == 2   ? SideBet::SuperSevens
                : house.Sidebet == 3 ? SideBet::OverUnder13
                                     : SideBet::None;
    return r;
}

}  // namespace dravik
