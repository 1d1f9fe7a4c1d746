#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QRect>
#include <array>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/StartUp.h"
#include "model/Chips.h"
#include "ports/TableView.h"
#include "ports/TrainingDisplay.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/QtCardLibrary.h"
#include "ui/widgets/ShadowLabel.h"
#include "ui/widgets/ShoeGauge.h"

class QAction;
class QMenu;
class QTimer;

namespace dravik {

class Game;
class Table;
enum class TablePlace;
class CardSurface;

// The table window: the felt with the cards, the status window, the chip area and the
// action panel. It draws what table play tells it and passes every click and key to the
// table, which decides what they mean.
class TableStage;

class frmMain : public QMainWindow, public TableView, public TrainingDisplay {
    Q_OBJECT

  public:
    // `guard` is borrowed: the windows' one guard of their input.
    frmMain(Game& game, InputGuard& guard, QWidget* parent = nullptr);
    ~frmMain() override;

    // The core table this window shows and passes its input to: given once, before the
    // window is shown.
    void UseTable(Table& table);
    Table& table() { return *table_; }
    Game& game() { return game_; }
    QtCardLibrary& Cards() { return cards_; }

    // A click on the count ("Click to Show/Hide Count").
    std::function<void()> OnCountClicked;

    // The picture areas of the window.
    CardSurface* picFelt() const { return picFelt_; }
    CardSurface* picStatus() const { return picStatus_; }
    CardSurface* picChipArea() const { return picChipArea_; }
    CardSurface* picAction() const { return picAction_; }
    ShoeGauge* PicDeckStatus() const { return gauge_; }
    CardSurface* picS7() const { return picS7_; }
    CardSurface* PicOU() const { return PicOU_; }
    QMenu* menuFile() const { return menuFile_; }
    QMenu* menuTools() const { return menuTools_; }
    QMenu* menuTraining() const { return menuTraining_; }
    QAction* mnuExit() const { return mnuExit_; }
    // What the window's keys, clicks and menu commands do while the guide speaks.
    const InputGuard& Guard() const { return guard_; }

    // Where a point of the table, in the table's own pixels (the table at its smallest), lies
    // on the screen now, at whatever size the table is shown.
    QPoint TablePointToGlobal(QPoint tablePoint) const;
    // How many times its smallest size the table is shown.
    double TableScale() const { return scale_; }
    // Sizes the window for the table at the size the player last chose, as far as the screen
    // allows; before the window is first shown.
    void RestoreTableSize();
    // Starts weaving the felt's cloth for the size the table will open at on a thread of its
    // own, while the rest of the start goes on; the first thing of the start.
    void WeaveClothAhead();

    // The Help menu and F1: opens a help page ("index.html" for the contents).
    std::function<void(const QString& page)> OnHelp;
    // The Training menu's tours: 0 Getting Started, 1 Basic Strategy, 2 Card Counting.
    std::function<void(int tour)> OnTour;
    // Opens a web address in the desktop's browser; false when it could not. Tests replace it.
    std::function<bool(const QString& address)> OpenUrl;
    // Shows the About box. Tests replace it.
    std::function<void()> ShowAbout;
    // Opens a web page of the Help menu, or says why it could not.
    void OpenWebPage(const QString& address);
    // The menus' icons, once every menu has its entries.
    void SetupMenus();

    // The start of the table: moves old data files, loads every setting, loads the guide
    // (`loadWizard`) and prepares the cards. False when the program cannot go on; the player
    // has been told why.
    bool Form_Load(const std::function<bool()>& loadWizard);
    // Run once, as soon as the table's first picture is on the screen: start-up work the
    // picture does not need waits for it.
    std::function<void()> OnFirstPicture;
    // Run when the window closes for good: the guide character is released here.
    std::function<void()> OnTerminate;
    // Run after the Game Options dialog: the guide's voice follows its volume.
    std::function<void()> OnOptionsChanged;

    // What loading the settings left to show: the screen colours, the side-bet panel of the
    // house rules and the training caption.
    void ShowLoadedSettings(const LoadedSettings& loaded);
    // 0 status window, 1 current bet, 2 hand count.
    void SetScreenColor(std::int32_t color, int which);

    // The status window's other captions, written by training and counting.
    void UpdateTrainingMode(const std::string& text) override;
    // TrainingDisplay: the right play flashed in red for a second after a logged mistake.
    void SetErrorLabel(const std::string& letter) override;
    void UpdateCountCaption(const std::string& text);

