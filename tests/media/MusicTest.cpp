/*
 * Drives BackgroundMusic against a scripted MIDI device and checks how it chooses, loops, pauses
 * and skips tracks, reports damaged files and sets the volume. FakeMidiDevice records each call as
 * text and lets a test set the play position. That makes an end of track something the test
 * causes, then checks with a manual tmrMidiLoop_Timer call. Each MusicTest builds a TestGame with
 * a Sounds folder, connects the music as the game's music port, and writes track files made by
 * MidiBytes. Message boxes are read back from log lines beginning "box ". A parameterised suite
 * feeds whole, cut and altered byte strings to IsStandardMidiFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/GameOptions.h"
#include "media/Music.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"

namespace dravik::test {
namespace {

namespace fs = std::filesystem;

// A whole MIDI file: one track with one note and its end.
std::string MidiBytes(int tracks = 1) {
    // The header is built only up to the track-count byte, which the caller chooses. The explicit
    // lengths keep the embedded zero bytes that a plain literal would cut short.
    std::string file("MThd\0\0\0\x06\0\x01\0", 11);
    // The track count is one byte, so MidiBytes(2) and MidiBytes(0) declare two or no tracks while
    // still holding exactly one track chunk.
    file += static_cast<char>(tracks);
    file += std::string("\x01\xE0", 2);
    const std::string body("\x00\x90\x3C\x40\x83\x60\x80\x3C\x00\x00\xFF\x2F\x00", 13);
    file += "MTrk";
    // The track length is three zero bytes followed by one byte holding the body size, so the body
    // must stay under 256 bytes.
    file += std::string("\0\0\0", 3);
    file += static_cast<char>(body.size());
    file += body;
    return file;
}

void Write(const fs::path& path, const std::string& bytes) {
    // The temporary stream flushes and closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The synthesiser as the music drives it: what was asked of it, in order, and a position that
// the test moves on.
class FakeMidiDevice : public MidiDevice {
  public:
    // Each open resets the position to zero and copies OpenResult into the open state. After a
    // refused open, Play returns false and Length and Position read zero.
    bool Open(const std::string& path) override {
        Calls.push_back("open " + fs::path(path).filename().string());
        Opened.push_back(fs::path(path).filename().string());
        position = 0;
        open = OpenResult;
        return OpenResult;
    }
    bool Play() override {
        Calls.push_back("play");
        return open;
    }
    void Pause() override { Calls.push_back("pause"); }
    void Close() override {
        Calls.push_back("close");
        open = false;
    }
    // Length and Position read zero while closed. This is how a test sees that the music no longer
    // watches a track after Close or a refused open.
    long long Length() override { return open ? TrackLength : 0; }
    long long Position() override { return open ? position : 0; }
    void SetVolume(int level) override { Calls.push_back("volume " + std::to_string(level)); }

    // MoveTo and End are test controls. End puts the position exactly at TrackLength, which the
    // tests treat as the end of the track.
    void MoveTo(long long at) { position = at; }
    void End() { position = TrackLength; }

    std::vector<std::string> Calls;
    std::vector<std::string> Opened;
    // Setting this to false makes every Open fail, modelling a device that refuses a file.
    bool OpenResult = true;
    // Setting this to zero models a device that does not know the length yet.
    long long TrackLength = 100000;

  private:
    long long position = 0;
    bool open = false;
};

class MusicTest : public ::testing::Test {
  protected:
    MusicTest() {
        // The Sounds folder must exist before Track writes into it.
        fs::create_directories(Sounds());
        Ports ports;
        ports.Music = &music;
        t.game.Connect(ports);
    }
    fs::path Sounds() const { return t.folder.Path() / "Sounds"; }
    std::string Track(const std::string& name, const std::string& bytes = MidiBytes()) {
        Write(Sounds() / name, bytes);
        return (Sounds() / name).string();
    }
    std::vector<std::string> Boxes() const { return t.log.Matching("box "); }

    TestGame t;
    FakeMidiDevice device;
    // Declared after t and device, so both exist before this constructor takes references to them.
    BackgroundMusic music{t.game, device};
};

TEST_F(MusicTest, RandomTracksPlayEachOnceBeforeAnyRepeatsAndNeverTwiceInARow) {
    // Mixed-case names check that ".MID" also counts as a track, while the text file written next
    // must never be opened.
    for (const char* name : {"a.mid", "b.MID", "c.mid", "d.mid"})
        Track(name);
    Write(Sounds() / "notes.txt", "not music");
    SetOption(t.game, &GameOptionValues::RandomizeTracks, true);
    // Several seeds, so that the order differs and the refill meets every last track.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        StackedShoe random(seed);
        Ports ports;
        ports.Random = &random;
        t.game.Connect(ports);
        // Emptying the stored list makes Start build it afresh from the folder for each seed.
        t.game.Settings().SetMusicTracks({});
        device.Opened.clear();
        // Start opens one track and each of the eleven forced ends opens one more, so there are
        // twelve opens, three rounds of four.
        music.Start("");
        for (int end = 0; end < 11; ++end) {
            device.End();
            music.tmrMidiLoop_Timer();
        }
        ASSERT_EQ(device.Opened.size(), 12u);
        for (std::size_t round = 0; round < 3; ++round) {
            // Each block of four opens must hold all four tracks, so no track repeats before every
            // track has played.
            const std::set<std::string> played(device.Opened.begin() + 4 * round,
                                               device.Opened.begin() + 4 * round + 4);
            EXPECT_EQ(played, (std::set<std::string>{"a.mid", "b.MID", "c.mid", "d.mid"}));
        }
        // No track may follow itself, including at the boundary where one round's list is refilled
        // for the next.
        for (std::size_t i = 1; i < device.Opened.size(); ++i)
            EXPECT_NE(device.Opened[i], device.Opened[i - 1]);
        // The fresh shoe for this seed must have been reseeded at least twelve times during its
        // twelve opens.
        EXPECT_GE(random.Reseeds(), 12);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MusicTest, OnlyTheExactEndStartsTheNextTrackAndTheChosenTrackRepeats) {
    const std::string chosen = Track("Echoes.mid");
    Track("other.mid");
    SetOption(t.game, &GameOptionValues::RandomizeTracks, false);
    SetOption(t.game, &GameOptionValues::MusicFile, chosen);
    music.Start(chosen);
    // Start closes the device first, even though nothing was open, and then opens and plays the
    // track.
    EXPECT_EQ(device.Calls, (std::vector<std::string>{"close", "open Echoes.mid", "play"}));
    EXPECT_TRUE(music.LoopTimerEnabled());

    // One position short of TrackLength is not the end, so the tick opens nothing.
    device.MoveTo(99999);
    music.tmrMidiLoop_Timer();
    EXPECT_EQ(device.Opened.size(), 1u);
    device.End();
    music.tmrMidiLoop_Timer();
    EXPECT_EQ(device.Opened, (std::vector<std::string>{"Echoes.mid", "Echoes.mid"}));

    // A device that does not know the length yet is left alone.
    device.TrackLength = 0;
    // The track was reopened at position 0 and now reports length 0; the tick must not take this
    // for the end.
    music.tmrMidiLoop_Timer();
    EXPECT_EQ(device.Opened.size(), 2u);

    music.Stop();
    EXPECT_FALSE(music.LoopTimerEnabled());
    EXPECT_EQ(device.Calls.back(), "close");
    // After Stop, Length and Position read zero, so even a forced end with a non-zero length opens
    // nothing.
    device.TrackLength = 10;
    device.End();
    music.tmrMidiLoop_Timer();
    EXPECT_EQ(device.Opened.size(), 2u);
}

TEST_F(MusicTest, PauseAndResumeFollowTheSpeechAndOnlyWhatPlays) {
    const std::string track = Track("Echoes.mid");
    // Nothing plays: the guide's speech pauses and resumes nothing.
    music.Pause();
    music.Resume();
    EXPECT_TRUE(device.Calls.empty());

    music.Start(track);
    device.Calls.clear();
    music.Pause();
    music.Pause();  // a second message before the first resumes
    EXPECT_TRUE(music.Paused());
    // The end of a paused track waits for the resume.
    device.End();
    music.tmrMidiLoop_Timer();
    music.Resume();
    music.Resume();
    // The doubled Pause and Resume, with a tick in between, still produce one pause and one play
    // on the device.
    EXPECT_EQ(device.Calls, (std::vector<std::string>{"pause", "play"}));
    EXPECT_TRUE(music.Playing());

    // Music switched off while the guide spoke does not come back with the resume.
    music.Pause();
    // Stop between Pause and Resume means the Resume issues no play, so close stays the last call.
    music.Stop();
    music.Resume();
    EXPECT_EQ(device.Calls.back(), "close");
    EXPECT_FALSE(music.Playing());
}

TEST_F(MusicTest, ADamagedTrackIsSkippedWithOneReportAndTheNextPlays) {
    // Both damaged files carry the .mid name: one has the wrong header, and the other is a valid
    // file cut to 30 bytes.
    Track("bad.mid", "RIFF....WAVEfmt not music at all");
    Track("cut.mid", MidiBytes().substr(0, 30));
    Track("good.mid");
    SetOption(t.game, &GameOptionValues::RandomizeTracks, true);
    StackedShoe random;
    random.Queue({0.0, 0.0, 0.0});  // the first of the list each time: bad, then cut, then good
    Ports ports;
    ports.Random = &random;
    t.game.Connect(ports);

    music.Start("");
    // Both damaged tracks are skipped within the one Start, each reported once, and good.mid is
    // opened.
    EXPECT_EQ(device.Opened, (std::vector<std::string>{"good.mid"}));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Boxes()[0].find("\"bad.mid\" is not a MIDI file that can be played."),
              std::string::npos);
    EXPECT_NE(Boxes()[1].find("\"cut.mid\""), std::string::npos);

    // The list fills again without them, and nothing is said twice.
    for (int end = 0; end < 3; ++end) {
        device.End();
        music.tmrMidiLoop_Timer();
    }
    // Three more ends open good.mid three more times, which shows the damaged tracks are left out
    // when the list refills.
    EXPECT_EQ(device.Opened, std::vector<std::string>(4, "good.mid"));
    EXPECT_EQ(Boxes().size(), 2u);

    // The chosen track damaged: said once, and the music rests.
    SetOption(t.game, &GameOptionValues::RandomizeTracks, false);
    SetOption(t.game, &GameOptionValues::MusicFile, (Sounds() / "bad.mid").string());
    // Asked for again as the chosen track, bad.mid gives a non-zero result but no new box, because
    // it was reported before.
    EXPECT_NE(music.PlayTrack(t.game.Settings().Options().MusicFile), 0);
    EXPECT_EQ(Boxes().size(), 2u);
    // A fresh four-byte file is a new damaged track, so it is reported once; the following tick
    // adds no second box.
    const std::string fresh = Track("fresh.mid", "MThd");
    SetOption(t.game, &GameOptionValues::MusicFile, fresh);
    EXPECT_NE(music.PlayTrack(fresh), 0);
    EXPECT_EQ(Boxes().size(), 3u);
    music.tmrMidiLoop_Timer();
    EXPECT_EQ(Boxes().size(), 3u);
    // A missing file leaves the music silent without a word.
    EXPECT_NE(music.PlayTrack((Sounds() / "gone.mid").string()), 0);
    EXPECT_EQ(Boxes().size(), 3u);
}

TEST_F(MusicTest, ATrackTheDeviceRefusesStaysInTheListAndTheMusicRests) {
    Track("a.mid");
    Track("b.mid");
    SetOption(t.game, &GameOptionValues::RandomizeTracks, true);
    device.OpenResult = false;
    music.Start("");
    // A refusal by the device, unlike a damaged file, keeps both tracks in the stored list.
    EXPECT_EQ(t.game.Settings().MusicTracks().size(), 2u);
    EXPECT_FALSE(music.Playing());
    // The device reports closed after the refused open, so the forced end and tick open nothing
    // more.
    device.End();
    music.tmrMidiLoop_Timer();
    EXPECT_EQ(device.Opened.size(), 1u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MusicTest, NoMusicStartsWhileKeptQuietAndAnEmptyFolderPlaysNothing) {
    const std::string track = Track("a.mid");
    t.game.KeepMusicQuiet(true);
    // While the game keeps music quiet, PlayTrack returns zero and Start opens nothing.
    EXPECT_EQ(music.PlayTrack(track), 0);
    music.Start("");
    EXPECT_TRUE(device.Opened.empty());
    t.game.KeepMusicQuiet(false);

    // With the only track deleted and the list emptied, PlayRandomTrack finds nothing to play and
    // shows no box.
    fs::remove(track);
    t.game.Settings().SetMusicTracks({});
    music.PlayRandomTrack();
    EXPECT_TRUE(device.Opened.empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MusicTest, TheStoredMidiVolumeAndTheVolumeBarReachTheDevice) {
    SetMusicVolume(t.game.Settings(), t.game.Music(), 0x4000FFFF);  // the louder channel full
    EXPECT_EQ(device.Calls, (std::vector<std::string>{"volume 100"}));
    // SetLevel clamps to 0..100: 140 reaches the device as 100 and -3 as 0.
    music.SetLevel(140);
    EXPECT_EQ(device.Calls.back(), "volume 100");
    music.SetLevel(-3);
    EXPECT_EQ(device.Calls.back(), "volume 0");
}

// Name becomes the test's name suffix; Midi is the result IsStandardMidiFile must give for Bytes.
struct MidiCase {
    const char* Name;
    std::string Bytes;
    bool Midi;
};

class MidiFileCheck : public ::testing::TestWithParam<MidiCase> {};

TEST_P(MidiFileCheck, OnlyWholeStandardMidiFilesPass) {
    TempProgramFolder folder;
    const fs::path file = folder.Path() / "track.mid";
    Write(file, GetParam().Bytes);
    EXPECT_EQ(IsStandardMidiFile(file.string()), GetParam().Midi);
}

// Takes the bytes by value, so each case changes its own copy.
std::string WithByte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// Trailing bytes after a whole file are accepted. The suite rejects an empty or text file, a cut
// track, more or fewer tracks than are declared, and single header bytes changed.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiFileCheck,
    ::testing::Values(MidiCase{"Whole", MidiBytes(), true},
                      MidiCase{"TrailingBytes", MidiBytes() + "junk", true},
                      MidiCase{"Empty", "", false},
                      MidiCase{"Text", "This is not music, just words in a file.", false},
                      MidiCase{"TrackCut", MidiBytes().substr(0, MidiBytes().size() - 2), false},
                      MidiCase{"SecondTrackMissing", MidiBytes(2), false},
                      MidiCase{"NoTracks", MidiBytes(0), false},
                      MidiCase{"FormatThree", WithByte(MidiBytes(), 9, 3), false},
                      MidiCase{"ZeroDivision", WithByte(WithByte(MidiBytes(), 12, 0), 13, 0),
                               false}),
    [](const ::testing::TestParamInfo<MidiCase>& p) { return std::string(p.param.Name); });

TEST(MidiFileCheck, AMissingFileIsNoMidiFile) {
    // A path that cannot be opened gives false rather than an error.
    EXPECT_FALSE(IsStandardMidiFile("/no/such/folder/track.mid"));
}

}  // namespace
}  // namespace dravik::test
