#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/IniManager.h"
#include "config/Ledger.h"
#include "config/LocaleFormat.h"

namespace dravik {

class Game;

// The captions of the statistics panel of the bank dialog, one per value label.
struct PlayerStatsCaptions {
    std::string Name, Hands, Wins, Losses, Pushes, Surrenders, BlackJacks;
    std::string CurrentBalance, CurrentStake, BalanceHigh, BalanceLow;
    std::string S7_Wins, S7_WinsP, S7_Losses, S7_LossesP;
    std::string OU_Wins, OU_WinsP, OU_Losses, OU_LossesP;
};

// The panel filled from a player file. A key that is missing, or whose text is no number the
// panel can show, reads as its default, so a damaged file still opens.
PlayerStatsCaptions GetPlayerStats(const CIniManager& player, const LocaleSymbols& locale);
// The blank panel: no name and "0" everywhere.
PlayerStatsCaptions ClearStats();

// ---------------------------------------------------------------------------------------------
// The player form: a new player, or a player's stake and balance.

enum class GamblerMode : std::int16_t { Stakes = 1, NewPlayer = 2 };
enum class GamblerField { None, Name, Balance, Stake };

// The form as the bank fills it before showing it and reads it afterwards.
struct GamblerForm {
    GamblerMode EditMode = GamblerMode::NewPlayer;
    std::string GamblersName;
    std::int32_t Balance = 0;
    std::int32_t Stake = 0;
    bool NameEnabled = true;
    bool BalanceEnabled = true;
    bool OKClicked = false;
};

// The texts of the form's three fields.
struct GamblerFields {
    std::string Name, Balance, Stake;
};

// The outcome of OK on the player form.
struct GamblerCheck {
    // Shown in order, each in an "Attention" box with the information icon.
    std::vector<std::string> Messages;
    // The field that gets the focus after a refusal, and whether it is emptied first.
    GamblerField Focus = GamblerField::None;
    bool ClearFocused = false;
    // What the fields show afterwards: the name in proper case, corrected amounts.
    GamblerFields Shown;
    // True when the form closes with OK; the form's values are then set.
    bool Accepted = false;
    std::string Name;
    std::int32_t Balance = 0;
    std::int32_t Stake = 0;
};

// OK on the player form. A new player's name must be usable as a file name and belong to no
// player yet (a file in the Data folder or an entry of the master file, letter case ignored).
GamblerCheck CheckGambler(const Game& game, GamblerMode mode, const GamblerFields& fields);

// Every word's first letter in upper case and the rest in lower case.
std::string ProperCase(const std::string& text);

// Shows the player form modally; the window layer implements it with frmGambler.
class GamblerWindow {
  public:
    virtual ~GamblerWindow() = default;
    virtual void Show(GamblerForm& form) = 0;
};

// The player form on the current player's stake and balance, written to the player file on OK.
// The balance takes money only while it cannot make the table's minimum bet. `listedName`
// stands in for a file without a name. True when the form was closed with OK.
bool ChangeStakes(Game& game, GamblerWindow& window, const std::string& listedName);

// ---------------------------------------------------------------------------------------------
// The bank dialog's commands. Each takes effect in the player and master files at once.

// How the dialog closes: it stays open, closes, or closes and the table starts a new game.
enum class BankClose { KeepOpen, Close, NewGame };

class Bank {
  public:
    // `handInPlay`: a hand is in play at the table while the dialog is open.
    Bank(Game& game, bool handInPlay);

    // Opening: the list of players, the current one selected and shown.
    void Load();
    // A click on a name of the list: that player becomes the current one at once.
    void SelectPlayer(int index);
    void New(GamblerWindow& window);
    void Stakes(GamblerWindow& window);
    void Delete();
    void ResetPlayerStats();
    // OK, and the window's close box.
    BankClose Ok();
    BankClose CloseBox();

    const std::vector<std::string>& Names() const { return names_; }
    int Selected() const { return selected_; }
    const PlayerStatsCaptions& Stats() const { return stats_; }
    const std::string& OriginalPlayer() const { return originalPlayer_; }
    bool StatsReset() const { return statsReset_; }
    // The new game must not ask whether to finish the hand in play: it is given up.
    bool SkipFinishPrompt() const { return skipFinishPrompt_; }

  private:
    std::string SelectedName() const;
    void FillStats();
    void DebugNoName(const std::string& name);
    // The step-4 test of OK and the close box: whether anything changed.
    BankClose CloseIfUnchanged();

    Game& game_;
    bool handInPlay_;
    std::vector<std::string> names_;
    int selected_ = -1;
    PlayerStatsCaptions stats_ = ClearStats();
    std::string originalPlayer_;
    std::int32_t originalStake_ = 0;
    std::int32_t originalChips_ = 0;
    bool statsReset_ = false;
    bool skipFinishPrompt_ = false;
};

}  // namespace dravik
