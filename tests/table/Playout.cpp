/*
 * Runs a seeded random playout of the blackjack table and checks that the money always matches the
 * cards. A Playout draws house rules and options, sends the Table random chip, felt, hotkey and
 * decision commands, and after each command checks the bank, chips, circle and side stake against
 * the invariants. CardWatcher is the table's view: it keeps the deal's hands, the dealer hand and
 * the player's first two cards, so they are still there after the table clears the felt. While a
 * deal runs, Step records its stakes, splits, doubles, surrender and insurance. When the hand
 * leaves play, Settle compares the player's change in wealth with what Judge, SevensPrize and the
 * over/under rule say the cards pay.
 */
#include "Playout.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "Game.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "support/FakePorts.h"
#include "support/FakeTableView.h"
#include "table/Table.h"

namespace dravik::test {
namespace {

// Chip denominations for the chip stack clicks of commands 0 and 1, one picked at random each
// time.
constexpr int ChipValues[] = {1, 5, 25, 100, 1000};

// The table window, which also holds on to the cards of the deal in play (the table drops them
// when it clears the felt) and notes the player's first two cards as dealt (a split moves the
// second away). The totals line follows every card the table deals or moves.
class CardWatcher : public FakeTableView {
  public:
    using FakeTableView::FakeTableView;

    // A totals update follows every card dealt or moved, so this is the moment to take hold of the
    // cards before the table can drop them.
    void UpdateHandTotals(const std::string& text) override {
        FakeTableView::UpdateHandTotals(text);
        Watch();
    }

    // A new hands object means a new deal, so the dealer hand and first cards are taken afresh.
    // The first two cards are noted only once, so a split that later moves the second card does
    // not change them.
    void Watch() {
        if (!table || !table->HandInPlay() || !table->PlayerHands() ||
            table->PlayerHands()->Count() == 0)
            return;
        if (table->PlayerHands() != hands) {
            hands = table->PlayerHands();
            dealer = table->DealerHand();
            dealt.clear();
        }
        // Hands are numbered from 1; the Count() == 0 guard above makes Item(1) present.
        const auto& first = *hands->Item(1);
        if (dealt.empty() && first.Count() >= 2)
            dealt = {first.Item(1), first.Item(2)};
    }
    // Called after each settlement and at each new game so the next deal's Watch starts empty.
    void Forget() {
        hands.reset();
        dealer.reset();
        dealt.clear();
    }

