#pragma once

#include <QDialog>
#include <vector>

#include "config/PlaySets.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/widgets/DataFilePage.h"

class QComboBox;

namespace dravik {

class DataStore;
class InputGuard;

// The Play Sets dialog: four lists of the Data folder's files, a play set opened into them or
// saved from them, and OK to play with them. The lists are the dialog's own until OK, which
// stores them for every setting to be loaded again; Cancel changes nothing. Open and Save as
// change the current play set, which the dialog hands back when it closes.
class frmPlaySets : public QDialog, public DataFilePage {
    Q_OBJECT

  public:
    frmPlaySets(DataStore& store, const InputGuard& guard, const PlaySetInForce& inForce,
                QWidget* parent = nullptr);

    // Opens the dialog modally from the Options menu (nothing happens while the guide speaks),
    // and puts into `inForce` the play set current once it closes. True when OK stored the
    // choices: the caller then puts them in force and starts a new game.
    static bool Run(DataStore& store, const InputGuard& guard, PlaySetInForce& inForce,
                    QWidget* parent);

    // The current play set, which the dialog hands back.
    const std::string& PlaySet() const { return sets_.File(); }

    QComboBox* cboHouseRules = nullptr;
    QComboBox* cboGameOptions = nullptr;
    QComboBox* cboStrategy = nullptr;
    QComboBox* cboCountingSystem = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QComboBox* List(PlaySetPart part) const;
    void LoadList(PlaySetPart part);
    void Select(const PlaySetChoices& choices);
    PlaySetChoices Choices() const;

    DataStore& store_;
    PlaySets sets_;
    QtFileChooser chooser_;
};

}  // namespace dravik
