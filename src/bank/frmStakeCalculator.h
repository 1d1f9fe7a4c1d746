#pragma once

#include <QDialog>

#include "bank/StakeCalculator.h"

class QLineEdit;
class QPushButton;

namespace dravik {

class Game;
class ShadowLabel;

// The trip stake calculator: the bankroll to bring for a trip and the chance of losing it.
// It reads and writes no file.
class frmStakeCalculator : public QDialog {
    Q_OBJECT

  public:
    explicit frmStakeCalculator(Game& game, QWidget* parent = nullptr);

    // Opens the calculator modally from the Tools menu (nothing happens while the guide speaks).
    static void Run(Game& game, QWidget* parent);

    QLineEdit* txtHours = nullptr;
    QLineEdit* txtDays = nullptr;
    QLineEdit* txtMaxBet = nullptr;
    QLineEdit* txtMaxBetPercentage = nullptr;
    QLineEdit* txtExpectation = nullptr;
    ShadowLabel* lblRuin = nullptr;
    ShadowLabel* lblStake = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdClose = nullptr;

  private:
    void Calculate();
    QLineEdit* Field(StakeField field) const;

    Game& game_;
};

}  // namespace dravik
