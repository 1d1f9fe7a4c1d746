/*
 * Runs the wizard character's requests one at a time against a clock that moves only when Advance
 * is called, and keeps the WizardPose the artwork reads. Each public call appends a request.
 * StartNext pops requests, Begin gives each a length or refuses it, Update maps elapsed time onto
 * pose fields, and Finish settles the pose at the end. Advance spends its milliseconds across as
 * many requests as they cover, so one long step can finish several. Speech timing comes from the
 * SpeechPort, and alternative wordings are chosen through the RandomSource.
 */
#include "ui/guide/WizardEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "ui/guide/WizardText.h"

namespace dravik {

namespace {

// Fallback random source the engine creates and owns when it is given none; seeding from the
// steady clock makes the chosen wordings vary between runs.
class OwnRandom : public RandomSource {
  public:
    OwnRandom() { Reseed(); }
    double Uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    void Reseed() override {
        engine_.seed(static_cast<std::mt19937::result_type>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
    }

  private:
    std::mt19937 engine_;
};

struct AnimationInfo {
    const char* Name;
    int Length;
};

// Every animation the game asks for. The ones whose end pose is held until their "Return"
// (a raised hand, a raised wand) are the three that have a "Return" of their own.
constexpr AnimationInfo Animations[] = {
    {"Greet", 1500},         {"Pleased", 1300},
    {"Explain", 1600},       {"Congratulate_2", 1900},
    {"Read", 2400},          {"Announce", 1500},
    {"GetAttention", 1400},  {"GreetReturn", 600},
    {"AnnounceReturn", 600}, {"GetAttentionReturn", 600},
};

// These three, when finished, leave their name in pose_.Held, which stays until the matching
// "...Return" animation finishes.
bool HoldsEndPose(const std::string& name) {
    return name == "Greet" || name == "Announce" || name == "GetAttention";
}

// Strips spaces, tabs, CR and LF at both ends, so "  hi\n" gives "hi"; empty or all-blank text
// gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Clamped smoothstep with zero slope at both ends, which eases motion in and out: 0.25 gives
// 0.15625, 0.5 gives 0.5.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

// Only ' ' separates words, so a tab stays inside a word. The long long product keeps TextPos *
// durationMs from overflowing. For "Hi there" over 1500 ms, "there" at offset 3 starts at
// 3*1500*4/5/8 = 450 ms.
std::vector<WordMark> EvenWordMarks(const std::string& text, int durationMs) {
    std::vector<WordMark> words;
    const int length = static_cast<int>(text.size());
    int i = 0;
    while (i < length) {
        while (i < length && text[static_cast<std::size_t>(i)] == ' ')
            ++i;
        if (i >= length)
            break;
        const int start = i;
        while (i < length && text[static_cast<std::size_t>(i)] != ' ')
            ++i;
        words.push_back({0, start, i - start});
    }
    if (length > 0) {
        // The last stretch of the time is for reading the end, so the words come up over
        // the first four fifths.
        for (auto& word : words)
            word.StartMs = static_cast<int>(static_cast<long long>(word.TextPos) * durationMs * 4 /
                                            5 / length);
    }
    return words;
}

SpeechPlan ReadingSpeech::Begin(const std::string& text) {
    SpeechPlan plan;
    plan.DurationMs = ReadingTimeMs(text);
    plan.Words = EvenWordMarks(text, plan.DurationMs);
    return plan;
}

// After this, random_ is never null: it is either the borrowed source or the owned fallback.
WizardEngine::WizardEngine(SpeechPort& speech, RandomSource* random)
    : speech_(speech), random_(random) {
    if (!random_) {
        ownRandom_ = std::make_unique<OwnRandom>();
        random_ = ownRandom_.get();
    }
}

WizardEngine::~WizardEngine() = default;

int WizardEngine::AnimationLength(const std::string& name) {
    for (const auto& animation : Animations)
        if (name == animation.Name)
            return animation.Length;
    return 0;
}

void WizardEngine::SetPosition(int left, int top) {
    pose_.Left = left;
    pose_.Top = top;
}

void WizardEngine::Show() {
    Enqueue({RequestKind::Show, {}, 0, 0});
}
void WizardEngine::Hide() {
    Enqueue({RequestKind::Hide, {}, 0, 0});
}
void WizardEngine::Play(const std::string& animation) {
    Enqueue({RequestKind::Play, animation, 0, 0});
}
void WizardEngine::Speak(const std::string& text) {
    Enqueue({RequestKind::Speak, text, 0, 0});
}
void WizardEngine::GestureAt(int x, int y) {
    Enqueue({RequestKind::GestureAt, {}, x, y});
}
void WizardEngine::MoveTo(int x, int y) {
    Enqueue({RequestKind::MoveTo, {}, x, y});
}

void WizardEngine::Enqueue(WizardRequest request) {
    queue_.push_back(std::move(request));
    // An idle character takes the request up at once, so a Show makes it visible before the
    // caller's next line.
    if (!current_)
        StartNext();
}

// Loops because a refused request is finished on the spot and the next one can start in the same
// call; it stops once a request is running or the queue is empty.
void WizardEngine::StartNext() {
    while (!current_ && !queue_.empty()) {
        Running run;
        run.Request = std::move(queue_.front());
        queue_.pop_front();
        const RequestKind kind = run.Request.Kind;
        // Asked to act while hidden, the character first comes out.
        if (!pose_.Visible &&
            (kind == RequestKind::Play || kind == RequestKind::Speak ||
             kind == RequestKind::GestureAt) &&
            !(kind == RequestKind::Play && AnimationLength(run.Request.Text) == 0) &&
            !(kind == RequestKind::Speak && Trimmed(run.Request.Text).empty())) {
            // The original request goes back to the front, so it runs right after the inserted
            // Show.
            queue_.push_front(std::move(run.Request));
            run = Running{};
            run.Request.Kind = RequestKind::Show;
        }
        // Fires for every request taken up, including the inserted Show and requests Begin then
        // refuses.
        if (OnRequestStarted)
            OnRequestStarted(run.Request);
        if (Begin(run)) {
            current_ = std::move(run);
            // Applied at once with zero elapsed time, so the pose reflects the start before the
            // next Advance.
            Update(*current_);
        } else {
            Finish(run);
        }
    }
}

bool WizardEngine::Begin(Running& run) {
    WizardRequest& request = run.Request;
    switch (request.Kind) {
        case RequestKind::Show:
            if (pose_.Visible && pose_.Appear >= 1.0)
                return false;
            // Visible turns true at the start, so the character counts as shown for the whole
            // appearing.
            SetVisible(true);
            run.Length = ShowMs;
            return true;
        case RequestKind::Hide:
            if (!pose_.Visible)
                return false;
            run.Length = HideMs;
            // The balloon closes as the hide begins, not at its end.
            pose_.Balloon.clear();
            return true;
        case RequestKind::Play: {
            run.Length = AnimationLength(request.Text);
            if (run.Length == 0)
                return false;
            // A new movement drops a held pose, except the one its "Return" lowers.
            if (pose_.Held + "Return" != request.Text)
                pose_.Held.clear();
            pose_.Animation = request.Text;
            return true;
        }
        case RequestKind::Speak: {
            // An alternative is chosen before trimming, so a blank alternative is refused even
            // when the others are not.
            request.Text = Trimmed(PickAlternative(request.Text));
            if (request.Text.empty())
                return false;
            run.Speech = speech_.Begin(request.Text);
            // Example "Hello": the reading time of 900+5*60 = 1200 is clamped to 1500, giving a
            // run of 1500+900 = 2400 ms.
            run.Length = std::max(run.Speech.DurationMs, 300) + BalloonLingerMs;
            pose_.Balloon = request.Text;
            pose_.BalloonShown = 0;
            return true;
        }
        case RequestKind::GestureAt:
            pose_.GestureX = request.X;
            pose_.GestureY = request.Y;
            run.Length = GestureMs;
            return true;
        case RequestKind::MoveTo: {
            const double distance =
                std::hypot(request.X - pose_.Left, static_cast<double>(request.Y - pose_.Top));
            // Hidden, or closer than one pixel: the character jumps there and there is nothing to
            // animate.
            if (!pose_.Visible || distance < 1.0) {
                SetPosition(request.X, request.Y);
                return false;
            }
            run.FromLeft = pose_.Left;
            run.FromTop = pose_.Top;
            // Two milliseconds per pixel, kept between 350 and 2000: 100 px gives 350 ms and 600
            // px gives 1200 ms.
            run.Length = std::clamp(static_cast<int>(distance * 2.0), 350, 2000);
            pose_.Moving = true;
            // Only the sign matters to the artwork, as the direction of the glide.
            pose_.MoveDx = request.X - pose_.Left;
            return true;
        }
    }
    return false;
}

void WizardEngine::Update(Running& run) {
    // A zero length counts as already complete.
    const double t = run.Length > 0 ? static_cast<double>(run.Elapsed) / run.Length : 1.0;
    switch (run.Request.Kind) {
        case RequestKind::Show:
            pose_.Appear = t;
            break;
        case RequestKind::Hide:
            pose_.Appear = 1.0 - t;
            break;
        case RequestKind::Play:
            pose_.Phase = t;
            break;
        case RequestKind::GestureAt:
            // Rises over the first quarter, holds, and falls over the last fifth; at t = 0.9 it is
            // Smooth(0.5) = 0.5.
            pose_.Gesture = t < 0.25 ? Smooth(t / 0.25) : t > 0.8 ? Smooth((1.0 - t) / 0.2) : 1.0;
            break;
        case RequestKind::MoveTo: {
            const double s = Smooth(t);
            pose_.Left =
                run.FromLeft + static_cast<int>(std::lround((run.Request.X - run.FromLeft) * s));
            pose_.Top =
                run.FromTop + static_cast<int>(std::lround((run.Request.Y - run.FromTop) * s));
            break;
        }
        case RequestKind::Speak: {
            const int elapsed = run.Elapsed;
            const auto& words = run.Speech.Words;
            const int textLength = static_cast<int>(pose_.Balloon.size());
            const int duration = std::max(run.Speech.DurationMs, 1);
            // Reveal every word that has begun, with what follows it up to the next word.
            std::size_t spoken = 0;
            // `spoken` counts the words whose start time has been reached; when it is below the
            // size, words[spoken] is the next word to come.
            while (spoken < words.size() && words[spoken].StartMs <= elapsed)
                ++spoken;
            int shown = 0;
            // The whole text shows once the duration has passed or every word has begun. With no
            // word marks it is revealed in proportion to time; otherwise it shows up to the start
            // of the next word, and nothing before the first word.
            if (elapsed >= duration || (!words.empty() && spoken == words.size()))
                shown = textLength;
            else if (words.empty())
                shown = static_cast<int>(static_cast<long long>(textLength) * elapsed / duration);
            else if (spoken > 0)
                shown = words[spoken].TextPos;
            pose_.BalloonShown = std::clamp(shown, 0, textLength);

            // The mouth opens and closes on the syllables of the word being said and rests
            // between words and after the last one.
            double mouth = 0.0;
            if (elapsed < duration) {
                int wordStart = 0;
                int wordEnd = duration;
                // Before the first word begins, wordEnd 0 keeps the mouth shut. With no word
                // marks, the whole duration counts as one word.
                if (!words.empty()) {
                    if (spoken == 0) {
                        wordEnd = 0;
                    } else {
                        wordStart = words[spoken - 1].StartMs;
                        wordEnd = spoken < words.size() ? words[spoken].StartMs : duration;
                    }
                }
                // The mouth rests in the last 50 ms before the next word; one syllable takes 150
                // ms, and the opening swings between 0.2 and 1.
                if (elapsed >= wordStart && elapsed < wordEnd - 50) {
                    const double syllable = (elapsed - wordStart) / 150.0;
                    mouth = 0.2 + 0.8 * std::abs(std::sin(syllable * std::numbers::pi));
                }
            }
            pose_.Mouth = mouth;
            break;
        }
    }
}

void WizardEngine::Finish(Running& run) {
    switch (run.Request.Kind) {
        case RequestKind::Show:
            pose_.Appear = 1.0;
            break;
        case RequestKind::Hide:
            // A positive length means the request was really begun; a refused Hide, Play or MoveTo
            // leaves the pose as it is.
            if (run.Length > 0) {
                ClearTransient();
                pose_.Held.clear();
                pose_.Appear = 0.0;
                SetVisible(false);
            }
            break;
        case RequestKind::Play:
            if (run.Length > 0) {
                const std::string& name = run.Request.Text;
                if (HoldsEndPose(name))
                    pose_.Held = name;
                else if (pose_.Held + "Return" == name)
                    pose_.Held.clear();
                pose_.Animation.clear();
                pose_.Phase = 0.0;
            }
            break;
        case RequestKind::Speak:
            pose_.Balloon.clear();
            pose_.BalloonShown = 0;
            pose_.Mouth = 0.0;
            break;
        case RequestKind::GestureAt:
            pose_.Gesture = 0.0;
            break;
        case RequestKind::MoveTo:
            if (run.Length > 0)
                SetPosition(run.Request.X, run.Request.Y);
            pose_.Moving = false;
            pose_.MoveDx = 0;
            break;
    }
}

void WizardEngine::Advance(int milliseconds) {
    // Negative steps count as zero; Clock also grows while the engine is idle.
    if (milliseconds < 0)
        milliseconds = 0;
    pose_.Clock += milliseconds;
    int left = milliseconds;
    while (current_) {
        Running& run = *current_;
        // Each run takes only what it still needs, and the rest carries to the next request. A run
        // with 100 ms left under Advance(250) finishes, and the next run gets 150 ms.
        const int step = std::min(run.Length - run.Elapsed, left);
        run.Elapsed += step;
        left -= step;
        Update(run);
        if (run.Elapsed < run.Length)
            break;
        // The run is moved out and current_ cleared before Finish, so that StartNext can install
        // the next run.
        Running done = std::move(run);
        current_.reset();
        Finish(done);
        StartNext();
    }
}

void WizardEngine::Stop() {
    queue_.clear();
    if (current_) {
        Running run = std::move(*current_);
        current_.reset();
        // Only speech has anything to cut off in the SpeechPort.
        if (run.Request.Kind == RequestKind::Speak)
            speech_.Halt();
        // What was under way is completed at once: a showing character stays, a hiding one
        // goes, a glide lands where it was heading.
        Finish(run);
    }
    // Finish has settled the run, and this then resets every transient pose field and any held
    // pose on top of it.
    ClearTransient();
    pose_.Held.clear();
    if (pose_.Visible)
        pose_.Appear = 1.0;
}

void WizardEngine::HideNow() {
    Stop();
    if (pose_.Visible) {
        pose_.Appear = 0.0;
        SetVisible(false);
    }
}

// The callback fires only on a real change, so repeated shows or hides do not repeat it.
void WizardEngine::SetVisible(bool visible) {
    if (pose_.Visible == visible)
        return;
    pose_.Visible = visible;
    if (OnVisibleChanged)
        OnVisibleChanged(visible);
}

void WizardEngine::ClearTransient() {
    pose_.Animation.clear();
    pose_.Phase = 0.0;
    pose_.Gesture = 0.0;
    pose_.Moving = false;
    pose_.MoveDx = 0;
    pose_.Balloon.clear();
    pose_.BalloonShown = 0;
    pose_.Mouth = 0.0;
}

std::string WizardEngine::PickAlternative(const std::string& text) {
    std::vector<std::string> alternatives;
    if (SplitString(text, "|", alternatives) <= 1)
        return text;
    const auto count = static_cast<int>(alternatives.size());
    // For "Hi|Hello", Uniform 0.7 gives index 1, which is "Hello". The clamp keeps the index in
    // range should Uniform return 1.0.
    const int index = std::clamp(static_cast<int>(random_->Uniform() * count), 0, count - 1);
    return alternatives[static_cast<std::size_t>(index)];
}

}  // namespace dravik
