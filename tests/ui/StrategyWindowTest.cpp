/*
 * Drives the table window's Basic Strategy dialog and the training it turns on, checking both what
 * is shown and what is stored. The fixture copies the shipped single-deck strategy into the game's
 * Data folder, builds the window from the test game, routes pauses to the test clock and sets
 * dealing to take no time. WithStrategyDialog registers its callback before it triggers the menu
 * action, so the callback runs on the dialog once it appears, and file dialogs inside it are
 * answered from chooser.Answers. Deal stacks the deck and clicks the felt to bet and deal. Each
 * test then reads presenter messages, log lines, the settings and the master file, and saves
 * screenshots along the way.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "Game.h"
#include "analysis/TableRules.h"
#include "config/IniManager.h"
#include "config/ScriptedChooser.h"
#include "config/StartUp.h"
#include "model/Hand.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "table/Table.h"
#include "training/StrategyTables.h"
#include "ui/WidgetDriving.h"
#include "ui/app/Program.h"
#include "ui/guide/frmMessage.h"
#include "ui/table/frmMain.h"
#include "ui/training/frmErrorLog.h"
#include "ui/training/frmStrategy.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {
namespace {

using widgets::Click;
using widgets::WhenShown;

namespace fs = std::filesystem;

// Returns the QAction whose object name matches, or null; callers call trigger on the result at
// once, so the name must be an existing action's.
QAction* Action(QWidget* window, const char* name) {
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

// The table window with the shipped single-deck strategy in its Data folder; messages and
// sounds are the test's, the file dialog answers from a script.
class StrategyWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Fixes the locale so that the captions and messages compared below come out in US
        // English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The copy must exist before the tests open it or record it as "\DATA\Single Deck.DVS", a
        // path relative to the Data folder.
        fs::copy_file(fs::path(DRAVIK_SHIPPED_DATA) / "Single Deck.DVS",
                      t.game.DataFolder() / "Single Deck.DVS");
        parts = std::make_unique<TableParts>(t.game, guard);
        window = &parts->Window();
        // Only the clock port is replaced, so pauses during play go to the test clock.
        Ports quick;
        quick.Time = &t.clock;
        t.game.Connect(quick);
        // With a zero deal time, cards are down by the time a click or key press returns.
        window->Cards().SetDealMilliseconds(0);
        window->show();
        // Stops the test here if the window never appears, since every later click needs it on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Reads the training-mode label, which shows the mode ("Basic", "OFF", "Error Logging") or,
    // while an error flashes, the right play.
    QString Caption() const {
        return window->findChild<ShadowLabel*>(QStringLiteral("lblTrainingMode"))->text();
    }
    ShadowLabel* CaptionLabel() const {
        return window->findChild<ShadowLabel*>(QStringLiteral("lblTrainingMode"));
    }

    // Opens the Basic Strategy dialog from the menu and runs `act` on it.
    void WithStrategyDialog(std::function<void(frmStrategy*)> act) {
        // Setting Chooser lets file dialogs take their answers from the test's script. The reject
        // step closes the dialog if act left it open, so control returns to the test after the
        // trigger.
        WhenShown<frmStrategy>([this, act](frmStrategy* dialog) {
            dialog->Chooser = &chooser;
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        Action(window, "mnuBasicStrategy")->trigger();
    }

    // A new game dealing `top` first (player, dealer up, player, hole), bet placed and dealt.
    void Deal(const std::vector<std::string>& top) {
        // Cards come off in the given order, so {"10", "King", "2", "7"} gives the player 10 and 2
        // (hard 12) against a King.
        t.random.Stack(t.game.Settings().Options().NumDecks, top);
        window->table().NewGame();
        // The first click, at the betting circle, places the bet; the second, on open felt, deals.
        QTest::mouseClick(window->picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(232, 230));
        QTest::mouseClick(window->picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
        ASSERT_TRUE(window->table().HandInPlay());
        // Clears the messages so that each test sees only those caused by its own plays.
        t.presenter.Messages.clear();
    }

    void Key(Qt::Key key) { QTest::keyClick(window->picFelt(), key); }

    // Creates the screenshot folder on every call, so a test can save its first picture without
    // any prior setup.
    static QString Shot(const char* name) {
        QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
        return QStringLiteral(DRAVIK_SCREENSHOT_DIR "/") + QString::fromLatin1(name);
    }

    test::TestGame t;
    test::ScriptedChooser chooser;
    InputGuard guard;
    // Declared after t and guard, so it is destroyed before the game and the guard it was built
    // from.
    std::unique_ptr<TableParts> parts;
    frmMain* window = nullptr;
};

TEST_F(StrategyWindow, OpenUsePlayWrongAndSeeTheAdvice) {
    WithStrategyDialog([&](frmStrategy* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Basic Strategy");
        EXPECT_EQ(dialog->lblName->text(), "Name: None");
        // The script answers the Open dialog's file request with the copied strategy file.
        chooser.Answers.push_back((t.game.DataFolder() / "Single Deck.DVS").string());
        Click(dialog->cmdOpen);
        EXPECT_EQ(dialog->lblName->text(), "Name: Single Deck");
        EXPECT_EQ(dialog->lblTableTitle->text(), "Hard Totals");
        EXPECT_EQ(dialog->lblRow[0]->text(), "17");
        EXPECT_EQ(dialog->lblChoice[45]->text(), "S");  // hard 13 against a 6
        EXPECT_TRUE(dialog->grab().save(Shot("strategy-hard.png")));
        Click(dialog->cmdPairs);
        EXPECT_EQ(dialog->lblTableTitle->text(), "Pairs");
        EXPECT_EQ(dialog->lblRow[3]->text(), "88");
        EXPECT_EQ(dialog->lblChoice[39]->text(), "Ph");  // 8s against a ten
        EXPECT_TRUE(dialog->grab().save(Shot("strategy-pairs.png")));
        Click(dialog->cmdSoftTotals);
        EXPECT_EQ(dialog->lblChoice[CellIndex(SoftRow(18), 10)]->text(), "S");
        EXPECT_TRUE(dialog->grab().save(Shot("strategy-soft.png")));
        // Use closes the dialog, turns training mode on and writes the strategy path to the master
        // file.
        Click(dialog->cmdUse);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(t.game.Settings().Master().TrainingMode);
    EXPECT_EQ(Caption(), "Basic");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "BasicStrategy"),
              "\\DATA\\Single Deck.DVS");

    Deal({"10", "King", "2", "7"});
    // Standing on hard 12 against a King is the wrong play here, so the strategy answers it with a
    // single advice message.
    Key(Qt::Key_S);
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    const std::string advice = t.presenter.Messages[0].Text;
    const std::string why =
        "You must hit on a Hard 12 with a King showing. The Dealer has a Strong card so "
        "hitting will increase your chance of winning the hand.";
    // The advice, then what the two plays are worth (shown by default).
    ASSERT_EQ(advice.substr(0, why.size()), why);
    const std::string values = advice.substr(why.size());
    // rfind with position 0 succeeds only at the start of the string, so this checks a prefix: the
    // line after the advice begins with a negative value for Hit.
    EXPECT_EQ(values.rfind("\r\nHit: -", 0), 0u) << values;
    EXPECT_NE(values.find("%  Stand: -"), std::string::npos) << values;
    EXPECT_TRUE(values.ends_with("% of your bet")) << values;
    EXPECT_TRUE(t.presenter.Messages[0].Gesture);
    // The wrong stand was not carried out: the hand is still in play.
    EXPECT_TRUE(window->table().HandInPlay());

    // The message as the player reads it when the guide character is off.
    frmMessage message(t.game, t.presenter, window);
    message.SetText(advice);
    message.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    EXPECT_TRUE(message.grab().save(Shot("strategy-advice.png")));
}

// What Stop Using leaves in the master file: training off. The next start puts no strategy in
// force, the dialog says so, and Use asks for one instead of recording the shipped file for
// tables that were never read from it; the wrong play at the table then stays unjudged.
TEST_F(StrategyWindow, WithoutTrainingUseAsksForAStrategyFirst) {
    // Writes the master file first; LoadRulesAndOptions on the next line then reads it, as a fresh
    // start would.
    t.game.Settings().MasterIni().SaveSetting("Options", "TrainingMode", "False");
    window->ShowLoadedSettings(LoadRulesAndOptions(t.game));
    const QString before = Caption();
    WithStrategyDialog([&](frmStrategy* dialog) {
        EXPECT_EQ(dialog->lblName->text(), "Name: None");
        Click(dialog->cmdUse);
        // The refused Use leaves the dialog open, so WithStrategyDialog rejects it afterwards.
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(t.presenter.Messages.size(), 1u);
        EXPECT_EQ(t.presenter.Messages[0].Text,
                  "You must Open a Basic Strategy or Save the current Strategy before you can "
                  "enter Training Mode.");
    });
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
    EXPECT_EQ(Caption(), before);
    // The refusal records nothing: BasicStrategy stays empty and TrainingMode stays "False".
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "BasicStrategy"), "");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "TrainingMode"), "False");
}

TEST_F(StrategyWindow, LoggingFlashesTheRightPlayAndKeepsTheLine) {
    // Start Logging without a strategy in use is refused.
    Action(window, "mnuStartLogging")->trigger();
    // The refusal is shown as one message box, which the test log records with the prefix "box ".
    EXPECT_EQ(t.log.Matching("box ").size(), 1u);
    EXPECT_FALSE(t.game.Settings().Options().LoggingMode);

    // Loads the strategy and sets the settings directly, without the dialog, so that logging may
    // start.
    LoadStrategyFile(t.game, (t.game.DataFolder() / "Single Deck.DVS").string());
    t.game.Settings().SetBasicStrategy((t.game.DataFolder() / "Single Deck.DVS").string());
    t.game.Settings().SetTrainingMode(true);
    Action(window, "mnuStartLogging")->trigger();
    EXPECT_TRUE(t.game.Settings().Options().LoggingMode);
    EXPECT_EQ(Caption(), "Error Logging");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "LoggingMode"), "TRUE");

    // The player holds 10 and 6 (hard 16) against a King, where standing is logged as an error.
    Deal({"10", "King", "6", "7"});
    Key(Qt::Key_S);
    // While logging, a wrong play produces no message: the caption flashes the right play in
    // colour 255 and bold, and the error sound plays.
    EXPECT_TRUE(t.presenter.Messages.empty());
    EXPECT_EQ(Caption(), "Hit");
    EXPECT_EQ(CaptionLabel()->Color(), 255);
    EXPECT_TRUE(CaptionLabel()->font().bold());
    EXPECT_TRUE(t.log.Contains("sound err.wav"));
    EXPECT_TRUE(window->grab().save(Shot("strategy-error-flash.png")));
    // Polls for up to three seconds until the flash ends and the caption shows the mode again.
    QTRY_COMPARE_WITH_TIMEOUT(Caption(), QStringLiteral("Error Logging"), 3000);
    EXPECT_EQ(CaptionLabel()->Color(), window->StatusColor());
    EXPECT_FALSE(CaptionLabel()->font().bold());

    // One logged error: the player's cards, the dealer's up card, what was played and what should
    // have been.
    const QString line =
        QStringLiteral("Player 10 6  vs Dealer's King     You Stood when you should have Hit.");
    // Registered before Ctrl+V opens the error log, so it runs once the log window appears.
    WhenShown<frmErrorLog>([&](frmErrorLog* log) {
        EXPECT_EQ(log->windowTitle(), "Dravik Error Log");
        EXPECT_EQ(log->txtLog->toPlainText(), line + "\n");
        EXPECT_TRUE(log->grab().save(Shot("error-log.png")));
        // Clear empties both the box on screen and the game's own log text, as the check after the
        // shortcut confirms.
        Click(log->cmdClear);
        EXPECT_EQ(log->txtLog->toPlainText(), "");
        Click(log->cmdOk);
    });
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t.game.Strategy().ErrorLogText(), "");

    Action(window, "mnuStopLogging")->trigger();
    EXPECT_EQ(Caption(), "Basic");
    EXPECT_EQ(t.game.Settings().MasterIni().GetSetting("Options", "LoggingMode"), "FALSE");
}

TEST_F(StrategyWindow, AnEditedCellRulesTheTableAtOnceEvenAfterCancel) {
    WithStrategyDialog([&](frmStrategy* dialog) {
        chooser.Answers.push_back((t.game.DataFolder() / "Single Deck.DVS").string());
        Click(dialog->cmdOpen);
        Click(dialog->cmdUse);
    });
    // Hard 12 against a ten, where the shipped file says hit.
    const int cell = CellIndex(HardRow(12), UpCardColumn(10));
    WithStrategyDialog([&](frmStrategy* dialog) {
        EXPECT_EQ(dialog->lblName->text(), "Name: Single Deck");
        ChoiceCell* twelve = dialog->lblChoice[static_cast<std::size_t>(cell)];
        EXPECT_EQ(twelve->text(), "H");
        // A right click steps the cell's choice backward, which turns H into S.
        QTest::mouseClick(twelve, Qt::RightButton);  // one step back: stand
        EXPECT_EQ(twelve->text(), "S");
        EXPECT_TRUE(dialog->grab().save(Shot("strategy-edited.png")));
        // Cancel does not undo the edit: the game's hard table already holds "S".
        Click(dialog->cmdCancel);
    });
    EXPECT_EQ(t.game.Strategy().HardTable()[static_cast<std::size_t>(cell)], "S");

    Deal({"10", "King", "2", "7"});
    // With the edited cell, hitting is now the wrong play and the advice says to stand.
    Key(Qt::Key_H);
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text.rfind(
                  "You must stand on a Hard 12 with a King showing. \r\nStand: -", 0),
              0u);

    // Reopened, the dialog shows the edited table, not the file.
    WithStrategyDialog([&](frmStrategy* dialog) {
        EXPECT_EQ(dialog->lblChoice[static_cast<std::size_t>(cell)]->text(), "S");
        // Don't Use turns training off, and the caption then reads "OFF".
        Click(dialog->cmdDontUse);
    });
    EXPECT_FALSE(t.game.Settings().Master().TrainingMode);
    EXPECT_EQ(Caption(), "OFF");
}

TEST_F(StrategyWindow, OnlyAPairCellTakesSurrenderOrElseSplit) {
    // Surrender and split rules are set first because the codes a cell can cycle through depend on
    // them.
    SetRule(t.game, &HouseRuleValues::Surrender, 2);
    SetRule(t.game, &HouseRuleValues::NumSplits, 3);
    SetRule(t.game, &HouseRuleValues::Insurance, 0);
    const auto at = [](int row, int column) {
        return static_cast<std::size_t>(CellIndex(row, column));
    };
    WithStrategyDialog([&](frmStrategy* dialog) {
        chooser.Answers.push_back((t.game.DataFolder() / "Single Deck.DVS").string());
        Click(dialog->cmdOpen);
        // Hard 16 against an ace steps back from "H" through the surrender codes to "Ds",
        // passing no "Rp".
        ChoiceCell* sixteen = dialog->lblChoice[at(HardRow(16), 10)];
        std::vector<QString> walked;
        // Four right clicks from "H" on hard 16 against an ace step back through "S", "Rs" and
        // "Rh" to "Ps", and never reach "Rp".
        for (int click = 0; click < 4; ++click) {
            QTest::mouseClick(sixteen, Qt::RightButton);
            walked.push_back(sixteen->text());
        }
        EXPECT_EQ(walked, (std::vector<QString>{"S", "Rs", "Rh", "Ps"}));
        Click(dialog->cmdPairs);
        ChoiceCell* eights = dialog->lblChoice[at(PairRow(8), 10)];
        EXPECT_EQ(eights->text(), "Ph");
        // Four left clicks step forward from "Ph" to "Rp", which only a pair cell accepts.
        for (int click = 0; click < 4; ++click)
            QTest::mouseClick(eights, Qt::LeftButton);
        EXPECT_EQ(eights->text(), "Rp");
        EXPECT_EQ(eights->toolTip(), "Surrender/Split");
        // The surrender-or-split cell is drawn with its own colour, which appears in the style
        // sheet.
        EXPECT_NE(eights->styleSheet().indexOf("#ffa080"), -1)
            << eights->styleSheet().toStdString();
        EXPECT_TRUE(dialog->grab().save(Shot("strategy-pair-surrender.png")));
        Click(dialog->cmdUse);
    });
    EXPECT_EQ(t.game.Strategy().PairTable()[at(PairRow(8), 10)], "Rp");
    EXPECT_EQ(t.game.Strategy().HardTable()[at(HardRow(16), 10)], "Ps");

    // At the table the 8s surrender; split once all the same, each 8 that pairs again is split.
    Deal({"8", "Ace", "8", "7", "8", "3", "8"});
    // Splitting where the table says "Rp" is judged wrong, and the advice names surrender.
    Key(Qt::Key_P);
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(t.presenter.Messages[0].Text.rfind(
                  "You must Surrender a Pair of 8's with an Ace showing.", 0),
              0u)
        << t.presenter.Messages[0].Text;
    // Shift+P splits without being judged, which gives two hands.
    QTest::keyClick(window->picFelt(), Qt::Key_P, Qt::ShiftModifier);  // split anyway
    ASSERT_EQ(window->table().PlayerHands()->Count(), 2);
    t.presenter.Messages.clear();
    // On the re-paired 8s, a hit is judged against the split half of "Rp".
    Key(Qt::Key_H);  // 8, 8 again: split, not hit
    ASSERT_EQ(t.presenter.Messages.size(), 1u);
    EXPECT_EQ(
        t.presenter.Messages[0].Text.rfind("You must Split a Pair of 8's with an Ace showing.", 0),
        0u)
        << t.presenter.Messages[0].Text;
    // Splitting again gives three hands, which three splits allow under NumSplits.
    Key(Qt::Key_P);
    EXPECT_EQ(window->table().PlayerHands()->Count(), 3);
}

TEST_F(StrategyWindow, AFileThatIsNoStrategyIsRefusedAndTheDialogStaysAsItWas) {
    const fs::path big = t.game.DataFolder() / "Big.DVS";
    fs::copy_file(t.game.DataFolder() / "Single Deck.DVS", big);
    // Padding to 3 MB puts the file over the 1 MB limit, so it is refused before any of it is
    // read.
    fs::resize_file(big, 3 * 1024 * 1024);
    WithStrategyDialog([&](frmStrategy* dialog) {
        chooser.Answers.push_back((t.game.DataFolder() / "Single Deck.DVS").string());
        Click(dialog->cmdOpen);
        Click(dialog->cmdPairs);
        // Keeps the pairs cell as loaded, to show that the refused file changes nothing on screen.
        const QString eights = dialog->lblChoice[39]->text();
        chooser.Answers.push_back(big.string());
        Click(dialog->cmdOpen);
        EXPECT_EQ(t.log.Matching("box "),
                  (std::vector<std::string>{
                      "box Attention|Big.DVS is not a Dravik data file: it is larger than 1 MB, "
                      "more than any data file holds.\r\nNothing was loaded from it."}));
        EXPECT_EQ(dialog->lblName->text(), "Name: Single Deck");
        // The refusal also leaves the dialog on the table it was showing.
        EXPECT_EQ(dialog->CurrentTable(), StrategyKind::Pairs);
        EXPECT_EQ(dialog->lblChoice[39]->text(), eights);
        EXPECT_EQ(t.game.Settings().BasicStrategy(),
                  (t.game.DataFolder() / "Single Deck.DVS").string());
    });
    // The game's pair table still holds the shipped value for 8s against a ten.
    EXPECT_EQ(t.game.Strategy().PairTable()[39], "Ph");
}

TEST_F(StrategyWindow, GenerateFillsTheTablesForTheLiveRulesWithoutFreezing) {
    // Six decks, dealer stands on soft 17 and peeks, double after split, splits to four hands,
    // no surrender.
    SetOption(t.game, &GameOptionValues::NumDecks, 6);
    SetRule(t.game, &HouseRuleValues::HitSoft17, 0);
    SetRule(t.game, &HouseRuleValues::DoubleDownAfterSplit, 1);
    SetRule(t.game, &HouseRuleValues::Surrender, 1);
    SetRule(t.game, &HouseRuleValues::NumSplits, 3);
    SetRule(t.game, &HouseRuleValues::DealerPeeks, 2);
    // UpCardColumn(1) is the ace column.
    const int hard11VsAce = CellIndex(HardRow(11), UpCardColumn(1));
    const int soft18VsTwo = CellIndex(SoftRow(18), UpCardColumn(2));
    const int eightsVsTen = CellIndex(PairRow(8), UpCardColumn(10));
    const int hard16VsTen = CellIndex(HardRow(16), UpCardColumn(10));
    // Generation runs in the background: the button is disabled and relabelled, the table buttons
    // still respond, and the loop then polls every 25 ms, up to 2400 times (60 s), until the
    // button is enabled again.
    const auto generate = [](frmStrategy* dialog) {
        Click(dialog->cmdGenerate);
        // The dialog stays live and says it is working.
        EXPECT_FALSE(dialog->cmdGenerate->isEnabled());
        EXPECT_EQ(dialog->cmdGenerate->text(), "Generating...");
        Click(dialog->cmdPairs);
        EXPECT_EQ(dialog->lblTableTitle->text(), "Pairs");
        Click(dialog->cmdHardTotals);
        for (int i = 0; i < 2400 && !dialog->cmdGenerate->isEnabled(); ++i)
            QTest::qWait(25);
        ASSERT_TRUE(dialog->cmdGenerate->isEnabled());
    };
    const auto cell = [](const StrategyCells& table, int index) {
        return table[static_cast<std::size_t>(index)];
    };
    WithStrategyDialog([&](frmStrategy* dialog) {
        generate(dialog);
        // The expected chart is computed from the live rules with six decks, the same input the
        // dialog's generation should use.
        const analysis::GameAnalysis expected =
            analysis::AnalyzeGame(analysis::RulesForTable(t.game.Settings().Rules(), 6));
        for (int index : {hard11VsAce, hard16VsTen, CellIndex(HardRow(12), UpCardColumn(4))}) {
            EXPECT_EQ(dialog->lblChoice[static_cast<std::size_t>(index)]->text().toStdString(),
                      expected.Strategy.Hard[static_cast<std::size_t>(index - 1)]);
        }
        // The published chart for this game: hit 11 against an ace, hit 16 against a ten
        // (no surrender), stand soft 18 against a 2, split eights against a ten.
        EXPECT_EQ(dialog->lblChoice[static_cast<std::size_t>(hard11VsAce)]->text(), "H");
        // Generation writes straight into the game's tables, without waiting for Use.
        EXPECT_EQ(cell(t.game.Strategy().HardTable(), hard16VsTen), "H");
        EXPECT_EQ(cell(t.game.Strategy().SoftTable(), soft18VsTwo), "S");
        EXPECT_EQ(cell(t.game.Strategy().PairTable(), eightsVsTen), "Ph");
        EXPECT_TRUE(dialog->grab().save(Shot("strategy-generated.png")));

        // With the dealer hitting soft 17 and late surrender, the same cells change.
        SetRule(t.game, &HouseRuleValues::HitSoft17, 1);
        SetRule(t.game, &HouseRuleValues::Surrender, 2);
        generate(dialog);
        EXPECT_EQ(dialog->lblChoice[static_cast<std::size_t>(hard11VsAce)]->text(), "Dh");
        EXPECT_EQ(cell(t.game.Strategy().HardTable(), hard16VsTen), "Rh");

        // Save as writes what was generated.
        const fs::path saved = t.game.DataFolder() / "Generated.DVS";
        chooser.Answers.push_back(saved.string());
        Click(dialog->cmdSave);
        EXPECT_EQ(dialog->lblName->text(), "Name: Generated");
        // The saved file keeps the hard table in a "Hard" section keyed by cell index, and the
        // value read back is the generated one.
        EXPECT_EQ(CIniManager(saved).GetSetting("Hard", std::to_string(hard11VsAce)), "Dh");
        Click(dialog->cmdCancel);
    });
}

}  // namespace
}  // namespace dravik
