#pragma once

// Only Qt's sound types, whose members the program uses inline: the program itself does not
// link Qt's sound library. That library and the dozen it brings with it load with the sound
// module (dravik-sound), when the first sound plays, not at start-up.
#include <QAudioFormat>
#include <QByteArray>
#include <QStringList>

namespace dravik {

// The streams to the system's sound server, one per sample format, each mixing the sounds
// started on it.
class SoundEngine {
  public:
    virtual ~SoundEngine() = default;
    // Starts `samples`, whole frames of `format`, at `volume` (0..1).
    virtual void Play(const QByteArray& samples, const QAudioFormat& format, double volume) = 0;
    // Silences everything this engine plays.
    virtual void Stop() = 0;
};

// What the sound module offers.
struct SoundModule {
    SoundEngine* (*CreateEngine)();
    // Whether the system has an audio output at all, and the names of its outputs.
    bool (*HasDevice)();
    QStringList (*DeviceNames)();
};

// The module's one exported function.
using SoundModuleEntry = const SoundModule*();
inline constexpr const char* SoundModuleEntryName = "dravik_SoundModule";

}  // namespace dravik
