#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/Analyzer.h"
#include "analysis/Simulator.h"
#include "config/HouseRules.h"
#include "table/TableFixture.h"
#include "training/PlayCheck.h"

// The table, the play checker (and with it the drills and the index check), the exact engine
// and the simulator asked the same legality questions: each must give the answer written in
// the case.
namespace dravik {
namespace {

struct LegalityCase {
    const char* Name;
    std::function<void(HouseRuleValues&)> Rules;
    std::vector<std::string> Cards;  // by name, in the order dealt
    int Hands;                       // the player's hands in the deal
    int CurrentHand;
    bool Double;
    bool Split;
    bool Surrender;
};
void PrintTo(const LegalityCase& c, std::ostream* os) {
    *os << c.Name;
}

void HouseDefaults(HouseRuleValues&) {}

int RankOf(const std::string& name) {
    if (name == "Ace")
        return 1;
    if (name == "Jack")
        return 11;
    if (name == "Queen")
        return 12;
    if (name == "King")
        return 13;
    return std::stoi(name);
}

int ValueOf(const std::string& name) {
    return std::min(RankOf(name), 10);
}

class ConsumersAgree : public test::TableFixture, public testing::WithParamInterface<LegalityCase> {
  protected:
    void SetUp() override { GetParam().Rules(house_); }

    // Deals the case's hand at the table under the case's rules, against a dealer's 6 and 10:
    // a hand of one deal gets its later cards by hits; a split hand is dealt a pair of its
    // first card and split, and the second hand's turn comes after the first (given a 2)
    // stands. Split aces that may not draw end the turn at once, as the table plays them.
    void DealTheCase() {
        const LegalityCase& c = GetParam();
        ASSERT_TRUE(c.Hands == 1 || (c.Hands == 2 && c.Cards.size() == 2)) << "no such deal";
        std::vector<std::string> shoe;
        std::string plays;
        if (c.Hands == 1) {
            shoe = {c.Cards[0], "6", c.Cards[1], "10"};
            shoe.insert(shoe.end(), c.Cards.begin() + 2, c.Cards.end());
            plays.assign(c.Cards.size() - 2, 'H');
        } else if (c.CurrentHand == 1) {
            shoe = {c.Cards[0], "6", c.Cards[0], "10", c.Cards[1]};
            plays = "P";
        } else {
            shoe = {c.Cards[0], "6", c.Cards[0], "10", "2", c.Cards[1]};
            plays = "PS";
        }
        t.game.Settings().SetRules(house_);
        NewGameDealing(shoe);
        PlaceAndDeal();
        for (char play : plays)
            if (table.HandInPlay())
                Play(std::string(1, play));
    }