    // Set by Playout's constructor; while it is null, Watch does nothing.
    const Table* table = nullptr;
    std::shared_ptr<cHands> hands;
    std::shared_ptr<cHand> dealer;
    std::vector<CardPtr> dealt;
};

// The soft total when it is above the hard total and does not bust, otherwise the hard total:
// Ace+6 gives 17, and Ace+6+9 gives 16.
int Best(const cHand& hand) {
    return (hand.SoftTotal() > hand.HardTotal() && hand.SoftTotal() <= 21) ? hand.SoftTotal()
                                                                           : hand.HardTotal();
}

// Looks only at the first two cards and needs an ace with a ten-valued card, in either order.
bool TwoCardTwentyOne(const std::vector<CardPtr>& cards) {
    return cards.size() >= 2 && ((cards[0]->IsAce() && cards[1]->Value == 10) ||
                                 (cards[1]->IsAce() && cards[0]->Value == 10));
}

// What a settled hand holds from its stake, by the cards and the rules alone.
// The six-card rule pays a hand that reaches six cards by a hit; a double's card is no hit.
std::int32_t Judge(const cHand& hand, std::int32_t stake, int handCount, bool surrendered,
                   bool doubled, const cHand& dealer, const HouseRuleValues& rules) {
    // Half the stake comes back, rounded half to even: a stake of 25 returns 12.
    if (surrendered)
        return RoundHalfEven(stake / 2.0);
    // A bust loses before any other rule, the six-card rule included.
    if (hand.HardTotal() > 21)
        return 0;
    // A six-card hand reached without doubling pays even money whatever the dealer holds.
    if (rules.SixCardPlayerWin && hand.Count() == 6 && !doubled)
        return 2 * stake;
    // Stake plus one and a half stakes, halves rounded up: stake 10 gives 25, and stake 5 gives
    // 26/2 = 13.
    const std::int32_t blackJack = (5 * stake + 1) / 2;  // 3 to 2, halves up
    const std::vector<CardPtr> dealerCards(dealer.begin(), dealer.end());
    const bool dealerBlackJack = TwoCardTwentyOne(dealerCards);
    // Only an unsplit two-card 21 counts as a natural.
    const bool natural = handCount == 1 && hand.Count() == 2 && Best(hand) == 21;
    if (natural) {
        // A natural against a dealer blackjack pushes unless the auto-win rule is on.
        if (rules.PlayerBlackJackAutoWin || !dealerBlackJack)
            return blackJack;
        return stake;
    }
    // The dealer's blackjack beats every non-natural hand, including a 21 of three or more cards.
    if (dealerBlackJack)
        return 0;
    const int p = Best(hand), d = Best(dealer);
    if (d > 21 || p > d)
        return 2 * stake;
    if (p < d)
        return 0;
    // A tie at 21 always pushes, even when PlayerLosesTie is set.
    if (p == 21)
        return stake;
    return rules.PlayerLosesTie ? 0 : stake;
}

// Pays only when the first dealt card is a seven. One seven pays 3, two sevens pay 50, or 100 if
// suited. A third seven on an unsplit hand adds 500, or 5000 when all three share a suit, so three
// suited sevens pay 5100. With handCount 0 the third-card part is never reached.
std::int32_t SevensPrize(const std::vector<CardPtr>& dealt, const cHand& first, int handCount) {
    const auto seven = [](const CardPtr& c) { return c && c->Name == "7"; };
    if (dealt.size() < 2 || !seven(dealt[0]))
        return 0;
    std::int32_t prize = 3;
    if (seven(dealt[1])) {
        prize = dealt[0]->Suit == dealt[1]->Suit ? 100 : 50;
        if (handCount == 1 && first.Count() >= 3 && seven(first.Item(3)))
            prize += (dealt[0]->Suit == dealt[1]->Suit && dealt[1]->Suit == first.Item(3)->Suit)
                         ? 5000
                         : 500;
    }
    return prize;
}

class Playout {
  public:
    // The generator and the test game take the same seed, so a seed replays the same run. Without
    // a player the run stops here; with one, a player file with a stake and balance is written and
    // chosen.
    Playout(std::uint64_t seed, bool withPlayer) : pick_(seed), t_(seed) {
        Ports ports;
        ports.Shoe = &view_;
        ports.Table = &table_;
        t_.game.Connect(ports);
        view_.table = &table_;
        if (!withPlayer)
            return;  // the house's 100 chips a game, and nothing written
        CIniManager player(t_.game.DataFolder() / "Ann.GAM");
        player.SaveSetting("Gambler", "Name", "Ann");
        player.SaveSetting("Gambler", "CurrentStake", 20000);
        player.SaveSetting("Gambler", "CurrentBalance", 200000000);
        t_.game.Money().ChoosePlayer(player);
    }

    // The step cap of 60 per deal ends a run whose commands stop producing deals. The record
    // checks below need a player file.
    PlayoutReport Run(long deals) {
        NewGame();
        for (long step = 0; report_.Deals < deals && step < deals * 60; ++step)
            Step();
        if (!t_.game.Money().HasPlayer())
            return report_;
        const CIniManager& file = *t_.game.Money().PlayerIni();
        const auto number = [&](const char* key) {
            return ToInt32(file.GetSetting("Gambler", key, 0));
        };
        if (number("Hands") != number("Wins") + number("Losses") + number("Pushes"))
            Fault("the record's hands are not its wins, losses and pushes");
        if (number("CurrentBalance") != t_.game.Money().BankBalance())
            Fault("the record's balance is not the bank's");
        return report_;
    }

  private:
    // Under side bet rule 3 the over/under amount is the side stake; otherwise the sevens amount
    // is.
    std::int32_t SideShown() const {
        return t_.game.Settings().Rules().Sidebet == 3 ? view_.OverUnderAmount : view_.SevensAmount;
    }
    // The money the player owns: the bank (the chips in front of the player are part of
    // it), the chips in the circle and a side stake, as the felt shows them.
    std::int64_t Wealth() const {
        // Under side bet rule 1 no side stake is counted.
        return static_cast<std::int64_t>(t_.game.Money().BankBalance()) + view_.CircleChips +
               (t_.game.Settings().Rules().Sidebet == 1 ? 0 : SideShown());
    }
    // Bank minus chips; Step requires it to stay fixed except when a new game buys in afresh.
    std::int64_t Gap() const {
        return static_cast<std::int64_t>(t_.game.Money().BankBalance()) -
               t_.game.Money().PlayerChips();
    }

