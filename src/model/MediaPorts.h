#pragma once

#include <string>

namespace dravik {

// Wave sounds of the Sounds folder ("cardplac.wav"), played to their end before returning.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void PlayWave(const std::string& fileName) = 0;
};

// Background music: MIDI tracks of the Sounds folder.
class MusicPlayer {
  public:
    virtual ~MusicPlayer() = default;
    // Starts `track` (a full path), or a random track of the Sounds folder when it is empty.
    virtual void Start(const std::string& track) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
};

// Pauses of table play; the window keeps painting while input waits.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual void Pause(int milliseconds) = 0;
};

// The source of every random choice, so that a test can seed it or stack the shoe.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double Uniform() = 0;
    // Reseeds from the clock; the design reseeds before each shuffle and tough-hand deal.
    virtual void Reseed() = 0;
};

}  // namespace dravik