    HouseRuleValues house_;
};

// Each play is asked on a deal of its own, and judged by what it did to the deal: a double
// draws the hand one card, a split makes one more hand, a surrender ends the deal as one.
TEST_P(ConsumersAgree, TheTable) {
    const LegalityCase& c = GetParam();
    const auto playMade = [&](char play) {
        DealTheCase();
        const std::shared_ptr<cHands> hands = table.PlayerHands();
        const std::shared_ptr<cHand> hand = table.CurrentPlayerHand();
        if (!hand || !table.HandInPlay())
            return false;
        const int cards = hand->Count(), handCount = hands->Count();
        t.log.Clear();
        Play(std::string(1, play));
        switch (play) {
            case 'D':
                return hand->Count() == cards + 1;
            case 'P':
                return hands->Count() == handCount + 1;
            default:
                return t.log.Contains("status: Surrendered");
        }
    };
    EXPECT_EQ(playMade('D'), c.Double);
    EXPECT_EQ(playMade('P'), c.Split);
    EXPECT_EQ(playMade('R'), c.Surrender);
}

TEST_P(ConsumersAgree, TheChecker) {
    const LegalityCase& c = GetParam();
    PlaySituation situation;
    for (const std::string& name : c.Cards)
        situation.Hand.push_back({name, ValueOf(name)});
    situation.UpCard = {"6", 6};
    situation.HandCount = c.Hands;
    situation.CurrentHand = c.CurrentHand;
    situation.Bet = 5;
    situation.PlayerChips = 100;
    EXPECT_EQ(PlayPossible(analysis::Play::Double, situation, house_), c.Double);
    EXPECT_EQ(PlayPossible(analysis::Play::Split, situation, house_), c.Split);
    EXPECT_EQ(PlayPossible(analysis::Play::Surrender, situation, house_), c.Surrender);
    EXPECT_TRUE(PlayPossible(analysis::Play::Hit, situation, house_));
    EXPECT_TRUE(PlayPossible(analysis::Play::Stand, situation, house_));
}

TEST_P(ConsumersAgree, TheSimulator) {
    const LegalityCase& c = GetParam();
    std::vector<int> ranks;
    for (const std::string& name : c.Cards)
        ranks.push_back(RankOf(name));
    const analysis::AllowedPlays allowed =
        analysis::PlaysAllowed(RulesForTable(house_, 1), ranks, c.Hands);
    EXPECT_EQ(allowed.Double, c.Double);
    EXPECT_EQ(allowed.Split, c.Split);
    EXPECT_EQ(allowed.Surrender, c.Surrender);
}

// The engine values the first hand of a deal by card values: it is asked about unsplit hands,
// and not about ten-value cards of two names split by name (it counts any two tens a pair).
TEST_P(ConsumersAgree, TheExactEngine) {
    const LegalityCase& c = GetParam();
    if (c.Hands > 1)
        GTEST_SKIP() << "the engine values split hands only inside the split";
    if (house_.SplitBase == 2 && c.Cards.size() >= 2 && ValueOf(c.Cards[0]) == 10 &&
        c.Cards[0] != c.Cards[1])
        GTEST_SKIP() << "the engine knows no names";
    std::vector<int> values;
    for (const std::string& name : c.Cards)
        values.push_back(ValueOf(name));
    analysis::Analyzer engine(RulesForTable(house_, 1));
    const analysis::HandValues v = values.size() == 2 ? engine.FirstHand(values[0], values[1], 6)
                                                      : engine.LaterHand(values, 6);
    EXPECT_EQ(v.Double != analysis::NotAllowed, c.Double);
    EXPECT_EQ(v.Split != analysis::NotAllowed, c.Split);
    EXPECT_EQ(v.Surrender != analysis::NotAllowed, c.Surrender);
}

const auto SurrenderOn = [](HouseRuleValues& r) { r.Surrender = 2; };

INSTANTIATE_TEST_SUITE_P(
    Rules, ConsumersAgree,
    testing::Values(
        // The house defaults: split by name up to four times, double on any two cards and
        // after a split, one card to each split ace, no surrender.
        LegalityCase{"PairOfEights", HouseDefaults, {"8", "8"}, 1, 1, true, true, false},
        LegalityCase{
            "KingAndQueenByName", HouseDefaults, {"King", "Queen"}, 1, 1, true, false, false},
        LegalityCase{"KingAndQueenByValue",
                     [](HouseRuleValues& r) { r.SplitBase = 1; },
                     {"King", "Queen"},
                     1,
                     1,
                     true,
                     true,
                     false},
        LegalityCase{"SixteenWithSurrender", SurrenderOn, {"10", "6"}, 1, 1, true, false, true},
        LegalityCase{"ThreeCards", SurrenderOn, {"2", "3", "4"}, 1, 1, false, false, false},
        LegalityCase{"ThreeCardsOnAnyNumber",
                     [](HouseRuleValues& r) { r.DoubleDownAnyNumber = 1; },
                     {"2", "3", "4"},
                     1,
                     1,
                     true,
                     false,
                     false},
        LegalityCase{"SoftNineteenIsHardNine",
                     [](HouseRuleValues& r) { r.DoubleDown = 2; },
                     {"Ace", "8"},
                     1,
                     1,
                     true,
                     false,
                     false},
        LegalityCase{"EightOnNineToEleven",
                     [](HouseRuleValues& r) { r.DoubleDown = 2; },
                     {"3", "5"},
                     1,
                     1,
                     false,
                     false,
                     false},
        LegalityCase{"NineOnTenOrEleven",
                     [](HouseRuleValues& r) { r.DoubleDown = 3; },
                     {"4", "5"},
                     1,
                     1,
                     false,
                     false,
                     false},
        // An ace among three cards still makes the hand soft.
        LegalityCase{"NoSoftDoubleOnThreeCards",
                     [](HouseRuleValues& r) {
                         r.DoubleDownAnyNumber = 1;
                         r.DoubleDownSoft = 0;
                     },
                     {"Ace", "2", "3"},
                     1,
                     1,
                     false,
                     false,
                     false},
        LegalityCase{"NoSoftDouble",
                     [](HouseRuleValues& r) { r.DoubleDownSoft = 0; },
                     {"Ace", "6"},
                     1,
                     1,
                     false,
                     false,
                     false},
        LegalityCase{"NoSplitAtAll",
                     [](HouseRuleValues& r) { r.NumSplits = 0; },
                     {"8", "8"},
                     1,
                     1,
                     true,
                     false,
                     false},
        LegalityCase{"NoDoubleAfterSplit",
                     [](HouseRuleValues& r) {
                         r.DoubleDownAfterSplit = 0;
                         r.Surrender = 2;
                     },
                     {"5", "6"},
                     2,
                     2,
                     false,
                     false,
                     false},
        LegalityCase{"OnceSplitLimitReached",
                     [](HouseRuleValues& r) { r.NumSplits = 1; },
                     {"8", "8"},
                     2,
                     2,
                     true,
                     false,
                     false},
        LegalityCase{"TwiceSplitResplits",
                     [](HouseRuleValues& r) { r.NumSplits = 2; },
                     {"8", "8"},
                     2,
                     2,
                     true,
                     true,
                     false},
        // Split aces that may not draw stand on their one card: no double, and no resplit.
        LegalityCase{
            "SplitAcesWithoutDrawing", HouseDefaults, {"Ace", "Ace"}, 2, 2, false, false, false},
        LegalityCase{"SplitAcesThatDrawResplit",
                     [](HouseRuleValues& r) { r.DrawToSplitAce = 1; },
                     {"Ace", "Ace"},
                     2,
                     2,
                     true,
                     true,
                     false},
        LegalityCase{"SplitAceThatDrawsDoubles",
                     [](HouseRuleValues& r) { r.DrawToSplitAce = 1; },
                     {"Ace", "5"},
                     2,
                     2,
                     true,
                     false,
                     false},
        // The first hand of a split of aces is held to the rule as the second one is.
        LegalityCase{"NoResplitOfAcesOnTheFirstHand",
                     [](HouseRuleValues& r) {
                         r.DrawToSplitAce = 1;
                         r.ResplitAces = 0;
                     },
                     {"Ace", "Ace"},
                     2,
                     1,
                     true,
                     false,
                     false}),
    [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace dravik
