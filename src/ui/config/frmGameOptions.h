#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "config/GameOptions.h"
#include "config/LocaleFormat.h"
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

class CardLibrary;
class CardSurface;
class DataStore;
class InputGuard;
class MusicPlayer;

// What the Game Options dialog acts on at once: the card library shows a new card back, the
// music follows its switch and volume bar, and the number boxes take the locale's decimal symbol.
struct GameOptionsDevices {
    CardLibrary& Cards;
    MusicPlayer& Music;
    LocaleSymbols Locale;
};

// The Game Options dialog: card back, decks, speed, limits, shuffle point, sounds, music and
// the guide character. A new card back, the music switch and the volume bars act at once; the
// rest is kept on OK or Save as. It works on a copy of the options in force and hands back
// what is in force when it closes.
class frmGameOptions : public QDialog, public DataFilePage {
    Q_OBJECT

  public:
    frmGameOptions(DataStore& store, const InputGuard& guard, const GameOptionsInForce& inForce,
                   const GameOptionsDevices& devices, QWidget* parent = nullptr);
    ~frmGameOptions() override;

    // Opens the dialog modally from the Options menu (nothing happens while the guide speaks),
    // and puts into `inForce` what is in force once it closes.
    static int Run(DataStore& store, const InputGuard& guard, GameOptionsInForce& inForce,
                   const GameOptionsDevices& devices, QWidget* parent);

    // The options, their file, the track list and the volume bars the dialog hands back.
    const GameOptionsInForce& InForce() const { return options_.InForce(); }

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
    void PassStoredVolume();
    void ShowValues();
    void TakeControls();
    void CmdOk_Click();
    void BackClicked(int back);
    void MusicClicked(bool on);
    void DrawBacks();
    std::string SelectedTrack() const;

    DataStore& store_;
    const InputGuard& guard_;
    GameOptionsDevices devices_;
    GameOptions options_;
    QtFileChooser chooser_;
    bool Loading = false;
};

}  // namespace dravik
