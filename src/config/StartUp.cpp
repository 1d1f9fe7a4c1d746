/*
 * Loads the table's settings in three phases: the master file's own keys, then the game options
 * and house rules from their data files, then the strategy, counting system, player and music
 * those settings name. Each small step runs through Step, which hands it to Trap under one context
 * name, so a failing step is reported and the next one still runs. Later phases read what earlier
 * ones stored in the game's settings, so the phases must run in this order. The same load serves a
 * start and the return from Play Sets.
 */
#include "config/StartUp.h"

#include "Game.h"
#include "bank/PlayerFiles.h"
#include "config/DataFiles.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/GameOptions.h"
#include "config/HouseRules.h"
#include "counting/CountingSystem.h"
#include "training/StrategyTables.h"
#include "training/TrainingCaptions.h"

namespace dravik {

namespace {

constexpr const char* Context = "theGame.LoadRulesAndOptions";
constexpr const char* Options = "Options";
constexpr const char* StrategyPath = "\\DATA\\Single Deck.DVS";

template <class Body>
void Step(Game& game, Body&& body) {
    Trap(game.Messages(), Context, body);
}

// The master file's own settings: the modes, the current files, the screen colours, the hints.
void ReadMasterSettings(Game& game, LoadedSettings& loaded) {
    GameSettings& settings = game.Settings();
    const CIniManager& master = settings.MasterIni();
    const MasterOptions& mode = settings.Master();
    // Each setting is read on its own, so that one bad value costs only itself.
    const bool shipped = FileIsPresent(FullPath(game, StrategyPath));
    Step(game, [&] {
        settings.SetTrainingMode(ToBool(master.GetSetting(Options, "TrainingMode", shipped)));
    });
    Step(game, [&] {
        settings.SetBasicStrategy(FullPath(
            game, master.GetSetting(Options, "BasicStrategy", shipped ? StrategyPath : "")));
    });
    Step(game,
         [&] { settings.SetHouseRules(FullPath(game, master.GetSetting(Options, "HouseRules"))); });
    Step(game, [&] {
        settings.SetGameOptions(FullPath(game, master.GetSetting(Options, "GameOptions")));
    });
    Step(game, [&] {
        settings.SetCountingMode(ToBool(master.GetSetting(Options, "CountingMode", false)));
    });
    Step(game, [&] {
        settings.SetCountingSystem(FullPath(game, master.GetSetting(Options, "CountingSystem")));
    });
    Step(game, [&] {
        // Starts from the master options already stored and changes only Debug, so the modes set
        // above are kept.
        MasterOptions withDebug = mode;
        withDebug.Debug = master.GetTrueFalseSetting(Options, "Debug", false);
        settings.SetMaster(withDebug);
    });
    Step(game, [&] { settings.SetPlaySet(FullPath(game, master.GetSetting(Options, "PlaySet"))); });
    const char* colorKeys[] = {"ColorStatus", "ColorBet", "ColorHandCount"};
    // Each colour is its own step: a failed read leaves only that slot empty, and 65535 applies
    // when the key is missing.
    for (int which = 0; which < 3; ++which) {
        Step(game, [&] {
            loaded.ScreenColors[static_cast<std::size_t>(which)] =
                ToInt32(master.GetSetting(Options, colorKeys[which], 65535));
        });
    }
    Step(game, [&] {
        // All five hints are stored together, so one failing read leaves all five as they were.
        OptionalMessages hints = settings.Hints();
        hints.Tours = master.GetTrueFalseSetting("Messages", "Tours", true);
        hints.Colors = master.GetTrueFalseSetting("Messages", "Colors", true);
        hints.Resolution = master.GetTrueFalseSetting("Messages", "Resolution", true);
        hints.NoSoundCard = master.GetTrueFalseSetting("Messages", "NoSoundCard", true);
        hints.NoCurrentPlayer = master.GetTrueFalseSetting("Messages", "NoCurrentPlayer", true);
        settings.SetHints(hints);
    });
}

// The game options and the house rules from their files.
void ReadOptionsAndRules(Game& game) {
    GameSettings& settings = game.Settings();
    {
        // GameOptions reads the game-option file in start-up mode and its result is copied back;
        // this block takes Context through LoadValues instead of running in Step.
        GameOptions options(game, settings.OptionsInForce());
        options.LoadValues(OptionsReadMode::StartUp, Context);
        settings.SetOptionsInForce(options.InForce());
    }
    Step(game, [&] {
        // A stored volume of 0 leaves the music volume as it is.
        if (settings.Options().MusicVolume != 0)
            SetMusicVolume(settings, game.Music(), settings.Options().MusicVolume);
    });
    {
        HouseRules rules(game, settings.Rules(), settings.HouseRules());
        rules.LoadValues(Context);
        settings.SetRules(rules.Values());
    }
    Step(game, [&] {
        GameOptionValues options = settings.Options();
        // The pauses are derived after the options file is read, so they follow its DealSpeed.
        SetPauses(options);
        settings.SetOptions(options);
    });
}

// The strategy, the counting system, the player and the music the settings name.
void PutNamedFilesInForce(Game& game, LoadedSettings& loaded) {
    GameSettings& settings = game.Settings();
    const CIniManager& master = settings.MasterIni();
    const MasterOptions& mode = settings.Master();
    Step(game, [&] {
        if (BaseName(settings.BasicStrategy()).empty())
            settings.SetTrainingMode(false);
        if (!mode.TrainingMode) {
            // The tables are not loaded from it, so no strategy is in force: naming one would
            // let Use, the drills and the simulation take the empty tables for it.
            settings.SetBasicStrategy({});
            return;
        }
        LoadStrategyFile(game, settings.BasicStrategy());
        // Reached only when the strategy loaded; otherwise the caption stays unset.
        loaded.TrainingCaption =
            TrainingCaption(true, mode.CountingMode, settings.Options().LoggingMode, false);
    });
    Step(game, [&] {
        if (BaseName(settings.CountingSystem()).empty())
            settings.SetCountingMode(false);
        if (!mode.CountingMode)
            return;
        // UseFile reads the named file and hands it to Use, which also writes the mode and the
        // system back to the master file; when training is on too, this caption replaces the one
        // set above.
        CountingSystem(game).UseFile(settings.CountingSystem());
        loaded.TrainingCaption =
            TrainingCaption(mode.TrainingMode, true, settings.Options().LoggingMode, true);
    });
    Step(game, [&] {
        const std::string name = master.GetSetting("CurrentGambler", "CurrentGambler", "None");
        // "None" is the stored value for no current player.
        if (name != "None")
            game.Money().ChoosePlayer(game.DataFile(PlayerFilePath(game, name)));
    });
    Step(game, [&] { settings.SetMusicTracks(FindMusicTracks(game, "*.Mid")); });
}

}  // namespace

LoadedSettings LoadRulesAndOptions(Game& game) {
    // The colours come from the first phase and the caption from the last.
    LoadedSettings loaded;
    ReadMasterSettings(game, loaded);
    ReadOptionsAndRules(game);
    PutNamedFilesInForce(game, loaded);
    return loaded;
}

LoadedSettings PutPlaySetInForce(Game& game) {
    LoadedSettings loaded;
    // The whole reload runs in one more Trap under the Play Sets context, so an error escaping it
    // is reported there and an empty result is returned.
    Trap(game.Messages(), "frmPlaySets.CmdOk_Click", [&] {
        loaded = LoadRulesAndOptions(game);
        if (!game.Settings().Options().Music)
            game.Music().Stop();
    });
    return loaded;
}

}  // namespace dravik
