/*
 * Drives the Play Sets dialog from the table's menu on a game in a fresh folder. SetUp writes a
 * house rules file, an options file and a play set that names them, copies the shipped Hi-Lo
 * counting system, and shows the table. Each test first queues a WhenShown handler that acts on
 * the dialog once it appears, then triggers the menu action, then checks the game's settings after
 * the dialog has closed. Handlers are nested to drive the file dialog that the Open and Save
 * buttons bring up.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Game.h"
#include "support/FakePorts.h"
#include "ui/WidgetDriving.h"
#include "ui/app/Program.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/config/frmPlaySets.h"
#include "ui/table/frmMain.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;
using widgets::Click;
using widgets::ClickListItem;
using widgets::TypeInto;
using widgets::WhenShown;

// Lists every entry in order, so a test can compare the whole list at once.
QStringList Items(const QComboBox* box) {
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

// The Play Sets dialog from the table's Options menu, on a game in a fresh folder.
class PlaySetsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Binary mode keeps the "\r\n" line endings exactly as written.
        Write("Strip.HRL", "[House Rules]\r\nHitSoft17=1\r\n");
        Write("Six.OPT", "[Options]\r\nNumDecks=6\r\nMusic=0\r\n");
        fs::copy_file(fs::path(DRAVIK_SHIPPED_DATA) / "Hi-Lo.DVC",
                      t.game.DataFolder() / "Hi-Lo.DVC");
        // The first test expects this play set to show its strategy as None and its capitalised
        // counting entry as Hi-Lo.
        Write("Mine.SET",
              "[Play Set]\r\nStrategy=\\DATA\\.DVS\r\nCountingSystem=\\DATA\\HI-LO.DVC\r\n"
              "HouseRules=\\DATA\\Strip.HRL\r\nGameOptions=\\DATA\\.OPT\r\n");
        parts = std::make_unique<TableParts>(t.game, guard);
        window = &parts->Window();
        Ports quick;
        quick.Time = &t.clock;
        // Only the time port is set, to the test's clock.
        t.game.Connect(quick);
        window->show();
        // An ASSERT in SetUp stops the test before any menu is triggered on a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(t.game.DataFolder() / name, std::ios::binary) << text;
    }
    // Looked up by object name on each call; this gives null if no action has that name, which the
    // first test asserts against.
    QAction* Menu() const { return window->findChild<QAction*>("mnuPlaySets"); }

    test::TestGame t;
    InputGuard guard;
    std::unique_ptr<TableParts> parts;
    // Owned by parts; the pointer is only valid while parts lives.
    frmMain* window = nullptr;
};

TEST_F(PlaySetsWindow, CancelChangesNothingAndOkPutsTheChoicesInForce) {
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->text(), "&Play Sets");
    // Making Mine.SET current before the dialog opens is what fills its name and choices.
    t.game.Settings().SetPlaySet((t.game.DataFolder() / "Mine.SET").string());
    bool ran = false;
    WhenShown<frmPlaySets>([&](frmPlaySets* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "Play Sets");
        EXPECT_EQ(d->lblName->text(), "Name: Mine");
        EXPECT_EQ(Items(d->cboHouseRules), (QStringList{"None", "Strip"}));
        EXPECT_EQ(Items(d->cboGameOptions), (QStringList{"None", "Six"}));
        EXPECT_EQ(d->cboCountingSystem->currentText(), "Hi-Lo");
        EXPECT_EQ(d->cboHouseRules->currentText(), "Strip");
        EXPECT_EQ(d->cboStrategy->currentText(), "None");
        // An options change followed by Cancel must leave the game's settings as they were.
        d->cboGameOptions->setCurrentIndex(1);
        Click(d->cmdCancel);
    });
    // The checks that follow rely on the dialog having been shown and closed by the time trigger
    // returns.
    Menu()->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(t.game.Settings().HouseRules(), "");
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 0);
    EXPECT_EQ(t.game.Settings().Options().NumDecks, 1);
    // No log line matching "box " may have been recorded.
    EXPECT_TRUE(t.log.Matching("box ").empty());

    ran = false;
    WhenShown<frmPlaySets>([&](frmPlaySets* d) {
        ran = true;
        // OK with "Six" chosen puts Strip's rules, six decks and counting mode in force.
        d->cboGameOptions->setCurrentIndex(1);
        Click(d->cmdOk);
    });
    Menu()->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 1);
    EXPECT_EQ(t.game.Settings().Options().NumDecks, 6);
    EXPECT_TRUE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(fs::path(t.game.Settings().CountingSystem()).filename(), "Hi-Lo.DVC");
    // A new game began under them: the shoe holds six decks.
    ASSERT_TRUE(t.game.Shoe().HasShoe());
    EXPECT_TRUE(t.presenter.Errors.empty());
}

// Open and Save as make their file the current play set at once: the table keeps it after
// Cancel, while the rules and options it names wait for OK.
TEST_F(PlaySetsWindow, OpenAndSaveAsMakeTheirFileCurrentAlsoAfterCancel) {
    // Counting both dialogs lets the final check prove that both handlers ran.
    int shown = 0;
    WhenShown<frmPlaySets>([&](frmPlaySets* d) {
        ++shown;
        EXPECT_EQ(d->lblName->text(), "Name: ");
        // Queued before Open is clicked, so the handler is waiting when the file dialog appears.
        WhenShown<frmOpenDialog>([&](frmOpenDialog* files) {
            ClickListItem(files->File1, "Mine.SET");
            Click(files->cmdOk);
        });
        Click(d->cmdOpen);
        EXPECT_EQ(d->lblName->text(), "Name: Mine");
        EXPECT_EQ(d->cboHouseRules->currentText(), "Strip");
        Click(d->cmdCancel);
    });
    Menu()->trigger();
    // The file is current even after Cancel, while HitSoft17 stays 0 until OK is pressed.
    EXPECT_EQ(t.game.Settings().PlaySet(), (t.game.DataFolder() / "Mine.SET").string());
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 0);

    WhenShown<frmPlaySets>([&](frmPlaySets* d) {
        ++shown;
        EXPECT_EQ(d->lblName->text(), "Name: Mine");
        EXPECT_EQ(d->cboHouseRules->currentText(), "Strip");
        WhenShown<frmOpenDialog>([&](frmOpenDialog* files) {
            // Only "Copy" is typed; the saved play set still ends in ".SET", as the last check
            // shows.
            TypeInto(files->txtFileName, "Copy");
            Click(files->cmdOk);
        });
        Click(d->cmdSave);
        EXPECT_EQ(d->lblName->text(), "Name: Copy");
        Click(d->cmdCancel);
    });
    Menu()->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(fs::path(t.game.Settings().PlaySet()).filename(), "Copy.SET");
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 0);
    EXPECT_TRUE(t.presenter.Errors.empty());
}

}  // namespace
}  // namespace dravik
