/*
 * Checks the guide character in layers: the WizardEngine that carries out queued requests under a
 * clock that moves only when a test calls Advance, the two speech sources (reading time and a
 * synthesised voice), wave file reading, the GuideCharacter with its windows and context menu, and
 * screenshots saved for a person to inspect. FakeSpeech gives each line a fixed length with evenly
 * spaced word marks, and FixedRandom returns one value on every draw, so each timing and each
 * spoken alternative can be predicted. GuideEngineTest hooks the engine's callbacks to keep a
 * journal of started requests and of visibility changes. Order tests then compare that journal
 * with plain string and bool vectors. Tests above the engine level reuse the same fakes through
 * GuideCharacter in its Manual timing.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "Game.h"
#include "config/DravikError.h"
#include "support/FakePorts.h"
#include "ui/guide/GuideCharacter.h"
#include "ui/guide/MessagePresenter.h"
#include "ui/guide/Voice.h"
#include "ui/guide/WizardArt.h"
#include "ui/guide/WizardEngine.h"
#include "ui/guide/frmMessage.h"
#include "ui/media/AudioOutput.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {
namespace {

// Speech that takes a fixed time, with one word mark per word, and remembers what it said.
class FakeSpeech : public SpeechPort {
  public:
    // Records the text and returns a plan of DurationMs, with marks spread evenly by
    // EvenWordMarks, so a test can compute where each word falls by calling EvenWordMarks itself.
    SpeechPlan Begin(const std::string& text) override {
        Said.push_back(text);
        SpeechPlan plan;
        plan.DurationMs = DurationMs;
        plan.Words = EvenWordMarks(text, DurationMs);
        return plan;
    }
    // Counts calls only, so tests can check that Stop and HideNow cut the speech off exactly once.
    void Halt() override { ++Halts; }

    // Read at each Begin, so a test may change it before speaking a line; lines begun earlier keep
    // the length they had.
    int DurationMs = 1000;
    std::vector<std::string> Said;
    int Halts = 0;
};

// Returns the same Uniform value on every draw, which fixes the alternative picked from a
// "|"-separated line; Reseed does nothing, so the value never changes during a test.
class FixedRandom : public RandomSource {
  public:
    explicit FixedRandom(double value) : value_(value) {}
    double Uniform() override { return value_; }
    void Reseed() override {}

  private:
    double value_;
};

// Gives each request a short string for the journal: Play and Speak carry their text, GestureAt
// and MoveTo their two coordinates. The empty string after the switch is returned for a Kind
// outside the listed cases.
std::string Describe(const WizardRequest& request) {
    switch (request.Kind) {
        case RequestKind::Show:
            return "Show";
        case RequestKind::Hide:
            return "Hide";
        case RequestKind::Play:
            return "Play " + request.Text;
        case RequestKind::Speak:
            return "Speak " + request.Text;
        case RequestKind::GestureAt:
            return "GestureAt " + std::to_string(request.X) + "," + std::to_string(request.Y);
        case RequestKind::MoveTo:
            return "MoveTo " + std::to_string(request.X) + "," + std::to_string(request.Y);
    }
    return {};
}

// The engine under a fake clock, with a journal of the requests it took up.
class GuideEngineTest : public ::testing::Test {
  protected:
    GuideEngineTest() {
        // Set before any test body calls Show, so the journal holds every request from the very
        // first.
        engine.OnRequestStarted = [this](const WizardRequest& request) {
            started.push_back(Describe(request));
        };
        engine.OnVisibleChanged = [this](bool visible) { visibility.push_back(visible); };
    }

    // Lets time pass in small steps until nothing is left to do; returns the time taken.
    int RunToEnd(int step = 25) {
        // The 120000 ms cap ends the loop if the engine never goes idle, so a stuck queue fails
        // the expectations that follow instead of hanging the test. The returned time is a
        // multiple of the step and can overrun the real end by up to one step.
        int elapsed = 0;
        while (engine.Busy() && elapsed < 120000) {
            engine.Advance(step);
            elapsed += step;
        }
        return elapsed;
    }

    FakeSpeech speech;
    FixedRandom random{0.0};
    // Declared after speech and random, so both are constructed before the engine and stay alive
    // for as long as it holds them.
    WizardEngine engine{speech, &random};
    std::vector<std::string> started;
    std::vector<bool> visibility;
};

TEST_F(GuideEngineTest, QueuedRequestsRunInOrderOneAfterAnother) {
    engine.SetPosition(100, 100);
    engine.Show();
    engine.Play("Greet");
    engine.GestureAt(400, 300);
    engine.Speak("Hello there");
    engine.MoveTo(300, 120);
    engine.Play("GreetReturn");
    engine.Hide();

    // The calls have returned with only the Show under way: nothing else has happened yet.
    EXPECT_EQ(started, std::vector<std::string>{"Show"});
    // Show is already running, so the six other calls wait in the queue: Play, GestureAt, Speak,
    // MoveTo, Play and Hide.
    EXPECT_EQ(engine.Pending(), 6u);
    EXPECT_TRUE(speech.Said.empty());

    // Part-way through the greeting the speech has still not begun.
    engine.Advance(WizardEngine::ShowMs + 100);
    // At ShowMs + 100 the Show has ended and Greet has begun; the Speak waits behind Greet and
    // GestureAt.
    EXPECT_EQ(started, (std::vector<std::string>{"Show", "Play Greet"}));
    EXPECT_TRUE(speech.Said.empty());

    RunToEnd();
    EXPECT_EQ(started, (std::vector<std::string>{"Show", "Play Greet", "GestureAt 400,300",
                                                 "Speak Hello there", "MoveTo 300,120",
                                                 "Play GreetReturn", "Hide"}));
    EXPECT_EQ(speech.Said, std::vector<std::string>{"Hello there"});
    // MoveTo leaves the character exactly at its target, and the later Play and Hide do not move
    // it.
    EXPECT_EQ(engine.Left(), 300);
    EXPECT_EQ(engine.Top(), 120);
    // Only changes are recorded: true when the Show starts, false when the queued Hide finishes.
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

TEST_F(GuideEngineTest, VisibleTurnsFalseOnlyWhenTheQueuedHideIsCarriedOut) {
    engine.Show();
    engine.Speak("One two three");
    engine.Hide();
    EXPECT_TRUE(engine.Visible()) << "an idle character starts its Show at once";

    // Through the speech and most of the hide's vanishing, it stays visible.
    const int untilHideEnds = WizardEngine::ShowMs + speech.DurationMs +
                              WizardEngine::BalloonLingerMs + WizardEngine::HideMs;
    // Steps 10 ms at a time through the whole span the queue needs (ShowMs, the 1000 ms line, the
    // balloon's linger, HideMs) and stops 10 ms short of its end; the ASSERT halts at the first
    // step where the character vanished too early.
    for (int t = 0; t < untilHideEnds - 10; t += 10) {
        engine.Advance(10);
        ASSERT_TRUE(engine.Visible()) << "at " << t + 10 << " ms";
    }
    // This last 10 ms step reaches the end of the Hide exactly, and only then does Visible turn
    // false.
    engine.Advance(10);
    EXPECT_FALSE(engine.Visible());
    EXPECT_FALSE(engine.Busy());
}

TEST_F(GuideEngineTest, StopEmptiesTheQueueAndEndsTheSpeech) {
    engine.Show();
    engine.Speak("First line");
    engine.Play("Pleased");
    engine.Speak("Second line");
    engine.Hide();
    engine.Advance(WizardEngine::ShowMs + 200);  // speaking the first line
    ASSERT_EQ(speech.Said.size(), 1u);
    // A non-empty balloon shows that the first line is under way when Stop comes.
    ASSERT_FALSE(engine.Pose().Balloon.empty());

    // Stop clears the queue and halts the speech, but it queues no Hide, so the character stays on
    // screen.
    engine.Stop();
    EXPECT_EQ(engine.Pending(), 0u);
    EXPECT_FALSE(engine.Busy());
    EXPECT_EQ(speech.Halts, 1);
    EXPECT_TRUE(engine.Pose().Balloon.empty());
    EXPECT_TRUE(engine.Visible()) << "Stop alone does not hide";

    // Running to idle and then 5000 ms more shows that none of the dropped requests comes back.
    RunToEnd();
    engine.Advance(5000);
    EXPECT_EQ(speech.Said.size(), 1u) << "nothing queued before Stop runs afterwards";
    EXPECT_TRUE(engine.Visible());
}

TEST_F(GuideEngineTest, HideNowIsImmediate) {
    engine.Show();
    engine.Speak("Something long to say");
    engine.Hide();
    // At ShowMs + 100 the speech has begun; HideNow then takes effect at once, without waiting for
    // the queued Hide.
    engine.Advance(WizardEngine::ShowMs + 100);
    engine.HideNow();
    EXPECT_FALSE(engine.Visible());
    EXPECT_FALSE(engine.Busy());
    EXPECT_EQ(speech.Halts, 1);
}

TEST_F(GuideEngineTest, EveryAnimationOfTheGameMovesAndAnUnknownOneIsPassedOver) {
    for (const char* name :
         {"Greet", "Pleased", "Explain", "Congratulate_2", "Read", "Announce", "GetAttention",
          "GreetReturn", "AnnounceReturn", "GetAttentionReturn"}) {
        SCOPED_TRACE(name);
        // Each animation name the game plays has a length above zero, so none of them is skipped
        // as unknown.
        EXPECT_GT(WizardEngine::AnimationLength(name), 0);
    }

    engine.Show();
    RunToEnd();
    // An unknown name is passed over at once, leaving the engine idle.
    engine.Play("Dance");
    EXPECT_FALSE(engine.Busy()) << "an unknown animation takes no time";
    // The Speak queued behind a second unknown Play starts immediately, so it is the last request
    // journalled.
    engine.Play("Dance");
    engine.Speak("Still here");
    EXPECT_EQ(started.back(), "Speak Still here");
}

TEST_F(GuideEngineTest, HeldPoseLastsUntilItsReturn) {
    engine.Show();
    engine.Play("Announce");
    engine.Speak("Blackjack!");
    RunToEnd();
    // The held pose outlives both the animation and the speech, ending only when the matching
    // Return animation is played.
    EXPECT_EQ(engine.Pose().Held, "Announce") << "the wand stays raised while it speaks";
    engine.Play("AnnounceReturn");
    RunToEnd();
    EXPECT_TRUE(engine.Pose().Held.empty());
}

TEST_F(GuideEngineTest, SpeaksOneOfTheAlternatives) {
    struct Case {
        double Draw;
        const char* Said;
    };
    // The three draws fall low, in the middle and near the top of the range, and each picks a
    // different one of the three alternatives.
    for (const Case& c :
         {Case{0.0, "Good Luck!"}, Case{0.5, "Have Fun!"}, Case{0.999, "Welcome back."}}) {
        SCOPED_TRACE(c.Said);
        // Each case has its own speech, draw and engine, so the fixture's engine and its Said list
        // take no part.
        FakeSpeech voice;
        FixedRandom draw(c.Draw);
        WizardEngine wizard(voice, &draw);
        wizard.Show();
        wizard.Speak("Good Luck!|Have Fun!|Welcome back.");
        // Advancing by ShowMs ends the Show so the Speak starts; both the voice and the balloon
        // get only the chosen alternative, never the whole "|" string.
        wizard.Advance(WizardEngine::ShowMs);
        EXPECT_EQ(voice.Said, std::vector<std::string>{c.Said});
        EXPECT_EQ(wizard.Pose().Balloon, c.Said);
    }
}

TEST_F(GuideEngineTest, BalloonRevealsWordsAsTheyAreSaidAndTheMouthMoves) {
    // Set before the Speak, so this line lasts 2000 ms and its word marks are spread over that
    // span.
    speech.DurationMs = 2000;
    engine.Show();
    engine.Advance(WizardEngine::ShowMs);
    engine.Speak("Place your bet");
    // These are the same marks FakeSpeech gives the engine: "Place your bet" over 2000 ms yields
    // three words.
    const std::vector<WordMark> words = EvenWordMarks("Place your bet", 2000);
    ASSERT_EQ(words.size(), 3u);

    // One millisecond before the second word starts, the balloon shows text up to the second
    // word's position, that is, just the first word.
    engine.Advance(words[1].StartMs - 1);
    EXPECT_EQ(engine.Pose().BalloonShown, words[1].TextPos) << "only the first word so far";
    bool mouthMoved = false;
    // Over 800 ms in 20 ms steps the mouth must open past 0.3 at least once while words are being
    // said.
    for (int t = 0; t < 800; t += 20) {
        engine.Advance(20);
        mouthMoved = mouthMoved || engine.Pose().Mouth > 0.3;
    }
    EXPECT_TRUE(mouthMoved);
    // 14 is the full length of "Place your bet": once the speech is over and the balloon lingers,
    // the whole line shows and the mouth is shut.
    engine.Advance(700);  // past the speech, in the balloon's linger
    EXPECT_EQ(engine.Pose().BalloonShown, 14);
    EXPECT_EQ(engine.Pose().Mouth, 0.0);
}

TEST_F(GuideEngineTest, MoveToGlides) {
    engine.SetPosition(0, 0);
    engine.Show();
    engine.Advance(WizardEngine::ShowMs);
    engine.MoveTo(400, 0);
    // 200 ms into the glide the character is strictly between its start and its target, and Moving
    // is set.
    engine.Advance(200);
    EXPECT_GT(engine.Left(), 0);
    EXPECT_LT(engine.Left(), 400);
    EXPECT_TRUE(engine.Pose().Moving);
    RunToEnd();
    EXPECT_EQ(engine.Left(), 400);
}

TEST(GuideSilentSpeech, ReadingTimeFollowsTheLength) {
    ReadingSpeech reading;
    const SpeechPlan shortPlan = reading.Begin("Hi.");
    // Two hundred x's make a single word and "and more words here" makes four more, so five word
    // marks are expected.
    const SpeechPlan longPlan = reading.Begin(std::string(200, 'x') + " and more words here");
    EXPECT_GT(shortPlan.DurationMs, 0);
    EXPECT_GT(longPlan.DurationMs, shortPlan.DurationMs);
    EXPECT_EQ(longPlan.Words.size(), 5u);
}

TEST(GuideVoice, RendersSpeechWithTheTimeOfEveryWord) {
    Voice voice;
    // Skips instead of failing on a machine with no speech synthesiser.
    if (!voice.Available())
        GTEST_SKIP() << "no speech synthesiser on this machine";
    const SpeechRendering speech = voice.Render("Place your bet.");
    EXPECT_GT(speech.DurationMs, 300);
    // The reported length agrees with the length AudioOutput computes from the number of samples
    // and their format.
    EXPECT_EQ(AudioOutput::DurationMs(speech.Samples.size(), speech.Format), speech.DurationMs);
    ASSERT_EQ(speech.Words.size(), 3u);
    // Word positions are character offsets into "Place your bet.": "Place" at 0, "your" at 6 and
    // "bet." at 11.
    EXPECT_EQ(speech.Words[0].TextPos, 0);
    EXPECT_EQ(speech.Words[1].TextPos, 6);
    EXPECT_EQ(speech.Words[2].TextPos, 11);
    EXPECT_LT(speech.Words[0].StartMs, speech.Words[1].StartMs);
    EXPECT_LT(speech.Words[1].StartMs, speech.Words[2].StartMs);
    EXPECT_LT(speech.Words[2].StartMs, speech.DurationMs);

    // With the volume at zero, Begin paces the line by reading time, the same span ReadingSpeech
    // gives for that text.
    voice.SetVolume(0);
    const std::string line = "Nobody hears this.";
    EXPECT_EQ(voice.Begin(line).DurationMs, ReadingSpeech().Begin(line).DurationMs)
        << "a silent voice paces by reading time";
}

// A mono 16-bit wave file whose header announces `declaredBytes` of samples and which holds
// `actualBytes` of them.
QByteArray WaveFile(int rate, quint32 declaredBytes, int actualBytes) {
    // Builds a 44-byte RIFF/WAVE header followed by actualBytes of silence; declaredBytes goes
    // only into the header, so a file can claim more data than it holds.
    QByteArray file;
    // Writes a 32-bit value little-endian, lowest byte first, as the RIFF format requires.
    const auto u32 = [&file](quint32 v) {
        for (int i = 0; i < 4; ++i)
            file.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&file](quint16 v) {
        file.append(static_cast<char>(v & 0xff));
        file.append(static_cast<char>(v >> 8));
    };
    file.append("RIFF");
    // The RIFF size counts everything after this field: the 4 bytes of "WAVE", the 24-byte fmt
    // chunk and the 8-byte data chunk header, 36 bytes in all, plus the samples.
    u32(36 + declaredBytes);
    file.append("WAVEfmt ");
    u32(16);
    // Format tag 1 (integer PCM), then one channel.
    u16(1);
    u16(1);
    u32(static_cast<quint32>(rate));
    // Bytes per second are the rate times 2 bytes for one mono 16-bit sample; the block alignment
    // of 2 and the 16 bits per sample follow.
    u32(static_cast<quint32>(rate * 2));
    u16(2);
    u16(16);
    file.append("data");
    u32(declaredBytes);
    file.append(QByteArray(actualBytes, '\0'));
    return file;
}

TEST(GuideAudio, WaveLengthComesFromItsData) {
    test::TempProgramFolder folder;
    struct Case {
        const char* Name;
        QByteArray Bytes;
        int DurationMs;  // -1: not a wave the program plays
    };
    // 8000 bytes at 8000 Hz are 4000 two-byte samples, 500 ms. The second file claims 80000 bytes
    // but holds 16000, 8000 samples, so 1000 ms shows that the length comes from the bytes
    // actually present. Text without a RIFF header gives no wave.
    const std::vector<Case> cases = {
        {"half a second", WaveFile(8000, 8000, 8000), 500},
        {"header claims more than the file holds", WaveFile(8000, 80000, 16000), 1000},
        {"not a wave", QByteArray("just some text, not a RIFF file"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case writes the same path, and Truncate drops the previous case's bytes.
        const QString path = QString::fromStdString((folder.Path() / "test.wav").string());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Bytes);
        file.close();
        const std::optional<WaveData> wave = AudioOutput::ReadWave(path);
        if (c.DurationMs < 0) {
            EXPECT_FALSE(wave.has_value());
        } else {
            ASSERT_TRUE(wave.has_value());
            EXPECT_EQ(wave->DurationMs, c.DurationMs);
        }
    }
}

// The real character under fake timing.
class GuideCharacterTest : public ::testing::Test {
  protected:
    FakeSpeech speech;
    FixedRandom random{0.0};
    // Manual timing means nothing moves until a test calls Advance.
    GuideCharacter wizard{GuideCharacter::Timing::Manual, &speech, &random};
};

TEST_F(GuideCharacterTest, LoadsOnlyTheWizard) {
    EXPECT_NO_THROW(wizard.Load("Wizard"));
    // Any other character name is refused with a DravikError.
    EXPECT_THROW(wizard.Load("Genie"), DravikError);
    EXPECT_GT(wizard.Width(), 0);
    EXPECT_GT(wizard.Height(), 0);
}

TEST_F(GuideCharacterTest, WindowsFollowTheCharacter) {
    wizard.SetLeft(200);
    wizard.SetTop(150);
    wizard.Show();
    wizard.Speak("Hello");
    EXPECT_TRUE(wizard.CharacterWindow()->isVisible());
    // The balloon stays hidden while the Show runs; it appears once the Speak begins after ShowMs.
    EXPECT_FALSE(wizard.SpeechBalloon()->isVisible());
    wizard.Advance(WizardEngine::ShowMs + 10);
    EXPECT_TRUE(wizard.SpeechBalloon()->isVisible());
    wizard.HideNow();
    EXPECT_FALSE(wizard.CharacterWindow()->isVisible());
    EXPECT_FALSE(wizard.SpeechBalloon()->isVisible());
}

TEST_F(GuideCharacterTest, HideFromItsMenuEndsAWait) {
    test::TempProgramFolder folder;
    Game game(folder.Path(), {});
    InputGuard guard;
    // The presenter waits on the guard and the wizard together; the wait's own step is replaced
    // below.
    MessagePresenter presenter(game, guard, wizard);

    wizard.Show();
    wizard.Speak("A very long speech that would take a good while to finish.");
    wizard.Hide();

    int steps = 0;
    bool busyWhileWaiting = false;
    // Replaces the real wait: each step notes whether the guard reports the guide busy, lets 50 ms
    // pass, and on the third step triggers the context menu's single entry, Hide.
    presenter.SetWaitStep([&] {
        busyWhileWaiting = guard.GuideBusy();
        wizard.Advance(50);
        if (++steps == 3) {
            QMenu* menu = wizard.ContextMenu();
            ASSERT_EQ(menu->actions().size(), 1);
            EXPECT_EQ(menu->actions().front()->text(), "Hide");
            menu->actions().front()->trigger();
        }
        ASSERT_LT(steps, 1000) << "the wait never ended";
    });
    // Returns only when the wizard is done, running the step above each time round.
    presenter.WaitForWizard();

    // Exactly three steps show that the menu's Hide ended the wait at once, long before the speech
    // would have finished.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(busyWhileWaiting);
    EXPECT_FALSE(guard.GuideBusy());
    EXPECT_FALSE(wizard.Visible());
    EXPECT_FALSE(wizard.Busy());
}

// Screenshots for a person to look at: the wizard speaking in its balloon over the felt, each
// animation at its liveliest moment, and the message window.
QString ScreenshotFolder() {
    // The environment variable, when set, overrides the folder fixed at build time; the folder is
    // created if missing.
    const QString folder = qEnvironmentVariableIsSet("DRAVIK_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("DRAVIK_SCREENSHOT_DIR")
                               : QString(DRAVIK_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder;
}

// Samples every second pixel in each direction, a quarter of the image, and counts distinct
// colours; a blank fill gives 1, a drawing many.
int ColourCount(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(GuideScreenshots, WizardSpeakingAndMessageWindow) {
    FakeSpeech speech;
    speech.DurationMs = 3000;
    FixedRandom random(0.0);
    GuideCharacter wizard(GuideCharacter::Timing::Manual, &speech, &random);
    wizard.SetLeft(60);
    wizard.SetTop(260);
    wizard.Show();
    wizard.Play("Greet");
    wizard.Speak(
        "Welcome to Dravik! Place your bet by clicking the chips, then click the "
        "red $ sign.|Good Luck!");
    // Runs past the Show and the Greet and 2600 ms into the 3000 ms line, so the balloon holds
    // most of its text.
    wizard.Advance(WizardEngine::ShowMs + WizardEngine::AnimationLength("Greet") + 2600);
    ASSERT_TRUE(wizard.SpeechBalloon()->isVisible());

    // The character and its balloon as they stand on the screen, over the felt.
    const QRect both =
        wizard.CharacterWindow()->geometry().united(wizard.SpeechBalloon()->geometry());
    // The scene leaves a 20-pixel margin of felt green around both windows; origin is that
    // margin's top-left corner in screen coordinates.
    QImage scene(both.size() + QSize(40, 40), QImage::Format_ARGB32);
    scene.fill(QColor(0x1b, 0x6e, 0x3a));
    {
        QPainter painter(&scene);
        const QPoint origin = both.topLeft() - QPoint(20, 20);
        painter.drawPixmap(wizard.CharacterWindow()->pos() - origin,
                           wizard.CharacterWindow()->grab());
        painter.drawPixmap(wizard.SpeechBalloon()->pos() - origin, wizard.SpeechBalloon()->grab());
    }
    EXPECT_GT(ColourCount(scene), 200) << "a drawing, not a blank";
    EXPECT_TRUE(scene.save(ScreenshotFolder() + "/guide-speaking.png"));

    // Every animation at its liveliest moment, and a gesture towards the right.
    const std::vector<std::pair<std::string, double>> moments = {{"", 0.0},
                                                                 {"Greet", 0.6},
                                                                 {"Pleased", 0.3},
                                                                 {"Explain", 0.5},
                                                                 {"Read", 0.55},
                                                                 {"Congratulate_2", 0.45},
                                                                 {"Announce", 0.6},
                                                                 {"GetAttention", 0.5},
                                                                 {"GreetReturn", 0.5},
                                                                 {"AnnounceReturn", 0.5},
                                                                 {"GetAttentionReturn", 0.5},
                                                                 {"*", 1.0}};
    // Twelve moments fill a grid of six columns and two rows, each cell 200 pixels wide and 220
    // tall.
    const int cell = 200;
    const int row = 220;
    QImage sheet(cell * 6, row * 2, QImage::Format_ARGB32);
    sheet.fill(QColor(0x1b, 0x6e, 0x3a));
    {
        QPainter painter(&sheet);
        for (std::size_t i = 0; i < moments.size(); ++i) {
            WizardPose pose;
            pose.Visible = true;
            pose.Appear = 1.0;
            pose.Clock = 1000;
            // "*" marks the pose that gestures fully towards a point far to the right, instead of
            // playing an animation.
            if (moments[i].first == "*") {
                pose.Gesture = 1.0;
                pose.GestureX = 2000;
                pose.GestureY = 300;
            } else {
                pose.Animation = moments[i].first;
                pose.Phase = moments[i].second;
            }
            painter.save();
            painter.translate(static_cast<double>(i % 6) * cell, static_cast<double>(i / 6) * row);
            // Scales the art so its width fills one cell.
            painter.scale(cell / WizardArtWidth, cell / WizardArtWidth);
            PaintWizard(painter, FigureFor(pose, QPointF(0.0, 0.0), 1.0));
            painter.restore();
        }
    }
    EXPECT_TRUE(sheet.save(ScreenshotFolder() + "/guide-animations.png"));

    test::TempProgramFolder folder;
    Game game(folder.Path(), {});
    test::EventLog log;
    test::FakePresenter reporter(log);
    frmMessage window(game, reporter);
    window.SetText(
        "Sorry, the table limits are $5 to $10,000.  Bank && Players lets you add "
        "money to your stake.");
    // The window must be shown before grab, so it is laid out at its real size.
    window.show();
    const QImage message = window.grab().toImage();
    EXPECT_GT(ColourCount(message), 50);
    EXPECT_TRUE(message.save(ScreenshotFolder() + "/message-window.png"));
}

}  // namespace
}  // namespace dravik
