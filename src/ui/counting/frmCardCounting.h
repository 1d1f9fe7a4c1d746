#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "counting/CountingSystem.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/widgets/DataFilePage.h"

class QLabel;
class QScrollBar;

namespace dravik {

class InputGuard;

// The Card Counting Systems dialog: a start count and a tag for each card value, set with
// scroll bars, the `.DVC` files behind them, and the commands that start and stop counting.
// Nothing it shows is in use until Use.
class frmCardCounting : public QDialog, public DataFilePage {
    Q_OBJECT

  public:
    // `updateTrainingMode` writes the table's "Training:" caption.
    frmCardCounting(Game& game, const InputGuard& guard,
                    std::function<void(const std::string&)> updateTrainingMode,
                    QWidget* parent = nullptr);

    // Opens the dialog modally from the Training menu; nothing happens while the guide speaks.
    static int Run(Game& game, const InputGuard& guard,
                   std::function<void(const std::string&)> updateTrainingMode, QWidget* parent);

    // The values on screen.
    CountingValues Values() const;
    void ShowValues(const CountingValues& values);

    QScrollBar* hsb2 = nullptr;          // the start count
    std::array<QScrollBar*, 11> hsb1{};  // 1 to 10, by card value
    QLabel* lblStartCount = nullptr;
    std::array<QLabel*, 11> lblCount{};
    QLabel* lblSystem = nullptr;  // the name line
    QPushButton* cmdUse = nullptr;
    QPushButton* cmdDontUse = nullptr;

  private:
    void Open();
    void Save();
    void UseSystem();
    void StopUsing();

    Game& game_;
    const InputGuard& guard_;
    CountingSystem system_;
    QtFileChooser chooser_;
};

}  // namespace dravik
