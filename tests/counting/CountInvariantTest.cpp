#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <tuple>

#include "support/FakePorts.h"
#include "support/FakeTableView.h"
#include "support/SettingsInForce.h"

#include "counting/CountingSystem.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "table/Table.h"

namespace dravik::test {
namespace {

// What the player sees of the cards, kept apart from the shoe and the table: a card counts
// when it is dealt face up, or when a card dealt face down is drawn face up where it lies.
// Everything else drawn is a card moved or drawn again.
class CardWitness : public CardLibrary {
  public:
    explicit CardWitness(CardLibrary& inner) : inner_(inner) {}

    bool InitializeDeck() override { return inner_.InitializeDeck(); }
    void SetCurrentBack(int back) override { inner_.SetCurrentBack(back); }
    void DrawBack(const CardPlace& place, int back) override { inner_.DrawBack(place, back); }
    void SetCardStatus(int card, int state) override {
        status_[card] = state;
        inner_.SetCardStatus(card, state);
    }
    void DealCard(const CardPlace& place, int card) override {
        inner_.DealCard(place, card);
        if (!OnTable(place))
            return;
        if (status_[card] == 1)
            Seen(card, false);
        else
            faceDown_.insert({card, static_cast<int>(place.Row), place.Hand, place.Card});
    }
    void DrawCard(const CardPlace& place, int card) override {
        inner_.DrawCard(place, card);
        if (OnTable(place) && status_[card] == 1 &&
            faceDown_.erase({card, static_cast<int>(place.Row), place.Hand, place.Card}))
            Seen(card, true);
    }

    // The felt was cleared: nothing lies face down any more.
    void Cleared() { faceDown_.clear(); }
    bool AnyFaceDown() const { return !faceDown_.empty(); }

    // The card's value (ace 1, pictures 10), and whether it was turned over.
    std::function<void(int value, bool turned)> OnSeen;

  private:
    static bool OnTable(const CardPlace& place) {
        return place.Row == CardRow::Dealer || place.Row == CardRow::Player;
    }
    void Seen(int card, bool turned) {
        const int rank = (card - 1) % 13 + 1;
        if (OnSeen)
            OnSeen(rank > 10 ? 10 : rank, turned);
    }

    CardLibrary& inner_;
    std::map<int, int> status_;
    std::set<std::tuple<int, int, int, int>> faceDown_;  // card, row, hand, place in it
};

// The table window, telling the witness when the felt is cleared and when a shoe is built
// (its gauge goes up).
class WitnessView : public FakeTableView {
  public:
    WitnessView(EventLog& log, CardWitness& witness) : FakeTableView(log), witness_(witness) {}

    void ClearFelt() override {
        witness_.Cleared();
        FakeTableView::ClearFelt();
    }
    void DrawGauge(int percent, const std::string& caption) override {
        if (percent > lastPercent_ && OnShoeBuilt)
            OnShoeBuilt();
        lastPercent_ = percent;
        FakeTableView::DrawGauge(percent, caption);
    }

    std::function<void()> OnShoeBuilt;

