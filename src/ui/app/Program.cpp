#include "ui/app/Program.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "Game.h"
#include "config/DataFiles.h"
#include "media/Music.h"
#include "table/Table.h"
#include "training/TableChecker.h"
#include "ui/app/frmSplash.h"
#include "ui/bank/frmGambler.h"
#include "ui/guide/GuideCharacter.h"
#include "ui/guide/MessagePresenter.h"
#include "ui/guide/Voice.h"
#include "ui/guide/WizardTours.h"
#include "ui/help/HelpWindow.h"
#include "ui/media/AudioOutput.h"
#include "ui/media/FluidSynthDevice.h"
#include "ui/table/frmMain.h"

namespace dravik {

namespace {

// Copies what `from` holds into `to`, keeping every file that is already there.
void Seed(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::create_directories(to, error);
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
        if (entry.is_regular_file(error))
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::skip_existing, error);
    }
}

}  // namespace

std::filesystem::path UserProgramFolder() {
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (location.isEmpty() || QDir::isRelativePath(location))
        return {};
    // With no home folder the per-user folders are made under the root of the disk.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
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
    const QScreen* screen =
        window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        facts.Width = screen->geometry().width();
        facts.Height = screen->geometry().height();
        facts.BitsPerPixel = screen->depth();
        facts.DotsPerInch = screen->logicalDotsPerInch();
    }
    return facts;
}

SingleInstance::SingleInstance() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(folder + QStringLiteral("/dravik.lock"));
    // A lock left by a copy that died is taken over at once; a living copy keeps its lock.
    lock_->setStaleLockTime(0);
    // Only a lock that a living copy holds ends this one. A lock that cannot be written (a
    // full disk, a runtime folder we may not write to) used to end the program without a
    // word, as if another copy were running; it starts instead, unguarded.
    only_ = lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError;
    if (!lock_->isLocked() && only_)
        qWarning(
            "Dravik: the lock against a second copy could not be written; starting "
            "without it.");
}

QtSoundPlayer::QtSoundPlayer(std::filesystem::path soundsFolder, AudioOutput& output)
    : folder_(std::move(soundsFolder)), output_(output) {}

void QtSoundPlayer::PlayWave(const std::string& fileName) {
    auto cue = cues_.find(fileName);
    if (cue == cues_.end()) {
        const std::filesystem::path file = MatchInFolder(folder_, fileName);
        cue = cues_.emplace(fileName, AudioOutput::ReadWave(QString::fromStdString(file.string())))
                  .first;
    }
    if (cue->second)
        output_.PlayAndWait(*cue->second);
}

TableParts::TableParts(Game& game, InputGuard& guard)
    : guard_(guard),
      window_(std::make_unique<frmMain>(game, guard)),
      table_(std::make_unique<Table>(game, *window_)),
      checker_(std::make_unique<TableChecker>(game, *table_, *window_)),
      depositWindow_(std::make_unique<QtGamblerWindow>(game, window_.get())) {
    table_->SetPlayChecker(checker_.get());
    table_->SetDepositWindow(depositWindow_.get());
    window_->UseTable(*table_);
    Ports ports;
    ports.Cards = &window_->Cards();
    ports.Shoe = window_.get();
    ports.Time = &clock_;
    ports.Table = table_.get();
    game.Connect(ports);

    // What the windows show of their own asks the game and the table to keep out of the way.
    guard_.OnTour = [this, &game](bool running) {
        game.KeepMusicQuiet(running);
        table_->HoldQuestions(running);
    };
    guard_.OnDrills = [this, &game](bool open) {
        game.PauseStatistics(open);
        table_->HoldHandTotals(open);
    };
}

Table& TableParts::TheTable() {
    return *table_;
}

TableParts::~TableParts() {
    guard_.OnTour = nullptr;
    guard_.OnDrills = nullptr;
    // The window goes first: its handlers reach the table.
    window_.reset();
}

Program::Program(const std::filesystem::path& programFolder)
    : game_(std::make_unique<Game>(programFolder, Ports{})),
      audio_(std::make_unique<AudioOutput>()),
      sounds_(std::make_unique<QtSoundPlayer>(MatchInFolder(programFolder, "Sounds"), *audio_)),
      midi_(std::make_unique<FluidSynthDevice>()),
      music_(std::make_unique<BackgroundMusic>(*game_, *midi_)),
      wizard_(std::make_unique<GuideCharacter>()),
      table_(std::make_unique<TableParts>(*game_, guard_)),
      presenter_(std::make_unique<MessagePresenter>(*game_, guard_, *wizard_, &Window())) {
    Ports ports;
    ports.Messages = presenter_.get();
    ports.Sound = sounds_.get();
    ports.Music = music_.get();
    game_->Connect(ports);
    tmrMidiLoop_.setInterval(1000);
    QObject::connect(&tmrMidiLoop_, &QTimer::timeout, [this] { music_->tmrMidiLoop_Timer(); });

    guard_.StopGuide = [this] { presenter_->StopAndHide(); };
    presenter_->TablePoint = [this](QPoint point) { return Window().TablePointToGlobal(point); };
    guard_.GuideVisible = [this] { return wizard_->Visible(); };
    Window().OnTerminate = [this] { wizard_->HideNow(); };
    Window().OnOptionsChanged = [this] {
        wizard_->SetVoiceVolume(game_->Settings().VoiceVolume());
    };
    wizard_->OnUserHide = [this] { presenter_->NoteInterruption(); };

    help_ = std::make_unique<HelpDesk>(HelpFolder());
    Window().OnHelp = [this](const QString& page) { help_->Open(page, &Window()); };
    tours_ = std::make_unique<WizardTours>(*game_, guard_, *presenter_, Window());
    Window().OnTour = [this](int tour) { tours_->Run(static_cast<WizardTours::Tour>(tour)); };
}