    int StatusColor() const { return statusColor_; }
    // Reads "ColorStatus", "ColorBet", "ColorHandCount" from the master file and applies them.
    void LoadScreenColors();
    // The "Screen Colors..." commands: 0 status window, 1 current bet, 2 hand count,
    // 3 restore defaults.
    void mnuColors_Click(int which);
    // Shows the colour picker; empty when it was closed without a choice. Tests replace it.
    std::function<std::optional<int>()> PickColor;

    // The player's stacks, in chip-area pixels, for the stack clicks.
    static int StackX(int denomination);
    static int StackBaseY(int denomination);
    int StackTopY(int denomination) const;
    // Chips on show in the betting circle and on the insurance line, by denomination.
    int BetPileCount(int denomination) const;
    // The part of the felt the chips in the betting circle cover; empty without any.
    QRect BetPileArea() const;
    int InsurancePileCount(int denomination) const;
    bool ChipsDrawing() const { return chipsDrawing_; }
    int ButtonState(int button) const;
    bool CutCardVisible() const { return cutCardVisible_; }
    bool SideBetLampLit(SideBetPanel panel, bool winner) const;
    int OverUnderMark() const { return overUnderMark_; }

    // TableView
    void UpdateStatus(const std::string& text) override;
    void UpdateWins(const std::string& text) override;
    void UpdateCurrentBalance(std::int32_t amount) override;
    void UpdateBetLabel(std::int32_t amount) override;
    void UpdateGambler(const std::string& name) override;
    void UpdateDecks(const std::string& caption) override;
    void UpdateHandTotals(const std::string& text) override;
    void ShowHandTotals(bool visible) override;
    void ShowShuffleMarker() override;
    void Repaint() override;
    // The felt cleared of its cards, and the chip area of the cards dealt into it.
    void ClearFelt() override;
    void DrawArrow(int hand) override;
    void DrawPlayersChips(const cChips& pile) override;
    void DrawBettedChips(const cChips& pile) override;
    void DrawInsuranceChips(const cChips& pile) override;
    void ShowSideBetPanel(int sidebet) override;
    void UpdateSideBetAmount(SideBetPanel panel, std::int32_t amount) override;
    void ResetSideBetLamps() override;
    void LightSideBetLamp(SideBetPanel panel, bool won) override;
    void ShowOverUnderMark(int choice) override;

    // ShoeDisplay
    void DrawGauge(int percentUndealt, const std::string& caption) override;
    void SetShuffleMarker(int part, int whole) override;
    // The gauge's width in table pixels, against which the marker is placed.
    int GaugeWidth() const;
    void ShowCutCard(bool visible) override;
    void ShowCount(const std::string& text) override;

  protected:
    // Closing the table: the hand in play is finished or given up, a bet on the table is
    // taken back, and everything is released.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    // One chip of a pile on the felt: its denomination and where it lies.
    struct PileChip {
        int Denomination;
        QPoint At;
    };

    void BuildTable();
    // Draws the table's pictures at `density` device pixels per table pixel.
    void DrawArt(double density);
    // Shows the table `scale` times its smallest size: every piece placed, its art drawn
    // afresh for the density of the screen, and what lies on the table drawn again.
    void ApplyScale(double scale);
    void StageResized();
    void RememberTableSize();
    // The stage at `percent` of the table's smallest size, or as much as the screen has room
    // for beside a menu bar of `menuHeight`.
    QSize OpeningStageSize(int percent, int menuHeight) const;
    // A picture drawn for the present scale the first time it is needed.
    const QPixmap& Art(QPixmap& picture, const std::function<QPixmap(double)>& draw);
    const QPixmap& StackChipPicture(int index);
    const QPixmap& PileChipPicture(int index);
    const QPixmap& ActionLit();
    // A side-bet panel's picture, drawn once it is on show.
    void PaintSideBetPanel(CardSurface* panel);
    // Draws the action panel's buttons released at once, before a command runs.
    void ReleaseActionPanel();
    static std::vector<PileChip> LayBetPile(const cChips& pile);
    void BuildStatusWindow();
    void BuildChipArea();
    void BuildSideBetPanels();
    void BuildMenus();
    void BuildGuideAndHelpMenus();
    // Connects a menu entry to its command, given through the input guard.
    void OnTriggered(QAction* action, std::function<void()> command);
    void ErrorFlashEnded();
    void PaintFeltOverlay(QPainter& painter);
    std::vector<PileChip> LayPile(const cChips& pile, const int (&firstX)[5],
                                  const int (&firstY)[5]) const;

