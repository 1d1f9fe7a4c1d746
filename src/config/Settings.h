#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dravik {

// The live house rules, named after their keys in section "House Rules".
struct HouseRuleValues {
    std::int16_t SplitBase = 2;
    std::int16_t NumSplits = 4;
    std::int16_t DoubleDown = 1;
    std::int16_t DealerPeeks = 1;
    std::int16_t Surrender = 1;
    std::int16_t Sidebet = 1;
    std::int16_t DoubleDownAfterSplit = 1;
    std::int16_t DoubleDownSoft = 1;
    std::int16_t DoubleDownAnyNumber = 0;
    std::int16_t HitSoft17 = 0;
    std::int16_t ResplitAces = 1;
    std::int16_t DrawToSplitAce = 0;
    std::int16_t SixCardPlayerWin = 0;
    std::int16_t PlayerLosesTie = 0;
    std::int16_t PlayerBlackJackAutoWin = 0;
    std::int16_t Insurance = 1;
};

// The live game options, named after their keys in section "Options" of a game-option file.
struct GameOptionValues {
    std::int16_t NumDecks = 1;
    std::int16_t NumPlayers = 1;
    std::string DealSpeed = "Fast";
    std::int32_t TableMin = 5;
    std::int32_t TableMax = 10000;
    std::int16_t BetIncrement = 5;
    bool Sounds = true;
    bool WinLoseSounds = false;
    bool Music = true;
    std::string MusicFile = "\\Sounds\\Echoes.mid";
    std::int32_t MusicVolume = 0;
    bool MusicPause = true;
    bool RandomizeTracks = true;
    std::int16_t DeckBack = 6;
    bool UseWizard = true;
    bool ToughHands = false;
    std::string ShufflePointText = "1/3 Cards Remaining";
    bool ShowHandTotals = true;
    bool LetItRide = false;
    // A refused play's advice ends with the expected values of both plays.
    bool ShowExpectedValues = true;
    // The settled hands and the outcome stay on the felt until the next bet or deal.
    bool LeaveLastHand = true;
    bool LoggingMode = false;

    // Pauses in milliseconds, derived from DealSpeed.
    int LongPause = 500;
    int MediumPause = 250;
    int DealPause = 0;
};

// The options of the master file that are not a data file's.
struct MasterOptions {
    bool CountingMode = false;
    bool TrainingMode = false;
    bool Debug = false;
};

// The one-time hints of the master file's "Messages" section: true while still shown.
struct OptionalMessages {
    bool Tours = true;
    bool Colors = true;
    bool Resolution = true;
    bool NoSoundCard = true;
    bool NoCurrentPlayer = true;
};

// The game options in force and what goes with them, as the Game Options dialog takes them in
// and hands them back: the options, the file they are kept in (a full path; empty: the master
// file), the music tracks of the Sounds folder and the two volume bars (0 to 100).
struct GameOptionsInForce {
    GameOptionValues Options;
    std::string File;
    std::vector<std::string> MusicTracks;
    int VoiceVolume = 100;
    int MusicLevel = 100;
};

// The current play set (a full path; empty: none) and the training modes in force, as the Play
// Sets dialog takes them in; the play set it leaves current is what it hands back.
struct PlaySetInForce {
    std::string File;
    bool TrainingMode = false;
    bool CountingMode = false;
};

}  // namespace dravik
