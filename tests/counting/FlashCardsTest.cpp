#include <gtest/gtest.h>

#include "support/FakePorts.h"

#include "counting/FlashCards.h"
#include "model/Deck.h"
#include "table/TableShoe.h"

namespace dravik::test {
namespace {

class FlashCardsTest : public ::testing::Test {
  protected:
    FlashCardsTest() {
        t.game.Settings().SetCountingMode(true);
        t.game.Shoe().UseCountTags(0, {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1});
    }

    TestGame t;
};

// The practice shoe deals silently into the flash cards' own row; its cards are counted, but
// the table's gauge and count line stay as they are. The cut card follows the table's shoe.
TEST_F(FlashCardsTest, DealSilentlyCountedWithoutTheTablesGaugeOrCountLine) {
    t.game.Shoe().NewShoe();
    TableShoe(t.game, t.table).Init(1);
    t.random.Stack(1, {"3", "4", "Queen"});
    FlashCards drill(t.game);
    t.log.Clear();

    const std::vector<CardPtr> flipped = drill.Flip();
    ASSERT_EQ(flipped.size(), 1u);
    EXPECT_EQ(flipped[0]->Name, "3");
    EXPECT_TRUE(flipped[0]->FACEUP);
    EXPECT_EQ(t.game.Shoe().RunningCount(), 1);
    EXPECT_EQ(t.log.Take(),
              (std::vector<std::string>{"cardstatus 3 1", "deal 3 FlashCards 1", "cutcard hide"}));

    drill.ChooseCards(2);
    ASSERT_EQ(drill.Flip().size(), 2u);
    EXPECT_EQ(t.game.Shoe().RunningCount(), 1);  // 4: +1, Queen: -1
    const std::vector<std::string> dealt = t.log.Matching("deal ");
    ASSERT_EQ(dealt.size(), 2u);
    EXPECT_NE(dealt[0].find("FlashCards 1"), std::string::npos);
    EXPECT_NE(dealt[1].find("FlashCards 2"), std::string::npos);
    EXPECT_TRUE(t.log.Matching("sound ").empty());
    EXPECT_TRUE(t.log.Matching("gauge ").empty());
    EXPECT_TRUE(t.log.Matching("count ").empty());
}

TEST_F(FlashCardsTest, WithoutATableShoeNeitherCountLineNorCutCardChange) {
    t.random.Stack(1, {"3"});
    FlashCards drill(t.game);
    t.log.Clear();
    drill.Flip();
    EXPECT_EQ(t.game.Shoe().RunningCount(), 1);
    EXPECT_EQ(t.log.Take(), (std::vector<std::string>{"cardstatus 3 1", "deal 3 FlashCards 1"}));

    // Closing puts the table's count back as it was when the drill began.
    EXPECT_TRUE(drill.Close());
    EXPECT_EQ(t.game.Shoe().RunningCount(), 0);
}

}  // namespace
}  // namespace dravik::test
