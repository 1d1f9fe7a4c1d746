#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ports/MediaPorts.h"

namespace dravik {

// The MIDI synthesiser behind the music: FluidSynth with a General MIDI sound font, on a
// thread of its own. Every call only queues a command and returns, so the table never waits
// for the sound font to load, the sound server to answer or a file to be read. The thread and
// the synthesiser start with the first track opened.
class FluidSynthDevice : public MidiDevice {
  public:
    explicit FluidSynthDevice(std::string soundFont = DefaultSoundFont());
    ~FluidSynthDevice() override;
    FluidSynthDevice(const FluidSynthDevice&) = delete;
    FluidSynthDevice& operator=(const FluidSynthDevice&) = delete;

    bool Open(const std::string& path) override;
    bool Play() override;
    void Pause() override;
    void Close() override;
    long long Length() override { return length_.load(); }
    long long Position() override { return position_.load(); }
    void SetVolume(int level) override;

    // The best General MIDI sound font installed, or empty when there is none.
    static std::string DefaultSoundFont();
    // The first `seconds` of a MIDI file played through the synthesiser into memory, as
    // interleaved stereo samples at `rate`; empty when the file or the sound font cannot be
    // loaded. No sound device is used.
    static std::vector<float> Render(const std::string& midiFile, const std::string& soundFont,
                                     double seconds, int rate = 22050);

  private:
    enum class Command { Open, Play, Pause, Close, Volume };
    struct Request {
        Command What;
        std::string Path;
        int Level = 0;
    };
    void Post(Request request);
    void Run();

    std::string soundFont_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool quit_ = false;
    std::thread worker_;
    int level_ = 100;
    std::atomic<long long> length_{0};
    std::atomic<long long> position_{0};
};

}  // namespace dravik
