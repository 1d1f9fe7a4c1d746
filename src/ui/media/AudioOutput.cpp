/*
 * Plays raw PCM buffers through a sound module loaded at run time, and reads PCM wave files into
 * such buffers. Sound() loads the module once per process. The static HasDevice and DeviceNames
 * query it, and each AudioOutput creates its own engine from it on its first audible Play.
 * Durations come only from the byte count and the format, so Play and the waiting calls report the
 * same length whether or not anything is heard. PlayWaveAndWait reads the file with ReadWave, then
 * PlayAndWait calls Play and runs a local event loop for that long.
 */
#include "ui/media/AudioOutput.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "ui/media/LateLibrary.h"

namespace dravik {

namespace {

// Little-endian: the bytes 0x44 0xAC 0x00 0x00 give 44100. The caller must make sure four bytes
// are readable at p.
quint32 ReadU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<quint32>(b[0]) | static_cast<quint32>(b[1]) << 8 |
           static_cast<quint32>(b[2]) << 16 | static_cast<quint32>(b[3]) << 24;
}

// Each byte is read as unsigned, so values above 127 are not sign-extended before shifting.
quint16 ReadU16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<quint16>(b[0] | b[1] << 8);
}

// The sound module, loaded once; null when it cannot be, and then the program is silent.
const SoundModule* Sound() {
    // The function-local static is initialised once, and that initialisation is thread-safe. A
    // failure is cached as null, so the warning is printed once and loading is never retried.
    static const SoundModule* const module = [] {
        SoundModuleEntry* entry = nullptr;
        if (!BindLate(OpenModule("dravik-sound"), SoundModuleEntryName, entry)) {
            qWarning("Dravik: the sound module could not be loaded; the program plays no sound.");
            return static_cast<const SoundModule*>(nullptr);
        }
        // The module pointer comes from the module itself and is never freed here.
        return entry();
    }();
    return module;
}

}  // namespace

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() = default;

// False both when the module is missing and when it reports no device.
bool AudioOutput::HasDevice() {
    const SoundModule* sound = Sound();
    return sound && sound->HasDevice();
}

QStringList AudioOutput::DeviceNames() {
    const SoundModule* sound = Sound();
    return sound ? sound->DeviceNames() : QStringList();
}

// Computes bytes × 1000 / (rate × bytes per frame) in 64 bits and truncates the result. For
// example, 44100 Hz 16-bit stereo is 4 bytes per frame, or 176400 bytes a second, so 88200 bytes
// last 500 ms. A format with no rate or frame size gives 0.
int AudioOutput::DurationMs(qsizetype bytes, const QAudioFormat& format) {
    const qint64 bytesPerSecond = static_cast<qint64>(format.sampleRate()) * format.bytesPerFrame();
    if (bytesPerSecond <= 0)
        return 0;
    return static_cast<int>(static_cast<qint64>(bytes) * 1000 / bytesPerSecond);
}

// The duration is computed before the early return, so empty samples, zero volume and a missing
// device still report the real length to callers pacing themselves by it.
int AudioOutput::Play(const QByteArray& samples, const QAudioFormat& format, double volume) {
    const int duration = DurationMs(samples.size(), format);
    if (samples.isEmpty() || volume <= 0.0 || !HasDevice())
        return duration;
    // Reached only after HasDevice() is true, so Sound() is non-null when the engine is created
    // here.
    if (!engine_)
        engine_.reset(Sound()->CreateEngine());
    // Whole frames only, so a sound never shifts the channels of those mixed after it.
    const qsizetype frame = std::max(format.bytesPerFrame(), 1);
    // With 4-byte frames, a 10-byte buffer plays its first 8 bytes. The max(…, 1) guards the
    // division when the format gives no frame size. A volume above 1 plays at 1.
    engine_->Play(samples.left(samples.size() / frame * frame), format,
                  std::clamp(volume, 0.0, 1.0));
    return duration;
}

// Before the first audible Play there is no engine, and nothing happens.
void AudioOutput::Stop() {
    if (engine_)
        engine_->Stop();
}

void AudioOutput::PlayWaveAndWait(const QString& path, double volume) {
    // A file that cannot be opened or is not a supported PCM wave returns without playing or
    // waiting.
    if (const std::optional<WaveData> wave = ReadWave(path))
        PlayAndWait(*wave, volume);
}

void AudioOutput::PlayAndWait(const WaveData& wave, double volume) {
    const int duration = Play(wave.Samples, wave.Format, volume);
    // Play returns the length even when nothing was heard, so the wait also happens without a
    // device or at zero volume, and only an empty or formatless buffer skips it.
    if (duration <= 0)
        return;
    // The device's own end-of-sound notice comes late and unevenly, so the wait follows the
    // length read from the file.
    QEventLoop loop;
    // The timer's context is the loop itself, and PreciseTimer keeps the wait close to the
    // computed milliseconds.
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // Paint and timer events are still processed during the wait, but keyboard and mouse input is
    // held back.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Checks the 12-byte RIFF/WAVE header and then walks the chunks from offset 12. Each "fmt " chunk
// overwrites the recorded format, and the first "data" chunk seen after a format produces the
// result. A "data" chunk before any "fmt " is skipped like any other chunk.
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
    // A chunk needs its full 8-byte id-and-size header inside the file to be examined.
    while (at + 8 <= bytes.size()) {
        const char* chunk = bytes.constData() + at;
        const quint32 size = ReadU32(chunk + 4);
        const qsizetype body = at + 8;
        const qsizetype available = bytes.size() - body;
        // The format needs 16 body bytes, both claimed and present. Encoding, channels and rate
        // are at body offsets 0, 2 and 4, and bits per sample at 14, skipping the two fields in
        // between.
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
            // Encoding 1 maps to 8-, 16- or 32-bit integer samples and encoding 3 with 32 bits to
            // float. Every other combination rejects the file.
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
            // A zero channel count or rate would leave the format unusable and every duration
            // zero.
            if (channels == 0 || sampleRate == 0)
                return std::nullopt;
            // A header may claim more data than the file holds; play what is there.
            const qsizetype length = std::min<qsizetype>(size, available);
            WaveData wave;
            wave.Format = format;
            wave.Samples = bytes.mid(body, length);
            // The duration comes from the bytes actually kept, not from the size the header
            // claims.
            wave.DurationMs = DurationMs(wave.Samples.size(), format);
            return wave;
        }
        // Chunk bodies are padded to an even length. A chunk at 12 with size 17 puts the next one
        // at 12 + 8 + 17 + 1 = 38. A size running past the end ends the loop.
        at = body + static_cast<qsizetype>(size) + (size & 1);
    }
    // Reached when no "data" chunk follows a usable "fmt " chunk.
    return std::nullopt;
}

}  // namespace dravik
