/*
 * Drives the House Rules, Game Options and file-chooser dialogs through their widgets, and checks
 * what each leaves in the game's settings and in the INI files on disk. Each test registers a
 * handler with WhenShown before it opens a dialog. The handler clicks and types while the dialog
 * is up and checks its labels. After the Run helpers have put the dialog's result in force, the
 * test checks the settings. Message boxes are answered the same way, through AnswerBox, which
 * records what each box said so the test can compare it after the click that raised it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "config/IniManager.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"
#include "support/SettingsInForce.h"
#include "ui/WidgetDriving.h"
#include "ui/config/frmGameOptions.h"
#include "ui/config/frmHouseRules.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {
namespace {

using widgets::Click;
using widgets::ClickListItem;
using widgets::TypeInto;
using widgets::WhenShown;

namespace fs = std::filesystem;

// Answers the next message box with `button`, keeping its text and icon.
struct SeenBox {
    // Text, icon and title of the last box answered; each answer overwrites them, so a test reads
    // them right after the click that should raise the box.
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Title;
    // Counts every box answered through this record. A test can then tell a click that raised no
    // box from one that did: after two refused OKs it reads 2.
    int Count = 0;
};
// Tests call this again before each click that should raise a box, choosing Yes or No where the
// box asks a question and Ok otherwise.
void AnswerBox(SeenBox& seen, QMessageBox::StandardButton button = QMessageBox::Ok) {
    WhenShown<QMessageBox>([&seen, button](QMessageBox* box) {
        seen.Text = box->text();
        seen.Icon = box->icon();
        seen.Title = box->windowTitle();
        ++seen.Count;
        // Clicking the button closes the box, so the click that raised it returns and the test
        // goes on with the recorded text.
        box->button(button)->click();
    });
}

// Collects the item texts in row order, so a whole file list can be compared with one QStringList;
// an empty list gives an empty QStringList.
QStringList Items(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Plays nothing. It records each track asked for and counts stops, so the music tests can see what
// the Game Options dialog started. Pause and Resume are ignored.
class RecordingMusic : public MusicPlayer {
  public:
    void Start(const std::string& track) override { Started.push_back(track); }
    void Pause() override {}
    void Resume() override {}
    void Stop() override { ++Stops; }

    // Tracks passed to Start, in call order; an empty string is what a start with randomized
    // tracks records.
    std::vector<std::string> Started;
    int Stops = 0;
};

class SettingsDialogs : public ::testing::Test {
  protected:
    // Hands the recording player to the game as its music port before each test, so every music
    // call the dialogs make lands in `music`.
    void SetUp() override {
        Ports ports;
        ports.Music = &music;
        t.game.Connect(ports);
    }

    fs::path Data(const std::string& name) const { return t.game.DataFolder() / name; }
    // Gives a CIniManager for the master settings file, for checking what OK or Save wrote there.
    CIniManager Master() const { return t.game.Settings().MasterIni(); }
    // Runs the House Rules dialog and puts what it hands back in force, as the table does.
    int RunHouseRules() {
        // The dialog edits this struct in place, and whatever it leaves there is put in force
        // below whatever the result. A Cancel therefore shows only through the values the dialog
        // restores, which the first test compares with those shown at opening.
        HouseRulesInForce rules{t.game.Settings().Rules(), t.game.Settings().HouseRules()};
        // The deck count in force reaches the dialog so its advantage label can name it, as in "(6
        // Decks)".
        const int result =
            frmHouseRules::Run(t.game, guard, rules, t.game.Settings().Options().NumDecks, nullptr);
        t.game.Settings().SetRules(rules.Rules);
        t.game.Settings().SetHouseRules(rules.File);
        return result;
    }
    // Runs the Game Options dialog and puts what it hands back in force, as the table does.
    int RunGameOptions() {
        // Same pattern as RunHouseRules: the dialog edits the options copy in place, using the
        // card surface, music player and locale, and the copy is put in force afterwards.
        GameOptionsInForce options = t.game.Settings().OptionsInForce();
        const int result = frmGameOptions::Run(
            t.game, guard, options, {t.game.Cards(), t.game.Music(), t.game.Settings().Locale()},
            nullptr);
        t.game.Settings().SetOptionsInForce(options);
        return result;
    }
    // Creates any missing folders first. It writes in binary mode so the \r\n line ends in the INI
    // texts reach the file unchanged.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Test game with fake ports. Its presenter collects reported errors, its log records drawing
    // and message boxes, and its folder holds Data and Sounds.
    test::TestGame t;
    // One guard serves every dialog a test opens.
    InputGuard guard;
    RecordingMusic music;
};

// ---------------------------------------------------------------------------------- House Rules

TEST_F(SettingsDialogs, HouseRulesClicksAreLiveAndCancelPutsThemBack) {
    // Proves the handler ran at all; without it, a dialog that never showed would leave every
    // check inside the lambda unrun and the test green.
    bool ran = false;
    HouseRuleValues shown;
    WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        ran = true;
        // Keeps the rules in force at opening, to compare with what is in force after Cancel.
        shown = d->InForce().Rules;
        EXPECT_EQ(d->windowTitle(), "House Rules");
        EXPECT_EQ(d->lblName->text(), "Name: Current");
        EXPECT_EQ(d->lblAdvantage->text(), "Advantage: 0.32% (1 Deck)");
        EXPECT_TRUE(d->chkRules[0]->isChecked());
        EXPECT_EQ(d->chkRules[7]->text(), "Player Loses Ties");

        // Each click changes InForce and the advantage label at once. Losing ties costs the player
        // a full point (0.32% becomes -0.68%), and the third double-down choice takes a further
        // 0.14 (-0.82%).
        Click(d->chkRules[7]);
        EXPECT_EQ(d->InForce().Rules.PlayerLosesTie, 1);
        EXPECT_EQ(d->lblAdvantage->text(), "Advantage: -0.68% (1 Deck)");
        Click(d->optDoubleDown->button(3));
        EXPECT_EQ(d->InForce().Rules.DoubleDown, 3);
        EXPECT_EQ(d->lblAdvantage->text(), "Advantage: -0.82% (1 Deck)");
        Click(d->OptSideBet->button(2));
        EXPECT_EQ(d->InForce().Rules.Sidebet, 1);  // the side bet waits for OK
        Click(d->cmdCancel);
    });
    // Cancel makes Run return Rejected.
    EXPECT_EQ(RunHouseRules(), QDialog::Rejected);
    EXPECT_TRUE(ran);
    // What the player cancelled is not played, and the next opening shows what is in force.
    EXPECT_EQ(t.game.Settings().Rules().PlayerLosesTie, shown.PlayerLosesTie);
    EXPECT_EQ(t.game.Settings().Rules().DoubleDown, shown.DoubleDown);
    EXPECT_NE(shown.DoubleDown, 3);
    // Neither the live clicks nor Cancel wrote anything: the master file still does not exist.
    EXPECT_FALSE(fs::exists(t.game.Settings().MasterIni().Path()));
}

TEST_F(SettingsDialogs, HouseRulesOkStoresTheRulesOnScreen) {
    // With six decks in force before opening, the label starts at -0.21% (6 Decks). The second
    // surrender choice and the dealer hitting soft 17 (chkRules[3]) bring it to -0.32%.
    SetOption(t.game, &GameOptionValues::NumDecks, 6);
    WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        EXPECT_EQ(d->lblAdvantage->text(), "Advantage: -0.21% (6 Decks)");
        Click(d->optSurrender->button(2));
        Click(d->OptSideBet->button(3));
        Click(d->chkRules[3]);
        EXPECT_EQ(d->lblAdvantage->text(), "Advantage: -0.32% (6 Decks)");
        Click(d->cmdOk);
    });
    EXPECT_EQ(RunHouseRules(), QDialog::Accepted);
    // OK puts the side bet in force and writes the rules to the master file's House Rules section,
    // with chkRules[3] stored as HitSoft17=1.
    EXPECT_EQ(t.game.Settings().Rules().Sidebet, 3);
    EXPECT_EQ(Master().GetSetting("House Rules", "Surrender"), "2");
    EXPECT_EQ(Master().GetSetting("House Rules", "SideBet"), "3");
    EXPECT_EQ(Master().GetSetting("House Rules", "HitSoft17"), "1");
}

// The exact edge is worked out in the background: wait for it without blocking the window.
QString SettledExactEdge(frmHouseRules* d) {
    // Polls every 25 ms, at most 1200 times (about 30 seconds), while the label still ends in
    // "...". qWait keeps the event loop running so the background result can reach the label. The
    // label is returned whatever it reads, so a timeout shows up as a mismatch on the "..." text.
    for (int i = 0; i < 1200 && d->lblExactEdge->text().endsWith("..."); ++i)
        QTest::qWait(25);
    return d->lblExactEdge->text();
}

TEST_F(SettingsDialogs, HouseRulesShowTheExactEdgeAsTheRulesChange) {
    SetOption(t.game, &GameOptionValues::NumDecks, 6);
    bool ran = false;
    WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        ran = true;
        // The widely published six-deck game: S17, double after split, resplits to four
        // hands, peek under aces and tens, no surrender.
        Click(d->optDealerPeeks->button(2));
        Click(d->OptNumSplits->button(3));
        // Dealer peeking under aces and tens (choice 2) and resplits to four hands (choice 3) give
        // -0.40%.
        EXPECT_EQ(SettledExactEdge(d), "Exact edge for these rules: -0.40%");
        Click(d->chkRules[3]);  // dealer hits soft 17
        // The figure follows the click without the dialog waiting for it.
        EXPECT_EQ(d->lblExactEdge->text(), "Exact edge for these rules: ...");
        // Hitting soft 17 costs the player 0.22 points here: -0.40% becomes -0.62%.
        const QString hits = SettledExactEdge(d);
        EXPECT_EQ(hits, "Exact edge for these rules: -0.62%");
        Click(d->chkRules[3]);  // back: the figure is known already
        EXPECT_EQ(d->lblExactEdge->text(), "Exact edge for these rules: -0.40%");
        Click(d->cmdCancel);
    });
    // The result is not checked here; only the exact-edge label matters.
    RunHouseRules();
    EXPECT_TRUE(ran);
}

TEST_F(SettingsDialogs, HouseRulesSaveAsAndOpenGoThroughTheFileDialog) {
    // Written before the dialog opens, so the file list already shows it.
    Write(Data("Strip.HRL"), "[House Rules]\r\nHitSoft17=1\r\nNumSplits=2\r\n");
    WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        Click(d->chkRules[6]);  // Six Cards Automatic Win
        // Set just before cmdSave, because Save opens the file dialog in Save mode and returns
        // only after the handler has clicked OK.
        WhenShown<frmOpenDialog>([&](frmOpenDialog* files) {
            EXPECT_EQ(files->windowTitle(), "Save House Rules");
            EXPECT_EQ(files->lblFileTypes->text(), "File Types: *.HRL");
            EXPECT_EQ(Items(files->File1), QStringList{"Strip.HRL"});
            // Typed without an extension; the file is written as Vegas.HRL.
            TypeInto(files->txtFileName, "Vegas");
            Click(files->cmdOk);
        });
        Click(d->cmdSave);
        EXPECT_EQ(d->lblName->text(), "Name: Vegas");
        EXPECT_EQ(CIniManager(Data("Vegas.HRL")).GetSetting("House Rules", "SixCardPlayerWin"),
                  "1");
        // The master file records the saved file relative to the data folder, with backslashes:
        // \DATA\Vegas.HRL.
        EXPECT_EQ(Master().GetSetting("Options", "HouseRules"), "\\DATA\\Vegas.HRL");

        WhenShown<frmOpenDialog>([&](frmOpenDialog* files) {
            EXPECT_EQ(files->windowTitle(), "Open House Rules");
            EXPECT_EQ(Items(files->File1), (QStringList{"Strip.HRL", "Vegas.HRL"}));
            // Clicking a list item copies its name into the text box, and OK opens that name.
            ClickListItem(files->File1, "Strip.HRL");
            EXPECT_EQ(files->txtFileName->text(), "Strip.HRL");
            Click(files->cmdOk);
        });
        Click(d->cmdOpen);
        // Opening loads the file into the controls. HitSoft17 becomes ticked, Six Cards Automatic
        // Win is cleared, two splits are chosen, and the label reads 0.12% (1 Deck).
        EXPECT_EQ(d->lblName->text(), "Name: Strip");
        EXPECT_TRUE(d->chkRules[3]->isChecked());
        EXPECT_FALSE(d->chkRules[6]->isChecked());
        EXPECT_EQ(d->OptNumSplits->checkedId(), 2);
        EXPECT_EQ(d->lblAdvantage->text(), "Advantage: 0.12% (1 Deck)");
        Click(d->cmdCancel);
    });
    // Cancel does not undo the Open: the opened file, its rules and the master file's pointer to
    // it all remain in force.
    RunHouseRules();
    EXPECT_EQ(t.game.Settings().HouseRules(), Data("Strip.HRL").string());
    EXPECT_EQ(t.game.Settings().Rules().HitSoft17, 1);
    EXPECT_EQ(Master().GetSetting("Options", "HouseRules"), "\\DATA\\Strip.HRL");
}

// On a full disk the named file is never written: the dialog and the table keep the file
// that was current, so that the next opening does not read a missing file as all defaults.
TEST_F(SettingsDialogs, AFailedSaveAsKeepsTheCurrentFileInBothDialogs) {
    Write(Data("Strip.HRL"), "[House Rules]\r\nHitSoft17=1\r\n");
    Write(Data("Slow.OPT"), "[Options]\r\nDealSpeed=Slow\r\n");
    t.game.Settings().SetHouseRules(Data("Strip.HRL").string());
    t.game.Settings().SetGameOptions(Data("Slow.OPT").string());
    // Types a name into the file dialog and clicks OK, then clicks Save while the file-size limit
    // is zero, so writing the new file fails. The limit lives only until the lambda ends. An
    // ASSERT here leaves only the lambda.
    auto saveOnAFullDisk = [&](QAbstractButton* save, const char* name) {
        WhenShown<frmOpenDialog>([&](frmOpenDialog* files) {
            TypeInto(files->txtFileName, name);
            Click(files->cmdOk);
        });
        const test::FileSizeLimit full(0);
        // Where no size limit can be set, the save would succeed and the checks below would test
        // nothing, so the case stops here.
        ASSERT_TRUE(full.Active());
        Click(save);
    };
    WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        saveOnAFullDisk(d->cmdSave, "Vegas");
        EXPECT_EQ(d->lblName->text(), "Name: Strip");
        Click(d->cmdCancel);
    });
    RunHouseRules();
    WhenShown<frmGameOptions>([&](frmGameOptions* d) {
        saveOnAFullDisk(d->cmdSave, "Fast");
        EXPECT_EQ(d->lblName->text(), "Name: Slow");
        Click(d->cmdCancel);
    });
    RunGameOptions();

    // Each failed save is reported exactly once, with the SaveValues method of its own dialog as
    // context.
    ASSERT_EQ(t.presenter.Errors.size(), 2u);
    EXPECT_EQ(t.presenter.Errors[0].Context, "frmHouseRules.SaveValues");
    EXPECT_EQ(t.presenter.Errors[1].Context, "frmGameOptions.SaveValues");
    EXPECT_FALSE(fs::exists(Data("Vegas.HRL")));
    EXPECT_FALSE(fs::exists(Data("Fast.OPT")));
    EXPECT_EQ(t.game.Settings().HouseRules(), Data("Strip.HRL").string());
    EXPECT_EQ(t.game.Settings().GameOptions(), Data("Slow.OPT").string());
    // The next opening shows the rules of the file still current.
    WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        // chkRules[3] is HitSoft17, which Strip.HRL sets.
        EXPECT_TRUE(d->chkRules[3]->isChecked());
        Click(d->cmdCancel);
    });
    RunHouseRules();
}

TEST_F(SettingsDialogs, CancelledOpenLeavesTheRulesInTheMasterFile) {
    Write(Data("Strip.HRL"), "[House Rules]\r\nHitSoft17=1\r\n");
    // The master file already points at Strip.HRL before the dialog opens.
    Write(t.game.Settings().MasterIni().Path(), "[Options]\r\nHouseRules=\\DATA\\Strip.HRL\r\n");
    t.game.Settings().SetHouseRules(Data("Strip.HRL").string());
    WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        EXPECT_EQ(d->lblName->text(), "Name: Strip");
        WhenShown<frmOpenDialog>([&](frmOpenDialog* files) { Click(files->cmdCancel); });
        Click(d->cmdOpen);
        // OK after a cancelled Open stores the rules on screen in the master file's own House
        // Rules section. The game's house rules file name becomes empty, while the master file
        // still names Strip.HRL and Strip.HRL itself is left as it was.
        Click(d->cmdOk);
    });
    RunHouseRules();
    EXPECT_TRUE(t.game.Settings().HouseRules().empty());
    EXPECT_EQ(Master().GetSetting("House Rules", "HitSoft17"), "1");
    EXPECT_EQ(Master().GetSetting("Options", "HouseRules"), "\\DATA\\Strip.HRL");
    EXPECT_EQ(CIniManager(Data("Strip.HRL")).GetSetting("House Rules", "HitSoft17"), "1");
}

// ------------------------------------------------------------------------------ The file dialog

std::string ChooseFile(test::TestGame& t, FileDialogMode mode,
                       std::function<void(frmOpenDialog*)> act) {
    // The handler must be set first: Choose shows the dialog and returns the chosen full path only
    // after the dialog has closed, or an empty string if it was closed without a choice.
    WhenShown<frmOpenDialog>(std::move(act));
    return frmOpenDialog::Choose(t.game.Messages(), nullptr,
                                 {mode, t.game.DataFolder().string(), "Open House Rules", "*.HRL"});
}

TEST_F(SettingsDialogs, OpenModeInsistsOnAFileOfTheList) {
    // Only Vegas.HRL is listed: the name starting with a dot and the .OPT file are left out.
    Write(Data("Vegas.HRL"), "[House Rules]\r\n");
    Write(Data(".Hidden.HRL"), "");
    Write(Data("Fast.OPT"), "");
    SeenBox box;
    const std::string chosen = ChooseFile(t, FileDialogMode::Open, [&](frmOpenDialog* d) {
        EXPECT_EQ(Items(d->File1), QStringList{"Vegas.HRL"});
        // The folder and drive controls are disabled, so the choice stays in the Data folder.
        EXPECT_FALSE(d->dirFolders->isEnabled());
        EXPECT_FALSE(d->drvDrive->isEnabled());
        EXPECT_EQ(d->dirFolders->currentItem()->text(), "Data");
        AnswerBox(box);
        Click(d->cmdOk);
        // OK with an empty name warns with the name quoted as '' and keeps the dialog open.
        EXPECT_EQ(box.Text, "The file '' does not exist.\nPlease select a file from the list.");
        EXPECT_EQ(box.Icon, QMessageBox::Warning);
        EXPECT_EQ(box.Title, "Attention");
        EXPECT_TRUE(d->isVisible());

        AnswerBox(box);
        // A path that leads back to the same file is still refused, and the refused name is
        // cleared from the box.
        TypeInto(d->txtFileName, "../Data/Vegas.HRL");
        Click(d->cmdOk);
        EXPECT_EQ(box.Count, 2);
        EXPECT_TRUE(d->txtFileName->text().isEmpty());

        // In Open mode the names match without regard to case, and the returned path keeps the
        // file's own case: Vegas.HRL.
        TypeInto(d->txtFileName, "VEGAS.hrl");
        Click(d->cmdOk);
    });
    EXPECT_EQ(chosen, Data("Vegas.HRL").string());

    // Closing the window instead of clicking OK returns an empty string.
    EXPECT_EQ(ChooseFile(t, FileDialogMode::Open, [](frmOpenDialog* d) { d->close(); }), "");
}

TEST_F(SettingsDialogs, SaveModeChecksTheTypedName) {
    SeenBox box;
    const std::string chosen = ChooseFile(t, FileDialogMode::Save, [&](frmOpenDialog* d) {
        AnswerBox(box);
        // A name with another extension is refused with a Warning, and the box is cleared.
        TypeInto(d->txtFileName, "Vegas.txt");
        Click(d->cmdOk);
        EXPECT_EQ(box.Text, "Please enter a valid File Name\nExample: 'MyFile' or 'MyFile.HRL'.");
        EXPECT_EQ(box.Icon, QMessageBox::Warning);
        EXPECT_TRUE(d->txtFileName->text().isEmpty());

        AnswerBox(box);
        // A colon is one of the characters a file name may not contain.
        TypeInto(d->txtFileName, "a:b");
        Click(d->cmdOk);
        EXPECT_TRUE(box.Text.startsWith("A Filename cannot contain any of the following"));

        AnswerBox(box);
        // An empty name gets an Information box, not a Warning.
        Click(d->cmdOk);
        EXPECT_EQ(box.Text, "Please enter a valid File Name.");
        EXPECT_EQ(box.Icon, QMessageBox::Information);
        EXPECT_TRUE(d->isVisible());

        // In Save mode the name is kept as typed, lower case included, unlike the Open match.
        TypeInto(d->txtFileName, "vegas.hrl");
        Click(d->cmdOk);
    });
    // Three boxes in all; the last OK raised none.
    EXPECT_EQ(box.Count, 3);
    EXPECT_EQ(chosen, Data("vegas.hrl").string());
}

TEST_F(SettingsDialogs, SavingOverAFileAsksFirst) {
    Write(Data("Strip.HRL"), "[House Rules]\r\nHitSoft17=1\r\n");
    SeenBox box;
    const std::string chosen = ChooseFile(t, FileDialogMode::Save, [&](frmOpenDialog* d) {
        AnswerBox(box, QMessageBox::No);
        // "strip" matches Strip.HRL without regard to case. The question names the file as it
        // exists, without its extension, and No keeps the dialog open.
        TypeInto(d->txtFileName, "strip");
        Click(d->cmdOk);
        EXPECT_EQ(box.Text, "Strip already exists.\nDo you want to replace it?");
        EXPECT_EQ(box.Title, "Attention");
        EXPECT_TRUE(d->isVisible());

        AnswerBox(box, QMessageBox::Yes);
        Click(d->cmdOk);
    });
    EXPECT_EQ(box.Count, 2);
    // Yes returns the existing file's path with its own case.
    EXPECT_EQ(chosen, Data("Strip.HRL").string());
}

TEST_F(SettingsDialogs, DeletingAsksFirstAndRefreshesTheList) {
    Write(Data("A.HRL"), "");
    Write(Data("B.HRL"), "");
    SeenBox box;
    ChooseFile(t, FileDialogMode::Open, [&](frmOpenDialog* d) {
        ClickListItem(d->File1, "A.HRL");
        AnswerBox(box, QMessageBox::No);
        // The Delete key on the list asks first. No leaves the file and the list as they were, but
        // still clears the text box.
        QTest::keyClick(d->File1, Qt::Key_Delete);
        EXPECT_EQ(box.Text, "Are you sure you want to delete A.HRL?");
        EXPECT_EQ(box.Icon, QMessageBox::Question);
        EXPECT_TRUE(fs::exists(Data("A.HRL")));
        EXPECT_TRUE(d->txtFileName->text().isEmpty());
        EXPECT_EQ(Items(d->File1), (QStringList{"A.HRL", "B.HRL"}));

        ClickListItem(d->File1, "A.HRL");
        AnswerBox(box, QMessageBox::Yes);
        // The pop-up menu action asks the same question; Yes deletes the file and the list is read
        // again.
        d->mnuDelete->trigger();  // the list's pop-up item "Delete"
        EXPECT_EQ(box.Count, 2);
        EXPECT_FALSE(fs::exists(Data("A.HRL")));
        EXPECT_EQ(Items(d->File1), QStringList{"B.HRL"});

        QTest::keyClick(d->File1, Qt::Key_Delete);  // nothing selected: nothing asked
        EXPECT_EQ(box.Count, 2);
        Click(d->cmdCancel);
    });
}

// --------------------------------------------------------------------------------- Game Options

TEST_F(SettingsDialogs, GameOptionsShowsTheOptionsAndChangesTheBackAtOnce) {
    // Before the dialog the table maximum is 10000; after a Cancel it reads 1000, the limit
    // applied on opening.
    EXPECT_EQ(t.game.Settings().Options().TableMax, 10000);
    WhenShown<frmGameOptions>([&](frmGameOptions* d) {
        EXPECT_EQ(d->windowTitle(), "Game Options");
        EXPECT_EQ(d->lblName->text(), "Name: Current");
        EXPECT_EQ(d->cboNumDecks->currentText(), "1");
        EXPECT_EQ(d->cboDealSpeed->currentText(), "Fast");
        EXPECT_EQ(d->cboShufflePoint->currentText(), "1/3 Cards Remaining");
        EXPECT_EQ(d->txtMin->text(), "5");
        EXPECT_EQ(d->txtMax->text(), "1000");
        EXPECT_EQ(d->txtBetIncrement->text(), "5");
        EXPECT_TRUE(d->optBack->button(6)->isChecked());
        EXPECT_EQ(d->optBack->button(4)->text(), "Mountain");
        // The fake card surface logs each drawing, and all six backs must be drawn into the
        // chooser when the dialog opens.
        for (int back = 1; back <= 6; ++back) {
            EXPECT_TRUE(t.log.Contains("drawback " + std::to_string(back) + " BackChooser " +
                                       std::to_string(back)));
        }
        // The Sounds folder holds no MIDI files here, so the track list is empty.
        EXPECT_EQ(d->cboMidi->count(), 0);

        // Choosing a back changes the card surface at once, before OK.
        Click(d->optBack->button(3));
        EXPECT_EQ(t.cards.CurrentBack, 3);
        // A point 30 pixels right of BackX(2) and 60 down on the picture falls on back 2, which
        // selects it and ticks its radio button.
        QTest::mouseClick(d->picBacks, Qt::LeftButton, Qt::NoModifier,
                          QPoint(frmGameOptions::BackX(2) + 30, 60));
        EXPECT_EQ(t.cards.CurrentBack, 2);
        EXPECT_TRUE(d->optBack->button(2)->isChecked());
        Click(d->cmdCancel);
    });
    EXPECT_EQ(RunGameOptions(), QDialog::Rejected);
    // The back chosen live stays in force after Cancel.
    EXPECT_EQ(t.game.Settings().Options().DeckBack, 2);
    EXPECT_EQ(t.game.Settings().Options().TableMax,
              1000);  // opening the dialog read it with its limit
    EXPECT_FALSE(fs::exists(t.game.Settings().MasterIni().Path()));
}

TEST_F(SettingsDialogs, GameOptionsOkValidatesTheBoxesInOrder) {
    SeenBox box;
    WhenShown<frmGameOptions>([&](frmGameOptions* d) {
        // The number boxes take digits and a leading sign only.
        d->txtMin->clear();
        // Of "-1a2.-" only "-12" is kept: the letter, the dot and the second minus are dropped.
        QTest::keyClicks(d->txtMin, "-1a2.-");
        EXPECT_EQ(d->txtMin->text(), "-12");
        EXPECT_EQ(d->txtMin->maxLength(), 4);

        // Minimum 10 above maximum 5 is checked first, and the focus goes to the maximum box.
        TypeInto(d->txtMin, "10");
        TypeInto(d->txtMax, "5");
        AnswerBox(box);
        Click(d->cmdOk);
        EXPECT_EQ(box.Text, "The Table Maximum can't be less than the Table Minimum.");
        EXPECT_EQ(box.Icon, QMessageBox::Information);
        EXPECT_EQ(d->focusWidget(), d->txtMax);

        // 2000 is over the $1000 limit; the box says so, and the text is changed to 1000.
        TypeInto(d->txtMax, "2000");
        AnswerBox(box);
        Click(d->cmdOk);
        EXPECT_EQ(box.Text,
                  "The Table Maximum can't be more than $1000.\nThis was changed to $1,000.");
        EXPECT_EQ(d->txtMax->text(), "1000");

        // 0 is outside $1 to $100, so the box is cleared and the dialog stays open.
        TypeInto(d->txtBetIncrement, "0");
        AnswerBox(box);
        Click(d->cmdOk);
        EXPECT_EQ(box.Text, "Bet Increments must be between $1 and $100");
        EXPECT_TRUE(d->txtBetIncrement->text().isEmpty());
        EXPECT_TRUE(d->isVisible());

        TypeInto(d->txtBetIncrement, "100");
        // Index 0 of the speed list is Slow, which brings the pauses 2000, 1000 and 200 checked
        // below.
        d->cboDealSpeed->setCurrentIndex(0);
        // A master file without the key shows the values in the advice.
        EXPECT_TRUE(d->chkShowExpectedValues->isChecked());
        Click(d->chkShowExpectedValues);
        // This OK raises no box: all three boxes were answered above.
        Click(d->cmdOk);
    });
    EXPECT_EQ(RunGameOptions(), QDialog::Accepted);
    EXPECT_EQ(box.Count, 3);
    const GameOptionValues& o = t.game.Settings().Options();
    EXPECT_EQ(o.TableMin, 10);
    EXPECT_EQ(o.TableMax, 1000);
    EXPECT_EQ(o.BetIncrement, 100);
    EXPECT_EQ(o.DealSpeed, "Slow");
    EXPECT_EQ(o.LongPause, 2000);
    EXPECT_EQ(o.MediumPause, 1000);
    EXPECT_EQ(o.DealPause, 200);
    EXPECT_EQ(Master().GetSetting("Options", "TableMax"), "1000");
    EXPECT_EQ(Master().GetSetting("Options", "DealSpeed"), "Slow");
    EXPECT_FALSE(o.ShowExpectedValues);
    EXPECT_EQ(Master().GetSetting("Options", "ShowExpectedValues"), "0");
}

TEST_F(SettingsDialogs, GameOptionsMusicSwitchActsAtOnce) {
    // Two MIDI files whose extensions differ in case are both listed, shown without extensions,
    // with blues first.
    Write(t.folder.Path() / "Sounds" / "Echoes.mid", "MThd");
    Write(t.folder.Path() / "Sounds" / "blues.MID", "MThd");
    // The master file names the track in upper case, yet "Echoes" is selected, so the match
    // ignores case.
    Write(t.game.Settings().MasterIni().Path(),
          "[Options]\r\nMusic=1\r\nRandomizeTracks=0\r\nMusicFile=\\SOUNDS\\ECHOES.MID\r\n");
    WhenShown<frmGameOptions>([&](frmGameOptions* d) {
        ASSERT_EQ(d->cboMidi->count(), 2);
        EXPECT_EQ(d->cboMidi->itemText(0), "blues");
        EXPECT_EQ(d->cboMidi->currentText(), "Echoes");
        EXPECT_TRUE(music.Started.empty());  // loading ticks the box without playing

        // Unticking music stops it once and disables the track list and the random-order box.
        Click(d->chkMusic);
        EXPECT_EQ(music.Stops, 1);
        EXPECT_FALSE(d->cboMidi->isEnabled());
        EXPECT_FALSE(d->chkRandomizeTracks->isEnabled());

        // Ticking it again starts the selected track by its full path, with the case it has on
        // disk.
        Click(d->chkMusic);
        ASSERT_EQ(music.Started.size(), 1u);
        EXPECT_EQ(music.Started[0], (t.folder.Path() / "Sounds" / "Echoes.mid").string());
        EXPECT_TRUE(d->cboMidi->isEnabled());

        // With blues selected and random order ticked, switching music off and on starts again
        // with an empty track name.
        d->cboMidi->setCurrentIndex(0);
        Click(d->chkRandomizeTracks);
        Click(d->chkMusic);
        Click(d->chkMusic);
        EXPECT_EQ(music.Started.back(), "");  // random order
        Click(d->cmdOk);
    });
    RunGameOptions();
    // The master file stores the track relative to the program folder, with the file's own case:
    // \Sounds\blues.MID.
    EXPECT_EQ(Master().GetSetting("Options", "MusicFile"), "\\Sounds\\blues.MID");
    EXPECT_EQ(Master().GetSetting("Options", "RandomizeTracks"), "1");
    EXPECT_EQ(t.game.Settings().Options().MusicFile,
              (t.folder.Path() / "Sounds" / "blues.MID").string());
    EXPECT_EQ(t.game.Settings().MusicTracks().size(), 2u);
}

TEST_F(SettingsDialogs, GameOptionsKeepsDeckCountsTheListDoesNotShow) {
    // A count of 5, which the list lacks, shows as 4.
    Write(t.game.Settings().MasterIni().Path(), "[Options]\r\nNumDecks=5\r\n");
    WhenShown<frmGameOptions>([&](frmGameOptions* d) {
        EXPECT_EQ(d->cboNumDecks->currentText(), "4");
        Click(d->cmdCancel);
    });
    RunGameOptions();

    // A count of 10 and an unknown speed leave both lists without a selection. OK then writes the
    // values from the master file back unchanged, rather than the empty selections.
    Write(t.game.Settings().MasterIni().Path(), "[Options]\r\nNumDecks=10\r\nDealSpeed=Warp\r\n");
    WhenShown<frmGameOptions>([&](frmGameOptions* d) {
        EXPECT_EQ(d->cboNumDecks->currentIndex(), -1);
        EXPECT_EQ(d->cboDealSpeed->currentIndex(), -1);
        Click(d->cmdOk);
    });
    RunGameOptions();
    EXPECT_EQ(Master().GetSetting("Options", "NumDecks"), "10");
    EXPECT_EQ(Master().GetSetting("Options", "DealSpeed"), "Warp");
}

TEST_F(SettingsDialogs, GameOptionsSaveAsAndVolumeBars) {
    // The music level set before opening shows on its bar as 50; the voice bar starts at 100.
    t.game.Settings().SetMusicLevel(50);
    WhenShown<frmGameOptions>([&](frmGameOptions* d) {
        EXPECT_EQ(d->hsbMusicVolume->value(), 50);
        EXPECT_EQ(d->hsbWizardVolume->value(), 100);
        // The arrow at the right end steps up by one; a click on the track pages down.
        QScrollBar* musicBar = d->hsbMusicVolume;
        // A click 4 pixels from the right end hits the step arrow: 50 becomes 51.
        QTest::mouseClick(musicBar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(musicBar->width() - 4, musicBar->height() / 2));
        EXPECT_EQ(d->InForce().MusicLevel, 51);
        QScrollBar* voice = d->hsbWizardVolume;
        // A click on the track near the left end of the voice bar pages down by 10: 100 becomes
        // 90.
        QTest::mouseClick(voice, Qt::LeftButton, Qt::NoModifier, QPoint(30, voice->height() / 2));
        EXPECT_EQ(d->InForce().VoiceVolume, 90);

        // Index 3 of the deck list is six decks, which the saved file records as NumDecks=6.
        d->cboNumDecks->setCurrentIndex(3);
        WhenShown<frmOpenDialog>([&](frmOpenDialog* files) {
            EXPECT_EQ(files->windowTitle(), "Save Game Options");
            EXPECT_EQ(files->lblFileTypes->text(), "File Types: *.OPT");
            TypeInto(files->txtFileName, "Six");
            Click(files->cmdOk);
        });
        Click(d->cmdSave);
        EXPECT_EQ(d->lblName->text(), "Name: Six");
        Click(d->cmdCancel);
    });
    RunGameOptions();
    EXPECT_EQ(t.game.Settings().MusicLevel(), 51);  // the bars hold after Cancel
    EXPECT_EQ(t.game.Settings().VoiceVolume(), 90);
    EXPECT_EQ(CIniManager(Data("Six.OPT")).GetSetting("Options", "NumDecks"), "6");
    // Save As writes Six.OPT and makes it the options file in force, yet after Cancel the master
    // file's GameOptions key reads empty.
    EXPECT_EQ(t.game.Settings().GameOptions(), Data("Six.OPT").string());
    EXPECT_EQ(Master().GetSetting("Options", "GameOptions"), "");
}

#ifdef DRAVIK_SCREENSHOT_DIR
// The three dialogs as drawn, for a person to look at.
TEST_F(SettingsDialogs, ScreenshotsOfTheDialogs) {
    Write(Data("Vegas.HRL"), "");
    Write(Data("Strip.HRL"), "");
    Write(t.folder.Path() / "Sounds" / "Echoes.mid", "MThd");
    // Creates the screenshot folder if needed; grab renders each window and save reports failure
    // through the EXPECT.
    QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
    auto save = [](QWidget* window, const char* name) {
        EXPECT_TRUE(window->grab().save(QStringLiteral(DRAVIK_SCREENSHOT_DIR "/") + name));
    };
    WhenShown<frmHouseRules>([&](frmHouseRules* d) {
        save(d, "house-rules.png");
        WhenShown<frmOpenDialog>([&](frmOpenDialog* files) {
            ClickListItem(files->File1, "Strip.HRL");
            save(files, "open-dialog.png");
            Click(files->cmdCancel);
        });
        Click(d->cmdOpen);
        Click(d->cmdCancel);
    });
    RunHouseRules();
    WhenShown<frmGameOptions>([&](frmGameOptions* d) {
        save(d, "game-options.png");
        Click(d->cmdCancel);
    });
    RunGameOptions();
}
#endif

}  // namespace
}  // namespace dravik
