#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <memory>

#include "analysis/Simulator.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QTimer;

namespace dravik {

class Game;
class InputGuard;

// The Simulation window of the Tools menu: the game at the table, or one the player sets up,
// played round by round with a count and a bet ramp; its figures and charts, and the index
// plays found for its rules. The work runs off the window's thread and can be cancelled.
class frmSimulation : public QDialog {
    Q_OBJECT

  public:
    frmSimulation(Game& game, const InputGuard& guard, QWidget* parent = nullptr);
    ~frmSimulation() override;

    static void Run(Game& game, const InputGuard& guard, QWidget* parent);

    // The setup as the window's fields give it.
    analysis::SimulationSetup Setup() const;
    bool Running() const;

    QComboBox* cboDecks = nullptr;
    QComboBox* cboShufflePoint = nullptr;
    QCheckBox* chkHitSoft17 = nullptr;
    QCheckBox* chkDoubleAfterSplit = nullptr;
    QCheckBox* chkSurrender = nullptr;
    QCheckBox* chkResplitAces = nullptr;
    QCheckBox* chkInsurance = nullptr;
    QComboBox* cboDouble = nullptr;
    QSpinBox* spnHands = nullptr;
    QComboBox* cboStrategy = nullptr;
    QComboBox* cboCount = nullptr;
    QComboBox* cboTrueCount = nullptr;
    QComboBox* cboIndexes = nullptr;
    QTableWidget* grdRamp = nullptr;
    QSpinBox* spnRounds = nullptr;  // thousands of rounds
    QSpinBox* spnBankroll = nullptr;
    QSpinBox* spnRoundsPerHour = nullptr;
    QSpinBox* spnSeed = nullptr;
    QPushButton* cmdRun = nullptr;
    QPushButton* cmdFindIndexes = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
    QProgressBar* prgProgress = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblFigures = nullptr;
    QTabWidget* tabCharts = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void FillFromTable();
    void StartSimulation();
    void StartIndexFinder();
    void Finished();
    void ShowResult(const analysis::SimulationResult& result);
    void ShowIndexes(const std::vector<analysis::IndexEstimate>& estimates);
    void SetBusy(bool busy);
    void StopAndWait();

    Game& game_;
    const InputGuard& guard_;
    std::unique_ptr<analysis::SimulationControl> control_;
    analysis::SimulationSetup running_;
    std::uint64_t expected_ = 0;  // units of work of the job running
    QFutureWatcher<analysis::SimulationResult> simulation_;
    QFutureWatcher<std::vector<analysis::IndexEstimate>> finder_;
    QTimer* progressTimer_ = nullptr;
};

}  // namespace dravik
