/*
 * Tests HouseRules. The house advantage is worked out in hundredths of a percent from
 * HouseRuleValues and a deck count, then formatted into a label. The class reads and writes the
 * [House Rules] keys of the master file or a chosen .HRL file, and opens and saves as through a
 * file chooser. The HouseRulesFiles fixture binds one HouseRules to a TestGame, whose presenter
 * collects error reports. Values() hands back a changeable reference, so tests edit rules in place
 * before saving or after loading.
 */
#include "config/HouseRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScriptedChooser.h"
#include "config/DravikError.h"
#include "config/IniManager.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"

namespace dravik {
namespace {

using test::FileSizeLimit;
using test::KeysInOrder;
using test::ReadText;
using test::ScriptedChooser;
using test::TestGame;
using test::WriteText;

// Change is applied to default rules before the label is computed, so each row names only the
// rules it alters.
struct AdvantageCase {
    const char* Name;
    int Decks;
    std::function<void(HouseRuleValues&)> Change;
    const char* Label;
};

// The default one-deck figure of 0.32% drops as decks are added, down to -0.23% at eight. The
// label says "Deck" for one and "Decks" otherwise. Single rule changes are read against the
// one-deck base: one split gives 0.30 and late surrender gives 0.34.
TEST(HouseAdvantage, MatchesTheWorkedFiguresForRuleCombinations) {
    const std::vector<AdvantageCase> cases = {
        {"defaults, one deck", 1, [](HouseRuleValues&) {}, "Advantage: 0.32% (1 Deck)"},
        {"defaults, two decks", 2, [](HouseRuleValues&) {}, "Advantage: -0.02% (2 Decks)"},
        {"defaults, four decks", 4, [](HouseRuleValues&) {}, "Advantage: -0.17% (4 Decks)"},
        {"defaults, six decks", 6, [](HouseRuleValues&) {}, "Advantage: -0.21% (6 Decks)"},
        {"defaults, eight decks", 8, [](HouseRuleValues&) {}, "Advantage: -0.23% (8 Decks)"},
        {"six decks, 10 or 11, late, soft 17", 6,
         [](HouseRuleValues& r) {
             r.DoubleDown = 3;
             r.Surrender = 2;
             r.HitSoft17 = 1;
         },
         "Advantage: -0.46% (6 Decks)"},
        {"9, 10 or 11 costs more than 10 or 11", 1, [](HouseRuleValues& r) { r.DoubleDown = 2; },
         "Advantage: 0.04% (1 Deck)"},
        {"one split, one deck", 1, [](HouseRuleValues& r) { r.NumSplits = 1; },
         "Advantage: 0.30% (1 Deck)"},
        {"one split, eight decks", 8, [](HouseRuleValues& r) { r.NumSplits = 1; },
         "Advantage: -0.29% (8 Decks)"},
        {"late surrender, one deck", 1, [](HouseRuleValues& r) { r.Surrender = 2; },
         "Advantage: 0.34% (1 Deck)"},
        {"ten decks: single-deck start, no split or resplit adjustment", 10,
         [](HouseRuleValues& r) {
             // Ten decks is not among the other counts here. Per the case name, it starts from the
             // single-deck figure and the one-split rule adds no adjustment.
             r.NumSplits = 1;
             r.Surrender = 2;
         },
         "Advantage: 0.38% (10 Decks)"},
        {"every favourable rule", 1,
         [](HouseRuleValues& r) {
             r.Surrender = 2;
             r.DrawToSplitAce = 1;
             r.SixCardPlayerWin = 1;
             r.DoubleDownAnyNumber = 1;
             r.PlayerBlackJackAutoWin = 1;
         },
         "Advantage: 1.07% (1 Deck)"},
        {"every unfavourable rule", 8,
         [](HouseRuleValues& r) {
             r.NumSplits = 1;
             r.DoubleDown = 2;
             r.DoubleDownAfterSplit = 0;
             r.HitSoft17 = 1;
             r.ResplitAces = 0;
             r.DoubleDownSoft = 0;
             r.PlayerLosesTie = 1;
         },
         "Advantage: -2.11% (8 Decks)"},
    };
    for (const AdvantageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        HouseRuleValues rules;
        c.Change(rules);
        EXPECT_EQ(HouseRules::AdvantageLabel(rules, c.Decks), c.Label);
    }
}

// At every count, losing ties lowers the figure by exactly 100 hundredths, and HouseAdvantage is
// the hundredths divided by 100. The split base, peeking, side bet and insurance choices set below
// leave the figure unchanged.
TEST(HouseAdvantage, LosingTiesCostsExactlyOnePercentAndSomeRulesCostNothing) {
    for (int decks : {1, 2, 4, 6, 8, 10}) {
        SCOPED_TRACE(decks);
        HouseRuleValues rules;
        const int base = HouseRules::HouseAdvantageHundredths(rules, decks);
        rules.PlayerLosesTie = 1;
        EXPECT_EQ(HouseRules::HouseAdvantageHundredths(rules, decks), base - 100);
        EXPECT_FLOAT_EQ(HouseRules::HouseAdvantage(rules, decks), (base - 100) / 100.0f);

        HouseRuleValues neutral;
        neutral.SplitBase = 1;
        neutral.DealerPeeks = 0;
        neutral.Sidebet = 3;
        neutral.Insurance = 0;
        EXPECT_EQ(HouseRules::HouseAdvantageHundredths(neutral, decks), base);
    }
}

// FormatAdvantage takes hundredths: -5 becomes "-0.05" with one zero before the point, and 12345
// becomes "123.45".
TEST(HouseAdvantage, FormatsWithTwoDecimalsAndNoLeadingZeros) {
    EXPECT_EQ(HouseRules::FormatAdvantage(0), "0.00");
    EXPECT_EQ(HouseRules::FormatAdvantage(-5), "-0.05");
    EXPECT_EQ(HouseRules::FormatAdvantage(1250), "12.50");
    EXPECT_EQ(HouseRules::FormatAdvantage(12345), "123.45");
}

class HouseRulesFiles : public ::testing::Test {
  protected:
    std::filesystem::path Data(const std::string& name) const { return t.game.DataFolder() / name; }
    std::string Master() const { return t.game.Settings().MasterIni().Path().string(); }

