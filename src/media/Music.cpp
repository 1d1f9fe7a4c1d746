#include "media/Music.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Game.h"
#include "config/FileOps.h"
#include "config/GameOptions.h"

namespace dravik {

namespace {

// Larger than any tune; a bigger file is not read into memory to be checked.
constexpr std::uintmax_t MaxMidiBytes = 16u << 20;

std::uint32_t Read32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::uint16_t Read16(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

}  // namespace

bool IsStandardMidiFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size < 14 || size > MaxMidiBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 14 || !std::equal(bytes.begin(), bytes.begin() + 4, "MThd"))
        return false;
    const std::uint32_t headerLength = Read32(bytes, 4);
    const std::uint16_t format = Read16(bytes, 8);
    const std::uint16_t tracks = Read16(bytes, 10);
    const std::uint16_t division = Read16(bytes, 12);
    if (headerLength < 6 || format > 2 || tracks == 0 || division == 0)
        return false;
    // Every track the header announces must be there in full.
    std::size_t at = 8 + static_cast<std::size_t>(headerLength);
    int found = 0;
    while (found < tracks) {
        if (at + 8 > bytes.size())
            return false;
        const std::size_t length = Read32(bytes, at + 4);
        if (length > bytes.size() - at - 8)
            return false;
        if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4, "MTrk"))
            ++found;
        at += 8 + length;
    }
    return true;
}

BackgroundMusic::BackgroundMusic(Game& game, MidiDevice& device) : game_(game), device_(device) {}

void BackgroundMusic::Start(const std::string& track) {
    if (track.empty())
        PlayRandomTrack();
    else
        PlayTrack(track);
    loopTimer_ = true;
}

bool BackgroundMusic::Begin(const std::string& path) {
    if (!device_.Open(path) || !device_.Play()) {
        device_.Close();
        state_ = State::Closed;
        return false;
    }
    state_ = State::Playing;
    current_ = path;
    return true;
}

int BackgroundMusic::PlayTrack(const std::string& path) {
    if (game_.MusicKeptQuiet())
        return 0;
    device_.Close();
    state_ = State::Closed;
    current_.clear();
    if (!IsStandardMidiFile(path)) {
        // A missing file stays as quiet as the design has it; a damaged one is said once.
        if (FileIsPresent(path))
            ReportUnplayable(path);
        return 1;
    }
    return Begin(path) ? 0 : 1;
}

void BackgroundMusic::PlayRandomTrack() {
    // The tracks not yet played in this round; each one played or found unplayable leaves it.
    std::vector<std::string> tracks = game_.Settings().MusicTracks();
    const auto dropUnplayable = [&] {
        std::erase_if(tracks, [&](const std::string& t) { return unplayable_.count(t) > 0; });
    };
    if (tracks.empty()) {
        tracks = FindMusicTracks(game_, "*.Mid");
        dropUnplayable();
        game_.Settings().SetMusicTracks(tracks);
        if (tracks.empty())
            return;
    }
    if (game_.MusicKeptQuiet())
        return;

    const std::string last = current_;
    device_.Close();
    state_ = State::Closed;
    current_.clear();
    game_.Random().Reseed();
    std::vector<std::string> skipped;
    while (!tracks.empty()) {
        // The track that just ended does not start a new round of the list again at once.
        std::vector<std::size_t> choices;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (tracks.size() == 1 || tracks[i] != last)
                choices.push_back(i);
        }
        const auto pick = std::min(choices.size() - 1,
                                   static_cast<std::size_t>(static_cast<double>(choices.size()) *
                                                            game_.Random().Uniform()));
        const std::size_t at = choices[pick];
        const std::string track = tracks[at];
        if (!IsStandardMidiFile(track)) {
            tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(at));
            skipped.push_back(track);
            continue;  // the next track plays in its place
        }
        // A track the device refuses stays in the list; the music rests until the next game.
        if (Begin(track))
            tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(at));
        break;
    }
    game_.Settings().SetMusicTracks(tracks);
    // Said once the next track plays, so that the music does not wait for the box.
    for (const std::string& track : skipped)
        ReportUnplayable(track);
}

void BackgroundMusic::StopMusic() {
    device_.Close();
    state_ = State::Closed;
    loopTimer_ = false;
}

void BackgroundMusic::PauseMusic() {
    if (state_ != State::Playing)
        return;
    device_.Pause();
    state_ = State::Paused;
}

void BackgroundMusic::ResumeMusic() {
    if (state_ != State::Paused)
        return;
    state_ = device_.Play() ? State::Playing : State::Closed;
}

void BackgroundMusic::SetMusicVolume(int level) {
    device_.SetVolume(std::clamp(level, 0, 100));
}

void BackgroundMusic::tmrMidiLoop_Timer() {
    // A report shown from here lets the timer run again before it is closed.
    if (!loopTimer_ || inTimer_ || state_ != State::Playing)
        return;
    inTimer_ = true;
    const long long length = device_.Length();
    if (length > 0 && device_.Position() >= length) {
        if (game_.Settings().Options().RandomizeTracks)
            PlayRandomTrack();
        else
            PlayTrack(game_.Settings().Options().MusicFile);
    }
    inTimer_ = false;
}

void BackgroundMusic::ReportUnplayable(const std::string& path) {
    if (!unplayable_.insert(path).second)
        return;
    std::string text = "\"";
    text += std::filesystem::path(path).filename().string();
    text += "\" is not a MIDI file that can be played.\r\nIt is skipped.";
    game_.Messages().ShowBox("Attention", text, BoxIcon::Warning);
}

}  // namespace dravik
