#pragma once

#include <QPoint>
#include <functional>
#include <string>

namespace dravik {

class Game;
class GuideCharacterControl;
class InputGuard;
class MessagePresenter;
class frmMain;

// The guide's three tours of the Training menu. Every place on the table is given in the
// table's own pixels at its natural size and turned into a screen point by the table window,
// so the guide stands and points at the same parts of the table however large it is drawn.
class WizardTours {
  public:
    enum class Tour { GettingStarted, BasicStrategy, CardCounting };

    WizardTours(Game& game, InputGuard& guard, MessagePresenter& presenter, frmMain& window);

    // Runs a tour; nothing while the guide is busy. Esc, or the guide's own Hide, ends it at
    // once and leaves the table ready for a new game.
    void Run(Tour tour);

    // Called once the Basic Strategy tour has shown the strategy dialog and before it presses
    // "Open" for the player; the tests choose the file there.
    std::function<void()> BeforeOpen;

  private:
    // The guide's top-left corner at a point of the table (natural-size table pixels).
    void MoveTo(QPoint tablePoint);
    void Place(QPoint tablePoint);
    void GestureAt(QPoint tablePoint);
    // Waits for the guide; false when the player stopped it, which ends the tour.
    bool Wait();

    void GettingStarted();
    void BasicStrategy();
    void CardCounting();

    Game& game_;
    InputGuard& guard_;
    MessagePresenter& presenter_;
    GuideCharacterControl& wizard_;
    frmMain& window_;
    int interruptions_ = 0;
};

}  // namespace dravik
