/*
 * Checks how the program maps, moves and guards its data files. Paths are stored in a Windows-like
 * form relative to the program folder. ResolveStoredPath turns them back into real paths, matching
 * names without regard to case, and ToStoredPath and StoredDataPath go the other way.
 * MoveDataFiles moves files of the older layout from the program folder into Data and Sounds,
 * rewrites the paths stored inside them and removes leftover temporaries; the StoredPaths and
 * Migration fixtures build each layout in a temporary program folder. The last suite runs the Open
 * of five dialogs against an oversized file, a pipe and a link leading outside, and requires one
 * box and no change to what is in force.
 */
#include "config/DataFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedChooser.h"
#include "config/DravikError.h"
#include "config/GameOptions.h"
#include "config/HouseRules.h"
#include "config/IniManager.h"
#include "config/PlaySets.h"
#include "config/StartUp.h"
#include "counting/CountingSystem.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"
#include "training/StrategyTables.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempProgramFolder;
using test::TestGame;
using test::WriteText;

// A program folder holding one rules file in Data and one song in Sounds, spelt in mixed case on
// disk so that every lookup has to fold case.
class StoredPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root() / "Sounds");
        WriteText(root() / "Data" / "Vegas.HRL", "[House Rules]\r\n");
        WriteText(root() / "Sounds" / "Echoes.mid", "MThd");
    }
    const fs::path& root() const { return folder.Path(); }

    TempProgramFolder folder;
};

TEST_F(StoredPaths, ResolveMatchesNamesWithoutRegardToCaseWithEitherSeparator) {
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"\\DATA\\Vegas.HRL", root() / "Data" / "Vegas.HRL"},
        {"\\data\\VEGAS.hrl", root() / "Data" / "Vegas.HRL"},
        {"/Data/vegas.hrl", root() / "Data" / "Vegas.HRL"},
        {"DATA\\Vegas.HRL", root() / "Data" / "Vegas.HRL"},
        {"\\Data\\.\\Vegas.HRL", root() / "Data" / "Vegas.HRL"},
        {"\\sounds\\echoes.mid", root() / "Sounds" / "Echoes.mid"},
        {(root() / "Data" / "vegas.hrl").string(), root() / "Data" / "Vegas.HRL"},
        // Names that do not exist yet keep the spelling given.
        {"\\DATA\\New Rules.HRL", root() / "Data" / "New Rules.HRL"},
        {"\\Extra\\Deep\\x.HRL", root() / "Extra" / "Deep" / "x.HRL"},
        // A leading separator is the program folder, never the root of the disk.
        {"/etc/passwd", root() / "etc" / "passwd"},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        // Each stored form, in any case, with either separator, a "." part or a full path, must
        // land on the file's spelling on disk; parts that are not found keep the spelling typed.
        EXPECT_EQ(ResolveStoredPath(root(), stored), expected);
    }
    // Empty or blank text resolves to an empty path, not to the program folder.
    EXPECT_EQ(ResolveStoredPath(root(), ""), fs::path());
    EXPECT_EQ(ResolveStoredPath(root(), "   "), fs::path());
}

TEST_F(StoredPaths, PathsLeadingOutsideTheProgramFolderAreRefused) {
    for (const std::string stored :
         {"..\\Vegas.HRL", "\\DATA\\..\\..\\Vegas.HRL", "/Data/../../../etc/passwd",
          "C:\\BJ\\Vegas.HRL", "D:Vegas.HRL", "\\\\server\\share\\Vegas.HRL",
          "//server/share/Vegas.HRL", "\\DATA\\Ve:gas.HRL"}) {
        SCOPED_TRACE(stored);
        // Each of these leaves the program folder through "..", names a drive or a network share,
        // or holds a colon, and must throw DravikError with code Unsafe; ADD_FAILURE is reached
        // only when nothing is thrown, and any other exception type escapes and fails the test.
        try {
            ResolveStoredPath(root(), stored);
            ADD_FAILURE() << "resolved";
        } catch (const DravikError& error) {
            EXPECT_EQ(error.Code(), ErrorNumber::Unsafe);
        }
    }
}

