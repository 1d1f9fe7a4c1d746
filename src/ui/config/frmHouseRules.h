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

class DataStore;
class InputGuard;

// The house rules in force and the file they are kept in (a full path; empty: the master
// file), as the House Rules dialog takes them in and hands them back.
struct HouseRulesInForce {
    HouseRuleValues Rules;
    std::string File;
};

// The House Rules dialog: the rule set on screen, the player's advantage under it recomputed
// on every click, and the rule files behind it. It works on a copy of the rules in force and
// hands back what is in force when it closes: the rules on screen after OK, the rules of the
// current file after Cancel.
class frmHouseRules : public QDialog, public DataFilePage {
    Q_OBJECT

  public:
    // `inForce` as the dialog opens, the advantage shown for `numDecks` decks.
    frmHouseRules(DataStore& store, const InputGuard& guard, const HouseRulesInForce& inForce,
                  int numDecks, QWidget* parent = nullptr);

    // Opens the dialog modally from the Options menu (nothing happens while the guide speaks),
    // and puts into `inForce` what is in force once it closes. The caller then shows the
    // side-bet panel of its Sidebet and clears any side bet on the table.
    static int Run(DataStore& store, const InputGuard& guard, HouseRulesInForce& inForce,
                   int numDecks, QWidget* parent);

    // The rules on screen and their file, which the dialog hands back.
    HouseRulesInForce InForce() const { return {rules_.Values(), rules_.File()}; }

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

    DataStore& store_;
    HouseRules rules_;
    int numDecks_;
    QtFileChooser chooser_;
    bool Loading = false;
    // Each change asks again; only the answer to the latest question is shown. Answers are
    // kept by rules, so clicking back and forth does not work them out twice.
    int exactRequest_ = 0;
    std::vector<std::pair<analysis::Rules, double>> exactEdges_;
};

}  // namespace dravik
