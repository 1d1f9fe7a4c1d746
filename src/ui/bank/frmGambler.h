#pragma once

#include <QDialog>

#include "bank/Bank.h"

class QLineEdit;
class QPushButton;

namespace dravik {

class Game;

// The player form: a new player's name, balance and stake, or a player's stake (and balance,
// when the bank is broken). Driven only by the bank dialog.
class frmGambler : public QDialog {
    Q_OBJECT

  public:
    frmGambler(Game& game, GamblerForm& form, QWidget* parent = nullptr);

    QLineEdit* txtName = nullptr;
    QLineEdit* txtStake = nullptr;
    QLineEdit* txtBalance = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

  private:
    void CmdOk_Click();
    QLineEdit* Field(GamblerField field) const;

    Game& game_;
    GamblerForm& form_;
};

// The player form as the bank asks for it.
class QtGamblerWindow : public GamblerWindow {
  public:
    QtGamblerWindow(Game& game, QWidget* parent) : game_(game), parent_(parent) {}
    void Show(GamblerForm& form) override;

  private:
    Game& game_;
    QWidget* parent_;
};

}  // namespace dravik