    // What a point of the felt is to the table: the current hand's last card while a hand is
    // in play, the betting circle, or open felt.
    TablePlace FeltPlaceAt(QPoint at) const;
    bool OnCurrentHandsLastCard(QPoint at) const;
    // A card dealt onto the felt that reaches under the chip area is drawn there too, or the
    // chip area would paint over it.
    void DrawUnderChipArea(int card, QPoint at);
    void DrawArrowAt(QPointF at);
    void FeltMouseMove(QMouseEvent* event);
    void FeltMouseUp(QMouseEvent* event);
    void ChipAreaMouseUp(QMouseEvent* event);
    void ChipAreaMouseMove(QMouseEvent* event);
    void ActionMouseMove(QMouseEvent* event);
    void ActionMouseDown(QMouseEvent* event);
    void ActionMouseUp(QMouseEvent* event);
    int ActionButtonAt(QPoint at) const;
    void ActionButtonDown(int button);
    void ActionButtonHighLight(int button);
    void ClearActionPanel();
    int StackAt(QPoint at) const;
    void SideBetMouseUp(SideBetPanel panel, QMouseEvent* event);
    void SideBetMouseMove(SideBetPanel panel, QMouseEvent* event);
    // The amount label, the chip spot or the mark of a panel: the places that raise the stake.
    bool OnSideBetStake(SideBetPanel panel, QPoint at) const;

    Game& game_;
    InputGuard& guard_;
    QtCardLibrary cards_;
    Table* table_ = nullptr;
    QTimer* tmrError_ = nullptr;

    TableStage* stage_ = nullptr;
    QWidget* tableArea_ = nullptr;
    double scale_ = 0;
    double deviceRatio_ = 0;
    // The table size to open at, as a percentage of the smallest, read from the master file.
    int savedPercent_ = 100;
    bool firstPictureShown_ = false;
    QTimer* saveScale_ = nullptr;
    cChips playersPile_;

    QPixmap feltPicture_;
    std::future<QImage> clothAhead_;
    QPixmap actionLit_;
    QPixmap arrowPicture_;
    QPixmap cutCardPicture_;
    std::array<QPixmap, 5> stackChips_;
    std::array<QPixmap, 5> pileChips_;
    // The side-bet panels' pictures are drawn for the present scale (Super Sevens, Over/Under).
    std::array<bool, 2> panelArt_{};

    CardSurface* picFelt_ = nullptr;
    CardSurface* picStatus_ = nullptr;
    CardSurface* picChipArea_ = nullptr;
    CardSurface* picAction_ = nullptr;
    ShoeGauge* gauge_ = nullptr;
    CardSurface* picS7_ = nullptr;
    CardSurface* PicOU_ = nullptr;

    ShadowLabel* lblCurrentStatus_ = nullptr;
    std::vector<ShadowLabel*> rowCaptions_;
    ShadowLabel* lblWins_ = nullptr;
    ShadowLabel* lblCurrentCount_ = nullptr;
    ShadowLabel* lblCurrentBalance_ = nullptr;
    ShadowLabel* lblTrainingMode_ = nullptr;
    ShadowLabel* lblGambler_ = nullptr;
    ShadowLabel* lblDecks_ = nullptr;
    ShadowLabel* lblCurrentBet_ = nullptr;
    ShadowLabel* lblHandTotal_ = nullptr;
    ShadowLabel* lblBetAmount_S7_ = nullptr;
    ShadowLabel* lblBetAmount_OU_ = nullptr;
    ShadowLabel* lblOU_X_ = nullptr;

    QMenu* menuFile_ = nullptr;
    QMenu* menuTools_ = nullptr;
    QMenu* menuTraining_ = nullptr;
    QAction* mnuExit_ = nullptr;

    std::array<int, 5> stackTopY_{};
    std::vector<PileChip> betPile_;
    std::vector<PileChip> insurancePile_;
    std::array<int, 6> buttonState_{};
    bool chipsDrawing_ = false;
    // Cards dealt into the chip area lie there until the felt is cleared.
    bool chipAreaDirty_ = false;
    bool cutCardVisible_ = false;
    std::array<bool, 4> lamps_{};  // Super Sevens winner, lost; Over/Under winner, lost
    int overUnderMark_ = 0;
    int statusColor_ = 65535;
};

}  // namespace dravik

// The program's entry names the table window without its namespace.
using frmMain = dravik::frmMain;
