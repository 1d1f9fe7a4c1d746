// The table as the player sees it: a settled deal left on show until the next bet, the total
// line going with the cards, buttons that come up before their command runs, and every click
// landing where it should on a table shown larger than its smallest size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "model/Hand.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "table/Table.h"
#include "ui/app/Program.h"
#include "ui/table/frmMain.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {
namespace {

// Photographs the action panel at the first pause of a command: the button should be up by then.
class PanelAtFirstPause : public Clock {
  public:
    void Pause(int) override {
        if (Window && !Taken) {
            Panel = Window->picAction()->grab().toImage();
            State = Window->ButtonState(Button);
            Taken = true;
        }
    }
    frmMain* Window = nullptr;
    int Button = 0;
    QImage Panel;
    int State = -1;
    bool Taken = false;
};

class TableLook : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        parts = std::make_unique<TableParts>(t.game, guard);
        window = &parts->Window();
        Ports quick;
        quick.Time = &t.clock;
        t.game.Connect(quick);
        window->Cards().SetDealMilliseconds(0);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Makes the window hold the table at `scale` times its smallest size.
    void ShowAt(double scale) {
        const QSize table = TableArtwork::TableSize * scale;
        window->resize(table + QSize(0, window->menuBar()->height()));
        for (int tries = 0; tries < 200 && window->TableScale() != scale; ++tries)
            QTest::qWait(10);
        ASSERT_DOUBLE_EQ(window->TableScale(), scale);
    }

    // A point of the table in the pixels of a picture area shown at the present scale.
    QPoint At(QPoint tablePoint) const {
        const double scale = window->TableScale();
        return QPoint(static_cast<int>(std::lround(tablePoint.x() * scale)),
                      static_cast<int>(std::lround(tablePoint.y() * scale)));
    }

    QString Text(const char* label) const {
        const auto* found = window->findChild<ShadowLabel*>(QString::fromLatin1(label));
        return found ? found->text() : QStringLiteral("<no label %1>").arg(label);
    }

    void NewGame() { window->menuFile()->actions().at(0)->trigger(); }
    void ClickStack(int denomination, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(
            window->picChipArea(), button, Qt::NoModifier,
            At(QPoint(frmMain::StackX(denomination) + 16, frmMain::StackBaseY(denomination) + 10)));
    }
    void ClickFelt(QPoint tablePoint, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(window->picFelt(), button, Qt::NoModifier, At(tablePoint));
    }
    void ClickPanel(CardSurface* panel, QPoint panelPoint) {
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, At(panelPoint));
    }
    void Key(Qt::Key key) { QTest::keyClick(window->picFelt(), key); }

    // Where the last card of the first hand lies, a little inside its corner: the first card
    // at (20, 170), each one after 12 pixels right of and below the one before.
    QPoint LastCard() const {
        const int step = 12 * (PlayerCards() - 1);
        return QPoint(20 + step + 50, 170 + step + 80);
    }

    // The felt shows nothing but itself: no card, no arrow.
    bool FeltBare() const {
        // The felt's surface shows the top-left part of the whole table's picture.
        const QImage canvas = window->picFelt()->Canvas().toImage();
        return canvas ==
               window->picFelt()->Background().toImage().copy(QRect(QPoint(0, 0), canvas.size()));
    }
    int PlayerCards() const {
        const auto& hands = window->table().PlayerHands();
        return hands && hands->Count() > 0 ? hands->Item(1)->Count() : 0;
    }

    // A deal won by standing on 20 against the dealer's 17.
    void PlayAWonHand() {
        t.random.Stack(1, {"10", "7", "6", "10", "4"});
        NewGame();
        ClickStack(5);
        ClickFelt(Circle);
        ClickFelt(OpenFelt);
        Key(Qt::Key_H);
        Key(Qt::Key_S);
        ASSERT_EQ(Text("lblCurrentStatus"), "Player Wins");
    }

    static constexpr QPoint Circle{232, 230};
    static constexpr QPoint OpenFelt{300, 120};

    test::TestGame t;
    InputGuard guard;
    std::unique_ptr<TableParts> parts;
    frmMain* window = nullptr;
};