    // Declared before rules, so the HouseRules below is built from a fully made TestGame.
    TestGame t;
    HouseRules rules{t.game};  // the defaults, kept in the master file
};

// With no file stored, loading puts back the defaults over changed live values, names the master
// file as the rules file, and labels it "Current" without creating any file.
TEST_F(HouseRulesFiles, NothingStoredGivesTheDefaultsAsCurrent) {
    rules.Values().HitSoft17 = 1;
    rules.Values().NumSplits = 2;
    EXPECT_TRUE(rules.LoadValues());
    EXPECT_EQ(rules.NameLabel(), "Name: Current");
    EXPECT_EQ(rules.RulesFile(), t.game.Settings().MasterIni().Path());
    const HouseRuleValues defaults;
    EXPECT_EQ(rules.Values().HitSoft17, defaults.HitSoft17);
    EXPECT_EQ(rules.Values().NumSplits, defaults.NumSplits);
    // The deck count comes from the settings' options, whose default of one deck gives 0.32%.
    EXPECT_EQ(rules.AdvantageLabel(t.game.Settings().Options().NumDecks),
              "Advantage: 0.32% (1 Deck)");
    EXPECT_TRUE(t.presenter.Errors.empty());
    EXPECT_FALSE(std::filesystem::exists(Master()));  // reading creates nothing
}

// Saving to Vegas.HRL writes the keys in this fixed order, including three dealer keys set to "0"
// here. Reloading after a reset brings every changed value back and labels the rules by the file's
// base name.
TEST_F(HouseRulesFiles, SaveWritesTheNineteenKeysInOrderAndLoadReadsThemBack) {
    rules.SetFile(Data("Vegas.HRL").string());
    HouseRuleValues& r = rules.Values();
    r.SplitBase = 1;
    r.NumSplits = 3;
    r.DoubleDown = 2;
    r.DealerPeeks = 2;
    r.Surrender = 2;
    r.Sidebet = 3;
    r.HitSoft17 = 1;
    r.Insurance = 0;
    r.PlayerLosesTie = 1;
    ASSERT_TRUE(rules.SaveValues());

    const std::vector<std::string> expectedKeys = {"SplitBase",
                                                   "NumSplits",
                                                   "DoubleDown",
                                                   "DealerPeeks",
                                                   "Surrender",
                                                   "SideBet",
                                                   "DoubleDownAfterSplit",
                                                   "DoubleDownSoft",
                                                   "DoubleDownAnyNumber",
                                                   "HitSoft17",
                                                   "ResplitAces",
                                                   "DrawToSplitAce",
                                                   "SixCardPlayerWin",
                                                   "PlayerLosesTie",
                                                   "PlayerBlackJackAutoWin",
                                                   "DealerBlackJackAutoWin",
                                                   "DealHoleCardFaceUp",
                                                   "DealerNoHoleCard",
                                                   "Insurance"};
    EXPECT_EQ(KeysInOrder(rules.File()), expectedKeys);
    const CIniManager file(rules.File());
    for (const char* key : {"DealerBlackJackAutoWin", "DealHoleCardFaceUp", "DealerNoHoleCard"})
        EXPECT_EQ(file.GetSetting("House Rules", key), "0") << key;

    const HouseRuleValues saved = r;
    // Resetting to defaults first means each matching value must come from the file.
    r = HouseRuleValues{};
    EXPECT_TRUE(rules.LoadValues());
    EXPECT_EQ(rules.NameLabel(), "Name: Vegas");
    EXPECT_EQ(r.SplitBase, saved.SplitBase);
    EXPECT_EQ(r.NumSplits, saved.NumSplits);
    EXPECT_EQ(r.DoubleDown, saved.DoubleDown);
    EXPECT_EQ(r.DealerPeeks, saved.DealerPeeks);
    EXPECT_EQ(r.Surrender, saved.Surrender);
    EXPECT_EQ(r.Sidebet, 3);
    EXPECT_EQ(r.HitSoft17, 1);
    EXPECT_EQ(r.Insurance, 0);
    EXPECT_EQ(r.PlayerLosesTie, 1);
    // The master file is never created because the current file is Vegas.HRL.
    EXPECT_FALSE(std::filesystem::exists(Master()));
}

// Saving rewrites its own keys only: the [Options] entry and the unknown "Note" key survive, and
// HitSoft17 changes from 1 to 0.
TEST_F(HouseRulesFiles, SavingKeepsTheOtherEntriesOfTheFile) {
    WriteText(Master(), "[Options]\r\nNumDecks=6\r\n[House Rules]\r\nHitSoft17=1\r\nNote=kept\r\n");
    rules.Values().HitSoft17 = 0;
    ASSERT_TRUE(rules.SaveValues());
    const CIniManager master(Master());
    EXPECT_EQ(master.GetSetting("Options", "NumDecks"), "6");
    EXPECT_EQ(master.GetSetting("House Rules", "Note"), "kept");
    EXPECT_EQ(master.GetSetting("House Rules", "HitSoft17"), "0");
}

TEST_F(HouseRulesFiles, BadEntriesAreReportedWithoutCostingTheOtherRules) {
    WriteText(Master(),
              "[House Rules]\r\n"
              "SplitBase=7\r\n"    // no such choice: its default
              "NumSplits=abc\r\n"  // not a number: keeps the live value
              "DoubleDown=3\r\n"
              "DealerPeeks=-1\r\n"   // no such choice
              "Surrender=99999\r\n"  // beyond 16 bits
              "HitSoft17=1\r\n"
              "DrawToSplitAce=5\r\n"  // any number but 0 ticks the box
              "Insurance=0\r\n");
    rules.Values().NumSplits = 3;
    rules.Values().Surrender = 2;
    // The argument becomes the context of each error report. Loading returns false, yet every
    // readable key still applies.
    EXPECT_FALSE(rules.LoadValues("theGame.LoadRulesAndOptions"));

    const HouseRuleValues& r = rules.Values();
    // A choice that doesn't exist gives its default (SplitBase 2, DealerPeeks 1) with BadIndex. An
    // unreadable number keeps the live value with Conversion, giving the four reports in file
    // order.
    EXPECT_EQ(r.SplitBase, 2);
    EXPECT_EQ(r.NumSplits, 3);
    EXPECT_EQ(r.DoubleDown, 3);
    EXPECT_EQ(r.DealerPeeks, 1);
    EXPECT_EQ(r.Surrender, 2);
    EXPECT_EQ(r.HitSoft17, 1);
    EXPECT_EQ(r.DrawToSplitAce, 1);
    EXPECT_EQ(r.Insurance, 0);

    ASSERT_EQ(t.presenter.Errors.size(), 4u);
    const std::vector<int> numbers = {
        static_cast<int>(ErrorNumber::BadIndex), static_cast<int>(ErrorNumber::Conversion),
        static_cast<int>(ErrorNumber::BadIndex), static_cast<int>(ErrorNumber::Conversion)};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(t.presenter.Errors[i].Context, "theGame.LoadRulesAndOptions");
        EXPECT_EQ(t.presenter.Errors[i].Number, numbers[i]);
    }
}

TEST_F(HouseRulesFiles, AFailedWriteIsReportedNotPassedOffAsStored) {
    // The folder "Missing" doesn't exist, so the write fails. It is reported with FileWrite under
    // the save context, and SaveValues returns false.
    rules.SetFile((t.folder.Path() / "Missing" / "Vegas.HRL").string());
    EXPECT_FALSE(rules.SaveValues());
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmHouseRules.SaveValues");
    EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::FileWrite));
}

