#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "ui/media/SoundEngine.h"

// The sound module: Qt's sound library, loaded with this module when the program first plays a
// sound (see SoundEngine.h).

namespace dravik {

namespace {

// Adds `count` samples of `in`, scaled by `volume`, onto `out`, clipping at full scale.
template <typename Sample>
void MixSamples(char* out, const char* in, qsizetype count, double volume) {
    for (qsizetype i = 0; i < count; ++i) {
        Sample a{};
        Sample b{};
        std::memcpy(&a, out + i * qsizetype(sizeof(Sample)), sizeof(Sample));
        std::memcpy(&b, in + i * qsizetype(sizeof(Sample)), sizeof(Sample));
        Sample mixed{};
        if constexpr (std::is_same_v<Sample, float>) {
            mixed = std::clamp(a + static_cast<float>(b * volume), -1.0f, 1.0f);
        } else if constexpr (std::is_same_v<Sample, quint8>) {
            // Unsigned 8-bit samples are silent at their middle value.
            const double sum = (a - 128) + (b - 128) * volume;
            mixed = static_cast<quint8>(std::lround(std::clamp(sum, -128.0, 127.0)) + 128);
        } else {
            const double sum = static_cast<double>(a) + static_cast<double>(b) * volume;
            mixed = static_cast<Sample>(std::llround(
                std::clamp(sum, static_cast<double>(std::numeric_limits<Sample>::min()),
                           static_cast<double>(std::numeric_limits<Sample>::max()))));
        }
        std::memcpy(out + i * qsizetype(sizeof(Sample)), &mixed, sizeof(Sample));
    }
}

// What a stream plays: the sounds started on it, mixed, and silence when there are none, so the
// stream never runs dry and stops.
class Mixer {
  public:
    // A new stream begins with `leadInMs` of silence: whatever the server drops while it sets
    // the stream up is silence, not the first sound.
    Mixer(const QAudioFormat& format, int leadInMs)
        : format_(format),
          leadIn_(format.bytesForDuration(leadInMs * 1000)),
          joinSlack_(format.bytesForDuration(JoinSlackMs * 1000)) {
        clock_.start();
    }

    void Add(const QByteArray& samples, double volume) {
        const qint64 now = clock_.nsecsElapsed();
        qint64 start = std::max(read_, leadIn_);
        // The stream is written in steps, so sounds started between two steps would begin
        // together: a sound soon after another keeps the distance in time they were started at.
        // One that follows another as it ends (the table waits for each) joins it without a
        // gap, so a late timer does not stretch a run of sounds.
        if (lastAddedNs_ > 0 && now - lastAddedNs_ < ChainNs) {
            const qint64 spaced =
                lastStart_ + format_.bytesForDuration((now - lastAddedNs_) / 1000);
            const bool joined = spaced > lastEnd_ && spaced - lastEnd_ <= joinSlack_;
            start = std::max(start, joined ? lastEnd_ : spaced);
        }
        sounds_.push_back({samples, start, volume});
        lastStart_ = start;
        lastEnd_ = start + samples.size();
        lastAddedNs_ = now;
        silentBytes_ = 0;
    }
    void Clear() { sounds_.clear(); }
    // How long the stream has been handing out nothing but silence.
    int SilentMs() const {
        const qint64 bytesPerSecond = std::max<qint64>(format_.bytesForDuration(1000000), 1);
        return static_cast<int>(silentBytes_ * 1000 / bytesPerSecond);
    }

    // The next `maxSize` bytes of the stream, rounded down to whole frames; returns how many.
    qint64 Render(char* data, qint64 maxSize) {
        const qint64 frame = std::max(format_.bytesPerFrame(), 1);
        const qint64 size = maxSize / frame * frame;
        if (size <= 0)
            return 0;
        std::memset(data, format_.sampleFormat() == QAudioFormat::UInt8 ? 0x80 : 0,
                    static_cast<std::size_t>(size));
        const qint64 end = read_ + size;
        for (const Sound& sound : sounds_) {
            const qint64 from = std::max(sound.Start, read_);
            const qint64 to = std::min<qint64>(sound.Start + sound.Samples.size(), end);
            if (from < to)
                Mix(data + (from - read_), sound.Samples.constData() + (from - sound.Start),
                    to - from, sound.Volume);
        }
        std::erase_if(sounds_, [end](const Sound& s) { return s.Start + s.Samples.size() <= end; });
        read_ = end;
        if (sounds_.empty())
            silentBytes_ += size;
        return size;
    }

  private:
    // Sounds started further apart than this each begin at the next step.
    static constexpr qint64 ChainNs = 1'000'000'000;
    // How late after another's end a sound may be started and still join it.
    static constexpr int JoinSlackMs = 60;

    struct Sound {
        QByteArray Samples;
        qint64 Start = 0;  // in bytes of the stream
        double Volume = 1.0;
    };

    void Mix(char* out, const char* in, qint64 bytes, double volume) const {
        switch (format_.sampleFormat()) {
            case QAudioFormat::UInt8:
                MixSamples<quint8>(out, in, bytes, volume);
                break;
            case QAudioFormat::Int16:
                MixSamples<qint16>(out, in, bytes / 2, volume);
                break;
            case QAudioFormat::Int32:
                MixSamples<qint32>(out, in, bytes / 4, volume);
                break;
            case QAudioFormat::Float:
                MixSamples<float>(out, in, bytes / 4, volume);
                break;
            default:
                break;
        }
    }

