#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "ui/guide/WizardEngine.h"

class QMenu;
class QTimer;
class QWidget;

namespace dravik {

class Voice;
class WizardWindow;
class BalloonWindow;

// What the game asks of its guide character. Positions and sizes are screen pixels. Show,
// Hide, Play, Speak, GestureAt and MoveTo are queued and carried out one after another; the
// calls return at once.
class GuideCharacterControl {
  public:
    virtual ~GuideCharacterControl() = default;

    // Loads the character of that name; throws DravikError when there is none.
    virtual void Load(const std::string& name) = 0;

    virtual int Left() const = 0;
    virtual int Top() const = 0;
    // Move at once, whatever is queued.
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // True while on screen; turns false only when a queued Hide has been carried out or the
    // user hid the character.
    virtual bool Visible() const = 0;
    // True while requests run or wait.
    virtual bool Busy() const = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // An unknown animation name is passed over.
    virtual void Play(const std::string& animation) = 0;
    // Says the text in a balloon; of alternatives separated by "|" it says one.
    virtual void Speak(const std::string& text) = 0;
    virtual void GestureAt(int x, int y) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Stops what the character does and drops what is queued.
    virtual void Stop() = 0;
    // Stops and hides at once, as the user's own Hide does.
    virtual void HideNow() = 0;
};

// The guide: a friendly wizard in a window of its own that floats over the desktop, with a
// speech balloon and a voice. Right-clicking it offers "Hide".
class GuideCharacter : public QObject, public GuideCharacterControl {
    Q_OBJECT
  public:
    enum class Timing {
        RealTime,  // a timer moves it along
        Manual,    // only Advance does (tests)
    };

    // `speech` and `random` are borrowed; null gives it its own voice and random source.
    explicit GuideCharacter(Timing timing = Timing::RealTime, SpeechPort* speech = nullptr,
                            RandomSource* random = nullptr, QObject* parent = nullptr);
    ~GuideCharacter() override;

    void Load(const std::string& name) override;
    int Left() const override { return engine_.Left(); }
    int Top() const override { return engine_.Top(); }
    void SetLeft(int left) override;
    void SetTop(int top) override;
    int Width() const override;
    int Height() const override;
    bool Visible() const override { return engine_.Visible(); }
    bool Busy() const override { return engine_.Busy(); }

    void Show() override;
    void Hide() override;
    void Play(const std::string& animation) override;
    void Speak(const std::string& text) override;
    void GestureAt(int x, int y) override;
    void MoveTo(int x, int y) override;
    void Stop() override;
    void HideNow() override;

    // Lets `milliseconds` of the character's time pass.
    void Advance(int milliseconds);

    // The voice level 0..100 of the character's own voice.
    void SetVoiceVolume(int level);
    int VoiceVolume() const;

    // Run when the player hides the character from its own menu.
    std::function<void()> OnUserHide;

    // The menu its right click opens, holding "Hide".
    QMenu* ContextMenu() const { return menu_.get(); }
    QWidget* CharacterWindow() const;
    QWidget* SpeechBalloon() const;
    const WizardEngine& Engine() const { return engine_; }

    // Screen pixels for one unit of the artwork's canvas.
    static constexpr double PixelsPerUnit = 0.8;

  signals:
    void VisibleChanged(bool visible);

  private:
    void Kick();
    void Tick();
    void Refresh();
    QPoint ShownTopLeft() const;

    Timing timing_;
    std::unique_ptr<Voice> ownVoice_;
    SpeechPort* speech_;
    WizardEngine engine_;
    std::unique_ptr<WizardWindow> window_;
    std::unique_ptr<BalloonWindow> balloon_;
    std::unique_ptr<QMenu> menu_;
    QTimer* timer_ = nullptr;
    QElapsedTimer clock_;

    friend class WizardWindow;
};

}  // namespace dravik