TEST_F(StoredPaths, StoredFormOfAFullPathAndBack) {
    // A path under the folder is stored with a leading backslash and its spelling on disk; text
    // already in stored form passes through unchanged.
    EXPECT_EQ(ToStoredPath(root(), root() / "Sounds" / "Echoes.mid"), "\\Sounds\\Echoes.mid");
    EXPECT_EQ(ToStoredPath(root(), "\\SOUNDS\\ECHOES.MID"), "\\SOUNDS\\ECHOES.MID");
    EXPECT_EQ(ToStoredPath(root(), ""), "");
    const std::string stored = ToStoredPath(root(), root() / "Data" / "Vegas.HRL");
    EXPECT_EQ(ResolveStoredPath(root(), stored), root() / "Data" / "Vegas.HRL");
    for (const fs::path& outside :
         {fs::path("/etc/passwd"), root().parent_path() / "Other" / "x.mid", root() / ".." / "x"}) {
        SCOPED_TRACE(outside.string());
        // Paths outside the folder cannot be stored, including one that reaches it only through
        // "..".
        EXPECT_THROW(ToStoredPath(root(), outside), DravikError);
    }
    // StoredDataPath keeps only the file name, with its case and inner points, behind an
    // upper-case DATA folder.
    EXPECT_EQ(StoredDataPath((root() / "Data" / "My.Rules.HRL").string()), "\\DATA\\My.Rules.HRL");
    EXPECT_EQ(StoredDataPath(""), "");
}

TEST(StringReplace, ReplacesEveryExactOccurrence) {
    struct Case {
        const char *Target, *Find, *Replacement, *Result;
    };
    for (const Case& c : std::vector<Case>{
             {"C:\\BJ\\A.HRL", "C:\\BJ\\", "\\DATA\\", "\\DATA\\A.HRL"},
             {"C:\\BJ\\A.HRL", "C:\\BJ\\", "C:\\BJ\\", "C:\\BJ\\A.HRL"},
             {"c:\\bj\\A.HRL", "C:\\BJ\\", "\\DATA\\", "c:\\bj\\A.HRL"},  // exact letter case
             {"abab", "ab", "x", "xx"},
             {"aaa", "aa", "b", "ba"},
             {"", "x", "y", ""},
             {"C:\\BJ\\A.HRL", "C:\\BJ\\", "", "A.HRL"},
         }) {
        // Replacement keeps exact letter case and runs left to right without overlap: "aaa" with
        // "aa" gives "ba", and a replacement that contains the search text is not searched again.
        EXPECT_EQ(StringReplace(c.Target, c.Find, c.Replacement), c.Result) << c.Target;
    }
}

TEST(FilePatterns, MatchWildcardsWithoutRegardToCase) {
    struct Case {
        const char* Name;
        const char* Pattern;
        bool Matches;
    };
    for (const Case& c : std::vector<Case>{{"Vegas.HRL", "*.HRL", true},
                                           {"vegas.hrl", "*.HRL", true},
                                           {"Vegas.HRL.bak", "*.HRL", false},
                                           {"echoes.MID", "*.Mid", true},
                                           {"DVK.DAT", "*.DAT", true},
                                           {"DVK.DATA", "*.DAT", false},
                                           {"a.b.c", "*.?", true},
                                           {"HRL", "*.HRL", false},
                                           // A "*" in the name is matched like any letter.
                                           {"*x.HRL", "*.HRL", true},
                                           {"*.HRL", "*.HRL", true},
                                           {"a*b.hrl", "*.HRL", true},
                                           {"**", "*", true},
                                           {"*x.DAT", "*.HRL", false}}) {
        // In the pattern, "*" stands for any run of letters and "?" for one; in the name, "*" is
        // an ordinary letter. "a.b.c" matches "*.?" through its last point, and "HRL" fails
        // "*.HRL" because it has no point.
        EXPECT_EQ(MatchesPattern(c.Name, c.Pattern), c.Matches) << c.Name << " " << c.Pattern;
    }
}