TEST_F(TableLook, ASettledDealStaysOnShowUntilTheNextBetOrDeal) {
    const std::vector<std::pair<const char*, std::function<void()>>> nextSteps = {
        {"a chip taken from the stacks", [&] { ClickStack(5); }},
        {"the bet placed with B", [&] { Key(Qt::Key_B); }},
        {"a click in the circle", [&] { ClickFelt(Circle); }},
        {"a deal", [&] { ClickFelt(OpenFelt); }},
    };
    for (const auto& [name, step] : nextSteps) {
        SCOPED_TRACE(name);
        PlayAWonHand();
        // The cards, the turned hole card, the totals and the result stay.
        EXPECT_TRUE(window->table().LastHandOnShow());
        EXPECT_FALSE(window->table().HandInPlay());
        EXPECT_EQ(PlayerCards(), 3);
        ASSERT_EQ(window->table().DealerHand()->Count(), 2);
        EXPECT_TRUE(window->table().DealerHand()->Item(2)->FACEUP);
        EXPECT_FALSE(FeltBare());
        EXPECT_EQ(Text("lblHandTotal"), "Player: 20 vs Dealer: 17");
        // A repaint the system asks for draws the same cards again.
        window->Repaint();
        EXPECT_FALSE(FeltBare());

        step();
        if (std::string(name) == "a deal") {
            // No bet lies in the circle after the win went back, so no cards come.
            EXPECT_FALSE(window->table().HandInPlay());
        }
        EXPECT_FALSE(window->table().LastHandOnShow());
        EXPECT_TRUE(FeltBare());
        EXPECT_EQ(PlayerCards(), 0);
        EXPECT_EQ(Text("lblHandTotal"), "");
    }
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(TableLook, WithTheOptionOffTheSettledDealIsClearedAtOnce) {
    SetOption(t.game, &GameOptionValues::LeaveLastHand, false);
    PlayAWonHand();
    EXPECT_FALSE(window->table().LastHandOnShow());
    EXPECT_TRUE(FeltBare());
    EXPECT_EQ(PlayerCards(), 0);
    EXPECT_EQ(Text("lblHandTotal"), "");
    EXPECT_EQ(Text("lblCurrentStatus"), "Player Wins");
}

TEST_F(TableLook, TheTotalLineGoesWithTheCards) {
    t.random.Stack(1, {"10", "7", "6", "10"});
    NewGame();
    ClickFelt(Circle);
    ClickFelt(OpenFelt);
    ASSERT_EQ(Text("lblHandTotal"), "Player: 16 vs Dealer: 7");
    NewGame();
    EXPECT_TRUE(FeltBare());
    EXPECT_EQ(Text("lblHandTotal"), "");
}

TEST_F(TableLook, AButtonComesUpBeforeItsCommandRuns) {
    t.random.Stack(1, {"10", "7", "6", "10", "2", "3", "4", "5"});
    NewGame();
    ClickFelt(Circle);
    const QImage released = window->picAction()->grab().toImage();

    struct Press {
        const char* Name;
        int Button;
        std::function<void()> Act;
    };
    const std::vector<Press> presses = {
        {"H key dealing", 1, [&] { Key(Qt::Key_H); }},
        {"S key standing on 16", 2, [&] { Key(Qt::Key_S); }},
        {"Hit button dealing", 1,
         [&] {
             Key(Qt::Key_B);
             QTest::mouseClick(window->picAction(), Qt::LeftButton, Qt::NoModifier,
                               TableArtwork::ActionButtonRect(1).center());
         }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.Name);
        PanelAtFirstPause clock;
        clock.Window = window;
        clock.Button = press.Button;
        Ports watching;
        watching.Time = &clock;
        t.game.Connect(watching);
        press.Act();
        ASSERT_TRUE(clock.Taken);
        EXPECT_EQ(clock.State, 0);
        EXPECT_EQ(clock.Panel, released);
    }
    EXPECT_TRUE(window->table().HandInPlay());
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(TableLook, TheBetLiesCentredOnTheDollarSign) {
    const QPoint centre = TableArtwork::CircleCentre;
    for (const int amount : {5, 30, 130, 1130, 1131, 4000}) {
        SCOPED_TRACE(amount);
        window->DrawBettedChips(GreedyChips(amount));
        const QRect area = window->BetPileArea();
        EXPECT_LE(std::abs(area.center().x() - centre.x()), 2);
        // Within the gold ring (radius 43) at its widest, and about the sign's middle.
        EXPECT_GE(area.left(), centre.x() - 43);
        EXPECT_LE(area.right(), centre.x() + 43);
        EXPECT_LE(std::abs(area.bottom() - centre.y()), 20);
        EXPECT_GE(area.width(), TableArtwork::PileChipSize.width());
    }
    window->DrawBettedChips(cChips{});
    EXPECT_TRUE(window->BetPileArea().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The same clicks on the table at its smallest and at twice that size

// The start weaves the felt's cloth on a thread of its own: the felt drawn over it is the felt
// drawn at once, and a cloth woven for another density is not used. The printed circles lie
// on their circle, round the dealer, and nowhere beside it.
TEST(TableArt, TheFeltOverAClothWovenAheadIsTheSame) {
    using namespace TableArtwork;
    for (const double density : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(density);
        const QImage drawn = Felt(density).toImage();
        EXPECT_EQ(Felt(density, FeltCloth(density)).toImage(), drawn);
        EXPECT_EQ(Felt(density, FeltCloth(density == 1.0 ? 2.0 : 1.0)).toImage(), drawn);
    }
    // The inner circle, 715 pixels round a centre 560 pixels above the table, crosses the
    // betting circle's column 155 pixels down.
    const QImage cloth = FeltCloth(1.0);
    EXPECT_GT(qRed(cloth.pixel(232, 155)), 150);
    EXPECT_LT(qRed(cloth.pixel(232, 150)), 60);
    EXPECT_LT(qRed(cloth.pixel(232, 160)), 60);
    // At its foot the line is as bright as beside it: no pixel is drawn twice.
    for (const int y : {154, 155})
        for (const int beside : {226, 238})
            EXPECT_NEAR(qRed(cloth.pixel(232, y)), qRed(cloth.pixel(beside, y)), 8) << y;
}

class ScaledTable : public TableLook, public ::testing::WithParamInterface<double> {};

TEST_P(ScaledTable, EveryClickLandsOnItsPlace) {
    ShowAt(GetParam());
    EXPECT_EQ(window->picFelt()->size(), TableArtwork::FeltSize * GetParam());
    EXPECT_EQ(window->PicDeckStatus()->BaseWidth(), TableArtwork::GaugeSize.width());
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    window->table().ApplySideBetRule();
    t.random.Stack(1, {"2", "10", "3", "7", "4"});
    NewGame();

    ClickStack(5);
    ClickStack(25);
    ClickStack(25, Qt::RightButton);
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $10");

    // The Under spot takes a stake on Under, the amount label one more.
    ClickPanel(window->PicOU(), TableArtwork::UnderSpot.center());
    EXPECT_EQ(window->OverUnderMark(), 2);
    EXPECT_EQ(window->table().SideBetAmount(), 5);
    ClickPanel(window->PicOU(), TableArtwork::SideBetAmountRect.center());
    EXPECT_EQ(window->table().SideBetAmount(), 10);

    ClickFelt(Circle);
    EXPECT_TRUE(window->table().BetPlaced());
    EXPECT_EQ(window->BetPileCount(5), 2);
    ClickFelt(OpenFelt);
    ASSERT_TRUE(window->table().HandInPlay());

    // A left click on the hand's last card hits, a right click stands.
    ClickFelt(LastCard());
    EXPECT_EQ(PlayerCards(), 3);
    ClickFelt(LastCard(), Qt::RightButton);
    EXPECT_FALSE(window->table().HandInPlay());
    EXPECT_EQ(Text("lblCurrentStatus"), "Dealer Wins");  // 9 against 17
    EXPECT_EQ(Text("lblWins"), "0 - 1 - 0");

    // The Super Sevens spot takes its dollar.
    SetRule(t.game, &HouseRuleValues::Sidebet, 2);
    window->table().ApplySideBetRule();
    ClickPanel(window->picS7(), TableArtwork::SevensSpot.center());
    EXPECT_EQ(window->table().SideBetAmount(), 1);

    // The guide finds the circle where the table shows it.
    const QPoint circle = window->TablePointToGlobal(Circle);
    EXPECT_EQ(window->picFelt()->mapFromGlobal(circle), At(Circle));
    EXPECT_TRUE(t.presenter.Errors.empty());
}

#ifdef DRAVIK_SCREENSHOT_DIR
// A split pair settled with an Over/Under stake, left on the table for the player to see.
TEST_P(ScaledTable, ScreenshotOfASettledSplitHand) {
    ShowAt(GetParam());
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    window->table().ApplySideBetRule();
    window->Cards().SetCurrentBack(6);
    t.random.Stack(1, {"8 of Hearts", "10 of Spades", "8 of Clubs", "7 of Diamonds", "3 of Spades",
                       "9 of Hearts", "10 of Clubs", "5 of Diamonds"});
    NewGame();
    ClickStack(25);
    ClickPanel(window->PicOU(), TableArtwork::OverSpot.center());
    ClickPanel(window->PicOU(), TableArtwork::SideBetAmountRect.center());
    ClickFelt(Circle);
    ClickFelt(OpenFelt);
    Key(Qt::Key_P);
    ASSERT_EQ(window->table().PlayerHands()->Count(), 2) << "the house rules refused the split";
    Key(Qt::Key_H);  // 8, 3, 9: 20
    Key(Qt::Key_S);
    Key(Qt::Key_S);  // 8, 10: 18
    ASSERT_FALSE(window->table().HandInPlay());
    ASSERT_TRUE(window->table().LastHandOnShow());

    const QString folder = QStringLiteral(DRAVIK_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString name =
        QStringLiteral("table-settled-split-%1x.png").arg(static_cast<int>(GetParam()));
    EXPECT_TRUE(window->grab().save(folder + "/" + name));
    EXPECT_TRUE(t.presenter.Errors.empty());
}
#endif

std::string ScaleName(const ::testing::TestParamInfo<double>& scale) {
    return "Scale" + std::to_string(static_cast<int>(scale.param)) + "x";
}

INSTANTIATE_TEST_SUITE_P(AtOneAndTwoTimes, ScaledTable, ::testing::Values(1.0, 2.0), ScaleName);

}  // namespace
}  // namespace dravik