    // Every violation is counted, but only the first ten are kept as text, each tagged with the
    // deals so far.
    void Fault(const std::string& what) {
        ++report_.Violations;
        if (report_.Faults.size() < 10) {
            std::ostringstream text;
            text << what << " (deal " << report_.Deals << ")";
            report_.Faults.push_back(text.str());
        }
    }

    // New house rules, as the House Rules dialog sets them.
    void DrawRules() {
        // Draws SplitBase 1–2, NumSplits 1–4, DoubleDown 1–3, DealerPeeks 0–2, Surrender 1–2 and
        // Sidebet 1–3, and a coin flip for each yes/no rule.
        HouseRuleValues r = t_.game.Settings().Rules();
        const auto coin = [&] { return static_cast<std::int16_t>(pick_() % 2); };
        r.SplitBase = static_cast<std::int16_t>(1 + pick_() % 2);
        r.NumSplits = static_cast<std::int16_t>(1 + pick_() % 4);
        r.DoubleDown = static_cast<std::int16_t>(1 + pick_() % 3);
        r.DealerPeeks = static_cast<std::int16_t>(pick_() % 3);
        r.Surrender = static_cast<std::int16_t>(1 + pick_() % 2);
        r.Sidebet = static_cast<std::int16_t>(1 + pick_() % 3);
        r.DoubleDownAfterSplit = coin();
        r.DoubleDownSoft = coin();
        r.DoubleDownAnyNumber = coin();
        r.HitSoft17 = coin();
        r.ResplitAces = coin();
        r.DrawToSplitAce = coin();
        r.SixCardPlayerWin = coin();
        r.PlayerLosesTie = coin();
        r.PlayerBlackJackAutoWin = coin();
        r.Insurance = coin();
        t_.game.Settings().SetRules(r);
    }

    // The wealth check is skipped on the first game, since started_ is still false then.
    void NewGame() {
        // Every chip of the player's, a side stake placed for the next deal too, is in the bank
        // when the new game begins.
        const std::int64_t before = Wealth();
        GameOptionValues o = t_.game.Settings().Options();
        const auto coin = [&] { return static_cast<std::int16_t>(pick_() % 2); };
        DrawRules();
        o.NumDecks = static_cast<std::int16_t>(1 + pick_() % 8);
        o.LetItRide = coin();
        // Tough hands come up in about one game in four.
        o.ToughHands = pick_() % 4 == 0;
        o.TableMin = std::vector<std::int32_t>{1, 5, 10}[pick_() % 3];
        o.TableMax = std::vector<std::int32_t>{50, 100, 500}[pick_() % 3];
        o.BetIncrement = static_cast<std::int16_t>(std::vector<int>{1, 5, 10, 25}[pick_() % 4]);
        o.ShufflePointText = std::vector<std::string>{"After Every Round", "1/4 Cards Remaining",
                                                      "1/3 Cards Remaining", "1/2 Cards Remaining",
                                                      "0 Cards Remaining"}[pick_() % 5];
        t_.game.Settings().SetOptions(o);
        // The side bet rule is applied before the table starts the game, so the new game sees the
        // newly drawn rule.
        table_.ApplySideBetRule();
        table_.NewGame();
        if (started_ && Wealth() != before)
            Fault("a new game moved the money by " + std::to_string(Wealth() - before));
        started_ = true;
        // The cards of any unfinished deal are dropped along with the old game.
        watcher_.Forget();
    }

