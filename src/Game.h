#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/IniManager.h"
#include "config/LocaleFormat.h"
#include "ports/CardLibrary.h"
#include "ports/MediaPorts.h"
#include "ports/Presenter.h"
#include "ports/ShoeDisplay.h"
#include "ports/TableCards.h"

namespace dravik {

class cDeck;

// The live house rules, named after their keys in section "House Rules".
struct HouseRuleValues {
    std::int16_t SplitBase = 2;
    std::int16_t NumSplits = 4;
    std::int16_t DoubleDown = 1;
    std::int16_t DealerPeeks = 1;
    std::int16_t Surrender = 1;
    std::int16_t Sidebet = 1;
    std::int16_t DoubleDownAfterSplit = 1;
    std::int16_t DoubleDownSoft = 1;
    std::int16_t DoubleDownAnyNumber = 0;
    std::int16_t HitSoft17 = 0;
    std::int16_t ResplitAces = 1;
    std::int16_t DrawToSplitAce = 0;
    std::int16_t SixCardPlayerWin = 0;
    std::int16_t PlayerLosesTie = 0;
    std::int16_t PlayerBlackJackAutoWin = 0;
    std::int16_t Insurance = 1;
};

// The live game options, named after their keys in section "Options" of a game-option file.
struct GameOptionValues {
    std::int16_t NumDecks = 1;
    std::int16_t NumPlayers = 1;
    std::string DealSpeed = "Fast";
    std::int32_t TableMin = 5;
    std::int32_t TableMax = 10000;
    std::int16_t BetIncrement = 5;
    bool Sounds = true;
    bool WinLoseSounds = false;
    bool Music = true;
    std::string MusicFile = "\\Sounds\\Echoes.mid";
    std::int32_t MusicVolume = 0;
    bool MusicPause = true;
    bool RandomizeTracks = true;
    std::int16_t DeckBack = 6;
    bool UseWizard = true;
    bool ToughHands = false;
    std::string ShufflePointText = "1/3 Cards Remaining";
    bool ShowHandTotals = true;
    bool LetItRide = false;
    // A refused play's advice ends with the expected values of both plays.
    bool ShowExpectedValues = true;
    // The settled hands and the outcome stay on the felt until the next bet or deal.
    bool LeaveLastHand = true;
    bool LoggingMode = false;

    // Pauses in milliseconds, derived from DealSpeed.
    int LongPause = 500;
    int MediumPause = 250;
    int DealPause = 0;
};

// The options of the master file that are not a data file's.
struct MasterOptions {
    bool CountingMode = false;
    bool TrainingMode = false;
    bool Debug = false;
};

// The one-time hints of the master file's "Messages" section: true while still shown.
struct OptionalMessages {
    bool Tours = true;
    bool Colors = true;
    bool Resolution = true;
    bool NoSoundCard = true;
    bool NoCurrentPlayer = true;
};

// The ports through which the core reaches the window, the speakers and the clock.
// Every one has a silent stand-in, so a test sets only the ones it records.
struct Ports {
    CardLibrary* Cards = nullptr;
    ShoeDisplay* Shoe = nullptr;
    SoundPlayer* Sound = nullptr;
    MusicPlayer* Music = nullptr;
    Clock* Time = nullptr;
    RandomSource* Random = nullptr;
    Presenter* Messages = nullptr;
    CardsOnTable* Table = nullptr;
};

// The program-wide state: settings, money, count, the shoe, the current files.
class Game {
  public:
    Game(std::filesystem::path programFolder, Ports ports);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The ports, never null.
    CardLibrary& Cards() const { return *ports_.Cards; }
    ShoeDisplay& ShoeView() const { return *ports_.Shoe; }
    SoundPlayer& Sound() const { return *ports_.Sound; }
    MusicPlayer& Music() const { return *ports_.Music; }
    Clock& Time() const { return *ports_.Time; }
    RandomSource& Random() const { return *ports_.Random; }
    Presenter& Messages() const { return *ports_.Messages; }
    const CardsOnTable& TableCards() const { return *ports_.Table; }
    // Replaces the ports that are given; null leaves a port as it is.
    void Connect(const Ports& ports);

    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    // The Data folder as it is spelt on disk ("Data", "DATA", ...).
    std::filesystem::path DataFolder() const;
    // A store bound to a data file, following links only as far as they stay inside the
    // program folder.
    CIniManager DataFile(const std::filesystem::path& path) const {
        return CIniManager(path, programFolder_);
    }
    // Binds MasterIni to the master file "DVK.DAT" of the Data folder, found under any letter
    // case; again after start-up has moved files into place.
    void BindMasterFile();

    // Plays a wave cue of the Sounds folder when the game option "Sounds" is on.
    void PlayCue(const std::string& fileName);
    // Starts the background music when the game option "Music" is on.
    void StartMusic();
    // Shows the running and the true count of the table's shoe ("5 / 2"), or `text`; nothing
    // changes while the player keeps the count hidden.
    void UpdateCurrentCount();
    void UpdateCurrentCount(const std::string& text);
    // A click on the count line: hides it, or shows the count as it stands now. The count
    // goes on changing while hidden.
    void ToggleCountLabel();

    HouseRuleValues Rules;
    GameOptionValues Options;
    MasterOptions Master;
    OptionalMessages Hints;

    // The current data files, as full paths; empty means none.
    std::string HouseRules;
    std::string GameOptions;
    std::string BasicStrategy;
    std::string CountingSystem;
    std::string PlaySet;

    CIniManager MasterIni;
    std::optional<CIniManager> PlayerIni;  // absent: no current player

    // Money, in whole dollars.
    std::int32_t BankBalance = 0;
    std::int32_t TableStake = 0;
    std::int32_t PlayerChips = 0;

    // The table's shoe.
    std::unique_ptr<cDeck> Shoe;

    // The shoe's state.
    std::int16_t ShufflePoint = 0;
    bool ReshufflePending = false;
    bool FlashCardsActive = false;

    // The count.
    std::int16_t RunningCount = 0;
    std::int16_t InitialCount = 0;
    std::array<std::int16_t, 11> CountTags{};  // indexed 1 to 10 by card Value
    enum class CountLine { Shown, Hidden };
    CountLine CountLabel = CountLine::Shown;

    // The basic strategy in force: a cell code for each index 1 to 100 of each table, the
    // cell of row r and column c at (r - 1) x 10 + c; index 0 is unused.
    using StrategyCells = std::array<std::string, 101>;
    StrategyCells HardTable;
    StrategyCells SoftTable;
    StrategyCells PairTable;
    // The wrong plays logged in this run, one line each ended by CR LF; never stored.
    std::string ErrorLogText;

    LocaleSymbols Locale;

    // The music files of the Sounds folder as full paths, filled when the game options'
    // track list is loaded; random play draws from them.
    std::vector<std::string> MusicTracks;
    // The two volume bars of Game Options, 0 (silent) to 100 (full), applied by whoever plays
    // the sound: VoiceVolume scales the guide character's speech, MusicLevel the music. They
    // are not stored in any file; a stored MusicVolume sets MusicLevel when options load.
    int VoiceVolume = 100;
    int MusicLevel = 100;

    bool DrillsOpen = false;
    bool WizardBusy = false;
    bool TourRunning = false;
    bool ExitRequested = false;  // File > Exit chosen: a wait for the guide ends at once

  private:
    std::filesystem::path programFolder_;
    Ports ports_;
};

}  // namespace dravik
