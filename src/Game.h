#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/DataStore.h"
#include "config/GameSettings.h"
#include "config/IniManager.h"
#include "config/Ledger.h"
#include "config/LocaleFormat.h"
#include "model/CountedShoe.h"
#include "model/StrategyInForce.h"
#include "ports/CardLibrary.h"
#include "ports/MediaPorts.h"
#include "ports/Presenter.h"
#include "ports/ShoeDisplay.h"
#include "ports/TableCards.h"

namespace dravik {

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
    CIniManager& MasterFile() override { return settings_.MasterIni(); }
    const CIniManager& MasterFile() const override { return settings_.MasterIni(); }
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

    // The settings in force and the current files.
    GameSettings& Settings() { return settings_; }
    const GameSettings& Settings() const { return settings_; }

    // The player's money and the current player's file.
    Ledger& Money() { return money_; }
    const Ledger& Money() const { return money_; }

    // The table's shoe with its count.
    CountedShoe& Shoe() { return shoe_; }
    const CountedShoe& Shoe() const { return shoe_; }

    // The basic strategy in force and this run's log of wrong plays.
    StrategyInForce& Strategy() { return strategy_; }
    const StrategyInForce& Strategy() const { return strategy_; }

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
    GameSettings settings_;
    Ledger money_;
    bool musicQuiet_ = false;
    bool statisticsPaused_ = false;
    CountedShoe shoe_;
    StrategyInForce strategy_;
};

}  // namespace dravik
