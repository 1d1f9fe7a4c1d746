#pragma once

#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>

#include "analysis/Analyzer.h"
#include "training/StrategyTables.h"
#include "ui/config/frmOpenDialog.h"

class QPushButton;

namespace dravik {

class InputGuard;
class ShadowLabel;
class TrainingDisplay;

// One cell of the strategy grid: its code in the code's colours; a released mouse button
// edits it.
class ChoiceCell : public QLabel {
    Q_OBJECT

  public:
    explicit ChoiceCell(QWidget* parent);
    std::function<void(Qt::MouseButton)> OnRelease;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The Basic Strategy dialog: the three tables as a coloured grid of the dealer's up card
// against the player's hand, edited cell by cell, opened from and saved to strategy files,
// and switched on or off as the table's training mode.
class frmStrategy : public QDialog {
    Q_OBJECT

  public:
    frmStrategy(Game& game, const InputGuard& guard, TrainingDisplay& caption,
                QWidget* parent = nullptr);

    // Opens the dialog modally from the Training menu (nothing happens while the guide speaks).
    static int Run(Game& game, const InputGuard& guard, TrainingDisplay& caption, QWidget* parent);

    // Shows one of the tables: its title, row headings and cells.
    void ShowTable(StrategyKind kind);
    StrategyKind CurrentTable() const { return currentTable_; }
    // The file dialog of Open and Save as; tests replace it.
    FileChooser* Chooser = nullptr;

    ShadowLabel* lblName = nullptr;
    ShadowLabel* lblTableTitle = nullptr;
    QWidget* picTable = nullptr;
    std::array<ChoiceCell*, 101> lblChoice{};  // 1 to 100
    std::array<QLabel*, 10> lblRow{};
    QPushButton* cmdHardTotals = nullptr;
    QPushButton* cmdSoftTotals = nullptr;
    QPushButton* cmdPairs = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdUse = nullptr;
    QPushButton* cmdDontUse = nullptr;
    QPushButton* cmdCancel = nullptr;

  private:
    void BuildGrid();
    void SetTable();
    void ShowCell(int index, const std::string& code);
    void CellReleased(int index, Qt::MouseButton button);
    void SetName(const std::string& line);
    // Works out the best strategy for the live house rules and deck count in the background
    // and puts it in the tables as edits when it is done.
    void Generate();
    void TakeGenerated(const analysis::StrategyTables& generated);

    Game& game_;
    const InputGuard& guard_;
    TrainingDisplay& caption_;
    StrategyTables strategy_;
    QtFileChooser chooser_;
    StrategyKind currentTable_ = StrategyKind::Hard;
    bool generating_ = false;
};

}  // namespace dravik
