/*
 * Plays MIDI tracks with FluidSynth, loaded at run time, on a worker thread. Each public call goes
 * through Post, which appends a Request to queue_ under mutex_, starts the worker for the first
 * non-volume command, and wakes it. Run sets up the synthesiser and audio driver once, then loops:
 * it waits up to 100 ms for commands, applies them in order, reads the player's length and
 * position in ticks, and publishes them to the atomics that Length and Position return. The
 * destructor sets quit_ and joins the thread. Render reuses the library and the Synth setup
 * without a driver to synthesise a file into memory.
 */
#include "ui/media/FluidSynthDevice.h"

#include <fluidsynth.h>

#include <QDebug>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "ui/media/LateLibrary.h"

namespace dravik {

namespace {

// FluidSynth is opened when the first track plays, not at start-up (see LateLibrary.h).
#define DRAVIK_FLUIDSYNTH_FUNCTIONS(X) \
    X(delete_fluid_audio_driver)       \
    X(delete_fluid_player)             \
    X(delete_fluid_settings)           \
    X(delete_fluid_synth)              \
    X(fluid_is_midifile)               \
    X(fluid_player_add)                \
    X(fluid_player_get_current_tick)   \
    X(fluid_player_get_status)         \
    X(fluid_player_get_total_ticks)    \
    X(fluid_player_play)               \
    X(fluid_player_stop)               \
    X(fluid_set_log_function)          \
    X(fluid_settings_setint)           \
    X(fluid_settings_setnum)           \
    X(fluid_settings_setstr)           \
    X(fluid_synth_all_notes_off)       \
    X(fluid_synth_all_sounds_off)      \
    X(fluid_synth_set_gain)            \
    X(fluid_synth_sfload)              \
    X(fluid_synth_system_reset)        \
    X(fluid_synth_write_float)         \
    X(new_fluid_audio_driver)          \
    X(new_fluid_player)                \
    X(new_fluid_settings)              \
    X(new_fluid_synth)

// One function pointer per listed name, typed by decltype of the header's declaration, so each
// pointer's type always matches the library's signature.
struct FluidSynthApi {
#define DRAVIK_DECLARE(name) decltype(&::name) name = nullptr;
    DRAVIK_FLUIDSYNTH_FUNCTIONS(DRAVIK_DECLARE)
#undef DRAVIK_DECLARE
};

// Null when the library or one of its functions is missing.
const FluidSynthApi* FluidSynth() {
    // Tries the versioned library name first. Binding short-circuits at the first missing
    // function, and any failure caches null, so callers test a single pointer instead of each
    // function.
    static const std::unique_ptr<const FluidSynthApi> api = []() -> std::unique_ptr<FluidSynthApi> {
        void* library = OpenLateLibrary({"libfluidsynth.so.3", "libfluidsynth.so"});
        auto bound = std::make_unique<FluidSynthApi>();
        bool complete = library != nullptr;
#define DRAVIK_BIND(name) complete = complete && BindLate(library, #name, bound->name);
        DRAVIK_FLUIDSYNTH_FUNCTIONS(DRAVIK_BIND)
#undef DRAVIK_BIND
        if (!complete)
            return nullptr;
        return bound;
    }();
    return api.get();
}

// FluidSynth's own level is quiet; at full level this leaves room for the loudest chords.
constexpr double FullGain = 0.7;

// Clamps the level to 0..100 and scales it linearly: 50 gives 0.35, 150 gives 0.7, and -5 gives 0.
double Gain(int level) {
    return FullGain * std::clamp(level, 0, 100) / 100.0;
}

// Log handler that discards every message.
void Quiet(int, const char*, void*) {}

// The synthesiser without an output: settings, synth and sound font, released together.
struct Synth {
    // May be null, and then every other member keeps its empty value.
    const FluidSynthApi* fs;
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synthesiser = nullptr;
    // True only when the synthesiser exists, a path was given and loading it succeeded. Both Run
    // and Render check this before using Synthesiser.
    bool SoundFont = false;

