#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

class QAudioSink;
class QIODevice;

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
    class Mixer;
    // One stream per sample format, kept running while sounds come: a stream that starts with
    // a cue loses the cue's first hundredths of a second while the server takes it on, the more
    // so on a busy machine, and one that stops as its data runs out loses its end.
    struct Stream {
        QAudioFormat Format;
        Mixer* Source = nullptr;
        QAudioSink* Sink = nullptr;
        QIODevice* Device = nullptr;  // the sink's, written by Feed
    };
    Stream* StreamFor(const QAudioFormat& format);
    void Close(Stream& stream);
    void CloseIdleStreams();
    // Tops every stream up to its buffer with what it plays next.
    void Feed();

    // How long a stream plays silence before it is closed, so that the sound server may rest.
    static constexpr int IdleCloseMs = 20000;
    // Silence at the start of a new stream, longer than the server's delay in taking it on.
    static constexpr int LeadInMs = 150;
    // What the server holds of a stream ahead of what is heard: the delay before a sound is
    // heard, and how long the program may stall before the stream runs dry.
    static constexpr int BufferMs = 200;
    static constexpr int FeedMs = 10;

    std::vector<Stream> streams_;
    QByteArray chunk_;
    QTimer idleCheck_;
    QTimer feed_;
};

}  // namespace dravik