    // In play, four commands in five are decisions (10–17: D, P, P, R, then H or S for the rest).
    // Otherwise any of 0–13 is drawn, so betting commands and D, P or R can still arrive mid-deal.
    void Command(bool inPlay) {
        const unsigned command = inPlay && pick_() % 5 != 0 ? 10 + pick_() % 8 : pick_() % 14;
        // Cleared before the rules dialog check, so a rules change is never taken for a decision
        // by Step.
        decision_ = 0;
        if (pick_() % 50 == 0) {
            // The House Rules dialog, during a deal or between deals: whatever it changes, the
            // deal in play goes on under the rules it was dealt with.
            DrawRules();
            table_.ApplySideBetRule();
            return;
        }
        switch (command) {
            case 0:
            case 1:
                table_.ChipStackClick(ChipValues[pick_() % 5],
                                      command == 0 ? MouseButton::Left : MouseButton::Right);
                break;
            case 2:
                table_.HotKeyDown(pick_() % 2 ? Key::Plus : Key::Minus, false);
                break;
            case 3:
                table_.FeltClick(TablePlace::BettingCircle, MouseButton::Left);
                break;
            case 4:
                table_.FeltClick(TablePlace::BettingCircle, MouseButton::Right);
                break;
            case 5:
                table_.HotKeyDown(pick_() % 2 ? Key::V : Key::B, false);
                break;
            case 6:
            case 7:
                table_.FeltClick(TablePlace::OpenFelt, MouseButton::Left);
                break;
            case 8:
                // Raises beyond the bet too: the table refuses them as they are made.
                table_.HotKeyDown(pick_() % 3 != 0 ? Key::Left : Key::Right, false);
                break;
            case 9:
                if (pick_() % 2)
                    table_.HotKeyDown(pick_() % 2 ? Key::O : Key::U, false);
                else
                    table_.OverUnderSpotClick(pick_() % 2,
                                              pick_() % 2 ? MouseButton::Left : MouseButton::Right);
                break;
            case 10:
                decision_ = 'D';
                break;
            case 11:
            case 12:
                decision_ = 'P';
                break;
            case 13:
                decision_ = 'R';
                break;
            default:
                decision_ = pick_() % 2 ? 'H' : 'S';
                break;
        }
        // A decision is sent as a key press followed by its release.
        if (decision_) {
            table_.HotKeyDown(decision_, false);
            table_.HotKeyUp(decision_, false);
        }
    }

