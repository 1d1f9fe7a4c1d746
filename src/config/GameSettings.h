#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/IniManager.h"
#include "config/LocaleFormat.h"
#include "config/Settings.h"

namespace dravik {

// The settings in force: the house rules, the game options, the master file's options and
// hints, the current data files and what the sound bars set. Dialogs work on copies of these
// values and hand them back; whoever closes the dialog puts them in force here, so what the
// table plays by changes in one place only.
class GameSettings {
  public:
    const HouseRuleValues& Rules() const { return rules_; }
    void SetRules(const HouseRuleValues& rules) { rules_ = rules; }

    const GameOptionValues& Options() const { return options_; }
    void SetOptions(const GameOptionValues& options) { options_ = options; }
    // The error log runs while the option "LoggingMode" is on.
    void SetLoggingMode(bool on) { options_.LoggingMode = on; }

    const MasterOptions& Master() const { return master_; }
    void SetMaster(const MasterOptions& master) { master_ = master; }
    // Training and counting follow whether a strategy or a counting system could be put in
    // force, which the strategy tables and the counting system decide as they load.
    void SetTrainingMode(bool on) { master_.TrainingMode = on; }
    void SetCountingMode(bool on) { master_.CountingMode = on; }

    const OptionalMessages& Hints() const { return hints_; }
    void SetHints(const OptionalMessages& hints) { hints_ = hints; }

    // The current data files, as full paths; empty means none.
    const std::string& HouseRules() const { return houseRules_; }
    void SetHouseRules(std::string file) { houseRules_ = std::move(file); }
    const std::string& GameOptions() const { return gameOptions_; }
    void SetGameOptions(std::string file) { gameOptions_ = std::move(file); }
    const std::string& BasicStrategy() const { return basicStrategy_; }
    void SetBasicStrategy(std::string file) { basicStrategy_ = std::move(file); }
    const std::string& CountingSystem() const { return countingSystem_; }
    void SetCountingSystem(std::string file) { countingSystem_ = std::move(file); }
    const std::string& PlaySet() const { return playSet_; }
    void SetPlaySet(std::string file) { playSet_ = std::move(file); }

    // The master file "DVK.DAT", which remembers the current files between runs.
    CIniManager& MasterIni() { return masterIni_; }
    const CIniManager& MasterIni() const { return masterIni_; }
    void BindMasterIni(CIniManager masterIni) { masterIni_ = std::move(masterIni); }

    const LocaleSymbols& Locale() const { return locale_; }
    void SetLocale(const LocaleSymbols& locale) { locale_ = locale; }

    // The music files of the Sounds folder as full paths, filled when the game options'
    // track list is loaded; random play draws from them.
    const std::vector<std::string>& MusicTracks() const { return musicTracks_; }
    void SetMusicTracks(std::vector<std::string> tracks) { musicTracks_ = std::move(tracks); }

    // The two volume bars of Game Options, 0 (silent) to 100 (full), applied by whoever plays
    // the sound: VoiceVolume scales the guide character's speech, MusicLevel the music. They
    // are not stored in any file; a stored MusicVolume sets MusicLevel when options load.
    int VoiceVolume() const { return voiceVolume_; }
    void SetVoiceVolume(int level) { voiceVolume_ = level; }
    int MusicLevel() const { return musicLevel_; }
    void SetMusicLevel(int level) { musicLevel_ = level; }

    // Everything the Game Options dialog works on, and putting back what it hands over.
    GameOptionsInForce OptionsInForce() const {
        return {options_, gameOptions_, musicTracks_, voiceVolume_, musicLevel_};
    }
    void SetOptionsInForce(GameOptionsInForce inForce) {
        options_ = std::move(inForce.Options);
        gameOptions_ = std::move(inForce.File);
        musicTracks_ = std::move(inForce.MusicTracks);
        voiceVolume_ = inForce.VoiceVolume;
        musicLevel_ = inForce.MusicLevel;
    }

    // What the Play Sets dialog works on; it hands back the play set it leaves current.
    PlaySetInForce PlaySetsInForce() const {
        return {playSet_, master_.TrainingMode, master_.CountingMode};
    }

  private:
    HouseRuleValues rules_;
    GameOptionValues options_;
    MasterOptions master_;
    OptionalMessages hints_;
    std::string houseRules_;
    std::string gameOptions_;
    std::string basicStrategy_;
    std::string countingSystem_;
    std::string playSet_;
    CIniManager masterIni_;
    LocaleSymbols locale_;
    std::vector<std::string> musicTracks_;
    int voiceVolume_ = 100;
    int musicLevel_ = 100;
};

}  // namespace dravik
