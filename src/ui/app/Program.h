#pragma once

#include <QLockFile>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "config/StartupChecks.h"
#include "ports/MediaPorts.h"
#include "ui/media/AudioOutput.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/QtClock.h"

class QWidget;

namespace dravik {

class BackgroundMusic;
class FluidSynthDevice;
class Game;
class GuideCharacter;
class MessagePresenter;
class QtGamblerWindow;
class frmMain;
class frmSplash;
class HelpDesk;
class Table;
class TableChecker;
class WizardTours;

// The folder that holds Data and Sounds: the executable's own folder when the program may
// write there (a build tree, a portable copy), otherwise the user's application-data folder,
// seeded with the shipped Data and Sounds the first time. Empty when there is neither: the
// caller reports that and ends.
std::filesystem::path ChooseProgramFolder();

// The shipped Data, Sounds and help of a program installed beside a share folder
// (bin/dravik with share/dravik), or empty for a program that keeps them in its own folder.
std::filesystem::path InstalledShareFolder(const std::filesystem::path& executableFolder);

// The folder of the help pages: "help" beside the program, or the installed one.
std::filesystem::path HelpFolder();

// The screen the table window stands on, as the start-up checks see it (the sound outputs are
// asked for once the table is up).
ScreenFacts ReadScreenFacts(const QWidget* window);

// How long the process has been running, counted from its start by the system, before the
// program's own code ran; zero if the system does not say.
std::chrono::milliseconds ProcessAge();
// A start still under way after this long shows the splash while the table gets ready.
inline constexpr std::chrono::milliseconds SlowStartAge{300};

// The user's application-data folder, or empty when there is no home folder for it: without
// one it would land at the root of the disk.
std::filesystem::path UserProgramFolder();

// What the program says when ChooseProgramFolder finds no folder.
inline constexpr const char* NoProgramFolderMessage =
    "Dravik cannot keep its settings and players: its own folder may not be written, and there "
    "is no home folder to keep them in.\r\nPlease set a home folder for your user and start "
    "Dravik again.";

// Holds the lock that makes this the only running copy; false when another copy runs.
class SingleInstance {
  public:
    SingleInstance();
    bool IsOnly() const { return only_; }

  private:
    std::unique_ptr<QLockFile> lock_;
    bool only_ = false;
};

// The wave cues of the Sounds folder, played to their end through the program's sound out.
class QtSoundPlayer : public SoundPlayer {
  public:
    QtSoundPlayer(std::filesystem::path soundsFolder, AudioOutput& output);
    void PlayWave(const std::string& fileName) override;

  private:
    std::filesystem::path folder_;
    AudioOutput& output_;
    // Each cue is looked up and read once: a deal plays one for every card.
    std::map<std::string, std::optional<WaveData>> cues_;
};

// The table and what shows it: the core table with the play checker of training mode, the
// table window that draws it and takes its input, and the table's clock, wired to each other,
// to the game's ports and to the windows' input guard. The program holds one; a window test
// builds one on a test game.
class TableParts {
  public:
    // `guard` is borrowed: what it learns of the windows reaches the table and the game.
    TableParts(Game& game, InputGuard& guard);
    ~TableParts();
    TableParts(const TableParts&) = delete;
    TableParts& operator=(const TableParts&) = delete;

    frmMain& Window() { return *window_; }
    Table& TheTable();

  private:
    InputGuard& guard_;
    QtClock clock_;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<Table> table_;
    std::unique_ptr<TableChecker> checker_;
    std::unique_ptr<QtGamblerWindow> depositWindow_;
};

// The running program: the state, the table window, the guide character and the presenter,
// put together and started.
class Program {
  public:
    explicit Program(const std::filesystem::path& programFolder);
    ~Program();

    // The table's start; false when the program has to end.
    bool Start();
    // The start-up work the table's first picture does not need, run once its window is up:
    // the sound output, the guide's voice and the card faces. Music joins here.
    void PrepareMediaAfterShow();
    frmMain& Window() { return table_->Window(); }
    Game& TheGame() { return *game_; }
    MessagePresenter& Presenter() { return *presenter_; }
    GuideCharacter& Wizard() { return *wizard_; }
    HelpDesk& Help() { return *help_; }
    WizardTours& Tours() { return *tours_; }
    // Null unless this start showed the splash.
    frmSplash* Splash() const { return splash_.get(); }
    // Whether the start counts as slow, and so shows the splash, instead of asking the
    // process's age (tests).
    void TreatStartAsSlow(bool slow) { slowStart_ = slow; }
    // The screen the checks see instead of the real one (tests).
    void UseScreen(const ScreenFacts& screen) { screen_ = screen; }

  private:
    std::unique_ptr<Game> game_;
    // What the windows are in the middle of, for all of them.
    InputGuard guard_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<QtSoundPlayer> sounds_;
    std::unique_ptr<FluidSynthDevice> midi_;
    std::unique_ptr<BackgroundMusic> music_;
    // Every second the music looks whether its track has ended; it does nothing while no music
    // is meant to play.
    QTimer tmrMidiLoop_;
    std::unique_ptr<GuideCharacter> wizard_;
    std::unique_ptr<TableParts> table_;
    std::unique_ptr<MessagePresenter> presenter_;
    std::unique_ptr<HelpDesk> help_;
    std::unique_ptr<WizardTours> tours_;
    std::unique_ptr<frmSplash> splash_;
    std::optional<ScreenFacts> screen_;
    std::optional<bool> slowStart_;

    void ShowSplash();
    void CloseSplash();
};

}  // namespace dravik