    // Everything is snapshotted before the command so that its effect can be measured afterwards.
    void Step() {
        Game& game = t_.game;
        const bool inPlay = table_.HandInPlay();
        const std::int64_t wealth = Wealth(), gap = Gap();
        const std::int32_t chips = game.Money().PlayerChips();
        const std::int32_t circle = view_.CircleChips, side = SideShown();
        const int sideShownRule = game.Settings().Rules().Sidebet;
        const int mark = view_.OverUnderMark;
        const int current = table_.CurrentHand();
        const int handsBefore = watcher_.hands ? watcher_.hands->Count() : 0;
        // The current hand's card count before the command, used later to recognise a double by
        // its single added card.
        const int cardsBefore = inPlay && watcher_.hands && watcher_.hands->Item(current)
                                    ? watcher_.hands->Item(current)->Count()
                                    : 0;
        // Clearing the log and the presenter means the checks below see only what this one command
        // produced.
        t_.log.Clear();
        t_.presenter.Questions.clear();
        t_.presenter.Messages.clear();
        // Any question the command raises is answered yes or no at random.
        const bool answer = pick_() % 2;
        t_.presenter.DefaultAnswer = answer;

        Command(inPlay);

        if (!t_.presenter.Errors.empty()) {
            Fault("an error was reported: " + t_.presenter.Errors.front().ShownText);
            t_.presenter.Errors.clear();
        }
        if (game.Money().PlayerChips() < 0)
            Fault("the chips went below nothing");
        // A new game the table offered buys in afresh: the chips start again from the stake.
        const bool newGame = !t_.log.Matching("decks ").empty();
        if (Gap() != gap && !newGame)
            Fault("the bank and the chips parted by " + std::to_string(Gap() - gap));
        // A deal began only if no hand was in play before and a "deal " line was logged.
        const bool dealt = !inPlay && !t_.log.Matching("deal ").empty();
        // Chips short of the minimum bet are never put out as a bet.
        if (!inPlay && circle == 0 && view_.CircleChips > 0 && !dealt && !newGame &&
            chips < game.Settings().Options().TableMin)
            Fault("chips short of the minimum were put out as a bet");
        // Between deals, moving chips between the bank and the circle must leave wealth unchanged.
        if (!inPlay && !dealt) {
            if (Wealth() != wealth)
                Fault("money moved between deals by " + std::to_string(Wealth() - wealth));
        }
        // The circle and side stake taken before the command become the deal's stakes.
        if (dealt) {
            // The stakes are what the player put out; from here the cards decide.
            ++report_.Deals;
            deal_ = Deal{};
            deal_.Wealth = wealth;
            deal_.Stakes = {circle};
            deal_.Doubled = {false};
            deal_.Side = sideShownRule == 1 ? 0 : side;
            if (sideShownRule == 3 && deal_.Side > circle)
                Fault("a side stake above the bet was dealt");
            deal_.Rules = game.Settings().Rules();
            deal_.Mark = mark;
            // Whether this deal rides was decided when the previous deal settled.
            deal_.Riding = ridingNext_;
            report_.Riding += deal_.Riding;
            report_.SideBets += deal_.Side > 0;
            // Watches at once so the first two cards are captured as dealt.
            watcher_.Watch();
        } else if (inPlay && watcher_.hands) {
            const int hands = watcher_.hands->Count();
            // Each hand a split added copies the stake of the hand being played (current is
            // 1-based).
            for (int added = handsBefore; added < hands; ++added) {
                deal_.Stakes.push_back(deal_.Stakes[static_cast<std::size_t>(current - 1)]);
                deal_.Doubled.push_back(false);
                ++report_.Splits;
            }
            const auto hand = watcher_.hands->Item(current);
            // A double is recognised by exactly one more card and no new hand. The stake grows by
            // at most the chips held: stake 20 with 15 chips becomes 35.
            if (decision_ == 'D' && hands == handsBefore && hand &&
                hand->Count() == cardsBefore + 1) {
                // Short chips double for what they hold.
                std::int32_t& stake = deal_.Stakes[static_cast<std::size_t>(current - 1)];
                stake += std::min(stake, chips);
                deal_.Doubled[static_cast<std::size_t>(current - 1)] = true;
                ++report_.Doubles;
            }
            // A surrender is counted only if the R decision was followed by the status line in the
            // log.
            if (decision_ == 'R' && t_.log.Contains("status: Surrendered")) {
                deal_.Surrendered = true;
                ++report_.Surrenders;
            }
        }
        if (dealt) {
            // Super Sevens pays on the first two cards before insurance is offered.
            std::int64_t chipsAtOffer = chips;
            // A sevens prize paid at the deal counts toward the chips that must cover insurance.
            // The empty hand and count 0 limit it to the first two cards.
            if (dealt && game.Settings().Rules().Sidebet == 2 && deal_.Side > 0)
                chipsAtOffer += SevensPrize(watcher_.dealt, cHand(), 0);
            for (const auto& q : t_.presenter.Questions) {
                if (q.find("Insurance") == std::string::npos)
                    continue;
                // Insurance costs half the stake, so chips below half the stake cannot cover it.
                if (2 * chipsAtOffer < deal_.Stakes[0]) {
                    Fault("insurance was offered that the chips cannot cover");
                } else if (deal_.Stakes[0] < 2) {
                    // A stake of 1 would round to insurance of 0.
                    Fault("insurance was offered that would stake nothing");
                } else if (q.find("Are you SURE you want Insurance?") != std::string::npos) {
                    deal_.Insurance = RoundHalfEven(deal_.Stakes[0] / 2.0);
                    ++report_.Insured;
                }
            }
        }
        // Settles when the hand leaves play during this step, whether it was played out or ended
        // at the deal.
        if ((inPlay || dealt) && !table_.HandInPlay()) {
            Settle();
            // Chips that no longer make a minimum bet get a way on at once.
            const bool short_ = game.Money().PlayerChips() + view_.CircleChips <
                                std::max(game.Settings().Options().TableMin, 1);
            bool offered = false;
            for (const auto& q : t_.presenter.Questions)
                offered = offered || q.find("out of") != std::string::npos;
            if (short_ && !offered)
                Fault("the chips ran out and no way on was offered");
        }

        // Broke, or now and then: a new game from the bank, with new rules.
        const bool broke = game.Money().HasPlayer()
                               ? game.Money().PlayerChips() < 2000
                               : game.Money().PlayerChips() < game.Settings().Options().TableMin &&
                                     !table_.BetOnTable();
        // Besides going broke, every 200th deal starts a new game with new rules.
        if (!table_.HandInPlay() && (broke || (dealt && report_.Deals % 200 == 0)))
            NewGame();
    }