    // Without the library there is nothing: no synthesiser and no sound font.
    Synth(const FluidSynthApi* library, const std::string& soundFont, double gain, int rate)
        : fs(library) {
        if (!fs)
            return;
        // Its complaints go nowhere: a missing device or font is said once by us.
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fs->fluid_set_log_function(level, Quiet, nullptr);
        Settings = fs->new_fluid_settings();
        if (!Settings)
            return;
        fs->fluid_settings_setnum(Settings, "synth.gain", gain);
        // Only Render passes a rate. It also switches the player's timing to follow the samples
        // written rather than the clock, because Render writes faster than real time.
        if (rate > 0) {
            fs->fluid_settings_setnum(Settings, "synth.sample-rate", rate);
            fs->fluid_settings_setstr(Settings, "player.timing-source", "sample");
        }
        fs->fluid_settings_setint(Settings, "synth.lock-memory", 0);
        Synthesiser = fs->new_fluid_synth(Settings);
        SoundFont = Synthesiser && !soundFont.empty() &&
                    fs->fluid_synth_sfload(Synthesiser, soundFont.c_str(), 1) != FLUID_FAILED;
    }
    // The synthesiser is deleted before the settings it was made from. When fs is null both
    // handles are null, so fs is never used.
    ~Synth() {
        if (Synthesiser)
            fs->delete_fluid_synth(Synthesiser);
        if (Settings)
            fs->delete_fluid_settings(Settings);
    }
    // Copying is deleted so each FluidSynth handle is deleted exactly once.
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;
};

}  // namespace

// Only stores the path; no library, thread or sound font is loaded until the first command that
// starts the worker.
FluidSynthDevice::FluidSynthDevice(std::string soundFont) : soundFont_(std::move(soundFont)) {}

// quit_ is set under the lock so the worker's wait predicate sees it. The worker then releases its
// player and driver itself before join returns. If no track was ever opened there is no thread to
// join.
FluidSynthDevice::~FluidSynthDevice() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

// Returns the first of these paths that is a regular file. The error_code overload makes an
// unreadable location count as missing instead of throwing. An empty result leaves Synth without a
// sound font, and the music silent.
std::string FluidSynthDevice::DefaultSoundFont() {
    // Debian points default-GM.sf2 at the best GM font installed.
    for (const char* path :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return {};
}

// The thread is started inside the lock, so two callers cannot both start it.
void FluidSynthDevice::Post(Request request) {
    const Command what = request.What;
    {
        const std::lock_guard lock(mutex_);
        if (what == Command::Open || what == Command::Close) {
            // What the old track reached must not be read as the new one's end.
            length_ = 0;
            position_ = 0;
        }
        queue_.push_back(std::move(request));
        // Play and Pause start the worker too. A Volume request never does, since a worker that
        // starts later reads level_.
        if (!worker_.joinable() && what != Command::Volume)
            worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

// Always returns true at once. A file that fails to load shows up only as Length staying 0.
bool FluidSynthDevice::Open(const std::string& path) {
    Post({Command::Open, path});
    return true;
}

bool FluidSynthDevice::Play() {
    Post({Command::Play, {}});
    return true;
}

void FluidSynthDevice::Pause() {
    Post({Command::Pause, {}});
}

void FluidSynthDevice::Close() {
    // Nothing is open before the first track: no need to start the synthesiser for that.
    {
        const std::lock_guard lock(mutex_);
        if (!worker_.joinable())
            return;
    }
    Post({Command::Close, {}});
}

void FluidSynthDevice::SetVolume(int level) {
    {
        const std::lock_guard lock(mutex_);
        // level_ is updated even while the worker runs, though the worker reads it only at
        // start-up; later changes reach it through the Volume request.
        level_ = level;
        if (!worker_.joinable())
            return;  // the synthesiser starts at this level
    }
    Post({Command::Volume, {}, level});
}

// Runs on the worker thread for the whole life of the device, or until quit_ is set.
void FluidSynthDevice::Run() {
    int level = 100;
    {
        const std::lock_guard lock(mutex_);
        level = level_;
    }
    const FluidSynthApi* fs = FluidSynth();
    // Rate 0 leaves FluidSynth's own sample rate and clock-driven timing, which suit live
    // playback.
    Synth synth(fs, soundFont_, Gain(level), 0);
    fluid_audio_driver_t* driver = nullptr;
    // A driver is tried only with a sound font loaded, first pulseaudio and then alsa, and the
    // first one that opens is kept.
    if (synth.SoundFont) {
        // Long periods: on a busy machine short ones run dry and the music crackles, and
        // background music may start or pause a few hundredths of a second late.
        fs->fluid_settings_setint(synth.Settings, "audio.period-size", 2048);
        fs->fluid_settings_setint(synth.Settings, "audio.periods", 4);
        for (const char* name : {"pulseaudio", "alsa"}) {
            fs->fluid_settings_setstr(synth.Settings, "audio.driver", name);
            driver = fs->new_fluid_audio_driver(synth.Settings, synth.Synthesiser);
            if (driver)
                break;
        }
    }
    // Only the first cause that applies is reported, once per worker.
    if (!fs)
        qWarning("Dravik: the FluidSynth library could not be loaded; the music stays silent.");
    else if (!synth.SoundFont)
        qWarning("Dravik: no General MIDI sound font was found; the music stays silent.");
    else if (!driver)
        qWarning("Dravik: no sound device was found; the music stays silent.");
    // Without a driver every request is dropped, so no player exists and Length and Position stay
    // 0.
    const bool audible = driver != nullptr;

    fluid_player_t* player = nullptr;
    bool paused = false;
    // Silencing all channels (-1) after deleting the player stops notes that would otherwise keep
    // sounding.
    const auto closePlayer = [&] {
        if (!player)
            return;
        fs->fluid_player_stop(player);
        fs->delete_fluid_player(player);
        player = nullptr;
        fs->fluid_synth_all_sounds_off(synth.Synthesiser, -1);
    };

    // The lock is held only while waiting and while publishing. FluidSynth calls run unlocked, so
    // Post never waits behind them.
    std::unique_lock lock(mutex_);
    while (true) {
        // The 100 ms timeout wakes the loop even without commands, which refreshes the published
        // position while a track plays; the predicate filters spurious wake-ups.
        wake_.wait_for(lock, std::chrono::milliseconds(100),
                       [this] { return quit_ || !queue_.empty(); });
        if (quit_)
            break;
        // The whole batch is taken at once and applied in the order it was posted.
        std::deque<Request> requests;
        requests.swap(queue_);
        lock.unlock();
        for (const Request& request : requests) {
            if (!audible)
                continue;  // silent: a track never ends, so none follows
            switch (request.What) {
                case Command::Open:
                    closePlayer();
                    // Resetting before each new track clears controller and program state left by
                    // the previous one.
                    fs->fluid_synth_system_reset(synth.Synthesiser);
                    player = fs->new_fluid_player(synth.Synthesiser);
                    // A file the player refuses is discarded at once, so a bad track leaves no
                    // player.
                    if (player && fs->fluid_player_add(player, request.Path.c_str()) != FLUID_OK)
                        closePlayer();
                    paused = false;
                    break;
                case Command::Play:
                    if (player)
                        fs->fluid_player_play(player);
                    paused = false;
                    break;
                case Command::Pause:
                    if (player) {
                        // Stopping the player keeps its place; the notes it held are let go.
                        fs->fluid_player_stop(player);
                        fs->fluid_synth_all_notes_off(synth.Synthesiser, -1);
                        paused = true;
                    }
                    break;
                case Command::Close:
                    closePlayer();
                    paused = false;
                    break;
                case Command::Volume:
                    // The gain is applied even with no player, so the next track starts at the new
                    // level.
                    fs->fluid_synth_set_gain(synth.Synthesiser,
                                             static_cast<float>(Gain(request.Level)));
                    break;
            }
        }
        long long length = 0;
        long long position = 0;
        if (player) {
            // Negative ticks read as 0, and the position never exceeds the length.
            length = std::max(0, fs->fluid_player_get_total_ticks(player));
            position =
                std::min<long long>(length, std::max(0, fs->fluid_player_get_current_tick(player)));
            // A finished player reads as at its end, whatever its tick says.
            if (length > 0 && !paused && fs->fluid_player_get_status(player) == FLUID_PLAYER_DONE)
                position = length;
        }
        lock.lock();
        // Published only when no newer command waits: those speak of another track.
        if (queue_.empty()) {
            length_ = length;
            position_ = position;
        }
    }
    // After quitting, the player is closed and the driver deleted here, before synth leaves scope,
    // because the driver plays from that synthesiser.
    lock.unlock();
    closePlayer();
    if (driver)
        fs->delete_fluid_audio_driver(driver);
}

// Render needs no driver and no worker thread. It writes blocks of 512 frames, left channel at
// even indices and right at odd.
std::vector<float> FluidSynthDevice::Render(const std::string& midiFile,
                                            const std::string& soundFont, double seconds,
                                            int rate) {
    std::vector<float> samples;
    const FluidSynthApi* fs = FluidSynth();
    // Checking the file first avoids loading the sound font for a file that is not MIDI.
    if (!fs || !fs->fluid_is_midifile(midiFile.c_str()))
        return samples;
    Synth synth(fs, soundFont, FullGain, rate);
    if (!synth.SoundFont)
        return samples;
    fluid_player_t* player = fs->new_fluid_player(synth.Synthesiser);
    if (!player)
        return samples;
    // If adding or starting the file fails, the buffer is never sized, the result is empty, and
    // the player is still freed below.
    if (fs->fluid_player_add(player, midiFile.c_str()) == FLUID_OK &&
        fs->fluid_player_play(player) == FLUID_OK) {
        constexpr int Block = 512;
        // With 2 seconds at 22050 Hz there are 44100 frames, or 88200 floats. The loop fills 86
        // whole blocks (44032 frames), and the last 68 frames stay zero, as does everything after
        // a failed write.
        const auto frames = static_cast<long long>(seconds * rate);
        samples.resize(static_cast<std::size_t>(frames) * 2);
        for (long long at = 0; at + Block <= frames; at += Block) {
            float* out = samples.data() + at * 2;
            if (fs->fluid_synth_write_float(synth.Synthesiser, Block, out, 0, 2, out, 1, 2) !=
                FLUID_OK)
                break;
        }
    }
    // The player is freed before synth leaves scope, since it belongs to that synthesiser.
    fs->fluid_player_stop(player);
    fs->delete_fluid_player(player);
    return samples;
}

}  // namespace dravik
