#pragma once

#include <set>
#include <string>

#include "ports/MediaPorts.h"

namespace dravik {

class Game;

// True when the file holds a standard MIDI file whose header and track chunks are whole.
bool IsStandardMidiFile(const std::string& path);

// The background music: which track plays, when the next one follows, and pausing around the
// guide's speech. It drives a MIDI device; the window calls tmrMidiLoop_Timer every second.
class BackgroundMusic : public MusicPlayer {
  public:
    BackgroundMusic(Game& game, MidiDevice& device);

    // Starts `path` from its beginning; 0 when it plays. Nothing happens while the game keeps
    // the music quiet.
    int PlayTrack(const std::string& path);
    // Starts a track of the Sounds folder that has not played since the list was last filled.
    void PlayRandomTrack();
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void SetMusicVolume(int level);
    // At the end of a track the next one follows: a random one, or the chosen one again.
    void tmrMidiLoop_Timer();

    bool LoopTimerEnabled() const { return loopTimer_; }
    bool Playing() const { return state_ == State::Playing; }
    bool Paused() const { return state_ == State::Paused; }
    const std::string& CurrentTrack() const { return current_; }

    // MusicPlayer: a new game or the music switch of Game Options (empty: a random track),
    // the guide's speech, closing the table.
    void Start(const std::string& track) override;
    void Pause() override { PauseMusic(); }
    void Resume() override { ResumeMusic(); }
    void Stop() override { StopMusic(); }
    void SetLevel(int level) override { SetMusicVolume(level); }

  private:
    enum class State { Closed, Playing, Paused };
    // Opens and plays a file known to be MIDI; false when the device refuses it.
    bool Begin(const std::string& path);
    // Reports a file that is not MIDI, once for each file in a run.
    void ReportUnplayable(const std::string& path);

    Game& game_;
    MidiDevice& device_;
    State state_ = State::Closed;
    std::string current_;
    bool loopTimer_ = false;
    bool inTimer_ = false;
    std::set<std::string> unplayable_;
};

}  // namespace dravik