    // Adds each hand's net result, the insurance and the side bet, then checks the total against
    // the change in wealth since the deal's snapshot.
    void Settle() {
        const HouseRuleValues& rules = deal_.Rules;
        if (!watcher_.hands || !watcher_.dealer) {
            Fault("a deal ended without cards");
            return;
        }
        const cHands& hands = *watcher_.hands;
        const cHand& dealer = *watcher_.dealer;
        // A split the stakes did not follow would make every per-hand result wrong, so the deal is
        // not judged.
        if (static_cast<int>(deal_.Stakes.size()) != hands.Count()) {
            Fault("the judge lost count of the hands");
            return;
        }
        std::int64_t expected = 0;
        for (int i = 1; i <= hands.Count(); ++i) {
            const cHand& hand = *hands.Item(i);
            const std::int32_t stake = deal_.Stakes[static_cast<std::size_t>(i - 1)];
            const bool doubled = deal_.Doubled[static_cast<std::size_t>(i - 1)];
            expected +=
                Judge(hand, stake, hands.Count(), deal_.Surrendered, doubled, dealer, rules) -
                stake;
            report_.Naturals += hands.Count() == 1 && hand.Count() == 2 && Best(hand) == 21;
            report_.SixCards += rules.SixCardPlayerWin && hand.Count() == 6;
        }
        const std::vector<CardPtr> dealerCards(dealer.begin(), dealer.end());
        // Insurance wins twice its stake on a dealer two-card 21 and is lost otherwise.
        if (deal_.Insurance)
            // Insurance pays 2 to 1.
            expected += TwoCardTwentyOne(dealerCards) ? 2 * deal_.Insurance : -deal_.Insurance;
        if (deal_.Side > 0 && rules.Sidebet == 2) {
            expected += SevensPrize(watcher_.dealt, *hands.Item(1), hands.Count()) - deal_.Side;
        } else if (deal_.Side > 0 && rules.Sidebet == 3 && watcher_.dealt.size() >= 2) {
            const int total = watcher_.dealt[0]->Value + watcher_.dealt[1]->Value;
            // Over wins at 14 or more and under at 12 or less, so a total of 13 loses either way;
            // the side stake pays even money.
            const bool won = deal_.Mark == 1 ? total >= 14 : deal_.Mark == 2 && total <= 12;
            expected += won ? deal_.Side : -deal_.Side;
        }
        const std::int64_t moved = Wealth() - deal_.Wealth;
        // The fault lists stakes, insurance, side stake and every card, so the deal can be checked
        // by hand.
        if (moved != expected) {
            std::ostringstream text;
            text << "the deal moved " << moved << " where the cards say " << expected << " (stakes";
            for (const auto s : deal_.Stakes)
                text << " " << s;
            text << ", insurance " << deal_.Insurance << ", side " << deal_.Side << ", player";
            for (const auto& hand : hands) {
                text << " [";
                for (const auto& card : *hand)
                    text << " " << card->Name;
                text << " ]";
            }
            text << ", dealer";
            for (const auto& card : dealer)
                text << " " << card->Name;
            text << ")";
            Fault(text.str());
        }
        // Chips left in the circle after settling mean the next deal rides.
        ridingNext_ = view_.CircleChips > 0;
        watcher_.Forget();
    }

    // A deal's record as it was dealt and played, kept until Settle compares it with the money.
    struct Deal {
        // Wealth taken just before the dealing command, the baseline for Settle.
        std::int64_t Wealth = 0;
        // One stake per hand in hand order, with Doubled kept in step.
        std::vector<std::int32_t> Stakes;
        std::vector<bool> Doubled;
        std::int32_t Side = 0;
        std::int32_t Insurance = 0;
        HouseRuleValues Rules;  // the rules the deal was dealt under
        // The over/under mark as shown at the deal; Settle treats 1 as over and 2 as under.
        int Mark = 0;
        bool Surrendered = false;
        bool Riding = false;
    };

    // Drives every random choice, so the seed alone fixes the run.
    std::mt19937_64 pick_;
    TestGame t_;
    CardWatcher view_{t_.log};
    // Declared after view_, since members are built in declaration order and the table takes the
    // view.
    Table table_{t_.game, view_};
    // The same object as view_, under a name for its card-keeping role.
    CardWatcher& watcher_ = view_;
    PlayoutReport report_;
    Deal deal_;
    char decision_ = 0;
    bool ridingNext_ = false;
    bool started_ = false;
};

}  // namespace

// Each call builds a fresh Playout, so runs share no state.
PlayoutReport RunPlayouts(long deals, std::uint64_t seed, bool withPlayer) {
    return Playout(seed, withPlayer).Run(deals);
}

}  // namespace dravik::test
