/*
 * The main table window. It builds the scaled table out of CardSurface and ShadowLabel pieces
 * placed in unscaled table pixels, builds the menus, and turns mouse clicks, keys and menu
 * commands into Table calls, each sent through the input guard so it waits behind a command under
 * way. The Table draws back through the Update, Draw and Show methods. Each piece keeps its base
 * rect in a property, and ApplyScale redraws the artwork at scale times device ratio and re-places
 * every piece whenever the stage is resized. UseTable has to come before any input or Form_Load,
 * since those handlers use table_ unchecked.
 */
#include "ui/table/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <utility>

#include "Game.h"
#include "bank/PlayerStats.h"
#include "config/DataFiles.h"
#include "config/ErrorReport.h"
#include "config/InputFilters.h"
#include "model/Chips.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "table/Table.h"
#include "training/ErrorLog.h"
#include "training/TrainingCaptions.h"
#include "ui/analysis/frmSimulation.h"
#include "ui/bank/frmBank.h"
#include "ui/bank/frmStakeCalculator.h"
#include "ui/config/frmGameOptions.h"
#include "ui/config/frmHouseRules.h"
#include "ui/config/frmPlaySets.h"
#include "ui/counting/frmCardCounting.h"
#include "ui/counting/frmFlashCards.h"
#include "ui/help/frmAbout.h"
#include "ui/table/FeltLayout.h"
#include "ui/table/frmColorPicker.h"
#include "ui/training/frmDrills.h"
#include "ui/training/frmErrorLog.h"
#include "ui/training/frmStrategy.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/MenuIcons.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {

