#include <functional>

#include "TableFixture.h"

namespace dravik::test {
namespace {

// A $10 bet insured for $5 against a dealer ace, from a stake of $100. A won insurance pays
// 2 to 1: the $5 back and $10 more.
struct InsuranceCase {
    const char* Name;
    std::function<void(HouseRuleValues&)> Rules;
    std::vector<std::string> Shoe;  // player, dealer up, player, hole, then the draws
    std::string Plays;
    std::string Said;       // what the player is told about the dealer's blackjack
    std::string Insurance;  // "Won Insurance." or "Lost Insurance."
    std::int32_t Chips;     // in front of the player after the deal
    std::int32_t Circle;    // left in the betting circle
};

void PrintTo(const InsuranceCase& c, std::ostream* os) {
    *os << c.Name;
}

const auto Peek = [](HouseRuleValues& r) { r.DealerPeeks = 1; };
const auto NoPeek = [](HouseRuleValues& r) { r.DealerPeeks = 0; };

const std::vector<InsuranceCase> Cases = {
    // The peek finds the blackjack: the insurance pays $15 and the bet is lost at once.
    {"PeekFindsBlackJack",
     Peek,
     {"10", "Ace", "9", "King"},
     "",
     "Dealer has BlackJack.",
     "Won Insurance.",
     100,
     0},
    {"PeekFindsNone",
     Peek,
     {"10", "Ace", "9", "7"},
     "S",
     "Dealer does not have BlackJack.",
     "Lost Insurance.",
     105,
     0},
    {"PeekedBlackJackPushesANatural",
     Peek,
     {"Ace", "Ace", "King", "King"},
     "",
     "Dealer has BlackJack.",
     "Won Insurance.",
     100,
     10},
    {"NoPeekBlackJackShownAtTheEnd",
     NoPeek,
     {"10", "Ace", "9", "King"},
     "S",
     "Dealer has BlackJack.",
     "Won Insurance.",
     100,
     0},
    {"NoPeekNoBlackJack",
     NoPeek,
     {"10", "Ace", "9", "7"},
     "S",
     "Dealer does not have BlackJack.",
     "Lost Insurance.",
     105,
     0},
    {"NoPeekNaturalStillLosesTheInsurance",
     NoPeek,
     {"Ace", "Ace", "King", "7"},
     "",
     "Dealer does not have BlackJack.",
     "Lost Insurance.",
     110,
     0},
    {"NoPeekNaturalAutoWinAgainstBlackJack",
     [](HouseRuleValues& r) {
         r.DealerPeeks = 0;
         r.PlayerBlackJackAutoWin = 1;
     },
     {"Ace", "Ace", "King", "King"},
     "",
     "Dealer has BlackJack.",
     "Won Insurance.",
     125,
     0},
    {"NoPeekBustLosesTheInsurance",
     NoPeek,
     {"10", "Ace", "6", "7", "King"},
     "H",
     "Dealer does not have BlackJack.",
     "Lost Insurance.",
     85,
     0},
    {"NoPeekBustWinsTheInsurance",
     NoPeek,
     {"10", "Ace", "6", "King", "King"},
     "H",
     "Dealer has BlackJack.",
     "Won Insurance.",
     100,
     0},
    {"SurrenderSettlesTheInsuranceFirst",
     [](HouseRuleValues& r) {
         r.DealerPeeks = 0;
         r.Surrender = 2;
     },
     {"10", "Ace", "6", "King"},
     "R",
     "Dealer has BlackJack.",
     "Won Insurance.",
     105,
     0},
};

class InsuranceTest : public TableFixture, public ::testing::WithParamInterface<InsuranceCase> {};

TEST_P(InsuranceTest, IsSettledOnceWhateverEndsTheDeal) {
    const InsuranceCase& c = GetParam();
    ChangeRules(t.game, c.Rules);
    NewGameDealing(c.Shoe);
    BuildBet(10);
    t.presenter.Answers = {true, true};
    PlaceAndDeal();
    EXPECT_TRUE(t.log.Contains("insurance chips 5"));
    if (table.HandInPlay()) {
        EXPECT_EQ(t.game.Money().PlayerChips(), 85);
    }
    Play(c.Plays);

    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(t.log.CountOf("message " + c.Said + "|"), 1);
    EXPECT_EQ(t.log.CountOf("status: Won Insurance.") + t.log.CountOf("status: Lost Insurance."),
              1);
    EXPECT_TRUE(t.log.Contains("status: " + c.Insurance));
    // A won insurance is shown as what it pays: the stake and twice the stake.
    EXPECT_EQ(t.log.Contains("insurance chips 15"), c.Insurance == "Won Insurance.");
    EXPECT_EQ(table.InsuranceBet(), 0);
    EXPECT_EQ(view.InsuranceChips, 0);
    EXPECT_EQ(t.game.Money().PlayerChips(), c.Chips);
    EXPECT_EQ(table.BetOnTable() ? table.BettedChips()->TotalValue() : 0, c.Circle);
    EXPECT_EQ(view.CircleChips, c.Circle);
    EXPECT_TRUE(t.presenter.Errors.empty());
    if (::testing::Test::HasFailure())
        for (const auto& e : t.log.Events())
            std::cerr << e << "\n";
}

INSTANTIATE_TEST_SUITE_P(Table, InsuranceTest, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(TableFixture, InsuranceIsOfferedTwiceAndEitherNoDeclinesIt) {
    for (const std::deque<bool>& answers : {std::deque<bool>{false}, {true, false}}) {
        SCOPED_TRACE(answers.size());
        NewGameDealing({"10", "Ace", "9", "7"});
        BuildBet(10);
        t.log.Clear();
        t.presenter.Questions.clear();
        t.presenter.Answers = answers;
        PlaceAndDeal();
        ASSERT_EQ(t.presenter.Questions.size(), answers.size());
        EXPECT_EQ(t.presenter.Questions[0], "Would You Like Insurance?");
        if (answers.size() > 1) {
            EXPECT_EQ(t.presenter.Questions[1],
                      "Insurance is a Sucker Bet. \r\nUnless you are counting cards you never "
                      "take Insurance...Never.\r\nAre you SURE you want Insurance?");
        }
        EXPECT_FALSE(table.Insured());
        EXPECT_EQ(table.InsuranceBet(), 0);
        EXPECT_EQ(t.game.Money().PlayerChips(), 90);
        EXPECT_TRUE(t.log.Matching("insurance chips").empty());
        EXPECT_TRUE(table.HandInPlay());
    }
}

TEST_F(TableFixture, OnlyAPlayerWithoutTheCountIsWarnedOffInsurance) {
    const std::string warning =
        "Insurance is a Sucker Bet. \r\nUnless you are counting cards you never take "
        "Insurance...Never.\r\nAre you SURE you want Insurance?";
    for (const bool counting : {false, true}) {
        SCOPED_TRACE(counting ? "counting" : "not counting");
        t.game.Settings().SetCountingMode(counting);
        NewGameDealing({"10", "Ace", "9", "7"});
        BuildBet(10);
        t.presenter.Questions.clear();
        t.presenter.Answers = {true, true};
        PlaceAndDeal();
        const std::vector<std::string> asked =
            counting ? std::vector<std::string>{"Would You Like Insurance?"}
                     : std::vector<std::string>{"Would You Like Insurance?", warning};
        EXPECT_EQ(t.presenter.Questions, asked);
        EXPECT_EQ(t.game.Money().PlayerChips(), 85) << "insured for half the bet of $10";
    }
}

// Insurance is offered only when the chips cover it; otherwise the player is told why not,
// without being asked first.
TEST_F(TableFixture, InsuranceNeedsHalfTheBetInChips) {
    const std::string refusal =
        "Sorry, you don't have enough money for Insurance.  You need at least half of your "
        "initial bet. ";
    SetRule(t.game, &HouseRuleValues::DealerPeeks, 0);  // the insurance stays open through the deal
    for (const int stake : {15, 14, 10}) {
        SCOPED_TRACE(stake);
        UsePlayer("Ann", stake, 1000);
        t.presenter.Answers.clear();  // the last hand is given up
        NewGameDealing({"10", "Ace", "9", "7"});
        BuildBet(10);
        t.presenter.Answers = {true, true};
        t.presenter.Questions.clear();
        t.presenter.Messages.clear();
        PlaceAndDeal();
        const bool insured = stake == 15;
        EXPECT_EQ(table.Insured(), insured);
        EXPECT_EQ(t.presenter.Questions.size(), insured ? 2u : 0u);
        EXPECT_EQ(t.game.Money().PlayerChips(), insured ? 0 : stake - 10);
        EXPECT_EQ(t.game.Money().BankBalance(), insured ? 985 : 990);
        bool refused = false;
        for (const auto& m : t.presenter.Messages)
            refused = refused || m.Text == refusal;
        EXPECT_EQ(refused, !insured);
    }
}

// Half of a bet of $1 rounds to nothing: no insurance is offered that would stake nothing, and
// the player is not told that the chips fall short, as they do not. A $2 bet insures for $1.
TEST_F(TableFixture, InsuranceThatWouldStakeNothingIsNotOffered) {
    SetOption(t.game, &GameOptionValues::TableMin, 1);
    SetRule(t.game, &HouseRuleValues::DealerPeeks, 0);  // the insurance stays open through the deal
    for (const int bet : {1, 2}) {
        SCOPED_TRACE(bet);
        t.presenter.Answers.clear();  // the last hand is given up
        NewGameDealing({"10", "Ace", "9", "7"});
        BuildBet(bet);
        t.presenter.Answers = {true, true};
        t.presenter.Questions.clear();
        t.presenter.Messages.clear();
        PlaceAndDeal();
        ASSERT_TRUE(table.HandInPlay());
        EXPECT_EQ(t.presenter.Questions.size(), bet == 1 ? 0u : 2u);
        EXPECT_EQ(table.Insured(), bet == 2);
        EXPECT_EQ(table.InsuranceBet(), bet == 2 ? 1 : 0);
        EXPECT_EQ(t.game.Money().PlayerChips(), 100 - bet - (bet == 2 ? 1 : 0));
        for (const auto& m : t.presenter.Messages)
            EXPECT_EQ(m.Text.find("Insurance"), std::string::npos) << m.Text;
    }
}

TEST_F(TableFixture, InsuranceIsNotOfferedWhenTheRulesSayNo) {
    SetRule(t.game, &HouseRuleValues::Insurance, 0);
    NewGameDealing({"10", "Ace", "9", "7"});
    PlaceAndDeal();
    EXPECT_TRUE(t.presenter.Questions.empty());
}

// The hole card turned by a won insurance is counted there, and the dealer's play does not
// count it again.
TEST_F(TableFixture, InsuredBlackJackCountsTheHoleCardOnce) {
    CountByValue();
    for (const int peeks : {1, 0}) {
        SCOPED_TRACE(peeks);
        SetRule(t.game, &HouseRuleValues::DealerPeeks, static_cast<std::int16_t>(peeks));
        NewGameDealing({"9", "Ace", "8", "King"});
        t.presenter.Answers = {true, true};
        PlaceAndDeal();
        Play("S");
        EXPECT_FALSE(table.HandInPlay());
        EXPECT_TRUE(t.log.Contains("status: Won Insurance."));
        EXPECT_EQ(t.game.Shoe().RunningCount(), t.game.Shoe().InitialCount() + 9 + 1 + 8 + 10);
    }
}

}  // namespace
}  // namespace dravik::test