TEST(FileNames, SaveModeAcceptsOnlyNamesOfTheFiltersKind) {
    const std::string forbidden =
        "A Filename cannot contain any of the following characters:\r\n\\ / : * ? \" < > | ";
    const std::string example =
        "Please enter a valid File Name\r\nExample: 'MyFile' or 'MyFile.HRL'.";
    const std::string point =
        "A Filename cannot start with a point.\r\nExample: 'MyFile' or 'MyFile.HRL'.";
    struct Case {
        const char* Typed;
        bool Valid;
        const char* Name;
        std::string Message;
        BoxIcon Icon;
    };
    const std::vector<Case> cases = {
        {"Vegas", true, "Vegas.HRL", "", BoxIcon::Information},
        {"  Vegas  ", true, "Vegas.HRL", "", BoxIcon::Information},
        {"vegas.hrl", true, "vegas.hrl", "", BoxIcon::Information},
        {"Vegas.txt", false, "", example, BoxIcon::Warning},
        {"My.Rules.HRL", false, "", example, BoxIcon::Warning},
        {"C:Vegas", false, "", forbidden, BoxIcon::Warning},
        {"..\\Vegas", false, "", forbidden, BoxIcon::Warning},
        {"a/b", false, "", forbidden, BoxIcon::Warning},
        {"Why?", false, "", forbidden, BoxIcon::Warning},
        {"\"q\"", false, "", forbidden, BoxIcon::Warning},
        {"   ", false, "", "Please enter a valid File Name.", BoxIcon::Information},
        // A name that starts with a point would make a hidden file that no list shows.
        {".HRL", false, "", point, BoxIcon::Warning},
        {".hidden", false, "", point, BoxIcon::Warning},
        {" .Vegas.HRL", false, "", point, BoxIcon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        // A valid name is trimmed, and when it has no extension it gets the filter's in upper
        // case, while a typed extension keeps its case. Another extension or a second point gives
        // the example message, forbidden characters give their list, a blank name gives an
        // information box, and a point at the start after trimming gives the point message.
        const FileNameCheck check = ValidateFileName(c.Typed, "*.HRL");
        EXPECT_EQ(check.Valid, c.Valid);
        EXPECT_EQ(check.Name, c.Name);
        EXPECT_EQ(check.Message, c.Message);
        if (!c.Valid) {
            // The icon is compared only for refusals.
            EXPECT_EQ(check.Icon, c.Icon);
        }
    }
    EXPECT_EQ(ValidateFileName("Fast", "*.opt").Name, "Fast.OPT");
}

TEST_F(StoredPaths, OpenModeFindsOnlyFilesOfTheFolder) {
    const fs::path data = root() / "Data";
    // Open mode trims the typed name and returns the spelling on disk of a match found without
    // regard to case.
    EXPECT_EQ(OpenModePath(data, "Vegas.HRL"), (data / "Vegas.HRL").string());
    EXPECT_EQ(OpenModePath(data, " vegas.hrl "), (data / "Vegas.HRL").string());
    // Only the plain name of an existing file in that folder counts; empty, missing, relative,
    // absolute and wildcard names all give an empty string.
    for (const char* typed : {"", "Missing.HRL", "..", "../Data/Vegas.HRL", "/etc/passwd", "*.HRL"})
        EXPECT_EQ(OpenModePath(data, typed), "") << typed;
    // The name is trimmed before it is quoted, so a blank one shows as ''.
    EXPECT_EQ(FileMissingMessage("  "),
              "The file '' does not exist.\r\nPlease select a file from the list.");
    EXPECT_EQ(DeleteQuestion("Vegas.HRL"), "Are you sure you want to delete Vegas.HRL?");
}

// The older layout: everything beside the program, with absolute paths stored inside.
class Migration : public ::testing::Test {
  protected:
    // The master, options and play set files hold absolute paths into the program folder, as the
    // older layout stored them. Data already has a Vegas.HRL with HitSoft17=0, so the test can see
    // which copy wins, and notes.txt matches none of the moved patterns.
    void SetUp() override {
        const std::string prefix = root().string() + "/";
        WriteText(root() / "DVK.DAT", "[Options]\r\nHouseRules=" + prefix +
                                          "Vegas.HRL\r\nMusicFile=" + prefix +
                                          "Echoes.mid\r\nGameOptions=\r\nDebug=True\r\n");
        WriteText(root() / "Vegas.HRL", "[House Rules]\r\nHitSoft17=1\r\n");
        WriteText(root() / "Fast.opt", "[Options]\r\nMusicFile=" + prefix + "Track.mid\r\n");
        WriteText(root() / "Mine.SET", "[Play Set]\r\nHouseRules=" + prefix + "Vegas.HRL\r\n");
        WriteText(root() / "Joe.GAM", "[Gambler]\r\nHands=3\r\n");
        WriteText(root() / "win.WAV", "RIFF");
        WriteText(root() / "notes.txt", "kept");
        WriteText(root() / "Data" / "Vegas.HRL", "[House Rules]\r\nHitSoft17=0\r\n");
    }
    const fs::path& root() const { return t.folder.Path(); }

    // Every file under the program folder with its content.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        // Maps the relative path of every regular file to its content, so two runs can be compared
        // whole.
        for (const auto& entry : fs::recursive_directory_iterator(root()))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), root()).string()] = ReadText(entry.path());
        return files;
    }

    TestGame t;
};

