#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace dravik {

class Game;

// The Error Log window: the wrong plays logged in this run. The player may type into the box;
// only Clear Log changes the log itself.
class frmErrorLog : public QDialog {
    Q_OBJECT

  public:
    explicit frmErrorLog(Game& game, QWidget* parent = nullptr);

    // Opens the window modally.
    static int Run(Game& game, QWidget* parent);

    QPlainTextEdit* txtLog = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdOk = nullptr;

  private:
    Game& game_;
};

}  // namespace dravik
