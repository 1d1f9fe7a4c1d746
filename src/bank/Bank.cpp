/*
 * Backs the bank window: it lists gamblers from the master file's Gamblers section, shows the
 * chosen player's statistics, and creates, restakes, resets or deletes player files. Free helpers
 * turn stored counters into captions (shares in percent, currency) and check the gambler form's
 * fields. Load must run first, because it fills the name list and remembers the player, stake and
 * chips current at that moment. Ok, CloseBox and CloseIfUnchanged compare against those remembered
 * values to choose whether the window stays open, just closes, or leads to a new game. Most steps
 * run inside Trap with a label naming the form and handler.
 */
#include "bank/Bank.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Game.h"
#include "bank/PlayerFiles.h"
#include "bank/StakeCalculator.h"
#include "config/DataFiles.h"
#include "config/ErrorReport.h"
#include "config/InputFilters.h"
#include "model/Saturating.h"

namespace dravik {

namespace {

constexpr const char* Section = "Gambler";
constexpr const char* Attention = "Attention";

// Clamps instead of wrapping. An overflow needs both operands of one sign, so the sign of a picks
// the end: INT64_MAX + 1 stays INT64_MAX.
std::int64_t SaturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return a < 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
    return sum;
}

std::int32_t ToWhole32(std::int64_t value) {
    return dravik::SaturatingSum(value).Value;
}

// A share as a percentage with two decimals ("5.25%"); halves round away from zero.
std::string TwoDecimalPercent(std::int64_t count, std::int64_t total, const std::string& point) {
    // Works in hundredths of a percent: 21 of 400 gives llround(525) = 525, shown as "5.25%". A
    // zero total gives 0, shown as "0.00%".
    const long long hundredths =
        total == 0
            ? 0
            : std::llround(static_cast<double>(count) * 10000.0 / static_cast<double>(total));
    // The magnitude is taken as unsigned so that negating the most negative value cannot overflow.
    // The sign is put back as text.
    const unsigned long long size = hundredths < 0
                                        ? 0ULL - static_cast<unsigned long long>(hundredths)
                                        : static_cast<unsigned long long>(hundredths);
    const std::string whole = std::to_string(size / 100);
    std::string fraction = std::to_string(size % 100);
    // Pads to two digits, so 5 hundredths reads "0" point "05", not "0" point "5".
    if (fraction.size() < 2)
        fraction.insert(0, "0");
    std::string text = hundredths < 0 ? "-" : "";
    text += whole;
    text += point;
    text += fraction;
    text += "%";
    return text;
}

// A share as a whole percentage ("67%").
std::string WholePercent(std::int64_t count, std::int64_t total) {
    // Two of three gives llround(66.67) = 67, shown as "67%". A zero total shows "0%".
    const long long percent =
        total == 0 ? 0
                   : std::llround(static_cast<double>(count) * 100.0 / static_cast<double>(total));
    return std::to_string(percent) + "%";
}

std::string CountWithShare(std::int64_t count, std::int64_t played, const std::string& point) {
    return std::to_string(count) + " (" + TwoDecimalPercent(count, played, point) + ")";
}

// ASCII capitals map to lower case. Code points 0xC0 to 0xDE other than 0xD7 also move up by 0x20,
// and every other code is returned as is.
int ToLowerLetter(int code) {
    if (code >= 'A' && code <= 'Z')
        return code - 'A' + 'a';
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7)
        return code + 0x20;
    return code;
}

