#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>
#include <string>

#include "ports/Presenter.h"
#include "ui/guide/WizardText.h"

class QWidget;

namespace dravik {

class Game;
class GuideCharacterControl;
class InputGuard;

// How the game talks to the player: through the guide character when "UseWizard" is on,
// otherwise through the message window; questions and reports as message boxes.
class MessagePresenter : public Presenter {
  public:
    // `guard` and `wizard` are borrowed; `table` is the window to stand beside and centre on
    // (may be null).
    MessagePresenter(Game& game, InputGuard& guard, GuideCharacterControl& wizard,
                     QWidget* table = nullptr);

    void SetTableWindow(QWidget* table);
    // Where a point of the table, in the table's own pixels, lies on the screen; without it
    // the guide points at the table window's frame as if the table were at its smallest.
    std::function<QPoint(QPoint tablePoint)> TablePoint;
    // What closes the splash window before a report or a fatal message.
    void SetSplashCloser(std::function<void()> close);
    // Replaces how a wait for the character lets time pass; called until it is done.
    void SetWaitStep(std::function<void()> step);

    GuideCharacterControl& Wizard() const { return wizard_; }

    void ShowMessage(const std::string& text, const std::string& animation, bool gesture) override;
    void ShowOptionalMessage(const std::string& text, int messageId) override;
    bool AskYesNo(const std::string& text) override;
    bool AskYesNoTitled(const std::string& title, const std::string& text) override;
    void ShowBox(const std::string& title, const std::string& text, BoxIcon icon) override;
    void ShowErrorReport(const std::string& clipboardText, const std::string& shownText) override;
    void ExplainDialog(const std::string& form, int left, int top, int width, int height) override;

    // Loads the character at start-up and stands it beside the table. False when it could
    // not be loaded: the player has been told, and the program must close.
    bool LoadWizard();
    // Keeps the program responsive, with the guard's guide-busy mark set, until the character
    // has finished and is hidden.
    void WaitForWizard();
    // Escape while the character is busy: stop it and hide it, which ends the wait.
    void StopAndHide();
    // How often the character was stopped or hidden before it had finished (Escape, its own
    // Hide); a tour ends when this changes.
    int Interruptions() const { return interruptions_; }
    // The player hid the character from its own menu.
    void NoteInterruption() { ++interruptions_; }
    // Stands the character against the table window's left edge, vertically centred.
    void PlaceWizardBesideTable();

  private:
    QRect TableFrame() const;

    Game& game_;
    InputGuard& guard_;
    GuideCharacterControl& wizard_;
    QPointer<QWidget> table_;
    std::function<void()> closeSplash_;
    std::function<void()> waitStep_;
    int interruptions_ = 0;
};

}  // namespace dravik
