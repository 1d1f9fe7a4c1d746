/*
 * Tests the Bank dialog's logic against a test game. Player files (*.GAM) sit in the data folder,
 * and the master file (DVK.DAT) lists them under [Gamblers] and names the current one. The caption
 * tests parse raw player files with GetPlayerStats and compare the shown strings, including
 * percentages, currency and locale. The BankTest fixture makes players directly on disk and drives
 * Bank through a scripted player form and the fake presenter's queued answers. Each test builds a
 * Bank, calls Load before anything else, then checks files, master entries, the chosen player and
 * the BankClose result. Several tests cap file size to show that failed writes are reported and
 * leave files whole.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bank/Bank.h"
#include "bank/PlayerFiles.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"
#include "support/SettingsInForce.h"

namespace dravik::test {
namespace {

namespace fs = std::filesystem;

// The file is read in binary mode so CR LF is compared exactly as stored.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Player and master files are written as raw bytes, so a test controls every CR LF and can plant
// damaged content.
void WriteBytes(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every file under a folder, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    // The result is sorted and uses forward slashes, so comparisons do not depend on directory
    // order or platform separators.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// ------------------------------------------------------------------------- statistics captions

struct CaptionCase {
    // Used as the test's display name and as the instantiated test's suffix.
    const char* Name;
    const char* File;  // the player file's text
    // Only the labels listed here are checked. Captions left out of a case are not compared.
    std::map<std::string, std::string> Expected;
    // Cases that leave this default show dollar signs and comma grouping, as in "$1,234,567.00".
    LocaleSymbols Locale = {};
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.Name;
}

class StatsCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

// The map lets cases name captions as strings. at() throws on a label not in this list, so a
// misspelt label fails instead of passing silently.
std::map<std::string, std::string> AsMap(const PlayerStatsCaptions& c) {
    return {{"Name", c.Name},
            {"Hands", c.Hands},
            {"Wins", c.Wins},
            {"Losses", c.Losses},
            {"Pushes", c.Pushes},
            {"Surrenders", c.Surrenders},
            {"BlackJacks", c.BlackJacks},
            {"CurrentBalance", c.CurrentBalance},
            {"CurrentStake", c.CurrentStake},
            {"BalanceHigh", c.BalanceHigh},
            {"BalanceLow", c.BalanceLow},
            {"S7_Wins", c.S7_Wins},
            {"S7_WinsP", c.S7_WinsP},
            {"S7_Losses", c.S7_Losses},
            {"S7_LossesP", c.S7_LossesP},
            {"OU_Wins", c.OU_Wins},
            {"OU_WinsP", c.OU_WinsP},
            {"OU_Losses", c.OU_Losses},
            {"OU_LossesP", c.OU_LossesP}};
}

TEST_P(StatsCaptionTest, ShowsTheFileAsThePanelReadsIt) {
    const CaptionCase& c = GetParam();
    TempProgramFolder folder;
    const fs::path file = folder.Path() / "Data" / "Joe.GAM";
    WriteBytes(file, c.File);
    // The file is parsed through CIniManager, the same reader the panel uses, so damaged bytes go
    // through the real parser.
    const auto shown = AsMap(GetPlayerStats(CIniManager(file), c.Locale));
    for (const auto& [label, text] : c.Expected)
        EXPECT_EQ(shown.at(label), text) << label;
}

// Worked figures: Hands is wins+losses+pushes, so 12+15+3=30 and the stored Hands=99 and the
// blackjack are ignored. Surrenders are not in the sum either: 21/(21+379)=5.25%. 1/32=3.125%
// shows as 3.13%, and OU 1/8=12.5% shows as 13%. Side-bet shares use wins and losses only, so 2/3
// is 67%. Unparsable numbers read as 0, and halves round to even (2.5→2, 3.5→4). Two maximum
// 64-bit counts show Hands capped at that maximum instead of wrapping.
const CaptionCase Captions[] = {
    {"NoHandsPlayed",
     "[Gambler]\r\nName=Joe\r\n",
     {{"Name", "Joe"},
      {"Hands", "0"},
      {"Wins", "0 (0.00%)"},
      {"Losses", "0 (0.00%)"},
      {"Pushes", "0 (0.00%)"},
      {"BlackJacks", "0 (0.00%)"},
      {"Surrenders", "0 (0.00%)"},
      {"CurrentBalance", "$0.00"},
      {"S7_Wins", "$0"},
      {"S7_WinsP", "0%"},
      {"S7_LossesP", "0%"},
      {"OU_WinsP", "0%"},
      {"OU_LossesP", "0%"}}},
    {"TwelveWinsInThirtyHands",
     "[Gambler]\r\nWins=12\r\nLosses=15\r\nPushes=3\r\nHands=99\r\nBlackJacks=1\r\n",
     {{"Hands", "30"},  // the sum is shown, not the stored "Hands"
      {"Wins", "12 (40.00%)"},
      {"Losses", "15 (50.00%)"},
      {"Pushes", "3 (10.00%)"},
      {"BlackJacks", "1 (3.33%)"}}},
    {"ShareBelowTenHasTwoDigits",
     "[Gambler]\r\nWins=21\r\nLosses=379\r\nSurrenders=21\r\n",
     {{"Wins", "21 (5.25%)"}, {"Surrenders", "21 (5.25%)"}, {"Losses", "379 (94.75%)"}}},
    {"HalfHundredthRoundsUp",
     "[Gambler]\r\nWins=1\r\nLosses=31\r\n",
     {{"Wins", "1 (3.13%)"}, {"Losses", "31 (96.88%)"}}},
    {"AllWon", "[Gambler]\r\nWins=3\r\n", {{"Wins", "3 (100.00%)"}, {"Losses", "0 (0.00%)"}}},
    {"SideBetColumns",
     "[Gambler]\r\nS7Wins=2\r\nS7Losses=1\r\nS7_WinAmount=500\r\nS7_LossAmount=5\r\n"
     "OUWins=1\r\nOULosses=7\r\nOU_WinAmount=10\r\nOU_LossAmount=70\r\n",
     {{"S7_Wins", "$500"},
      {"S7_WinsP", "67%"},
      {"S7_Losses", "$5"},
      {"S7_LossesP", "33%"},
      {"OU_Wins", "$10"},
      {"OU_WinsP", "13%"},
      {"OU_Losses", "$70"},
      {"OU_LossesP", "88%"}}},
    {"BankInCurrency",
     "[Gambler]\r\nCurrentBalance=1234567\r\nCurrentStake=100\r\nBalanceHigh=2000\r\n"
     "BalanceLow=-50\r\n",
     {{"CurrentBalance", "$1,234,567.00"},
      {"CurrentStake", "$100.00"},
      {"BalanceHigh", "$2,000.00"},
      {"BalanceLow", "-$50.00"}}},
    {"LocaleOfTheUser",
     "[Gambler]\r\nCurrentBalance=1005\r\nWins=1\r\nLosses=3\r\n",
     {{"CurrentBalance", "\u20ac1.005,00"}, {"Wins", "1 (25,00%)"}},
     LocaleSymbols{",", ".", "\u20ac"}},
    {"DamagedValuesReadAsDefaults",
     "garbage line\r\n[Gambler]\r\nName=Joe\r\nWins=lots\r\nLosses=1e400\r\n"
     "Pushes=99999999999999999999999\r\nCurrentBalance=\r\nCurrentStake=12abc\r\n"
     "BlackJacks=2.5\r\nSurrenders=3.5\r\nS7Wins=-\r\n[Gambler\r\n=\r\n",
     {{"Name", "Joe"},
      {"Hands", "0"},
      {"Wins", "0 (0.00%)"},
      {"Losses", "0 (0.00%)"},
      {"BlackJacks", "2 (0.00%)"},  // halves round to even
      {"Surrenders", "4 (0.00%)"},
      {"CurrentBalance", "$0.00"},
      {"CurrentStake", "$0.00"},
      {"S7_WinsP", "0%"}}},
    {"HugeCountsDoNotOverflow",
     "[Gambler]\r\nWins=9223372036854775807\r\nLosses=9223372036854775807\r\n",
     {{"Hands", "9223372036854775807"}, {"Wins", "9223372036854775807 (100.00%)"}}},
    {"NotAFileAtAll", "\x01\x02\xff\xfe binary", {{"Name", ""}, {"Hands", "0"}}},
};

// Each instance is named after its case's Name, so failures point to the case.
INSTANTIATE_TEST_SUITE_P(Bank, StatsCaptionTest, ::testing::ValuesIn(Captions),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(StatsCaption, ClearedPanelReadsZero) {
    // A cleared panel shows "0" in every caption, without the percentage or currency forms that
    // GetPlayerStats uses, and shows an empty name.
    const auto cleared = AsMap(ClearStats());
    for (const auto& [label, text] : cleared)
        EXPECT_EQ(text, label == "Name" ? "" : "0") << label;
}

// ------------------------------------------------------------------------------- player form

// The player form driven as a person would: each press types into the fields (or leaves them
// as they show) and presses OK; a press of Cancel, or no press left, cancels.
class ScriptedPlayerForm : public GamblerWindow {
  public:
    // Type, when set, replaces the fields before OK is pressed. When empty, the fields are
    // submitted as the last check left them.
    struct Press {
        std::optional<GamblerFields> Type;
        bool Cancel = false;
    };

    explicit ScriptedPlayerForm(Game& game) : game_(game) {}

    // The starting fields come from the form, with a blank name for a new player. Each press runs
    // CheckGambler and carries check.Shown into the next press, so a press that does not type
    // resubmits the corrected values. Messages from every press add up. If the presses run out or
    // a Cancel comes first, OKClicked is false, as when the window is closed.
    void Show(GamblerForm& form) override {
        // A copy is taken before any press, so tests see the values and enabled flags the Bank
        // opened the form with.
        Opened.push_back(form);
        GamblerFields fields{form.EditMode == GamblerMode::NewPlayer ? "" : form.GamblersName,
                             std::to_string(form.Balance), std::to_string(form.Stake)};
        while (!Presses.empty()) {
            const Press press = Presses.front();
            Presses.pop_front();
            if (press.Cancel)
                break;
            if (press.Type)
                fields = *press.Type;
            const GamblerCheck check = CheckGambler(game_, form.EditMode, fields);
            fields = check.Shown;
            Messages.insert(Messages.end(), check.Messages.begin(), check.Messages.end());
            if (check.Accepted) {
                form.GamblersName = check.Name;
                form.Balance = check.Balance;
                form.Stake = check.Stake;
                form.OKClicked = true;
                return;
            }
        }
        form.OKClicked = false;
    }

    void Type(const std::string& name, const std::string& balance, const std::string& stake) {
        Presses.push_back({GamblerFields{name, balance, stake}});
    }
    // This submits whatever the previous check left in the fields, such as values already cut to
    // their limits.
    void PressOkAgain() { Presses.push_back({}); }

    std::deque<Press> Presses;
    std::vector<GamblerForm> Opened;
    std::vector<std::string> Messages;

  private:
    Game& game_;
};

class BankTest : public ::testing::Test {
  protected:
    fs::path Data(const std::string& name) const { return t.game.DataFolder() / name; }
    std::string Master(const std::string& section, const std::string& key) const {
        return t.game.Settings().MasterIni().GetSetting(section, key);
    }
    // The entries come back in the master file's order, so tests can check that new players are
    // appended.
    std::vector<std::string> Listed() const {
        std::vector<std::pair<std::string, std::string>> entries;
        t.game.Settings().MasterIni().GetSectionEntries("Gamblers", entries);
        std::vector<std::string> names;
        for (const auto& entry : entries)
            names.push_back(entry.first);
        return names;
    }
    // A player made the way New makes one, with statistics of his own.
    void AddPlayer(const std::string& name, const std::string& extra = "") {
        // The player is made on disk and in the master file directly, without going through Bank,
        // so each test starts from a known state.
        WriteBytes(Data(name + ".GAM"), "[Gambler]\r\nName=" + name +
                                            "\r\nCurrentBalance=1000\r\nCurrentStake=100\r\n" +
                                            extra);
        t.game.Settings().MasterIni().SaveSetting("Gamblers", name, name);
    }
    // Both the master entry and the money's chosen player are set, so the two agree before the
    // Bank loads.
    void MakeCurrent(const std::string& name) {
        t.game.Settings().MasterIni().SaveSetting("CurrentGambler", "CurrentGambler", name);
        t.game.Money().ChoosePlayer(CIniManager(Data(name + ".GAM")));
    }
    std::string Key(const std::string& player, const char* key) const {
        // A fresh CIniManager reads the file again, so the check sees what is on disk now.
        return CIniManager(Data(player + ".GAM")).GetSetting("Gambler", key);
    }

    TestGame t;
    // This must be declared after t, because members are built in declaration order and the form
    // keeps a reference to t.game.
    ScriptedPlayerForm form{t.game};
};

TEST_F(BankTest, OpeningWithNoPlayersShowsABlankPanelAndOnlyNewActs) {
    Bank bank(t.game, false);
    bank.Load();
    EXPECT_TRUE(bank.Names().empty());
    EXPECT_EQ(bank.Selected(), -1);
    EXPECT_EQ(bank.Stats().Wins, "0");
    // With no player these three calls must do nothing: no form opens, no question is asked, and
    // no file is written, as the next checks show.
    bank.Stakes(form);
    bank.Delete();
    bank.ResetPlayerStats();
    EXPECT_TRUE(form.Opened.empty());
    EXPECT_TRUE(t.presenter.Questions.empty());
    EXPECT_TRUE(FilesUnder(t.game.DataFolder()).empty());

    form.Type("ann lee", "1000", "100");
    bank.New(form);
    ASSERT_EQ(form.Opened.size(), 1u);
    EXPECT_EQ(form.Opened[0].EditMode, GamblerMode::NewPlayer);
    EXPECT_EQ(form.Opened[0].Balance, 1000);
    EXPECT_EQ(form.Opened[0].Stake, 100);
    // The typed name is stored capitalised word by word.
    EXPECT_EQ(bank.Names(), std::vector<std::string>{"Ann Lee"});
}

TEST_F(BankTest, OpeningSelectsTheCurrentPlayerWhateverHisLetterCase) {
    AddPlayer("Ann", "Wins=1\r\nLosses=1\r\n");
    AddPlayer("Bob", "Wins=3\r\n");
    // The file's Name is rewritten in lower case while the master entry stays "Bob". The selection
    // still finds him, which shows the match ignores letter case.
    WriteBytes(Data("Bob.GAM"), "[Gambler]\r\nName=bob\r\nWins=3\r\n");
    MakeCurrent("Bob");
    Bank bank(t.game, false);
    bank.Load();
    EXPECT_EQ(bank.OriginalPlayer(), "bob");
    EXPECT_EQ(bank.Names(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(bank.Selected(), 1);
    EXPECT_EQ(bank.Stats().Wins, "3 (100.00%)");

    // With no current player the first player becomes current.
    t.game.Money().ChooseNoPlayer();
    Bank other(t.game, false);
    other.Load();
    EXPECT_EQ(other.OriginalPlayer(), "");
    EXPECT_EQ(other.Selected(), 0);
    // Load with no current player makes the first listed player current, both in the master file
    // and in the money.
    EXPECT_EQ(Master("CurrentGambler", "CurrentGambler"), "Ann");
    ASSERT_TRUE(t.game.Money().HasPlayer());
    EXPECT_EQ(t.game.Money().PlayerIni()->Path(), Data("Ann.GAM"));
}

TEST_F(BankTest, ChoosingAPlayerMakesHimCurrentAtOnce) {
    AddPlayer("Ann");
    AddPlayer("Bob", "Wins=1\r\n");
    Bank bank(t.game, false);
    bank.Load();
    bank.SelectPlayer(1);
    EXPECT_EQ(Master("CurrentGambler", "CurrentGambler"), "Bob");
    ASSERT_TRUE(t.game.Money().HasPlayer());
    EXPECT_EQ(t.game.Money().PlayerIni()->Path(), Data("Bob.GAM"));
    EXPECT_EQ(bank.Stats().Name, "Bob");
    // Hands "1" comes from Wins=1, the sum of wins, losses and pushes.
    EXPECT_EQ(bank.Stats().Hands, "1");
}

TEST_F(BankTest, NewPlayerGetsHisFileAndHisEntryAndBecomesCurrent) {
    AddPlayer("Bob");
    Bank bank(t.game, false);
    bank.Load();
    // Spaces at both ends are trimmed and each word is capitalised before the name is used as the
    // file name.
    form.Type("  ann lee ", "2500", "250");
    bank.New(form);

    EXPECT_TRUE(form.Messages.empty());
    // This is the exact key order of a new file. High and low both start at the opening balance.
    EXPECT_EQ(ReadBytes(Data("Ann Lee.GAM")),
              "[Gambler]\r\nName=Ann Lee\r\nCurrentBalance=2500\r\nBalanceHigh=2500\r\n"
              "BalanceLow=2500\r\nCurrentStake=250\r\n");
    // The new entry is appended after Bob, not sorted into place.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Bob", "Ann Lee"}));
    EXPECT_EQ(Master("Gamblers", "Ann Lee"), "Ann Lee");
    EXPECT_EQ(Master("CurrentGambler", "CurrentGambler"), "Ann Lee");
    EXPECT_EQ(bank.Names(), (std::vector<std::string>{"Bob", "Ann Lee"}));
    EXPECT_EQ(bank.Selected(), 1);
    EXPECT_EQ(bank.Stats().Name, "Ann Lee");
    EXPECT_EQ(bank.Stats().CurrentBalance, "$2,500.00");
    EXPECT_EQ(bank.Stats().CurrentStake, "$250.00");
    ASSERT_TRUE(t.game.Money().HasPlayer());
    EXPECT_EQ(t.game.Money().PlayerIni()->Path(), Data("Ann Lee.GAM"));

    // Cancel leaves everything as it is.
    form.Presses.push_back({std::nullopt, true});
    bank.New(form);
    EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(BankTest, NamesDifferingOnlyInCaseAreTheSamePlayer) {
    Bank bank(t.game, false);
    bank.Load();
    form.Type("ann lee", "1000", "100");
    bank.New(form);
    form.Type("ANN LEE", "1000", "100");
    // The duplicate press is refused with a message, and this Cancel then ends the form.
    form.Presses.push_back({std::nullopt, true});
    bank.New(form);
    EXPECT_EQ(form.Messages, std::vector<std::string>{
                                 "A Player with this name already exists.  Please choose another "
                                 "name."});
    EXPECT_EQ(Listed(), std::vector<std::string>{"Ann Lee"});

    // A file on disk in other letter case, or an entry without a file, belongs to a player too.
    WriteBytes(Data("carl.gam"), "[Gambler]\r\nName=carl\r\n");
    t.game.Settings().MasterIni().SaveSetting("Gamblers", "dora", "dora");
    form.Messages.clear();
    // Two refused names go into one New: each press adds one message, then the Cancel closes the
    // form. Neither name gets a file in the typed case.
    form.Type("Carl", "1000", "100");
    form.Type("Dora", "1000", "100");
    form.Presses.push_back({std::nullopt, true});
    bank.New(form);
    EXPECT_EQ(form.Messages.size(), 2u);
    EXPECT_FALSE(fs::exists(Data("Carl.GAM")));
    EXPECT_FALSE(fs::exists(Data("Dora.GAM")));
}

struct RefusedName {
    const char* Case;
    std::string Typed;
    const char* Message;  // a part of the message shown
};

void PrintTo(const RefusedName& c, std::ostream* os) {
    *os << c.Case;
}

class RefusedNameTest : public BankTest, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedNameTest, IsRefusedInTheFormAndNoFileIsMade) {
    const RefusedName& c = GetParam();
    // The whole program folder is snapshotted, not only the data folder, so a file made anywhere
    // under it is caught.
    const auto before = FilesUnder(t.folder.Path());
    Bank bank(t.game, false);
    bank.Load();
    form.Type(c.Typed, "1000", "100");
    form.Presses.push_back({std::nullopt, true});
    bank.New(form);
    ASSERT_EQ(form.Messages.size(), 1u);
    EXPECT_NE(form.Messages[0].find(c.Message), std::string::npos) << form.Messages[0];
    EXPECT_TRUE(bank.Names().empty());
    EXPECT_EQ(FilesUnder(t.folder.Path()), before);
    // These two checks look for the file both in the program folder and one level above it, where
    // the "../evil" names would lead.
    EXPECT_FALSE(fs::exists(t.folder.Path() / "Evil.GAM"));
    EXPECT_FALSE(fs::exists(t.folder.Path().parent_path() / "Evil.GAM"));
}

// Backslash and colon are refused with the same message as slash. TooLongForAFileName and
// TooLongInBytes both hit the length check, the second through its byte count.
const RefusedName RefusedNames[] = {
    {"Slash", "../evil", "can't contain /"},
    {"SlashInside", "Ann/Lee", "can't contain /"},
    {"Backslash", "..\\evil", "can't contain /"},
    {"Colon", "C:Evil", "can't contain /"},
    {"DotDot", "..", "can't contain \"..\""},
    {"DotDotInside", "Ann..Lee", "can't contain \"..\""},
    {"LeadingDot", ".Evil", "can't start with a dot"},
    {"Tab", "Ann\tLee", "control characters"},
    {"NewLine", "Ann\nLee", "control characters"},
    {"Delete", "Ann\x7f", "control characters"},
    {"EqualsSign", "Ann=Lee", "can't contain ="},
    {"Semicolon", ";Ann", "start with ;"},
    {"TooLongForAFileName", std::string(300, 'a'), "too long"},
    {"TooLongInBytes",
     [] {
         std::string name;
         for (int i = 0; i < 100; ++i)
             name += "\xe6\x97\xa5";  // 100 characters, 300 bytes
         return name;
     }(),
     "too long"},
};

INSTANTIATE_TEST_SUITE_P(Bank, RefusedNameTest, ::testing::ValuesIn(RefusedNames),
                         [](const auto& param) { return std::string(param.param.Case); });

TEST_F(BankTest, PlayerFormChecksInOrder) {
    const auto messages = [&](const GamblerFields& fields,
                              GamblerMode mode = GamblerMode::NewPlayer) {
        // Checks run in order (name, balance, stake), and only the first failure is reported.
        return CheckGambler(t.game, mode, fields);
    };
    EXPECT_EQ(messages({"  ", "1000", "100"}).Messages,
              std::vector<std::string>{"You must enter a Name."});
    EXPECT_EQ(messages({"joe", "", ""}).Messages,
              std::vector<std::string>{"You must enter a Starting Account Balance."});
    // A refused form still shows the name capitalised.
    EXPECT_EQ(messages({"joe", "", ""}).Shown.Name, "Joe");
    EXPECT_EQ(messages({"joe", "50", ""}).Messages,
              std::vector<std::string>{"You must enter a Stake Amount."});
    EXPECT_EQ(messages({"joe", "50", "100"}).Messages,
              std::vector<std::string>{"Your stake can't be greater than your Balance."});
    // A refused stake moves focus to the stake field and clears it.
    const GamblerCheck zeroStake = messages({"joe", "50", "0"});
    EXPECT_EQ(zeroStake.Messages, std::vector<std::string>{"Your stake has to be greater than 0."});
    EXPECT_EQ(zeroStake.Focus, GamblerField::Stake);
    EXPECT_EQ(zeroStake.Shown.Stake, "");
    // -10 is below -5, so the stake-above-balance check does not fire, and the stake-above-zero
    // message comes first.
    const GamblerCheck noMoney = messages({"joe", "-5", "-10"});
    EXPECT_EQ(noMoney.Messages, std::vector<std::string>{"Your stake has to be greater than 0."});

    const GamblerCheck accepted = messages({"joe o'brien SMITH", "1000.5", "99.5"});
    EXPECT_TRUE(accepted.Accepted);
    EXPECT_EQ(accepted.Name, "Joe O'brien Smith");
    // 1000.5 rounds to 1000 and 99.5 rounds to 100: halves go to the even neighbour.
    EXPECT_EQ(accepted.Balance, 1000);  // whole dollars, halves to even
    EXPECT_EQ(accepted.Stake, 100);
}

TEST_F(BankTest, BalanceAndStakeAboveTheLimitsAreCorrected) {
    Bank bank(t.game, false);
    bank.Load();
    form.Type("ann", "2000000", "20000");
    // The first press cuts both values to their limits and shows them. This second press accepts
    // the cut values.
    form.PressOkAgain();
    bank.New(form);
    EXPECT_EQ(form.Messages,
              (std::vector<std::string>{
                  "Your Starting Balance can't be greater than $1,000,000.\r\nIt was changed to "
                  "$1,000,000",
                  "Your stake can't be greater than $10,000.\r\nIt was changed to $10,000"}));
    EXPECT_EQ(Key("Ann", "CurrentBalance"), "1000000");
    EXPECT_EQ(Key("Ann", "CurrentStake"), "10000");
}

TEST_F(BankTest, StakesChangeTheStakeAndOnlyABrokenBankTakesMoney) {
    AddPlayer("Ann");
    WriteBytes(Data("Ann.GAM"),
               "[Gambler]\r\nName=Ann\r\nCurrentBalance=8000\r\nCurrentStake=5000\r\nWins=4\r\n");
    MakeCurrent("Ann");
    Bank bank(t.game, false);
    bank.Load();
    form.Type("Ann", "8000", "250");
    bank.Stakes(form);
    ASSERT_EQ(form.Opened.size(), 1u);
    EXPECT_EQ(form.Opened[0].EditMode, GamblerMode::Stakes);
    EXPECT_EQ(form.Opened[0].GamblersName, "Ann");
    // The file holds 5000, but the form opens with at most 1000.
    EXPECT_EQ(form.Opened[0].Stake, 1000);  // shown at most 1000
    EXPECT_EQ(form.Opened[0].Balance, 8000);
    EXPECT_FALSE(form.Opened[0].NameEnabled);
    EXPECT_FALSE(form.Opened[0].BalanceEnabled);
    // Only the stake is written. The balance and other keys stay as they were.
    EXPECT_EQ(Key("Ann", "CurrentStake"), "250");
    EXPECT_EQ(Key("Ann", "CurrentBalance"), "8000");
    EXPECT_EQ(Key("Ann", "Wins"), "4");
    EXPECT_EQ(bank.Stats().CurrentStake, "$250.00");

    // A zero balance enables the balance field, so the new balance typed in is stored.
    CIniManager(Data("Ann.GAM")).SaveSetting("Gambler", "CurrentBalance", "0");
    form.Type("Ann", "3000", "300");
    bank.Stakes(form);
    EXPECT_TRUE(form.Opened[1].BalanceEnabled);
    EXPECT_EQ(Key("Ann", "CurrentBalance"), "3000");
    EXPECT_EQ(Key("Ann", "CurrentStake"), "300");

    // A bank that cannot make the table's minimum bet is as broken as an empty one.
    SetOption(t.game, &GameOptionValues::TableMin, 25);
    // With a table minimum of 25, a balance of 24 counts as broken and enables the balance field,
    // while 25 does not.
    for (const auto& [balance, open] : {std::pair{"24", true}, std::pair{"25", false}}) {
        CIniManager(Data("Ann.GAM")).SaveSetting("Gambler", "CurrentBalance", balance);
        form.Presses.push_back({std::nullopt, true});
        bank.Stakes(form);
        EXPECT_EQ(form.Opened.back().BalanceEnabled, open) << balance;
    }
    // The two cancelled opens are dropped, so the next open is at index 2.
    form.Opened.resize(2);
    CIniManager(Data("Ann.GAM")).SaveSetting("Gambler", "CurrentBalance", "3000");

    // A file without a name still opens the form under the listed name.
    WriteBytes(Data("Ann.GAM"), "[Gambler]\r\nCurrentBalance=oops\r\n");
    form.PressOkAgain();
    bank.Stakes(form);
    EXPECT_EQ(form.Opened[2].GamblersName, "Ann");
    EXPECT_EQ(form.Messages.back(), "Your stake has to be greater than 0.");
}

TEST_F(BankTest, DeleteRemovesOnlyThatPlayersFileAndEntry) {
    AddPlayer("Ann");
    AddPlayer("Bob", "Wins=2\r\n");
    WriteBytes(Data("Ann.HRL"), "[House Rules]\r\n");
    WriteBytes(Data("Annie.GAM"), "[Gambler]\r\nName=Annie\r\n");
    MakeCurrent("Ann");
    const std::string bob = ReadBytes(Data("Bob.GAM"));
    Bank bank(t.game, false);
    bank.Load();

    // Answering No keeps the file. The next Delete, answered Yes, removes it.
    t.presenter.Answers = {false};
    bank.Delete();
    EXPECT_TRUE(fs::exists(Data("Ann.GAM")));
    t.presenter.Answers = {true};
    bank.Delete();
    EXPECT_EQ(t.presenter.Questions.back(),
              "Are you sure you want to delete this Player?\r\nAll statistics will be lost.");
    EXPECT_FALSE(fs::exists(Data("Ann.GAM")));
    EXPECT_EQ(ReadBytes(Data("Bob.GAM")), bob);
    // Only the exact player file goes: a file of another kind for Ann and a file whose name starts
    // with Ann stay.
    EXPECT_TRUE(fs::exists(Data("Ann.HRL")));
    EXPECT_TRUE(fs::exists(Data("Annie.GAM")));
    EXPECT_EQ(Listed(), std::vector<std::string>{"Bob"});
    EXPECT_EQ(bank.Names(), std::vector<std::string>{"Bob"});
    // Deleting the current player clears the current entry, the money's player and the selection.
    EXPECT_EQ(Master("CurrentGambler", "CurrentGambler"), "");
    EXPECT_FALSE(t.game.Money().HasPlayer());
    EXPECT_EQ(bank.Selected(), -1);
    EXPECT_EQ(bank.Stats().Name, "");

    // No name selected: nothing to delete or reset.
    bank.Delete();
    bank.ResetPlayerStats();
    EXPECT_EQ(t.presenter.Questions.size(), 2u);
}

TEST_F(BankTest, DeleteFindsTheFileInAnyLetterCaseAndNeverLeavesTheDataFolder) {
    WriteBytes(Data("Ann Lee.GAM"), "[Gambler]\r\nName=Ann Lee\r\n");
    // The entry is lower case while the file is capitalised. The delete still finds the file, with
    // letter case ignored.
    t.game.Settings().MasterIni().SaveSetting("Gamblers", "ann lee", "ann lee");
    t.game.Settings().MasterIni().SaveSetting("Gamblers", "../Outside", "../Outside");
    WriteBytes(t.folder.Path() / "Outside.GAM", "[Gambler]\r\n");
    Bank bank(t.game, false);
    bank.Load();
    // Every question is answered Yes, so Delete goes ahead without a queued answer.
    t.presenter.DefaultAnswer = true;
    bank.Delete();
    EXPECT_FALSE(fs::exists(Data("Ann Lee.GAM")));

    // The unsafe entry opens no file; deleting it removes only its line.
    bank.SelectPlayer(0);
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmBank.lstNames_Click");
    EXPECT_FALSE(t.game.Money().HasPlayer());
    bank.Delete();
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(fs::exists(t.folder.Path() / "Outside.GAM"));
}

TEST_F(BankTest, ResetWritesAFreshFileAndForcesANewGame) {
    AddPlayer("Ann",
              "Hands=40\r\nWins=20\r\nLosses=18\r\nPushes=2\r\nS7Wins=3\r\nBalanceHigh=5000\r\n"
              "[Other]\r\nJunk=1\r\n");
    MakeCurrent("Ann");
    t.game.Money().SeatPlayer();
    Bank bank(t.game, false);
    bank.Load();
    t.presenter.Answers = {true};
    bank.ResetPlayerStats();
    EXPECT_EQ(t.presenter.Questions.back(),
              "Are you sure you want to reset all statistics for Ann?");
    // The rewritten file keeps name, balance and stake, resets every counter to 0 and the high and
    // low to the balance, and drops the [Other] section.
    EXPECT_EQ(ReadBytes(Data("Ann.GAM")),
              "[Gambler]\r\nName=Ann\r\nCurrentBalance=1000\r\nCurrentStake=100\r\n"
              "BalanceHigh=1000\r\nBalanceLow=1000\r\nWins=0\r\nLosses=0\r\nPushes=0\r\n"
              "BlackJacks=0\r\nSurrenders=0\r\nOUWins=0\r\nOULosses=0\r\nS7Wins=0\r\n"
              "S7Losses=0\r\nS7_WinAmount=0\r\nS7_LossAmount=0\r\nOU_WinAmount=0\r\n"
              "OU_LossAmount=0\r\n");
    EXPECT_EQ(FilesUnder(t.game.DataFolder()), (std::vector<std::string>{"Ann.GAM", "DVK.DAT"}));
    EXPECT_EQ(bank.Stats().Name, "Ann");
    // After a reset the panel shows the cleared "0" captions, not the "0 (0.00%)" form of a parsed
    // file.
    EXPECT_EQ(bank.Stats().Wins, "0");
    EXPECT_EQ(bank.Stats().CurrentBalance, "$1,000.00");
    EXPECT_EQ(bank.Stats().CurrentStake, "$100.00");
    EXPECT_EQ(bank.Stats().BalanceLow, "$1,000.00");
    EXPECT_EQ(bank.Stats().S7_WinsP, "0");
    EXPECT_TRUE(bank.StatsReset());
    // Player and stake unchanged, yet the table must take the fresh balance.
    EXPECT_EQ(bank.Ok(), BankClose::NewGame);
}

TEST_F(BankTest, FilesThatCannotBeWrittenAreReportedAndStayWhole) {
    AddPlayer("Ann", "Wins=20\r\nLosses=18\r\n");
    MakeCurrent("Ann");
    const std::string before = ReadBytes(Data("Ann.GAM"));
    const std::string master = ReadBytes(Data("DVK.DAT"));
    Bank bank(t.game, false);
    bank.Load();
    t.presenter.DefaultAnswer = true;
    {
        // At 16 bytes all three writes fail. Each one is reported under its own context, and no
        // file changes.
        const test::FileSizeLimit limit(16);
        bank.ResetPlayerStats();
        form.Type("Ann", "1000", "250");
        bank.Stakes(form);
        form.Type("Bob", "1000", "100");
        bank.New(form);
    }
    ASSERT_EQ(t.presenter.Errors.size(), 3u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmBank.ResetPlayerStats");
    EXPECT_EQ(t.presenter.Errors[1].Context, "frmBank.cmdStake");
    EXPECT_EQ(t.presenter.Errors[2].Context, "frmBank.cmdNew");
    EXPECT_EQ(ReadBytes(Data("Ann.GAM")), before);
    EXPECT_EQ(ReadBytes(Data("DVK.DAT")), master);
    EXPECT_FALSE(bank.StatsReset());
    EXPECT_EQ(bank.Names(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(FilesUnder(t.game.DataFolder()), (std::vector<std::string>{"Ann.GAM", "DVK.DAT"}));
}

TEST_F(BankTest, NewPlayerWhoseEntryCannotBeWrittenLeavesNoFile) {
    // The master file is larger than the limit, so only it fails.
    t.game.Settings().MasterIni().SaveSetting("Options", "Padding", std::string(200, 'x'));
    Bank bank(t.game, false);
    bank.Load();
    {
        const test::FileSizeLimit limit(150);
        form.Type("Bob", "1000", "100");
        bank.New(form);
    }
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmBank.cmdNew");
    EXPECT_FALSE(fs::exists(Data("Bob.GAM")));
    EXPECT_TRUE(bank.Names().empty());
}

// -------------------------------------------------------------------------- closing the dialog

TEST_F(BankTest, OkWithoutAPlayerAsksWhetherToChooseOne) {
    AddPlayer("Ann");
    Bank bank(t.game, false);
    bank.Load();
    t.presenter.DefaultAnswer = true;
    // Deleting the only player leaves no current player.
    bank.Delete();
    // On the first Ok, Yes keeps the dialog open to choose a player. On the second Ok, No lets it
    // close into a new game.
    t.presenter.Answers = {true, false};
    EXPECT_EQ(bank.Ok(), BankClose::KeepOpen);
    EXPECT_EQ(t.presenter.Questions.back(),
              "You have no Current Player selected. \r\n"
              "Statistics can't be saved if you have no Player selected.\r\n"
              "Do you want to Select a Current Player now?");
    EXPECT_EQ(bank.Ok(), BankClose::NewGame);
}

TEST_F(BankTest, NoPlayerChangesDuringAHand) {
    AddPlayer("Ann");
    AddPlayer("Bob");
    MakeCurrent("Ann");
    t.game.Money().SeatPlayer();
    // The true flag marks a hand in play, as the refusal below shows.
    Bank bank(t.game, true);
    bank.Load();
    bank.SelectPlayer(1);
    EXPECT_EQ(bank.Ok(), BankClose::KeepOpen);
    EXPECT_EQ(t.log.Matching("box ").back(),
              "box Attention|Sorry...You can't change players in the middle of a hand.  Please "
              "switch back to Ann and \r\n finish the hand on the table first.");
    bank.SelectPlayer(0);
    // After switching back to the seated player, Ok closes without a new game and asks nothing.
    EXPECT_EQ(bank.Ok(), BankClose::Close);  // back to Ann, nothing changed: the hand goes on
    EXPECT_TRUE(t.presenter.Questions.empty());
}

TEST_F(BankTest, ClosingStartsANewGameOnlyWhenSomethingChanged) {
    AddPlayer("Ann");
    AddPlayer("Bob");
    MakeCurrent("Ann");
    t.game.Money().SeatPlayer();  // the table seated Ann: $100 stake and chips
    {
        Bank bank(t.game, true);
        bank.Load();
        // Nothing changed, so both ways of closing just close.
        EXPECT_EQ(bank.CloseBox(), BankClose::Close);
        EXPECT_EQ(bank.Ok(), BankClose::Close);
    }
    {
        Bank bank(t.game, false);
        bank.Load();
        // The stake is changed on disk. Ok must start a new game and take the new stake to the
        // table.
        CIniManager(Data("Ann.GAM")).SaveSetting("Gambler", "CurrentStake", "200");
        EXPECT_EQ(bank.Ok(), BankClose::NewGame);
        EXPECT_EQ(t.game.Money().TableStake(), 200);
        EXPECT_FALSE(bank.SkipFinishPrompt());
    }
    {
        // The close box under another player during a hand gives the hand up.
        t.game.Money().SeatPlayer();  // seated again on the new stake
        Bank bank(t.game, true);
        bank.Load();
        bank.SelectPlayer(1);
        // Closing with the close box under another player during a hand starts a new game and
        // skips the prompt to finish the hand.
        EXPECT_EQ(bank.CloseBox(), BankClose::NewGame);
        EXPECT_TRUE(bank.SkipFinishPrompt());
        EXPECT_TRUE(t.presenter.Questions.empty());
    }
}

TEST_F(BankTest, DebugTellsOfABlankName) {
    SetMode(t.game, &MasterOptions::Debug, true);
    // The [Gamblers] entry has an empty key. In Debug mode, Load reports it in a message box.
    WriteBytes(Data("DVK.DAT"), "[Gamblers]\r\n=x\r\n");
    Bank bank(t.game, false);
    bank.Load();
    EXPECT_TRUE(t.log.Contains("box Yikes!|Current Gambler is nothing"));
}

}  // namespace
}  // namespace dravik::test