// The amount a field's text makes, rounded to whole dollars.
std::int32_t WholeDollars(const std::string& text, const std::string& point) {
    // nearbyint follows the current rounding mode. The negated comparisons send out-of-range
    // values, and NaN as well, to the nearest int32 end: NaN fails both tests and gives the
    // minimum.
    const double value = std::nearbyint(LeadingNumber(text, point));
    if (!(value >= std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (!(value <= std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Entries are compared with SamePlayerName, not ==, so a name that matches under its rule counts
// as listed.
bool Listed(const Game& game, const std::string& name) {
    std::vector<std::pair<std::string, std::string>> entries;
    game.Settings().MasterIni().GetSectionEntries("Gamblers", entries);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& entry) { return SamePlayerName(entry.first, name); });
}

}  // namespace

PlayerStatsCaptions ClearStats() {
    // Copies of one string: assigning the literal to each caption trips a false -Wrestrict
    // of GCC 12 at -O3.
    const std::string z(1, '0');
    return PlayerStatsCaptions{"", z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z};
}

PlayerStatsCaptions GetPlayerStats(const CIniManager& player, const LocaleSymbols& locale) {
    // A key missing from the player file reads as 0.
    const auto number = [&](const char* key) { return ReadPlayerNumber(player, key, 0); };
    const std::int64_t wins = number("Wins"), losses = number("Losses"), pushes = number("Pushes");
    // Every share, including blackjacks and surrenders, is taken over wins plus pushes plus
    // losses: 10 blackjacks in 200 hands show "10 (5.00%)".
    const std::int64_t played = SaturatingSum(SaturatingSum(wins, losses), pushes);
    const std::string& point = locale.DecimalSymbol;

    PlayerStatsCaptions c;
    c.Name = player.GetSetting(Section, "Name");
    c.Hands = std::to_string(played);
    c.Wins = CountWithShare(wins, played, point);
    c.Losses = CountWithShare(losses, played, point);
    c.Pushes = CountWithShare(pushes, played, point);
    c.BlackJacks = CountWithShare(number("BlackJacks"), played, point);
    c.Surrenders = CountWithShare(number("Surrenders"), played, point);
    c.CurrentBalance = FormatCurrency(locale, number("CurrentBalance"));
    c.CurrentStake = FormatCurrency(locale, number("CurrentStake"));
    c.BalanceHigh = FormatCurrency(locale, number("BalanceHigh"));
    c.BalanceLow = FormatCurrency(locale, number("BalanceLow"));

    // Side-bet percentages are over that bet's own wins plus losses. Amounts get a plain "$"
    // prefix, not the locale's currency format.
    const std::int64_t s7Wins = number("S7Wins"), s7Losses = number("S7Losses");
    const std::int64_t s7 = SaturatingSum(s7Wins, s7Losses);
    c.S7_Wins = "$" + std::to_string(number("S7_WinAmount"));
    c.S7_WinsP = WholePercent(s7Wins, s7);
    c.S7_Losses = "$" + std::to_string(number("S7_LossAmount"));
    c.S7_LossesP = WholePercent(s7Losses, s7);
    const std::int64_t ouWins = number("OUWins"), ouLosses = number("OULosses");
    const std::int64_t ou = SaturatingSum(ouWins, ouLosses);
    c.OU_Wins = "$" + std::to_string(number("OU_WinAmount"));
    c.OU_WinsP = WholePercent(ouWins, ou);
    c.OU_Losses = "$" + std::to_string(number("OU_LossAmount"));
    c.OU_LossesP = WholePercent(ouLosses, ou);
    return c;
}

std::string ProperCase(const std::string& text) {
    std::string out;
    bool wordStart = true;
    // Works on decoded code points, so multibyte letters change case too. Each character after a
    // space or tab goes through ToUpperLetter and every other through ToLowerLetter, so "sMITH"
    // becomes "Smith".
    for (const int code : DecodeUtf8(text)) {
        out += EncodeUtf8(wordStart ? ToUpperLetter(code) : ToLowerLetter(code));
        wordStart = code == ' ' || code == '\t';
    }
    return out;
}

GamblerCheck CheckGambler(const Game& game, GamblerMode mode, const GamblerFields& fields) {
    GamblerCheck check;
    check.Shown = fields;
    // Records the message and the field to focus, and clears Balance or Stake text only when
    // asked. It returns the check as it stands, so each failing test ends the check before
    // Accepted is set.
    const auto refuse = [&check](std::string message, GamblerField field, bool clear = false) {
        check.Messages.push_back(std::move(message));
        check.Focus = field;
        check.ClearFocused = clear;
        if (clear && field == GamblerField::Balance)
            check.Shown.Balance.clear();
        if (clear && field == GamblerField::Stake)
            check.Shown.Stake.clear();
        return check;
    };

    const std::string trimmed = TrimBlanks(fields.Name);
    if (trimmed.empty())
        return refuse("You must enter a Name.", GamblerField::Name);
    // The proper-cased name is shown back even when a later test refuses.
    const std::string name = ProperCase(trimmed);
    check.Shown.Name = name;
    if (TrimBlanks(fields.Balance).empty())
        return refuse("You must enter a Starting Account Balance.", GamblerField::Balance);
    if (TrimBlanks(fields.Stake).empty())
        return refuse("You must enter a Stake Amount.", GamblerField::Stake);
    // Only a new player's name is checked as a file name and for duplicates. In Stakes mode the
    // name comes from the existing file.
    if (mode == GamblerMode::NewPlayer) {
        const std::string problem = PlayerNameProblem(name, game.DataFolder());
        if (!problem.empty())
            return refuse(problem, GamblerField::Name);
        // A name counts as taken if either its player file exists or a Gamblers entry matches it.
        if (PlayerFileExists(game, name) || Listed(game, name))
            return refuse("A Player with this name already exists.  Please choose another name.",
                          GamblerField::Name);
    }

    const std::string& point = game.Settings().Locale().DecimalSymbol;
    check.Name = name;
    check.Balance = WholeDollars(fields.Balance, point);
    check.Stake = WholeDollars(fields.Stake, point);
    // Stake against balance comes first, so balance 50 with stake 100 is refused on the stake
    // without clearing it. Balance 0 with stake 0 passes this test and is refused at the next one,
    // with the stake cleared.
    if (check.Balance < check.Stake)
        return refuse("Your stake can't be greater than your Balance.", GamblerField::Stake);
    if (check.Stake <= 0)
        return refuse("Your stake has to be greater than 0.", GamblerField::Stake, true);
    if (check.Balance <= 0)
        return refuse("Your Balance has to be greater than 0.", GamblerField::Balance, true);
    // Too large a starting balance is cut to 1,000,000 with a notice but not refused. Checking
    // goes on, so a stake over 10,000 adds a second message.
    if (mode == GamblerMode::NewPlayer && check.Balance > 1000000) {
        check.Messages.push_back(
            "Your Starting Balance can't be greater than $1,000,000.\r\n"
            "It was changed to $1,000,000");
        check.Balance = 1000000;
        check.Shown.Balance = "1000000";
    }
    // An over-large stake is refused, but its text is set to 10000 so that pressing OK again
    // passes.
    if (check.Stake > 10000) {
        check.Shown.Stake = "10000";
        return refuse("Your stake can't be greater than $10,000.\r\nIt was changed to $10,000",
                      GamblerField::Stake);
    }
    check.Accepted = true;
    return check;
}

// ---------------------------------------------------------------------------------------------
// Bank

Bank::Bank(Game& game, bool handInPlay) : game_(game), handInPlay_(handInPlay) {}

// A selection of -1 or one past the list gives an empty name.
std::string Bank::SelectedName() const {
    return selected_ >= 0 && selected_ < static_cast<int>(names_.size())
               ? names_[static_cast<std::size_t>(selected_)]
               : std::string();
}

void Bank::Load() {
    // State is cleared before Trap, so a failure inside leaves an empty list and zero captions.
    statsReset_ = false;
    stats_ = ClearStats();
    names_.clear();
    selected_ = -1;
    Trap(game_.Messages(), "frmBank.Form_Load", [&] {
        const Ledger& money = game_.Money();
        // "None" stands in when the file holds no name, and an empty string when there is no
        // player. CloseIfUnchanged compares the selection with this value.
        originalPlayer_ = money.HasPlayer() ? money.PlayerIni()->GetSetting(Section, "Name", "None")
                                            : std::string();
        originalStake_ = money.TableStake();
        originalChips_ = money.PlayerChips();
        std::vector<std::pair<std::string, std::string>> entries;
        game_.Settings().MasterIni().GetSectionEntries("Gamblers", entries);
        for (auto& entry : entries)
            names_.push_back(std::move(entry.first));
        if (names_.empty())
            return;
        // Reselects the original player's row, or the first row when none matches.
        int index = 0;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (SamePlayerName(names_[i], originalPlayer_)) {
                index = static_cast<int>(i);
                break;
            }
        }
        SelectPlayer(index);
    });
}

void Bank::SelectPlayer(int index) {
    if (index < 0 || index >= static_cast<int>(names_.size()))
        return;
    selected_ = index;
    const std::string name = names_[static_cast<std::size_t>(index)];
    DebugNoName(name);
    // A name that is no file name leaves no current player rather than the one before.
    game_.Money().ChooseNoPlayer();
    stats_ = ClearStats();
    Trap(game_.Messages(), "frmBank.lstNames_Click", [&] {
        // If ChoosePlayer throws, the player stays unset, CurrentGambler is not saved and the
        // HasPlayer test below skips the statistics.
        game_.Money().ChoosePlayer(CIniManager(PlayerFilePath(game_, name)));
        game_.Settings().MasterIni().SaveSetting("CurrentGambler", "CurrentGambler", name);
    });
    if (game_.Money().HasPlayer())
        FillStats();
}

void Bank::FillStats() {
    Trap(game_.Messages(), "frmBank.GetPlayerStats",
         [&] { stats_ = GetPlayerStats(*game_.Money().PlayerIni(), game_.Settings().Locale()); });
}

void Bank::DebugNoName(const std::string& name) {
    if (game_.Settings().Master().Debug && TrimBlanks(name).empty())
        game_.Messages().ShowBox("Yikes!", "Current Gambler is nothing", BoxIcon::Information);
}

void Bank::New(GamblerWindow& window) {
    GamblerForm form;
    form.EditMode = GamblerMode::NewPlayer;
    // The form opens with a balance of 1000 and a stake of 100.
    form.Balance = 1000;
    form.Stake = 100;
    window.Show(form);
    if (!form.OKClicked)
        return;
    const std::string name = form.GamblersName;
    DebugNoName(name);
    Trap(game_.Messages(), "frmBank.cmdNew", [&] {
        const std::filesystem::path path = PlayerFilePath(game_, name);
        // The file first, then the master file's entry: a player is never listed without his
        // file, and a file whose entry could not be written is taken back.
        Ledger::OpenAccount(path, name, form.Balance, form.Stake);
        try {
            game_.Settings().MasterIni().SaveSetting("Gamblers", name, name);
        } catch (...) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            throw;
        }
        // The name is appended, so the new player's row is the last index passed to SelectPlayer
        // below.
        names_.push_back(name);
        game_.Money().ChoosePlayer(CIniManager(path));
        game_.Settings().MasterIni().SaveSetting("CurrentGambler", "CurrentGambler", name);
        if (game_.Settings().Master().Debug && (form.Stake == 0 || form.Balance == 0))
            game_.Messages().ShowBox("Yikes!",
                                     "CurrentStake=" + std::to_string(form.Stake) +
                                         "\r\nCurrentBalance= " + std::to_string(form.Balance) +
                                         "\r\n",
                                     BoxIcon::Warning);
        FillStats();
        SelectPlayer(static_cast<int>(names_.size()) - 1);
    });
}

