#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "Game.h"
#include "support/FakePorts.h"
#include "table/Table.h"
#include "ui/Program.h"
#include "ui/frmMain.h"

namespace dravik {
namespace {

// The whole program on a first start: the table ignores its commands while the guide
// speaks, and Esc stops the guide, which ends the wait.
TEST(ProgramTest, TableWaitsWhileTheGuideSpeaksAndEscEndsTheWait) {
    test::TempProgramFolder folder;
    Program program(folder.Path());
    ASSERT_TRUE(program.Start());
    Game& game = program.TheGame();
    frmMain& window = program.Window();
    game.Hints.NoCurrentPlayer = false;  // no one-time hint in the way of the greeting

    bool busy = false;
    std::int32_t chipsWhileBusy = -1;
    QTimer::singleShot(300, [&] {
        busy = game.WizardBusy;
        QTest::keyClick(&window, Qt::Key_B);  // would place the bet
        QTest::mouseClick(window.picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(232, 230));
        chipsWhileBusy = game.PlayerChips;
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    window.table().NewGame();  // greets the player and waits for the guide

    EXPECT_TRUE(busy);
    EXPECT_EQ(chipsWhileBusy, 100);
    EXPECT_FALSE(game.WizardBusy);

    QTest::keyClick(&window, Qt::Key_B);  // the table listens again
    EXPECT_EQ(game.PlayerChips, 95);
    window.close();
}

}  // namespace
}  // namespace dravik
