/*
 * Drives a TableShoe over settings drawn afresh for each seed: deck count, sounds, count tags with
 * a starting offset, and shuffle point. Alongside it the test keeps its own record of the cards
 * out of the shoe and the count they should give.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "support/StackedShoe.h"

#include "model/Deck.h"
#include "model/Hand.h"
#include "table/TableShoe.h"

namespace dravik {
namespace {

// Deals whole rounds from many seeded shoes, with splits and pending reshuffles, and checks
// after every card that the shoe and the cards dealt since its last rebuild make up exactly
// the full set of cards, and that the running count is the start count plus the tags of the
// face-up cards dealt since that rebuild.
TEST(ShoeInvariant, EveryCardIsDealtOrInTheShoeAndTheCountFollowsTheFaceUpCards) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        test::TestGame t(seed);
        // The test's choices come from a stream of their own, apart from the game's; pick(n)
        // truncates Uniform() times n.
        test::SeededRandom choices(seed * 7919);
        auto pick = [&](int n) { return static_cast<int>(choices.Uniform() * n); };

        Game& game = t.game;
        // One to four decks while Uniform() stays below one; the option holds the count as int16.
        const int decks = 1 + pick(4);
        SetOption(game, &GameOptionValues::NumDecks, static_cast<std::int16_t>(decks));
        SetOption(game, &GameOptionValues::Sounds, pick(2) == 0);
        game.Settings().SetCountingMode(true);
        // The starting offset runs from -4 to 4; the expected count later reads each card's tag
        // from card->Count, not from this table.
        game.Shoe().UseCountTags(pick(9) - 4, {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1});
        const std::vector<std::string> points = {"After Every Round", "1/2 Cards Remaining",
                                                 "1/4 Cards Remaining", "0 Cards Remaining"};
        SetOption(game, &GameOptionValues::ShufflePointText,
                  points[static_cast<std::size_t>(pick(4))]);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(decks) + " decks, " +
                     game.Settings().Options().ShufflePointText);

        game.Shoe().NewShoe();
        TableShoe dealing(game, t.table);
        dealing.Init(decks);
        const cDeck& shoe = game.Shoe().Deck();
        const int total = 52 * decks;

        std::vector<CardPtr> outOfShoe;  // table cards kept out at the last rebuild, then dealt
        int expectedCount = game.Shoe().InitialCount();

        for (int round = 0; round < 60; ++round) {
            // Checked once per round, before any card: the request takes effect at a later deal,
            // so the expected state is reset at whichever deal rebuilds.
            if (shoe.CardsRemaining() <= game.Shoe().ShufflePoint())
                game.Shoe().RequestReshuffle();
            // The table's hands: the dealer's first, then the player's.
            std::vector<HandPtr>& hands = t.table.Hands;
            hands = {std::make_shared<cHand>(), std::make_shared<cHand>()};
            const int cards = 4 + pick(6);
            for (int n = 0; n < cards; ++n) {
                // Only at the fifth card, one time in three, does a third hand join, so later
                // cards may land on it.
                if (n == 4 && pick(3) == 0)
                    hands.push_back(std::make_shared<cHand>());  // a split
                const HandPtr hand =
                    hands[static_cast<std::size_t>(pick(static_cast<int>(hands.size())))];
                // One card in four goes face down and adds nothing to the expected count.
                const int faceUp = pick(4) == 0 ? 0 : 1;

                // Gathered before the deal: if this deal rebuilds the shoe, the cards already on
                // the table stay out of it and become the new outOfShoe.
                std::vector<CardPtr> onTable;
                for (const HandPtr& h : hands)
                    onTable.insert(onTable.end(), h->begin(), h->end());
                // Predicted before Deal, because afterwards the pending flag is cleared and an
                // empty shoe has been refilled.
                const bool rebuilds = shoe.Count() == 0 || game.Shoe().ReshufflePending();

                const CardPtr card = dealing.Deal({CardRow::Player, 1, n + 1}, faceUp == 1);
                ASSERT_TRUE(card);
                if (rebuilds) {
                    outOfShoe = onTable;
                    expectedCount = game.Shoe().InitialCount();
                    // The rebuilt shoe holds every card but those on the table: 2 decks with 5
                    // cards out gives 99.
                    ASSERT_EQ(shoe.CardsAtShuffle(), total - static_cast<int>(onTable.size()));
                }
                hand->Add(card);
                // The new card joins outOfShoe after any reset, so it is counted even when its own
                // deal rebuilt the shoe.
                outOfShoe.push_back(card);
                if (faceUp == 1)
                    expectedCount += card->Count;
                ASSERT_FALSE(game.Shoe().ReshufflePending());
                ASSERT_EQ(game.Shoe().RunningCount(), expectedCount);

                std::set<std::string> keys;
                std::map<int, int> absolutes;
                auto tally = [&](const CardPtr& c) {
                    EXPECT_TRUE(keys.insert(c->AbsoluteIndex).second) << c->AbsoluteIndex;
                    // AbsoluteIndex is one-based across all decks and Absolute repeats every 52:
                    // index 53 gives Absolute 1.
                    EXPECT_EQ(c->Absolute, (std::stoi(c->AbsoluteIndex) - 1) % 52 + 1);
                    ++absolutes[c->Absolute];
                };
                for (const CardPtr& c : shoe)
                    tally(c);
                for (const CardPtr& c : outOfShoe)
                    tally(c);
                // With no duplicates, this proves no card is lost or doubled, and each of the 52
                // absolutes appears once per deck.
                ASSERT_EQ(static_cast<int>(keys.size()), total);
                ASSERT_EQ(absolutes.size(), 52u);
                for (const auto& [absolute, times] : absolutes)
                    ASSERT_EQ(times, decks) << absolute;
            }
        }
        // No deal may have reported an error to the test's presenter.
        EXPECT_TRUE(t.presenter.Errors.empty());
    }
}

}  // namespace
}  // namespace dravik