void Bank::Stakes(GamblerWindow& window) {
    // Needs a listed name and a current player. The statistics are refilled after the dialog
    // whether or not OK was pressed.
    if (names_.empty() || !game_.Money().HasPlayer())
        return;
    Trap(game_.Messages(), "frmBank.cmdStake",
         [&] { ChangeStakes(game_, window, SelectedName()); });
    if (game_.Money().HasPlayer())
        FillStats();
}

bool ChangeStakes(Game& game, GamblerWindow& window, const std::string& listedName) {
    if (!game.Money().HasPlayer())
        return false;
    const CIniManager& player = *game.Money().PlayerIni();
    GamblerForm form;
    form.EditMode = GamblerMode::Stakes;
    form.GamblersName = player.GetSetting(Section, "Name");
    if (TrimBlanks(form.GamblersName).empty())
        form.GamblersName = listedName;  // a damaged file must not lock the form
    const std::int64_t balance = ReadPlayerNumber(player, "CurrentBalance", 0);
    form.Balance = ToWhole32(balance);
    // The stake shown is capped at 1000 even when the file holds more, then narrowed to 32 bits
    // like the balance.
    form.Stake =
        ToWhole32(std::min<std::int64_t>(ReadPlayerNumber(player, "CurrentStake", 0), 1000));
    form.NameEnabled = false;
    // Money goes in only when the bank cannot make the table's smallest bet: with less, the
    // player could never play again.
    form.BalanceEnabled = balance < std::max<std::int32_t>(game.Settings().Options().TableMin, 1);
    window.Show(form);
    if (!form.OKClicked)
        return false;
    // Reached only after OK, with the values as the form left them.
    game.Money().ChangeStakeAndBalance(form.Stake, form.Balance);
    if (game.Settings().Master().Debug && (form.Stake == 0 || form.Balance == 0))
        game.Messages().ShowBox("Yikes!",
                                "CurrentStake=" + std::to_string(form.Stake) +
                                    "\r\nCurrentBalance= " + std::to_string(form.Balance) + "\r\n",
                                BoxIcon::Warning);
    return true;
}