TEST_F(HouseRulesFiles, OpenMakesTheChosenFileCurrentAndRemembersIt) {
    // The file spells the key "Sidebet" while saving writes "SideBet". The expectation of 2 below
    // shows the lookup ignores case.
    WriteText(Data("Strip.HRL"), "[House Rules]\r\nHitSoft17=1\r\nSidebet=2\r\n");
    ScriptedChooser chooser;
    chooser.Answers = {Data("Strip.HRL").string()};
    EXPECT_TRUE(rules.OpenHouseRules(chooser));

    ASSERT_EQ(chooser.Requests.size(), 1u);
    EXPECT_EQ(chooser.Requests[0].DialogMode, FileDialogMode::Open);
    EXPECT_EQ(chooser.Requests[0].DialogTitle, "Open House Rules");
    EXPECT_EQ(chooser.Requests[0].Filter, "*.HRL");
    EXPECT_EQ(chooser.Requests[0].InitDir, t.game.DataFolder().string());
    EXPECT_EQ(rules.File(), Data("Strip.HRL").string());
    EXPECT_EQ(rules.Values().HitSoft17, 1);
    EXPECT_EQ(rules.Values().Sidebet, 2);
    EXPECT_EQ(rules.NameLabel(), "Name: Strip");
    // The master records the chosen file relative to the program folder, under an upper-case DATA.
    EXPECT_EQ(CIniManager(Master()).GetSetting("Options", "HouseRules"), "\\DATA\\Strip.HRL");
}