TEST_F(Migration, MovesTheOldFilesAndRewritesTheirStoredPaths) {
    MoveDataFiles(t.game);
    EXPECT_TRUE(t.presenter.Errors.empty());

    // Data files go to Data and the sound to Sounds, while a file of no known kind stays where it
    // is.
    for (const char* moved : {"DVK.DAT", "Vegas.HRL", "Fast.opt", "Mine.SET", "Joe.GAM", "win.WAV"})
        EXPECT_FALSE(fs::exists(root() / moved)) << moved;
    EXPECT_TRUE(fs::exists(root() / "notes.txt"));
    EXPECT_TRUE(fs::exists(root() / "Sounds" / "win.WAV"));
    EXPECT_EQ(ReadText(root() / "Data" / "Joe.GAM"), "[Gambler]\r\nHands=3\r\n");
    // The moved file replaces the one of the same name.
    EXPECT_EQ(CIniManager(root() / "Data" / "Vegas.HRL").GetSetting("House Rules", "HitSoft17"),
              "1");

    // The master's stored paths become upper-case stored forms, an empty entry stays empty and
    // other keys are untouched; inside a play set the rules file is rewritten as its bare name.
    const CIniManager master(root() / "Data" / "DVK.DAT");
    EXPECT_EQ(master.GetSetting("Options", "HouseRules"), "\\DATA\\VEGAS.HRL");
    EXPECT_EQ(master.GetSetting("Options", "MusicFile"), "\\SOUNDS\\ECHOES.MID");
    EXPECT_EQ(master.GetSetting("Options", "GameOptions"), "");
    EXPECT_EQ(master.GetSetting("Options", "Debug"), "True");
    EXPECT_EQ(CIniManager(root() / "Data" / "Fast.opt").GetSetting("Options", "MusicFile"),
              "\\SOUNDS\\TRACK.MID");
    EXPECT_EQ(CIniManager(root() / "Data" / "Mine.SET").GetSetting("Play Set", "HouseRules"),
              "VEGAS.HRL");
    // What was rewritten still finds its file.
    EXPECT_EQ(ResolveStoredPath(root(), master.GetSetting("Options", "HouseRules")),
              root() / "Data" / "Vegas.HRL");

    // A second run, with nothing left in the old place, must change no file and report nothing.
    const auto afterFirst = Snapshot();
    MoveDataFiles(t.game);
    EXPECT_EQ(Snapshot(), afterFirst);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(Migration, OnAFullDiskTheDestinationStaysWholeAndTheSourceStays) {
    const std::string master =
        "[Options]\r\nHouseRules=\\DATA\\Strip.HRL\r\n"
        "[CurrentGambler]\r\nCurrentGambler=Joe\r\n";
    // Data already holds a master file that the move would replace.
    WriteText(root() / "Data" / "DVK.DAT", master);
    // The old master file is larger than the disk can still take.
    WriteText(root() / "DVK.DAT",
              ReadText(root() / "DVK.DAT") + "[Pad]\r\nPad=" + std::string(600, 'p') + "\r\n");
    const std::string old = ReadText(root() / "DVK.DAT");
    {
        // While this limit holds, the padded old master of over 600 bytes cannot be written out;
        // Active confirms the limit took hold, since otherwise the move would succeed and the
        // checks below would prove nothing.
        const test::FileSizeLimit full(300);
        ASSERT_TRUE(full.Active());
        MoveDataFiles(t.game);
    }
    ASSERT_FALSE(t.presenter.Errors.empty());
    // The failure is reported under the move's context, the destination keeps its old text, the
    // source is not removed, and no temporary file stays in Data.
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmMain.MoveFilesToFolder");
    EXPECT_EQ(ReadText(root() / "Data" / "DVK.DAT"), master);
    EXPECT_EQ(ReadText(root() / "DVK.DAT"), old);
    for (const auto& entry : fs::directory_iterator(root() / "Data"))
        EXPECT_FALSE(IsStoreTemporaryName(entry.path().filename().string())) << entry.path();

    // With room again, the next start moves it.
    t.presenter.Errors.clear();
    // Without the limit, a later start repeats the move and replaces the destination.
    MoveDataFiles(t.game);
    EXPECT_TRUE(t.presenter.Errors.empty());
    EXPECT_FALSE(fs::exists(root() / "DVK.DAT"));
    // Only 254 of the 600 padding characters are read back from the key.
    EXPECT_EQ(CIniManager(root() / "Data" / "DVK.DAT").GetSetting("Pad", "Pad").size(), 254u);
}

TEST_F(Migration, StartUpRemovesWhatCutOffWritesLeftBehind) {
    // Names in the form the store gives its temporaries, in Data and in the program folder, as a
    // write cut off midway leaves them.
    const std::vector<fs::path> leftovers = {root() / "Data" / ".dvktmp-4d2-0",
                                             root() / "Data" / ".DVK.DAT.tmp1234-5",
                                             root() / ".Vegas.HRL.tmp77-0"};
    for (const fs::path& path : leftovers)
        WriteText(path, "[Options]\r\nHalf");
    // A hidden file that is not named like a temporary must survive the cleanup.
    WriteText(root() / "Data" / ".kept", "not ours");
    MoveDataFiles(t.game);
    for (const fs::path& path : leftovers)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(root() / "Data" / ".kept"));
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(Migration, AnOldFileThatLinksOutsideIsNotMoved) {
    // The target sits beside the temporary folder rather than inside it, so the link truly leads
    // outside; the test removes it at the end.
    const fs::path outside = root().parent_path() / (root().filename().string() + "-outside.HRL");
    WriteText(outside, "[House Rules]\r\nHitSoft17=1\r\n");
    fs::create_symlink(outside, root() / "Link.HRL");
    MoveDataFiles(t.game);
    // The link is not followed: nothing lands in Data, one Unsafe error is reported and the
    // target's content is unchanged.
    EXPECT_FALSE(fs::exists(root() / "Data" / "Link.HRL"));
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::Unsafe));
    EXPECT_EQ(ReadText(outside), "[House Rules]\r\nHitSoft17=1\r\n");
    fs::remove(outside);
}

