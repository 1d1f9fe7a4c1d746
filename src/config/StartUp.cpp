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

}  // namespace

LoadedSettings LoadRulesAndOptions(Game& game) {
    LoadedSettings loaded;
    const auto step = [&](auto&& body) { Trap(game.Messages(), Context, body); };
    const CIniManager& master = game.MasterIni;
    MasterOptions& mode = game.Master;

    // Each setting is read on its own, so that one bad value costs only itself.
    const bool shipped = FileIsPresent(FullPath(game, StrategyPath));
    step([&] { mode.TrainingMode = ToBool(master.GetSetting(Options, "TrainingMode", shipped)); });
    step([&] {
        game.BasicStrategy = FullPath(
            game, master.GetSetting(Options, "BasicStrategy", shipped ? StrategyPath : ""));
    });
    step([&] { game.HouseRules = FullPath(game, master.GetSetting(Options, "HouseRules")); });
    step([&] { game.GameOptions = FullPath(game, master.GetSetting(Options, "GameOptions")); });
    step([&] { mode.CountingMode = ToBool(master.GetSetting(Options, "CountingMode", false)); });
    step([&] {
        game.CountingSystem = FullPath(game, master.GetSetting(Options, "CountingSystem"));
    });
    step([&] { mode.Debug = master.GetTrueFalseSetting(Options, "Debug", false); });
    step([&] { game.PlaySet = FullPath(game, master.GetSetting(Options, "PlaySet")); });
    const char* colorKeys[] = {"ColorStatus", "ColorBet", "ColorHandCount"};
    for (int which = 0; which < 3; ++which) {
        step([&] {
            loaded.ScreenColors[static_cast<std::size_t>(which)] =
                ToInt32(master.GetSetting(Options, colorKeys[which], 65535));
        });
    }
    step([&] {
        OptionalMessages& hints = game.Hints;
        hints.Tours = master.GetTrueFalseSetting("Messages", "Tours", true);
        hints.Colors = master.GetTrueFalseSetting("Messages", "Colors", true);
        hints.Resolution = master.GetTrueFalseSetting("Messages", "Resolution", true);
        hints.NoSoundCard = master.GetTrueFalseSetting("Messages", "NoSoundCard", true);
        hints.NoCurrentPlayer = master.GetTrueFalseSetting("Messages", "NoCurrentPlayer", true);
    });
    GameOptions(game).LoadValues(OptionsReadMode::StartUp, Context);
    step([&] {
        if (game.Options.MusicVolume != 0)
            SetMusicVolume(game, game.Options.MusicVolume);
    });
    {
        HouseRules rules(game, game.Rules, game.HouseRules);
        rules.LoadValues(Context);
        game.Rules = rules.Values();
    }
    step([&] { SetPauses(game.Options); });
    step([&] {
        if (BaseName(game.BasicStrategy).empty())
            mode.TrainingMode = false;
        if (!mode.TrainingMode) {
            // The tables are not loaded from it, so no strategy is in force: naming one would
            // let Use, the drills and the simulation take the empty tables for it.
            game.BasicStrategy.clear();
            return;
        }
        LoadStrategyFile(game, game.BasicStrategy);
        loaded.TrainingCaption =
            TrainingCaption(true, mode.CountingMode, game.Options.LoggingMode, false);
    });
    step([&] {
        if (BaseName(game.CountingSystem).empty())
            mode.CountingMode = false;
        if (!mode.CountingMode)
            return;
        CountingSystem(game).UseFile(game.CountingSystem);
        loaded.TrainingCaption =
            TrainingCaption(mode.TrainingMode, true, game.Options.LoggingMode, true);
    });
    step([&] {
        const std::string name = master.GetSetting("CurrentGambler", "CurrentGambler", "None");
        if (name != "None")
            game.Money().ChoosePlayer(game.DataFile(PlayerFilePath(game, name)));
    });
    step([&] { GameOptions(game).LoadList("*.Mid"); });
    return loaded;
}

}  // namespace dravik
