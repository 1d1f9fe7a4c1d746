#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

class QAudioSink;
class QBuffer;

namespace dravik {

// The samples of a wave file with their format.
struct WaveData {
    QAudioFormat Format;
    QByteArray Samples;
    int DurationMs = 0;
};

// The program's sound out: plays PCM buffers on the default output device. How long a sound
// takes is always known from its data, so callers can pace themselves by it even when there
// is no device and nothing is heard.
class AudioOutput : public QObject {
    Q_OBJECT
  public:
    explicit AudioOutput(QObject* parent = nullptr);
    ~AudioOutput() override;

    // Whether the system has an audio output device at all.
    static bool HasDevice();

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
    struct Playing {
        QAudioSink* Sink = nullptr;
        QBuffer* Buffer = nullptr;
    };
    void Release(QAudioSink* sink);

    // Time on top of the sink's buffer for the server's own delay before the sound is heard.
    static constexpr int DrainMarginMs = 150;

    std::vector<Playing> playing_;
};

}  // namespace dravik
