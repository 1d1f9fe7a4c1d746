#include <numeric>

#include "table/TableFixture.h"

namespace dravik::test {
namespace {

// A deal of stacked cards played to its end, and the count the player should have: the start
// count and the tag of every card that ended face up on the table, each once.
struct HoleCardCase {
    const char* Name;
    std::vector<std::string> Cards;  // player, dealer up, player, hole, then the draws
    std::string Plays;
    std::deque<bool> Answers;  // insurance, and "are you sure?"
    int DealerPeeks;
    int Surrender;
    int ExpectedTags;  // with the tag of a card being its value
};

void PrintTo(const HoleCardCase& c, std::ostream* os) {
    *os << c.Name;
}

class HoleCardCountTest : public TableFixture,
                          public ::testing::WithParamInterface<HoleCardCase> {};

TEST_P(HoleCardCountTest, TheHoleCardIsCountedOnceWhenItTurns) {
    const HoleCardCase& c = GetParam();
    CountByValue(-3);
    SetRule(t.game, &HouseRuleValues::DealerPeeks, static_cast<std::int16_t>(c.DealerPeeks));
    SetRule(t.game, &HouseRuleValues::Surrender, static_cast<std::int16_t>(c.Surrender));
    NewGameDealing(c.Cards);
    t.presenter.Answers = c.Answers;

    PlaceAndDeal();
    // While it lies face down, the hole card is not counted yet.
    CardPtr hole;
    if (table.DealerHand() && table.DealerHand()->Count() >= 2)
        hole = table.DealerHand()->Item(2);
    if (hole && !hole->FACEUP) {
        int upTags = 0;
        for (const HandPtr& hand : *table.PlayerHands())
            for (const CardPtr& card : *hand)
                upTags += card->Value;
        EXPECT_EQ(t.game.Shoe().RunningCount(), -3 + upTags + table.DealerHand()->Item(1)->Value);
    }
    Play(c.Plays);

    if (hole) {
        EXPECT_TRUE(hole->FACEUP);
    }
    EXPECT_EQ(t.game.Shoe().RunningCount(), -3 + c.ExpectedTags) << t.log.Events().size();
    const std::string shown = t.log.Matching("count ").back();
    EXPECT_EQ(shown.substr(0, shown.find(" / ")), "count " + std::to_string(-3 + c.ExpectedTags));
    EXPECT_TRUE(t.presenter.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Deals, HoleCardCountTest,
    ::testing::Values(
        // 10 + 9 + 7 + King, then the dealer stands on 19.
        HoleCardCase{"DealerPlaysOut", {"10", "9", "7", "King"}, "S", {}, 1, 1, 36},
        // The dealer draws a 2 to 16 + 2 = 18 after turning the 6.
        HoleCardCase{"DealerDrawsAfterTheTurn", {"10", "Queen", "8", "6", "2"}, "S", {}, 1, 1, 36},
        HoleCardCase{"Surrendered", {"10", "9", "6", "King"}, "R", {}, 1, 2, 35},
        // Insured against a peeked blackjack: turned and counted by the insurance.
        HoleCardCase{"InsuredBlackJack", {"9", "Ace", "8", "King"}, "", {true, true}, 1, 1, 28},
        // Not insured: the peek ends the deal and the dealer's play turns it.
        HoleCardCase{"PeekedBlackJack", {"9", "Ace", "8", "King"}, "", {false}, 1, 1, 28},
        // Insured without a peek: the insurance is settled after the player stands.
        HoleCardCase{"InsuredWithoutPeek", {"9", "Ace", "8", "King"}, "S", {true, true}, 0, 1, 28},
        // Insured, and the dealer has no blackjack: counted at the dealer's play only.
        HoleCardCase{"InsuredNoBlackJack", {"10", "Ace", "9", "7"}, "S", {true, true}, 1, 1, 27},
        HoleCardCase{"PlayerBusts", {"10", "9", "6", "8", "King"}, "H", {}, 1, 1, 43}),
    [](const ::testing::TestParamInfo<HoleCardCase>& c) { return std::string(c.param.Name); });

// The count line shows the start count as a plain number when a game begins, and a click on
// it does nothing before the first game.
TEST_F(TableFixture, ANewGameShowsTheStartCountAndTheLineHidesOnlyOnceAGameBegan) {
    t.game.Settings().SetCountingMode(true);
    t.game.Shoe().UseCountTags(-4, t.game.Shoe().CountTags());
    table.CountLabelClick();
    EXPECT_EQ(t.game.Shoe().CountLabel(), CountedShoe::CountLine::Shown);
    EXPECT_TRUE(t.log.Matching("count").empty());

    table.NewGame();
    EXPECT_EQ(t.log.Matching("count").back(), "count -4");
    table.CountLabelClick();
    EXPECT_EQ(t.log.Matching("count").back(), "count Hidden");
    table.RefreshCount();
    EXPECT_EQ(t.log.Matching("count").back(), "count Hidden");
    table.CountLabelClick();
    EXPECT_EQ(t.log.Matching("count").back(), "count -4 / -3");  // 52 cards: 1.25 decks
}

}  // namespace
}  // namespace dravik::test
