/*
 * Picks where the program's files live, reads the screen, holds the single-instance lock and plays
 * sound cues, then builds and joins the game, sound, music, guide character, presenter and main
 * window. ChooseProgramFolder runs the program beside itself when not installed and writable, else
 * in a per-user folder seeded from the shipped Data and Sounds. The constructor wires the parts
 * through Ports and window hooks; Start then loads, checks, places and shows the table behind the
 * splash.
 */
#include "ui/Program.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#include "Game.h"
#include "config/DataFiles.h"
#include "media/Music.h"
#include "ui/AudioOutput.h"
#include "ui/FluidSynthDevice.h"
#include "ui/GuideCharacter.h"
#include "ui/HelpWindow.h"
#include "ui/MessagePresenter.h"
#include "ui/Voice.h"
#include "ui/WizardTours.h"
#include "ui/frmMain.h"
#include "ui/frmSplash.h"

namespace dravik {

namespace {

// Copies what `from` holds into `to`, keeping every file that is already there.
void Seed(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Every call takes an error code, so a failure is skipped rather than thrown; a source folder
    // that cannot be opened leaves the loop with nothing to copy.
    std::error_code error;
    std::filesystem::create_directories(to, error);
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
        // skip_existing keeps a file the user already has, so seeding again on each start never
        // overwrites their changes.
        if (entry.is_regular_file(error))
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::skip_existing, error);
    }
}

}  // namespace

std::filesystem::path UserProgramFolder() {
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty path tells callers there is no usable per-user folder.
    if (location.isEmpty() || QDir::isRelativePath(location))
        return {};
    // With no home folder the per-user folders are made under the root of the disk.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // XDG_DATA_HOME set to an absolute, non-root folder that holds the location counts as a real
    // per-user folder even when the home folder is the root.
    const bool namedFolder = !xdg.isEmpty() && QDir::isAbsolutePath(xdg) && !QDir(xdg).isRoot() &&
                             location.startsWith(xdg);
    if (QDir(QDir::homePath()).isRoot() && !namedFolder)
        return {};
    if (QDir(location).isRoot())
        return {};
    return QDir(location).filesystemAbsolutePath();
}

std::filesystem::path InstalledShareFolder(const std::filesystem::path& executableFolder) {
#ifdef DRAVIK_SHARE_FROM_BIN
    std::error_code error;
    const std::filesystem::path share =
        (executableFolder / DRAVIK_SHARE_FROM_BIN).lexically_normal();
    // The share folder is accepted only when it holds a Data folder; otherwise the program counts
    // as not installed.
    if (std::filesystem::is_directory(share / "Data", error))
        return share;
#else
    static_cast<void>(executableFolder);
#endif
    return {};
}

std::filesystem::path HelpFolder() {
    const std::filesystem::path own =
        QDir(QCoreApplication::applicationDirPath()).filesystemAbsolutePath();
    std::error_code error;
    // Help beside the executable wins; with neither it nor a share folder, the path beside the
    // executable is still returned.
    if (std::filesystem::is_directory(own / "help", error))
        return own / "help";
    const std::filesystem::path share = InstalledShareFolder(own);
    return share.empty() ? own / "help" : share / "help";
}

std::filesystem::path ChooseProgramFolder() {
    const QString own = QCoreApplication::applicationDirPath();
    const std::filesystem::path ownFolder = QDir(own).filesystemAbsolutePath();
    // An installed program keeps every user's files in the user's own folder, even where it
    // could write beside itself (a root user, a private prefix).
    const std::filesystem::path share = InstalledShareFolder(ownFolder);
    // A program that is not installed runs from its own folder whenever it can write there, and
    // nothing is seeded.
    if (share.empty() && QFileInfo(own).isWritable())
        return ownFolder;

    const std::filesystem::path user = UserProgramFolder();
    if (user.empty())
        return {};
    const std::filesystem::path shipped = share.empty() ? ownFolder : share;
    Seed(shipped / "Data", user / "Data");
    Seed(shipped / "Sounds", user / "Sounds");
    return user;
}

ScreenFacts ReadScreenFacts(const QWidget* window) {
    ScreenFacts facts;
    // With no window, or one not yet on a screen, the primary screen is read; with no screen at
    // all the sizes keep their defaults.
    const QScreen* screen =
        window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        facts.Width = screen->geometry().width();
        facts.Height = screen->geometry().height();
        facts.BitsPerPixel = screen->depth();
        facts.DotsPerInch = screen->logicalDotsPerInch();
    }
    facts.HasSoundDevice = !QMediaDevices::audioOutputs().isEmpty();
    return facts;
}

SingleInstance::SingleInstance() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The lock sits in the runtime folder, or the temp folder when there is none, so later copies
    // look for the same file.
    lock_ = std::make_unique<QLockFile>(folder + QStringLiteral("/dravik.lock"));
    // A lock left by a copy that died is taken over at once; a living copy keeps its lock.
    lock_->setStaleLockTime(0);
    // A wait of 0 tries once without blocking; only_ is false when another running copy holds the
    // lock.
    only_ = lock_->tryLock(0);
}

