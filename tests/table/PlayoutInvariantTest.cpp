#include <map>
#include <random>
#include <set>

#include "TableFixture.h"

namespace dravik::test {
namespace {

// Sits between the hands and the table and notes every hand settled: what it had staked and
// what it holds after. Stakes are read whenever a card arrives, which follows every double
// and split, so a settlement is the one hand whose bet changed since.
class SettlementLedger : public HandEvents {
  public:
    struct Settlement {
        const cHand* Hand;
        std::int32_t Stake;
        std::int32_t After;
        bool Won;
    };

    SettlementLedger(Table& table, Game& game) : table_(table), game_(game) {}

    void HandTotalsChanged() override {
        Snapshot();
        table_.HandTotalsChanged();
    }
    void WonHandSettled() override {
        Record(true);
        table_.WonHandSettled();
    }
    void LostHandSettled() override {
        Record(false);
        table_.LostHandSettled();
    }

    // The hands of the deal being played and the settlements of the last step.
    const std::shared_ptr<cHands>& Hands() const { return hands_; }
    std::vector<Settlement> Settled;
    std::vector<std::string> Faults;

    bool WasSettled(const cHand* hand) const { return settledHands_.count(hand) != 0; }
    void Snapshot() {
        if (!table_.HandInPlay || !game_.PlayerHands || game_.PlayerHands->Count() == 0)
            return;
        if (game_.PlayerHands != hands_) {
            hands_ = game_.PlayerHands;
            stakes_.clear();
            settledHands_.clear();
        }
        for (const auto& hand : *hands_)
            if (!WasSettled(hand.get()))
                stakes_[hand.get()] = hand->Bet();
    }

  private:
    void Record(bool won) {
        if (!hands_ || game_.PlayerHands != hands_) {
            Faults.push_back("a hand was settled outside its deal");
            return;
        }
        const cHand* changed = nullptr;
        std::int32_t stake = 0;
        for (const auto& hand : *hands_) {
            if (WasSettled(hand.get()))
                continue;
            // Cards come before the deal's bet is set: a hand settled in the deal itself was
            // seen with no stake, and staked the current bet.
            std::int32_t seen = stakes_[hand.get()];
            if (seen == 0)
                seen = table_.CurrentBet;
            if (hand->Bet() != seen) {
                if (changed)
                    Faults.push_back("two hands changed at one settlement");
                changed = hand.get();
                stake = seen;
            }
        }
        if (!changed) {
            Faults.push_back("a settlement changed no hand");
            return;
        }
        settledHands_.insert(changed);
        Settled.push_back({changed, stake, changed->Bet(), won});
    }

