#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <memory>

#include "analysis/Simulator.h"

#include "bank/StakeCalculator.h"

class QLineEdit;
class QPushButton;

namespace dravik {

class Game;
class InputGuard;
class ShadowLabel;

// The trip stake calculator: the bankroll to bring for a trip and the chance of losing it.
// It reads and writes no file.
class frmStakeCalculator : public QDialog {
    Q_OBJECT

  public:
    frmStakeCalculator(Game& game, const InputGuard& guard, QWidget* parent = nullptr);
    ~frmStakeCalculator() override;

    // Opens the calculator modally from the Tools menu (nothing happens while the guide speaks).
    static void Run(Game& game, const InputGuard& guard, QWidget* parent);

    QLineEdit* txtHours = nullptr;
    QLineEdit* txtDays = nullptr;
    QLineEdit* txtMaxBet = nullptr;
    QLineEdit* txtMaxBetPercentage = nullptr;
    QLineEdit* txtExpectation = nullptr;
    ShadowLabel* lblRuin = nullptr;
    ShadowLabel* lblStake = nullptr;
    // The chance of losing the stake in a simulation of the player's own game, worked out off
    // the window's thread after each calculation.
    ShadowLabel* lblSimulatedRuin = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdClose = nullptr;

  private:
    void Calculate();
    QLineEdit* Field(StakeField field) const;
    void SimulateTrip(const StakeValues& values, std::int32_t stake);

    std::unique_ptr<analysis::SimulationControl> control_;
    QFutureWatcher<double> trip_;

    Game& game_;
    const InputGuard& guard_;
};

}  // namespace dravik
