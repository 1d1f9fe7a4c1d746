#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "counting/FlashCards.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace dravik {

class CardSurface;
class Game;
class InputGuard;
class QtCardLibrary;
class ShadowLabel;
class ShoeGauge;

// The Flash Cards window: cards flipped face up from a practice shoe, by hand or on a timer,
// while the player counts along; the counts show on request, and a typed count is checked at
// once. The table's own count is back as it was when the window closes.
class frmFlashCards : public QDialog {
    Q_OBJECT

  public:
    // `afterClose` shows the table's count again.
    // `guard` is told that the flash cards are open while the window shows them.
    frmFlashCards(Game& game, InputGuard& guard, QtCardLibrary& cards,
                  std::function<void()> afterClose, QWidget* parent = nullptr);
    ~frmFlashCards() override;

    // Opens the window modally from the Training menu; without a counting system in use the
    // player is asked to choose one first.
    static int Run(Game& game, InputGuard& guard, QtCardLibrary& cards,
                   std::function<void()> afterClose, QWidget* parent);

    void Flip();
    void AutoFlip();
    void ShowHideCount();
    const FlashCards& Drill() const { return *drill_; }
    bool Flipping() const;

    QLabel* lblNote = nullptr;
    QComboBox* cboCards = nullptr;
    QComboBox* cboSpeed = nullptr;
    QComboBox* cboCountDown = nullptr;
    CardSurface* picFlash = nullptr;
    ShadowLabel* lblRunningCount = nullptr;
    ShadowLabel* lblTrueCount = nullptr;
    ShadowLabel* lblSystem = nullptr;
    ShadowLabel* lblDecks = nullptr;
    ShoeGauge* picGauge = nullptr;
    QPushButton* cmdFlip = nullptr;
    QPushButton* cmdAutoFlip = nullptr;
    QPushButton* cmdShowCount = nullptr;
    QPushButton* cmdClose = nullptr;
    QLineEdit* txtMyCount = nullptr;
    QLabel* lblCheck = nullptr;
    QLabel* lblTally = nullptr;
    QTimer* tmrFlip = nullptr;

    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowCounts();
    void CheckMyCount();
    void CloseDrill();

    Game& game_;
    InputGuard& guard_;
    QtCardLibrary& cards_;
    std::function<void()> afterClose_;
    std::unique_ptr<FlashCards> drill_;
    bool ShowCount = false;
    bool Loading = false;
    bool flipping_ = false;
    bool closed_ = false;
};

}  // namespace dravik
