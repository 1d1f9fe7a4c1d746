#pragma once

#include <QDialog>
#include <array>

#include "config/GameOptions.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/widgets/DataFilePage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace dravik {

class CardSurface;
class InputGuard;

// The Game Options dialog: card back, decks, speed, limits, shuffle point, sounds, music and
// the guide character. A new card back and the music switch act at once; the rest is kept on
// OK or Save as.
class frmGameOptions : public QDialog, public DataFilePage {
    Q_OBJECT

  public:
    frmGameOptions(Game& game, const InputGuard& guard, QWidget* parent = nullptr);
    ~frmGameOptions() override;

    // Opens the dialog modally from the Options menu (nothing happens while the guide speaks).
    static int Run(Game& game, const InputGuard& guard, QWidget* parent);

    // Where back 1 to 6 is drawn on the green panel.
    static int BackX(int back) { return 16 + 83 * (back - 1); }
    static constexpr int BackY = 16;

    CardSurface* picBacks = nullptr;
    QButtonGroup* optBack = nullptr;  // ids 1 to 6
    QComboBox* cboNumDecks = nullptr;
    QComboBox* cboDealSpeed = nullptr;
    QComboBox* cboShufflePoint = nullptr;
    QComboBox* cboMidi = nullptr;
    QLineEdit* txtMin = nullptr;
    QLineEdit* txtMax = nullptr;
    QLineEdit* txtBetIncrement = nullptr;
    QCheckBox* chkShowHandTotals = nullptr;
    QCheckBox* chkUseWizard = nullptr;
    QCheckBox* chkToughHands = nullptr;
    QCheckBox* chkMusic = nullptr;
    QCheckBox* chkRandomizeTracks = nullptr;
    QCheckBox* chkSounds = nullptr;
    QCheckBox* chkWinLoseSounds = nullptr;
    QCheckBox* chkMusicPause = nullptr;
    QCheckBox* chkLetItRide = nullptr;
    QCheckBox* chkShowExpectedValues = nullptr;
    QCheckBox* chkLeaveLastHand = nullptr;
    QScrollBar* hsbWizardVolume = nullptr;
    QScrollBar* hsbMusicVolume = nullptr;

  private:
    void FormLoad();
    void LoadList();
    void LoadValues();
    void ShowValues();
    void TakeControls();
    void CmdOk_Click();
    void BackClicked(int back);
    void MusicClicked(bool on);
    void DrawBacks();
    std::string SelectedTrack() const;

    Game& game_;
    const InputGuard& guard_;
    GameOptions options_;
    QtFileChooser chooser_;
    bool Loading = false;
};

}  // namespace dravik