    const QAudioFormat format_;
    std::vector<Sound> sounds_;
    QElapsedTimer clock_;
    const qint64 leadIn_;
    qint64 read_ = 0;
    const qint64 joinSlack_;
    qint64 lastStart_ = 0;
    qint64 lastEnd_ = 0;
    qint64 lastAddedNs_ = 0;
    qint64 silentBytes_ = 0;
};

// One stream per sample format, kept running while sounds come: a stream that starts with a cue
// loses the cue's first hundredths of a second while the server takes it on, the more so on a
// busy machine, and one that stops as its data runs out loses its end.
class QtSoundEngine : public SoundEngine {
  public:
    QtSoundEngine() {
        idleCheck_.setInterval(1000);
        QObject::connect(&idleCheck_, &QTimer::timeout, [this] { CloseIdleStreams(); });
        feed_.setTimerType(Qt::PreciseTimer);
        feed_.setInterval(FeedMs);
        QObject::connect(&feed_, &QTimer::timeout, [this] { Feed(); });
    }
    ~QtSoundEngine() override { Stop(); }
    QtSoundEngine(const QtSoundEngine&) = delete;
    QtSoundEngine& operator=(const QtSoundEngine&) = delete;

    void Play(const QByteArray& samples, const QAudioFormat& format, double volume) override {
        if (Stream* stream = StreamFor(format))
            stream->Source->Add(samples, volume);
    }

    void Stop() override {
        for (Stream& stream : streams_) {
            stream.Source->Clear();
            Close(stream);
        }
        streams_.clear();
        idleCheck_.stop();
        feed_.stop();
    }

  private:
    struct Stream {
        QAudioFormat Format;
        Mixer* Source = nullptr;
        QAudioSink* Sink = nullptr;
        QIODevice* Device = nullptr;  // the sink's, written by Feed
    };

    // How long a stream plays silence before it is closed, so that the sound server may rest.
    static constexpr int IdleCloseMs = 20000;
    // Silence at the start of a new stream, longer than the server's delay in taking it on.
    static constexpr int LeadInMs = 150;
    // What the server holds of a stream ahead of what is heard: the delay before a sound is
    // heard, and how long the program may stall before the stream runs dry.
    static constexpr int BufferMs = 200;
    static constexpr int FeedMs = 10;

    Stream* StreamFor(const QAudioFormat& format) {
        for (Stream& stream : streams_) {
            if (stream.Format == format && stream.Sink->state() != QAudio::StoppedState)
                return &stream;
        }
        CloseIdleStreams();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(format))
            return nullptr;
        Stream stream;
        stream.Format = format;
        stream.Source = new Mixer(format, LeadInMs);
        stream.Sink = new QAudioSink(device, format);
        // Written a little at a time rather than read in large pieces by the sink, so that a
        // sound starts soon after it is asked for, and at the moment it was asked for.
        stream.Sink->setBufferSize(format.bytesForDuration(BufferMs * 1000));
        stream.Device = stream.Sink->start();
        if (!stream.Device || stream.Sink->state() == QAudio::StoppedState) {
            Close(stream);
            return nullptr;
        }
        streams_.push_back(stream);
        idleCheck_.start();
        feed_.start();
        Feed();
        return &streams_.back();
    }

    // Tops every stream up to its buffer with what it plays next.
    void Feed() {
        for (Stream& stream : streams_) {
            if (stream.Sink->state() == QAudio::StoppedState)
                continue;
            const qint64 room = stream.Sink->bytesFree();
            if (room <= 0)
                continue;
            chunk_.resize(static_cast<qsizetype>(room));
            const qint64 size = stream.Source->Render(chunk_.data(), room);
            if (size > 0)
                stream.Device->write(chunk_.constData(), size);
        }
    }

    void Close(Stream& stream) {
        // Stopping discards what the server still holds: only done when that is silence or
        // when everything is to be silenced.
        stream.Sink->stop();
        stream.Sink->deleteLater();
        delete stream.Source;
        stream = {};
    }

    void CloseIdleStreams() {
        for (Stream& stream : streams_) {
            if (stream.Sink->state() == QAudio::StoppedState ||
                stream.Source->SilentMs() >= IdleCloseMs)
                Close(stream);
        }
        std::erase_if(streams_, [](const Stream& s) { return s.Sink == nullptr; });
        if (streams_.empty()) {
            idleCheck_.stop();
            feed_.stop();
        }
    }

    std::vector<Stream> streams_;
    QByteArray chunk_;
    QTimer idleCheck_;
    QTimer feed_;
};

SoundEngine* CreateEngine() {
    return new QtSoundEngine;
}

bool HasDevice() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

QStringList DeviceNames() {
    QStringList names;
    for (const QAudioDevice& output : QMediaDevices::audioOutputs())
        names << output.description();
    return names;
}

constexpr SoundModule Module{CreateEngine, HasDevice, DeviceNames};

}  // namespace

}  // namespace dravik

extern "C" __attribute__((visibility("default"))) const dravik::SoundModule* dravik_SoundModule() {
    return &dravik::Module;
}