TEST_F(Migration, WithoutADataFolderEachPatternWithFilesReportsOnce) {
    // With no Data folder nothing can be moved there, so each pattern that has files reports one
    // error and patterns without files stay silent; the sound still reaches Sounds.
    fs::remove_all(root() / "Data");
    MoveDataFiles(t.game);
    // *.DAT, *.GAM, *.SET, *.OPT and *.HRL have files; *.DVS and *.DVC have none.
    ASSERT_EQ(t.presenter.Errors.size(), 5u);
    for (const auto& error : t.presenter.Errors)
        EXPECT_EQ(error.Context, "frmMain.MoveFilesToFolder");
    EXPECT_TRUE(fs::exists(root() / "DVK.DAT"));
    EXPECT_TRUE(fs::exists(root() / "Vegas.HRL"));
    EXPECT_TRUE(fs::exists(root() / "Sounds" / "win.WAV"));
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// The Data folder and the master file as another system or an older copy may have spelt them.
TEST(DataFolderSpelling, FolderAndMasterFileAreFoundUnderAnyLetterCase) {
    TempProgramFolder folder;
    // Spells the Data folder in upper case and the master file in lower case.
    fs::rename(folder.Path() / "Data", folder.Path() / "DATA");
    WriteText(folder.Path() / "DATA" / "dvk.dat",
              "[Options]\r\nHouseRules=\\DATA\\Strip.HRL\r\n"
              "[CurrentGambler]\r\nCurrentGambler=Joe\r\n");
    WriteText(folder.Path() / "DATA" / "Strip.HRL", "[House Rules]\r\nHitSoft17=1\r\n");
    WriteText(folder.Path() / "DATA" / "Joe.GAM", "[Gambler]\r\nWins=4\r\n");

    test::EventLog log;
    test::FakePresenter presenter{log};
    Ports ports;
    ports.Messages = &presenter;
    Game game(folder.Path(), ports);
    // Game must find the existing folder by folding case rather than make a second one.
    EXPECT_EQ(game.DataFolder(), folder.Path() / "DATA");
    MoveDataFiles(game);
    LoadRulesAndOptions(game);
    // The stored "\DATA\Strip.HRL" resolves to the file found, and the current gambler named in
    // the master leads to Joe.GAM in the same folder.
    EXPECT_TRUE(presenter.Errors.empty());
    EXPECT_EQ(game.Settings().MasterIni().Path(), folder.Path() / "DATA" / "dvk.dat");
    EXPECT_EQ(game.Settings().HouseRules(), (folder.Path() / "DATA" / "Strip.HRL").string());
    EXPECT_EQ(game.Settings().Rules().HitSoft17, 1);
    ASSERT_TRUE(game.Money().HasPlayer());
    EXPECT_EQ(game.Money().PlayerIni()->GetSetting("Gambler", "Wins"), "4");

    // Later writes reach the files that were found; no second folder or master file appears.
    game.Settings().MasterIni().SaveSetting("Options", "CountingMode", "True");
    EXPECT_EQ(CIniManager(folder.Path() / "DATA" / "dvk.dat").GetSetting("Options", "CountingMode"),
              "True");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the two folders remain at the top, so no Data folder or DVK.DAT in another spelling was
    // made.
    EXPECT_EQ(names, (std::vector<std::string>{"DATA", "Sounds"}));
}

// ---------------------------------------------------------------------------------------------
// Open in the dialogs: a file chosen there that is no data file (too large, not a regular file,
// a link leading away) is refused in a box that names it and says why, and what was in force
// stays, instead of the file loading as an empty one.

// One dialog's Open: the kind of file, one of that kind that puts something in force, the Open
// itself (true when it took a file) and what is in force, as text to compare.
struct DataFileOpen {
    const char* Name;
    const char* Extension;
    const char* Good;
    // Runs the dialog's Open with the given chooser, copies what the dialog then holds back into
    // the settings, and returns whether a file was taken.
    std::function<bool(Game&, FileChooser&)> Open;
    // Joins with "|" the settings and master entries the Open could change, so one compare catches
    // any change.
    std::function<std::string(const Game&)> InForce;
};

void PrintTo(const DataFileOpen& c, std::ostream* out) {
    *out << c.Name;
}

const std::vector<DataFileOpen> DataFileOpens = {
    {"HouseRules", ".HRL", "[House Rules]\r\nHitSoft17=1\r\nSurrender=2\r\n",
     [](Game& g, FileChooser& c) {
         // What the dialog hands back is what the table puts in force.
         HouseRules rules(g, g.Settings().Rules(), g.Settings().HouseRules());
         const bool opened = rules.OpenHouseRules(c);
         g.Settings().SetRules(rules.Values());
         g.Settings().SetHouseRules(rules.File());
         return opened;
     },
     [](const Game& g) {
         return g.Settings().HouseRules() + "|" + std::to_string(g.Settings().Rules().HitSoft17) +
                std::to_string(g.Settings().Rules().Surrender) + "|" +
                g.Settings().MasterIni().GetSetting("Options", "HouseRules");
     }},
    {"GameOptions", ".OPT", "[Options]\r\nNumDecks=6\r\n",
     [](Game& g, FileChooser& c) {
         GameOptions options(g, g.Settings().OptionsInForce());
         const bool opened = options.OpenGameOptions(c);
         g.Settings().SetOptionsInForce(options.InForce());
         return opened;
     },
     [](const Game& g) {
         return g.Settings().GameOptions() + "|" + std::to_string(g.Settings().Options().NumDecks) +
                "|" + g.Settings().MasterIni().GetSetting("Options", "GameOptions");
     }},
    {"PlaySets", ".SET", "[Play Set]\r\n",
     [](Game& g, FileChooser& c) {
         PlaySetChoices choices;
         // A marker value: if the Open changes it, the choices were touched, and that also counts
         // as taking a file.
         choices[PlaySetPart::Strategy] = "Left alone";
         PlaySets sets(g, g.Settings().PlaySetsInForce());
         const bool opened = sets.OpenPlaySet(c, choices);
         g.Settings().SetPlaySet(sets.File());
         return opened || choices[PlaySetPart::Strategy] != "Left alone";
     },
     [](const Game& g) {
         return g.Settings().PlaySet() + "|" +
                g.Settings().MasterIni().GetSetting("Options", "PlaySet");
     }},
    {"CountingSystem", ".DVC", "[System]\r\nStartCount=-4\r\n1=-1\r\n10=-1\r\n5=1\r\n",
     [](Game& g, FileChooser& c) {
         CountingValues values;
         // 7 is a marker that the good file's StartCount of -4 replaces, so a change shows even
         // when no name comes back.
         values.StartCount = 7;
         const auto name = CountingSystem(g).LoadCountingSystem(c, std::nullopt, values);
         return name.has_value() || values.StartCount != 7;
     },
     [](const Game& g) { return g.Settings().CountingSystem(); }},
    {"Strategy", ".DVS", "[Hard]\r\n45=Rs\r\n[Pairs]\r\n1=Ph\r\n",
     [](Game& g, FileChooser& c) { return !StrategyTables(g).LoadStrategy(c).empty(); },
     [](const Game& g) {
         // Reads hard total 45 and pair 1, the two cells the good file sets, beside the strategy
         // name.
         return g.Settings().BasicStrategy() + "|" + g.Strategy().HardTable()[45] +
                g.Strategy().PairTable()[1];
     }},
};

class OpenInADialog : public ::testing::TestWithParam<DataFileOpen> {
  protected:
    // A path in the game's data folder with the extension of the dialog under test.
    fs::path Data(const std::string& name) const {
        return t.game.DataFolder() / (name + GetParam().Extension);
    }

    // Chooses `path` in the dialog's Open; false when nothing was taken.
    bool Choose(const fs::path& path) {
        // The scripted chooser answers this one Open with the given path.
        test::ScriptedChooser chooser;
        chooser.Answers = {path.string()};
        return GetParam().Open(t.game, chooser);
    }

    TestGame t;
    // A second temporary folder, outside the program folder, holds the link target.
    TempProgramFolder elsewhere;
};

TEST_P(OpenInADialog, RefusesWhatIsNoDataFileAndKeepsWhatIsInForce) {
    const DataFileOpen& c = GetParam();
    WriteText(Data("Good"), c.Good);
    // Something must be in force before the refusals, and opening a good file must show no box.
    ASSERT_TRUE(Choose(Data("Good")));
    const std::string inForce = c.InForce(t.game);
    ASSERT_TRUE(t.log.Matching("box ").empty());

    // One of ours grown past 1 MB, a pipe, and a link to a good file outside the program folder.
    WriteText(Data("Big"), c.Good);
    // Growing a good file to 2 MB keeps its valid start, so only its size can cause the refusal.
    fs::resize_file(Data("Big"), 2 * 1024 * 1024);
    // mkfifo makes a named pipe, which exists under the name but is not a regular file.
    ASSERT_EQ(::mkfifo(Data("Pipe").c_str(), 0644), 0);
    WriteText(elsewhere.Path() / "Good", c.Good);
    fs::create_symlink(elsewhere.Path() / "Good", Data("Elsewhere"));
    const std::string ext = c.Extension;
    // For the link only the start of the reason is fixed; the rest of that box is checked only by
    // the ending below.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Big", "Big" + ext +
                    " is not a Dravik data file: it is larger than 1 MB, more than any data file "
                    "holds.\r\n"},
        {"Pipe", "Pipe" + ext + " is not a Dravik data file: it is not a regular file.\r\n"},
        {"Elsewhere", "Elsewhere" + ext + " cannot be opened: it is a link that leads outside "},
    };
    for (const auto& [name, why] : refused) {
        SCOPED_TRACE(name);
        t.log.Clear();
        // Each refused file returns false and raises exactly one Attention box, which starts with
        // its reason and ends with the fixed sentence, and it leaves what was in force as it was.
        EXPECT_FALSE(Choose(Data(name)));
        const std::vector<std::string> boxes = t.log.Matching("box ");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("box Attention|" + why, 0), 0u) << boxes[0];
        const std::string end = ".\r\nNothing was loaded from it.";
        ASSERT_GT(boxes[0].size(), end.size());
        EXPECT_EQ(boxes[0].substr(boxes[0].size() - end.size()), end);
        EXPECT_EQ(c.InForce(t.game), inForce);
    }

    // A good file still opens afterwards.
    WriteText(Data("Other"), c.Good);
    t.log.Clear();
    // A good file opened after the refusals shows that the dialog still works and shows no box.
    EXPECT_TRUE(Choose(Data("Other")));
    EXPECT_TRUE(t.log.Matching("box ").empty());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OpenInADialog, ::testing::ValuesIn(DataFileOpens),
                         [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace dravik