void Bank::Delete() {
    if (names_.empty() || selected_ < 0)
        return;
    if (!game_.Messages().AskYesNo(
            "Are you sure you want to delete this Player?\r\nAll statistics will be lost."))
        return;
    const std::string name = SelectedName();
    Trap(game_.Messages(), "frmBank.cmdDelete", [&] {
        // Every line of this player goes, also one written in other letter case.
        for (const std::string& listed : names_) {
            if (SamePlayerName(listed, name))
                game_.Settings().MasterIni().DeleteSetting("Gamblers", listed);
        }
        names_.erase(std::remove_if(names_.begin(), names_.end(),
                                    [&](const std::string& n) { return SamePlayerName(n, name); }),
                     names_.end());
        selected_ = -1;
        // A name that is no file name has no file in the Data folder to delete.
        if (!name.empty() && PlayerNameProblem(name, game_.DataFolder()).empty()) {
            const std::filesystem::path path = PlayerFilePath(game_, name);
            std::error_code ec;
            // symlink_status judges a link itself rather than its target, and a directory is never
            // removed. remove without an error code throws on failure, which ends the lambda
            // before CurrentGambler is cleared.
            if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) &&
                !std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
                std::filesystem::remove(path);
        }
        game_.Settings().MasterIni().SaveSetting("CurrentGambler", "CurrentGambler", "");
    });
    // Runs after Trap whether it failed or not, so no player stays current after a delete.
    game_.Money().ChooseNoPlayer();
    stats_ = ClearStats();
}