Program::~Program() {
    tmrMidiLoop_.stop();
    // The window reaches the presenter and the character while it goes: it goes first.
    table_.reset();
}

namespace {

std::string ReadProcFile(const char* path) {
    std::string text(1024, '\0');
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const ssize_t size = ::read(fd, text.data(), text.size());
    ::close(fd);
    text.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return text;
}

}  // namespace

std::chrono::milliseconds ProcessAge() {
    // The process's start, in clock ticks after boot, is the 22nd field of its stat line,
    // counted after the command name (which may hold spaces of its own); the uptime is in
    // seconds. Read without streams, whose set-up alone took a millisecond of the start.
    const std::string stat = ReadProcFile("/proc/self/stat");
    const std::string uptime = ReadProcFile("/proc/uptime");
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return {};
    const char* at = stat.data() + nameEnd + 1;
    const char* const end = stat.data() + stat.size();
    for (int field = 3; field < 22; ++field) {
        while (at < end && *at == ' ')
            ++at;
        while (at < end && *at != ' ')
            ++at;
    }
    while (at < end && *at == ' ')
        ++at;
    unsigned long long started = 0;
    double up = 0;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (std::from_chars(at, end, started).ec != std::errc() ||
        std::from_chars(uptime.data(), uptime.data() + uptime.size(), up).ec != std::errc() ||
        ticks <= 0)
        return {};
    const double age = up - static_cast<double>(started) / static_cast<double>(ticks);
    return std::chrono::milliseconds(std::max(0LL, std::llround(age * 1000)));
}

bool Program::Start() {
    // The splash is for a start that has already been slow (a cold disk after boot, a busy
    // machine): a quick start goes straight to the table, which is up in a few hundredths of
    // a second, where a splash would only flicker and hold the table back.
    if (slowStart_.value_or(ProcessAge() >= SlowStartAge))
        ShowSplash();
    presenter_->SetSplashCloser([this] { CloseSplash(); });
    Window().WeaveClothAhead();

    const auto fail = [this] {
        CloseSplash();
        return false;
    };
    if (!Window().Form_Load([this] { return presenter_->LoadWizard(); }))
        return fail();
    ScreenFacts screen = screen_ ? *screen_ : ReadScreenFacts(&Window());
    if (!DisplayChecks(screen, *presenter_))
        return fail();

    Window().SetupMenus();
    // The table at the size the player last chose, placed so that the guide has room beside it.
    Window().RestoreTableSize();
    const QSize frame = Window().frameGeometry().size();
    const WindowPlace place =
        CenterTableWindow(screen, frame.width(), frame.height(), wizard_->Width());
    const QScreen* shown = Window().screen();
    const QPoint origin = shown ? shown->geometry().topLeft() : QPoint(0, 0);
    Window().move(origin + QPoint(place.Left, place.Top));
    // The hints are read over the table, so they wait for its first picture; asking for the
    // sound outputs starts the sound system, which waits for it too.
    Window().OnFirstPicture = [this, screen]() mutable {
        PrepareMediaAfterShow();
        if (!screen_)
            screen.HasSoundDevice = AudioOutput::HasDevice();
        ShowStartupHints(*game_, screen, !guard_.TourRunning());
    };
    Window().show();
    presenter_->PlaceWizardBesideTable();
    tmrMidiLoop_.start();
    CloseSplash();
    return true;
}

void Program::ShowSplash() {
    splash_ = std::make_unique<frmSplash>();
    splash_->show();
    splash_->raise();
    // The table's start blocks the event loop: the splash must be on the screen before it.
    QElapsedTimer waited;
    waited.start();
    while (!(splash_->windowHandle() && splash_->windowHandle()->isExposed()) &&
           waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    splash_->repaint();
    QCoreApplication::processEvents();
}

void Program::CloseSplash() {
    if (splash_)
        splash_->close();
}

void Program::PrepareMediaAfterShow() {
    // Each of these takes its time on first use; done now, the first deal and the first word
    // of the guide do not wait for them.
    AudioOutput::HasDevice();
    Voice().Available();
    Window().Cards().Artwork().Face(1);
}

}  // namespace dravik
