#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dravik {
class Game;
class Presenter;
}  // namespace dravik

// The small message window: the wizard's picture, the message, an optional "Don't Show This
// Message Again." box and OK.
class frmMessage : public QDialog {
    Q_OBJECT
  public:
    // `reporter` hears of a failure to store the player's choice.
    frmMessage(dravik::Game& game, dravik::Presenter& reporter, QWidget* owner = nullptr);

    // The message; a single "&" is not shown, "&&" shows as "&".
    void SetText(const std::string& text);

    // Which one-time hint is shown (1 to 5); any other number stores nothing.
    std::int16_t MessageID = 0;

    QLabel* picWizard = nullptr;
    QLabel* lblMessage = nullptr;
    QCheckBox* chkDontShow = nullptr;
    QPushButton* cmdOK = nullptr;

  private:
    void cmdOK_Click();

    dravik::Game& game_;
    dravik::Presenter& reporter_;
};
