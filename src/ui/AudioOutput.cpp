#include "ui/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace dravik {

namespace {

quint32 ReadU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<quint32>(b[0]) | static_cast<quint32>(b[1]) << 8 |
           static_cast<quint32>(b[2]) << 16 | static_cast<quint32>(b[3]) << 24;
}

quint16 ReadU16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<quint16>(b[0] | b[1] << 8);
}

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

}  // namespace

// What a stream plays: the sounds started on it, mixed, and silence when there are none, so the
// stream never runs dry and stops.
class AudioOutput::Mixer {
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

AudioOutput::AudioOutput(QObject* parent) : QObject(parent) {
    idleCheck_.setInterval(1000);
    connect(&idleCheck_, &QTimer::timeout, this, &AudioOutput::CloseIdleStreams);
    feed_.setTimerType(Qt::PreciseTimer);
    feed_.setInterval(FeedMs);
    connect(&feed_, &QTimer::timeout, this, &AudioOutput::Feed);
}

AudioOutput::~AudioOutput() {
    Stop();
}

bool AudioOutput::HasDevice() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

int AudioOutput::DurationMs(qsizetype bytes, const QAudioFormat& format) {
    const qint64 bytesPerSecond = static_cast<qint64>(format.sampleRate()) * format.bytesPerFrame();
    if (bytesPerSecond <= 0)
        return 0;
    return static_cast<int>(static_cast<qint64>(bytes) * 1000 / bytesPerSecond);
}

int AudioOutput::Play(const QByteArray& samples, const QAudioFormat& format, double volume) {
    const int duration = DurationMs(samples.size(), format);
    if (samples.isEmpty() || volume <= 0.0 || !HasDevice())
        return duration;
    if (Stream* stream = StreamFor(format)) {
        // Whole frames only, so a sound never shifts the channels of those mixed after it.
        const qsizetype frame = std::max(format.bytesPerFrame(), 1);
        stream->Source->Add(samples.left(samples.size() / frame * frame),
                            std::clamp(volume, 0.0, 1.0));
    }
    return duration;
}

AudioOutput::Stream* AudioOutput::StreamFor(const QAudioFormat& format) {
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
    stream.Sink = new QAudioSink(device, format, this);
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

void AudioOutput::Feed() {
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

void AudioOutput::Close(Stream& stream) {
    // Stopping discards what the server still holds: only done when that is silence or when
    // everything is to be silenced.
    stream.Sink->stop();
    stream.Sink->deleteLater();
    delete stream.Source;
    stream = {};
}

void AudioOutput::CloseIdleStreams() {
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

void AudioOutput::Stop() {
    for (Stream& stream : streams_) {
        stream.Source->Clear();
        Close(stream);
    }
    streams_.clear();
    idleCheck_.stop();
    feed_.stop();
}

void AudioOutput::PlayWaveAndWait(const QString& path, double volume) {
    if (const std::optional<WaveData> wave = ReadWave(path))
        PlayAndWait(*wave, volume);
}

void AudioOutput::PlayAndWait(const WaveData& wave, double volume) {
    const int duration = Play(wave.Samples, wave.Format, volume);
    if (duration <= 0)
        return;
    // The device's own end-of-sound notice comes late and unevenly, so the wait follows the
    // length read from the file.
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::optional<WaveData> AudioOutput::ReadWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0)
        return std::nullopt;

    bool haveFormat = false;
    quint16 encoding = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bits = 0;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const char* chunk = bytes.constData() + at;
        const quint32 size = ReadU32(chunk + 4);
        const qsizetype body = at + 8;
        const qsizetype available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            encoding = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            sampleRate = ReadU32(chunk + 12);
            bits = ReadU16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            QAudioFormat format;
            format.setSampleRate(static_cast<int>(sampleRate));
            format.setChannelCount(channels);
            if (encoding == 1 && bits == 8)
                format.setSampleFormat(QAudioFormat::UInt8);
            else if (encoding == 1 && bits == 16)
                format.setSampleFormat(QAudioFormat::Int16);
            else if (encoding == 1 && bits == 32)
                format.setSampleFormat(QAudioFormat::Int32);
            else if (encoding == 3 && bits == 32)
                format.setSampleFormat(QAudioFormat::Float);
            else
                return std::nullopt;
            if (channels == 0 || sampleRate == 0)
                return std::nullopt;
            // A header may claim more data than the file holds; play what is there.
            const qsizetype length = std::min<qsizetype>(size, available);
            WaveData wave;
            wave.Format = format;
            wave.Samples = bytes.mid(body, length);
            wave.DurationMs = DurationMs(wave.Samples.size(), format);
            return wave;
        }
        at = body + static_cast<qsizetype>(size) + (size & 1);
    }
    return std::nullopt;
}

}  // namespace dravik
