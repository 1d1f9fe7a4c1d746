#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "media/Music.h"
#include "ui/media/FluidSynthDevice.h"

// Every shipped track played through the synthesiser into memory: each must be a MIDI file the
// program accepts and sound like music from its first seconds, neither silent nor clipped.

namespace dravik {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ShippedTracks() {
    std::vector<fs::path> tracks;
    for (const auto& entry : fs::directory_iterator(DRAVIK_SHIPPED_SOUNDS)) {
        if (entry.path().extension() == ".mid")
            tracks.push_back(entry.path());
    }
    std::sort(tracks.begin(), tracks.end());
    return tracks;
}

TEST(MusicRender, EveryShippedTrackSoundsFromItsFirstSeconds) {
    const std::string soundFont = FluidSynthDevice::DefaultSoundFont();
    ASSERT_FALSE(soundFont.empty()) << "no General MIDI sound font (Debian timgm6mb-soundfont)";
    const std::vector<fs::path> tracks = ShippedTracks();
    ASSERT_GE(tracks.size(), 6u);
    EXPECT_TRUE(std::any_of(tracks.begin(), tracks.end(),
                            [](const fs::path& p) { return p.filename() == "Echoes.mid"; }));

    constexpr int Rate = 22050;
    constexpr double Seconds = 4.0;
    for (const fs::path& track : tracks) {
        SCOPED_TRACE(track.filename().string());
        EXPECT_TRUE(IsStandardMidiFile(track.string()));
        const std::vector<float> samples =
            FluidSynthDevice::Render(track.string(), soundFont, Seconds, Rate);
        ASSERT_GE(samples.size(), static_cast<std::size_t>(Seconds * Rate) * 2 - 2048);
        double energy = 0;
        float peak = 0;
        for (float s : samples) {
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(s));
        }
        const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
        // About -40 dB of full scale and up: music, not a hiss or a lone click.
        EXPECT_GT(rms, 0.01);
        EXPECT_LT(peak, 1.0f);
        // Sound in each second, not one note at the start.
        const std::size_t second = static_cast<std::size_t>(Rate) * 2;
        for (std::size_t at = 0; at + second <= samples.size(); at += second) {
            double part = 0;
            for (std::size_t i = at; i < at + second; ++i)
                part += static_cast<double>(samples[i]) * samples[i];
            EXPECT_GT(std::sqrt(part / second), 0.003) << "second " << at / second;
        }
    }
}

TEST(MusicRender, NoSoundFontOrNoMidiFileRendersNothing) {
    const std::string soundFont = FluidSynthDevice::DefaultSoundFont();
    EXPECT_TRUE(FluidSynthDevice::Render(ShippedTracks().front().string(), "", 1.0).empty());
    EXPECT_TRUE(FluidSynthDevice::Render(DRAVIK_SHIPPED_SOUNDS "/win.wav", soundFont, 1.0).empty());
}

}  // namespace
}  // namespace dravik