// With no answers the chooser cancels. The current file is cleared, so the next save goes into the
// master's [House Rules] section, leaves its HouseRules key alone and creates no Strip.HRL.
TEST_F(HouseRulesFiles, CancelledOpenFallsBackToTheMasterFile) {
    WriteText(Master(), "[Options]\r\nHouseRules=\\DATA\\Strip.HRL\r\n");
    rules.SetFile(Data("Strip.HRL").string());
    ScriptedChooser chooser;
    EXPECT_FALSE(rules.OpenHouseRules(chooser));
    EXPECT_TRUE(rules.File().empty());

    rules.Values().HitSoft17 = 1;
    ASSERT_TRUE(rules.SaveValues());
    const CIniManager master(Master());
    EXPECT_EQ(master.GetSetting("House Rules", "HitSoft17"), "1");
    EXPECT_EQ(master.GetSetting("Options", "HouseRules"), "\\DATA\\Strip.HRL");
    EXPECT_FALSE(std::filesystem::exists(Data("Strip.HRL")));
}

TEST_F(HouseRulesFiles, SaveAsWritesTheDialogsRulesIntoTheNamedFile) {
    ScriptedChooser chooser;
    chooser.Answers = {Data("My.Rules.HRL").string()};
    int taken = 0;
    // The callback runs once, after a name is chosen, to take the dialog's rules before they are
    // written.
    EXPECT_TRUE(rules.SaveHouseRules(chooser, [&] {
        ++taken;
        rules.Values().DoubleDown = 3;
    }));
    EXPECT_EQ(taken, 1);
    ASSERT_EQ(chooser.Requests.size(), 1u);
    EXPECT_EQ(chooser.Requests[0].DialogMode, FileDialogMode::Save);
    EXPECT_EQ(chooser.Requests[0].DialogTitle, "Save House Rules");
    EXPECT_EQ(CIniManager(Data("My.Rules.HRL")).GetSetting("House Rules", "DoubleDown"), "3");
    // The master file names the file that was written, whatever dots its name holds.
    EXPECT_EQ(CIniManager(Master()).GetSetting("Options", "HouseRules"), "\\DATA\\My.Rules.HRL");

    ScriptedChooser cancelled;
    // A cancelled Save As never runs the callback and clears the current file.
    EXPECT_FALSE(rules.SaveHouseRules(cancelled, [&] { ++taken; }));
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(rules.File().empty());
}

