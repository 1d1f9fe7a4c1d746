#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "training/StrategyDrills.h"
#include "ui/widgets/InputGuard.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace dravik {

class CardSurface;
class Game;
class QtCardLibrary;
class ShadowLabel;

// The Strategy Drills window: every starting hand dealt once onto a small felt, answered with
// the play buttons or the keys H, S, D, P and R, and scored in a grid of the play made against
// the right play. An answer given while the guide explains the last one stops the guide and is
// taken once the explanation is cut short, as a move at the table is.
class frmDrills : public QDialog {
    Q_OBJECT

  public:
    // `guard` is told that the drills are open while the window shows them.
    frmDrills(Game& game, InputGuard& guard, QtCardLibrary& cards, QWidget* parent = nullptr);
    ~frmDrills() override;

    // Opens the window modally from the Training menu; without a strategy in use the player is
    // asked to choose one first.
    static int Run(Game& game, InputGuard& guard, QtCardLibrary& cards, QWidget* parent);

    const StrategyDrills& Drills() const { return *drills_; }
    // The answers given while the guide speaks.
    const CommandQueue& Answers() const { return answers_; }

    QLabel* lblInstructions = nullptr;
    CardSurface* picDrill = nullptr;
    QWidget* picStats = nullptr;
    ShadowLabel* lblStrategy = nullptr;
    ShadowLabel* lblHandsPlayed = nullptr;
    ShadowLabel* lblAccuracy = nullptr;
    // The answer counters by play made (row) and right play (column), both in H, S, D, P, R
    // order: lblCount[0][1] is lblHS.
    std::array<std::array<QLabel*, 5>, 5> lblCount{};
    QRadioButton* optOrdered = nullptr;
    QRadioButton* optRandom = nullptr;
    QPushButton* cmdHit = nullptr;
    QPushButton* cmdStand = nullptr;
    QPushButton* cmdDouble = nullptr;
    QPushButton* cmdSplit = nullptr;
    QPushButton* cmdSurrender = nullptr;
    QPushButton* cmdDeal = nullptr;
    QPushButton* cmdViewLog = nullptr;
    QPushButton* cmdClose = nullptr;

    void done(int result) override;
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildFelt();
    void BuildStats();
    void Deal();
    void cmdAction_Click(int play);
    void ShowHand();
    void ShowStats();
    void CloseDrill();

    Game& game_;
    InputGuard& guard_;
    CommandQueue answers_;
    QtCardLibrary& cards_;
    std::unique_ptr<StrategyDrills> drills_;
    std::array<QPushButton*, 5> cmdAction_{};
    bool closed_ = false;
};

}  // namespace dravik
