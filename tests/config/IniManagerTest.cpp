/*
 * Tests CIniManager, which binds to one data file by Init or a constructor, optionally confined to
 * a folder, reads sections, keys and entries from INI-style text, and saves or deletes them by
 * writing the whole file again through a temporary beside it. The IniTest fixture gives each test
 * a folder of its own with Test.DAT bound, and WriteRaw and ReadRaw set and inspect the exact
 * bytes around the manager's calls. The file also checks the free helpers used by the store:
 * IsStoreTemporaryName, RemoveStaleTemporaries, ReplaceFileContents, ReadFileContents and the text
 * conversions ToInt16, ToInt32 and ToBool. Failures surface as DravikError, whose Code() tells
 * read, write, conversion and refused-path errors apart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/DravikError.h"
#include "config/IniManager.h"
#include "support/FileSizeLimit.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;
using namespace std::string_literals;

// Each test gets a fresh folder under the system temporary directory and a manager bound to
// Test.DAT in it; the data file itself does not exist until a test writes it.
class IniTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        // The process id and a random number make it unlikely that two test processes running at
        // once share a folder.
        folder_ = fs::temp_directory_path() /
                  ("dravik-ini-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(folder_);
        // Init only binds the path: tests that list the folder later expect to find no Test.DAT
        // unless they wrote one.
        ini_.Init(folder_ / "Test.DAT");
    }

    void TearDown() override {
        std::error_code ec;
        // Owner rights are added back to the folder so remove_all can empty it; the error_code
        // overloads keep TearDown from throwing when something is already gone.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }

    void WriteRaw(const std::string& bytes) {
        // Binary mode with a temporary stream truncates the file and writes CR, LF and NUL bytes
        // unchanged, and the file is closed before the next statement runs.
        std::ofstream(ini_.Path(), std::ios::binary) << bytes;
    }

    // Reads the bound file byte for byte so line ends can be compared exactly with what the
    // manager wrote.
    std::string ReadRaw() const {
        std::ifstream in(ini_.Path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Static and path-based, for files the fixture's manager is not bound to, such as the target
    // of a link.
    static std::string ReadRawFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // directory_iterator gives no fixed order, so callers compare against one name or sort the
    // list first.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder_;
    CIniManager ini_;
};

struct ReadCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;
};

TEST_F(IniTest, ReadsValuesByTheFileRules) {
    // Values and keys are trimmed of blanks and tabs, one pair of surrounding quotes is removed
    // before trimming, names match without regard to letter case, and only the first matching
    // section and key count. A header must be the whole line apart from a comment. Values are cut
    // at 254 characters before trailing blanks go: in the last case 250 letters plus 4 blanks make
    // 254, trimmed to 250.
    const std::vector<ReadCase> cases = {
        {"blanks around the value", "[S]\r\nK=  v w \t\r\n", "S", "K", "v w"},
        {"blanks around the key", "[S]\r\n  K  = v\r\n", "S", "K", "v"},
        {"quoted value", "[S]\r\nK=\" q \"\r\n", "S", "K", "q"},
        {"one quote is kept", "[S]\r\nK=\"q\r\n", "S", "K", "\"q"},
        {"letter case of names", "[oPTIONS]\r\nnUmDeCkS=6\r\n", "Options", "NumDecks", "6"},
        {"LF line ends", "[S]\nA=1\nB=2\n", "S", "B", "2"},
        {"no end on the last line", "[S]\r\nK=7", "S", "K", "7"},
        {"first key wins", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", "1"},
        {"first section wins", "[S]\r\nA=1\r\n[T]\r\n[s]\r\nB=2\r\n", "S", "B", ""},
        {"value holds = and ;", "[S]\r\nK=a=b;c\r\n", "S", "K", "a=b;c"},
        {"comment line", "[S]\r\n;K=1\r\n", "S", "K", ""},
        {"entry before any section", "K=1\r\n[S]\r\n", "S", "K", ""},
        {"header with a comment", "[S] ; note\r\nK=1\r\n", "S", "K", "1"},
        {"header with text after it", "[S] x\r\nK=1\r\n", "S", "K", ""},
        {"commented header", ";[S]\r\nK=1\r\n", "S", "K", ""},
        {"blanks inside brackets", "[ S ]\r\nK=1\r\n", "S", "K", ""},
        {"missing key", "[S]\r\nK=1\r\n", "S", "X", ""},
        {"missing section", "[S]\r\nK=1\r\n", "T", "K", ""},
        {"garbage and binary junk around", "[S]\r\njunk\r\n\xff\x01\0z\r\nK=ok\r\n"s, "S", "K",
         "ok"},
        {"300 characters", "[S]\r\nK=" + std::string(254, 'a') + std::string(46, 'b') + "\r\n", "S",
         "K", std::string(254, 'a')},
        {"blanks at the cut", "[S]\r\nK=" + std::string(250, 'a') + "    bbbb\r\n", "S", "K",
         std::string(250, 'a')},
    };
    // Every case rewrites the same file right after the previous read, so each expected value also
    // checks that GetSetting sees the new content.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(c.file);
        EXPECT_EQ(ini_.GetSetting(c.section, c.key), c.expected);
    }
}

TEST_F(IniTest, DefaultsReplaceMissingAndEmptyValues) {
    // Empty and blank-only values count as missing, so the default is returned for both.
    WriteRaw("[S]\r\nEmpty=\r\nBlank=   \r\nSet=x\r\n");
    EXPECT_EQ(ini_.GetSetting("S", "Missing", 5), "5");
    EXPECT_EQ(ini_.GetSetting("S", "Missing", -7LL), "-7");
    EXPECT_EQ(ini_.GetSetting("S", "Missing"), "");
    EXPECT_EQ(ini_.GetSetting("S", "Empty", "d"), "d");
    EXPECT_EQ(ini_.GetSetting("S", "Blank", std::string("d")), "d");
    // A Boolean default comes back as True or False, unlike SaveTrueFalseSetting, which writes
    // capitals.
    EXPECT_EQ(ini_.GetSetting("S", "Empty", true), "True");
    EXPECT_EQ(ini_.GetSetting("S", "Empty", false), "False");
    // A value present in the file wins over the default, whatever type the default has.
    EXPECT_EQ(ini_.GetSetting("S", "Set", 5), "x");
}

// The folder is missing as well: reads fall back to empty text or the default, and nothing is
// created.
TEST_F(IniTest, MissingFileReadsAsEmpty) {
    ini_.Init(folder_ / "nowhere" / "Missing.DAT");
    EXPECT_EQ(ini_.GetSetting("S", "K"), "");
    EXPECT_EQ(ini_.GetSetting("S", "K", 3), "3");
    EXPECT_TRUE(ini_.GetTrueFalseSetting("S", "K", true));
    // Pre-filled to show that GetSectionEntries clears the vector rather than appending to it.
    Entries entries{{"stale", "x"}};
    EXPECT_EQ(ini_.GetSectionEntries("S", entries), 0);
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(fs::exists(ini_.Path()));
}

TEST_F(IniTest, ReadsTrueFalseWords) {
    // True words are yes, on, t, y, true, -1 and 1 in any letter case and with blanks around them;
    // anything else, 2 included, reads as false.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"yes", true},  {"On", true}, {"t", true},      {"-1", true},    {"Y", true},
        {"TRUE", true}, {"1", true},  {"no", false},    {"OFF", false},  {"f", false},
        {"0", false},   {"2", false}, {"maybe", false}, {" yes ", true},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        WriteRaw("[S]\r\nK=" + text + "\r\n");
        EXPECT_EQ(ini_.GetTrueFalseSetting("S", "K"), expected);
        // The opposite default must not change the result, since the default applies only to an
        // empty value.
        EXPECT_EQ(ini_.GetTrueFalseSetting("S", "K", !expected), expected);
    }
    // With an empty value the given default decides, and with no default the answer is false.
    WriteRaw("[S]\r\nK=\r\n");
    EXPECT_TRUE(ini_.GetTrueFalseSetting("S", "K", true));
    EXPECT_FALSE(ini_.GetTrueFalseSetting("S", "K", false));
    EXPECT_FALSE(ini_.GetTrueFalseSetting("S", "K"));
    // A default that is not a Boolean gives False whatever the file holds.
    WriteRaw("[S]\r\nK=True\r\n");
    // The 1 here is an int, not a bool.
    EXPECT_FALSE(ini_.GetTrueFalseSetting("S", "K", 1));
}

TEST_F(IniTest, SavesTrueFalseAsCapitals) {
    // SaveTrueFalseSetting writes TRUE or FALSE, while SaveSetting of a bool writes True;
    // integers, 64-bit ones included, are written in decimal. The new file gets its header and CR
    // LF line ends, and keys follow in call order.
    ini_.SaveTrueFalseSetting("S", "A", true);
    ini_.SaveTrueFalseSetting("S", "B", false);
    ini_.SaveTrueFalseSetting("S", "C", 1);  // not a Boolean
    ini_.SaveSetting("S", "D", true);
    ini_.SaveSetting("S", "E", -42);
    ini_.SaveSetting("S", "F", 1234567890123LL);
    EXPECT_EQ(ReadRaw(),
              "[S]\r\nA=TRUE\r\nB=FALSE\r\nC=FALSE\r\nD=True\r\nE=-42\r\nF=1234567890123\r\n");
}

TEST_F(IniTest, SectExistMatchesWholeHeaderNames) {
    // The name matches without regard to case but must be the whole text in the brackets; blanks
    // around the brackets and a trailing comment are allowed, and a key spelled like the section
    // does not count.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"[Options]\r\n", true},           {"[Options Extra]\r\n", false},
        {";[Options]\r\n", false},         {"[Options] x\r\n", false},
        {"[Options] ; comment\r\n", true}, {"  [Options]  \r\n", true},
        {"[ Options ]\r\n", false},        {"[Other]\r\nOptions=1\r\n[Options]\n", true},
    };
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(file);
        WriteRaw(file);
        EXPECT_EQ(ini_.SectExist("options"), expected);
    }
}

TEST_F(IniTest, ListSectionsInFileOrderAndFailsForMissingFile) {
    // Every header is listed in file order, duplicates differing only in case and the empty name
    // included; a commented header is skipped.
    WriteRaw("[B]\r\nK=1\r\n; [Hidden]\r\n[A]\r\n[b]\r\n[]\r\n");
    EXPECT_EQ(ini_.ListSections(), (std::vector<std::string>{"B", "A", "b", ""}));
    WriteRaw("");
    EXPECT_TRUE(ini_.ListSections().empty());

    // Unlike the value readers, ListSections and SectExist throw FileRead for a missing file.
    ini_.Init(folder_ / "Missing.DAT");
    // The unary plus turns both captureless lambdas into plain function pointers, so the braced
    // list has a single element type.
    for (auto call :
         {+[](CIniManager& i) { i.ListSections(); }, +[](CIniManager& i) { i.SectExist("S"); }}) {
        try {
            call(ini_);
            ADD_FAILURE() << "no failure for a missing file";
        } catch (const DravikError& e) {
            EXPECT_EQ(e.Code(), ErrorNumber::FileRead);
        }
    }
}

// StripComment drops everything from the first semicolon on and trims the rest, so a line that is
// all comment becomes empty.
TEST(IniStripComment, CutsCommentsAndBlanks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"; all comment", ""}, {"[S] ; note", "[S]"}, {"  key = v  ", "key = v"},
        {"  ;[S]", ""},        {"a;b;c", "a"},        {"", ""},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(CIniManager::StripComment(line), expected) << line;
    }
}

TEST_F(IniTest, GetSectionEntriesRereadsValues) {
    // The section is matched without regard to case and read up to the next header; comments and
    // lines without an equals sign are skipped.
    WriteRaw(
        "[Other]\r\nX=1\r\n[Gamblers]\r\nFred=\r\n; Comment=1\r\nno equals sign\r\n"
        "Ann = \"2\" \r\nfred=ignored\r\n[Next]\r\nY=2\r\n");
    Entries entries;
    // fred is listed as a key of its own, yet each value is looked up again by key without regard
    // to case, so fred gets Fred's empty value, and an empty value is reported as True. Ann's
    // quotes and blanks are removed as GetSetting does.
    EXPECT_EQ(ini_.GetSectionEntries("gamblers", entries), 3);
    EXPECT_EQ(entries, (Entries{{"Fred", "True"}, {"Ann", "2"}, {"fred", "True"}}));
    // A missing section still clears entries left from the previous call.
    EXPECT_EQ(ini_.GetSectionEntries("Missing", entries), 0);
    EXPECT_TRUE(entries.empty());
}

TEST_F(IniTest, GetSectionEntriesStopsAtTheSectionTextLimit) {
    // Each entry "Knnnn=vvvvvvvvvv" is 16 characters plus its NUL: 481 whole entries and the
    // final NUL fit in 8,192 characters.
    Entries written;
    // Keys run from K1000 to K1599, so every key has five characters and every entry has the same
    // length.
    for (int i = 0; i < 600; ++i) {
        std::string key = "K";  // built in steps: GCC 12 at -O3 warns falsely of overlap
        key += std::to_string(1000 + i);
        written.emplace_back(key, std::string(10, 'v'));
    }
    ini_.SaveSettings("S", written);
    Entries entries;
    // Only whole entries count: a 482nd entry would end at 8,194 characters before the final NUL.
    EXPECT_EQ(ini_.GetSectionEntries("S", entries), 481);
    ASSERT_EQ(entries.size(), 481u);
    // The entries kept are the first ones in file order.
    EXPECT_EQ(entries.back(), written[480]);
}

TEST_F(IniTest, NewKeyGoesAfterTheLastEntryOfItsSection) {
    // The new key goes right after X=1, ahead of the blank line and the comment that belong before
    // [B], and the header keeps its own spelling.
    WriteRaw("[A]\r\nX=1\r\n\r\n; about B\r\n[B]\r\nY=2\r\n");
    ini_.SaveSetting("a", "Z", "3");
    EXPECT_EQ(ReadRaw(), "[A]\r\nX=1\r\nZ=3\r\n\r\n; about B\r\n[B]\r\nY=2\r\n");
    EXPECT_EQ(ini_.GetSetting("A", "Z"), "3");

    // In an empty section the key goes directly under the header, still before the blank line.
    WriteRaw("[Empty]\r\n\r\n[B]\r\n");
    ini_.SaveSetting("Empty", "K", "v");
    EXPECT_EQ(ReadRaw(), "[Empty]\r\nK=v\r\n\r\n[B]\r\n");
}

TEST_F(IniTest, ExistingKeyIsReplacedInPlaceInTheFirstSection) {
    // Only the first line that matches in the first matching section changes: its leading blanks
    // and spelling up to the equals sign stay, and the text after it is replaced, giving "  Key
    // =new". KEY and the second [S] are left as they were.
    WriteRaw("[S]\r\n  Key = old\r\nKEY=second\r\nT=1\r\n[S]\r\nKey=other\r\n");
    ini_.SaveSetting("s", "key", "new");
    EXPECT_EQ(ReadRaw(), "[S]\r\n  Key =new\r\nKEY=second\r\nT=1\r\n[S]\r\nKey=other\r\n");
}

TEST_F(IniTest, MissingFileIsCreatedWithTheNewSection) {
    // A missing file is created, and a section it lacks is appended at the end.
    ini_.SaveSetting("Options", "NumDecks", 6);
    EXPECT_EQ(ReadRaw(), "[Options]\r\nNumDecks=6\r\n");
    ini_.SaveSetting("House Rules", "HitSoft17", "1");
    EXPECT_EQ(ReadRaw(), "[Options]\r\nNumDecks=6\r\n[House Rules]\r\nHitSoft17=1\r\n");
    // No temporary file is left beside the data file.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Test.DAT"});
}

// Saving the values a file already holds writes nothing: with every write failing, as on a
// full disk, such a save still succeeds and leaves the file as it was, and a real change fails.
TEST_F(IniTest, SavingUnchangedValuesWritesNothing) {
    WriteRaw("[S]\nA=1\nB=two\n");
    const test::FileSizeLimit full(0);
    ASSERT_TRUE(full.Active());
    EXPECT_NO_THROW(ini_.SaveSettings("S", {{"A", "1"}, {"B", "two"}}));
    // Names match without regard to case, and the int 1 becomes the text 1 already stored, so this
    // is no change either.
    EXPECT_NO_THROW(ini_.SaveSetting("s", "a", 1));
    EXPECT_EQ(ReadRaw(), "[S]\nA=1\nB=two\n");
    EXPECT_THROW(ini_.SaveSetting("S", "A", 2), DravikError);
    // A key that is not yet in the file is a change too and has to be written.
    EXPECT_THROW(ini_.SaveSetting("S", "C", "1"), DravikError);
    EXPECT_EQ(ReadRaw(), "[S]\nA=1\nB=two\n");
}

TEST_F(IniTest, SaveSettingsWritesManyKeysInOrder) {
    // Existing keys are updated where they stand, so Wins stays first; new keys follow the
    // section's last entry in the order given.
    WriteRaw("[Stats]\r\nWins=1\r\nLosses=2\r\n[Other]\r\nX=1\r\n");
    ini_.SaveSettings("Stats", {{"Losses", "5"}, {"Pushes", "3"}, {"Wins", "9"}, {"Hands", "17"}});
    EXPECT_EQ(ReadRaw(),
              "[Stats]\r\nWins=9\r\nLosses=5\r\nPushes=3\r\nHands=17\r\n[Other]\r\nX=1\r\n");
    // A missing section is appended at the end with its keys.
    ini_.SaveSettings("New", {{"A", "1"}, {"B", "2"}});
    EXPECT_EQ(ini_.ListSections(), (std::vector<std::string>{"Stats", "Other", "New"}));
    EXPECT_EQ(ini_.GetSetting("New", "B"), "2");
}

TEST_F(IniTest, LineBreaksInNamesAndValuesCannotAddLines) {
    // Each CR and each LF in a section, key or value becomes a blank, so CR LF gives two blanks
    // and no new header or entry line can appear.
    ini_.SaveSetting("S", "K", "a\r\n[Evil]\r\nX=1");
    ini_.SaveSetting("S", "Bad\nKey", "v");
    ini_.SaveSetting("Two\r\nLines", "K", "v");
    EXPECT_EQ(ini_.ListSections(), (std::vector<std::string>{"S", "Two  Lines"}));
    EXPECT_EQ(ini_.GetSetting("S", "K"), "a  [Evil]  X=1");
    EXPECT_EQ(ini_.GetSetting("S", "Bad Key"), "v");
    EXPECT_EQ(ini_.GetSetting("Evil", "X"), "");
}

TEST_F(IniTest, UntouchedLinesAreWrittenBackAsTheyWere) {
    // Untouched lines must come back byte for byte, NUL bytes, a lone CR, binary junk and a line
    // far longer than the 254-character read limit included; only the line ends become CR LF.
    const std::string junk = "\xff\xfe\x01\0\x7f [S]=\tz"s;
    const std::string longLine(100000, 'L');
    const std::vector<std::string> lines = {
        "; header comment",
        "[S]",
        "garbage without equals",
        junk,
        "  Keep = \"this\" ",
        "Change=old",
        "line with lone \r inside",
        longLine,
        "[T] trailing text",
        "[T]",
        "Y=2",
    };
    std::string file;
    for (const auto& line : lines) {
        file += line + "\n";  // LF ends: written back with CR LF
    }
    WriteRaw(file);

    ini_.SaveSetting("S", "Change", "new");
    // [T] trailing text is no header, so Z=3 goes under the real [T] that follows it.
    ini_.SaveSetting("T", "Z", "3");

    std::vector<std::string> expected = lines;
    expected[5] = "Change=new";
    expected.push_back("Z=3");
    std::string expectedFile;
    for (const auto& line : expected) {
        expectedFile += line + "\r\n";
    }
    EXPECT_EQ(ReadRaw(), expectedFile);
    // The kept line is still read with its quotes and blanks removed.
    EXPECT_EQ(ini_.GetSetting("S", "Keep"), "this");
}

TEST_F(IniTest, DeleteSettingRemovesOnlyItsLine) {
    const std::string file = "[A]\r\nK=1\r\nL=2\r\n[B]\r\nK=3\r\n";
    WriteRaw(file);
    // A missing key or section leaves the file unchanged.
    ini_.DeleteSetting("A", "MISSING");
    ini_.DeleteSetting("C", "K");
    EXPECT_EQ(ReadRaw(), file);
    // Names match without regard to case, and only that one line of section A goes.
    ini_.DeleteSetting("a", "k");
    EXPECT_EQ(ReadRaw(), "[A]\r\nL=2\r\n[B]\r\nK=3\r\n");

    // Deleting from a missing file does not create it.
    ini_.Init(folder_ / "Missing.DAT");
    ini_.DeleteSetting("A", "K");
    ini_.DeleteSection("A");
    EXPECT_FALSE(fs::exists(ini_.Path()));
}

TEST_F(IniTest, DeleteSectionRemovesHeaderAndEntries) {
    WriteRaw("[A]\r\nK=1\r\n[B]\r\nK=2\r\n; note\r\nL=3\r\n[C]\r\nK=4\r\n[b]\r\nK=5\r\n");
    // The first matching section goes with its header, entries and comment lines up to the next
    // header; the later [b] stays and is found afterwards.
    ini_.DeleteSection("b");
    EXPECT_EQ(ReadRaw(), "[A]\r\nK=1\r\n[C]\r\nK=4\r\n[b]\r\nK=5\r\n");
    EXPECT_EQ(ini_.GetSetting("B", "K"), "5");
}

TEST_F(IniTest, WriteIntoMissingFolderThrowsAndCreatesNothing) {
    // The folder is missing, so the save must fail with FileWrite and a one-line message, without
    // creating the folder or leaving a temporary behind.
    const fs::path missing = folder_ / "NoSuchFolder";
    ini_.Init(missing / "Test.DAT");
    try {
        ini_.SaveSetting("S", "K", "v");
        FAIL() << "the write passed off as stored";
    } catch (const DravikError& e) {
        EXPECT_EQ(e.Code(), ErrorNumber::FileWrite);
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(FolderNames().empty());
}

TEST_F(IniTest, WriteOnAFullDiskThrowsAndKeepsTheOldFile) {
    // The file is far larger than the limit set below, so writing its replacement must fail.
    const std::string file = "[S]\r\nK=old\r\nOther=" + std::string(200, 'x') + "\r\n";
    WriteRaw(file);
    {
        const test::FileSizeLimit full(16);
        ASSERT_TRUE(full.Active());
        try {
            ini_.SaveSetting("S", "K", "new");
            ADD_FAILURE() << "the write passed off as stored";
        } catch (const DravikError& e) {
            EXPECT_EQ(e.Code(), ErrorNumber::FileWrite);
        }
        EXPECT_THROW(ini_.DeleteSetting("S", "K"), DravikError);
        EXPECT_THROW(ini_.SaveSettings("New", {{"A", "1"}, {"B", "2"}}), DravikError);
    }
    // Every failed save or delete left the old file intact.
    EXPECT_EQ(ReadRaw(), file);
    // Nothing half-written is left beside it.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Test.DAT"});
}

TEST_F(IniTest, ReadOnlyFileIsNotReplaced) {
    const std::string file = "[S]\r\nK=old\r\n";
    WriteRaw(file);
    // With write permission gone, saving and deleting both throw and the content stays.
    fs::permissions(ini_.Path(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_THROW(ini_.SaveSetting("S", "K", "new"), DravikError);
    EXPECT_THROW(ini_.DeleteSetting("S", "K"), DravikError);
    EXPECT_EQ(ReadRaw(), file);
}

// 251 letters plus the four characters of .HRL make 255 characters.
TEST_F(IniTest, TheLongestFileNameCanBeSaved) {
    // The file system's limit for one name: the temporary file beside it must not need more.
    const std::string name = std::string(251, 'L') + ".HRL";
    ini_.Init(folder_ / name);
    ini_.SaveSetting("House Rules", "HitSoft17", "1");
    EXPECT_EQ(ini_.GetSetting("House Rules", "HitSoft17"), "1");
    // Only the data file is left in the folder after the save.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{name});
}

TEST_F(IniTest, StaleTemporariesOfOurNamingAndNothingElseAreRemoved) {
    // Matching names start with .dvktmp- followed by text, a hyphen and digits, or are a dot, a
    // file name, .tmp, digits, a hyphen and digits. A missing leading dot, missing digits on
    // either side of the hyphen, or a bare prefix makes a name foreign, and foreign names are left
    // alone.
    const std::vector<std::string> ours = {".dvktmp-1f2e-0", ".dvktmp-3a-17",
                                           ".Vegas.HRL.tmp4242-7", ".DVK.DAT.tmp1-0"};
    const std::vector<std::string> others = {"Vegas.HRL", ".hidden",    "x.tmp12-3",
                                             ".dvktmp-",  ".Notes.tmp", ".a.tmp12-",
                                             ".a.tmp-3",  ".a.tmpx-1",  "Joe.GAM"};
    for (const auto& name : ours) {
        EXPECT_TRUE(IsStoreTemporaryName(name)) << name;
        std::ofstream(folder_ / name) << "partial";
    }
    for (const auto& name : others) {
        EXPECT_FALSE(IsStoreTemporaryName(name)) << name;
        std::ofstream(folder_ / name) << "kept";
    }
    fs::create_directory(folder_ / ".dvktmp-dir-0");  // only files are removed
    // The count is of the files removed; a missing folder gives 0 rather than an error.
    EXPECT_EQ(RemoveStaleTemporaries(folder_), 4);
    auto left = FolderNames();
    std::sort(left.begin(), left.end());
    auto expected = others;
    expected.push_back(".dvktmp-dir-0");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(RemoveStaleTemporaries(folder_ / "Missing"), 0);
}

TEST_F(IniTest, PermissionsOfAReplacedFileAreKept) {
    // Saving replaces the file, yet its owner read-write, group read mode must survive the
    // replacement.
    WriteRaw("[S]\r\n");
    fs::permissions(ini_.Path(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ini_.SaveSetting("S", "K", "v");
    EXPECT_EQ(fs::status(ini_.Path()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniTest, ALinkLeadingOutsideIsNeitherReadNorWritten) {
    // The store is confined to `inside`; the link in it points to a file beside that folder.
    const fs::path inside = folder_ / "Program";
    fs::create_directories(inside / "Data");
    const fs::path outside = folder_ / "Secret.DAT";
    const std::string secret = "[S]\r\nK=secret\r\n";
    std::ofstream(outside, std::ios::binary) << secret;
    fs::create_symlink(outside, inside / "Data" / "Evil.DAT");

    // The link's target lies outside inside, so reads treat it as missing, ListSections throws,
    // and every write is refused.
    const CIniManager confined(inside / "Data" / "Evil.DAT", inside);
    EXPECT_EQ(confined.GetSetting("S", "K"), "");
    std::vector<std::pair<std::string, std::string>> entries;
    EXPECT_EQ(confined.GetSectionEntries("S", entries), 0);
    EXPECT_THROW(confined.ListSections(), DravikError);
    // The copy keeps the confinement: its save throws Unsafe as well.
    CIniManager writer = confined;
    try {
        writer.SaveSetting("S", "K", "overwritten");
        ADD_FAILURE() << "the link was written through";
    } catch (const DravikError& e) {
        EXPECT_EQ(e.Code(), ErrorNumber::Unsafe);
    }
    EXPECT_THROW(writer.DeleteSetting("S", "K"), DravikError);
    EXPECT_THROW(ReplaceFileContents(inside / "Data" / "Evil.DAT", "x", inside), DravikError);
    EXPECT_THROW(ReadFileContents(inside / "Data" / "Evil.DAT", inside), DravikError);
    // The file outside is unchanged, and the link itself was not replaced.
    EXPECT_EQ(ReadRawFile(outside), secret);
    EXPECT_TRUE(fs::is_symlink(inside / "Data" / "Evil.DAT"));

    // Without a folder given, the store keeps to the bound file's own folder.
    const CIniManager unconfined(inside / "Data" / "Evil.DAT");
    EXPECT_EQ(unconfined.GetSetting("S", "K"), "");

    // A link that stays inside is followed both ways.
    const fs::path shared = inside / "Shared.DAT";
    std::ofstream(shared, std::ios::binary) << "[S]\r\nK=shared\r\n";
    fs::create_symlink(shared, inside / "Data" / "Link.DAT");
    CIniManager linked(inside / "Data" / "Link.DAT", inside);
    EXPECT_EQ(linked.GetSetting("S", "K"), "shared");
    // Saving through a link that stays inside changes the linked file, and the link stays a link.
    linked.SaveSetting("S", "K", "changed");
    EXPECT_TRUE(fs::is_symlink(inside / "Data" / "Link.DAT"));
    EXPECT_EQ(CIniManager(shared).GetSetting("S", "K"), "changed");
}

TEST_F(IniTest, WriteThroughALinkReplacesTheLinkedFile) {
    // No folder is given, so the store keeps to folder_, and Real.DAT lies in that same folder.
    const fs::path real = folder_ / "Real.DAT";
    std::ofstream(real, std::ios::binary) << "[S]\r\n";
    fs::create_symlink(real, ini_.Path());
    ini_.SaveSetting("S", "K", "v");
    EXPECT_TRUE(fs::is_symlink(ini_.Path()));
    EXPECT_EQ(CIniManager(real).GetSetting("S", "K"), "v");
}

// What a data file's name may stand for that is no data file, made in the test's own folder;
// false when this machine cannot make it (a device node needs the administrator).
struct UnfitCase {
    // Also used as the stem of the file name the case is made under.
    const char* what;
    std::function<bool(const fs::path&)> make;
    const char* why;  // in the description of the refusal
};

// Each case is built at a fresh path in the test's folder, so the two tests that use these cases
// do not depend on one another.
std::vector<UnfitCase> UnfitCases() {
    return {
        {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, "directory"},
        {"a pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
         "not a regular file"},
        // The numbers of the null device, in a private node.
        {"a device node",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "not a regular file"},
        {"a file larger than 1 MB",
         [](const fs::path& p) {
             // Valid text first, then resize_file pads with zero bytes to one byte past
             // MaxFileSize.
             std::ofstream(p, std::ios::binary) << "[S]\r\nK=v\r\n";
             fs::resize_file(p, CIniManager::MaxFileSize + 1);
             return true;
         },
         "larger than 1 MB"},
    };
}

TEST_F(IniTest, WhatIsNoDataFileReadsAsMissingIsNeverReplacedAndSaysWhy) {
    for (const UnfitCase& c : UnfitCases()) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder_ / (std::string(c.what) + ".DAT");
        // A case this machine cannot make is reported and skipped instead of failing the test.
        if (!c.make(path)) {
            std::printf("%s cannot be made here: not tried\n", c.what);
            continue;
        }
        // The type is taken without following links, to check afterwards that nothing was put in
        // its place.
        const auto type = fs::symlink_status(path).type();
        CIniManager ini(path);
        EXPECT_EQ(ini.GetSetting("S", "K", "default"), "default");
        // GetSettings gives one empty string for each key asked for.
        EXPECT_EQ(ini.GetSettings("S", {"K"}), std::vector<std::string>{""});
        for (const auto& attempt : std::vector<std::function<void()>>{
                 [&] { ini.ListSections(); },
                 [&] { ReadFileContents(path); },
                 [&] { ini.SaveSetting("S", "K", "w"); },
                 [&] { ini.DeleteSetting("S", "K"); },
             }) {
            try {
                attempt();
                ADD_FAILURE() << "taken as a data file";
            } catch (const DravikError& e) {
                EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            }
        }
        // The path is still the same kind of thing, and the large file was neither replaced nor
        // cut.
        EXPECT_EQ(fs::symlink_status(path).type(), type);
        if (type == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(path), CIniManager::MaxFileSize + 1);
        }
    }
    // A file of just the largest size is a data file.
    WriteRaw("[S]\r\nK=v\r\n");
    fs::resize_file(ini_.Path(), CIniManager::MaxFileSize);
    EXPECT_EQ(ini_.GetSetting("S", "K"), "v");
}

TEST_F(IniTest, TheSharedWriterLeavesWhatIsNoRegularFileAlone) {
    for (const UnfitCase& c : UnfitCases()) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder_ / (std::string(c.what) + ".DAT");
        if (!c.make(path)) {
            continue;
        }
        const auto type = fs::symlink_status(path).type();
        if (type == fs::file_type::regular) {
            // This test is only about things that are not regular files.
            continue;  // a large file is replaced whole like any other
        }
        try {
            ReplaceFileContents(path, "[S]\r\n");
            ADD_FAILURE() << "replaced";
        } catch (const DravikError& e) {
            // ReplaceFileContents refuses a folder, pipe or device node with FileWrite and leaves
            // it as it was.
            EXPECT_EQ(e.Code(), ErrorNumber::FileWrite);
        }
        EXPECT_EQ(fs::symlink_status(path).type(), type);
    }
    // Nothing was left behind beside them.
    for (const auto& name : FolderNames()) {
        EXPECT_FALSE(IsStoreTemporaryName(name)) << name;
    }
}

TEST_F(IniTest, ASettledFileIsReadOnceAndEveryChangeIsSeen) {
    WriteRaw("[S]\r\nA=1\r\nB=2\r\n");
    // File times move in ticks: only a file last changed a little while ago is known by them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The reads, the section check, the entry listing and the save of an unchanged value are all
    // served by a single disk read.
    EXPECT_EQ(ini_.GetSetting("S", "A"), "1");
    EXPECT_EQ(ini_.GetSetting("S", "B"), "2");
    EXPECT_TRUE(ini_.SectExist("S"));
    std::vector<std::pair<std::string, std::string>> entries;
    EXPECT_EQ(ini_.GetSectionEntries("S", entries), 2);
    ini_.SaveSetting("S", "A", "1");  // unchanged: nothing to write
    EXPECT_EQ(ini_.DiskReads(), 1u);

    // Changed in place to the same size, at once after the reading and again at once.
    WriteRaw("[S]\r\nA=3\r\nB=2\r\n");
    EXPECT_EQ(ini_.GetSetting("S", "A"), "3");
    WriteRaw("[S]\r\nA=4\r\nB=2\r\n");
    EXPECT_EQ(ini_.GetSetting("S", "A"), "4");
    // Replaced by another store, then by this one.
    CIniManager(ini_.Path()).SaveSetting("S", "A", "5");
    EXPECT_EQ(ini_.GetSetting("S", "A"), "5");
    ini_.SaveSetting("S", "B", "6");
    EXPECT_EQ(ini_.GetSettings("S", {"A", "B"}), (std::vector<std::string>{"5", "6"}));
    // Gone, and bound elsewhere.
    fs::remove(ini_.Path());
    EXPECT_EQ(ini_.GetSetting("S", "A"), "");
    std::ofstream(folder_ / "Other.DAT", std::ios::binary) << "[S]\r\nA=7\r\n";
    // Binding another path makes the manager read that file.
    ini_.Init(folder_ / "Other.DAT");
    EXPECT_EQ(ini_.GetSetting("S", "A"), "7");
}

struct ConvertCase {
    std::string text;
    // expected is not checked when fails is set.
    long long expected;  // ignored when the conversion must fail
    bool fails;
};

// Converted values are widened to long long so Int16, Int32 and Boolean results compare alike; a
// failure must carry the Conversion code and a one-line message that quotes the text.
template <class Convert>
void CheckConversions(const std::vector<ConvertCase>& cases, Convert convert) {
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        if (!c.fails) {
            EXPECT_EQ(static_cast<long long>(convert(c.text)), c.expected);
            continue;
        }
        try {
            convert(c.text);
            ADD_FAILURE() << "converted";
        } catch (const DravikError& e) {
            EXPECT_EQ(e.Code(), ErrorNumber::Conversion);
            const std::string description = e.what();
            EXPECT_EQ(description.find('\n'), std::string::npos);
            EXPECT_NE(description.find("\"" + c.text + "\""), std::string::npos) << description;
        }
    }
}

TEST(ConvertTest, ToInt16) {
    // Blanks around the text, a sign and leading zeros are accepted. Fractions round half to even
    // (2.5 gives 2, 3.5 gives 4) and the range is checked after rounding, so 32767.5 becomes 32768
    // and fails while -32768.5 becomes -32768 and passes. Exponents, inner blanks and words are
    // refused.
    CheckConversions(
        {
            {"0", 0, false},
            {" 12 ", 12, false},
            {"+7", 7, false},
            {"-32768", -32768, false},
            {"32767", 32767, false},
            {"2.5", 2, false},
            {"3.5", 4, false},
            {"-2.5", -2, false},
            {"-3.5", -4, false},
            {"2.51", 3, false},
            {"0.5", 0, false},
            {"1.4999", 1, false},
            {"32767.4", 32767, false},
            {"-32768.5", -32768, false},
            {"5.", 5, false},
            {"007", 7, false},
            {"", 0, true},
            {"  ", 0, true},
            {"abc", 0, true},
            {"1a", 0, true},
            {"32768", 0, true},
            {"-32769", 0, true},
            {"32767.5", 0, true},
            {"1e3", 0, true},
            {"--1", 0, true},
            {"1 2", 0, true},
            {"- 1", 0, true},
            {".", 0, true},
            {"99999999999999999999999", 0, true},
            {"True", 0, true},
        },
        ToInt16);
}

TEST(ConvertTest, ToInt32) {
    // The same rules at the 32-bit bounds: 2147483646.5 rounds to the even 2147483646, while
    // 2147483647.5 rounds past the maximum.
    CheckConversions(
        {
            {"2147483647", 2147483647LL, false},
            {"-2147483648", -2147483648LL, false},
            {"16777215", 16777215, false},
            {"1000000.5", 1000000, false},
            {"2147483648", 0, true},
            {"-2147483649", 0, true},
            {"2147483646.5", 2147483646, false},
            {"2147483647.5", 0, true},
            {"$5", 0, true},
        },
        ToInt32);
}

TEST(ConvertTest, ToBool) {
    // The words True and False in any case, or any number: zero is false and every other value is
    // true, 0.4 and 2 included, unlike GetTrueFalseSetting, which reads 2 as false.
    CheckConversions(
        {
            {"True", 1, false},
            {"false", 0, false},
            {" TRUE ", 1, false},
            {"0", 0, false},
            {"-1", 1, false},
            {"2", 1, false},
            {"0.0", 0, false},
            {"0.4", 1, false},
            {"", 0, true},
            {"yes", 0, true},
            {"1x", 0, true},
            {"Tru", 0, true},
        },
        ToBool);
}

}  // namespace
}  // namespace dravik
