#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports/MediaPorts.h"

namespace dravik {

// One spoken word: when it starts in the speech and where it stands in the spoken text.
struct WordMark {
    int StartMs = 0;
    int TextPos = 0;  // zero-based character offset
    int TextLength = 0;
};

// The timing of one utterance, known before it is heard.
struct SpeechPlan {
    int DurationMs = 0;
    std::vector<WordMark> Words;
};

// What says the character's lines: aloud, or silently paced for reading.
class SpeechPort {
  public:
    virtual ~SpeechPort() = default;
    // Starts saying `text` and tells how long it takes.
    virtual SpeechPlan Begin(const std::string& text) = 0;
    // Cuts the current utterance short.
    virtual void Halt() = 0;
};

// Silent speech: the balloon stays for a reading time that follows the text's length, and
// the words come up evenly over it.
class ReadingSpeech : public SpeechPort {
  public:
    SpeechPlan Begin(const std::string& text) override;
    void Halt() override {}
};

// Word marks spread evenly over `durationMs` by the words' places in `text`.
std::vector<WordMark> EvenWordMarks(const std::string& text, int durationMs);

enum class RequestKind { Show, Hide, Play, Speak, GestureAt, MoveTo };

struct WizardRequest {
    RequestKind Kind = RequestKind::Show;
    std::string Text;  // the animation name, or the text to speak
    int X = 0;
    int Y = 0;
};

// Everything the artwork needs to draw one moment of the character.
struct WizardPose {
    int Left = 0;  // screen position of the character's frame
    int Top = 0;
    bool Visible = false;
    double Appear = 0.0;    // 0 gone .. 1 fully there; runs during Show and Hide
    std::string Animation;  // the animation being played, or empty
    double Phase = 0.0;     // its progress 0..1
    std::string Held;       // an end pose kept until its "Return" (Greet, Announce, ...)
    double Gesture = 0.0;   // 0 arms at rest .. 1 pointing at the target
    int GestureX = 0;       // the screen point pointed at
    int GestureY = 0;
    bool Moving = false;
    int MoveDx = 0;        // direction of the glide
    std::string Balloon;   // the text in the speech balloon, empty when closed
    int BalloonShown = 0;  // characters of it revealed so far
    double Mouth = 0.0;    // 0 closed .. 1 wide open
    long long Clock = 0;   // milliseconds since creation, for idle motion
};

// The character's request queue and timing, free of any window: every request runs after the
// ones before it and the calls return at once. Time passes only through Advance, so a test
// drives it with a fake clock and the window with a real timer.
class WizardEngine {
  public:
    // Both borrowed; `random` picks among alternative wordings (null: an internal source).
    explicit WizardEngine(SpeechPort& speech, RandomSource* random = nullptr);
    ~WizardEngine();
    WizardEngine(const WizardEngine&) = delete;
    WizardEngine& operator=(const WizardEngine&) = delete;

    // Moves at once, whatever is queued.
    void SetPosition(int left, int top);
    int Left() const { return pose_.Left; }
    int Top() const { return pose_.Top; }

    // True from the start of a Show until a Hide has been carried out or the user hid it.
    bool Visible() const { return pose_.Visible; }
    // True while a request runs or waits.
    bool Busy() const { return current_.has_value() || !queue_.empty(); }
    std::size_t Pending() const { return queue_.size(); }

    void Show();
    void Hide();
    void Play(const std::string& animation);
    // Alternatives separated by "|": one of them is said.
    void Speak(const std::string& text);
    void GestureAt(int x, int y);
    void MoveTo(int x, int y);
    // Drops the queue and ends what runs now.
    void Stop();
    // The user's hide: gone at once, nothing left to do.
    void HideNow();

    void Advance(int milliseconds);
    const WizardPose& Pose() const { return pose_; }

    // Length of a named animation in ms; 0 for a name the character does not know.
    static int AnimationLength(const std::string& name);

    std::function<void(const WizardRequest&)> OnRequestStarted;
    std::function<void(bool)> OnVisibleChanged;

    static constexpr int ShowMs = 550;
    static constexpr int HideMs = 450;
    static constexpr int GestureMs = 1500;
    static constexpr int BalloonLingerMs = 900;

  private:
    struct Running {
        WizardRequest Request;
        int Length = 0;
        int Elapsed = 0;
        SpeechPlan Speech;
        int FromLeft = 0;
        int FromTop = 0;
    };

    void Enqueue(WizardRequest request);
    void StartNext();
    // Sets up `run`; false when there is nothing to carry out.
    bool Begin(Running& run);
    void Update(Running& run);
    void Finish(Running& run);
    void SetVisible(bool visible);
    void ClearTransient();
    std::string PickAlternative(const std::string& text);

    SpeechPort& speech_;
    RandomSource* random_;
    std::unique_ptr<RandomSource> ownRandom_;
    std::deque<WizardRequest> queue_;
    std::optional<Running> current_;
    WizardPose pose_;
};

}  // namespace dravik