void Bank::ResetPlayerStats() {
    if (names_.empty() || selected_ < 0)
        return;
    const std::string name = SelectedName();
    if (!game_.Messages().AskYesNo("Are you sure you want to reset all statistics for " + name +
                                   "?"))
        return;
    Trap(game_.Messages(), "frmBank.ResetPlayerStats", [&] {
        const std::filesystem::path path = PlayerFilePath(game_, name);
        // Passes ResetAccount a work path in the Data folder and the win, loss, push, blackjack,
        // surrender and side-bet counters to set to "0".
        game_.Money().ResetAccount(path, game_.DataFolder() / ".Reset.GAM.new", name,
                                   {{"Wins", "0"},
                                    {"Losses", "0"},
                                    {"Pushes", "0"},
                                    {"BlackJacks", "0"},
                                    {"Surrenders", "0"},
                                    {"OUWins", "0"},
                                    {"OULosses", "0"},
                                    {"S7Wins", "0"},
                                    {"S7Losses", "0"},
                                    {"S7_WinAmount", "0"},
                                    {"S7_LossAmount", "0"},
                                    {"OU_WinAmount", "0"},
                                    {"OU_LossAmount", "0"}});
        // The captions come from Ledger's starting amounts rather than a reread of the file, with
        // high and low equal to the starting balance. statsReset_ makes the close lead to a new
        // game.
        stats_ = ClearStats();
        stats_.Name = name;
        stats_.CurrentBalance = FormatCurrency(game_.Settings().Locale(), Ledger::StartingBalance);
        stats_.CurrentStake = FormatCurrency(game_.Settings().Locale(), Ledger::StartingStake);
        stats_.BalanceHigh = stats_.BalanceLow = stats_.CurrentBalance;
        statsReset_ = true;
    });
}

BankClose Bank::Ok() {
    // With no player, Yes keeps the window open to choose one, and No closes it for a new game.
    if (!game_.Money().HasPlayer()) {
        if (game_.Messages().AskYesNo(
                "You have no Current Player selected. \r\n"
                "Statistics can't be saved if you have no Player selected.\r\n"
                "Do you want to Select a Current Player now?"))
            return BankClose::KeepOpen;
        return BankClose::NewGame;
    }
    if (handInPlay_) {
        // Switching players mid-hand is refused only while the original player is still listed.
        // After that player is deleted, another may be chosen.
        const bool originalListed =
            std::any_of(names_.begin(), names_.end(),
                        [&](const std::string& n) { return SamePlayerName(n, originalPlayer_); });
        skipFinishPrompt_ = true;
        if (!SamePlayerName(SelectedName(), originalPlayer_) && originalListed) {
            game_.Messages().ShowBox(
                Attention,
                "Sorry...You can't change players in the middle of a hand.  Please switch back "
                "to " +
                    originalPlayer_ + " and \r\n finish the hand on the table first.",
                BoxIcon::Information);
            return BankClose::KeepOpen;
        }
    }
    return CloseIfUnchanged();
}

BankClose Bank::CloseBox() {
    const BankClose close = CloseIfUnchanged();
    // The hand in play belongs to the player who was current when it was dealt: under another
    // player it is given up rather than finished into the wrong file.
    if (close == BankClose::NewGame && handInPlay_ &&
        !SamePlayerName(SelectedName(), originalPlayer_))
        skipFinishPrompt_ = true;
    return close;
}

BankClose Bank::CloseIfUnchanged() {
    // A reset or another selected player always means a new game. TakeStoredStake runs before the
    // comparison, so the stake and chips compared are the ones after it.
    if (statsReset_ || !SamePlayerName(SelectedName(), originalPlayer_))
        return BankClose::NewGame;
    game_.Money().TakeStoredStake();
    if (game_.Money().TableStake() != originalStake_ ||
        game_.Money().PlayerChips() != originalChips_)
        return BankClose::NewGame;
    return BankClose::Close;
}

}  // namespace dravik
