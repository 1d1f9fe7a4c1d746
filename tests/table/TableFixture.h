#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "bank/Bank.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "support/FakePorts.h"
#include "support/FakeTableView.h"
#include "support/SettingsInForce.h"
#include "table/Table.h"

namespace dravik::test {

// The player form as the table opens it on the bank: records each opening, and closes with OK
// on the stake and balance given, or with Cancel when none are.
class ScriptedDeposit : public GamblerWindow {
  public:
    void Show(GamblerForm& form) override {
        Opened.push_back(form);
        form.OKClicked = Stake > 0;
        if (form.OKClicked) {
            form.Stake = Stake;
            form.Balance = Balance;
        }
    }
    std::int32_t Stake = 0, Balance = 0;
    std::vector<GamblerForm> Opened;
};

// A table with a recording window, dealing from a stacked shoe.
class TableFixture : public ::testing::Test {
  protected:
    TableFixture() {
        Ports ports;
        ports.Shoe = &view;
        ports.Table = &table;
        t.game.Connect(ports);
        table.SetDepositWindow(&deposit);
    }

    // A new game whose shoe deals `top` first: player, dealer up card, player, hole card,
    // then every card drawn after.
    void NewGameDealing(const std::vector<std::string>& top) {
        t.random.Stack(t.game.Settings().Options().NumDecks, top);
        table.NewGame();
    }

    // Counting in which every card's tag is its Value, so a count names the cards seen.
    void CountByValue(int initialCount = 0) {
        t.game.Settings().SetCountingMode(true);
        CountTagList tags{};
        for (int value = 1; value <= 10; ++value)
            tags[static_cast<std::size_t>(value)] = static_cast<std::int16_t>(value);
        t.game.Shoe().UseCountTags(initialCount, tags);
    }

    // Places the current bet by clicking the red $ sign in the betting circle, then deals with
    // a click on the open felt.
    void PlaceAndDeal() {
        table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
        table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
    }

    // Builds the bet from the chip stacks, as the player would. The limits are set aside
    // while it is built, as if the game options had changed since, so that a test may
    // start from a bet the current limits refuse; the player's chips still bound it.
    void BuildBet(std::int32_t amount) {
        const GameOptionValues limits = t.game.Settings().Options();
        GameOptionValues open = limits;
        open.TableMin = 1;
        open.TableMax = 1000000;
        t.game.Settings().SetOptions(open);
        for (int guard = 0; table.CurrentBet() != amount && guard < 1000; ++guard) {
            const std::int32_t gap = amount - table.CurrentBet();
            const std::int32_t size = gap > 0 ? gap : -gap;
            std::int32_t chip = 1;
            for (int value : {1000, 100, 25, 5, 1})
                if (value <= size) {
                    chip = value;
                    break;
                }
            const std::int32_t before = table.CurrentBet();
            table.ChipStackClick(chip, gap > 0 ? MouseButton::Left : MouseButton::Right);
            if (table.CurrentBet() == before)
                break;  // the chips do not reach
        }
        GameOptionValues restored = t.game.Settings().Options();
        restored.TableMin = limits.TableMin;
        restored.TableMax = limits.TableMax;
        t.game.Settings().SetOptions(restored);
    }

    // Plays the letters of `plays` in turn: H hit, S stand.
    void Play(const std::string& plays) {
        for (char play : plays) {
            table.HotKeyDown(play, false);
            table.HotKeyUp(play, false);
        }
    }

    // The player's money in the bank and on the felt, which only the house changes.
    std::int32_t Wealth() const {
        std::int32_t felt = 0;
        if (table.HandInPlay()) {
            for (const auto& hand : *table.PlayerHands())
                felt += hand->Bet();
            felt += table.InsuranceBet();
        } else if (table.BetPlaced() || table.BetOnTable()) {
            felt = table.BettedChips() ? table.BettedChips()->TotalValue() : 0;
        }
        return t.game.Money().BankBalance() + felt;
    }

    // A player file in the Data folder, made current.
    void UsePlayer(const std::string& name, int stake, int balance) {
        CIniManager player(t.game.DataFolder() / (name + ".GAM"));
        player.SaveSetting("Gambler", "Name", name);
        player.SaveSetting("Gambler", "CurrentStake", stake);
        player.SaveSetting("Gambler", "CurrentBalance", balance);
        t.game.Money().ChoosePlayer(player);
    }

    TestGame t;
    FakeTableView view{t.log};
    Table table{t.game, view};
    ScriptedDeposit deposit;
};

}  // namespace dravik::test
