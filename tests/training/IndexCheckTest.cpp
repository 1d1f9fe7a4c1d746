/*
 * Checks count-based deviations from the six-deck strategy. Each case asks JudgeIndexPlay first
 * and, only when it returns no verdict, lets JudgePlay judge the same hand from the strategy
 * cells. The cases expect one of three outcomes: a refusal carrying the count's message, a silent
 * acceptance, or the strategy's own message when no index applies at that count, hand size or rule
 * set. A last test turns logging on and expects a play that goes against the index to go ahead
 * while a log line records it.
 */
#include "training/IndexCheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/JudgedCards.h"
#include "training/StrategyTables.h"

namespace dravik::test {
namespace {

// The six-deck strategy as shipped: hit 16 against a ten, stand on 12 against a 4, split no
// tens, surrender 15 and 16 against a ten.
const StrategyFileCells& SixDecks() {
    // A function-local static, so the file is read on the first call only and every case shares
    // the same tables.
    static const StrategyFileCells cells =
        ReadStrategyFile(std::string(DRAVIK_SHIPPED_DATA) + "/Six Deck S17 DAS LS.DVS");
    return cells;
}

// Surrender is 2 when the case allows surrender and 1 otherwise, the values the play-check tests
// use for late surrender and for none; unset fields keep the HouseRuleValues defaults.
HouseRuleValues SixDeckRules(bool surrender) {
    HouseRuleValues rules;
    rules.DoubleDown = 1;
    rules.DoubleDownAfterSplit = 1;
    rules.NumSplits = 3;
    rules.SplitBase = 1;
    rules.Surrender = surrender ? 2 : 1;
    return rules;
}

// One decision while counting: the hand, the up card, the true count, the play, and what the
// player is told. An empty message with Accepted: the play goes ahead without a word.
struct IndexCase {
    const char* Name;
    const char* Hand;
    const char* Up;
    int TrueCount;
    const char* Play;
    bool Accepted;
    const char* Message;
    // Defaults for cases that omit them: surrender allowed, and a single hand that has not been
    // split.
    bool Surrender = true;
    int HandCount = 1;
};

// Lets gtest print a failing case by its name.
void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.Name;
}

class IndexJudgement : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexJudgement, JudgesByTheIndexOrLeavesItToTheStrategy) {
    const IndexCase& c = GetParam();
    PlaySituation situation;
    situation.Hand = Cards(c.Hand);
    situation.UpCard = Card(c.Up);
    situation.HandCount = c.HandCount;
    // The first hand; 500 chips cover the 10 bet, so money never stops a play here.
    situation.CurrentHand = 1;
    situation.Bet = 10;
    situation.PlayerChips = 500;
    const HouseRuleValues rules = SixDeckRules(c.Surrender);
    const StrategyCellsView cells{SixDecks().Hard, SixDecks().Soft, SixDecks().Pairs};
    const auto indexes = analysis::PublishedIndexPlays();

    // An empty optional means no index decides this hand at this count, and the strategy cells
    // judge. In BelowTheIndexTheStrategyJudges, 16 against a 10 at -1 gets the strategy's hit
    // message, while the King case at 0 gets the stand index.
    const std::optional<PlayVerdict> byIndex =
        JudgeIndexPlay(c.Play, situation, rules, cells, false, indexes, c.TrueCount);
    const PlayVerdict verdict =
        byIndex ? *byIndex : JudgePlay(c.Play, situation, rules, cells, false);
    EXPECT_EQ(verdict.Accepted, c.Accepted);
    EXPECT_EQ(verdict.Message, c.Message);
}

// Traced: the index for 10 against an Ace answers only a two-card 10, so 2,3,5 at +4 falls to the
// strategy and a hit goes ahead. 15 against a 10 at +5 with surrender allowed is refused with the
// strategy's surrender message, but without surrender the count says stand.
const IndexCase kIndexCases[] = {
    {"StandOnSixteenAtPlusThree", "10,6", "10", 3, "H", false,
     "At a true count of +3 you should stand on 16 against a 10.", false},
    {"StandOnSixteenAtZero", "10,6", "K", 0, "H", false,
     "At a true count of 0 you should stand on 16 against a King.", false},
    {"StandingOnSixteenAtPlusThreeIsRight", "10,6", "10", 3, "S", true, "", false},
    {"BelowTheIndexTheStrategyJudges", "10,6", "10", -1, "S", false,
     "You must hit on a Hard 16 with a 10 showing. The Dealer has a Strong card so hitting "
     "will increase your chance of winning the hand.",
     false},
    {"ThreeCardSixteen", "4,5,7", "10", 1, "H", false,
     "At a true count of +1 you should stand on 16 against a 10."},
    // Six decks surrender 15 against a ten by the strategy: above its index the count agrees.
    {"SurrenderAboveItsIndexAgreesWithTheStrategy", "10,5", "10", 5, "S", false,
     "You must Surrender on a Hard 15 with a 10 showing. You have little chance of winning the "
     "hand so you might as well take advantage of this House Rule."},
    {"SurrenderIndexNeedsSurrender", "10,5", "10", 5, "H", false,
     "At a true count of +5 you should stand on 15 against a 10.", false},
    {"FifteenHitsBelowItsSurrenderIndex", "10,5", "10", -1, "R", false,
     "At a true count of -1 you should hit on 15 against a 10."},
    {"SixteenSurrendersWhateverTheCount", "10,6", "10", 3, "R", true, ""},
    {"TwelveAgainstFourHitsBelowZero", "10,2", "4", -1, "S", false,
     "At a true count of -1 you should hit on 12 against a 4."},
    {"SplitTensAtPlusFive", "10,10", "5", 5, "S", false,
     "At a true count of +5 you should split a pair of 10's against a 5."},
    {"TensStandBelowTheirIndex", "10,10", "5", 4, "S", true, ""},
    {"DoubleTenAgainstAceOnlyOnTwoCards", "4,6", "A", 4, "H", false,
     "At a true count of +4 you should double down on 10 against an Ace."},
    {"ThreeCardTenAgainstAceLeftToTheStrategy", "2,3,5", "A", 4, "H", true, ""},
    {"NoIndexForThisHand", "10,7", "10", 8, "S", true, ""},
};

// Names each instance after Name, so every Name must be unique and made only of letters, digits or
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, IndexJudgement, testing::ValuesIn(kIndexCases),
                         [](const testing::TestParamInfo<IndexCase>& param) {
                             return std::string(param.param.Name);
                         });

// With logging on, hitting 16 against a 10 at +2 is accepted, RightPlay holds the index's stand
// and the log line names both plays.
TEST(IndexJudgementLogging, LogsTheIndexPlayAndLetsThePlayGo) {
    PlaySituation situation;
    situation.Hand = Cards("10,6");
    situation.UpCard = Card("10");
    situation.Bet = 10;
    situation.PlayerChips = 500;
    const StrategyCellsView cells{SixDecks().Hard, SixDecks().Soft, SixDecks().Pairs};
    const auto verdict = JudgeIndexPlay("H", situation, SixDeckRules(false), cells, true,
                                        analysis::PublishedIndexPlays(), 2);
    ASSERT_TRUE(verdict.has_value());
    EXPECT_TRUE(verdict->Accepted);
    EXPECT_EQ(verdict->RightPlay, "S");
    EXPECT_EQ(verdict->LogLine,
              "Player 10 6  vs Dealer's 10     You Hit when you should have Stood.\r\n");
}

}  // namespace
}  // namespace dravik::test