  private:
    CardWitness& witness_;
    int lastPercent_ = 0;
};

constexpr std::array<std::array<std::int16_t, 11>, 3> Systems = {{
    {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1},  // Hi-Lo
    {0, 0, 1, 1, 2, 2, 2, 1, 0, -1, -2},  // Omega II
    {0, -1, 1, 1, 1, 1, 1, 1, 0, 0, -1},  // KO
}};

// Thousands of deals under random rules and options, with counting systems taken into use and
// stopped at random moments, also in the middle of a deal: after every command the running
// count is the start count plus the tags of the cards the witness saw face up since the shoe
// was built or the system was taken into use, and 0 while counting is off.
TEST(CountInvariant, TheRunningCountIsTheStartCountPlusTheTagsOfTheCardsSeen) {
    int deals = 0, uses = 0, usesInADeal = 0, stops = 0, turned = 0, builds = 0, checks = 0;
    int suspended = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        TestGame t(seed);
        CardWitness witness(t.cards);
        WitnessView view(t.log, witness);
        Table table(t.game, view);
        Ports ports;
        ports.Cards = &witness;
        ports.Shoe = &view;
        ports.Table = &table;
        t.game.Connect(ports);
        CountingSystem system(t.game);
        SetOption(t.game, &GameOptionValues::TableMax, 100);

        std::mt19937 pick(static_cast<std::mt19937::result_type>(seed));
        const auto chance = [&](unsigned n) { return pick() % n == 0; };

        // The oracle: the system in use as the test chose it, and the count it expects.
        bool counting = false;
        std::array<std::int16_t, 11> tags{};
        int start = 0;
        int expected = 0;
        // A hole card dealt from a shoe that was rebuilt before it turned belongs to neither
        // shoe's count; until the next shoe the count is not judged.
        bool judging = true;
        witness.OnSeen = [&](int value, bool wasTurned) {
            turned += wasTurned;
            if (counting)
                expected += tags[static_cast<std::size_t>(value)];
        };
        view.OnShoeBuilt = [&] {
            ++builds;
            expected = counting ? start : 0;
            judging = !witness.AnyFaceDown();
            suspended += !judging;
        };
        const auto use = [&] {
            CountingValues values;
            values.Tags = Systems[pick() % Systems.size()];
            values.StartCount = static_cast<std::int16_t>(static_cast<int>(pick() % 21) - 10);
            t.game.Settings().SetCountingSystem((t.game.DataFolder() / "Test.DVC").string());
            ASSERT_TRUE(system.Use(values));
            counting = true;
            tags = values.Tags;
            start = values.StartCount;
            expected = start;
        };
        const auto newGame = [&] {
            HouseRuleValues rules = t.game.Settings().Rules();
            rules.DealerPeeks = static_cast<std::int16_t>(pick() % 3);
            rules.Surrender = static_cast<std::int16_t>(1 + pick() % 2);
            rules.Insurance = static_cast<std::int16_t>(pick() % 2);
            rules.DoubleDown = static_cast<std::int16_t>(1 + pick() % 3);
            rules.NumSplits = static_cast<std::int16_t>(1 + pick() % 4);
            rules.ResplitAces = static_cast<std::int16_t>(pick() % 2);
            rules.DrawToSplitAce = static_cast<std::int16_t>(pick() % 2);
            rules.HitSoft17 = static_cast<std::int16_t>(pick() % 2);
            rules.SixCardPlayerWin = static_cast<std::int16_t>(pick() % 2);
            rules.PlayerBlackJackAutoWin = static_cast<std::int16_t>(pick() % 2);
            rules.Sidebet = static_cast<std::int16_t>(1 + pick() % 3);
            t.game.Settings().SetRules(rules);
            static const int decks[] = {1, 2, 4, 6, 8};
            SetOption(t.game, &GameOptionValues::NumDecks,
                      static_cast<std::int16_t>(decks[pick() % 5]));
            static const char* const points[] = {"After Every Round",   "1/2 Cards Remaining",
                                                 "1/3 Cards Remaining", "1/4 Cards Remaining",
                                                 "1/6 Cards Remaining", "1/8 Cards Remaining",
                                                 "0 Cards Remaining"};
            SetOption(t.game, &GameOptionValues::ShufflePointText, points[pick() % 7]);
            SetOption(t.game, &GameOptionValues::ToughHands, chance(4));
            SetOption(t.game, &GameOptionValues::Sounds, chance(2));
            table.ApplySideBetRule();
            table.NewGame();
        };
        use();
        newGame();

        for (int step = 0; step < 12000; ++step) {
            const std::size_t dealsBefore = t.log.Matching("status: Playing...").size();
            t.presenter.DefaultAnswer = chance(2);
            const unsigned command = pick() % 20;
            if (command < 3) {
                table.FeltClick(TablePlace::BettingCircle, MouseButton::Left);  // the bet
                table.FeltClick(TablePlace::OpenFelt, MouseButton::Left);       // the deal
            } else if (command < 14) {
                static const int plays[] = {Key::H, Key::S, Key::D, Key::P, Key::R, Key::H, Key::S};
                const int key = plays[pick() % 7];
                table.HotKeyDown(key, false);
                table.HotKeyUp(key, false);
            } else if (command == 14 && chance(8)) {
                if (counting && chance(3)) {
                    system.StopUsing();
                    counting = false;
                    expected = 0;
                    ++stops;
                } else {
                    use();
                    ++uses;
                    usesInADeal += witness.AnyFaceDown();
                }
            } else if (command == 15 && chance(40)) {
                newGame();
            } else if (t.game.Money().PlayerChips() < t.game.Settings().Options().TableMin) {
                newGame();
            }
            deals += static_cast<int>(t.log.Matching("status: Playing...").size() - dealsBefore);
            t.log.Clear();
            ASSERT_TRUE(t.presenter.Errors.empty()) << t.presenter.Errors.front().ShownText;
            if (judging) {
                ASSERT_EQ(t.game.Shoe().RunningCount(), expected)
                    << "seed " << seed << ", step " << step << ", command " << command;
                ++checks;
            }
        }
    }
    // What the invariant is about happened, often.
    EXPECT_GT(deals, 3000);
    EXPECT_GT(turned, 1500);
    EXPECT_GT(builds, 200);
    EXPECT_GT(uses, 30);
    EXPECT_GT(usesInADeal, 5);
    EXPECT_GT(stops, 10);
    EXPECT_GT(checks, 60000);
    EXPECT_LT(suspended, builds / 20);
}

}  // namespace
}  // namespace dravik::test
