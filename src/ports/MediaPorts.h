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
    // The music level of Game Options, 0 (silent) to 100 (full).
    virtual void SetLevel(int /*level*/) {}
};

// The synthesiser behind the music: one MIDI file at a time, as the media device "midi" is
// driven. Every call returns at once; the sound is made elsewhere.
class MidiDevice {
  public:
    virtual ~MidiDevice() = default;
    // Closes what is open and opens `path` (a file already found to be MIDI), stopped at its
    // start. False when the device cannot take it.
    virtual bool Open(const std::string& path) = 0;
    // Plays the open file on from where it stands.
    virtual bool Play() = 0;
    virtual void Pause() = 0;
    // Stops and closes the open file.
    virtual void Close() = 0;
    // The open file's length and the position reached, in the device's own unit; the length
    // is 0 while it is not known, and the position never passes the length.
    virtual long long Length() = 0;
    virtual long long Position() = 0;
    // 0 (silent) to 100 (full).
    virtual void SetVolume(int level) = 0;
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