QtSoundPlayer::QtSoundPlayer(std::filesystem::path soundsFolder, AudioOutput& output)
    : folder_(std::move(soundsFolder)), output_(output) {}

void QtSoundPlayer::PlayWave(const std::string& fileName) {
    auto cue = cues_.find(fileName);
    if (cue == cues_.end()) {
        // Each file name is read once and kept with its result, a failed read included, so a
        // missing cue is not looked up again.
        const std::filesystem::path file = MatchInFolder(folder_, fileName);
        cue = cues_.emplace(fileName, AudioOutput::ReadWave(QString::fromStdString(file.string())))
                  .first;
    }
    if (cue->second)
        output_.PlayAndWait(*cue->second);
}

Program::Program(const std::filesystem::path& programFolder)
    : game_(std::make_unique<Game>(programFolder, Ports{})),
      audio_(std::make_unique<AudioOutput>()),
      sounds_(std::make_unique<QtSoundPlayer>(MatchInFolder(programFolder, "Sounds"), *audio_)),
      midi_(std::make_unique<FluidSynthDevice>()),
      music_(std::make_unique<BackgroundMusic>(*game_, *midi_)),
      wizard_(std::make_unique<GuideCharacter>()),
      window_(std::make_unique<frmMain>(*game_)),
      presenter_(std::make_unique<MessagePresenter>(*game_, *wizard_, window_.get())) {
    // The game is made with empty Ports and connected here, once the presenter, sound player and
    // music it reaches exist.
    Ports ports;
    ports.Messages = presenter_.get();
    ports.Sound = sounds_.get();
    ports.Music = music_.get();
    game_->Connect(ports);
    tmrMidiLoop_.setInterval(1000);
    QObject::connect(&tmrMidiLoop_, &QTimer::timeout, [this] { music_->tmrMidiLoop_Timer(); });

    window_->OnEscape = [this] { presenter_->StopAndHide(); };
    window_->GuideVisible = [this] { return wizard_->Visible(); };
    window_->OnTerminate = [this] { wizard_->HideNow(); };
    window_->OnOptionsChanged = [this] { wizard_->SetVoiceVolume(game_->VoiceVolume); };
    wizard_->OnUserHide = [this] { presenter_->NoteInterruption(); };

    help_ = std::make_unique<HelpDesk>(HelpFolder());
    window_->OnHelp = [this](const QString& page) { help_->Open(page, window_.get()); };
    tours_ = std::make_unique<WizardTours>(*game_, *presenter_, *window_);
    window_->OnTour = [this](int tour) { tours_->Run(static_cast<WizardTours::Tour>(tour)); };
}

Program::~Program() {
    tmrMidiLoop_.stop();
    // The window reaches the presenter and the character while it goes: it goes first.
    window_.reset();
}

bool Program::Start() {
    splash_ = std::make_unique<frmSplash>();
    splash_->show();
    splash_->raise();
    // The table's start blocks the event loop: the splash must be on the screen before it.
    QElapsedTimer waited;
    waited.start();
    // Waits at most 500 ms, handling events in 20 ms slices, for the splash to be exposed, then
    // paints it at once.
    while (!(splash_->windowHandle() && splash_->windowHandle()->isExposed()) &&
           waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    splash_->repaint();
    QCoreApplication::processEvents();
    presenter_->SetSplashCloser([this] {
        if (splash_)
            splash_->close();
    });

    // Every failed step closes the splash before Start returns false.
    const auto fail = [this] {
        splash_->close();
        return false;
    };
    if (!window_->Form_Load([this] { return presenter_->LoadWizard(); }))
        return fail();
    const ScreenFacts screen = screen_ ? *screen_ : ReadScreenFacts(window_.get());
    if (!DisplayChecks(screen, *presenter_))
        return fail();

    window_->SetupMenus();
    // The table at the size the player last chose, placed so that the guide has room beside it.
    window_->RestoreTableSize();
    const QSize frame = window_->frameGeometry().size();
    const WindowPlace place =
        CenterTableWindow(screen, frame.width(), frame.height(), wizard_->Width());
    const QScreen* shown = window_->screen();
    const QPoint origin = shown ? shown->geometry().topLeft() : QPoint(0, 0);
    // CenterTableWindow places the window within the screen, so the shown screen's top-left is
    // added for a screen not at the desktop's origin.
    window_->move(origin + QPoint(place.Left, place.Top));
    window_->OnFirstPicture = [this] { PrepareMediaAfterShow(); };
    window_->show();
    presenter_->PlaceWizardBesideTable();
    tmrMidiLoop_.start();
    splash_->close();
    ShowStartupHints(*game_, screen);
    return true;
}

void Program::PrepareMediaAfterShow() {
    // Each of these takes its time on first use; done now, the first deal and the first word
    // of the guide do not wait for them.
    AudioOutput::HasDevice();
    Voice().Available();
    window_->Cards().Artwork().Face(1);
}

}  // namespace dravik
