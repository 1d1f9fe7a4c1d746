/*
 * Drives the real table window through mouse clicks, key presses and direct calls, and checks its
 * labels, cursors, chip stacks, painted pixels, stored colours and the questions and messages it
 * raises. The TableWindow fixture builds the window on a test game, routes pauses through the test
 * clock and shows the window. Its helpers turn a stack denomination, a felt point or an
 * action-button index into the synthetic events Qt's test library sends. Tests that depend on the
 * cards fix the shoe with t.random.Stack before NewGame, then read results from label text, the
 * table's state and the fake presenter's recorded messages, questions and errors. ScreenColors,
 * ClosingTheTable and TableDecisions reuse the fixture, and a screenshot test is built only when a
 * folder for the images is defined.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Game.h"
#include "WidgetDriving.h"
#include "model/Hand.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "table/Table.h"
#include "ui/app/Program.h"
#include "ui/config/frmHouseRules.h"
#include "ui/table/frmColorPicker.h"
#include "ui/table/frmMain.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {
namespace {

// The real table window on a game in a fresh folder: cards, shoe and clock are the window's
// own; messages, sounds and the shuffle are the test's. Pauses and deals take no time.
class TableWindow : public ::testing::Test {
  protected:
    // Runs before the window is built, so any text it formats with the default locale comes out
    // the same on every machine the tests run on.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The window pointer is borrowed from parts, so parts must outlive every use of window;
        // the guard is shared so tests can set the guide's state and read exit requests.
        parts = std::make_unique<TableParts>(t.game, guard);
        window = &parts->Window();
        // A Ports value with only Time set is connected, which sends the game's pauses through
        // t.clock.
        Ports quick;
        quick.Time = &t.clock;
        t.game.Connect(quick);
        // With a deal time of zero, each card is in place by the time the click or key that dealt
        // it returns, so the next line can read totals at once.
        window->Cards().SetDealMilliseconds(0);
        window->show();
        // An assert in SetUp ends the test at once, because the grabs and clicks that follow need
        // a window that is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Looks the label up by object name. A missing label yields a placeholder naming it, so a
    // wrong name fails as a readable mismatch instead of a null dereference.
    QString Text(const char* label) const {
        const auto* found = window->findChild<ShadowLabel*>(QString::fromLatin1(label));
        return found ? found->text() : QStringLiteral("<no label %1>").arg(label);
    }

    // The first action of the File menu is the one that starts a new game; tests that bet or deal
    // call this first.
    void NewGame() { window->menuFile()->actions().at(0)->trigger(); }

    // Clicks the chip area at (StackX + 16, StackBaseY + 10) for the given denomination. As the
    // play test shows, a left click adds a chip of that value to the bet and a right click takes
    // one away.
    void ClickStack(int denomination, Qt::MouseButton button) {
        QTest::mouseClick(
            window->picChipArea(), button, Qt::NoModifier,
            QPoint(frmMain::StackX(denomination) + 16, frmMain::StackBaseY(denomination) + 10));
    }

    // Clicks the felt with the left button unless another is given; a right click in the circle or
    // on a card has its own meaning.
    void ClickFelt(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(window->picFelt(), button, Qt::NoModifier, at);
    }

    // Clicks the centre of the button's rectangle from TableArtwork; in these tests 1 is Hit and 2
    // is Stand. Modifiers are passed on so a held Ctrl or Shift can be tested.
    void ClickButton(int button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(window->picAction(), Qt::LeftButton, modifiers,
                          TableArtwork::ActionButtonRect(button).center());
    }

    // The pointer moving over a widget, delivered at once on every platform.
    static void Hover(QWidget* widget, QPoint at) {
        // The global position is mapped from the widget point so a handler reading either
        // coordinate sees the same place; no button is held, which makes the move a hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->picFelt(), key, modifiers);
    }

    // Eights split twice: the third hand lies beside the chip area, from (285, 170), and its
    // third card, at (309, 194), reaches under the chip area.
    void PlayToTheThirdHandsThirdCard() {
        // Player and dealer take cards in turn (player 8, dealer 6, player 8, dealer 10).
        // Splitting deals only to the current hand: the first P gives hand 1 the third 8, the
        // second P gives it the 9 (17), each S passes on and deals a 2 to the next hand, and H
        // gives hand 3 its third card.
        t.random.Stack(1, {"8", "6", "8", "10", "8", "9", "2", "2", "2"});
        NewGame();
        ClickFelt(Circle);
        ClickFelt(OpenFelt);
        Key(Qt::Key_P);
        Key(Qt::Key_P);
        Key(Qt::Key_S);
        Key(Qt::Key_S);
        Key(Qt::Key_H);
    }

    // The betting circle: a left click moves the bet into it, and a right click there tries to
    // take it back.
    static constexpr QPoint Circle{232, 230};
    // A point of open felt, away from the circle, where a click deals.
    static constexpr QPoint OpenFelt{300, 120};

    // Holds the game together with the fakes the tests read and stack: random, clock, presenter,
    // log, cards and folder.
    test::TestGame t;
    InputGuard guard;
    std::unique_ptr<TableParts> parts;
    frmMain* window = nullptr;
};

// Before any game starts, the bet reads $0 and the hand-total label stays hidden until a deal.
TEST_F(TableWindow, StartsWithItsFirstCaptions) {
    EXPECT_EQ(window->windowTitle(), "Dravik");
    EXPECT_EQ(window->picFelt()->size(), QSize(637, 437));
    EXPECT_EQ(window->picStatus()->geometry(), QRect(419, 0, 229, 148));
    EXPECT_EQ(window->picChipArea()->pos(), QPoint(356, 279));
    EXPECT_EQ(window->PicDeckStatus()->size(), QSize(109, 17));
    EXPECT_EQ(Text("lblTrainingMode"), "OFF");
    EXPECT_EQ(Text("lblGambler"), "None");
    EXPECT_EQ(Text("lblDecks"), "Deck(s)");
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $0");
    EXPECT_FALSE(window->findChild<ShadowLabel*>("lblHandTotal")->isVisible());
    EXPECT_EQ(window->findChild<ShadowLabel*>("lblCurrentCount")->toolTip(),
              "Click to Show/Hide Count");
}

TEST_F(TableWindow, PlaysHandsWithTheMouseAndTheKeyboard) {
    // The player takes the first and third cards, the dealer the second and fourth. Hand one: 10
    // and 6 is 16 against a 7 showing, H draws the 4 for 20, and the dealer stands on 17. Hand
    // two: 10 and 5 is 15 against a 9, and the King busts it at 25.
    t.random.Stack(1, {"10", "7", "6", "10", "4",      // a hand won by standing on 20
                       "10", "9", "5", "8", "King"});  // a hand lost by busting
    NewGame();
    EXPECT_EQ(Text("lblCurrentStatus"), "Bets Please...");
    EXPECT_EQ(Text("lblCurrentBalance"), "100");
    // A new game starts with a $5 bet and a $100 balance.
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $5");
    EXPECT_EQ(Text("lblDecks"), "1 Deck");
    EXPECT_EQ(Text("lblWins"), "0 - 0 - 0");

    // The bet is built from the stacks: left adds a chip, right takes one away.
    ClickStack(5, Qt::LeftButton);
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $10");
    // $10 plus a $25 chip is $35; the right click below takes the same $25 chip away again.
    ClickStack(25, Qt::LeftButton);
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $35");
    ClickStack(25, Qt::RightButton);
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $10");

    // A click on the circle moves it there; a click on the felt deals.
    ClickFelt(Circle);
    EXPECT_TRUE(window->table().BetPlaced());
    // Moving the $10 bet into the circle takes it from the $100 balance.
    EXPECT_EQ(Text("lblCurrentBalance"), "90");
    EXPECT_EQ(window->BetPileCount(5), 2);
    // The top of the $5 stack rises 6 pixels per chip above its empty base of 97, the base
    // StacksAndPilesLieInTheirPlaces checks.
    EXPECT_EQ(window->StackTopY(5), 97 - 6 * 7);  // $90 leaves seven $5 chips
    ClickFelt(OpenFelt);
    EXPECT_EQ(Text("lblCurrentStatus"), "Playing...");
    EXPECT_TRUE(window->findChild<ShadowLabel*>("lblHandTotal")->isVisible());
    EXPECT_EQ(Text("lblHandTotal"), "Player: 16 vs Dealer: 7");

    Key(Qt::Key_H);
    EXPECT_EQ(Text("lblHandTotal"), "Player: 20 vs Dealer: 7");
    Key(Qt::Key_S);
    EXPECT_EQ(Text("lblCurrentStatus"), "Player Wins");
    EXPECT_EQ(Text("lblWins"), "1 - 0 - 0");
    // $90 plus the $10 stake back and $10 won is $110; the bet label keeps the last bet for the
    // next B.
    EXPECT_EQ(Text("lblCurrentBalance"), "110");
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $10");
    EXPECT_FALSE(window->table().HandInPlay());

    // B places the same bet again, the Hit button deals, and a second Hit busts.
    Key(Qt::Key_B);
    // B takes the same $10 again: 110 - 10 = 100. The Hit button below then deals, since no hand
    // is in play.
    EXPECT_EQ(Text("lblCurrentBalance"), "100");
    ClickButton(1);
    EXPECT_EQ(Text("lblHandTotal"), "Player: 15 vs Dealer: 9");
    ClickButton(1);
    EXPECT_EQ(Text("lblCurrentStatus"), "Player Busts");
    EXPECT_EQ(Text("lblWins"), "1 - 1 - 0");
    // The busted $10 is lost, so the balance stays at the $100 left after B.
    EXPECT_EQ(Text("lblCurrentBalance"), "100");

    // V takes a placed bet back before the deal.
    Key(Qt::Key_B);
    EXPECT_EQ(Text("lblCurrentBalance"), "90");
    EXPECT_EQ(window->BetPileCount(5), 2);
    Key(Qt::Key_V);
    EXPECT_EQ(Text("lblCurrentBalance"), "100");
    EXPECT_EQ(window->BetPileCount(5), 0);
    EXPECT_FALSE(window->table().BetOnTable());
    // No error is reported across all the clicks and keys above.
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(TableWindow, TheBetStaysInTheCircleWhileAHandIsInPlay) {
    // Player 10 and 6 against the dealer's 7 with a 10 under it, enough for a hand to be in play.
    t.random.Stack(1, {"10", "7", "6", "10"});
    NewGame();
    ClickFelt(Circle);
    ClickFelt(OpenFelt);
    ASSERT_TRUE(window->table().HandInPlay());
    // Messages from the deal are cleared so each take-back attempt below can be counted on its
    // own.
    t.presenter.Messages.clear();

    // Neither V nor a right click in the circle takes the bet back during a hand.
    for (const auto& takeBack : std::vector<std::function<void()>>{
             [&] { Key(Qt::Key_V); }, [&] { ClickFelt(Circle, Qt::RightButton); }}) {
        t.presenter.Messages.clear();
        takeBack();
        // Each refused take-back gives exactly one message, which mentions the Pit Boss, and
        // leaves the default $5 bet (one chip) in the circle and $95 in the balance.
        ASSERT_EQ(t.presenter.Messages.size(), 1u);
        EXPECT_NE(t.presenter.Messages[0].Text.find("Pit Boss"), std::string::npos);
        EXPECT_EQ(window->BetPileCount(5), 1);
        EXPECT_EQ(Text("lblCurrentBalance"), "95");
    }

    // A right click on the hand's last card (at 32, 182) stands, even where it lies over
    // nothing else.
    ASSERT_EQ(window->table().CurrentPlayerHand()->Count(), 2);
    // The click is 60 pixels right and 80 down from that card's corner; the right click stands,
    // the dealer plays out and the hand ends.
    ClickFelt(QPoint(32 + 60, 182 + 80), Qt::RightButton);
    EXPECT_FALSE(window->table().HandInPlay());
}

TEST_F(TableWindow, PointerAndActionPanelFollowTheMouse) {
    // Over the circle the pointer becomes a hand; over open felt it is the arrow.
    Hover(window->picFelt(), Circle);
    EXPECT_EQ(window->picFelt()->cursor().shape(), Qt::PointingHandCursor);
    Hover(window->picFelt(), OpenFelt);
    EXPECT_EQ(window->picFelt()->cursor().shape(), Qt::ArrowCursor);

    const QPoint stand = TableArtwork::ActionButtonRect(2).center();
    // Button states: 1 while the pointer is over a button, 2 while it is pressed, and 0 once it is
    // released. Each of the three looks is grabbed so they can be told apart by their pixels.
    Hover(window->picAction(), stand);
    EXPECT_EQ(window->ButtonState(2), 1);
    EXPECT_EQ(window->picAction()->cursor().shape(), Qt::PointingHandCursor);
    const QImage lit = window->picAction()->grab().toImage();
    QTest::mousePress(window->picAction(), Qt::LeftButton, Qt::NoModifier, stand);
    EXPECT_EQ(window->ButtonState(2), 2);
    const QImage pressed = window->picAction()->grab().toImage();
    QTest::mouseRelease(window->picAction(), Qt::LeftButton, Qt::NoModifier, stand);
    EXPECT_EQ(window->ButtonState(2), 0);
    Hover(window->picAction(), QPoint(3, 3));
    const QImage normal = window->picAction()->grab().toImage();
    EXPECT_NE(lit, normal);
    EXPECT_NE(pressed, normal);
    EXPECT_NE(pressed, lit);

    // The right and bottom edges of a button are outside it.
    const QRect hit = TableArtwork::ActionButtonRect(1);
    // Built from its top-left and bottom-right corners, the Hit button's rectangle is 103 by 27
    // pixels (119 - 17 + 1 and 40 - 14 + 1).
    EXPECT_EQ(hit, QRect(QPoint(17, 14), QPoint(119, 40)));
}

TEST_F(TableWindow, KeyDownDrawsTheButtonAndKeyUpRunsTheCommand) {
    NewGame();
    // The bet is moved into the circle so that the H below has a bet to deal.
    ClickFelt(Circle);
    QTest::keyPress(window->picFelt(), Qt::Key_S);
    // Pressing S only draws Stand as pressed (state 2); the command runs on release, when the
    // button goes back to 0.
    EXPECT_EQ(window->ButtonState(2), 2);
    QTest::keyRelease(window->picFelt(), Qt::Key_S);
    EXPECT_EQ(window->ButtonState(2), 0);
    EXPECT_FALSE(window->table().HandInPlay());  // Stand with no hand in play does nothing

    QTest::keyPress(window->picFelt(), Qt::Key_H);
    EXPECT_EQ(window->ButtonState(1), 2);
    EXPECT_FALSE(window->table().HandInPlay());  // nothing happens before the key comes up
    QTest::keyRelease(window->picFelt(), Qt::Key_H);
    EXPECT_TRUE(window->table().HandInPlay());  // H with no hand in play deals one
}

TEST_F(TableWindow, PlusAndMinusKeysChangeTheBetByTheIncrement) {
    NewGame();
    // Plus and Equal each add the $5 increment to the default $5, which gives $15.
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal})
        QTest::keyClick(window->picFelt(), key);
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $15");
    // The keypad Plus adds too ($20), and Minus takes $5 away ($15).
    QTest::keyClick(window->picFelt(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $20");
    QTest::keyClick(window->picFelt(), Qt::Key_Minus);
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $15");
}

// Records whether the play reached the checker with the modifier override set.
class OverrideSpy : public PlayChecker {
  public:
    // Holds a reference to the table, which must outlive the spy, so it can read ShiftOverride at
    // the moment each play is checked.
    explicit OverrideSpy(Table& table) : table_(table) {}
    // Records the play with "+override" appended when the table's override is set, and returns
    // true so the play always goes ahead.
    bool CheckPlay(const std::string& play) override {
        Seen.push_back(play + (table_.ShiftOverride() ? "+override" : ""));
        return true;
    }
    // Each play that reached the checker, in order.
    std::vector<std::string> Seen;

  private:
    Table& table_;
};

TEST_F(TableWindow, APlayWithAModifierHeldGoesPastTheChecker) {
    // Player 10 and 2 against the dealer's 7 with a 10 under it, so the hand can take several
    // hits.
    t.random.Stack(1, {"10", "7", "2", "10", "2", "3"});
    OverrideSpy spy(window->table());
    // The spy is a local of the test, so it is only valid while the test body runs.
    window->table().SetPlayChecker(&spy);
    // Training mode is turned on so plays are sent to the checker.
    t.game.Settings().SetTrainingMode(true);
    NewGame();
    ClickFelt(Circle);
    ClickFelt(OpenFelt);
    ClickButton(1, Qt::ControlModifier);
    Key(Qt::Key_H, Qt::ShiftModifier);
    Key(Qt::Key_H);
    // The Ctrl-clicked Hit and the Shift-H do not reach the checker at all, not even as
    // "+override" entries; only the plain H does.
    EXPECT_EQ(spy.Seen, (std::vector<std::string>{"H"}));
    // The override is clear again once the modified plays are done.
    EXPECT_FALSE(window->table().ShiftOverride());
}

TEST_F(TableWindow, WhileTheGuideSpeaksEscapeAndTableCommandsStopIt) {
    int stops = 0;
    // Counts each call the window makes to stop the guide.
    guard.StopGuide = [&] { ++stops; };
    t.random.Stack(1, {"10", "7", "6", "10"});
    NewGame();
    ClickFelt(Circle);
    guard.SetGuideBusy(true);
    // Q and 7 have no use at the table, so the guide is left speaking.
    Key(Qt::Key_Q);  // no use at the table: the guide goes on
    Key(Qt::Key_7);
    EXPECT_EQ(stops, 0);
    // Escape stops the guide and does nothing else: no hand is dealt.
    Key(Qt::Key_Escape);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(window->table().HandInPlay());
    ClickFelt(OpenFelt);  // a command stops the guide and is taken
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(window->table().HandInPlay());

    // With the guide silent, Escape has nothing to stop and the count stays at 2. S then stands on
    // the 10 and 6 and ends the hand.
    guard.SetGuideBusy(false);
    Key(Qt::Key_Escape);
    EXPECT_EQ(stops, 2);
    Key(Qt::Key_S);
    EXPECT_FALSE(window->table().HandInPlay());
    // Exit hides the window and records the exit request on the shared guard.
    window->mnuExit()->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(guard.ExitRequested());
}

TEST_F(TableWindow, SideBetPanelsTakeTheirClicks) {
    // Side-bet rule 3 shows the Over/Under panel and rule 2 the Super Sevens panel; each call to
    // ApplySideBetRule shows one panel and hides the other.
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    window->table().ApplySideBetRule();
    EXPECT_TRUE(window->PicOU()->isVisible());
    EXPECT_FALSE(window->picS7()->isVisible());
    NewGame();

    // A click on Over marks side 1 with a $5 stake, a click on Under only moves the mark to side
    // 2, and a right click on the amount takes the stake off.
    QTest::mouseClick(window->PicOU(), Qt::LeftButton, Qt::NoModifier,
                      TableArtwork::OverSpot.center());
    EXPECT_EQ(window->OverUnderMark(), 1);
    EXPECT_EQ(Text("lblBetAmount_OU"), "$5");
    QTest::mouseClick(window->PicOU(), Qt::LeftButton, Qt::NoModifier,
                      TableArtwork::UnderSpot.center());  // a change of side only
    EXPECT_EQ(window->OverUnderMark(), 2);
    EXPECT_EQ(Text("lblBetAmount_OU"), "$5");
    QTest::mouseClick(window->PicOU(), Qt::RightButton, Qt::NoModifier,
                      TableArtwork::SideBetAmountRect.center());
    EXPECT_EQ(Text("lblBetAmount_OU"), "$0");

    SetRule(t.game, &HouseRuleValues::Sidebet, 2);
    window->table().ApplySideBetRule();
    EXPECT_TRUE(window->picS7()->isVisible());
    EXPECT_FALSE(window->PicOU()->isVisible());
    // A Super Sevens click places $1; the balance of 99 shows that the cleared Over/Under stake is
    // no longer taken from the $100.
    QTest::mouseClick(window->picS7(), Qt::LeftButton, Qt::NoModifier,
                      TableArtwork::SevensSpot.center());
    EXPECT_EQ(Text("lblBetAmount_S7"), "$1");
    EXPECT_EQ(Text("lblCurrentBalance"), "99");

    // The second argument chooses the lamp: true for the winner lamp and false for the lost lamp.
    // Lighting one lamp leaves the panel's other lamp dark, and a reset darkens all of them.
    window->LightSideBetLamp(SideBetPanel::SuperSevens, true);
    window->LightSideBetLamp(SideBetPanel::OverUnder, false);
    EXPECT_TRUE(window->SideBetLampLit(SideBetPanel::SuperSevens, true));
    EXPECT_FALSE(window->SideBetLampLit(SideBetPanel::SuperSevens, false));
    EXPECT_TRUE(window->SideBetLampLit(SideBetPanel::OverUnder, false));
    window->ResetSideBetLamps();
    EXPECT_FALSE(window->SideBetLampLit(SideBetPanel::SuperSevens, true));
    EXPECT_FALSE(window->SideBetLampLit(SideBetPanel::OverUnder, false));
}

// The colour of a side-bet lamp at its centre, as a person would name it.
std::string LampLook(QWidget* panel, QPoint centre) {
    // Reads the pixel at the lamp's centre from a fresh grab of the panel, so it checks what was
    // painted and not the lamp's state.
    const QColor c = panel->grab().toImage().pixelColor(centre);
    // Any colour whose brightest channel is below 140 is dark. Otherwise a channel more than 60
    // above both others names it: (30, 200, 40) is green, since 200 beats 30 + 60 and 40 + 60.
    if (std::max({c.red(), c.green(), c.blue()}) < 140)
        return "dark";
    if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
        return "green";
    if (c.red() > c.green() + 60 && c.red() > c.blue() + 60)
        return "red";
    // A colour that fits no rule comes back with its hex name, so a failed expectation shows the
    // colour that was actually drawn.
    return "unclear " + QColor(c).name().toStdString();
}

TEST_F(TableWindow, ALitLampIsGreenForAWinAndRedForALoss) {
    for (const SideBetPanel panel : {SideBetPanel::SuperSevens, SideBetPanel::OverUnder}) {
        const bool sevens = panel == SideBetPanel::SuperSevens;
        SCOPED_TRACE(sevens ? "Super Sevens" : "Over/Under");
        // Each panel is shown under its own rule (2 for Super Sevens, 3 for Over/Under) before its
        // pixels are read.
        SetRule(t.game, &HouseRuleValues::Sidebet, sevens ? 2 : 3);
        window->table().ApplySideBetRule();
        CardSurface* picture = sevens ? window->picS7() : window->PicOU();
        window->ResetSideBetLamps();
        EXPECT_EQ(LampLook(picture, TableArtwork::WinnerLamp), "dark");
        EXPECT_EQ(LampLook(picture, TableArtwork::LostLamp), "dark");
        for (const bool won : {true, false}) {
            SCOPED_TRACE(won ? "won" : "lost");
            // The reset before each outcome keeps the previous outcome's lamp from staying lit.
            window->ResetSideBetLamps();
            window->LightSideBetLamp(panel, won);
            EXPECT_EQ(LampLook(picture, TableArtwork::WinnerLamp), won ? "green" : "dark");
            EXPECT_EQ(LampLook(picture, TableArtwork::LostLamp), won ? "dark" : "red");
        }
    }
}

TEST_F(TableWindow, ARepaintDrawsEveryCardAtItsPlace) {
    Ports recorded;
    // With only Cards set, the cards port is connected to t.cards, which writes a line to t.log
    // for each card it draws.
    recorded.Cards = &t.cards;
    t.game.Connect(recorded);

    window->Repaint();
    EXPECT_TRUE(t.log.Matching("draw ").empty());  // no cards dealt: the felt is only cleared

    PlayToTheThirdHandsThirdCard();
    const auto& hands = window->table().PlayerHands();
    const auto& dealer = window->table().DealerHand();
    ASSERT_EQ(hands->Count(), 3);
    ASSERT_EQ(hands->Item(3)->Count(), 3);
    ASSERT_EQ(dealer->Count(), 2);
    // The log is cleared after the deal so only the repaint's draws are compared below.
    t.log.Clear();

    window->Repaint();
    std::vector<std::string> expected;
    // A repaint draws each player hand in order, each card from first to last, as "draw <Absolute>
    // Player <hand>.<card>", then the dealer's two cards.
    for (int hand = 1; hand <= 3; ++hand)
        for (int card = 1; card <= hands->Item(hand)->Count(); ++card)
            expected.push_back("draw " + std::to_string(hands->Item(hand)->Item(card)->Absolute) +
                               " Player " + std::to_string(hand) + "." + std::to_string(card));
    const std::string hole = std::to_string(dealer->Item(2)->Absolute);
    expected.push_back("draw " + std::to_string(dealer->Item(1)->Absolute) + " Dealer 1");
    expected.push_back("draw " + hole + " Dealer 2");
    EXPECT_EQ(t.log.Matching("draw "), expected);
    // The dealer's second card also gets a cardstatus entry of 0 in the log.
    EXPECT_TRUE(t.log.Contains("cardstatus " + hole + " 0"));
}

TEST_F(TableWindow, CardsOverTheChipAreaAreDrawnThereToo) {
    // The chip area's top left corner, where the third hand's third card reaches.
    const auto corner = [&] {
        // The 20 by 8 patch is scaled by the table scale and the device pixel ratio, so it covers
        // the same part of the canvas at any size: at scale 1 and ratio 2 it is 40 by 16 pixels.
        const double density = window->TableScale() * window->devicePixelRatioF();
        const QRect part(0, 0, static_cast<int>(20 * density), static_cast<int>(8 * density));
        return window->picChipArea()->Canvas().toImage().copy(part);
    };
    const QImage bare = corner();

    PlayToTheThirdHandsThirdCard();
    EXPECT_NE(corner(), bare) << "the card is drawn in the chip area as it is dealt";
    window->Repaint();
    EXPECT_NE(corner(), bare) << "and again by a repaint";
    // Standing on the third hand ends the deal, and its cards stay on show.
    Key(Qt::Key_S);
    ASSERT_FALSE(window->table().HandInPlay());
    ASSERT_TRUE(window->table().LastHandOnShow());
    window->Repaint();
    EXPECT_NE(corner(), bare) << "the settled deal on show is repainted there too";

    // Adding a chip for the next bet clears the settled cards away, and the corner goes back to
    // its bare pixels.
    ClickStack(5, Qt::LeftButton);  // the next bet clears the felt
    EXPECT_FALSE(window->table().LastHandOnShow());
    EXPECT_EQ(corner(), bare);
}

TEST_F(TableWindow, StacksAndPilesLieInTheirPlaces) {
    cChips tenOnes;
    for (int i = 0; i < 10; ++i)
        tenOnes.Add().Value = 1;
    window->DrawPlayersChips(tenOnes);
    // Ten $1 chips put the top of the $1 stack at 44.
    EXPECT_EQ(window->StackTopY(1), 44);
    EXPECT_EQ(window->StackTopY(5), 97);  // an empty stack keeps its base
    // Drawing the player's chips is finished once the call returns.
    EXPECT_FALSE(window->ChipsDrawing());

    // GreedyChips(1156) makes one $1000, one $100, two $25, one $5 and one $1 chip; the pile
    // counts follow that split.
    cChips pile = GreedyChips(1000 + 100 + 25 + 25 + 5 + 1);
    window->DrawBettedChips(pile);
    for (const int d : {1000, 100, 5, 1})
        EXPECT_EQ(window->BetPileCount(d), 1) << d;
    EXPECT_EQ(window->BetPileCount(25), 2);
    window->DrawInsuranceChips(GreedyChips(5));
    EXPECT_EQ(window->InsurancePileCount(5), 1);
    // An empty cChips clears the insurance pile.
    window->DrawInsuranceChips(cChips{});
    EXPECT_EQ(window->InsurancePileCount(5), 0);
}

TEST_F(TableWindow, LabelsShowWhatTheTableTellsThem) {
    window->UpdateGambler("Abcdefghij Klmnopqrst Uvwxyz1234");
    // The name is cut to its first 20 characters: ten letters, a space and nine more.
    EXPECT_EQ(Text("lblGambler"), "Abcdefghij Klmnopqrs");
    window->UpdateBetLabel(25);
    EXPECT_EQ(Text("lblCurrentBet"), "Bet: $25");
    window->DrawGauge(40, "");
    // The gauge fills a share of its full 109 pixels: 40 gives 43.6 pixels, and 130 is held at the
    // full 109.
    EXPECT_EQ(window->PicDeckStatus()->BarWidth(), 44);  // 43.6 to the nearest pixel
    window->DrawGauge(130, "");
    EXPECT_EQ(window->PicDeckStatus()->BarWidth(), 109);
    EXPECT_EQ(window->GaugeWidth(), 109);
}

// ---------------------------------------------------------------------------------------------
// Screen colours

class ScreenColors : public TableWindow {
  protected:
    // Reads the stored value under Options in the master ini; "absent" shows that the key was
    // never written.
    std::string Stored(const char* key) const {
        return t.game.Settings().MasterIni().GetSetting("Options", key, "absent");
    }
    // Reads the colour the named label currently paints with; the label must exist.
    int ColourOf(const char* label) const {
        return window->findChild<ShadowLabel*>(QString::fromLatin1(label))->Color();
    }
};

TEST_F(ScreenColors, AChosenColourIsStoredAndApplied) {
    const struct {
        int Which;
        const char* Key;
        const char* Label;
        const char* Untouched;
    } cases[] = {{0, "ColorStatus", "lblGambler", "lblCurrentBet"},
                 {1, "ColorBet", "lblCurrentBet", "lblHandTotal"},
                 {2, "ColorHandCount", "lblHandTotal", "lblCurrentStatus"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        window->PickColor = [] { return std::optional<int>(0x0000FF); };
        window->mnuColors_Click(c.Which);
        // 0x0000FF is stored as its decimal value, 255; the label in another group keeps the
        // default 65535.
        EXPECT_EQ(Stored(c.Key), "255");
        EXPECT_EQ(ColourOf(c.Label), 0x0000FF);
        EXPECT_EQ(ColourOf(c.Untouched), 65535);
        // Restoring the defaults after each case lets the next case start from the default
        // colours.
        window->mnuColors_Click(3);
    }
    window->PickColor = [] { return std::optional<int>(0xFF0000); };
    // The status entry colours several labels at once, among them lblDecks and lblCurrentStatus,
    // and also sets the window's StatusColor.
    window->mnuColors_Click(0);
    EXPECT_EQ(ColourOf("lblDecks"), 0xFF0000);
    EXPECT_EQ(ColourOf("lblCurrentStatus"), 0xFF0000);
    EXPECT_EQ(window->StatusColor(), 0xFF0000);
}

TEST_F(ScreenColors, ClosingThePickerWithoutAChoiceChangesNothing) {
    // An empty optional stands for the picker being closed without a choice.
    window->PickColor = [] { return std::optional<int>(); };
    window->mnuColors_Click(1);
    EXPECT_EQ(Stored("ColorBet"), "absent");
    EXPECT_EQ(ColourOf("lblCurrentBet"), 65535);
}

TEST_F(ScreenColors, RestoreDefaultsWritesYellowEverywhere) {
    window->PickColor = [] { return std::optional<int>(0x00FF00); };
    // All three groups are given a non-default colour first, so the restore below has something to
    // change.
    for (int which = 0; which < 3; ++which)
        window->mnuColors_Click(which);
    window->mnuColors_Click(3);
    for (const char* key : {"ColorStatus", "ColorBet", "ColorHandCount"})
        EXPECT_EQ(Stored(key), "65535");
    for (const char* label :
         {"lblCurrentStatus", "lblWins", "lblCurrentCount", "lblCurrentBalance", "lblTrainingMode",
          "lblGambler", "lblDecks", "lblCurrentBet", "lblHandTotal"})
        EXPECT_EQ(ColourOf(label), 65535) << label;
    EXPECT_EQ(window->StatusColor(), 65535);
}

TEST_F(ScreenColors, AFailedWriteIsReportedAndTheColourStays) {
    // The master ini is pointed into a folder that does not exist, so saving the colour fails.
    t.game.Settings().MasterIni().Init(t.folder.Path() / "missing folder" / "DVK.DAT");
    window->PickColor = [] { return std::optional<int>(0x0000FF); };
    window->mnuColors_Click(0);
    ASSERT_EQ(t.presenter.Errors.size(), 1u);
    // The one error names the menu handler as its context, and the label keeps its default colour.
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmMain.mnuColors_Click");
    EXPECT_EQ(ColourOf("lblGambler"), 65535);
}

TEST_F(ScreenColors, StoredColoursAreReadBack) {
    // A colour saved beforehand is shown once the loaded settings are applied, and only its own
    // group changes.
    t.game.Settings().MasterIni().SaveSetting("Options", "ColorBet", 0x00C000);
    window->ShowLoadedSettings(LoadRulesAndOptions(t.game));
    EXPECT_EQ(ColourOf("lblCurrentBet"), 0x00C000);
    EXPECT_EQ(ColourOf("lblGambler"), 65535);
}

TEST(ColorPicker, ASquareClickChoosesItsColourAndCloses) {
    frmColorPicker picker;
    EXPECT_EQ(picker.windowTitle(), "Choose a Color");
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    // The click on square (3, 2) chooses 0x0000FF, hides the picker and accepts the dialog.
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier,
                      frmColorPicker::SquareRect(3, 2).center());
    EXPECT_EQ(picker.Color(), 0x0000FF);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    frmColorPicker closed;
    closed.show();
    // A picker closed without a click has no colour.
    closed.close();
    EXPECT_FALSE(closed.Color().has_value());
    EXPECT_EQ(frmColorPicker::SquareColor(6, 3), 0x404080);
    // Squares (3, 6) and (4, 6) have the same colour.
    EXPECT_EQ(frmColorPicker::SquareColor(3, 6), frmColorPicker::SquareColor(4, 6));
}

// ---------------------------------------------------------------------------------------------
// Screenshots for a person to look at

#ifdef DRAVIK_SCREENSHOT_DIR
// A clock that photographs the table the first time a settled hand is on show.
class ShootingClock : public Clock {
  public:
    // Called for each pause in play. The first pause after the status shows a settled result grabs
    // the whole window, and Taken keeps later pauses from replacing that shot.
    void Pause(int) override {
        if (!Window || Taken)
            return;
        const QString status = Window->findChild<ShadowLabel*>("lblCurrentStatus")->text();
        if (status == "Player Wins" || status == "Dealer Wins" || status == "Push") {
            Shot = Window->grab();
            Taken = true;
        }
    }
    frmMain* Window = nullptr;
    QPixmap Shot;
    bool Taken = false;
};

TEST_F(TableWindow, Screenshots) {
    const QString folder = QStringLiteral(DRAVIK_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const auto save = [&](const QPixmap& shot, const char* name) {
        // Each image must save; a failed save is reported with its file name.
        EXPECT_TRUE(shot.save(folder + "/" + name)) << name;
    };
    ShootingClock clock;
    clock.Window = window;
    Ports shooting;
    shooting.Time = &clock;
    // Pauses now go to the shooting clock, so the settled table is caught while its result is on
    // show.
    t.game.Connect(shooting);
    // Full names give the images real suits. Player 9 and 7 is 16 against 10 and 8, H adds the 3
    // for 19 and wins against 18; the next deal gives the player a pair of eights against 6 and
    // Queen.
    t.random.Stack(
        1, {"9 of Hearts", "10 of Spades", "7 of Clubs", "8 of Diamonds", "3 of Spades",
            "8 of Hearts", "6 of Diamonds", "8 of Spades", "Queen of Clubs", "3 of Hearts"});
    window->Cards().SetCurrentBack(6);
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    window->table().ApplySideBetRule();

    NewGame();
    save(window->grab(), "table-fresh.png");
    QTest::mouseClick(window->PicOU(), Qt::LeftButton, Qt::NoModifier,
                      TableArtwork::OverSpot.center());

    // The default $5 plus a $25 and a $5 chip makes a $35 bet.
    ClickStack(25, Qt::LeftButton);
    ClickStack(5, Qt::LeftButton);
    ClickFelt(Circle);
    ClickFelt(OpenFelt);
    Key(Qt::Key_H);
    ASSERT_TRUE(window->table().HandInPlay());
    save(window->grab(), "table-in-play.png");

    Key(Qt::Key_S);
    // The shot must have been taken during the pause after the stand settled the hand.
    ASSERT_TRUE(clock.Taken);
    save(clock.Shot, "table-settled.png");

    QTest::mouseClick(window->PicOU(), Qt::LeftButton, Qt::NoModifier,
                      TableArtwork::UnderSpot.center());  // $5 on Under
    Key(Qt::Key_B);
    ClickFelt(OpenFelt);
    Key(Qt::Key_P);
    // Where the house rules refuse the split, the arrow is shown over the one hand.
    if (!window->table().ArrowShown())
        window->table().ShowCurrentHand();
    ASSERT_TRUE(window->table().ArrowShown());
    save(window->grab(), "table-split.png");

    // Tall piles in the circle and on the insurance line.
    window->DrawBettedChips(GreedyChips(1287));
    window->DrawInsuranceChips(GreedyChips(643));
    save(window->grab(), "table-piles.png");
    EXPECT_TRUE(t.presenter.Errors.empty());
}
#endif

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

class ClosingTheTable : public TableWindow {
  protected:
    // A player whose bet has been dealt and is in play.
    void DealForAPlayer() {
        // Writes a player file named Ann.GAM in the data folder with a 100 stake and a 1000
        // balance, and makes that player current.
        CIniManager player(t.game.DataFolder() / "Ann.GAM");
        player.SaveSetting("Gambler", "CurrentStake", 100);
        player.SaveSetting("Gambler", "CurrentBalance", 1000);
        t.game.Money().ChoosePlayer(player);
        // Player 10 and 7 is 17 against the dealer's 9, with an 8 under it.
        t.random.Stack(1, {"10", "9", "7", "8"});
        NewGame();
        ClickFelt(Circle);
        ClickFelt(OpenFelt);
        ASSERT_TRUE(window->table().HandInPlay());
    }
    // Reads the Hands count from the current player's file as a string.
    std::string Hands() const { return t.game.Money().PlayerIni()->GetSetting("Gambler", "Hands"); }
};

TEST_F(ClosingTheTable, InTheMiddleOfAHandAsksFirst) {
    DealForAPlayer();
    // A hand count of 3 and a win count of 1 are written straight into the player's file before
    // the close.
    CIniManager(*t.game.Money().PlayerIni())
        .SaveSetting("Gambler", "Hands", 3);  // as a record may hold it
    CIniManager(*t.game.Money().PlayerIni()).SaveSetting("Gambler", "Wins", 1);

    t.presenter.Answers = {true};  // Yes: finish the hand
    window->close();
    // Yes keeps the window open and the hand in play.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->table().HandInPlay());

    t.presenter.Answers = {false};  // No: give it up
    window->close();
    EXPECT_FALSE(window->isVisible());
    // No closes the window and takes the abandoned hand off the count: 3 becomes 2.
    EXPECT_EQ(Hands(), "2");  // the abandoned hand does not count

    // Never below the hands actually settled.
    CIniManager(*t.game.Money().PlayerIni()).SaveSetting("Gambler", "Hands", 1);
    window->show();
    ASSERT_TRUE(window->table().HandInPlay());  // closing did not end the hand
    t.presenter.Answers = {false};
    window->close();
    EXPECT_EQ(Hands(), "1");
    // Each of the three close attempts asked one question.
    EXPECT_EQ(t.presenter.Questions.size(), 3u);
}

TEST_F(ClosingTheTable, BetsOnTheTableGoBackToThePlayer) {
    NewGame();
    ClickFelt(Circle);
    // The default $5 bet in the circle leaves 95 of the 100 chips.
    EXPECT_EQ(t.game.Money().PlayerChips(), 95);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // Closing with a bet placed but not dealt gives the $5 back and asks no question.
    EXPECT_EQ(t.game.Money().PlayerChips(), 100);
    EXPECT_TRUE(t.presenter.Questions.empty());
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

// The player's decisions beyond hit and stand, through the window's own clicks and keys.
class TableDecisions : public TableWindow {};

TEST_F(TableDecisions, SplitAPairAndPlayBothHands) {
    // Player 8 and 8 against the dealer's 6 with a 10 under it. The split gives hand 1 the next 10
    // (18); standing gives hand 2 its 9 (17); the dealer then draws the King and busts at 26.
    t.random.Stack(1, {"8", "6", "8", "10", "10", "9", "King"});
    NewGame();
    ClickFelt(Circle);
    ClickFelt(OpenFelt);
    Key(Qt::Key_P);
    Table& table = window->table();
    ASSERT_EQ(window->table().PlayerHands()->Count(), 2);
    // The split stakes a second $5: 100 - 5 - 5 = 90.
    EXPECT_EQ(Text("lblCurrentBalance"), "90");
    EXPECT_EQ(table.CurrentHand(), 1);
    EXPECT_TRUE(table.ArrowShown());

    ClickButton(2);  // Stand on 18: the second hand gets its card
    EXPECT_EQ(table.CurrentHand(), 2);
    EXPECT_EQ(table.CurrentPlayerHand()->Count(), 2);
    Key(Qt::Key_S);  // Stand on 17: the dealer draws to 26
    EXPECT_FALSE(table.HandInPlay());
    EXPECT_EQ(Text("lblWins"), "2 - 0 - 0");
    // Both $5 hands win: 90 + 10 + 10 = 110.
    EXPECT_EQ(Text("lblCurrentBalance"), "110");
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(TableDecisions, InsuranceTakenAgainstADealerBlackJack) {
    // Player 10 and 9 is 19 against the dealer's Ace and King, a blackjack, so insurance is
    // offered on the deal.
    t.random.Stack(1, {"10", "Ace", "9", "King"});
    t.presenter.Answers = {true, true};  // "Would You Like Insurance?" and "Are you SURE...?"
    NewGame();
    ClickStack(5, Qt::LeftButton);
    ClickFelt(Circle);
    ClickFelt(OpenFelt);
    ASSERT_EQ(t.presenter.Questions.size(), 2u);
    EXPECT_FALSE(window->table().HandInPlay());
    // The $10 bet is lost; the $5 insurance comes back with twice as much again (2 to 1).
    EXPECT_EQ(Text("lblCurrentBalance"), "100");
    EXPECT_EQ(Text("lblWins"), "0 - 1 - 0");
}

TEST_F(TableDecisions, SuperSevensPaysAsTheSevensCome) {
    SetRule(t.game, &HouseRuleValues::Sidebet, 2);
    window->table().ApplySideBetRule();
    // The player's first two cards are sevens and the hit brings the third, which makes 21 against
    // the dealer's 10 and 9.
    t.random.Stack(1, {"7 of Hearts", "10", "7 of Spades", "9", "7 of Clubs"});
    NewGame();
    QTest::mouseClick(window->picS7(), Qt::LeftButton, Qt::NoModifier,
                      TableArtwork::SideBetAmountRect.center());  // the $1 side bet
    EXPECT_EQ(Text("lblCurrentBalance"), "99");
    // B places the $5 bet; the $1 side bet is already down.
    Key(Qt::Key_B);
    ClickFelt(OpenFelt);
    Key(Qt::Key_H);  // the third seven
    ASSERT_FALSE(t.presenter.Messages.empty());
    EXPECT_EQ(t.presenter.Messages.back().Text, "$500 Super Sevens Winner!");
    // $50 for the first two sevens, $500 for the third, and the hand won with 21.
    EXPECT_EQ(t.game.Money().PlayerChips(), 100 - 1 + 50 + 500 + 5);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

// The House Rules dialog opened from the menu in the middle of a deal: the Over/Under stake
// in play stays on its panel and is paid, and the side bet chosen takes over after the deal.
TEST_F(TableDecisions, HouseRulesOpenedDuringADealKeepTheSideStake) {
    SetRule(t.game, &HouseRuleValues::Sidebet, 3);
    // Insurance is switched off so the deal runs without being asked about it.
    SetRule(t.game, &HouseRuleValues::Insurance, 0);
    window->table().ApplySideBetRule();
    // Player 10 and 9 is 19 against the dealer's 10 and 7.
    t.random.Stack(1, {"10", "10", "9", "7"});
    NewGame();
    QTest::mouseClick(window->PicOU(), Qt::LeftButton, Qt::NoModifier,
                      TableArtwork::OverSpot.center());  // $5 on Over
    ClickFelt(Circle);
    ClickFelt(OpenFelt);  // $5 on 19 against the dealer's 17
    ASSERT_TRUE(window->table().HandInPlay());
    // Both $5 stakes, the bet and the Over side bet, are out of the $100.
    EXPECT_EQ(Text("lblCurrentBalance"), "90");

    bool shown = false;
    // The callback runs once the House Rules dialog is shown: it picks Super Sevens and presses
    // OK, which closes the dialog so trigger() below can return.
    widgets::WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        shown = true;
        widgets::Click(d->OptSideBet->button(2));  // Super Sevens
        widgets::Click(d->cmdOk);
    });
    auto* rules = window->findChild<QAction*>(QStringLiteral("mnuHouseRules"));
    ASSERT_NE(rules, nullptr);
    rules->trigger();
    ASSERT_TRUE(shown);
    // The new rule is stored at once, but the Over/Under panel keeps its $5 stake on show while
    // the deal is in play.
    EXPECT_EQ(t.game.Settings().Rules().Sidebet, 2);
    EXPECT_TRUE(window->PicOU()->isVisible());
    EXPECT_EQ(Text("lblBetAmount_OU"), "$5");

    Key(Qt::Key_S);
    EXPECT_FALSE(window->table().HandInPlay());
    // $100 less $10 staked, the $5 bet back with $5 won, the $5 side stake back with $5 won.
    EXPECT_EQ(Text("lblCurrentBalance"), "110");
    // Once the deal is settled, the chosen Super Sevens panel takes over from Over/Under.
    EXPECT_TRUE(window->picS7()->isVisible());
    EXPECT_FALSE(window->PicOU()->isVisible());
    EXPECT_TRUE(t.presenter.Errors.empty());
}

}  // namespace
}  // namespace dravik
