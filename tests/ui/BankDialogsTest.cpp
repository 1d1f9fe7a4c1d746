/*
 * Widget tests for the bank dialogs: the player statistics window, the form that creates a player,
 * the trip stake calculator, and the bank opened from the table's menus. Each test registers a
 * WhenShown callback before the call that opens a dialog. The callback checks the widgets, drives
 * them and closes the dialog, so the test's asserts after Run see its result. Every test shares
 * one TestGame, whose fake presenter and log record questions, message boxes and errors, and one
 * InputGuard that is handed to each Run.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Game.h"
#include "config/IniManager.h"
#include "support/FakePorts.h"
#include "table/Table.h"
#include "ui/WidgetDriving.h"
#include "ui/app/Program.h"
#include "ui/bank/frmBank.h"
#include "ui/bank/frmGambler.h"
#include "ui/bank/frmStakeCalculator.h"
#include "ui/table/frmMain.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {
namespace {

using widgets::Click;
using widgets::ClickListItem;
using widgets::TypeInto;
using widgets::WhenShown;

namespace fs = std::filesystem;

// A missing label yields a placeholder such as "<no lblWins>" instead of a null dereference, so
// the comparison fails with a readable value.
QString Shown(frmBank* bank, const char* label) {
    ShadowLabel* value = bank->Value(QString::fromLatin1(label));
    return value ? value->text() : QStringLiteral("<no %1>").arg(label);
}

// Binary mode keeps the "\r\n" line ends in the given text unchanged.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class BankDialogs : public ::testing::Test {
  protected:
    fs::path Data(const std::string& name) const { return t.game.DataFolder() / name; }
    // Writes a [Gambler] section whose stats lines must each end in "\r\n", then lists the name
    // under Gamblers in the master ini so the bank shows it.
    void AddPlayer(const std::string& name, const std::string& stats) {
        Write(Data(name + ".GAM"), "[Gambler]\r\nName=" + name + "\r\n" + stats);
        t.game.Settings().MasterIni().SaveSetting("Gamblers", name, name);
    }

    test::TestGame t;
    // Passed to every Run and to TableParts below.
    InputGuard guard;
};

TEST_F(BankDialogs, CreatesAPlayerAndShowsEachPlayersStatistics) {
    AddPlayer("Ann Lee",
              "CurrentBalance=1250\r\nCurrentStake=100\r\nBalanceHigh=1400\r\nBalanceLow=900\r\n"
              "Wins=12\r\nLosses=15\r\nPushes=3\r\nBlackJacks=2\r\nSurrenders=1\r\n"
              "S7Wins=2\r\nS7Losses=1\r\nS7_WinAmount=500\r\nS7_LossAmount=1\r\n");
    // The player is chosen and seated before the bank opens, so the bank starts on Ann with her
    // stake.
    t.game.Money().ChoosePlayer(CIniManager(Data("Ann Lee.GAM")));
    t.game.Money().SeatPlayer();
    bool ran = false;
    WhenShown<frmBank>([&](frmBank* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "Bank/Player Statistics");
        EXPECT_EQ(d->lstNames->currentItem()->text(), "Ann Lee");
        // 30 equals Wins+Losses+Pushes, 12+15+3, and 12 of 30 is the 40.00% below.
        EXPECT_EQ(Shown(d, "lblHands"), "30");
        EXPECT_EQ(Shown(d, "lblWins"), "12 (40.00%)");
        EXPECT_EQ(Shown(d, "lblCurrentBalance"), "$1,250.00");
        // S7Wins 2 out of S7Wins+S7Losses 3 rounds to 67%.
        EXPECT_EQ(Shown(d, "lblS7_WinsP"), "67%");
        EXPECT_EQ(d->cmdStake->toolTip(), "Enter how much money you want to bring to the Table.");

        WhenShown<frmGambler>([&](frmGambler* form) {
            EXPECT_EQ(form->windowTitle(), "Player");
            EXPECT_EQ(form->txtName->text(), "");
            // A new player starts with a balance of 1000 and a stake of 100.
            EXPECT_EQ(form->txtBalance->text(), "1000");
            EXPECT_EQ(form->txtStake->text(), "100");
            TypeInto(form->txtName, "bob  smith");
            // Each word gets a capital first letter and the double space is kept.
            EXPECT_EQ(form->txtName->text(), "Bob  Smith");
            TypeInto(form->txtBalance, "12a3456789");  // letters refused, seven digits at most
            EXPECT_EQ(form->txtBalance->text(), "1234567");
            TypeInto(form->txtStake, "-250");
            // Both typings end as 250: the minus sign and the decimal point are refused.
            TypeInto(form->txtStake, "2-5.0");
            EXPECT_EQ(form->txtStake->text(), "250");
            // Typing replaces the earlier text, so the balance shows $5,000.00 later.
            TypeInto(form->txtBalance, "5000");
            Click(form->cmdOk);
        });
        // After OK the new player joins the list, is selected and shows zero wins.
        Click(d->cmdNew);
        EXPECT_EQ(d->lstNames->count(), 2);
        EXPECT_EQ(d->lstNames->currentItem()->text(), "Bob  Smith");
        EXPECT_EQ(Shown(d, "lblName"), "Bob  Smith");
        EXPECT_EQ(Shown(d, "lblCurrentBalance"), "$5,000.00");
        EXPECT_EQ(Shown(d, "lblCurrentStake"), "$250.00");
        EXPECT_EQ(Shown(d, "lblWins"), "0 (0.00%)");

        // Selecting Ann again redisplays her own figures.
        ClickListItem(d->lstNames, "Ann Lee");
        EXPECT_EQ(Shown(d, "lblWins"), "12 (40.00%)");
#ifdef DRAVIK_SCREENSHOT_DIR
        QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
        EXPECT_TRUE(d->grab().save(QStringLiteral(DRAVIK_SCREENSHOT_DIR "/bank.png")));
#endif
        Click(d->cmdOk);
    });
    // Returns once the callback clicks OK.
    const BankOutcome outcome = frmBank::Run(t.game, guard, false, nullptr);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(outcome.NewGame);  // back on the same player with the same stake
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("CurrentGambler", "CurrentGambler"),
              "Ann Lee");
    // The stake is saved to a file named from the name as typed, with the double space.
    EXPECT_EQ(CIniManager(Data("Bob  Smith.GAM")).GetSetting("Gambler", "CurrentStake"), "250");
    EXPECT_TRUE(t.presenter.Errors.empty());
}

TEST_F(BankDialogs, PlayerFormRefusesANameThatIsNoFileName) {
    WhenShown<frmBank>([&](frmBank* d) {
        WhenShown<frmGambler>([&](frmGambler* form) {
            // A path separator in the name keeps the form open and shows an Attention box.
            TypeInto(form->txtName, "../evil");
            Click(form->cmdOk);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(t.log.Matching("box ").back(),
                      "box Attention|A Player's name can't contain /, \\ or :.  Please choose "
                      "another name.");
            Click(form->cmdCancel);
        });
        Click(d->cmdNew);
        EXPECT_EQ(d->lstNames->count(), 0);
        // Answers the question asked when OK is pressed with no player in the list.
        t.presenter.Answers = {false};
        Click(d->cmdOk);  // no player: "No" closes and starts a new game
    });
    const BankOutcome outcome = frmBank::Run(t.game, guard, false, nullptr);
    EXPECT_TRUE(outcome.NewGame);
    // Neither the test folder nor its parent gets a file from the refused name.
    EXPECT_FALSE(fs::exists(t.folder.Path() / "evil.GAM"));
    EXPECT_FALSE(fs::exists(t.folder.Path().parent_path() / "evil.GAM"));
}

TEST_F(BankDialogs, EscapeLeavesTheBankOpenAndTheCloseBoxClosesIt) {
    AddPlayer("Ann", "CurrentStake=100\r\n");
    t.game.Money().ChoosePlayer(CIniManager(Data("Ann.GAM")));
    t.game.Money().SeatPlayer();
    WhenShown<frmBank>([&](frmBank* d) {
        // Escape on the list leaves the bank open; close() ends it and Run reports no new game.
        QTest::keyClick(d->lstNames, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        d->close();
    });
    EXPECT_FALSE(frmBank::Run(t.game, guard, false, nullptr).NewGame);
}

TEST_F(BankDialogs, CalculatorShowsTheTripAndRefusesBadInput) {
    // US English formatting so the figures read "$1,005.00" and "0.01%".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    bool ran = false;
    WhenShown<frmStakeCalculator>([&](frmStakeCalculator* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "Trip Stake Calculator");
        EXPECT_EQ(d->lblRuin->text(), "0%");
        EXPECT_EQ(d->lblStake->text(), "$0");
        TypeInto(d->txtHours, "4");
        TypeInto(d->txtDays, "3");
        // The letter is refused, leaving 25.
        TypeInto(d->txtMaxBet, "25x");
        TypeInto(d->txtMaxBetPercentage, "40");
        TypeInto(d->txtExpectation, "1.675");  // two decimals at most
        EXPECT_EQ(d->txtExpectation->text(), "1.67");
        Click(d->cmdCalculate);
        EXPECT_EQ(d->lblStake->text(), "$1,005.00");
        EXPECT_EQ(d->lblRuin->text(), "less than 0.01%");
#ifdef DRAVIK_SCREENSHOT_DIR
        QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
        EXPECT_TRUE(d->grab().save(QStringLiteral(DRAVIK_SCREENSHOT_DIR "/stake-calculator.png")));
#endif

        // 25 hours is refused: an Attention box is logged, the hours field is cleared, and the
        // days and the earlier results stay.
        TypeInto(d->txtHours, "25");
        Click(d->cmdCalculate);
        EXPECT_EQ(t.log.Matching("box ").back(),
                  "box Attention|You can't play more than 24 Hours Per Day.");
        EXPECT_EQ(d->txtHours->text(), "");
        EXPECT_EQ(d->txtDays->text(), "3");
        EXPECT_EQ(d->lblStake->text(), "$1,005.00");

        // An overflow is reported and the figures shown before stay.
        TypeInto(d->txtHours, "24");
        // With 24 hours, 365 days, a 10000 maximum bet and 100%, the calculation overflows and one
        // error with the calculator's context is reported.
        TypeInto(d->txtDays, "365");
        TypeInto(d->txtMaxBet, "10000");
        TypeInto(d->txtMaxBetPercentage, "100");
        Click(d->cmdCalculate);
        ASSERT_EQ(t.presenter.Errors.size(), 1u);
        EXPECT_EQ(t.presenter.Errors[0].Context, "frmStakeCalculator.Calculate");
        EXPECT_EQ(d->lblStake->text(), "$1,005.00");
        EXPECT_EQ(d->lblRuin->text(), "less than 0.01%");
        Click(d->cmdClose);
    });
    frmStakeCalculator::Run(t.game, guard, nullptr);
    EXPECT_TRUE(ran);
}

// The table with its menus: a hand played by the current player shows in his statistics.
TEST_F(BankDialogs, HandsPlayedAtTheTableShowInTheBank) {
    // Fixed locale so the statistics text matches on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AddPlayer("Ann", "CurrentBalance=1000\r\nCurrentStake=100\r\n");
    t.game.Settings().MasterIni().SaveSetting("CurrentGambler", "CurrentGambler", "Ann");
    TableParts parts(t.game, guard);
    frmMain* window = &parts.Window();
    // Time comes from the test clock and the deal delay is zero, so the hand below completes
    // before its status is read.
    Ports quick;
    quick.Time = &t.clock;
    t.game.Connect(quick);
    window->Cards().SetDealMilliseconds(0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The menu actions are found by object name, and their texts are checked with their mnemonic
    // ampersands.
    QAction* bank = window->menuFile()->findChild<QAction*>("mnuBank");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->text(), "B&ank && Players");
    QAction* calculator = window->menuTools()->findChild<QAction*>("mnuStakeCalculator");
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->text(), "&Play Stake Calculator...");

    t.random.Stack(1, {"10", "7", "10", "6", "4"});  // 20 against 13, the dealer draws to 17
    // Choosing Ann in the bank starts her game.
    WhenShown<frmBank>([&](frmBank* d) { Click(d->cmdOk); });
    // OK in the bank seats Ann, and the table's gambler label shows her name.
    bank->trigger();
    EXPECT_EQ(window->findChild<ShadowLabel*>("lblGambler")->text(), "Ann");

    // The two clicks on the felt and the S key play the stacked hand; the status then reads Player
    // Wins.
    QTest::mouseClick(window->picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(232, 230));
    QTest::mouseClick(window->picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    QTest::keyClick(window->picFelt(), Qt::Key_S);
    EXPECT_EQ(window->findChild<ShadowLabel*>("lblCurrentStatus")->text().toStdString(),
              "Player Wins");

    // Reopening the bank shows the one hand just won in her statistics.
    WhenShown<frmBank>([&](frmBank* d) {
        EXPECT_EQ(Shown(d, "lblHands"), "1");
        EXPECT_EQ(Shown(d, "lblWins"), "1 (100.00%)");
        Click(d->cmdOk);
    });
    bank->trigger();
    EXPECT_TRUE(t.presenter.Errors.empty());
}

// The table the program puts together offers a player whose stake cannot make the minimum bet
// the player form, over the table window; cancelled, the stake stays as it was.
TEST_F(BankDialogs, AStakeBelowTheMinimumOpensThePlayerFormOverTheTable) {
    // A stake of 2 is below the table minimum.
    AddPlayer("Ann", "CurrentBalance=100\r\nCurrentStake=2\r\n");
    t.game.Settings().MasterIni().SaveSetting("CurrentGambler", "CurrentGambler", "Ann");
    TableParts parts(t.game, guard);
    frmMain* window = &parts.Window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    WhenShown<frmBank>([&](frmBank* d) { Click(d->cmdOk); });
    window->menuFile()->findChild<QAction*>("mnuBank")->trigger();
    ASSERT_EQ(t.game.Money().PlayerChips(), 2);

    // Cleared so that only the question raised by the B key is counted; answering Yes opens the
    // player form.
    t.presenter.Questions.clear();
    t.presenter.Answers = {true};
    bool shown = false;
    WhenShown<frmGambler>([&](frmGambler* form) {
        shown = true;
        EXPECT_EQ(form->parentWidget(), window);
        EXPECT_EQ(form->txtStake->text(), "2");
        EXPECT_FALSE(form->txtBalance->isEnabled()) << "the bank makes the minimum";
        Click(form->cmdCancel);
    });
    // B on the felt asks about the low stake, then shows the form as a child of the table window
    // with the balance field disabled.
    QTest::keyClick(window->picFelt(), Qt::Key_B);
    EXPECT_TRUE(shown);
    ASSERT_EQ(t.presenter.Questions.size(), 1u);
    EXPECT_EQ(t.presenter.Questions[0].rfind("Looks like your stake is less than the minimum", 0),
              0u)
        << t.presenter.Questions[0];
    // After Cancel, both the saved stake and the chips at the table stay at 2.
    EXPECT_EQ(CIniManager(Data("Ann.GAM")).GetSetting("Gambler", "CurrentStake"), "2");
    EXPECT_EQ(t.game.Money().PlayerChips(), 2);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

}  // namespace
}  // namespace dravik