// The full-disk limit makes the Save As fail. The failure is reported once, writes no Vegas.HRL,
// keeps Strip.HRL current with its label, and leaves the master byte for byte as it was.
TEST_F(HouseRulesFiles, AFailedSaveAsLeavesTheCurrentFileAsItWas) {
    WriteText(Data("Strip.HRL"), "[House Rules]\r\nHitSoft17=1\r\n");
    WriteText(Master(), "[Options]\r\nHouseRules=\\DATA\\Strip.HRL\r\n");
    const std::string masterBefore = ReadText(Master());
    rules.SetFile(Data("Strip.HRL").string());
    ScriptedChooser chooser;
    chooser.Answers = {Data("Vegas.HRL").string()};
    {
        const FileSizeLimit full(0);  // the disk is full
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(rules.SaveHouseRules(chooser, [&] { rules.Values().HitSoft17 = 0; }));
    }
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::FileWrite));
    EXPECT_FALSE(std::filesystem::exists(Data("Vegas.HRL")));
    EXPECT_EQ(rules.File(), Data("Strip.HRL").string());
    EXPECT_EQ(rules.NameLabel(), "Name: Strip");
    EXPECT_EQ(ReadText(Master()), masterBefore);
    // Opening the dialog again reads the rules that were current, not defaults.
    EXPECT_TRUE(rules.LoadValues());
    EXPECT_EQ(rules.Values().HitSoft17, 1);
}

TEST_F(HouseRulesFiles, ALinkOutOfTheProgramFolderIsNeitherReadNorOverwritten) {
    // The outside file sits beside the program folder, named after it, so it is unique and lies
    // beyond the folder the link must stay in.
    const std::filesystem::path outside =
        t.folder.Path().parent_path() / (t.folder.Path().filename().string() + "-outside.HRL");
    WriteText(outside, "[House Rules]\r\nHitSoft17=1\r\n");
    std::filesystem::create_symlink(outside, Data("Evil.HRL"));
    rules.SetFile(Data("Evil.HRL").string());
    // Loading through the link returns true but reads nothing from the linked file, so HitSoft17
    // stays at its default of 0.
    EXPECT_TRUE(rules.LoadValues());
    EXPECT_EQ(rules.Values().HitSoft17, 0);  // the file beyond the link was not read
    rules.Values().DoubleDown = 3;
    // Saving through the same link is refused with Unsafe, and the outside file keeps its text.
    EXPECT_FALSE(rules.SaveValues());
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::Unsafe));
    EXPECT_EQ(ReadText(outside), "[House Rules]\r\nHitSoft17=1\r\n");
    // Removed by hand because it lies outside the folder TestGame cleans up.
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace dravik
