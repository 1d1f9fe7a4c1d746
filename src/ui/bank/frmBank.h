#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "bank/Bank.h"
#include "ui/bank/frmGambler.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace dravik {

class Game;
class InputGuard;
class ShadowLabel;

// How the bank dialog closed: whether the table starts a new game, and whether that game must
// give up the hand in play without asking.
struct BankOutcome {
    bool NewGame = false;
    bool SkipFinishPrompt = false;
};

// The bank dialog: the players, the current player's statistics, and the commands that create,
// fund, reset and delete players. Every command takes effect in the files at once.
class frmBank : public QDialog {
    Q_OBJECT

  public:
    frmBank(Game& game, const InputGuard& guard, bool handInPlay, QWidget* parent = nullptr);

    // Opens the dialog modally from the File menu. Nothing happens while the guide speaks, nor
    // does any of the dialog's commands.
    static BankOutcome Run(Game& game, const InputGuard& guard, bool handInPlay, QWidget* parent);

    BankOutcome Outcome() const { return outcome_; }
    // The value label of a statistic by its name ("lblWins"), for the window tests.
    ShadowLabel* Value(const QString& name) const;

    QListWidget* lstNames = nullptr;
    QWidget* picStats = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdStake = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdOk = nullptr;

    // Tests replace the player form.
    GamblerWindow* PlayerForm = nullptr;

  public slots:
    // The close box: closes, and starts a new game when anything changed.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildStatsPanel();
    void ShowBank();
    void Finish(BankClose close);

    Game& game_;
    const InputGuard& guard_;
    Bank bank_;
    QtGamblerWindow playerForm_;
    std::map<QString, ShadowLabel*> values_;
    BankOutcome outcome_;
    bool showing_ = false;
};

}  // namespace dravik