namespace {

// Restore Defaults saves this colour for all three colour groups.
constexpr int DefaultColor = 65535;  // yellow

// The player's stacks in drawing order, with their places in the chip area.
constexpr int StackOrder[5] = {1000, 100, 25, 5, 1};
// Index i of these arrays belongs to StackOrder[i], largest denomination first. OrderIndex maps a
// chip value to that index.
constexpr int StackXs[5] = {217, 168, 126, 89, 54};
// The Y of each stack's bottom chip. Each chip above it sits StackPixelsPerChip higher, so three
// 25 chips put the stack's top at 92 - 3*6 = 74.
constexpr int StackBaseYs[5] = {83, 80, 92, 97, 104};
constexpr int StackPixelsPerChip = 6;
// Width of a stack's hit box, and how far below the base it reaches.
constexpr int StackHitSize = 32;

// The first chip of each denomination on the insurance line.
constexpr int InsuranceFirstX[5] = {321, 250, 286, 303, 268};
// Each column rises PilePixelsPerChip per chip, in the same index order as StackOrder.
constexpr int InsuranceFirstY[5] = {171, 181, 179, 177, 182};
constexpr int PilePixelsPerChip = 3;

// Gives -1 for a value not in StackOrder. Callers then skip the chip or answer 0.
int OrderIndex(int denomination) {
    for (int i = 0; i < 5; ++i)
        if (StackOrder[i] == denomination)
            return i;
    return -1;
}

QFont ArialPixels(double points, bool bold) {
    // Sizes are given in points at 96 dots per inch; pixels keep the layout exact.
    QFont font(QStringLiteral("Arial"));
    // The point size is converted to pixels at 96 dpi. For example, 8.25 pt becomes 11 px and 12
    // pt becomes 16 px.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

// Property name under which Place stores a piece's unscaled rect. ApplyScale and BaseGeometry read
// it back.
const char* const BaseGeometryKey = "baseGeometry";

QRect ScaledRect(const QRect& base, double scale) {
    // Both corners are scaled and rounded on their own, so adjoining pieces meet without gaps. At
    // 1.5, a rect at x 10 and 21 wide gets left 15 and right lround(31*1.5) - 1 = 46, so it is 32
    // wide.
    const auto at = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    return QRect(QPoint(at(base.left()), at(base.top())),
                 QPoint(at(base.left() + base.width()) - 1, at(base.top() + base.height()) - 1));
}

// Puts a piece of the table at its place in table pixels; the window scales it from there.
void Place(QWidget* widget, const QRect& base) {
    // The base rect is stored first so that a later ApplyScale can place the piece again at
    // another scale.
    widget->setProperty(BaseGeometryKey, base);
    widget->setGeometry(ScaledRect(base, TableScaleOf(widget)));
}

QRect BaseGeometry(const QWidget* widget) {
    const QVariant base = widget->property(BaseGeometryKey);
    // A widget never given a base rect through Place answers with its current, already scaled
    // geometry.
    return base.isValid() ? base.toRect() : widget->geometry();
}

// The backdrop round a table smaller than its window.
const QColor Backdrop(12, 30, 18);

// Any button other than left or right, middle included, becomes Other.
MouseButton ButtonOf(const QMouseEvent* event) {
    switch (event->button()) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        default:
            return MouseButton::Other;
    }
}

// Only Shift, Ctrl and Alt count. Keypad and Meta do not.
bool ModifierDown(Qt::KeyboardModifiers modifiers) {
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

// The table's key codes for a key of the keyboard; 0 for keys the table has no use for.
int TableKeyCode(const QKeyEvent* event) {
    const int key = event->key();
    // The keypad flag sets the number pad's plus and minus apart from the main keyboard's. Equal
    // and Underscore count as plus and minus, so the shifted or unshifted character on those keys
    // gives the same code.
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;  // the same codes: A is 65
    // Digits also keep Qt's codes, which match their character codes.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    switch (key) {
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return keypad ? Key::PadPlus : Key::Plus;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return keypad ? Key::PadMinus : Key::Minus;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return Key::Comma;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            return Key::Period;
        default:
            return 0;
    }
}

// Keys that give the table a command. Any other key means nothing to it, and does not stop
// the guide.
bool TableCommandKey(int code) {
    // Letters missing from this list, and every digit, reach the table only while the guard is not
    // occupied.
    switch (code) {
        case Key::H:
        case Key::S:
        case Key::D:
        case Key::P:
        case Key::R:
        case Key::B:
        case Key::V:
        case Key::O:
        case Key::U:
        case Key::Plus:
        case Key::PadPlus:
        case Key::Minus:
        case Key::PadMinus:
        case Key::Left:
        case Key::Comma:
        case Key::Right:
        case Key::Period:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// frmMain: building the window

frmMain::frmMain(Game& game, InputGuard& guard, QWidget* parent)
    : QMainWindow(parent), game_(game), guard_(guard) {
    // The build order matters. BuildTable creates tableArea_, which the later Build methods use as
    // parent, and BuildGuideAndHelpMenus adds to the menuTraining_ that BuildMenus creates.
    setWindowTitle(QStringLiteral("Dravik"));
    BuildTable();
    BuildStatusWindow();
    BuildChipArea();
    BuildSideBetPanels();
    BuildMenus();
    BuildGuideAndHelpMenus();

    // The felt places cards through FeltLayout::CardAt. Each card it draws also goes to
    // DrawUnderChipArea, so that a card reaching under the chip area is drawn on that window too.
    cards_.Attach(CardWindow::Felt, picFelt_, FeltLayout::CardAt,
                  [this](int card, QPoint at) { DrawUnderChipArea(card, at); });
    cards_.Attach(CardWindow::ChipArea, picChipArea_);
    // An error flash lasts one second. ErrorFlashEnded stops this repeating timer, so it fires
    // once per flash.
    tmrError_ = new QTimer(this);
    tmrError_->setInterval(1000);
    connect(tmrError_, &QTimer::timeout, this, [this] { ErrorFlashEnded(); });

    // The timer is restarted on every stage resize, so the scale is saved once only, half a second
    // after a drag comes to rest.
    saveScale_ = new QTimer(this);
    saveScale_->setSingleShot(true);
    saveScale_->setInterval(500);
    connect(saveScale_, &QTimer::timeout, this, [this] { RememberTableSize(); });

    OnCountClicked = [this] { table_->CountLabelClick(); };

    OpenUrl = [](const QString& address) { return QDesktopServices::openUrl(QUrl(address)); };
    ShowAbout = [this] {
        frmAbout about(game_.DataFolder(), this);
        about.exec();
    };

    // Gives nothing when the picker closes without a click, and mnuColors_Click then leaves the
    // colour unchanged.
    PickColor = [this]() -> std::optional<int> {
        frmColorPicker picker(this);
        picker.exec();
        return picker.Color();
    };
}

frmMain::~frmMain() {
    // The picture areas go first: their handlers reach the table.
    delete takeCentralWidget();
}

void frmMain::UseTable(Table& table) {
    table_ = &table;
}

// The table's own felt, under its picture areas, shown at the table's scale.
class TableFelt : public QWidget {
  public:
    // With WA_OpaquePaintEvent set, Qt does not clear the widget before paintEvent. The felt
    // picture is drawn over it.
    TableFelt(QWidget* parent, const QPixmap& picture) : QWidget(parent), picture_(picture) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    std::function<void()> OnPainted;

  protected:
    void paintEvent(QPaintEvent*) override {
        {
            // The painter is scoped so that it ends before OnPainted runs.
            QPainter painter(this);
            const double scale = TableScaleOf(this);
            painter.scale(scale, scale);
            painter.drawPixmap(0, 0, picture_);
        }
        if (OnPainted)
            OnPainted();
    }

  private:
    // A reference to frmMain's feltPicture_, not a copy. Each paint shows whatever picture DrawArt
    // made last.
    const QPixmap& picture_;
};

// The area the table lies in: as large as the window leaves, the table centred in it at the
// largest size that fits.
class TableStage : public QWidget {
  public:
    explicit TableStage(QWidget* parent) : QWidget(parent) {}
    // RestoreTableSize sets Preferred for the opening size. The minimum stays at the unscaled
    // table.
    QSize Preferred = TableArtwork::TableSize;
    std::function<void()> OnResize;
    QSize sizeHint() const override { return Preferred; }
    QSize minimumSizeHint() const override { return TableArtwork::TableSize; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (OnResize)
            OnResize();
    }
};

void frmMain::DrawArt(double density) {
    using namespace TableArtwork;
    QImage cloth;
    // get() uses up the future, so the cloth woven ahead serves only the first DrawArt. Later
    // calls, and calls when no weave was started, pass an empty image to Felt.
    if (clothAhead_.valid())
        cloth = clothAhead_.get();
    feltPicture_ = Felt(density, std::move(cloth));
    for (int i = 0; i < 5; ++i) {
        stackChips_[static_cast<std::size_t>(i)] = QPixmap();
        pileChips_[static_cast<std::size_t>(i)] = QPixmap();
    }
    // The rest is drawn when first needed: none of it is in the table's first picture.
    arrowPicture_ = cutCardPicture_ = actionLit_ = QPixmap();
    // The side-bet panels are painted again by the next PaintSideBetPanel.
    panelArt_.fill(false);
}

const QPixmap& frmMain::Art(QPixmap& picture, const std::function<QPixmap(double)>& draw) {
    // A picture is drawn at the current density the first time it is asked for. DrawArt empties
    // the pictures so that they are redrawn after a scale change.
    if (picture.isNull())
        picture = draw(scale_ * deviceRatio_);
    return picture;
}

const QPixmap& frmMain::StackChipPicture(int index) {
    using namespace TableArtwork;
    return Art(stackChips_[static_cast<std::size_t>(index)],
               [&](double density) { return Chip(StackOrder[index], ChipSize, density); });
}

const QPixmap& frmMain::PileChipPicture(int index) {
    using namespace TableArtwork;
    return Art(pileChips_[static_cast<std::size_t>(index)],
               [&](double density) { return Chip(StackOrder[index], PileChipSize, density); });
}

const QPixmap& frmMain::ActionLit() {
    return Art(actionLit_,
               [this](double) { return TableArtwork::ActionPanel(feltPicture_, true); });
}

void frmMain::PaintSideBetPanel(CardSurface* panel) {
    // Any panel other than picS7_ is taken to be PicOU_.
    const std::size_t which = panel == picS7_ ? 0 : 1;
    // Each panel's background is made once per scale, and only for a visible panel with the felt
    // ready. A hidden panel waits until ShowSideBetPanel shows it.
    if (panelArt_[which] || !panel->isVisibleTo(this) || feltPicture_.isNull())
        return;
    panelArt_[which] = true;
    panel->SetBackground(which == 0 ? TableArtwork::SuperSevensPanel(feltPicture_)
                                    : TableArtwork::OverUnderPanel(feltPicture_));
}

void frmMain::BuildTable() {
    using namespace TableArtwork;
    stage_ = new TableStage(this);
    stage_->setAutoFillBackground(true);
    QPalette palette = stage_->palette();
    palette.setColor(QPalette::Window, Backdrop);
    stage_->setPalette(palette);
    stage_->setMinimumSize(TableSize);
    // Every stage resize, including those the window's own layout makes, runs through StageResized
    // into ApplyScale.
    stage_->OnResize = [this] { StageResized(); };
    setCentralWidget(stage_);

    auto* felt = new TableFelt(stage_, feltPicture_);
    tableArea_ = felt;
    tableArea_->setObjectName(QStringLiteral("tableArea"));
    // The area starts unscaled at the origin. ApplyScale gives it its real size and centres it.
    tableArea_->setGeometry(QRect(QPoint(0, 0), TableSize));
    tableArea_->setFocusPolicy(Qt::StrongFocus);
    felt->OnPainted = [this] {
        // Only the first paint counts. Later paints return at once.
        if (firstPictureShown_)
            return;
        firstPictureShown_ = true;
        // A zero-delay timer defers this until after the paint has returned, so the first picture
        // reaches the screen before the icon is drawn and OnFirstPicture runs.
        QTimer::singleShot(0, this, [this] {
            // Drawing every size of the icon takes longer than the table's own first picture.
            setWindowIcon(ApplicationIcon());
            if (OnFirstPicture)
                OnFirstPicture();
        });
    };
    auto* tableArea = tableArea_;

    picFelt_ = new CardSurface(tableArea);
    picFelt_->setObjectName(QStringLiteral("picFelt"));
    Place(picFelt_, QRect(QPoint(0, 0), FeltSize));
    picFelt_->SetDealOrigin(ShoeMouth);
    picFelt_->setMouseTracking(true);
    picFelt_->PaintOverlay = [this](QPainter& painter) { PaintFeltOverlay(painter); };
    picFelt_->OnExpose = [this] {
        // While a chip drawing is under way, or while the guide is on show, the exposed felt is
        // not redrawn.
        if (!chipsDrawing_ && !guard_.GuideOnShow())
            Repaint();
    };
    picFelt_->OnMouseMove = [this](QMouseEvent* event) { FeltMouseMove(event); };
    picFelt_->OnMouseRelease = [this](QMouseEvent* event) { FeltMouseUp(event); };
    // Accepting the press keeps it from passing to the parent, so the release comes back to this
    // surface.
    picFelt_->OnMousePress = [](QMouseEvent* event) { event->accept(); };

    picAction_ = new CardSurface(tableArea);
    picAction_->setObjectName(QStringLiteral("picAction"));
    Place(picAction_, ActionRect);
    picAction_->setMouseTracking(true);
    picAction_->OnMouseMove = [this](QMouseEvent* event) { ActionMouseMove(event); };
    picAction_->OnMousePress = [this](QMouseEvent* event) { ActionMouseDown(event); };
    picAction_->OnMouseRelease = [this](QMouseEvent* event) { ActionMouseUp(event); };
    picAction_->OnLeave = [this] {
        // Leaving while a button is highlighted (state 1) clears the panel. A pressed button
        // (state 2) is left as it is.
        if (std::count(buttonState_.begin(), buttonState_.end(), 1) > 0)
            ClearActionPanel();
    };
}

void frmMain::ApplyScale(double scale) {
    using namespace TableArtwork;
    const double ratio = devicePixelRatioF();
    // The shown size is the table size times the scale, centred in the stage. Any room left over
    // shows the backdrop on two sides.
    const QSize shown(static_cast<int>(std::lround(TableSize.width() * scale)),
                      static_cast<int>(std::lround(TableSize.height() * scale)));
    const QRect area(
        QPoint((stage_->width() - shown.width()) / 2, (stage_->height() - shown.height()) / 2),
        shown);
    // A window a pixel or two off the table's proportions shows it at the same size.
    if (std::abs(scale - scale_) < 0.002 && ratio == deviceRatio_) {
        // Only re-centred: none of the artwork is redrawn.
        tableArea_->move(area.topLeft());
        return;
    }
    scale_ = scale;
    deviceRatio_ = ratio;
    setProperty("tableScale", scale);
    // Artwork is drawn at scale times device ratio. At scale 1.5 on a ratio-2 screen, for example,
    // the pictures are made at density 3.
    const double density = scale * ratio;
    DrawArt(density);
    cards_.Artwork().SetScale(density);

    // The surfaces learn their scale before they are resized, so that each canvas is made
    // once, with its background.
    for (CardSurface* surface : tableArea_->findChildren<CardSurface*>())
        surface->SetScale(scale, ratio, BaseGeometry(surface).size());
    tableArea_->setGeometry(area);
    // findChildren searches the whole tree, so labels inside the status window and the panels are
    // re-placed as well.
    for (QWidget* piece : tableArea_->findChildren<QWidget*>())
        if (piece->property(BaseGeometryKey).isValid())
            piece->setGeometry(ScaledRect(BaseGeometry(piece), scale));
    picFelt_->SetBackground(feltPicture_);
    picAction_->SetBackground(ActionPanel(feltPicture_, false));
    picStatus_->SetBackground(StatusWindow(feltPicture_));
    picChipArea_->SetBackground(feltPicture_, ChipAreaRect.topLeft());
    PaintSideBetPanel(picS7_);
    PaintSideBetPanel(PicOU_);

    // What lay on the old canvases, drawn again at the new size.
    buttonState_.fill(0);
    // Drawn again from the pile kept by the last DrawPlayersChips.
    DrawPlayersChips(cChips(playersPile_));
    Repaint();
    update();
}

namespace {

// The scale at which a stage of `size` shows the whole table.
double FitScale(QSize size) {
    using namespace TableArtwork;
    // The smaller of the two ratios decides, so the whole table fits. A stage with ratios of 1.6
    // across and 1.4 down gets 1.4. The result is never below 1.
    return std::max(1.0, std::min(double(size.width()) / TableSize.width(),
                                  double(size.height()) / TableSize.height()));
}

}  // namespace

void frmMain::StageResized() {
    ApplyScale(FitScale(stage_->size()));
    // saveScale_ is tested because resizes can arrive while BuildTable runs, before the
    // constructor makes the timer. The isVisible test keeps sizes set before the window shows from
    // being saved.
    if (isVisible() && saveScale_)
        saveScale_->start();
}

void frmMain::RememberTableSize() {
    // The scale is rounded to a whole percent, so 1.234 saves 123. A percent equal to the last one
    // saved writes nothing.
    const int percent = static_cast<int>(std::lround(scale_ * 100));
    if (percent == savedPercent_)
        return;
    savedPercent_ = percent;
    // The save runs inside Trap with the handler's name as its label.
    Trap(game_.Messages(), "frmMain.Form_Resize",
         [&] { game_.Settings().MasterIni().SaveSetting("Options", "TableScale", percent); });
}

QSize frmMain::OpeningStageSize(int percent, int menuHeight) const {
    using namespace TableArtwork;
    double scale = percent / 100.0;
    if (const QScreen* screen = this->screen()) {
        // The window's frame takes a little more than the menu bar from the room there is.
        const QSize room = screen->availableGeometry().size() - QSize(16, menuHeight + 48);
        // A saved percent larger than the screen allows shrinks to fit. A saved 200 where the room
        // allows 1.6, for example, opens at 1.6.
        scale = std::min({scale, double(room.width()) / TableSize.width(),
                          double(room.height()) / TableSize.height()});
    }
    // The table never opens below full size, even on a screen too small for it.
    scale = std::max(1.0, scale);
    return QSize(static_cast<int>(std::lround(TableSize.width() * scale)),
                 static_cast<int>(std::lround(TableSize.height() * scale)));
}

void frmMain::RestoreTableSize() {
    const int menu = menuBar()->sizeHint().height();
    // Uses savedPercent_ as Form_Load leaves it, clamped to 100..1000.
    stage_->Preferred = OpeningStageSize(savedPercent_, menu);
    stage_->updateGeometry();
    // The menu bar's height is added so that the stage itself gets Preferred.
    resize(stage_->Preferred + QSize(0, menu));
}

void frmMain::WeaveClothAhead() {
    // The density is a guess: the master file is read for good later in the start (it may
    // even move) and the menu bar's height is not known yet. A cloth woven for another density
    // is not used.
    long long percent = 100;
    try {
        percent =
            LeadingValue(game_.Settings().MasterIni().GetSetting("Options", "TableScale", 100));
    } catch (...) {
        // If reading the setting fails, no cloth is woven ahead, and the first DrawArt weaves its
        // own.
        return;
    }
    constexpr int LikelyMenuHeight = 24;
    // The same 100..1000 clamp that Form_Load applies, so the guess matches the opening scale
    // whenever the setting and the menu height hold.
    const double density =
        FitScale(OpeningStageSize(static_cast<int>(std::clamp(percent, 100LL, 1000LL)),
                                  LikelyMenuHeight)) *
        devicePixelRatioF();
    // The weave runs on its own thread. DrawArt's get() waits for it if it has not finished, and a
    // future from std::async that is never collected makes its destructor wait.
    clothAhead_ =
        std::async(std::launch::async, [density] { return TableArtwork::FeltCloth(density); });
}

QPoint frmMain::TablePointToGlobal(QPoint tablePoint) const {
    // The table point is scaled first and then mapped from tableArea_, whose position already
    // holds the centring offset.
    return tableArea_->mapToGlobal(QPointF(tablePoint) * scale_).toPoint();
}

void frmMain::BuildStatusWindow() {
    using namespace TableArtwork;
    picStatus_ = new CardSurface(tableArea_);
    picStatus_->setObjectName(QStringLiteral("picStatus"));
    Place(picStatus_, StatusRect);

    const QFont rowFont = ArialPixels(8.25, false);
    lblCurrentStatus_ =
        new ShadowLabel(QString(), ArialPixels(12, false), Qt::AlignHCenter, picStatus_);
    lblCurrentStatus_->setObjectName(QStringLiteral("lblCurrentStatus"));
    Place(lblCurrentStatus_, QRect(8, 5, StatusRect.width() - 16, 22));

    static const char* const captions[] = {
        "Wins/Losses:", "Current Count:", "Balance:", "Training:", "Player:"};
    static const char* const valueNames[] = {"lblWins", "lblCurrentCount", "lblCurrentBalance",
                                             "lblTrainingMode", "lblGambler"};
    static const char* const initial[] = {"", "", "", "OFF", "None"};
    // Row r lies at y = 32 + 17r. The Player row (r = 4), for example, lies at 100. Values start
    // at x 108.
    constexpr int firstRowY = 32, rowHeight = 17, captionX = 14, valueX = 108;
    std::array<ShadowLabel*, 5> values{};
    for (int row = 0; row < 5; ++row) {
        auto* caption =
            new ShadowLabel(QString::fromLatin1(captions[row]), rowFont, Qt::AlignLeft, picStatus_);
        Place(caption,
              QRect(captionX, firstRowY + row * rowHeight, valueX - captionX - 2, rowHeight));
        rowCaptions_.push_back(caption);
        auto* value =
            new ShadowLabel(QString::fromLatin1(initial[row]), rowFont, Qt::AlignLeft, picStatus_);
        value->setObjectName(QString::fromLatin1(valueNames[row]));
        Place(value, QRect(valueX, firstRowY + row * rowHeight, StatusRect.width() - valueX - 8,
                           rowHeight));
        // Index order matches captions: wins, count, balance, training, player.
        values[static_cast<std::size_t>(row)] = value;
    }
    lblWins_ = values[0];
    lblCurrentCount_ = values[1];
    lblCurrentBalance_ = values[2];
    lblTrainingMode_ = values[3];
    lblGambler_ = values[4];

    // The count line answers clicks; its caption and value both carry the hint.
    const QString countTip = QStringLiteral("Click to Show/Hide Count");
    lblCurrentCount_->setToolTip(countTip);
    lblCurrentCount_->setCursor(Qt::PointingHandCursor);
    // A click goes through the guard like any table command. With no handler set, it does nothing.
    lblCurrentCount_->OnClick = [this] {
        if (OnCountClicked)
            guard_.Command(OnCountClicked);
    };

    // The shoe row follows the fifth row with a 4-pixel gap: 32 + 5*17 + 4 = 121.
    const int shoeRowY = firstRowY + 5 * rowHeight + 4;
    lblDecks_ = new ShadowLabel(QStringLiteral("Deck(s)"), rowFont, Qt::AlignLeft, picStatus_);
    lblDecks_->setObjectName(QStringLiteral("lblDecks"));
    Place(lblDecks_, QRect(captionX, shoeRowY, valueX - captionX - 2, GaugeSize.height()));

    gauge_ = new ShoeGauge(picStatus_);
    gauge_->setObjectName(QStringLiteral("PicDeckStatus"));
    Place(gauge_, QRect(QPoint(valueX, shoeRowY), GaugeSize));
}

void frmMain::BuildChipArea() {
    using namespace TableArtwork;
    picChipArea_ = new CardSurface(tableArea_);
    picChipArea_->setObjectName(QStringLiteral("picChipArea"));
    Place(picChipArea_, ChipAreaRect);
    picChipArea_->setMouseTracking(true);
    picChipArea_->OnMousePress = [](QMouseEvent* event) { event->accept(); };
    picChipArea_->OnMouseRelease = [this](QMouseEvent* event) { ChipAreaMouseUp(event); };
    picChipArea_->OnMouseMove = [this](QMouseEvent* event) { ChipAreaMouseMove(event); };
    // Until DrawPlayersChips counts the chips, each stack's top equals its base, as for an empty
    // stack.
    for (int i = 0; i < 5; ++i)
        stackTopY_[static_cast<std::size_t>(i)] = StackBaseYs[i];

    lblHandTotal_ =
        new ShadowLabel(QString(), ArialPixels(9, true), Qt::AlignHCenter, picChipArea_);
    lblHandTotal_->setObjectName(QStringLiteral("lblHandTotal"));
    Place(lblHandTotal_, QRect(4, 2, ChipAreaRect.width() - 8, 17));
    lblHandTotal_->setToolTip(QStringLiteral("Left / Right click stack to adjust bet"));
    // Stays hidden until ShowHandTotals(true).
    lblHandTotal_->hide();

    lblCurrentBet_ = new ShadowLabel(QStringLiteral("Bet: $0"), ArialPixels(11.25, true),
                                     Qt::AlignRight, picChipArea_);
    lblCurrentBet_->setObjectName(QStringLiteral("lblCurrentBet"));
    // Right-aligned in a box running from x 110 to 10 pixels short of the chip area's right edge.
    Place(lblCurrentBet_, QRect(110, 134, ChipAreaRect.width() - 110 - 10, 20));
    lblCurrentBet_->setToolTip(
        QStringLiteral("Left / Right click stack to adjust bet (or +/- Keys)"));
}

void frmMain::BuildSideBetPanels() {
    using namespace TableArtwork;
    const QFont amountFont = ArialPixels(9.75, true);
    // Builds one panel and its amount label. The mouse handlers capture the panel, so one pair of
    // methods serves both panels.
    const auto build = [&](SideBetPanel panel, const char* name, const char* amountName) {
        auto* surface = new CardSurface(tableArea_);
        surface->setObjectName(QString::fromLatin1(name));
        Place(surface, SideBetRect);
        surface->setMouseTracking(true);
        surface->OnMousePress = [](QMouseEvent* event) { event->accept(); };
        surface->OnMouseRelease = [this, panel](QMouseEvent* event) {
            SideBetMouseUp(panel, event);
        };
        surface->OnMouseMove = [this, panel](QMouseEvent* event) {
            SideBetMouseMove(panel, event);
        };
        // lamps_ holds two lamps per panel, win then lost: [0] and [1] for Super Sevens, [2] and
        // [3] for Over/Under.
        const std::size_t first = panel == SideBetPanel::SuperSevens ? 0 : 2;
        surface->PaintOverlay = [this, first](QPainter& painter) {
            PaintLamp(painter, WinnerLamp, lamps_[first], true, QStringLiteral("WIN"));
            PaintLamp(painter, LostLamp, lamps_[first + 1], false, QStringLiteral("LOST"));
        };
        auto* amount = new ShadowLabel(QStringLiteral("$0"), amountFont, Qt::AlignHCenter, surface);
        amount->setObjectName(QString::fromLatin1(amountName));
        Place(amount, SideBetAmountRect);
        amount->setCursor(Qt::PointingHandCursor);
        // Both panels start hidden. ShowSideBetPanel shows the one the rules name.
        surface->hide();
        return std::pair{surface, amount};
    };
    std::tie(picS7_, lblBetAmount_S7_) =
        build(SideBetPanel::SuperSevens, "picS7", "lblBetAmount_S7");
    std::tie(PicOU_, lblBetAmount_OU_) = build(SideBetPanel::OverUnder, "PicOU", "lblBetAmount_OU");
    QFont markFont = ArialPixels(11, true);
    lblOU_X_ = new ShadowLabel(QStringLiteral("X"), markFont, Qt::AlignHCenter, PicOU_);
    lblOU_X_->setObjectName(QStringLiteral("lblOU_X"));
    lblOU_X_->SetColor(0x2020E0);  // a red cross
    // Starts at OverMark. ShowOverUnderMark moves it with Place, so a rescale keeps the new spot.
    Place(lblOU_X_, QRect(OverMark, OuMarkSize));
    lblOU_X_->setCursor(Qt::PointingHandCursor);
    lblOU_X_->hide();
}

void frmMain::BuildMenus() {
    menuFile_ = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* newGame = menuFile_->addAction(QStringLiteral("&New Game"));
    newGame->setObjectName(QStringLiteral("mnuNewGame"));
    // Every menu command goes through OnTriggered, so it waits behind a command under way.
    OnTriggered(newGame, [this] { table_->NewGame(); });
    QAction* bank = menuFile_->addAction(QStringLiteral("B&ank && Players"));
    bank->setObjectName(QStringLiteral("mnuBank"));
    OnTriggered(bank, [this] {
        // A new game starts only when the bank asks for one. SkipNextFinishPrompt is set before
        // NewGame so that it applies to that game.
        const BankOutcome outcome = frmBank::Run(game_, guard_, table_->HandInPlay(), this);
        if (!outcome.NewGame)
            return;
        if (outcome.SkipFinishPrompt)
            table_->SkipNextFinishPrompt();
        table_->NewGame();
    });
    menuFile_->addSeparator();
    mnuExit_ = menuFile_->addAction(QStringLiteral("E&xit"));
    mnuExit_->setObjectName(QStringLiteral("mnuExit"));
    OnTriggered(mnuExit_, [this] {
        // The request is set before close(). closeEvent clears it again if the table refuses to
        // close.
        guard_.SetExitRequested(true);
        close();
    });

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    QAction* rules = options->addAction(QStringLiteral("&House Rules"));
    rules->setObjectName(QStringLiteral("mnuHouseRules"));
    OnTriggered(rules, [this] {
        // The dialog works on the copy inForce, and whatever Run leaves in it is written back to
        // the settings.
        HouseRulesInForce inForce{game_.Settings().Rules(), game_.Settings().HouseRules()};
        frmHouseRules::Run(game_, guard_, inForce, game_.Settings().Options().NumDecks, this);
        game_.Settings().SetRules(inForce.Rules);
        game_.Settings().SetHouseRules(inForce.File);
        table_->ApplySideBetRule();  // the rules' side bet takes over the table, after a deal
    });
    QAction* gameOptions = options->addAction(QStringLiteral("&Game Options"));
    gameOptions->setObjectName(QStringLiteral("mnuGameOptions"));
    OnTriggered(gameOptions, [this] {
        GameOptionsInForce inForce = game_.Settings().OptionsInForce();
        frmGameOptions::Run(game_, guard_, inForce,
                            {game_.Cards(), game_.Music(), game_.Settings().Locale()}, this);
        game_.Settings().SetOptionsInForce(inForce);
        Repaint();  // a new card back shows on the cards lying face down
        if (OnOptionsChanged)
            OnOptionsChanged();
    });
    QAction* playSets = options->addAction(QStringLiteral("&Play Sets"));
    playSets->setObjectName(QStringLiteral("mnuPlaySets"));
    OnTriggered(playSets, [this] {
        PlaySetInForce inForce = game_.Settings().PlaySetsInForce();
        const bool stored = frmPlaySets::Run(game_, guard_, inForce, this);
        // The play-set file is saved in any case. Loading and applying the set, and the new game,
        // follow only when Run reports it stored.
        game_.Settings().SetPlaySet(inForce.File);
        if (!stored)
            return;
        ShowLoadedSettings(PutPlaySetInForce(game_));
        table_->NewGame();  // the new rules and options start with a fresh game
        if (OnOptionsChanged)
            OnOptionsChanged();
    });

    menuTraining_ = menuBar()->addMenu(QStringLiteral("&Training"));
    menuTraining_->setObjectName(QStringLiteral("mnuTraining"));
    QAction* strategies =
        menuTraining_->addAction(QStringLiteral("Select/Create &Basic Strategies"));
    strategies->setObjectName(QStringLiteral("mnuBasicStrategy"));
    OnTriggered(strategies, [this] { frmStrategy::Run(game_, guard_, *this, this); });
    QAction* drills = menuTraining_->addAction(QStringLiteral("Strategy &Drills"));
    drills->setObjectName(QStringLiteral("mnuStrategyDrills"));
    OnTriggered(drills, [this] { frmDrills::Run(game_, guard_, cards_, this); });
    QMenu* logging = menuTraining_->addMenu(QStringLiteral("&Error Logging"));
    logging->setObjectName(QStringLiteral("mnuErrorLogging"));
    QAction* startLogging = logging->addAction(QStringLiteral("&Start Logging"));
    startLogging->setObjectName(QStringLiteral("mnuStartLogging"));
    OnTriggered(startLogging, [this] { StartLogging(game_, *this); });
    QAction* viewLog = logging->addAction(QStringLiteral("&View Log"));
    viewLog->setObjectName(QStringLiteral("mnuViewLog"));
    // Ctrl+V opens the log from the table window.
    viewLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    OnTriggered(viewLog, [this] {
        // Once the log window closes, the felt is repainted and the logging mode saved.
        frmErrorLog::Run(game_, this);
        Repaint();
        SaveLoggingMode(game_);
    });
    QAction* stopLogging = logging->addAction(QStringLiteral("S&top Logging"));
    stopLogging->setObjectName(QStringLiteral("mnuStopLogging"));
    OnTriggered(stopLogging, [this] { StopLogging(game_, *this); });

    menuTools_ = menuBar()->addMenu(QStringLiteral("Too&ls"));
    QAction* calculator = menuTools_->addAction(QStringLiteral("&Play Stake Calculator..."));
    calculator->setObjectName(QStringLiteral("mnuStakeCalculator"));
    OnTriggered(calculator, [this] { frmStakeCalculator::Run(game_, guard_, this); });
    QAction* simulation = menuTools_->addAction(QStringLiteral("&Simulation..."));
    simulation->setObjectName(QStringLiteral("mnuSimulation"));
    OnTriggered(simulation, [this] { frmSimulation::Run(game_, guard_, this); });
    QMenu* colors = menuTools_->addMenu(QStringLiteral("Screen &Colors..."));
    colors->setObjectName(QStringLiteral("mnuScreenColors"));
    static const char* const entries[] = {"&Status Window", "Current &Bet", "&Hand Count"};
    for (int which = 0; which < 3; ++which) {
        QAction* entry = colors->addAction(QString::fromLatin1(entries[which]));
        OnTriggered(entry, [this, which] { mnuColors_Click(which); });
    }
    colors->addSeparator();
    QAction* restore = colors->addAction(QStringLiteral("&Restore Defaults"));
    OnTriggered(restore, [this] { mnuColors_Click(3); });

    // Training > Card Counting.
    QMenu* training = menuBar()->findChild<QMenu*>(QStringLiteral("mnuTraining"));
    if (!training) {
        training = menuBar()->addMenu(QStringLiteral("&Training"));
        training->setObjectName(QStringLiteral("mnuTraining"));
    }
    QMenu* counting = training->addMenu(QStringLiteral("&Card Counting"));
    counting->setObjectName(QStringLiteral("mnuCardCounting"));
    QAction* systems = counting->addAction(QStringLiteral("Counting &Systems"));
    systems->setObjectName(QStringLiteral("mnuCountingSystems"));
    OnTriggered(systems, [this] {
        // The dialog gets a callback that writes its caption into the status window's Training
        // row.
        frmCardCounting::Run(
            game_, guard_, [this](const std::string& caption) { UpdateTrainingMode(caption); },
            this);
    });
    QAction* flash = counting->addAction(QStringLiteral("&Flash Cards"));
    flash->setObjectName(QStringLiteral("mnuFlashCards"));
    OnTriggered(flash, [this] {
        frmFlashCards::Run(
            game_, guard_, cards_, [this] { table_->RefreshCount(); }, this);
    });
}

void frmMain::OnTriggered(QAction* action, std::function<void()> command) {
    // The command is moved into the lambda once. Each trigger then hands it to guard_.Command.
    connect(action, &QAction::triggered, this,
            [this, command = std::move(command)] { guard_.Command(command); });
}

void frmMain::OpenWebPage(const QString& address) {
    // With no OpenUrl hook, or when opening fails, a warning box appears instead.
    if (!OpenUrl || !OpenUrl(address))
        game_.Messages().ShowBox("URL Failed", "Web Page not Opened", BoxIcon::Warning);
}

void frmMain::SetupMenus() {
    SetMenuIcons(menuBar());
}

void frmMain::BuildGuideAndHelpMenus() {
    // menuTraining_ must already exist, so BuildMenus has to run first.
    QMenu* tours = menuTraining_->addMenu(QStringLiteral("&Wizard Tours..."));
    tours->setObjectName(QStringLiteral("mnuWizardTours"));
    static const char* const tourNames[] = {"&Getting Started", "&Basic Strategy",
                                            "&Card Counting"};
    static const char* const tourObjects[] = {"mnuTourGettingStarted", "mnuTourBasicStrategy",
                                              "mnuTourCardCounting"};
    for (int tour = 0; tour < 3; ++tour) {
        QAction* entry = tours->addAction(QString::fromLatin1(tourNames[tour]));
        entry->setObjectName(QString::fromLatin1(tourObjects[tour]));
        // tour is 0..2 in the order of tourNames.
        OnTriggered(entry, [this, tour] {
            if (OnTour)
                OnTour(tour);
        });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // F1 itself is answered program-wide, with the page of the window in front.
    QAction* contents = help->addAction(QStringLiteral("&Contents...\tF1"));
    contents->setObjectName(QStringLiteral("mnuContents"));
    OnTriggered(contents, [this] {
        if (OnHelp)
            OnHelp(QStringLiteral("index.html"));
    });
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("&About Dravik"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    OnTriggered(about, [this] {
        if (ShowAbout)
            ShowAbout();
    });
    QAction* web = help->addAction(QStringLiteral("Dravik on the &Web"));
    web->setObjectName(QStringLiteral("mnuWeb"));
    // QStringLiteral needs DRAVIK_WEB_ADDRESS to expand to a string literal.
    OnTriggered(web, [this] { OpenWebPage(QStringLiteral(DRAVIK_WEB_ADDRESS)); });
    QAction* site = help->addAction(QStringLiteral("The Wizard of &Odds"));
    site->setObjectName(QStringLiteral("mnuInfoSite"));
    site->setToolTip(QStringLiteral("Blackjack odds, rules and strategy at wizardofodds.com"));
    OnTriggered(
        site, [this] { OpenWebPage(QStringLiteral("https://wizardofodds.com/games/blackjack/")); });
}

// ---------------------------------------------------------------------------------------------
// The status window and the chip-area captions

void frmMain::UpdateStatus(const std::string& text) {
    lblCurrentStatus_->setText(QString::fromStdString(text));
}

void frmMain::UpdateWins(const std::string& text) {
    lblWins_->setText(QString::fromStdString(text));
}

void frmMain::UpdateCurrentBalance(std::int32_t amount) {
    lblCurrentBalance_->setText(QString::number(amount));
}

void frmMain::UpdateBetLabel(std::int32_t amount) {
    // The symbol comes from the default QLocale at the time of the call.
    QString symbol = QLocale().currencySymbol(QLocale::CurrencySymbol);
    if (symbol.isEmpty())
        symbol = QStringLiteral("$");  // a locale without a currency
    lblCurrentBet_->setText(QStringLiteral("Bet: ") + symbol + QString::number(amount));
}

void frmMain::UpdateGambler(const std::string& name) {
    // The name is cut to its first 20 characters.
    lblGambler_->setText(QString::fromStdString(name).left(20));
}

void frmMain::UpdateDecks(const std::string& caption) {
    lblDecks_->setText(QString::fromStdString(caption));
}

void frmMain::UpdateHandTotals(const std::string& text) {
    lblHandTotal_->setText(QString::fromStdString(text));
}

void frmMain::ShowHandTotals(bool visible) {
    lblHandTotal_->setVisible(visible);
}

void frmMain::UpdateTrainingMode(const std::string& text) {
    lblTrainingMode_->setText(QString::fromStdString(text));
}

void frmMain::SetErrorLabel(const std::string& letter) {
    // The Training row turns bold and red. tmrError_ ends the flash a second later through
    // ErrorFlashEnded.
    QFont bold = lblTrainingMode_->font();
    bold.setBold(true);
    lblTrainingMode_->setFont(bold);
    lblTrainingMode_->SetColor(255);  // red
    const std::string caption = ErrorFlashCaption(letter);
    // An empty caption leaves the row's current text showing while it flashes.
    if (!caption.empty())
        lblTrainingMode_->setText(QString::fromStdString(caption));
    // repaint() rather than update(), so the flash is painted at once, inside the command that
    // caused it.
    lblTrainingMode_->repaint();
    tmrError_->start();
}

void frmMain::ErrorFlashEnded() {
    lblTrainingMode_->setText(QStringLiteral("Error Logging"));
    tmrError_->stop();
    // statusColor_ holds the status colour set last, so the row returns to the user's colour
    // rather than a fixed one.
    lblTrainingMode_->SetColor(statusColor_);
    QFont plain = lblTrainingMode_->font();
    plain.setBold(false);
    lblTrainingMode_->setFont(plain);
    lblTrainingMode_->repaint();
}

void frmMain::UpdateCountCaption(const std::string& text) {
    lblCurrentCount_->setText(QString::fromStdString(text));
}

void frmMain::ShowCount(const std::string& text) {
    lblCurrentCount_->setText(QString::fromStdString(text));
}

// ---------------------------------------------------------------------------------------------
// The shoe

int frmMain::GaugeWidth() const {
    return gauge_->BaseWidth();
}

void frmMain::DrawGauge(int percentUndealt, const std::string& caption) {
    gauge_->Draw(percentUndealt, QString::fromStdString(caption));
}

void frmMain::SetShuffleMarker(int part, int whole) {
    // The marker's place is worked out from part/whole of the gauge's base width.
    gauge_->SetMarker(ShoeGauge::MarkerAt(GaugeWidth(), part, whole));
}

void frmMain::ShowShuffleMarker() {
    gauge_->ShowMarker(true);
}

void frmMain::ShowCutCard(bool visible) {
    // An unchanged state causes no repaint.
    if (visible == cutCardVisible_)
        return;
    cutCardVisible_ = visible;
    picFelt_->Changed();
}

// ---------------------------------------------------------------------------------------------
// Cards and the arrow

void frmMain::ClearFelt() {
    picFelt_->Clear();
    // chipAreaDirty_ is set only by DrawUnderChipArea. Only then is the chip area redrawn, which
    // also wipes the cards drawn under it.
    if (chipAreaDirty_) {
        chipAreaDirty_ = false;
        DrawPlayersChips(cChips(playersPile_));  // on a chip area cleared of the cards
    }
}

// Only cards that ReachesChipArea reports are copied. They are offset into the chip area's own
// coordinates by its top-left corner.
void frmMain::DrawUnderChipArea(int card, QPoint at) {
    if (!FeltLayout::ReachesChipArea(at))
        return;
    const QPoint inChipArea = at - TableArtwork::ChipAreaRect.topLeft();
    cards_.DrawCard(CardWindow::ChipArea, card, inChipArea.x(), inChipArea.y());
    chipAreaDirty_ = true;
}

void frmMain::DrawArrow(int hand) {
    DrawArrowAt(FeltLayout::ArrowAt(hand));
}

void frmMain::DrawArrowAt(QPointF at) {
    picFelt_->DrawPixmap(
        static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())),
        Art(arrowPicture_, [](double density) { return TableArtwork::Arrow(density); }));
}

void frmMain::Repaint() {
    try {
        CardLibrary& cards = game_.Cards();
        picFelt_->Clear();  // the cards dealt into the chip area stay there
        if (!table_)
            return;  // the window is still being built
        const auto& hands = table_->PlayerHands();
        // Until the first player hand holds a card, the felt is left clear: the dealer, cut card
        // and arrow are skipped too.
        if (!hands || hands->Count() == 0 || !hands->Item(1) || hands->Item(1)->Count() == 0)
            return;
        for (int h = 1; h <= hands->Count(); ++h) {
            int c = 0;
            for (const CardPtr& card : *hands->Item(h)) {
                // Hands and cards are 1-based in CardPlace, so c is incremented before use.
                const CardPlace place{CardRow::Player, h, ++c};
                // The face status is set before each draw so that a face-down card shows the back.
                cards.SetCardStatus(card->Absolute, card->FACEUP ? 1 : 0);
                cards.DrawCard(place, card->Absolute);
                // Drawn again under the chip area, which stays as it is until the felt clears.
                const QPoint at = FeltLayout::CardAt(place);
                if (FeltLayout::ReachesChipArea(at)) {
                    const QPoint inChipArea = at - TableArtwork::ChipAreaRect.topLeft();
                    cards_.DrawCard(CardWindow::ChipArea, card->Absolute, inChipArea.x(),
                                    inChipArea.y());
                }
            }
        }
        if (const auto& dealer = table_->DealerHand()) {
            int c = 0;
            for (const CardPtr& card : *dealer) {
                cards.SetCardStatus(card->Absolute, card->FACEUP ? 1 : 0);
                cards.DrawCard({CardRow::Dealer, 1, ++c}, card->Absolute);
            }
        }
        // The cut card is shown or hidden only while a shoe exists. Without one it keeps its last
        // state.
        if (game_.Shoe().HasShoe())
            ShowCutCard(game_.Shoe().CutCardReached());
        if (table_->ArrowShown()) {
            // The arrow is drawn only over a current hand that holds cards.
            const HandPtr current = hands->Item(table_->CurrentHand());
            if (current && current->Count() > 0)
                DrawArrowAt(FeltLayout::ArrowAt(table_->CurrentHand()));
        }
    } catch (...) {
        // A repaint is redone by the next one; its failures are not worth a report.
    }
}

// ---------------------------------------------------------------------------------------------
// Chips

int frmMain::StackX(int denomination) {
    const int i = OrderIndex(denomination);
    // An unknown denomination gives 0 rather than indexing the arrays.
    return i < 0 ? 0 : StackXs[i];
}

int frmMain::StackBaseY(int denomination) {
    const int i = OrderIndex(denomination);
    return i < 0 ? 0 : StackBaseYs[i];
}

int frmMain::StackTopY(int denomination) const {
    const int i = OrderIndex(denomination);
    return i < 0 ? 0 : stackTopY_[static_cast<std::size_t>(i)];
}

void frmMain::DrawPlayersChips(const cChips& pile) {
    playersPile_ = pile;
    // The felt's OnExpose reads this flag and skips its Repaint while it is set.
    chipsDrawing_ = true;
    Trap(game_.Messages(), "frmMain.DrawPlayersChips", [&] {
        picChipArea_->Clear();
        // A fresh lean of the stacks every time they are drawn, as a dealer would stack them.
        std::mt19937 lean{std::random_device{}()};
        std::uniform_int_distribution<int> shift(-2, -1);
        std::array<int, 5> counts{};
        for (const cChip& chip : pile) {
            const int i = OrderIndex(chip.Value);
            // Chips of a value not in StackOrder are not drawn and not counted.
            if (i >= 0)
                ++counts[static_cast<std::size_t>(i)];
        }
        // picChipArea_->Clear() above wipes any cards drawn under the chip area as well. The chips
        // are then painted straight onto the canvas.
        QPixmap& canvas = picChipArea_->Canvas();
        QPainter painter(&canvas);
        for (int i = 0; i < 5; ++i) {
            const auto index = static_cast<std::size_t>(i);
            for (int n = 0; n < counts[index]; ++n)
                painter.drawPixmap(StackXs[i] + shift(lean),
                                   StackBaseYs[i] - StackPixelsPerChip * n, StackChipPicture(i));
            // StackAt reads these tops for hit testing. An empty stack's top equals its base.
            stackTopY_[index] = StackBaseYs[i] - StackPixelsPerChip * counts[index];
        }
    });
    // Changed and the flag reset sit outside Trap, so they happen even when the drawing fails.
    picChipArea_->Changed();
    chipsDrawing_ = false;
}

// Each denomination forms a column at firstX/firstY, rising PilePixelsPerChip per chip. Chips are
// laid largest denomination first, so smaller ones are painted over them.
std::vector<frmMain::PileChip> frmMain::LayPile(const cChips& pile, const int (&firstX)[5],
                                                const int (&firstY)[5]) const {
    std::array<int, 5> counts{};
    for (const cChip& chip : pile) {
        const int i = OrderIndex(chip.Value);
        if (i >= 0)
            ++counts[static_cast<std::size_t>(i)];
    }
    std::vector<PileChip> laid;
    for (int i = 0; i < 5; ++i)
        for (int n = 0; n < counts[static_cast<std::size_t>(i)]; ++n)
            laid.push_back({StackOrder[i], QPoint(firstX[i], firstY[i] - PilePixelsPerChip * n)});
    return laid;
}

std::vector<frmMain::PileChip> frmMain::LayBetPile(const cChips& pile) {
    std::array<int, 5> counts{};
    for (const cChip& chip : pile) {
        const int i = OrderIndex(chip.Value);
        if (i >= 0)
            ++counts[static_cast<std::size_t>(i)];
    }
    std::vector<int> present;
    for (int i = 0; i < 5; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0)
            present.push_back(i);
    // One pile per denomination, centred on the dollar sign: a single row for one or two,
    // otherwise the larger values in a row behind the smaller ones.
    const int n = static_cast<int>(present.size());
    // Piles are kept in StackOrder, largest first, so the larger values form the back row. Three
    // piles give 1 behind and 2 in front, and five give 2 behind and 3 in front.
    const int behind = n <= 2 ? 0 : n / 2;
    const QSize chip = TableArtwork::PileChipSize;
    const QPoint centre = TableArtwork::CircleCentre;
    std::vector<PileChip> laid;
    const auto layRow = [&](int first, int count, int top) {
        // Rows of three or more overlap by 4 pixels, and rows of one or two keep a 1-pixel gap.
        // With a 20-pixel chip, for example, two piles step 21 and start at centre.x - (21 + 20)/2
        // = centre.x - 20.
        const int step = count >= 3 ? chip.width() - 4 : chip.width() + 1;
        const int left = centre.x() - (step * (count - 1) + chip.width()) / 2;
        for (int k = 0; k < count; ++k) {
            const int i = present[static_cast<std::size_t>(first + k)];
            for (int c = 0; c < counts[static_cast<std::size_t>(i)]; ++c)
                laid.push_back(
                    {StackOrder[i], QPoint(left + k * step, top - PilePixelsPerChip * c)});
        }
    };
    const int middleTop = centre.y() - chip.height() / 2;
    // A single row sits 3 pixels below the middle. Two rows sit at -7 and +9, so the front row
    // overlaps the back one.
    if (behind == 0) {
        layRow(0, n, middleTop + 3);
    } else {
        layRow(0, behind, middleTop - 7);
        layRow(behind, n - behind, middleTop + 9);
    }
    return laid;
}

void frmMain::DrawBettedChips(const cChips& pile) {
    chipsDrawing_ = true;
    // betPile_ is painted by PaintFeltOverlay and hit-tested by FeltMouseUp and BetPileArea.
    Trap(game_.Messages(), "frmMain.DrawBettedChips", [&] { betPile_ = LayBetPile(pile); });
    // The chips are not drawn here. Changed makes the felt repaint, and its overlay paints them.
    picFelt_->Changed();
    chipsDrawing_ = false;
}

void frmMain::DrawInsuranceChips(const cChips& pile) {
    chipsDrawing_ = true;
    Trap(game_.Messages(), "frmMain.DrawInsuranceChips",
         [&] { insurancePile_ = LayPile(pile, InsuranceFirstX, InsuranceFirstY); });
    picFelt_->Changed();
    chipsDrawing_ = false;
}

int frmMain::BetPileCount(int denomination) const {
    return static_cast<int>(std::count_if(betPile_.begin(), betPile_.end(), [&](const PileChip& c) {
        return c.Denomination == denomination;
    }));
}

QRect frmMain::BetPileArea() const {
    QRect area;
    for (const PileChip& chip : betPile_)
        area |= QRect(chip.At, TableArtwork::PileChipSize);
    return area;
}

int frmMain::InsurancePileCount(int denomination) const {
    return static_cast<int>(
        std::count_if(insurancePile_.begin(), insurancePile_.end(),
                      [&](const PileChip& c) { return c.Denomination == denomination; }));
}

void frmMain::PaintFeltOverlay(QPainter& painter) {
    if (cutCardVisible_)
        painter.drawPixmap(
            TableArtwork::CutCardRect.topLeft(),
            Art(cutCardPicture_, [](double density) { return TableArtwork::CutCard(density); }));
    // Insurance chips go first, so the bet pile is painted over them.
    for (const auto* pile : {&insurancePile_, &betPile_})
        for (const PileChip& chip : *pile)
            painter.drawPixmap(chip.At, PileChipPicture(OrderIndex(chip.Denomination)));
}

// ---------------------------------------------------------------------------------------------
// The side-bet panels

void frmMain::ShowSideBetPanel(int sidebet) {
    // Side bet 2 shows Super Sevens and 3 shows Over/Under. Any other value hides both.
    picS7_->setVisible(sidebet == 2);
    PicOU_->setVisible(sidebet == 3);
    // The panels are painted after the visibility change, since PaintSideBetPanel skips a hidden
    // panel.
    PaintSideBetPanel(picS7_);
    PaintSideBetPanel(PicOU_);
    if (sidebet == 2)
        picS7_->raise();
    if (sidebet == 3)
        PicOU_->raise();
}

void frmMain::UpdateSideBetAmount(SideBetPanel panel, std::int32_t amount) {
    ShadowLabel* label = panel == SideBetPanel::SuperSevens ? lblBetAmount_S7_ : lblBetAmount_OU_;
    label->setText(QStringLiteral("$") + QString::number(amount));
}

void frmMain::ResetSideBetLamps() {
    lamps_.fill(false);
    picS7_->Changed();
    PicOU_->Changed();
}

void frmMain::LightSideBetLamp(SideBetPanel panel, bool won) {
    const std::size_t first = panel == SideBetPanel::SuperSevens ? 0 : 2;
    // Lamps are only ever turned on here, and ResetSideBetLamps turns all of them off. repaint()
    // shows the lamp at once.
    lamps_[first + (won ? 0 : 1)] = true;
    (panel == SideBetPanel::SuperSevens ? picS7_ : PicOU_)->repaint();
}

bool frmMain::SideBetLampLit(SideBetPanel panel, bool winner) const {
    const std::size_t first = panel == SideBetPanel::SuperSevens ? 0 : 2;
    return lamps_[first + (winner ? 0 : 1)];
}

void frmMain::ShowOverUnderMark(int choice) {
    // Any choice other than 1 (over) or 2 (under) hides the mark.
    overUnderMark_ = choice == 1 || choice == 2 ? choice : 0;
    if (overUnderMark_ == 0) {
        lblOU_X_->hide();
        return;
    }
    Place(lblOU_X_, QRect(overUnderMark_ == 1 ? TableArtwork::OverMark : TableArtwork::UnderMark,
                          TableArtwork::OuMarkSize));
    lblOU_X_->show();
}

bool frmMain::OnSideBetStake(SideBetPanel panel, QPoint at) const {
    if (panel == SideBetPanel::SuperSevens)
        return TableArtwork::SevensSpot.contains(at) || BaseGeometry(lblBetAmount_S7_).contains(at);
    return BaseGeometry(lblBetAmount_OU_).contains(at) ||
           (lblOU_X_->isVisible() && BaseGeometry(lblOU_X_).contains(at));
}

void frmMain::SideBetMouseUp(SideBetPanel panel, QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const MouseButton button = ButtonOf(event);
    // The point and button are captured by value, because the event is gone by the time a waiting
    // command runs.
    guard_.Command([this, panel, at, button] {
        if (OnSideBetStake(panel, at))
            table_->SideBetSpotClick(button);
        else if (panel == SideBetPanel::OverUnder && TableArtwork::OverSpot.contains(at))
            table_->OverUnderSpotClick(true, button);
        else if (panel == SideBetPanel::OverUnder && TableArtwork::UnderSpot.contains(at))
            table_->OverUnderSpotClick(false, button);
    });
}

void frmMain::SideBetMouseMove(SideBetPanel panel, QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool spot = OnSideBetStake(panel, at) ||
                      (panel == SideBetPanel::OverUnder && (TableArtwork::OverSpot.contains(at) ||
                                                            TableArtwork::UnderSpot.contains(at)));
    CardSurface* surface = panel == SideBetPanel::SuperSevens ? picS7_ : PicOU_;
    if (spot)
        surface->setCursor(Qt::PointingHandCursor);
    else
        surface->unsetCursor();
}

// ---------------------------------------------------------------------------------------------
// The felt's mouse

bool frmMain::OnCurrentHandsLastCard(QPoint at) const {
    // Outside a hand in play, no card counts as the current hand's last.
    if (!table_->HandInPlay())
        return false;
    const auto hand = table_->CurrentPlayerHand();
    // The last card is the one numbered Count() in the current hand.
    return hand && hand->Count() > 0 &&
           FeltLayout::OnCard({CardRow::Player, table_->CurrentHand(), hand->Count()}, at);
}

TablePlace frmMain::FeltPlaceAt(QPoint at) const {
    // Where the last card overlaps the betting circle, the card wins.
    if (OnCurrentHandsLastCard(at))
        return TablePlace::CurrentHandsLastCard;
    if (FeltLayout::InBettingCircle(at))
        return TablePlace::BettingCircle;
    return TablePlace::OpenFelt;
}

void frmMain::FeltMouseMove(QMouseEvent* event) {
    // A move on the felt means the mouse has left the action panel, so a highlighted button is
    // cleared.
    if (std::count(buttonState_.begin(), buttonState_.end(), 1) > 0)
        ClearActionPanel();
    if (FeltPlaceAt(event->position().toPoint()) != TablePlace::OpenFelt)
        picFelt_->setCursor(Qt::PointingHandCursor);
    else
        picFelt_->unsetCursor();
}

void frmMain::FeltMouseUp(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const MouseButton button = ButtonOf(event);
    // The point and button are captured by value, since the command may run after this event is
    // gone.
    guard_.Command([this, at, button] {
        // The chips in the circle lie over the felt: a right click on one takes the bet back,
        // unless the player is pointing at the hand's last card beneath them.
        if (button == MouseButton::Right && !OnCurrentHandsLastCard(at)) {
            const QRect chipRect(QPoint(0, 0), TableArtwork::PileChipSize);
            for (const PileChip& chip : betPile_)
                if (chipRect.translated(chip.At).contains(at)) {
                    table_->RemoveBetPlayed();
                    return;
                }
        }
        // Every click not taken as a bet removal is reported with the place under the pointer,
        // open felt included.
        table_->FeltClick(FeltPlaceAt(at), button);
    });
}

// ---------------------------------------------------------------------------------------------
// The chip area's mouse

int frmMain::StackAt(QPoint at) const {
    // From the top chip down to a chip's height below the base; the stacks never overlap.
    for (int i = 0; i < 5; ++i)
        if (at.x() >= StackXs[i] && at.x() <= StackXs[i] + StackHitSize &&
            at.y() >= stackTopY_[static_cast<std::size_t>(i)] &&
            at.y() <= StackBaseYs[i] + StackHitSize)
            return StackOrder[i];
    // 0 means no stack, and no denomination in StackOrder is 0, so callers can test the result as
    // a bool.
    return 0;
}

void frmMain::ChipAreaMouseUp(QMouseEvent* event) {
    const MouseButton button = ButtonOf(event);
    // A release off the stacks is never passed to the guard, so it does not stop the guide.
    if (const int denomination = StackAt(event->position().toPoint()))
        guard_.Command(
            [this, denomination, button] { table_->ChipStackClick(denomination, button); });
}

void frmMain::ChipAreaMouseMove(QMouseEvent* event) {
    // The pointing hand appears only between hands, when the stacks are clickable for bets.
    if (StackAt(event->position().toPoint()) != 0 && !table_->HandInPlay())
        picChipArea_->setCursor(Qt::PointingHandCursor);
    else
        picChipArea_->unsetCursor();
}

// ---------------------------------------------------------------------------------------------
// The action panel

int frmMain::ButtonState(int button) const {
    // buttonState_ is indexed 1..5, and slot 0 is unused. 0 means normal, 1 highlighted and 2
    // pressed. Any other number reads as 0.
    return button >= 1 && button <= 5 ? buttonState_[static_cast<std::size_t>(button)] : 0;
}

int frmMain::ActionButtonAt(QPoint at) const {
    for (int button = 1; button <= 5; ++button)
        if (TableArtwork::ActionButtonRect(button).contains(at))
            return button;
    return 0;
}

void frmMain::ClearActionPanel() {
    buttonState_.fill(0);
    picAction_->Clear();
}

void frmMain::ReleaseActionPanel() {
    ClearActionPanel();
    // repaint() shows the button come up at once, before a long command runs.
    picAction_->repaint();
}

namespace {

// The edge round a button: light above and left for a raised button, the other way round
// for a pressed one.
void PaintButtonEdge(QPainter& painter, const QRect& rect, bool raised) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the top-left to the bottom-right, which puts the light edge on one
    // side and the dark edge on the other.
    QLinearGradient edge(rect.topLeft(), rect.bottomRight());
    const QColor light(255, 255, 240, 230), dark(0, 0, 0, 200);
    edge.setColorAt(0, raised ? light : dark);
    edge.setColorAt(0.5, QColor(128, 128, 128, 60));
    edge.setColorAt(1, raised ? dark : light);
    painter.setPen(QPen(QBrush(edge), 1.6));
    painter.setBrush(Qt::NoBrush);
    // The path is inset by 0.8 pixels, half the 1.6-pixel pen, so the edge stays inside the button
    // rect.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.8, 0.8, -0.8, -0.8), 3, 3);
}

}  // namespace

void frmMain::ActionButtonHighLight(int button) {
    Trap(game_.Messages(), "frmMain.ActionButtonHighLight", [&] {
        ClearActionPanel();
        // ClearActionPanel has just reset every button, so only this one is highlighted.
        buttonState_[static_cast<std::size_t>(button)] = 1;
        picAction_->setCursor(Qt::PointingHandCursor);
        const QRect rect = TableArtwork::ActionButtonRect(button);
        {
            QPainter painter(&picAction_->Canvas());
            // The button's region is copied from the lit panel picture, made on first use at the
            // current density.
            painter.drawPixmap(rect.topLeft(), TableArtwork::Part(ActionLit(), rect));
            PaintButtonEdge(painter, rect, true);
        }
        picAction_->Changed();
    });
}

void frmMain::ActionButtonDown(int button) {
    Trap(game_.Messages(), "frmMain.ActionButtonDown", [&] {
        ClearActionPanel();
        buttonState_[static_cast<std::size_t>(button)] = 2;
        const QRect rect = TableArtwork::ActionButtonRect(button);
        {
            QPainter painter(&picAction_->Canvas());
            painter.setClipRect(rect);
            // The lit picture is shifted 1 pixel right and down to look pressed. The clip keeps
            // the shift from spilling past the button.
            painter.drawPixmap(rect.topLeft() + QPoint(1, 1),
                               TableArtwork::Part(ActionLit(), rect));
            PaintButtonEdge(painter, rect, false);
        }
        picAction_->Changed();
    });
}

void frmMain::ActionMouseMove(QMouseEvent* event) {
    const int button = ActionButtonAt(event->position().toPoint());
    if (button == 0) {
        // Six zeros means all clear, slot 0 included. Otherwise the panel is cleared.
        if (std::count(buttonState_.begin(), buttonState_.end(), 0) != 6)
            ClearActionPanel();
        picAction_->unsetCursor();
        return;
    }
    // Only a normal button is highlighted, so a pressed one stays pressed while the mouse moves
    // over it.
    if (buttonState_[static_cast<std::size_t>(button)] == 0)
        ActionButtonHighLight(button);
}

void frmMain::ActionMouseDown(QMouseEvent* event) {
    event->accept();
    const int button = ActionButtonAt(event->position().toPoint());
    // Only the left button presses a button. Any release still releases the panel.
    if (button != 0 && event->button() == Qt::LeftButton)
        ActionButtonDown(button);
}

void frmMain::ActionMouseUp(QMouseEvent* event) {
    event->accept();
    const int button = ActionButtonAt(event->position().toPoint());
    // The panel comes up before the command is queued, whatever button was released.
    ReleaseActionPanel();
    if (button == 0)
        return;
    // The modifiers are read now, since the command may run later.
    const bool modifier = ModifierDown(event->modifiers());
    guard_.Command([this, button, modifier] { table_->ActionButtonUp(button, modifier); });
}

// ---------------------------------------------------------------------------------------------
// The keyboard

void frmMain::keyPressEvent(QKeyEvent* event) {
    const int code = TableKeyCode(event);
    if (code == 0) {
        // Keys the table ignores go to QMainWindow, so menu mnemonics and shortcuts still work.
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    // Escape also stops the guide still talking at the end of a tour.
    if (code == Key::Escape && guard_.Escape())
        return;
    // While the guide speaks, a key the table has no use for does not stop it, and a held
    // key's repeats add nothing to the press already given.
    if (guard_.Occupied() && (!TableCommandKey(code) || event->isAutoRepeat()))
        return;
    const bool modifier = ModifierDown(event->modifiers());
    guard_.Command([this, code, modifier] {
        // HotKeyDown answers with the action button the key stands for. Only 1..5 is shown
        // pressed.
        const int button = table_->HotKeyDown(code, modifier);
        if (button >= 1 && button <= 5)
            ActionButtonDown(button);
    });
}

void frmMain::keyReleaseEvent(QKeyEvent* event) {
    const int code = TableKeyCode(event);
    if (code == 0) {
        QMainWindow::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // A held key repeats its press, not its command.
    if (event->isAutoRepeat())
        return;
    // While the guide speaks or a command runs, only the release of a command key is passed on. It
    // is queued like any command.
    if (guard_.Occupied() && !TableCommandKey(code))
        return;
    const bool modifier = ModifierDown(event->modifiers());
    guard_.Command([this, code, modifier] {
        // The button comes up with the key, before its command runs with its pauses and speech.
        ReleaseActionPanel();
        table_->HotKeyUp(code, modifier);
        // The panel is cleared again once the command has run.
        ClearActionPanel();
    });
}

// ---------------------------------------------------------------------------------------------
// Start and close

bool frmMain::Form_Load(const std::function<bool()>& loadWizard) {
    const QLocale locale = QLocale::system();
    LocaleSymbols symbols = game_.Settings().Locale();
    // The system locale's decimal point and group separator replace the stored ones. The currency
    // symbol is replaced only when the locale has one.
    symbols.DecimalSymbol = locale.decimalPoint().toStdString();
    symbols.ThousandsSeparator = locale.groupSeparator().toStdString();
    if (!locale.currencySymbol().isEmpty())
        symbols.CurrencySymbol = locale.currencySymbol().toStdString();
    game_.Settings().SetLocale(symbols);
    gauge_->ShowMarker(false);

    // Data files are moved before the rules and options are loaded from them. The table scale is
    // read after that.
    MoveDataFiles(game_);
    ShowLoadedSettings(LoadRulesAndOptions(game_));
    const long long percent = LeadingValue(
        game_.Settings().MasterIni().GetSetting("Options", "TableScale", savedPercent_));
    // A saved percent is clamped to 100..1000, so a saved 50 opens at full size.
    savedPercent_ = static_cast<int>(std::clamp(percent, 100LL, 1000LL));
    // The wizard hook can cancel the start by returning false.
    if (loadWizard && !loadWizard())
        return false;
    // A deck library that fails to initialise ends the start with a critical message and false.
    if (!cards_.InitializeDeck()) {
        game_.Messages().ShowBox("Attention",
                                 "Unable to Initialize the card library\r\nDravik was not properly "
                                 "installed.",
                                 BoxIcon::Critical);
        return false;
    }
    // The outcome is whatever Trap returns for the final setup.
    return Trap(game_.Messages(), "frmMain.Form_Load", [&] {
        cards_.SetCurrentBack(game_.Settings().Options().DeckBack);
        UpdateStatus("Start a New Game");
        table_->ResetFelt();
    });
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Both Exit and the window's own close button arrive here. If the table refuses, the exit
    // request is cleared and the window stays open.
    if (!table_->CloseTable()) {
        guard_.SetExitRequested(false);
        event->ignore();
        return;
    }
    guard_.SetExitRequested(true);
    // Music is stopped only once the table has agreed to close.
    game_.Music().Stop();
    if (OnTerminate)
        OnTerminate();
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Screen colours

void frmMain::ShowLoadedSettings(const LoadedSettings& loaded) {
    for (int which = 0; which < 3; ++which)
        if (const auto color = loaded.ScreenColors[static_cast<std::size_t>(which)])
            SetScreenColor(*color, which);
    // The side-bet panel follows the rules now in force.
    ShowSideBetPanel(game_.Settings().Rules().Sidebet);
    if (loaded.TrainingCaption)
        UpdateTrainingMode(*loaded.TrainingCaption);
}

void frmMain::SetScreenColor(std::int32_t color, int which) {
    switch (which) {
        case 0:
            // Remembered for ErrorFlashEnded to restore after a flash.
            statusColor_ = color;
            lblCurrentStatus_->SetColor(color);
            for (ShadowLabel* caption : rowCaptions_)
                caption->SetColor(color);
            for (ShadowLabel* value : {lblWins_, lblCurrentCount_, lblCurrentBalance_,
                                       lblTrainingMode_, lblGambler_, lblDecks_})
                value->SetColor(color);
            break;
        case 1:
            lblCurrentBet_->SetColor(color);
            break;
        case 2:
            lblHandTotal_->SetColor(color);
            break;
        default:
            break;
    }
}

void frmMain::mnuColors_Click(int which) {
    static const char* const keys[] = {"ColorStatus", "ColorBet", "ColorHandCount"};
    // Entry 3, Restore Defaults, saves the default colour for all three groups and applies it at
    // once.
    if (which == 3) {
        Trap(game_.Messages(), "frmMain.mnuColors_Click", [&] {
            game_.Settings().MasterIni().SaveSetting("Options", "ColorHandCount", DefaultColor);
            game_.Settings().MasterIni().SaveSetting("Options", "ColorBet", DefaultColor);
            game_.Settings().MasterIni().SaveSetting("Options", "ColorStatus", DefaultColor);
            for (int group = 0; group < 3; ++group)
                SetScreenColor(DefaultColor, group);
        });
        return;
    }
    // A which outside 0..2, or no PickColor hook, does nothing.
    if (which < 0 || which > 2 || !PickColor)
        return;
    const std::optional<int> color = PickColor();
    if (!color)
        return;  // closed without a choice: the colour stays as it was
    Trap(game_.Messages(), "frmMain.mnuColors_Click", [&] {
        // keys follows the order of the menu entries: status, bet, hand count.
        game_.Settings().MasterIni().SaveSetting("Options", keys[which], *color);
        SetScreenColor(*color, which);
    });
}

}  // namespace dravik
