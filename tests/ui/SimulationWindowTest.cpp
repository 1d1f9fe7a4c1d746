/*
 * Drives the simulation window through its buttons and waits on its background runs, then checks
 * the status text, progress bar, figures and charts it ends with. The fixture sets six decks, a
 * quarter-shoe shuffle point, double after split and surrender choice 2 before each test builds a
 * window, so the window's controls start from those. Index plays are found and saved to the index
 * file in the data folder. Two tests put a pipe, a folder or an outward link at that name and
 * check that both finding and running are refused with a box. Other tests open the window from the
 * Tools menu and check the stake calculator's simulated ruin.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "Game.h"
#include "analysis/IndexFile.h"
#include "analysis/TableRules.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"
#include "support/SettingsInForce.h"
#include "ui/WidgetDriving.h"
#include "ui/analysis/frmSimulation.h"
#include "ui/bank/frmStakeCalculator.h"
#include "ui/table/frmMain.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {
namespace {

using widgets::Click;
using widgets::TypeInto;
using widgets::WhenShown;

namespace fs = std::filesystem;

// Saves a picture of the window only when a screenshot folder is compiled in; otherwise it does
// nothing, and the casts mark the parameters as used.
void SaveShot(QWidget* window, const char* name) {
#ifdef DRAVIK_SCREENSHOT_DIR
    QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
    EXPECT_TRUE(window->grab().save(QStringLiteral(DRAVIK_SCREENSHOT_DIR "/%1").arg(name)));
#else
    (void)window;
    (void)name;
#endif
}

class SimulationWindow : public ::testing::Test {
  protected:
    // Set in the constructor, so every window a test builds reads these settings.
    SimulationWindow() {
        SetOption(t.game, &GameOptionValues::NumDecks, 6);
        SetOption(t.game, &GameOptionValues::ShufflePointText, "1/4 Cards Remaining");
        SetRule(t.game, &HouseRuleValues::DoubleDownAfterSplit, 1);
        SetRule(t.game, &HouseRuleValues::Surrender, 2);
    }
    test::TestGame t;
    InputGuard guard;
};

TEST_F(SimulationWindow, RunsTheGameAtTheTableAndDrawsItsCharts) {
    frmSimulation window(t.game, guard);
    window.show();
    // The window starts from the settings in force: six decks, 1/4 shuffle point and surrender
    // ticked.
    EXPECT_EQ(window.cboDecks->currentText(), "6");
    EXPECT_EQ(window.cboShufflePoint->currentText(), "1/4 Cards Remaining");
    EXPECT_TRUE(window.chkSurrender->isChecked());
    EXPECT_FALSE(window.cmdCancel->isEnabled());
    window.spnRounds->setValue(400);        // thousand
    window.cboIndexes->setCurrentIndex(1);  // the published index plays
    Click(window.cmdRun);
    // While a run is going, Cancel is enabled and Run is disabled.
    EXPECT_TRUE(window.cmdCancel->isEnabled());
    EXPECT_FALSE(window.cmdRun->isEnabled());
    // Waits up to 120 seconds for the run to end. The short qWait after it lets the event loop
    // deliver the final updates before the labels are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Running(); }, 120'000));
    QTest::qWait(50);
    EXPECT_TRUE(window.lblStatus->text().startsWith("Done: "))
        << window.lblStatus->text().toStdString();
    EXPECT_EQ(window.prgProgress->value(), window.prgProgress->maximum());
    EXPECT_TRUE(window.lblFigures->text().contains("EV per initial bet:"));
    EXPECT_TRUE(window.lblFigures->text().contains("by the formula:"));
    // Three chart tabs, each saved as its own picture.
    ASSERT_EQ(window.tabCharts->count(), 3);
    EXPECT_TRUE(window.cmdRun->isEnabled());
    window.tabCharts->setCurrentIndex(0);
    SaveShot(&window, "simulation-ev-by-count.png");
    window.tabCharts->setCurrentIndex(1);
    SaveShot(&window, "simulation-count-frequency.png");
    window.tabCharts->setCurrentIndex(2);
    SaveShot(&window, "simulation-bankroll-paths.png");
}

TEST_F(SimulationWindow, CancelStopsARunMidwayAndShowsWhatWasPlayed) {
    frmSimulation window(t.game, guard);
    window.show();
    window.spnRounds->setValue(5'000'000);  // five billion rounds: far more than the test waits
    Click(window.cmdRun);
    // Waits for the first progress, so the Cancel lands during the run and not before it starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.prgProgress->value() > 0; }, 30'000));
    Click(window.cmdCancel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Running(); }, 30'000));
    QTest::qWait(50);
    EXPECT_TRUE(window.lblStatus->text().startsWith("Cancelled after "))
        << window.lblStatus->text().toStdString();
    // The bar stops short of its maximum, showing the run ended early.
    EXPECT_LT(window.prgProgress->value(), window.prgProgress->maximum());
    EXPECT_TRUE(window.cmdRun->isEnabled());
    EXPECT_FALSE(window.cmdCancel->isEnabled());
}

TEST_F(SimulationWindow, FindsTheIndexPlaysAndSavesThemForTheChecker) {
    frmSimulation window(t.game, guard);
    window.show();
    window.spnRounds->setValue(10);  // the fewest deals per play
    Click(window.cmdFindIndexes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Running(); }, 120'000));
    QTest::qWait(50);
    // The file is named by analysis::IndexFileName in the data folder, the same name the failure
    // tests spoil.
    const auto file = t.game.DataFolder() / analysis::IndexFileName;
    ASSERT_TRUE(std::filesystem::exists(file)) << window.lblStatus->text().toStdString();
    const auto plays = analysis::ReadIndexFile(file);
    // At least 15 plays must be read back from the saved file.
    EXPECT_GE(plays.size(), 15u);
    EXPECT_TRUE(
        window.lblStatus->text().endsWith("saved in Index Plays.DVI for the play checker."));
    EXPECT_TRUE(window.lblFigures->text().contains("16 vs 10"));
    SaveShot(&window, "simulation-index-plays.png");
}

// What stands at the index file's name and cannot be written or read: a pipe, a folder, a link
// that leads out of the Data folder.
struct UnusableIndexFile {
    // Shown by SCOPED_TRACE, so a failure names the case.
    const char* Name;
    // Builds the obstacle at the given path, which does not exist when it is called.
    std::function<void(const fs::path&)> Make;
};

std::vector<UnusableIndexFile> UnusableIndexFiles() {
    return {
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"link out of the folder",
         [](const fs::path& p) {
             // Two levels up lies outside the Data folder. The target holds a readable index
             // entry, so only refusing to follow the link keeps it from being used.
             const fs::path far = p.parent_path().parent_path() / "Far.DVI";
             std::ofstream(far) << "[Index Plays]\r\n16 vs 10=0\r\n";
             fs::create_symlink(far, p);
         }},
    };
}

// Finding the index plays is refused before it starts when their file cannot be saved, with a
// message that says why (not the report of a fault); the file stays as it is.
TEST_F(SimulationWindow, FindingIndexPlaysThatCannotBeSavedIsRefusedBeforeItStarts) {
    for (const UnusableIndexFile& c : UnusableIndexFiles()) {
        SCOPED_TRACE(c.Name);
        const fs::path file = t.game.DataFolder() / analysis::IndexFileName;
        // Clears whatever the previous case left, a folder included, so each case builds its
        // obstacle at an empty name.
        fs::remove_all(file);
        c.Make(file);
        // Clearing the log makes Matching below count only this case's boxes.
        t.log.Clear();
        frmSimulation window(t.game, guard);
        window.show();
        window.spnRounds->setValue(10);
        Click(window.cmdFindIndexes);
        EXPECT_FALSE(window.Running());
        EXPECT_TRUE(window.cmdFindIndexes->isEnabled());
        const auto boxes = t.log.Matching("box Attention|The index plays cannot be saved.");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("They are not looked for until they can be."), std::string::npos)
            << boxes[0];
        EXPECT_TRUE(t.presenter.Errors.empty());
        EXPECT_EQ(window.lblStatus->text(), "Not started: the index plays could not be saved.");
        // symlink_status does not follow links, so this holds for the link too: nothing at the
        // name became a regular file.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file)));
    }
}

// A save that still fails at the end (here a file-size limit, as a full disk) says so plainly
// and leaves the plays found on show.
TEST_F(SimulationWindow, AFailedSaveKeepsTheIndexPlaysFoundOnShow) {
    frmSimulation window(t.game, guard);
    window.show();
    window.spnRounds->setValue(10);
    {
        // A 16-byte limit, kept in this block so it is lifted before the checks, makes the final
        // save fail.
        test::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.Active());
        Click(window.cmdFindIndexes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Running(); }, 120'000));
        QTest::qWait(50);
    }
    EXPECT_TRUE(t.presenter.Errors.empty());
    const auto boxes = t.log.Matching("box Attention|The index plays found were not saved.");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("They stay on show here."), std::string::npos) << boxes[0];
    EXPECT_EQ(window.lblStatus->text(), "The index plays found were not saved.");
    EXPECT_TRUE(window.lblFigures->text().contains("16 vs 10"));
    // Nothing at all was left at the index file's name.
    EXPECT_FALSE(fs::exists(t.game.DataFolder() / analysis::IndexFileName));
}

// A simulation with index plays from a file that cannot be read does not run without them:
// the player is told the file could not be read.
TEST_F(SimulationWindow, RunRefusesIndexPlaysThatCannotBeRead) {
    for (const UnusableIndexFile& c : UnusableIndexFiles()) {
        SCOPED_TRACE(c.Name);
        const fs::path file = t.game.DataFolder() / analysis::IndexFileName;
        fs::remove_all(file);
        c.Make(file);
        t.log.Clear();
        frmSimulation window(t.game, guard);
        window.show();
        window.spnRounds->setValue(10);
        // Index 2 takes the plays from the index file, which each case spoils.
        window.cboIndexes->setCurrentIndex(2);
        Click(window.cmdRun);
        EXPECT_FALSE(window.Running());
        const auto boxes = t.log.Matching("box Attention|The index plays could not be read.");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("The simulation has not run"), std::string::npos) << boxes[0];
        EXPECT_TRUE(t.presenter.Errors.empty());
        EXPECT_EQ(window.lblStatus->text(), "Not run: the index plays could not be read.");
    }
}

TEST_F(SimulationWindow, OpensFromTheToolsMenu) {
    auto window = std::make_unique<frmMain>(t.game, guard);
    // Found by object name under the Tools menu; the & marks the menu's keyboard accelerator.
    QAction* entry = window->menuTools()->findChild<QAction*>(QStringLiteral("mnuSimulation"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "&Simulation...");
    bool shown = false;
    WhenShown<frmSimulation>([&](frmSimulation* d) {
        shown = true;
        Click(d->cmdClose);
    });
    // Triggering the entry shows the window, and the handler closes it.
    entry->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(SimulationWindow, StakeCalculatorAddsTheRuinOfTheOwnGameAndKeepsItsFigures) {
    frmStakeCalculator d(t.game, guard);
    d.show();
    TypeInto(d.txtHours, "4");
    TypeInto(d.txtDays, "3");
    TypeInto(d.txtMaxBet, "25");
    TypeInto(d.txtMaxBetPercentage, "40");
    TypeInto(d.txtExpectation, "1.67");
    Click(d.cmdCalculate);
    // The formula figure shows at once; the simulated figure arrives later and is awaited until it
    // ends in %.
    EXPECT_EQ(d.lblRuin->text(), "less than 0.01%");
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.lblSimulatedRuin->text().endsWith("%"); }, 120'000));
    // A stake of $1,005 at $25 flat bets is 40 bets: a 1,200-round trip at the house's edge
    // loses them now and then, but far from always.
    const double ruin = d.lblSimulatedRuin->text().chopped(1).toDouble();
    EXPECT_GT(ruin, 1.0);
    EXPECT_LT(ruin, 90.0);
    SaveShot(&d, "stake-calculator-simulated.png");
}

}  // namespace
}  // namespace dravik
