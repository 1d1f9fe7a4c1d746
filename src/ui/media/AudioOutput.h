#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "ui/media/SoundEngine.h"

namespace dravik {

// The samples of a wave file with their format.
struct WaveData {
    QAudioFormat Format;
    QByteArray Samples;
    int DurationMs = 0;
};

// The program's sound out: plays PCM buffers on the default output device. How long a sound
// takes is always known from its data, so callers can pace themselves by it even when there
// is no device and nothing is heard. The streams themselves are the sound module's, which is
// loaded when the first sound plays.
class AudioOutput {
  public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Whether the system has an audio output device at all.
    static bool HasDevice();
    // The names of the system's audio outputs.
    static QStringList DeviceNames();

    // Starts playing `samples` at `volume` (0..1) and returns how long they last in ms. The sound
    // plays to its end, also when the caller goes on before it has been heard.
    int Play(const QByteArray& samples, const QAudioFormat& format, double volume = 1.0);
    // Silences everything this output is playing.
    void Stop();

    // Plays a wave file and returns when it has had time to finish; the windows keep painting
    // meanwhile but take no input. An unreadable file plays nothing and returns at once.
    void PlayWaveAndWait(const QString& path, double volume = 1.0);
    // The same for a wave already read.
    void PlayAndWait(const WaveData& wave, double volume = 1.0);

    // The format, samples and length of a PCM wave file; nothing when it is not one.
    static std::optional<WaveData> ReadWave(const QString& path);
    static int DurationMs(qsizetype bytes, const QAudioFormat& format);

  private:
    std::unique_ptr<SoundEngine> engine_;  // made with the first sound
};

}  // namespace dravik
