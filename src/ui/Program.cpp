#include "ui/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>

#include "Game.h"
#include "config/DataFiles.h"
#include "media/Music.h"
#include "ui/AudioOutput.h"
#include "ui/FluidSynthDevice.h"
#include "ui/GuideCharacter.h"
#include "ui/MessagePresenter.h"
#include "ui/Voice.h"
#include "ui/frmMain.h"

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

std::filesystem::path ChooseProgramFolder() {
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo(own).isWritable())
        return QDir(own).filesystemAbsolutePath();

    const std::filesystem::path user = UserProgramFolder();
    if (user.empty())
        return {};
    const std::filesystem::path installed = QDir(own).filesystemAbsolutePath();
    Seed(installed / "Data", user / "Data");
    Seed(installed / "Sounds", user / "Sounds");
    return user;
}

SingleInstance::SingleInstance() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    lock_ = std::make_unique<QLockFile>(folder + QStringLiteral("/dravik.lock"));
    // A lock left by a copy that died is taken over at once; a living copy keeps its lock.
    lock_->setStaleLockTime(0);
    only_ = lock_->tryLock(0);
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

Program::Program(const std::filesystem::path& programFolder)
    : game_(std::make_unique<Game>(programFolder, Ports{})),
      audio_(std::make_unique<AudioOutput>()),
      sounds_(std::make_unique<QtSoundPlayer>(MatchInFolder(programFolder, "Sounds"), *audio_)),
      midi_(std::make_unique<FluidSynthDevice>()),
      music_(std::make_unique<BackgroundMusic>(*game_, *midi_)),
      wizard_(std::make_unique<GuideCharacter>()),
      window_(std::make_unique<frmMain>(*game_)),
      presenter_(std::make_unique<MessagePresenter>(*game_, *wizard_, window_.get())) {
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
}

Program::~Program() {
    tmrMidiLoop_.stop();
    // The window reaches the presenter and the character while it goes: it goes first.
    window_.reset();
}

bool Program::Start() {
    if (!window_->Form_Load([this] { return presenter_->LoadWizard(); }))
        return false;
    // Centred on the screen, the table leaves room at its left for the guide to stand.
    window_->RestoreTableSize();
    if (const QScreen* screen = window_->screen()) {
        QRect frame = window_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
    window_->OnFirstPicture = [this] { PrepareMediaAfterShow(); };
    window_->show();
    presenter_->PlaceWizardBesideTable();
    tmrMidiLoop_.start();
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
