#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/DataStore.h"
#include "config/IniManager.h"
#include "config/Ledger.h"
#include "config/LocaleFormat.h"
#include "config/Settings.h"
#include "ports/CardLibrary.h"
#include "ports/MediaPorts.h"
#include "ports/Presenter.h"
#include "ports/ShoeDisplay.h"
#include "ports/TableCards.h"

namespace dravik {

class cDeck;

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
class Game : public DataStore {
  public:
    Game(std::filesystem::path programFolder, Ports ports);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The ports, never null.
    CardLibrary& Cards() const { return *ports_.Cards; }
    ShoeDisplay& ShoeView() const { return *ports_.Shoe; }
    SoundPlayer& Sound() const { return *ports_.Sound; }
    MusicPlayer& Music() const { return *ports_.Music; }
    Clock& Time() const { return *ports_.Time; }
    RandomSource& Random() const { return *ports_.Random; }
    Presenter& Messages() const override { return *ports_.Messages; }
    const CardsOnTable& TableCards() const { return *ports_.Table; }
    // Replaces the ports that are given; null leaves a port as it is.
    void Connect(const Ports& ports);

    // DataStore
    const std::filesystem::path& ProgramFolder() const override { return programFolder_; }
    std::filesystem::path DataFolder() const override;
    CIniManager DataFile(const std::filesystem::path& path) const override {
        return CIniManager(path, programFolder_);
    }
    CIniManager& MasterFile() override { return MasterIni; }
    const CIniManager& MasterFile() const override { return MasterIni; }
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
    // The player's money and the current player's file.
    Ledger& Money() { return money_; }
    const Ledger& Money() const { return money_; }

    // The table's shoe.
    std::unique_ptr<cDeck> Shoe;

    // The shoe's state.
    std::int16_t ShufflePoint = 0;
    bool ReshufflePending = false;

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

    // What the windows ask of the game while they show something of their own. A tour talks
    // over a quiet table: while the music is kept quiet no track starts. The strategy drills
    // deal hands of their own: while statistics are paused no outcome is recorded in the
    // player's file and no win or lose sound plays.
    void KeepMusicQuiet(bool quiet) { musicQuiet_ = quiet; }
    bool MusicKeptQuiet() const { return musicQuiet_; }
    void PauseStatistics(bool paused) { statisticsPaused_ = paused; }
    bool StatisticsPaused() const { return statisticsPaused_; }

  private:
    std::filesystem::path programFolder_;
    Ports ports_;
    Ledger money_;
    bool musicQuiet_ = false;
    bool statisticsPaused_ = false;
};

}  // namespace dravik
