/*
 * Tests PlaySets and PutPlaySetInForce. PlaySets lists data files of each kind, saves and opens
 * .SET files naming a house rules, game options, counting system and strategy file, and stores the
 * chosen entries in the master DVK.DAT. PutPlaySetInForce reloads every setting from the files
 * then named. The fixture writes sample data files into a TestGame's Data folder and connects a
 * music port that counts stops. File dialogs are answered by ScriptedChooser, message boxes are
 * read from the event log as "box " lines, and errors from the presenter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/DravikError.h"
#include "config/PlaySets.h"
#include "config/ScriptedChooser.h"
#include "config/StartUp.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"
#include "training/StrategyTables.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::KeysInOrder;
using test::ReadText;
using test::ScriptedChooser;
using test::TestGame;
using test::WriteText;

// Only Stop is counted; the other port calls do nothing, which is enough to see that options with
// Music=0 halt playback.
class Music : public MusicPlayer {
  public:
    void Start(const std::string&) override {}
    void Pause() override {}
    void Resume() override {}
    void Stop() override { ++Stops; }
    int Stops = 0;
};

// Builds the four-part choice map; an empty name stands for the "None" entry, which saving stores
// as a bare "\DATA\.DVC"-style path.
PlaySetChoices Choose(const char* rules, const char* options, const char* counting,
                      const char* strategy) {
    PlaySetChoices c;
    c[PlaySetPart::HouseRules] = rules;
    c[PlaySetPart::GameOptions] = options;
    c[PlaySetPart::CountingSystem] = counting;
    c[PlaySetPart::Strategy] = strategy;
    return c;
}

class PlaySetsTest : public ::testing::Test {
  protected:
    // Each kind gets one data file and the strategy kind two, so list sorting can be checked. Six
    // Deck.OPT sets Music=0, so putting it in force can be seen stopping the music port.
    PlaySetsTest() {
        WriteText(Data("Vegas Strip.HRL"), "[House Rules]\r\nHitSoft17=1\r\nSidebet=3\r\n");
        WriteText(Data("Six Deck.OPT"), "[Options]\r\nNumDecks=6\r\nMusic=0\r\nTableMin=25\r\n");
        WriteText(Data("Hi-Lo.DVC"), "[System]\r\n2=1\r\n");
        WriteText(Data("Single Deck.DVS"), "[Hard]\r\n1=H\r\n");
        WriteText(Data("basic.DVS"), "[Hard]\r\n");
        Ports ports;
        ports.Music = &music;
        t.game.Connect(ports);
    }
    // Files live in the Data folder of the test's program folder, where the master file DVK.DAT
    // also sits.
    fs::path Data(const std::string& name) const { return t.folder.Path() / "Data" / name; }
    fs::path Master() const { return Data("DVK.DAT"); }
    std::string MasterKey(const std::string& key) const {
        return t.game.Settings().MasterIni().GetSetting("Options", key);
    }
    // Message boxes are logged as lines starting with "box ".
    std::vector<std::string> Boxes() const { return t.log.Matching("box "); }

    TestGame t;
    Music music;
    // OK as the table window takes it: the choices stored by the play sets a newly opened
    // dialog works on, then every setting loaded again.
    std::optional<LoadedSettings> Apply(const PlaySetChoices& choices) {
        PlaySets opened(t.game, t.game.Settings().PlaySetsInForce());
        // A refused store returns here, so PutPlaySetInForce never runs and no setting is
        // reloaded; the deleted-file test relies on this.
        if (!opened.StoreChoices(choices))
            return std::nullopt;
        return PutPlaySetInForce(t.game);
    }

    // The fixture's own dialog model, built from the play sets in force when the fixture is
    // constructed.
    PlaySets sets{t.game, t.game.Settings().PlaySetsInForce()};
    ScriptedChooser chooser;
};

// The extension matches in any letter case (apex.hrl is listed), while a file with an empty stem
// (.HRL) and other extensions are left out. Sorting ignores case: in byte order "Vegas Strip" and
// "Single Deck" would come first.
TEST_F(PlaySetsTest, ListsHoldNoneAndTheDataFilesOfTheirKindSorted) {
    WriteText(Data(".HRL"), "");
    WriteText(Data("apex.hrl"), "");
    WriteText(Data("notes.txt"), "");
    EXPECT_EQ(sets.LoadList("*.HRL"), (std::vector<std::string>{"None", "apex", "Vegas Strip"}));
    EXPECT_EQ(sets.LoadList("*.DVS"), (std::vector<std::string>{"None", "basic", "Single Deck"}));
    EXPECT_EQ(sets.LoadList("*.SET"), (std::vector<std::string>{"None"}));
    const std::vector<std::string> list = {"None", "Single Deck"};
    // ListEntry matches without regard to case and returns the list's own spelling; an unknown or
    // empty name falls back to "None".
    EXPECT_EQ(PlaySets::ListEntry(list, "SINGLE DECK"), "Single Deck");
    EXPECT_EQ(PlaySets::ListEntry(list, "Gone"), "None");
    EXPECT_EQ(PlaySets::ListEntry(list, ""), "None");
}

TEST_F(PlaySetsTest, ASavedPlaySetOpensAsItWasWithNoneEntries) {
    const PlaySetChoices chosen = Choose("Vegas Strip", "Six Deck", "", "Single Deck");
    // Each dialog takes the next prepared answer, and the request is recorded so its title and
    // filter can be checked.
    chooser.Answers = {Data("Strip Six.SET").string()};
    ASSERT_TRUE(sets.SavePlaySet(chooser, chosen));
    EXPECT_EQ(chooser.Requests[0].DialogTitle, "Save Play Set");
    EXPECT_EQ(chooser.Requests[0].Filter, "*.SET");
    // The keys are written in the order Strategy, CountingSystem, HouseRules, GameOptions, not in
    // the order of the choice parts.
    EXPECT_EQ(
        KeysInOrder(Data("Strip Six.SET")),
        (std::vector<std::string>{"Strategy", "CountingSystem", "HouseRules", "GameOptions"}));
    const CIniManager file = t.game.DataFile(Data("Strip Six.SET"));
    EXPECT_EQ(file.GetSetting("Play Set", "Strategy"), "\\DATA\\Single Deck.DVS");
    EXPECT_EQ(file.GetSetting("Play Set", "CountingSystem"), "\\DATA\\.DVC");
    EXPECT_EQ(file.GetSetting("Play Set", "HouseRules"), "\\DATA\\Vegas Strip.HRL");
    // Saving also records the new file as the master's play set, though no setting in force
    // changes.
    EXPECT_EQ(MasterKey("PlaySet"), "\\DATA\\Strip Six.SET");
    EXPECT_EQ(sets.NameLabel(), "Name: Strip Six");
    // Saving changes no setting in force.
    EXPECT_EQ(t.game.Settings().HouseRules(), "");
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 0);

    // Opened again later, the "None" entry is no missing file.
    sets.SetFile({});
    PlaySetChoices shown;
    chooser.Answers = {Data("Strip Six.SET").string()};
    ASSERT_TRUE(sets.OpenPlaySet(chooser, shown));
    EXPECT_EQ(shown, chosen);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(MasterKey("PlaySet"), "\\Data\\Strip Six.set");
    EXPECT_EQ(sets.File(), Data("Strip Six.SET").string());
    // A PlaySets built straight from the file in force yields the same choices, so the values come
    // from the file and not from the earlier dialog.
    EXPECT_EQ(PlaySets(t.game, PlaySetInForce{sets.File(), false, false}).LoadValues(), chosen);
}

TEST_F(PlaySetsTest, APlaySetNamingAMissingOrUnsafeFileIsReportedAndChangesNothing) {
    // Gone.DVS does not exist, the HouseRules path climbs out of the data folder, and GameOptions
    // names the options file in other letter case.
    WriteText(Data("Broken.SET"),
              "[Play Set]\r\nStrategy=\\DATA\\Gone.DVS\r\nCountingSystem=\\DATA\\Hi-Lo.DVC\r\n"
              "HouseRules=\\DATA\\..\\..\\outside.HRL\r\nGameOptions=\\DATA\\six deck.opt\r\n");
    const PlaySetChoices before = Choose("", "", "", "basic");
    PlaySetChoices shown = before;
    const std::string masterBefore = ReadText(Master());
    chooser.Answers = {Data("Broken.SET").string()};
    // A failed open leaves the shown choices, the current file and the master file as they were.
    // Each bad part gets its own box, with house rules reported before the strategy.
    EXPECT_FALSE(sets.OpenPlaySet(chooser, shown));
    EXPECT_EQ(shown, before);
    EXPECT_EQ(sets.File(), "");
    EXPECT_EQ(ReadText(Master()), masterBefore);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[0].find("Attention|"), std::string::npos);
    EXPECT_NE(Boxes()[0].find("outside.HRL"), std::string::npos);
    EXPECT_NE(Boxes()[0].find("Please select another set of House Rules."), std::string::npos);
    EXPECT_NE(Boxes()[1].find("Gone no longer exists.\r\nPlease select another Basic Strategy."),
              std::string::npos);
    // Bad entries are shown as boxes and are not reported as errors.
    EXPECT_TRUE(t.presenter.Errors.empty());

    // Cancelling the file dialog keeps the current play set too.
    sets.SetFile(Data("Broken.SET").string());
    // The chooser has no answers left, so it returns an empty path, as a cancelled dialog does.
    EXPECT_FALSE(sets.OpenPlaySet(chooser, shown));
    EXPECT_EQ(sets.File(), Data("Broken.SET").string());

    // As the current play set its good parts show, the rest as "None" (letter case ignored).
    t.log.Clear();
    // Loading the same file as the current set shows only the two bad parts as "None" and raises
    // both boxes again.
    EXPECT_EQ(sets.LoadValues(), Choose("", "Six Deck", "Hi-Lo", ""));
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(PlaySetsTest, OkPutsAllFourChoicesInForceTogether) {
    const auto loaded = Apply(Choose("Vegas Strip", "Six Deck", "Hi-Lo", "Single Deck"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(MasterKey("HouseRules"), "\\DATA\\Vegas Strip.HRL");
    EXPECT_EQ(MasterKey("GameOptions"), "\\DATA\\Six Deck.OPT");
    EXPECT_EQ(MasterKey("CountingSystem"), "\\DATA\\Hi-Lo.DVC");
    EXPECT_EQ(MasterKey("BasicStrategy"), "\\DATA\\Single Deck.DVS");
    // Choosing a strategy and a counting system turns both training and counting mode on.
    EXPECT_EQ(MasterKey("TrainingMode"), "True");
    EXPECT_EQ(MasterKey("CountingMode"), "True");
    // Reloaded from the files now named.
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 1);
    EXPECT_EQ(t.game.Settings().Rules().Sidebet, 3);
    EXPECT_EQ(t.game.Settings().Options().NumDecks, 6);
    EXPECT_EQ(t.game.Settings().Options().TableMin, 25);
    EXPECT_EQ(t.game.Settings().BasicStrategy(), Data("Single Deck.DVS").string());
    EXPECT_EQ(t.game.Strategy().HardTable()[1], "H") << "the strategy's tables are loaded";
    EXPECT_EQ(t.game.Settings().CountingSystem(), Data("Hi-Lo.DVC").string());
    EXPECT_EQ(t.game.Shoe().CountTags()[2], 1) << "the counting system is in use";
    EXPECT_TRUE(t.game.Settings().Master().TrainingMode && t.game.Settings().Master().CountingMode);
    EXPECT_EQ(loaded->TrainingCaption, "Basic/Counting");
    // The new options have no music: what played stops.
    EXPECT_EQ(music.Stops, 1);

    // "None" turns a trainer off and leaves rules and options to the master file.
    t.game.Settings().MasterIni().SaveSetting("House Rules", "HitSoft17", 0);
    ASSERT_TRUE(Apply(Choose("", "", "Hi-Lo", "")).has_value());
    // A "None" strategy is stored as a bare "\DATA\.DVS".
    EXPECT_EQ(MasterKey("BasicStrategy"), "\\DATA\\.DVS");
    EXPECT_EQ(MasterKey("TrainingMode"), "True");  // as it was
    EXPECT_EQ(MasterKey("HouseRules"), "");
    // Training goes off in force even though the TrainingMode key keeps its text.
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
    EXPECT_TRUE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(t.game.Settings().HouseRules(), "");
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 0);
    EXPECT_EQ(t.game.Settings().Options().NumDecks, 1);
}

TEST_F(PlaySetsTest, OkWithAFileDeletedMeanwhileSaysSoAndChangesNothing) {
    // The counting file vanishes after the dialog could have listed it.
    fs::remove(Data("Hi-Lo.DVC"));
    const std::string masterBefore = ReadText(Master());
    // Vegas Strip is a good file, but the whole store is refused, so HitSoft17 stays 0 and
    // counting stays off.
    EXPECT_FALSE(Apply(Choose("Vegas Strip", "", "Hi-Lo", "")).has_value());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("Hi-Lo no longer exists.\r\nPlease select another Counting System."),
              std::string::npos);
    EXPECT_EQ(ReadText(Master()), masterBefore);
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 0);
    EXPECT_EQ(t.game.Settings().CountingSystem(), "");
    EXPECT_FALSE(t.game.Settings().Master().CountingMode);
}

TEST_F(PlaySetsTest, APlaySetThatCannotBeWrittenIsReportedAndTheOldFileStaysWhole) {
    WriteText(Data("Old.SET"), "[Play Set]\r\nStrategy=\\DATA\\basic.DVS\r\n");
    const std::string before = ReadText(Data("Old.SET"));
    chooser.Answers = {Data("Old.SET").string()};
    {
        // The save must fail inside this block. The limit ends at the closing brace, so the reads
        // after it run without it.
        const FileSizeLimit full(16);
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(sets.SavePlaySet(chooser, Choose("Vegas Strip", "Six Deck", "Hi-Lo", "")));
    }
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    // The failure is reported under the dialog's save context with the FileWrite number.
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmPlaySets.SaveValues");
    EXPECT_EQ(t.presenter.Errors[0].Number, static_cast<int>(ErrorNumber::FileWrite));
    // The failed save leaves the old file's bytes unchanged, and neither the current file nor the
    // master key names the unsaved set.
    EXPECT_EQ(ReadText(Data("Old.SET")), before);
    EXPECT_EQ(sets.File(), "");
    EXPECT_EQ(MasterKey("PlaySet"), "");
}

// The play sets that come with the program name only files that come with it, and put their
// rules and options in force.
TEST(ShippedPlaySets, EachOpensWholeAndPutsItsFilesInForce) {
    TestGame t;
    // Every shipped data file is copied into the fresh game's data folder, so the play sets
    // resolve against them alone.
    for (const auto& entry : fs::directory_iterator(DRAVIK_SHIPPED_DATA))
        fs::copy_file(entry.path(), t.game.DataFolder() / entry.path().filename());
    struct Expected {
        const char* File;
        PlaySetChoices Choices;
        int Decks;
        int HitSoft17;
        bool Counting;
    };
    const Expected sets[] = {
        {"Single Deck Training.SET",
         Choose("Single Deck S17 DAS", "Single Deck Training", "", "Single Deck"), 1, 0, false},
        {"Six Deck Counting.SET",
         Choose("Six Deck H17 DAS LS", "Six Deck Counting", "Hi-Lo", "Six Deck H17 DAS LS"), 6, 1,
         true},
    };
    for (const Expected& e : sets) {
        SCOPED_TRACE(e.File);
        // A new PlaySets is built for each set from what is in force, so the second set opens over
        // the settings the first left.
        PlaySets playSets(t.game, t.game.Settings().PlaySetsInForce());
        ScriptedChooser chooser;
        chooser.Answers = {(t.game.DataFolder() / e.File).string()};
        PlaySetChoices shown;
        ASSERT_TRUE(playSets.OpenPlaySet(chooser, shown));
        EXPECT_EQ(shown, e.Choices);
        // Storing and then putting in force is what OK does in the dialog.
        ASSERT_TRUE(playSets.StoreChoices(shown));
        PutPlaySetInForce(t.game);
        EXPECT_EQ(t.game.Settings().Options().NumDecks, e.Decks);
        EXPECT_EQ(t.game.Settings().Rules().HitSoft17, e.HitSoft17);
        EXPECT_EQ(t.game.Settings().Master().CountingMode, e.Counting);
        EXPECT_TRUE(t.game.Settings().Master().TrainingMode);
        EXPECT_EQ(fs::path(t.game.Settings().BasicStrategy()).filename().string(),
                  e.Choices[PlaySetPart::Strategy] + ".DVS");
        // The tables in force equal those read directly from the strategy file the set names.
        EXPECT_EQ(t.game.Strategy().HardTable(),
                  ReadStrategyFile(t.game.Settings().BasicStrategy()).Hard);
    }
    // Across both sets no box was shown and no error reported.
    EXPECT_TRUE(t.log.Matching("box ").empty());
    EXPECT_TRUE(t.presenter.Errors.empty());
}

}  // namespace
}  // namespace dravik
