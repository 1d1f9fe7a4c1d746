#pragma once

#include <QDialog>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "analysis/Analyzer.h"

#include "config/HouseRules.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/widgets/DataFilePage.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace dravik {

class InputGuard;

// The House Rules dialog: the rule set on screen, the player's advantage under it recomputed
// on every click, and the rule files behind it. Clicked rules are live for the table at once;
// Cancel keeps them in force without writing them.
class frmHouseRules : public QDialog, public DataFilePage {
    Q_OBJECT

  public:
    frmHouseRules(Game& game, const InputGuard& guard, QWidget* parent = nullptr);

    // Opens the dialog modally from the Options menu (nothing happens while the guide speaks).
    // When it returns, the caller shows the side-bet panel of game.Rules.Sidebet and clears any
    // side bet on the table.
    static int Run(Game& game, const InputGuard& guard, QWidget* parent);

    // The option groups, by the rule's value; the general rules, 0 to 9.
    QButtonGroup* optSplitBase = nullptr;
    QButtonGroup* OptNumSplits = nullptr;
    QButtonGroup* optDoubleDown = nullptr;
    QButtonGroup* optDealerPeeks = nullptr;
    QButtonGroup* optSurrender = nullptr;
    QButtonGroup* OptSideBet = nullptr;
    std::array<QCheckBox*, 10> chkRules{};
    QLabel* lblAdvantage = nullptr;
    // The exact edge of the rules on screen, worked out away from the window's thread.
    QLabel* lblExactEdge = nullptr;

  private:
    void LoadValues();
    void SaveValues();
    void ShowValues();
    void TakeControls();
    void ShowAdvantage();
    void ShowExactEdge();
    void OptionClicked(QButtonGroup* group, int index);
    void CheckClicked();

    Game& game_;
    HouseRules rules_;
    QtFileChooser chooser_;
    bool Loading = false;
    // Each change asks again; only the answer to the latest question is shown. Answers are
    // kept by rules, so clicking back and forth does not work them out twice.
    int exactRequest_ = 0;
    std::vector<std::pair<analysis::Rules, double>> exactEdges_;
};

}  // namespace dravik
