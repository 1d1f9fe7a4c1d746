/*
 * Supplies a set of ports that draw, play, wait and ask nothing, alongside a real clock-seeded
 * random source, so the game logic can run with no window, sound or delay. SilentPorts hands out
 * pointers to objects of static or thread storage, which stay valid after it returns.
 */
#include "ports/Ports.h"

#include <chrono>
#include <memory>
#include <random>

namespace dravik {

namespace {

class NoCards : public CardLibrary {
  public:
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
    // The table is always empty.
    std::vector<std::shared_ptr<cCard>> Cards() const override { return {}; }
};

class ClockSeededRandom : public RandomSource {
  public:
    ClockSeededRandom() { Reseed(); }
    double Uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    void Reseed() override {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // Clock ticks and a random_device draw are combined by XOR, so two reseeds within the same
        // tick still differ when the device gives different values.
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

Ports SilentPorts() {
    // One generator per thread, built on first use and seeded at construction; each call on that
    // thread returns the same generator, whose state carries on between calls.
    static thread_local ClockSeededRandom clockRandom;
    return {&noCards, &noShoeDisplay, &noSound,     &noMusic,
            &noClock, &clockRandom,   &noPresenter, &noTable};
}

}  // namespace dravik
