/*
 * Tests cDeck, the plain shoe, together with TableShoe, the table's dealing steps. TableShoe
 * animates cards, plays sounds, updates the count and gauge, and shows or hides the cut card.
 * DeckTest builds a shoe by calling NewShoe and then TableShoe::Init. The test's StackedShoe
 * either stacks named cards on top or queues the draws the shuffle uses. Effects are checked as
 * text events in the test log, such as "deal", "gauge", "count" and "cutcard". DeckRebuildTest
 * puts hands on the table to check that a shoe rebuilt, whether empty or on a requested reshuffle,
 * leaves out the cards in play.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "support/StackedShoe.h"

#include "model/Deck.h"
#include "model/Hand.h"
#include "table/TableShoe.h"

namespace dravik {
namespace {

using test::TestGame;

// The first card of the player's first hand, and the dealer's second card, which the tests deal
// face down.
constexpr CardPlace PlayerCard{CardRow::Player, 1, 1};
constexpr CardPlace HoleCard{CardRow::Dealer, 1, 2};

// The plain shoe, and the table's steps around it (TableShoe) that the player sees and hears.
class DeckTest : public ::testing::Test {
  protected:
    // Builds the table's shoe, as a new game does.
    const cDeck& BuildShoe(int numDecks) {
        // The returned reference is to the game's own deck, so it reflects every later deal.
        t.game.Shoe().NewShoe();
        dealing.Init(numDecks);
        return t.game.Shoe().Deck();
    }

    // The count a shoe starts from, with the tags in use.
    void StartCountAt(int initialCount) {
        // Only the initial count changes; the tags in use are passed back unchanged.
        t.game.Shoe().UseCountTags(initialCount, t.game.Shoe().CountTags());
    }

    std::vector<std::string> Names(const cDeck& shoe, int howMany) {
        std::vector<std::string> names;
        // Positions count from 1 at the top of the shoe.
        for (int i = 1; i <= howMany; ++i)
            names.push_back(shoe.Item(i)->Name);
        return names;
    }

    void HiLoCounting() {
        t.game.Settings().SetCountingMode(true);
        // The tags are indexed by card value. 2 to 6 count +1, 7 to 9 count 0, and tens and aces
        // (value 1) count -1. Index 0 belongs to no card.
        t.game.Shoe().UseCountTags(0, {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1});
    }

    TestGame t;
    // Declared after t, so the game and table it refers to exist first.
    TableShoe dealing{t.game, t.table};
};

TEST_F(DeckTest, ShoeHoldsEveryCardOfEveryDeckOnceUnderItsOwnKey) {
    for (const int decks : {1, 6}) {
        SCOPED_TRACE(decks);
        const cDeck& shoe = BuildShoe(decks);
        // Right after building, Count, TotalCards and CardsAtShuffle each equal 52 per deck, and
        // the gauge starts at 100.
        ASSERT_EQ(shoe.Count(), 52 * decks);
        EXPECT_EQ(shoe.TotalCards(), 52 * decks);
        EXPECT_EQ(shoe.CardsAtShuffle(), 52 * decks);
        EXPECT_EQ(shoe.PercentDelt(), 100);

        std::set<std::string> keys;
        std::map<int, int> absolutes;
        for (const CardPtr& card : shoe) {
            keys.insert(card->AbsoluteIndex);
            ++absolutes[card->Absolute];
            // The key is the building position; the card number restarts at every deck.
            const int position = std::stoi(card->AbsoluteIndex);
            EXPECT_EQ(card->AbsoluteIndex, std::to_string(position) + "C");
            // For six decks, position 53 gives (53 - 1) % 52 + 1 = 1, the same card number as
            // position 1.
            EXPECT_EQ(card->Absolute, (position - 1) % 52 + 1);
            // The absolute number also encodes suit and face: the Ace of Diamonds, suit 2 and face
            // 1, is 14.
            EXPECT_EQ(card->Absolute, (card->Suit - 1) * 13 + card->FaceValue);
            EXPECT_EQ(card->Name, CardName(card->FaceValue));
            EXPECT_EQ(card->Value, std::min<int>(card->FaceValue, 10));
            EXPECT_FALSE(card->Played);
            EXPECT_FALSE(card->FACEUP);
        }
        EXPECT_EQ(keys.size(), static_cast<std::size_t>(52 * decks));
        EXPECT_EQ(keys.count("1C"), 1u);
        EXPECT_EQ(keys.count(std::to_string(52 * decks) + "C"), 1u);
        // Each of the 52 card numbers appears exactly once per deck.
        ASSERT_EQ(absolutes.size(), 52u);
        for (const auto& [absolute, times] : absolutes)
            EXPECT_EQ(times, decks) << absolute;
    }
}

TEST_F(DeckTest, CardsCarryTheirCountTagOnlyInCountingMode) {
    HiLoCounting();
    for (const CardPtr& card : BuildShoe(1)) {
        // Each card's tag is the table entry at its value.
        EXPECT_EQ(card->Count, t.game.Shoe().CountTags()[static_cast<std::size_t>(card->Value)]);
    }
    t.game.Settings().SetCountingMode(false);
    // With counting off, every card carries tag 0.
    for (const CardPtr& card : BuildShoe(1))
        EXPECT_EQ(card->Count, 0);
}

TEST_F(DeckTest, BuildingAShoeHidesTheCutCardRestartsTheCountAndShowsAFullGauge) {
    StartCountAt(-4);
    t.game.Shoe().SetRunningCount(7);
    SetOption(t.game, &GameOptionValues::ShufflePointText, "1/2 Cards Remaining");
    BuildShoe(2);
    // Building resets the running count to the initial count, -4, not the 7 set before.
    EXPECT_EQ(t.game.Shoe().RunningCount(), -4);
    // Half of the 104 cards in two decks gives a shuffle point of 52.
    EXPECT_EQ(t.game.Shoe().ShufflePoint(), 52);
    EXPECT_EQ(t.log.Take(), (std::vector<std::string>{"cutcard hide", "marker 1/2",
                                                      "sound cardshuf.wav", "gauge 100"}));
    // Building the shoe reseeds the random source exactly once.
    EXPECT_EQ(t.random.Reseeds(), 1);

    SetOption(t.game, &GameOptionValues::Sounds, false);
    // With Sounds off, NewDeck builds without the shuffle sound.
    dealing.NewDeck();
    EXPECT_FALSE(t.log.Contains("sound cardshuf.wav"));
}

TEST(ShoeRounding, HalvesGoToTheEvenNeighbour) {
    // Exact halves go to the even neighbour, negatives included: -1.5 gives -2 and -0.5 gives 0.
    // Anything off the half rounds to the nearest.
    const std::vector<std::pair<double, int>> cases = {
        {0.5, 0},    {1.5, 2},  {2.5, 2},   {6.5, 6},   {12.5, 12},  {2.4999, 2},
        {2.5001, 3}, {-0.5, 0}, {-1.5, -2}, {-2.6, -3}, {17.33, 17}, {100, 100}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// The marker's share of the gauge, from its empty end; the window measures it out in pixels.
TEST(ShoeShufflePoint, FollowsTheShufflePointText) {
    struct Case {
        std::string Text;
        int Decks, ShufflePoint, Part, Whole;
    };
    const std::vector<Case> cases = {
        {"After Every Round", 1, -1, 1, 1},   {"1/2 Cards Remaining", 1, 26, 1, 2},
        {"1/3 Cards Remaining", 1, 17, 1, 3}, {"1/4 Cards Remaining", 6, 78, 1, 4},
        {"1/6 Cards Remaining", 1, 9, 1, 6},  {"1/8 Cards Remaining", 1, 6, 1, 8},
        {"1/8 Cards Remaining", 3, 20, 1, 8}, {"1/3 Cards Remaining", 8, 139, 1, 3},
        {"0 Cards Remaining", 4, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text + " with " + std::to_string(c.Decks) + " decks");
        const auto setting = ShufflePointFor(c.Text, c.Decks);
        ASSERT_TRUE(setting.has_value());
        EXPECT_EQ(setting->ShufflePoint, c.ShufflePoint);
        EXPECT_EQ(setting->MarkerPart, c.Part);
        EXPECT_EQ(setting->MarkerWhole, c.Whole);
    }
    // A fraction not in the list, and the empty text, give no setting.
    EXPECT_FALSE(ShufflePointFor("1/5 Cards Remaining", 1).has_value());
    EXPECT_FALSE(ShufflePointFor("", 1).has_value());
}

TEST_F(DeckTest, AnUnknownShufflePointTextLeavesPointAndMarkerAlone) {
    t.game.Shoe().SetShufflePoint(33);
    SetOption(t.game, &GameOptionValues::ShufflePointText, "Whenever");
    BuildShoe(1);
    // An unknown text keeps the previous point of 33 and sends no marker event.
    EXPECT_EQ(t.game.Shoe().ShufflePoint(), 33);
    EXPECT_TRUE(t.log.Matching("marker").empty());
}

TEST_F(DeckTest, ShuffleSwapsEachPositionWithOneAtOrAboveIt) {
    // r = 0 always picks position 1: the shoe comes out rotated by one card.
    t.random.Queue(std::vector<double>(52, 0.0));
    const cDeck& rotated = BuildShoe(1);
    // With every draw picking position 1, each card moves up one place and the first built card
    // ends at the bottom.
    EXPECT_EQ(rotated.Item(1)->AbsoluteIndex, "2C");
    EXPECT_EQ(rotated.Item(51)->AbsoluteIndex, "52C");
    EXPECT_EQ(rotated.Item(52)->AbsoluteIndex, "1C");

    // r just below 1 picks the position itself: the building order stays.
    t.random.Queue(std::vector<double>(52, 0.9999999));
    const cDeck& kept = BuildShoe(1);
    for (int i = 1; i <= 52; ++i)
        EXPECT_EQ(kept.Item(i)->AbsoluteIndex, std::to_string(i) + "C");
}

TEST_F(DeckTest, StackedShoeDealsTheRequestedCardsFirst) {
    // A name may carry a suit. Repeated names are filled from different cards, so the Aces at
    // positions 1 and 6 have different keys.
    t.random.Stack(6, {"Ace", "King", "10", "6", "Ace of Spades", "Ace"});
    const cDeck& shoe = BuildShoe(6);
    EXPECT_EQ(Names(shoe, 6), (std::vector<std::string>{"Ace", "King", "10", "6", "Ace", "Ace"}));
    // The Ace of Spades lands with suit 4.
    EXPECT_EQ(shoe.Item(5)->Suit, 4);
    EXPECT_NE(shoe.Item(1)->AbsoluteIndex, shoe.Item(6)->AbsoluteIndex);

    const CardPtr first = dealing.Deal(PlayerCard, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "Ace");
    // Deal takes the top card, so the second card moves up to position 1.
    EXPECT_EQ(shoe.Item(1)->Name, "King");
}

TEST_F(DeckTest, DealAnimatesTheTopCardAndReportsItInOrder) {
    t.random.Stack(1, {"Ace of Diamonds", "King"});
    const cDeck& shoe = BuildShoe(1);
    t.log.Clear();

    const CardPtr card = dealing.Deal(PlayerCard, true);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Absolute, 14);
    EXPECT_TRUE(card->FACEUP);
    EXPECT_EQ(shoe.Count(), 51);
    // A deal emits, in order, the placing sound, the face state (1 for up), the placement, and the
    // gauge. The gauge shows 51 of 52 cards as 98. Last comes the cut card hidden.
    EXPECT_EQ(t.log.Take(),
              (std::vector<std::string>{"sound cardplac.wav", "cardstatus 14 1",
                                        "deal 14 Player 1.1", "gauge 98", "cutcard hide"}));

    const CardPtr hole = dealing.Deal(HoleCard, false);
    ASSERT_TRUE(hole);
    EXPECT_FALSE(hole->FACEUP);
    // Events()[1] is the face state, 0 for the face-down hole card.
    EXPECT_EQ(t.log.Events()[1], "cardstatus " + std::to_string(hole->Absolute) + " 0");
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(DeckTest, DealtCardLeavesTheShoe) {
    const cDeck& shoe = BuildShoe(1);
    const CardPtr card = dealing.Deal(PlayerCard, true);
    ASSERT_TRUE(card);
    for (const CardPtr& left : shoe)
        EXPECT_NE(left->AbsoluteIndex, card->AbsoluteIndex);
    // Once dealt, a card's key no longer resolves, so looking it up throws.
    EXPECT_THROW(shoe.Item(card->AbsoluteIndex), std::out_of_range);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(DeckTest, CardSoundFollowsTheSoundsOption) {
    BuildShoe(1);
    for (const bool sounds : {true, false}) {
        SCOPED_TRACE(sounds ? "Sounds on" : "Sounds off");
        SetOption(t.game, &GameOptionValues::Sounds, sounds);
        t.log.Clear();
        dealing.Deal(PlayerCard, true);
        EXPECT_EQ(t.log.Contains("sound cardplac.wav"), sounds);
        t.log.Clear();
        // DealSpecific follows the Sounds option just as Deal does.
        dealing.DealSpecific("King", PlayerCard, true);
        EXPECT_EQ(t.log.Contains("sound cardplac.wav"), sounds);
    }
}

TEST_F(DeckTest, OnlyFaceUpCardsCountAndOnlyInCountingMode) {
    HiLoCounting();
    StartCountAt(2);
    t.random.Stack(1, {"5", "King", "2", "Ace"});
    BuildShoe(1);
    ASSERT_EQ(t.game.Shoe().RunningCount(), 2);

    dealing.Deal(PlayerCard, true);  // 5: +1
    EXPECT_EQ(t.game.Shoe().RunningCount(), 3);
    EXPECT_TRUE(t.log.Contains("count 3 / 3"));  // 51 cards: one deck
    t.log.Clear();
    dealing.Deal(HoleCard, false);  // King face down: counted when turned, not now
    EXPECT_EQ(t.game.Shoe().RunningCount(), 3);
    EXPECT_TRUE(t.log.Matching("count").empty());

    // With counting off, the running count stays put and no count event is sent.
    t.game.Settings().SetCountingMode(false);
    dealing.Deal(PlayerCard, true);  // 2, but counting is off
    EXPECT_EQ(t.game.Shoe().RunningCount(), 3);
    EXPECT_TRUE(t.log.Matching("count").empty());

    t.game.Settings().SetCountingMode(true);
    dealing.Deal(PlayerCard, true);  // Ace: -1
    EXPECT_EQ(t.game.Shoe().RunningCount(), 2);
    // The cut card state still comes last, after the count event.
    EXPECT_EQ(t.log.Events().back(), "cutcard hide");
    EXPECT_TRUE(t.log.Contains("count 2 / 2"));
}

TEST_F(DeckTest, TheToughHandDealRedrawsTheGaugeAndRefreshesTheCount) {
    HiLoCounting();
    t.random.Stack(1, {"3", "4", "Queen"});
    BuildShoe(1);
    t.log.Clear();
    // The Queen comes from third place. Its -1 tag is counted, the gauge shows 51 of 52 as 98, and
    // a count event is sent.
    const CardPtr queen = dealing.DealSpecific("Queen", PlayerCard, true);
    ASSERT_TRUE(queen);
    EXPECT_EQ(queen->Name, "Queen");
    EXPECT_EQ(t.game.Shoe().RunningCount(), -1);
    EXPECT_TRUE(t.log.Contains("gauge 98"));
    EXPECT_TRUE(t.log.Contains("count -1 / -1"));
}

TEST_F(DeckTest, CutCardShowsOnceTheShoeReachesTheShufflePoint) {
    struct Case {
        std::string Text;
        int FirstShownAfter;  // cards dealt; 0: never during the shoe
    };
    const std::vector<Case> cases = {
        {"1/3 Cards Remaining", 35}, {"0 Cards Remaining", 52}, {"After Every Round", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        SetOption(t.game, &GameOptionValues::ShufflePointText, c.Text);
        const cDeck& shoe = BuildShoe(1);
        int firstShown = 0;
        for (int dealt = 1; dealt <= 52; ++dealt) {
            dealing.Deal(PlayerCard, true);
            if (t.shoeView.CutCardVisible && firstShown == 0)
                firstShown = dealt;
            // Once shown, the cut card must stay visible for the rest of the shoe.
            if (firstShown != 0) {
                EXPECT_TRUE(t.shoeView.CutCardVisible) << dealt;
            }
        }
        EXPECT_EQ(firstShown, c.FirstShownAfter);
        EXPECT_EQ(shoe.PercentDelt(), 0);
    }
}

TEST_F(DeckTest, PercentDeltRoundsHalvesToEven) {
    const cDeck& shoe = BuildShoe(8);  // 416 cards
    // Out of 416 cards: 415 left is 99.76% and gives 100, 406 is 97.6% and gives 98. 52 is exactly
    // 12.5% and rounds half-even to 12, and 2 is 0.48% and gives 0.
    const std::vector<std::pair<int, int>> cases = {{416, 100}, {415, 100}, {406, 98},
                                                    {52, 12},   {2, 0},     {0, 0}};
    for (const auto& [left, percent] : cases) {
        while (shoe.Count() > left)
            dealing.Deal(PlayerCard, true);
        EXPECT_EQ(shoe.PercentDelt(), percent) << left << " cards left";
    }
}

class DeckRebuildTest : public DeckTest {
  protected:
    // A deal in progress: the player's hands and the dealer's hand as the table holds them.
    void DealHands(int playerCards, int dealerCards) {
        // Fresh hands on each call. Both go into the table's hand list, whose cards the tests
        // expect a rebuilt shoe to leave out.
        player = std::make_shared<cHand>();
        dealer = std::make_shared<cHand>();
        t.table.Hands = {player, dealer};
        for (int i = 0; i < playerCards; ++i)
            player->Add(dealing.Deal(PlayerCard, true));
        for (int i = 0; i < dealerCards; ++i)
            dealer->Add(dealing.Deal(HoleCard, true));
    }

    std::set<std::string> TableKeys() {
        std::set<std::string> keys;
        for (const HandPtr& hand : t.table.Hands) {
            for (const CardPtr& card : *hand)
                keys.insert(card->AbsoluteIndex);
        }
        return keys;
    }

    void ExpectNoneInShoe(const cDeck& shoe, const std::set<std::string>& keys) {
        for (const CardPtr& card : shoe)
            EXPECT_EQ(keys.count(card->AbsoluteIndex), 0u);
    }

    HandPtr player, dealer;
};

TEST_F(DeckRebuildTest, EmptyShoeIsRebuiltWithoutTheCardsOnTheTable) {
    HiLoCounting();
    StartCountAt(-2);
    const cDeck& shoe = BuildShoe(1);
    // Dealing down to three cards and then three to the table leaves the shoe empty.
    while (shoe.Count() > 3)
        dealing.Deal(PlayerCard, true);
    DealHands(2, 1);
    ASSERT_EQ(shoe.Count(), 0);
    ASSERT_EQ(shoe.PercentDelt(), 0);
    const std::set<std::string> onTable = TableKeys();
    t.log.Clear();

    const CardPtr card = dealing.Deal(PlayerCard, true);
    ASSERT_TRUE(card);
    // The rebuild holds 52 minus the 3 cards on the table, 49, and the deal leaves 48.
    EXPECT_EQ(shoe.CardsAtShuffle(), 49);
    EXPECT_EQ(shoe.Count(), 48);
    EXPECT_EQ(onTable.count(card->AbsoluteIndex), 0u);
    ExpectNoneInShoe(shoe, onTable);
    // The rebuild resets the count to the initial -2, and then the new card's tag is added.
    EXPECT_EQ(t.game.Shoe().RunningCount(), -2 + card->Count);
    EXPECT_EQ(t.log.CountOf("sound cardshuf.wav"), 1);
    // The rebuild hides the cut card before anything else.
    EXPECT_EQ(t.log.Events().front(), "cutcard hide");
}

TEST_F(DeckRebuildTest, PendingReshuffleRebuildsOnceAndClearsTheFlag) {
    const cDeck& shoe = BuildShoe(2);
    DealHands(2, 2);
    const std::set<std::string> onTable = TableKeys();
    t.game.Shoe().RequestReshuffle();
    t.log.Clear();

    const CardPtr card = dealing.DealSpecific("Ace", PlayerCard, true);
    ASSERT_TRUE(card);
    EXPECT_FALSE(t.game.Shoe().ReshufflePending());
    // 104 minus the 4 cards on the table gives 100 at the shuffle, and the requested Ace then
    // leaves 99.
    EXPECT_EQ(shoe.CardsAtShuffle(), 104 - 4);
    EXPECT_EQ(shoe.Count(), 104 - 5);
    ExpectNoneInShoe(shoe, onTable);
    EXPECT_EQ(t.log.CountOf("sound cardshuf.wav"), 1);

    dealing.Deal(PlayerCard, true);
    // The flag is cleared, so the following deal does not shuffle again.
    EXPECT_EQ(t.log.CountOf("sound cardshuf.wav"), 1);
}

TEST_F(DeckRebuildTest, CardsOfSplitHandsStayOutOfTheRebuiltShoe) {
    const cDeck& shoe = BuildShoe(1);
    DealHands(1, 2);
    const auto second = std::make_shared<cHand>();
    t.table.Hands.push_back(second);
    second->Add(dealing.Deal({CardRow::Player, 2, 1}, true));
    second->Add(dealing.Deal({CardRow::Player, 2, 2}, true));
    const std::set<std::string> onTable = TableKeys();
    ASSERT_EQ(onTable.size(), 5u);

    t.game.Shoe().RequestReshuffle();
    dealing.Deal(PlayerCard, true);
    // The second player hand's cards are left out too: 52 minus 5 on the table is 47.
    EXPECT_EQ(shoe.CardsAtShuffle(), 47);
    ExpectNoneInShoe(shoe, onTable);
}

TEST_F(DeckTest, DealSpecificTakesTheFirstCardOfThatNameOrElseTheTopCard) {
    t.random.Stack(1, {"7", "King", "Ace of Hearts", "9", "Ace of Clubs"});
    const cDeck& shoe = BuildShoe(1);

    const CardPtr ace = dealing.DealSpecific("Ace", PlayerCard, true);
    ASSERT_TRUE(ace);
    // The Ace of Hearts, suit 3, is the first Ace, so it is taken ahead of the Ace of Clubs, and
    // the other cards keep their order.
    EXPECT_EQ(ace->Suit, 3);
    EXPECT_EQ(Names(shoe, 3), (std::vector<std::string>{"7", "King", "9"}));

    // Aces are named "Ace", so "1" matches nothing and the top card comes.
    const CardPtr top = dealing.DealSpecific("1", PlayerCard, true);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Name, "7");
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(DeckTest, ItemOutsideTheShoeThrows) {
    const cDeck& shoe = BuildShoe(1);
    EXPECT_EQ(shoe.Item(1), *shoe.begin());
    // A lookup by position and a lookup by key give the same card.
    EXPECT_EQ(shoe.Item(52), shoe.Item(shoe.Item(52)->AbsoluteIndex));

    // The nearest error boundary above reports it.
    EXPECT_THROW(shoe.Item(0), std::out_of_range);
    EXPECT_THROW(shoe.Item(53), std::out_of_range);
    EXPECT_THROW(shoe.Item("53C"), std::out_of_range);
    EXPECT_THROW(shoe.Item("Ace"), std::out_of_range);
    // Failed lookups leave the shoe whole.
    EXPECT_EQ(shoe.Count(), 52);
}

TEST_F(DeckTest, AShoeOfNoDecksReportsTheFailedDealInsteadOfLooping) {
    const cDeck& shoe = BuildShoe(0);
    // A zero-card shoe reads 0 on the gauge.
    EXPECT_EQ(shoe.PercentDelt(), 0);
    // The deal returns nullptr and reports exactly one error under the context cDeck.Deal.
    EXPECT_EQ(dealing.Deal(PlayerCard, true), nullptr);
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "cDeck.Deal");
}

}  // namespace
}  // namespace dravik
