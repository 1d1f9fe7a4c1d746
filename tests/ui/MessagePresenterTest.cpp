/*
 * Tests for a presenter that sends each message either to the guide character or to a modal
 * message window, stores the player's choice from optional hints, and reports errors. The fakes
 * write every call into one shared Log, so each expected list checks the order of the calls as
 * well as the calls themselves. The fixture's wait step records whether the input guard says the
 * guide is busy, then marks the fake's queued Hide as done, so each wait ends after one step.
 * ModalAnswerer polls for modal windows and answers them, which lets the presenter's blocking
 * calls return.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Game.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "ui/guide/GuideCharacter.h"
#include "ui/guide/MessagePresenter.h"
#include "ui/guide/frmMessage.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {
namespace {

using Log = std::vector<std::string>;

// A character that records what it is asked; its queue is "carried out" when the wait lets
// time pass.
class FakeCharacter : public GuideCharacterControl {
  public:
    explicit FakeCharacter(Log& log) : log_(log) {}

    // The attempt is logged before the throw, so a failed load still shows up in the log.
    void Load(const std::string& name) override {
        log_.push_back("Load " + name);
        if (FailLoad)
            throw DravikError(ErrorNumber::FileRead, "missing");
    }
    // These return the last values set, so the presenter can read back the place it chose.
    int Left() const override { return left_; }
    int Top() const override { return top_; }
    void SetLeft(int left) override {
        left_ = left;
        log_.push_back("Left " + std::to_string(left));
    }
    void SetTop(int top) override {
        top_ = top;
        log_.push_back("Top " + std::to_string(top));
    }
    // The fixed size of 120 by 101 is what LeftOfTable and TopOfTable use to work out the expected
    // place.
    int Width() const override { return 120; }
    int Height() const override { return 101; }
    // This turns true only in Show and false only in HideNow or Finish, so a wait that polls it
    // keeps going until the wait step calls Finish.
    bool Visible() const override { return visible_; }
    bool Busy() const override { return false; }
    void Show() override {
        log_.push_back("Show");
        visible_ = true;
    }
    // This only logs and leaves the character visible, like a Hide that is queued but not yet
    // carried out.
    void Hide() override { log_.push_back("Hide"); }
    void Play(const std::string& animation) override { log_.push_back("Play " + animation); }
    void Speak(const std::string& text) override { log_.push_back("Speak " + text); }
    void GestureAt(int x, int y) override {
        log_.push_back("GestureAt " + std::to_string(x) + "," + std::to_string(y));
    }
    void MoveTo(int x, int y) override {
        log_.push_back("MoveTo " + std::to_string(x) + "," + std::to_string(y));
    }
    void Stop() override { log_.push_back("Stop"); }
    // Unlike Hide, this clears visibility at once; ExitEndsTheWaitAtOnce depends on that.
    void HideNow() override {
        log_.push_back("HideNow");
        visible_ = false;
    }

    // The queued Hide has been carried out.
    void Finish() { visible_ = false; }

    bool FailLoad = false;

  private:
    Log& log_;
    int left_ = 0;
    int top_ = 0;
    bool visible_ = false;
};

// It writes to the same Log as the character, so a music pause or resume is checked in order among
// the character's calls.
class RecordingMusic : public MusicPlayer {
  public:
    explicit RecordingMusic(Log& log) : log_(log) {}
    void Start(const std::string&) override { log_.push_back("music start"); }
    void Pause() override { log_.push_back("music pause"); }
    void Resume() override { log_.push_back("music resume"); }
    void Stop() override { log_.push_back("music stop"); }

  private:
    Log& log_;
};

// Reports are recorded instead of shown.
class ReportingPresenter : public MessagePresenter {
  public:
    using MessagePresenter::MessagePresenter;
    // The second argument is ignored; tests only check the clipboard text, and most tests expect
    // no report at all.
    void ShowErrorReport(const std::string& clipboardText, const std::string&) override {
        Reports.push_back(clipboardText);
    }
    Log Reports;
};

// Answers every modal window that opens while it lives: records what it showed, ticks the
// message window's box when asked to, and clicks OK (or Yes).
class ModalAnswerer {
  public:
    // The timer only fires while an event loop runs, such as the one inside a modal window.
    // Answering happens on a tick 5 ms after the window opens, not at once.
    explicit ModalAnswerer(bool tick = false) : tick_(tick) {
        timer_.setInterval(5);
        // The lambda captures this, so the answerer must stay in place and outlive its timer; each
        // test keeps it on the stack.
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

    struct Window {
        QString Title;
        QString Text;
        bool BoxEnabled = false;
    };
    std::vector<Window> Seen;

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        // A tick that arrives while the clicks below are running finds answering_ already set, so
        // the same window is never answered twice.
        if (!modal || !modal->isVisible() || modal == answering_)
            return;
        answering_ = modal;
        if (auto* window = qobject_cast<frmMessage*>(modal)) {
            Seen.push_back({window->windowTitle(), window->lblMessage->text(),
                            window->chkDontShow->isEnabled()});
            // The click at x = 8 lands at the left edge of the check box, level with its middle,
            // which is where the tick mark sits.
            if (tick_ && window->chkDontShow->isEnabled())
                QTest::mouseClick(window->chkDontShow, Qt::LeftButton, {},
                                  QPoint(8, window->chkDontShow->height() / 2));
            QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Seen.push_back({box->windowTitle(), box->text(), false});
            // Yes is tried first and OK second, so yes/no questions are answered with Yes.
            QAbstractButton* button = box->button(QMessageBox::Yes);
            if (!button)
                button = box->button(QMessageBox::Ok);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // If the click left the window open, closing it lets the blocking call return.
        if (modal->isVisible())
            modal->close();  // never leave a test hanging
        answering_ = nullptr;
    }

    bool tick_;
    QTimer timer_;
    QWidget* answering_ = nullptr;
};

// Only Music is set; every other port keeps its default.
Ports WithMusic(MusicPlayer& music) {
    Ports ports;
    ports.Music = &music;
    return ports;
}

class MessagePresenterTest : public ::testing::Test {
  protected:
    MessagePresenterTest() {
        // A table placed at left 300, top 200 gives the expected spots below. For example, Left is
        // 300 − 120 = 180.
        table.setGeometry(300, 200, 640, 480);
        presenter.SetWaitStep([this] {
            log.push_back(std::string("wait busy=") + (guard.GuideBusy() ? "1" : "0"));
            wizard.Finish();
        });
    }

    std::string LeftOfTable() const {
        // The character stands just left of the table's outer frame.
        return "Left " + std::to_string(table.frameGeometry().left() - wizard.Width());
    }
    std::string TopOfTable() const {
        const QRect frame = table.frameGeometry();
        // This centres the character on the table's height. With top 200 and height 480: 200 + 240
        // − 50.5 = 389.5, and lround gives 390.
        return "Top " + std::to_string(static_cast<int>(std::lround(
                            frame.top() + frame.height() / 2.0 - wizard.Height() / 2.0)));
    }
    std::string GestureAtTable() const {
        const QPoint corner = table.frameGeometry().topLeft();
        // The gesture point sits at a fixed offset of (205, 233) from the frame's top-left corner.
        return "GestureAt " + std::to_string(corner.x() + 205) + "," +
               std::to_string(corner.y() + 233);
    }

    // Members are built in this order, and it matters. The log comes before the fakes that hold
    // it, the music comes before the game that takes it, and the presenter comes last because it
    // holds the game, guard, character and table.
    test::TempProgramFolder folder;
    Log log;
    RecordingMusic music{log};
    Game game{folder.Path(), WithMusic(music)};
    FakeCharacter wizard{log};
    QWidget table;
    InputGuard guard;
    ReportingPresenter presenter{game, guard, wizard, &table};
};

TEST_F(MessagePresenterTest, TheCharacterSpeaksTheMessage) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Animation;
        bool Gesture;
        bool Music;
        bool MusicPause;
        Log Expected;
    };
    const std::string left = LeftOfTable();
    const std::string top = TopOfTable();
    // The presenter passes the whole text, bars and spaces included, to Speak. Music is paused and
    // resumed only when both music options are on. Every named animation is followed by its
    // "Return" animation. A gesture comes between Show and Speak. Text made only of spaces, or
    // empty text, leads to no call at all.
    const std::vector<Case> cases = {
        {"greeting with the music paused",
         "Good Luck!|Have Fun!",
         "Greet",
         false,
         true,
         true,
         {"music pause", left, top, "Show", "Play Greet", "Speak Good Luck!|Have Fun!",
          "Play GreetReturn", "Hide", "wait busy=1", "music resume"}},
        {"advice pointing at the table",
         "You must Stand on a Hard 17.",
         "",
         true,
         true,
         false,
         {left, top, "Show", GestureAtTable(), "Speak You must Stand on a Hard 17.", "Hide",
          "wait busy=1"}},
        {"announcement without music",
         "  Blackjack!  ",
         "Announce",
         false,
         false,
         true,
         {left, top, "Show", "Play Announce", "Speak   Blackjack!  ", "Play AnnounceReturn", "Hide",
          "wait busy=1"}},
        {"only spaces", "   ", "Greet", true, true, true, {}},
        {"empty", "", "", false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log.clear();
        // The options are set again for every case, because only the log is cleared between cases.
        SetOption(game, &GameOptionValues::UseWizard, true);
        SetOption(game, &GameOptionValues::Music, c.Music);
        SetOption(game, &GameOptionValues::MusicPause, c.MusicPause);
        presenter.ShowMessage(c.Text, c.Animation, c.Gesture);
        EXPECT_EQ(log, c.Expected);
        // The guard is busy during the wait ("wait busy=1") and free again once ShowMessage
        // returns.
        EXPECT_FALSE(guard.GuideBusy());
        EXPECT_TRUE(presenter.Reports.empty());
    }
}

TEST_F(MessagePresenterTest, NothingIsSaidWhileATourRuns) {
    // With a tour running, neither the character nor a window is used, whatever the UseWizard
    // setting.
    guard.SetTourRunning(true);
    for (bool useWizard : {true, false}) {
        SCOPED_TRACE(useWizard);
        SetOption(game, &GameOptionValues::UseWizard, useWizard);
        ModalAnswerer answerer;
        presenter.ShowMessage("Hello", "Greet", true);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(answerer.Seen.empty());
    }
}

TEST_F(MessagePresenterTest, WithoutTheCharacterTheWindowShowsTheFirstAlternative) {
    struct Case {
        std::string Text;
        QString Shown;
    };
    SetOption(game, &GameOptionValues::UseWizard, false);
    // The window shows only the text before the first bar, so "|Second." shows an empty string.
    // The text "Bank && Players" reaches the label as "Bank & Players".
    for (const Case& c :
         {Case{"First.|Second.|Third.", "First."}, Case{"|Second.", ""},
          Case{"Bank && Players", "Bank & Players"}, Case{"Place your bet.", "Place your bet."}}) {
        SCOPED_TRACE(c.Text);
        ModalAnswerer answerer;
        presenter.ShowMessage(c.Text, "Greet", true);
        ASSERT_EQ(answerer.Seen.size(), 1u);
        EXPECT_EQ(answerer.Seen[0].Title, "Dravik");
        EXPECT_EQ(answerer.Seen[0].Text, c.Shown);
        EXPECT_FALSE(answerer.Seen[0].BoxEnabled) << "a game message can never be switched off";
    }
    ModalAnswerer answerer;
    // Text made only of spaces opens no window and makes no call to the character.
    presenter.ShowMessage("    ", "", false);
    EXPECT_TRUE(answerer.Seen.empty());
    EXPECT_TRUE(log.empty()) << "the character is left alone";
}

TEST_F(MessagePresenterTest, OptionalMessagesStoreThePlayersChoice) {
    struct Hint {
        int Id;
        const char* Key;
        bool OptionalMessages::*Flag;
    };
    // Ids 1 to 5 each map to one hint flag and one key in the "Messages" section of the ini file.
    const Hint hints[] = {{1, "Tours", &OptionalMessages::Tours},
                          {2, "Colors", &OptionalMessages::Colors},
                          {3, "Resolution", &OptionalMessages::Resolution},
                          {4, "NoSoundCard", &OptionalMessages::NoSoundCard},
                          {5, "NoCurrentPlayer", &OptionalMessages::NoCurrentPlayer}};
    for (const Hint& hint : hints) {
        for (bool tick : {true, false}) {
            SCOPED_TRACE(std::string(hint.Key) + (tick ? " ticked" : " clear"));
            // Ticking "don't show" stores false, so the flag starts at the value the window is
            // expected to replace.
            SetHint(game, hint.Flag, tick);  // the opposite of what the window will store
            ModalAnswerer answerer(tick);
            presenter.ShowOptionalMessage("A hint.", hint.Id);
            ASSERT_EQ(answerer.Seen.size(), 1u);
            EXPECT_TRUE(answerer.Seen[0].BoxEnabled);
            EXPECT_EQ(game.Settings().Hints().*hint.Flag, !tick);
            // The file is read back from disk, which shows the choice was written and not only
            // kept in memory.
            EXPECT_EQ(
                CIniManager(game.Settings().MasterIni().Path()).GetSetting("Messages", hint.Key),
                tick ? "False" : "True");
        }
    }
    EXPECT_TRUE(presenter.Reports.empty());
}

TEST_F(MessagePresenterTest, AnOptionalMessageOfNoKnownNumberStoresNothing) {
    // Ids 0 and 6 lie on each side of the known range 1 to 5. The window still appears, but no ini
    // file is ever created.
    for (int id : {0, 6}) {
        ModalAnswerer answerer(true);
        presenter.ShowOptionalMessage("A hint.", id);
        ASSERT_EQ(answerer.Seen.size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(game.Settings().MasterIni().Path()));
}

TEST_F(MessagePresenterTest, AChoiceThatCannotBeStoredIsReportedAndTheWindowCloses) {
    // The ini path is pointed at the data folder, so writing the file fails.
    game.Settings().MasterIni().Init(game.DataFolder());  // a folder cannot be replaced by a file
    ModalAnswerer answerer(true);
    presenter.ShowOptionalMessage("A hint.", 5);
    ASSERT_EQ(answerer.Seen.size(), 1u);
    ASSERT_EQ(presenter.Reports.size(), 1u);
    // The report must name the handler where storing the choice failed.
    EXPECT_NE(presenter.Reports[0].find("Module frmMessage.cmdOK_Click."), std::string::npos);
}

TEST_F(MessagePresenterTest, ExitEndsTheWaitAtOnce) {
    guard.SetExitRequested(true);
    SetOption(game, &GameOptionValues::Music, false);
    // With exit requested, the wait ends by hiding the character at once. HideNow is the last call
    // logged.
    presenter.ShowMessage("Goodbye", "", false);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "HideNow");
    EXPECT_FALSE(wizard.Visible());
    EXPECT_FALSE(guard.GuideBusy());
}

TEST_F(MessagePresenterTest, LoadingTheCharacterStandsItBesideTheTable) {
    // A good load names "Wizard" and then stands the character beside the table.
    EXPECT_TRUE(presenter.LoadWizard());
    EXPECT_EQ(log, (Log{"Load Wizard", LeftOfTable(), TopOfTable()}));

    wizard.FailLoad = true;
    bool splashClosed = false;
    // A failed load must close the splash before it shows the "Attention" window, and it returns
    // false.
    presenter.SetSplashCloser([&] { splashClosed = true; });
    ModalAnswerer answerer;
    EXPECT_FALSE(presenter.LoadWizard());
    EXPECT_TRUE(splashClosed);
    ASSERT_EQ(answerer.Seen.size(), 1u);
    EXPECT_EQ(answerer.Seen[0].Title, "Attention");
    EXPECT_TRUE(answerer.Seen[0].Text.endsWith("Dravik was not properly installed."));
}

TEST(MessagePresenterReports, TheReportGoesOnTheClipboardAndIsShown) {
    test::TempProgramFolder folder;
    Game game(folder.Path(), {});
    Log log;
    FakeCharacter wizard(log);
    InputGuard guard;
    // The plain presenter is used here, so the report really goes to the clipboard and a window.
    MessagePresenter presenter(game, guard, wizard);
    bool splashClosed = false;
    presenter.SetSplashCloser([&] { splashClosed = true; });

    ModalAnswerer answerer;
    // The expected text is built by BuildErrorReport from the same three arguments, and only its
    // clipboard part is compared.
    ReportError(presenter, "frmMain.NewHand", 1003, "The file could not be read.");
    const ErrorReportText report =
        BuildErrorReport("frmMain.NewHand", 1003, "The file could not be read.");
    EXPECT_TRUE(splashClosed);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), report.ClipboardPart);
    ASSERT_EQ(answerer.Seen.size(), 1u);
    EXPECT_EQ(answerer.Seen[0].Title, "Attention");
    EXPECT_TRUE(answerer.Seen[0].Text.endsWith("Thank You. Your time is very much appreciated."));
}

// The real character, its time driven by the wait.
TEST(MessagePresenterWithTheWizard, ReturnsOnlyWhenTheCharacterHasFinished) {
    struct CountingSpeech : SpeechPort {
        // Each text is recorded and then handed to ReadingSpeech, which makes the real speech
        // plan.
        SpeechPlan Begin(const std::string& text) override {
            Said.push_back(text);
            return ReadingSpeech().Begin(text);
        }
        void Halt() override {}
        Log Said;
    } speech;
    struct First : RandomSource {
        // Uniform always returns 0.0, so the character always picks the first of the bar-separated
        // alternatives.
        double Uniform() override { return 0.0; }
        void Reseed() override {}
    } random;
    // With manual timing, the character's time moves only when the wait step calls Advance.
    GuideCharacter wizard(GuideCharacter::Timing::Manual, &speech, &random);
    test::TempProgramFolder folder;
    Game game(folder.Path(), {});
    SetOption(game, &GameOptionValues::UseWizard, true);
    InputGuard guard;
    MessagePresenter presenter(game, guard, wizard);
    int steps = 0;
    presenter.SetWaitStep([&] {
        ++steps;
        // Each step moves time on by 100 ms. The assertion stops a wait that never ends after 1000
        // steps, which is 100 simulated seconds.
        wizard.Advance(100);
        ASSERT_LT(steps, 1000) << "the character never finished";
    });

    presenter.ShowMessage("Good Luck Playing Dravik.|Welcome to Dravik.", "Greet", true);

    EXPECT_EQ(speech.Said, Log{"Good Luck Playing Dravik."});
    // Counting steps times 100 ms shows the wait covered at least the greeting and the gesture.
    EXPECT_GT(steps * 100, WizardEngine::AnimationLength("Greet") + WizardEngine::GestureMs)
        << "the wait lasted through the greeting, the gesture and the speech";
    EXPECT_FALSE(wizard.Visible());
    EXPECT_FALSE(wizard.Busy());
    EXPECT_FALSE(guard.GuideBusy());
}

TEST(MessageSplitString, SplitsAtEverySeparator) {
    struct Case {
        std::string Text;
        std::vector<std::string> Parts;
    };
    for (const Case& c :
         {Case{"whole text", {"whole text"}}, Case{"a|b|c", {"a", "b", "c"}},
          Case{"a||b", {"a", "", "b"}}, Case{"a|", {"a", ""}}, Case{"|a", {"", "a"}}}) {
        SCOPED_TRACE(c.Text);
        // The list starts non-empty, which checks that SplitString replaces its contents and does
        // not add to them.
        std::vector<std::string> parts{"left over"};
        EXPECT_EQ(SplitString(c.Text, "|", parts), static_cast<int>(c.Parts.size()));
        EXPECT_EQ(parts, c.Parts);
    }
    std::vector<std::string> untouched{"kept"};
    // Empty input returns 0 and leaves the list exactly as it was.
    EXPECT_EQ(SplitString("", "|", untouched), 0);
    EXPECT_EQ(untouched, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace dravik
