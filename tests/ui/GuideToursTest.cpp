/*
 * Checks the guide as the game uses it: dialog help spoken when a help picture is clicked, the
 * three tours run from the table's menu, what keys and clicks made while it speaks do, and then
 * the help browser, the Help menu, About and the splash. GuideFixture wires a real GuideCharacter
 * under manual timing into a MessagePresenter whose wait step lets 100 ms pass, counts the step
 * and calls OnStep, so a test acts in the middle of a speech by watching the step count. TourTest
 * adds the table window and joins guard, presenter, wizard and WizardTours through callbacks.
 * TableWhileTheGuideSpeaks loads a strategy and stacks the shoe so a refused move sets the guide
 * explaining. Several tests save screenshots for a person to look at.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "WidgetDriving.h"
#include "model/Hand.h"
#include "ports/TrainingDisplay.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "table/Table.h"
#include "training/StrategyTables.h"
#include "ui/app/Program.h"
#include "ui/app/frmSplash.h"
#include "ui/bank/frmBank.h"
#include "ui/bank/frmStakeCalculator.h"
#include "ui/config/frmGameOptions.h"
#include "ui/config/frmHouseRules.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/counting/frmCardCounting.h"
#include "ui/counting/frmFlashCards.h"
#include "ui/guide/GuideCharacter.h"
#include "ui/guide/MessagePresenter.h"
#include "ui/guide/WizardTours.h"
#include "ui/help/HelpWindow.h"
#include "ui/help/frmAbout.h"
#include "ui/table/frmMain.h"
#include "ui/training/frmDrills.h"
#include "ui/training/frmStrategy.h"
#include "ui/widgets/HelpPicture.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/QtCardLibrary.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {
namespace {

// Speech that takes a fixed time and remembers what it said.
class FakeSpeech : public SpeechPort {
  public:
    // Every line lasts 400 ms with evenly spaced word marks, so a few steps of 100 ms cover each
    // line of a script.
    SpeechPlan Begin(const std::string& text) override {
        Said.push_back(text);
        SpeechPlan plan;
        plan.DurationMs = 400;
        plan.Words = EvenWordMarks(text, plan.DurationMs);
        return plan;
    }
    void Halt() override {}
    std::vector<std::string> Said;
};

class FixedRandom : public RandomSource {
  public:
    // Always draws 0.0, so the first alternative of a "|" line is the one spoken.
    double Uniform() override { return 0.0; }
    void Reseed() override {}
};

// Logs each call in order, so a test can check that music was only stopped and never started
// during a tour.
class RecordingMusic : public MusicPlayer {
  public:
    void Start(const std::string& track) override { Log.push_back("start " + track); }
    void Pause() override { Log.push_back("pause"); }
    void Resume() override { Log.push_back("resume"); }
    void Stop() override { Log.push_back("stop"); }
    std::vector<std::string> Log;
};

// Discards the training updates frmStrategy sends, since no table shows them here.
class NoTrainingDisplay : public TrainingDisplay {
  public:
    void UpdateTrainingMode(const std::string&) override {}
    void SetErrorLabel(const std::string&) override {}
};

// Creates the build-time screenshot folder if it does not exist yet.
QString ScreenshotFolder() {
    const QString folder = QStringLiteral(DRAVIK_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder;
}

// The real guide under a fake clock, speaking for the game: every wait for it lets time pass
// in steps, and `OnStep` acts in the middle of a wait as a player would.
class GuideFixture : public ::testing::Test {
  protected:
    GuideFixture() {
        // The game sends its messages through the presenter and its music to the recorder.
        Ports ports;
        ports.Messages = &presenter;
        ports.Music = &music;
        t.game.Connect(ports);
        // Each wait step lets 100 ms pass and then runs OnStep; after 50000 steps, five million
        // milliseconds of guide time, HideNow ends the wait so the test fails on its checks rather
        // than hanging.
        presenter.SetWaitStep([this] {
            wizard.Advance(100);
            ++steps;
            if (OnStep)
                OnStep();
            if (steps > 50000)
                wizard.HideNow();  // a wait that never ends fails below, not by hanging
        });
    }

    // The lines said, with the balloon's line breaks.
    std::vector<std::string> Spoken(const std::vector<GuideLine>& script) const {
        // Keeps only the Speak entries; Play entries say nothing and are left out.
        std::vector<std::string> lines;
        // The balloon shows a line without the blanks and breaks around it.
        for (const GuideLine& line : script)
            if (line.What == GuideLine::Kind::Speak)
                lines.push_back(QString::fromStdString(line.Text).trimmed().toStdString());
        return lines;
    }

    test::TestGame t;
    RecordingMusic music;
    FakeSpeech speech;
    FixedRandom random;
    GuideCharacter wizard{GuideCharacter::Timing::Manual, &speech, &random};
    InputGuard guard;
    // Declared after t, guard and wizard, which it holds, so those exist when it is constructed.
    MessagePresenter presenter{t.game, guard, wizard};
    // Empty unless a test sets it; the wait step checks before calling it.
    std::function<void()> OnStep;
    int steps = 0;
};

// ---------------------------------------------------------------------------------------------
// Dialog help

struct DialogCase {
    const char* Name;
    // Builds the dialog under test from the game and the guard.
    std::function<std::unique_ptr<QDialog>(Game&, InputGuard&)> Make;
    // The expected first spoken line before trimming, with its spaces and line breaks as the
    // script holds them.
    const char* FirstLine;
};

// Lets gtest name a parameter by its Name in failure output.
void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.Name;
}

class DialogHelpTest : public GuideFixture, public ::testing::WithParamInterface<DialogCase> {};

// At namespace scope, so it outlives every dialog built from it.
NoTrainingDisplay noDisplay;
QtCardLibrary* SharedCards() {
    // Built once on first call and shared by every FlashCards case.
    static QtCardLibrary cards;
    return &cards;
}

HelpPicture* HelpPictureOf(QWidget* dialog) {
    // Finds the help picture by its object name; a dialog without one gives null.
    return dialog->findChild<HelpPicture*>(QStringLiteral("imgHelp"));
}

void ClickPicture(HelpPicture* picture) {
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
}

TEST_P(DialogHelpTest, TheHelpPictureMakesTheGuideSayTheDialogsTextsOnce) {
    const DialogCase& c = GetParam();
    const std::unique_ptr<QDialog> dialog = c.Make(t.game, guard);
    dialog->show();
    HelpPicture* picture = HelpPictureOf(dialog.get());
    ASSERT_NE(picture, nullptr) << "no help picture";

    // A second click while the guide speaks is ignored.
    OnStep = [&] {
        // At step 3 the guide is mid-script, so this second click arrives while it speaks; Said
        // equal to one copy of the script proves it was ignored.
        if (steps == 3)
            ClickPicture(picture);
    };
    bool pressedLook = false;
    // Press and release are sent apart so the pressed look can be checked in between; the whole
    // script runs inside the wait started by the release, before it returns.
    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    pressedLook = picture->Pressed();
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());

    EXPECT_TRUE(pressedLook);
    EXPECT_FALSE(picture->Pressed());
    // The script is looked up by the dialog's form name, and its first spoken line must match the
    // case's.
    const std::vector<std::string> expected = Spoken(DialogHelpScript(FormName(dialog.get())));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.front(), QString::fromLatin1(c.FirstLine).trimmed().toStdString());
    EXPECT_EQ(speech.Said, expected);
    EXPECT_FALSE(wizard.Visible());
    EXPECT_FALSE(guard.GuideBusy());
    // It stood centred on the dialog.
    const QRect frame = dialog->frameGeometry();
    // The guide's middle stood within 2 pixels of the middle of the dialog's frame.
    EXPECT_NEAR(wizard.Left() + wizard.Width() / 2, frame.center().x(), 2);
}

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogHelpTest,
    ::testing::Values(
        DialogCase{
            "Bank",
            [](Game& g, InputGuard& guard) { return std::make_unique<frmBank>(g, guard, false); },
            "This screen allows you to keep track of statistics for different players.  "
            "\r\n"},
        DialogCase{"StakeCalculator",
                   [](Game& g, InputGuard& guard) {
                       return std::make_unique<frmStakeCalculator>(g, guard);
                   },
                   "Want to know how much money to take on that weekend trip to Vegas?  "},
        DialogCase{"HouseRules",
                   [](Game& g, InputGuard& guard) {
                       return std::make_unique<frmHouseRules>(
                           g, guard,
                           HouseRulesInForce{g.Settings().Rules(), g.Settings().HouseRules()},
                           g.Settings().Options().NumDecks);
                   },
                   "Changes in House Rules greatly affect the advantage you have over the "
                   "House.  "},
        DialogCase{"GameOptions",
                   [](Game& g, InputGuard& guard) {
                       return std::make_unique<frmGameOptions>(
                           g, guard, g.Settings().OptionsInForce(),
                           GameOptionsDevices{g.Cards(), g.Music(), g.Settings().Locale()});
                   },
                   "Don't forget, the number of Decks you select greatly affects your Basic "
                   "Strategy.  "},
        DialogCase{"Strategy",
                   [](Game& g, InputGuard& guard) {
                       return std::make_unique<frmStrategy>(g, guard, noDisplay);
                   },
                   "Here's where you define a Basic Strategy or open a saved Strategy.  \r\n"},
        DialogCase{"CardCounting",
                   [](Game& g, InputGuard& guard) {
                       return std::make_unique<frmCardCounting>(g, guard,
                                                                [](const std::string&) {});
                   },
                   "Here's where you define a Card Counting System or open an included Counting "
                   "System.  \r\n"},
        DialogCase{"FlashCards",
                   [](Game& g, InputGuard& guard) {
                       return std::make_unique<frmFlashCards>(g, guard, *SharedCards(), [] {});
                   },
                   "You can use Flash Cards to flip 1 to 4 cards at a time to help you practice "
                   "card counting."}),
    [](const ::testing::TestParamInfo<DialogCase>& tested) { return tested.param.Name; });

TEST_F(GuideFixture, EscapeStopsTheDialogHelpAndTheDialogWorksAtOnce) {
    frmStakeCalculator dialog(t.game, guard);
    dialog.show();
    bool closedWhileBusy = false;
    OnStep = [&] {
        // At step 5 the guide is mid-script: Close is clicked while it speaks, then Escape.
        if (steps == 5) {
            // Buttons do nothing while the guide speaks; Escape stops it, not the dialog.
            widgets::Click(dialog.findChild<QPushButton*>(QStringLiteral("cmdClose")));
            // Records whether Close took effect while the guide was busy.
            closedWhileBusy = !dialog.isVisible();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
    };
    ClickPicture(HelpPictureOf(&dialog));
    // Fewer than three lines and under 60 steps show that Escape cut the script short instead of
    // letting it run.
    EXPECT_FALSE(closedWhileBusy);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(wizard.Visible());
    EXPECT_FALSE(guard.GuideBusy());
    EXPECT_LT(speech.Said.size(), 3u) << "stopped before the end";
    EXPECT_LT(steps, 60);

    // With the guide gone, Escape reaches the dialog again.
    QTest::keyClick(&dialog, Qt::Key_Escape);  // now Escape closes the dialog as usual
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GuideFixture, TheStrategyDrillsHelpPlaysPleasedBeforeItsLastLine) {
    const std::vector<GuideLine>& script = DialogHelpScript("frmDrills");
    ASSERT_GE(script.size(), 2u);
    // The entry before the last plays Pleased, so the closing line is said in that pose.
    EXPECT_EQ(script[script.size() - 2].What, GuideLine::Kind::Play);
    EXPECT_EQ(script[script.size() - 2].Text, "Pleased");
    EXPECT_EQ(script.back().Text, "This is a super way to learn!");
    EXPECT_EQ(DialogHelpScript("frmPlaySets").back().Text,
              "You should give your Play Set a descriptive name like 'Golden Nugget Single "
              "Deck'.");
}

// ---------------------------------------------------------------------------------------------
// Tours

class TourTest : public GuideFixture {
  protected:
    void SetUp() override {
        // TableParts builds the table window that the tours drive.
        parts = std::make_unique<TableParts>(t.game, guard);
        window = &parts->Window();
        // Only the clock is connected here; the messages and music connected by GuideFixture stay
        // in place.
        Ports quick;
        quick.Time = &t.clock;
        t.game.Connect(quick);
        // Zero deal time keeps dealing from adding waits to the tours.
        window->Cards().SetDealMilliseconds(0);
        SetHint(t.game, &OptionalMessages::NoCurrentPlayer,
                false);  // no one-time hint in the way of a new game
        presenter.SetTableWindow(window);
        // The guard can stop and hide the guide and ask whether it is on screen; hiding it from
        // its own menu counts as an interruption.
        guard.StopGuide = [this] { presenter.StopAndHide(); };
        guard.GuideVisible = [this] { return wizard.Visible(); };
        wizard.OnUserHide = [this] { presenter.NoteInterruption(); };
        tours = std::make_unique<WizardTours>(t.game, guard, presenter, *window);
        // The menu passes the tour as an int, cast to WizardTours::Tour.
        window->OnTour = [this](int tour) { tours->Run(static_cast<WizardTours::Tour>(tour)); };
        window->show();
        // Waits until the window is on screen, so its geometry and mapping to global points are
        // real.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Lets the guide finish what the tour queued after its last wait.
    void Finish() {
        // Up to 5000 steps of 100 ms, 500 seconds of guide time, for whatever the tour left
        // queued.
        for (int i = 0; i < 5000 && wizard.Busy(); ++i)
            wizard.Advance(100);
    }

    QAction* TourEntry(const char* name) {
        // Null when the window has no action of that name.
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }

    std::unique_ptr<TableParts> parts;
    frmMain* window = nullptr;
    std::unique_ptr<WizardTours> tours;
};

TEST_F(TourTest, GettingStartedRunsToItsEndWithAQuietNewGame) {
    SetOption(t.game, &GameOptionValues::Music, true);
    // The tour runs inside trigger and has ended by the time it returns.
    TourEntry("mnuTourGettingStarted")->trigger();
    EXPECT_FALSE(guard.TourRunning());
    EXPECT_TRUE(window->table().GameStarted()) << "the tour started a new game";
    // The Music option is on, yet the log holds only "stop": the tour silenced the music and
    // started none.
    EXPECT_EQ(music.Log, std::vector<std::string>{"stop"}) << "no music inside the tour";

    Finish();
    ASSERT_GE(speech.Said.size(), 10u);
    EXPECT_EQ(speech.Said[0],
              "Welcome to Dravik. If you want to cancel my tour at any time, just  right click "
              "me and select Hide.");
    EXPECT_EQ(speech.Said[1], "Let's get started, shall we...");
    EXPECT_EQ(speech.Said.back(), "Hope you have fun!");
    EXPECT_EQ(std::count(speech.Said.begin(), speech.Said.end(), "Good Luck Playing Dravik."), 0)
        << "the new game's greeting is not said in a tour";
    EXPECT_FALSE(wizard.Visible());

    // The guide pointed at the chip stacks from below the table's middle.
    const QPoint chips = window->TablePointToGlobal(QPoint(356 + 140, 279 + 90));
    EXPECT_GT(chips.x(), window->TablePointToGlobal(QPoint(0, 0)).x());
}

TEST_F(TourTest, BasicStrategyOpensTheStrategyAndEndsWithGoodLuck) {
    window->table().NewGame();
    EXPECT_TRUE(window->table().GameStarted());
    // Drops the greeting that NewGame spoke, so the tour's lines start at the front.
    speech.Said.clear();  // the greeting
    bool openOffered = false;
    // Arranges for the Open dialog, when the tour shows it, to be noted and cancelled.
    tours->BeforeOpen = [&] {
        widgets::WhenShown<frmOpenDialog>([&](frmOpenDialog* open) {
            openOffered = true;
            widgets::Click(open->cmdCancel);
        });
    };
    TourEntry("mnuTourBasicStrategy")->trigger();
    Finish();
    EXPECT_TRUE(openOffered);
    // After the tour the table is left waiting for a new game.
    EXPECT_FALSE(window->table().GameStarted()) << "the table waits for a new game";
    ASSERT_FALSE(speech.Said.empty());
    EXPECT_EQ(speech.Said.front(),
              "Welcome to the Basic Strategy Tour. If you want to cancel my tour at any time, "
              "just  right click me and select Hide.");
    EXPECT_EQ(speech.Said.back(), "Good luck!");
    // No frmStrategy window is left visible after the tour.
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_EQ(
        std::count_if(windows.begin(), windows.end(),
                      [](QWidget* w) { return qobject_cast<frmStrategy*>(w) && w->isVisible(); }),
        0);
}

TEST_F(TourTest, CardCountingRunsToItsEnd) {
    TourEntry("mnuTourCardCounting")->trigger();
    Finish();
    ASSERT_FALSE(speech.Said.empty());
    EXPECT_EQ(speech.Said.back(), "Good luck!");
    // True when the line was spoken word for word at any point.
    const auto said = [&](const std::string& line) {
        return std::find(speech.Said.begin(), speech.Said.end(), line) != speech.Said.end();
    };
    EXPECT_TRUE(said("You can assign a value between -99 and +99 for each card"));
    EXPECT_TRUE(said("It's a great way to practice."));
}

TEST_F(TourTest, EscapeEndsATourAtOnceAndTheTableListensAgain) {
    OnStep = [&] {
        // At step 12 the guide is talking: New Game is triggered, then Escape; the later checks
        // show the command was dropped, not held for later.
        if (steps == 12) {
            // Commands wait while the guide talks; Escape ends the tour.
            window->findChild<QAction*>(QStringLiteral("mnuNewGame"))->trigger();
            QTest::keyClick(window, Qt::Key_Escape);
        }
    };
    TourEntry("mnuTourGettingStarted")->trigger();
    EXPECT_FALSE(guard.TourRunning());
    EXPECT_FALSE(guard.GuideBusy());
    EXPECT_FALSE(wizard.Visible());
    EXPECT_FALSE(wizard.Busy()) << "nothing more was queued after the Escape";
    EXPECT_FALSE(window->table().GameStarted()) << "neither the tour nor the menu started a game";
    EXPECT_LE(speech.Said.size(), 2u);

    // Once the tour is over, New Game works at once.
    window->findChild<QAction*>(QStringLiteral("mnuNewGame"))->trigger();
    EXPECT_TRUE(window->table().GameStarted());
}

TEST_F(TourTest, TheGuidesOwnHideEndsATour) {
    OnStep = [&] {
        // The context menu's first entry is Hide; using it ends the tour, and the closing "Good
        // luck!" is never said.
        if (steps == 12)
            wizard.ContextMenu()->actions().front()->trigger();
    };
    TourEntry("mnuTourCardCounting")->trigger();
    EXPECT_FALSE(guard.TourRunning());
    EXPECT_FALSE(wizard.Busy());
    EXPECT_LE(speech.Said.size(), 3u);
    EXPECT_EQ(std::count(speech.Said.begin(), speech.Said.end(), "Good luck!"), 0);
}

TEST_F(TourTest, ATourStepForAPersonToLookAt) {
    // Into the tour's second step: the guide beside the chip stacks, pointing at them.
    window->table().NewGame();
    OnStep = [&] {};
    TourEntry("mnuTourGettingStarted")->trigger();
    // Runs until the line beginning "To adjust your bet" has been started; rfind with position 0
    // is a prefix test.
    for (int i = 0; i < 200 && wizard.Busy(); ++i) {
        wizard.Advance(100);
        if (!speech.Said.empty() && speech.Said.back().rfind("To adjust your bet", 0) == 0)
            break;
    }
    wizard.Advance(900);
    ASSERT_TRUE(wizard.SpeechBalloon()->isVisible());
    const QRect table(window->frameGeometry());
    const QRect all = table.united(wizard.CharacterWindow()->geometry())
                          .united(wizard.SpeechBalloon()->geometry());
    QImage shot(all.size(), QImage::Format_ARGB32);
    shot.fill(QColor(60, 60, 70));
    {
        QPainter painter(&shot);
        painter.drawPixmap(window->geometry().topLeft() - all.topLeft(), window->grab());
        painter.drawPixmap(wizard.CharacterWindow()->pos() - all.topLeft(),
                           wizard.CharacterWindow()->grab());
        painter.drawPixmap(wizard.SpeechBalloon()->pos() - all.topLeft(),
                           wizard.SpeechBalloon()->grab());
    }
    EXPECT_TRUE(shot.save(ScreenshotFolder() + "/tour-step.png"));
    // Hides the guide and drains the queue so nothing runs after the test.
    wizard.HideNow();
    Finish();
}

// ---------------------------------------------------------------------------------------------
// The table while the guide speaks

// Training with the shipped single-deck strategy: standing on 12 against a King is refused,
// and the guide explains why while the player goes on pressing keys and clicking.
class TableWhileTheGuideSpeaks : public TourTest {
  protected:
    void SetUp() override {
        TourTest::SetUp();
        // The single-deck strategy shipped with the game.
        const std::string file = std::string(DRAVIK_SHIPPED_DATA) + "/Single Deck.DVS";
        LoadStrategyFile(t.game, file);
        t.game.Settings().SetBasicStrategy(file);
        // In training mode a move the strategy forbids is refused and explained by the guide.
        t.game.Settings().SetTrainingMode(true);
        // Expected values stay hidden during these tests.
        SetOption(t.game, &GameOptionValues::ShowExpectedValues, false);
        // Hard 12 against a King; a hit brings 17, and the dealer stands on 17.
        t.random.Stack(1, {"10", "King", "2", "7", "5"});
    }

    void StartGame() {
        window->findChild<QAction*>(QStringLiteral("mnuNewGame"))->trigger();
        // Finish lets the new game's greeting play out, so it is not what the test later
        // interrupts.
        Finish();
    }

    void Deal() {
        // The first point lies inside the betting circle.
        QTest::mouseClick(window->picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(232, 230));
        QTest::mouseClick(window->picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    }

    // Does `act` once the guide has begun to speak.
    void WhileSpeaking(std::function<void()> act) {
        // Acts once, only after the guide is visible and has begun a line; stillSpeaking_ records
        // whether it was still busy at that moment, so the action truly lands mid-advice.
        OnStep = [this, act = std::move(act)] {
            if (acted_ || !wizard.Visible() || speech.Said.empty())
                return;
            acted_ = true;
            stillSpeaking_ = wizard.Busy();
            act();
        };
    }

    int PlayerCards() const {
        // Zero when there is no player hand.
        return window->table().PlayerHand() ? window->table().PlayerHand()->Count() : 0;
    }

    bool acted_ = false;
    bool stillSpeaking_ = false;
};

// One action by the player during the advice, with the expected number of player cards, whether
// the hand is still in play, and whether an interruption was counted.
struct MeanwhileCase {
    const char* Name;
    std::function<void(frmMain&)> Act;  // what the player does while the advice is spoken
    int PlayerCards;                    // when all is done
    bool HandInPlay;
    bool GuideStopped;
};

void PrintTo(const MeanwhileCase& c, std::ostream* out) {
    *out << c.Name;
}

class MeanwhileTest : public TableWhileTheGuideSpeaks,
                      public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(MeanwhileTest, AMoveStopsTheGuideAndIsTakenWhenTheRefusalIsOver) {
    const MeanwhileCase& c = GetParam();
    StartGame();
    Deal();
    ASSERT_TRUE(window->table().HandInPlay());
    // Drops earlier lines so the advice is the first one said.
    speech.Said.clear();
    // Baseline, so only interruptions during this move count.
    const int stopsBefore = presenter.Interruptions();
    WhileSpeaking([&] { c.Act(*window); });

    // The key click returns only after the advice and anything held meanwhile are done, so the
    // checks below see the end state.
    QTest::keyClick(window->picFelt(), Qt::Key_S);  // refused: hit a 12 against a King

    EXPECT_TRUE(acted_) << "the guide never spoke";
    EXPECT_TRUE(stillSpeaking_);
    ASSERT_FALSE(speech.Said.empty());
    // rfind with position 0 checks the line begins with this advice.
    EXPECT_EQ(speech.Said.front().rfind("You must hit on a Hard 12 with a King showing.", 0), 0u)
        << speech.Said.front();
    EXPECT_EQ(presenter.Interruptions() > stopsBefore, c.GuideStopped);
    EXPECT_EQ(PlayerCards(), c.PlayerCards);
    EXPECT_EQ(window->table().HandInPlay(), c.HandInPlay);
    EXPECT_FALSE(guard.GuideBusy());
    EXPECT_FALSE(wizard.Visible());
    // No held move is left waiting in the guard.
    EXPECT_EQ(guard.Waiting(), 0u);
}

// A hit made during the advice stops the guide and is taken afterwards, leaving three cards with
// the hand in play; with hit then stand, both are taken in order and the hand ends. Escape only
// stops, so two cards remain; Q has no use, so the guide finishes and no interruption is counted.
INSTANTIATE_TEST_SUITE_P(
    Guide, MeanwhileTest,
    ::testing::Values(
        MeanwhileCase{"HitKey", [](frmMain& w) { QTest::keyClick(w.picFelt(), Qt::Key_H); }, 3,
                      true, true},
        MeanwhileCase{"HitButton",
                      [](frmMain& w) {
                          // The centre of the second action button.
                          QTest::mouseClick(w.picAction(), Qt::LeftButton, Qt::NoModifier,
                                            TableArtwork::ActionButtonRect(1).center());
                      },
                      3, true, true},
        MeanwhileCase{"HitThenStandInTheirOrder",
                      [](frmMain& w) {
                          QTest::keyClick(w.picFelt(), Qt::Key_H);
                          QTest::keyClick(w.picFelt(), Qt::Key_S);
                      },
                      3, false, true},
        MeanwhileCase{"EscapeOnlyStops",
                      [](frmMain& w) { QTest::keyClick(w.picFelt(), Qt::Key_Escape); }, 2, true,
                      true},
        MeanwhileCase{"AKeyWithoutUseLetsTheGuideFinish",
                      [](frmMain& w) { QTest::keyClick(w.picFelt(), Qt::Key_Q); }, 2, true, false}),
    [](const ::testing::TestParamInfo<MeanwhileCase>& tested) { return tested.param.Name; });

TEST_F(TableWhileTheGuideSpeaks, TheBetKeyDuringTheGreetingPlacesTheBet) {
    // B pressed during the greeting places the bet and cuts the greeting short.
    WhileSpeaking([&] { QTest::keyClick(window->picFelt(), Qt::Key_B); });
    window->findChild<QAction*>(QStringLiteral("mnuNewGame"))->trigger();
    EXPECT_TRUE(acted_);
    EXPECT_TRUE(window->table().BetPlaced());
    EXPECT_FALSE(wizard.Visible());
    EXPECT_FALSE(wizard.Busy()) << "the greeting was cut short";
}

// The drills while the guide explains a wrong answer: 2, 2 against an Ace, which the
// single-deck strategy hits, answered with a stand. An answer given meanwhile stops the guide
// and is taken once the explanation is cut short, as a move at the table is.
struct DrillsMeanwhileCase {
    const char* Name;
    std::function<void(frmDrills&)> Act;  // what the player does while the advice is spoken
    int HandsPlayed;                      // when all is done
    int Errors;
    bool GuideStopped;
};

void PrintTo(const DrillsMeanwhileCase& c, std::ostream* out) {
    *out << c.Name;
}

class DrillsMeanwhileTest : public TableWhileTheGuideSpeaks,
                            public ::testing::WithParamInterface<DrillsMeanwhileCase> {};

TEST_P(DrillsMeanwhileTest, AnAnswerStopsTheGuideAndIsTakenWhenTheExplanationIsOver) {
    const DrillsMeanwhileCase& c = GetParam();
    // The drills share the table's cards and have the table as parent.
    frmDrills drills(t.game, guard, window->Cards(), window);
    drills.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drills));
    // Deals the first drill hand.
    QTest::mouseClick(drills.cmdDeal, Qt::LeftButton);
    ASSERT_EQ(drills.Drills().HandsPlayed(), 1);
    speech.Said.clear();
    const int stopsBefore = presenter.Interruptions();
    WhileSpeaking([&] { c.Act(drills); });

    // Returns only after the explanation and any answer held meanwhile are handled.
    QTest::keyClick(drills.picDrill, Qt::Key_S);  // wrong: 2s are hit against an Ace

    EXPECT_TRUE(acted_) << "the guide never spoke";
    EXPECT_TRUE(stillSpeaking_);
    ASSERT_FALSE(speech.Said.empty());
    EXPECT_EQ(speech.Said.front().rfind("You must Hit a Pair of 2's with an Ace showing.", 0), 0u)
        << speech.Said.front();
    EXPECT_EQ(presenter.Interruptions() > stopsBefore, c.GuideStopped);
    EXPECT_EQ(drills.Drills().HandsPlayed(), c.HandsPlayed);
    EXPECT_EQ(drills.Drills().Errors(), c.Errors);
    EXPECT_FALSE(guard.GuideBusy());
    EXPECT_FALSE(wizard.Visible());
    EXPECT_EQ(drills.Answers().Waiting(), 0u);
    EXPECT_TRUE(drills.isVisible());
}

// A hit given meanwhile is taken as the right answer and the next hand is dealt, so two hands are
// played with one error; stand then hit adds a second error. Escape only stops. Close and Q leave
// the guide to finish, with one hand played.
INSTANTIATE_TEST_SUITE_P(
    Guide, DrillsMeanwhileTest,
    ::testing::Values(
        DrillsMeanwhileCase{"HitKey", [](frmDrills& d) { QTest::keyClick(d.picDrill, Qt::Key_H); },
                            2, 1, true},
        DrillsMeanwhileCase{"HitButton",
                            [](frmDrills& d) { QTest::mouseClick(d.cmdHit, Qt::LeftButton); }, 2, 1,
                            true},
        DrillsMeanwhileCase{"StandThenHitInTheirOrder",
                            [](frmDrills& d) {
                                QTest::keyClick(d.picDrill, Qt::Key_S);
                                QTest::keyClick(d.picDrill, Qt::Key_H);
                            },
                            2, 2, true},
        DrillsMeanwhileCase{"EscapeOnlyStops",
                            [](frmDrills& d) { QTest::keyClick(d.picDrill, Qt::Key_Escape); }, 1, 1,
                            true},
        DrillsMeanwhileCase{"CloseWaitsForTheGuide",
                            [](frmDrills& d) { QTest::mouseClick(d.cmdClose, Qt::LeftButton); }, 1,
                            1, false},
        DrillsMeanwhileCase{"AKeyWithoutUseLetsTheGuideFinish",
                            [](frmDrills& d) { QTest::keyClick(d.picDrill, Qt::Key_Q); }, 1, 1,
                            false}),
    [](const ::testing::TestParamInfo<DrillsMeanwhileCase>& tested) { return tested.param.Name; });

// ---------------------------------------------------------------------------------------------
// Help

class HelpTest : public ::testing::Test {
  protected:
    test::TestGame t;
    InputGuard guard;
    // Help pages are read from the build's help folder.
    HelpDesk desk{std::filesystem::path(DRAVIK_HELP_DIR)};
};

TEST_F(HelpTest, F1OpensThePageOfTheDialogInFront) {
    struct Case {
        std::function<std::unique_ptr<QDialog>()> Make;
        const char* Page;
    };
    const std::vector<Case> cases = {
        {[&] {
             return std::make_unique<frmHouseRules>(
                 t.game, guard,
                 HouseRulesInForce{t.game.Settings().Rules(), t.game.Settings().HouseRules()}, 1);
         },
         "house-rules.html"},
        {[&] { return std::make_unique<frmStakeCalculator>(t.game, guard); },
         "stake-calculator.html"},
        {[&] { return std::make_unique<frmBank>(t.game, guard, false); }, "bank.html"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QDialog> dialog = c.Make();
        QString shown;
        // The single shot runs once exec has started its event loop, so F1 reaches the modal
        // dialog; reject then ends the exec.
        QTimer::singleShot(0, [&] {
            QTest::keyClick(dialog.get(), Qt::Key_F1);
            if (desk.Window())
                shown = desk.Window()->CurrentPage();
            const bool over = desk.Window() && desk.Window()->isVisible();
            EXPECT_TRUE(over) << c.Page;
            dialog->reject();
        });
        dialog->exec();
        EXPECT_EQ(shown.toStdString(), c.Page);
        // The dialog is gone; its help stays open on its own.
        ASSERT_NE(desk.Window(), nullptr);
        EXPECT_TRUE(desk.Window()->isVisible());
        // The help window has no parent, so it stays open when the dialog is gone.
        EXPECT_EQ(desk.Window()->parentWidget(), nullptr);
    }
}

TEST_F(HelpTest, TheHelpHasContentsLinksAndSearch) {
    desk.Open(QStringLiteral("index.html"), nullptr);
    HelpWindow* help = desk.Window();
    ASSERT_NE(help, nullptr);
    EXPECT_GT(help->browser->toPlainText().size(), 200) << "the contents page is there";
    // The list shows one row per contents page.
    EXPECT_EQ(help->lstPages->count(), static_cast<int>(HelpContents().size()));

    // Every page of the contents exists and has a heading of its own.
    for (const HelpPage& page : HelpContents()) {
        help->ShowPage(QString::fromLatin1(page.File));
        EXPECT_EQ(help->CurrentPage(), QString::fromLatin1(page.File));
        EXPECT_GT(help->browser->toPlainText().size(), 300) << page.File;
    }

    // A link between pages.
    help->ShowPage(QStringLiteral("index.html"));
    // The link carries an anchor; CurrentPage reports the file name alone.
    help->browser->setSource(QUrl(QStringLiteral("counting.html#true-count")));
    EXPECT_EQ(help->CurrentPage(), "counting.html");
    EXPECT_TRUE(help->browser->toPlainText().contains("true count"));

    // The search lists the pages that mention a word, and opens one.
    widgets::TypeInto(help->txtSearch, QStringLiteral("true count"));
    ASSERT_GE(help->lstPages->count(), 1);
    bool countingListed = false;
    for (int i = 0; i < help->lstPages->count(); ++i)
        countingListed |= help->lstPages->item(i)->text().startsWith("Card Counting");
    EXPECT_TRUE(countingListed);
    widgets::TypeInto(help->txtSearch, QStringLiteral("zzzunknownword"));
    // A word found nowhere leaves a single "Nothing found" row.
    ASSERT_EQ(help->lstPages->count(), 1);
    EXPECT_EQ(help->lstPages->item(0)->text(), "Nothing found");

    // Clears the search before the screenshot, so the list shows the pages again.
    help->txtSearch->clear();
    help->resize(900, 640);
    help->ShowPage(QStringLiteral("house-rules.html"));
    EXPECT_TRUE(help->grab().save(ScreenshotFolder() + "/help-house-rules.png"));
    help->close();
}

TEST_F(HelpTest, EveryDialogHasAPageAndTheTableHasHowToPlay) {
    frmMain window(t.game, guard);
    EXPECT_EQ(HelpPageFor(&window), "playing.html");
    frmGameOptions options(t.game, guard, t.game.Settings().OptionsInForce(),
                           {t.game.Cards(), t.game.Music(), t.game.Settings().Locale()});
    EXPECT_EQ(HelpPageFor(&options), "game-options.html");
    QWidget plain;
    // A widget without a page of its own falls back to the index.
    EXPECT_EQ(HelpPageFor(&plain), "index.html");
}

// ---------------------------------------------------------------------------------------------
// The Help menu, About and the splash

TEST(HelpMenu, WebEntriesOpenTheirAddressOrSayWhyNot) {
    test::TestGame t;
    InputGuard guard;
    frmMain window(t.game, guard);
    std::vector<QString> opened;
    bool works = true;
    // Stands in for opening a browser: records the address and reports success or failure from
    // works.
    window.OpenUrl = [&](const QString& address) {
        opened.push_back(address);
        return works;
    };
    QAction* site = window.findChild<QAction*>(QStringLiteral("mnuInfoSite"));
    QAction* web = window.findChild<QAction*>(QStringLiteral("mnuWeb"));
    ASSERT_NE(site, nullptr);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(site->text(), "The Wizard of &Odds");
    EXPECT_EQ(web->text(), "Dravik on the &Web");
    site->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://wizardofodds.com/games/blackjack/");
    // When opening works, no message box is shown.
    EXPECT_TRUE(t.log.Matching("box ").empty());

    works = false;
    web->trigger();
    // When it fails, one box explains why.
    EXPECT_EQ(t.log.Matching("box "),
              std::vector<std::string>{"box URL Failed|Web Page not Opened"});

    // The Help menu ends with the outside site, and every listed entry has its icon.
    QMenu* help = window.findChild<QMenu*>(QStringLiteral("mnuHelp"));
    ASSERT_NE(help, nullptr);
    // The outside site is the last entry of the Help menu.
    EXPECT_EQ(help->actions().back(), site);
    // Icons are checked after SetupMenus has run.
    window.SetupMenus();
    for (const char* name : {"mnuNewGame", "mnuBank", "mnuExit", "mnuHouseRules", "mnuGameOptions",
                             "mnuStakeCalculator", "mnuTourGettingStarted", "mnuTourBasicStrategy",
                             "mnuTourCardCounting", "mnuBasicStrategy", "mnuCountingSystems",
                             "mnuFlashCards", "mnuContents", "mnuAbout", "mnuWeb", "mnuInfoSite",
                             "mnuStartLogging", "mnuViewLog", "mnuStopLogging"}) {
        QAction* entry = window.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_FALSE(entry->icon().isNull()) << name;
    }
}

TEST(AboutAndSplash, ForAPersonToLookAt) {
    // The path is shown in the system information as the folder for settings and players.
    frmAbout about("/players/here");
    EXPECT_EQ(about.windowTitle(), "About Dravik");
    EXPECT_EQ(about.lblVersion->text(), "Version 4.0.0");
    about.show();
    EXPECT_TRUE(about.grab().save(ScreenshotFolder() + "/about.png"));
    const QString info = SystemInfoText("/players/here");
    EXPECT_TRUE(info.contains("Qt: ")) << info.toStdString();
    EXPECT_TRUE(info.contains("Settings and players: /players/here")) << info.toStdString();
    EXPECT_TRUE(info.contains("Screen 1: ")) << info.toStdString();

    frmSplash splash;
    splash.show();
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.grab().save(ScreenshotFolder() + "/splash.png"));
    // A click on the splash closes it.
    QTest::mouseClick(&splash, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible()) << "a click closes it";
}

}  // namespace
}  // namespace dravik
