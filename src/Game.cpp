#include "Game.h"

#include <chrono>
#include <random>

#include "config/DataFiles.h"

namespace dravik {

namespace {

// Silent stand-ins for ports that nobody connected.
class NoCards : public CardLibrary {
  public:
    // Reports success, so start-up goes on as if a deck had loaded.
    bool InitializeDeck() override { return true; }
    void SetCurrentBack(int) override {}
    void DrawBack(const CardPlace&, int) override {}
    void SetCardStatus(int, int) override {}
    void DrawCard(const CardPlace&, int) override {}
    void DealCard(const CardPlace&, int) override {}
};

class NoShoeDisplay : public ShoeDisplay {
  public:
    void DrawGauge(int, const std::string&) override {}
    void SetShuffleMarker(int, int) override {}
    void ShowCutCard(bool) override {}
    void ShowCount(const std::string&) override {}
};

class NoSound : public SoundPlayer {
  public:
    void PlayWave(const std::string&) override {}
};

class NoMusic : public MusicPlayer {
  public:
    void Start(const std::string&) override {}
    void Pause() override {}
    void Resume() override {}
    void Stop() override {}
};

class NoClock : public Clock {
  public:
    void Pause(int) override {}
};

class NoPresenter : public Presenter {
  public:
    void ShowMessage(const std::string&, const std::string&, bool) override {}
    void ShowOptionalMessage(const std::string&, int) override {}
    // Every question is answered no.
    bool AskYesNo(const std::string&) override { return false; }
    void ShowBox(const std::string&, const std::string&, BoxIcon) override {}
    void ShowErrorReport(const std::string&, const std::string&) override {}
};

class NoTable : public CardsOnTable {
  public:
    std::vector<CardPtr> Cards() const override { return {}; }
};

class ClockSeededRandom : public RandomSource {
  public:
    ClockSeededRandom() { Reseed(); }
    double Uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    void Reseed() override {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // The clock's tick count is XORed with one std::random_device draw, so the seed does not
        // rest on the clock alone.
        engine_.seed(static_cast<std::mt19937_64::result_type>(ticks) ^ std::random_device{}());
    }

  private:
    std::mt19937_64 engine_;
};

NoCards noCards;
NoShoeDisplay noShoeDisplay;
NoSound noSound;
NoMusic noMusic;
NoClock noClock;
NoPresenter noPresenter;
NoTable noTable;

}  // namespace

// The Random slot starts null; the constructor body fills it before Connect runs.
Game::Game(std::filesystem::path programFolder, Ports ports)
    : programFolder_(std::move(programFolder)), ports_{&noCards,     &noShoeDisplay, &noSound,
                                                       &noMusic,     &noClock,       nullptr,
                                                       &noPresenter, &noTable} {
    // Built once per thread, on the first Game constructed there, and shared by later Games on
    // that thread.
    static thread_local ClockSeededRandom clockRandom;
    ports_.Random = &clockRandom;
    Connect(ports);
    // Must follow the initialisation of programFolder_, because DataFolder reads it.
    BindMasterFile();
}

Game::~Game() = default;

std::filesystem::path Game::DataFolder() const {
    return MatchInFolder(programFolder_, "Data");
}

void Game::BindMasterFile() {
    settings_.BindMasterIni(DataFile(MatchInFolder(DataFolder(), "DVK.DAT")));
}

void Game::Connect(const Ports& ports) {
    if (ports.Cards)
        ports_.Cards = ports.Cards;
    if (ports.Shoe)
        ports_.Shoe = ports.Shoe;
    if (ports.Sound)
        ports_.Sound = ports.Sound;
    if (ports.Music)
        ports_.Music = ports.Music;
    if (ports.Time)
        ports_.Time = ports.Time;
    if (ports.Random)
        ports_.Random = ports.Random;
    if (ports.Messages)
        ports_.Messages = ports.Messages;
    if (ports.Table)
        ports_.Table = ports.Table;
}

void Game::PlayCue(const std::string& fileName) {
    if (settings_.Options().Sounds)
        Sound().PlayWave(fileName);
}

void Game::StartMusic() {
    if (!settings_.Options().Music || musicQuiet_)
        return;
    // With RandomizeTracks on, an empty name is passed instead of MusicFile.
    Music().Start(settings_.Options().RandomizeTracks ? std::string()
                                                      : settings_.Options().MusicFile);
}

void Game::UpdateCurrentCount() {
    if (shoe_.CountLabel() == CountedShoe::CountLine::Hidden)
        return;
    ShoeView().ShowCount(shoe_.CountCaption());
}

// Shows the caller's text in place of the shoe's own caption, with the same Hidden gate.
void Game::UpdateCurrentCount(const std::string& text) {
    if (shoe_.CountLabel() == CountedShoe::CountLine::Hidden)
        return;
    ShoeView().ShowCount(text);
}

void Game::ToggleCountLabel() {
    // When the toggle shows the line, it is cleared and then UpdateCurrentCount writes the
    // caption, which its Hidden check now lets through. When the toggle hides it, "Hidden"
    // replaces the count.
    if (shoe_.ToggleCountLabel() == CountedShoe::CountLine::Shown) {
        ShoeView().ShowCount("");
        UpdateCurrentCount();
    } else {
        ShoeView().ShowCount("Hidden");
    }
}

}  // namespace dravik