    Table& table_;
    Game& game_;
    std::shared_ptr<cHands> hands_;
    std::map<const cHand*, std::int32_t> stakes_;
    std::set<const cHand*> settledHands_;
};

// Thousands of deals with random legal commands, doubles, splits, surrenders, insurance and
// side bets under changing house rules: the house is the only one who changes the player's
// money, each hand is paid what its stake and outcome allow, the bank follows the chips
// except for side bets and refills, and the player file adds up.
TEST_F(TableFixture, RandomPlayoutsConserveMoneyAndKeepTheRecordConsistent) {
    UsePlayer("Ann", 150, 1000000);
    t.game.Options.NumDecks = 2;
    t.game.Options.TableMax = 100;
    t.game.Options.ShufflePointText = "1/4 Cards Remaining";
    t.game.Rules.SixCardPlayerWin = 1;
    t.game.Rules.HitSoft17 = 1;
    t.game.Rules.Surrender = 2;
    t.game.Rules.Insurance = 1;
    SettlementLedger ledger(table, t.game);
    Ports ports;
    ports.Table = &ledger;
    t.game.Connect(ports);

    std::mt19937 pick(7);
    HouseRuleValues& rules = t.game.Rules;
    const auto newGame = [&] {
        rules.DealerPeeks = static_cast<std::int16_t>(pick() % 3);
        rules.DoubleDown = static_cast<std::int16_t>(1 + pick() % 3);
        rules.DoubleDownAnyNumber = static_cast<std::int16_t>(pick() % 2);
        rules.DoubleDownAfterSplit = static_cast<std::int16_t>(pick() % 2);
        rules.SplitBase = static_cast<std::int16_t>(1 + pick() % 2);
        rules.NumSplits = static_cast<std::int16_t>(1 + pick() % 4);
        rules.ResplitAces = static_cast<std::int16_t>(pick() % 2);
        rules.DrawToSplitAce = static_cast<std::int16_t>(pick() % 2);
        rules.PlayerBlackJackAutoWin = static_cast<std::int16_t>(pick() % 2);
        rules.Sidebet = static_cast<std::int16_t>(1 + pick() % 3);
        t.game.Options.ToughHands = pick() % 2;  // pairs and soft hands half of the time
        table.ApplySideBetRule();
        table.NewGame();
    };
    const auto stat = [&](const char* key) {
        return ToInt32(t.game.PlayerIni->GetSetting("Gambler", key, 0));
    };
    newGame();

    // What the player owns outside the table changes only by side bets and chip refills.
    std::int32_t bankOutsideTable = t.game.BankBalance - t.game.PlayerChips;
    std::int32_t dealInsurance = 0;
    int insuranceSettlements = 0;
    int deals = 0, doubles = 0, splits = 0, surrenders = 0, insured = 0, refills = 0, sideBets = 0;
    for (int step = 0; step < 40000 && deals < 1000; ++step) {
        const std::int32_t before = Wealth();
        const std::int32_t chipsBefore = t.game.PlayerChips;
        const std::int32_t sideStakeBefore = table.SideBetAmount;
        const bool wasInPlay = table.HandInPlay;
        const std::size_t questionsBefore = t.presenter.Questions.size();
        const bool answer = pick() % 2;
        t.presenter.DefaultAnswer = answer;
        const std::int32_t sevensWon = stat("S7_WinAmount");
        const std::int32_t overUnderWon = stat("OU_WinAmount");
        char decision = 0;
        t.log.Clear();
        ledger.Settled.clear();
        // During a hand mostly the five plays, splits often; between hands mostly betting.
        const unsigned command = wasInPlay && pick() % 5 != 0 ? 10 + pick() % 8 : pick() % 14;
        switch (command) {
            case 0:
                table.ChipStackClick(ChipValues[pick() % 5], MouseButton::Left);
                break;
            case 1:
                table.ChipStackClick(ChipValues[pick() % 5], MouseButton::Right);
                break;
            case 2:
                table.HotKeyDown(pick() % 2 ? Key::Plus : Key::Minus, false);
                break;
            case 3:
                table.FeltMouseUp(CircleX, CircleY, MouseButton::Left);
                break;
            case 4:
                table.FeltMouseUp(CircleX, CircleY, MouseButton::Right);
                break;
            case 5:
                table.HotKeyDown(Key::V, false);
                break;
            case 6:
            case 7:
                table.FeltMouseUp(FeltX, FeltY, MouseButton::Left);
                break;
            case 8:
                table.HotKeyDown(pick() % 2 ? Key::Left : Key::Right, false);
                break;
            case 9:
                if (pick() % 2)
                    table.HotKeyDown(pick() % 2 ? Key::O : Key::U, false);
                else
                    table.OverUnderSpotClick(pick() % 2,
                                             pick() % 2 ? MouseButton::Left : MouseButton::Right);
                break;
            case 10:
                decision = 'D';
                break;
            case 11:
            case 12:
                decision = 'P';
                break;
            case 13:
                decision = 'R';
                break;
            default:
                Play(pick() % 2 ? "H" : "S");
                break;
        }
        if (decision)
            Play(std::string(1, decision));
        const bool decided = wasInPlay && decision && !table.PlayRefused;
        doubles += decided && decision == 'D';
        splits += decided && decision == 'P';
        surrenders += decided && decision == 'R';
        ASSERT_TRUE(t.presenter.Errors.empty()) << t.presenter.Errors.front().ShownText;
        ASSERT_TRUE(ledger.Faults.empty()) << ledger.Faults.front() << " at step " << step;
        ASSERT_GE(t.game.PlayerChips, 0);
        const bool dealt = !wasInPlay && !t.log.Matching("deal ").empty();
        deals += dealt;
        if (dealt) {
            dealInsurance = 0;
            insuranceSettlements = 0;
        }

        // Chips leave the bank only for side bets and come from it only by a refill.
        std::int32_t sideMoney = 0;
        if (!wasInPlay && !dealt)
            sideMoney = sideStakeBefore - table.SideBetAmount;  // stakes placed or taken back
        if (wasInPlay || dealt)
            sideMoney = (stat("S7_WinAmount") - sevensWon) +
                        2 * (stat("OU_WinAmount") - overUnderWon);  // prizes, stake included
        for (std::size_t q = questionsBefore; q < t.presenter.Questions.size(); ++q) {
            if (answer &&
                t.presenter.Questions[q].find("from your Bank Account?") != std::string::npos) {
                bankOutsideTable -= t.game.TableStake - chipsBefore;
                ++refills;
            }
        }
        bankOutsideTable -= sideMoney;
        ASSERT_EQ(t.game.BankBalance - t.game.PlayerChips, bankOutsideTable) << "step " << step;
        sideBets += table.SideBetAmount != 0;

        // Every settlement pays what its stake and its outcome allow, and nothing else moves
        // the player's money but the insurance.
        for (const auto& e : t.log.Matching("insurance chips ")) {
            const std::int32_t pile = std::stoi(e.substr(e.rfind(' ') + 1));
            if (dealInsurance == 0 && pile > 0) {
                dealInsurance = pile;
                ++insured;
            }
        }
        std::int32_t expected = 0;
        const bool surrendered = t.log.Contains("status: Surrendered");
        for (const auto& s : ledger.Settled) {
            const std::int32_t natural = (s.Stake * 5 + 1) / 2;
            const bool single = ledger.Hands()->Count() == 1 && s.Hand->Count() == 2;
            if (s.Won) {
                EXPECT_TRUE(s.After == 2 * s.Stake || (single && s.After == natural))
                    << "a $" << s.Stake << " hand was paid " << s.After << " at step " << step;
            } else {
                EXPECT_TRUE(s.After == 0 ||
                            (surrendered && s.After == RoundHalfEven(s.Stake / 2.0)))
                    << "a lost $" << s.Stake << " hand kept " << s.After << " at step " << step;
            }
            expected += s.After - s.Stake;
        }
        const int won = t.log.CountOf("status: Won Insurance.");
        const int lost = t.log.CountOf("status: Lost Insurance.");
        expected += (won - lost) * dealInsurance;
        insuranceSettlements += won + lost;
        ASSERT_EQ(Wealth() - before, expected) << "money moved at step " << step;

        if ((wasInPlay || dealt) && !table.HandInPlay && ledger.Hands()) {
            // The deal is over: an insurance taken was settled, once, and no busted hand was
            // left unpaid, however it busted.
            EXPECT_EQ(insuranceSettlements, dealInsurance > 0 ? 1 : 0) << "step " << step;
            for (const auto& hand : *ledger.Hands()) {
                if (hand->HardTotal() > 21) {
                    EXPECT_TRUE(ledger.WasSettled(hand.get())) << "a busted hand at step " << step;
                }
            }
        }
        if (table.HandInPlay)
            ledger.Snapshot();

        // A player left with less than the table minimum buys in again, from the bank; now
        // and then a new game brings new house rules.
        const bool broke = t.game.PlayerChips < t.game.Options.TableMin && !table.BetOnTable;
        if (!table.HandInPlay && (broke || (dealt && deals % 100 == 0))) {
            newGame();
            bankOutsideTable = t.game.BankBalance - t.game.PlayerChips;
        }
    }
    // The plays the invariant is about did happen, often.
    EXPECT_GE(deals, 1000);
    EXPECT_GT(doubles, 50);
    EXPECT_GT(splits, 50);
    EXPECT_GT(surrenders, 20);
    EXPECT_GT(insured, 10);
    EXPECT_GT(refills, 5);
    EXPECT_GT(sideBets, 100);

    const CIniManager& file = *t.game.PlayerIni;
    const auto number = [&](const char* key) {
        return ToInt32(file.GetSetting("Gambler", key, 0));
    };
    EXPECT_EQ(number("Hands"), number("Wins") + number("Losses") + number("Pushes"));
    EXPECT_EQ(number("CurrentBalance"), t.game.BankBalance);
    EXPECT_LE(number("BalanceLow"), number("CurrentBalance"));
    EXPECT_GE(number("BalanceHigh"), number("CurrentBalance"));
}

}  // namespace
}  // namespace dravik::test
