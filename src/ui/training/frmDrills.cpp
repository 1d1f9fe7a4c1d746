/*
 * Runs a strategy drill on a small felt beside a panel of answer counters. The constructor builds
 * both, attaches the drill card window, tells the guard the drills are open, and only then creates
 * the StrategyDrills object that deals and scores the hands. Play buttons and the H, S, D, P and R
 * keys both pass through the answers_ queue to cmdAction_Click, which hands the play to
 * StrategyDrills and redraws the hand and counters from what it returns. CloseDrill undoes the
 * setup exactly once, whether it is reached from done or from the destructor.
 */
#include "ui/training/frmDrills.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "Game.h"
#include "config/FileOps.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/training/frmErrorLog.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/HelpPicture.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/QtCardLibrary.h"
#include "ui/widgets/ShadowLabel.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {

namespace {

// Room for the two player's cards and the dealer's card with their headings above them.
constexpr QSize FeltSize(316, 150);
// The stats panel holds the strategy and hands lines, the 5 by 5 grid and the accuracy line. With
// cellY(r) = 73 + 22r, the last grid row ends at 161 + 20 = 181, and the accuracy line at 189 ends
// at 206, inside the height of 214.
constexpr QSize StatsSize(292, 214);
constexpr int CaptionHeight = 17;

// Where the drill's cards lie: the player's two side by side, the dealer's apart from them.
constexpr int CardXs[] = {13, 94, 231};
// The headings sit at y 10 and are 17 pixels high, so they end at 27 and the cards start 6 pixels
// below them.
constexpr int CardY = 33;

// The card number is clamped to 1..3 before it indexes CardXs, so it can never read outside the
// array. Card 2 lands at x 94, and a card 5 falls onto the dealer's slot at 231.
QPoint DrillCardAt(const CardPlace& place) {
    return QPoint(CardXs[std::clamp(place.Card, 1, 3) - 1], CardY);
}
// cellX(c) = 92 + 38c, so the fifth column starts at 244 and ends at 280, inside the panel's width
// of 292.
constexpr int GridLeft = 92;
constexpr int GridTop = 54;
constexpr int CellWidth = 36;
constexpr int CellHeight = 20;
constexpr int CellGap = 2;

// The rows are in the same H, S, D, P, R order as StrategyDrills::Plays and the first index of
// lblCount.
const char* const RowHeadings[] = {"Hits:", "Stand:", "Double:", "Split:", "Surrender:"};

QFont PanelFont(bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// The felt is filled with one colour sampled from the table's felt image. The stats panel uses the
// same colour darkened by 115, so both panels match the table cloth.
QColor FeltColor() {
    return TableArtwork::Felt().toImage().pixelColor(4, 4);
}

// Auto-default is turned off so that pressing Enter does not click whichever play button last took
// the focus.
QPushButton* Button(QWidget* parent, const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The order of the steps matters. The card window is attached and the guard is told the drills are
// open before StrategyDrills is created. The override cursor set here is restored only at the end
// of the constructor.
frmDrills::frmDrills(Game& game, InputGuard& guard, QtCardLibrary& cards, QWidget* parent)
    : QDialog(parent), game_(game), guard_(guard), answers_(guard), cards_(cards) {
    setObjectName(QStringLiteral("frmDrills"));
    setProperty(GuardedInputProperty, true);
    setWindowTitle(QStringLiteral("Strategy Drills"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Building the 540 hands takes a moment on a slow machine.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    lblInstructions = new QLabel(
        QStringLiteral(
            "Practice your currently selected Basic Strategy under the current House Rules:"),
        this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));

    BuildFelt();
    BuildStats();

    optOrdered = new QRadioButton(QStringLiteral("Ordered"), this);
    optOrdered->setObjectName(QStringLiteral("optOrdered"));
    optRandom = new QRadioButton(QStringLiteral("Random"), this);
    optRandom->setObjectName(QStringLiteral("optRandom"));
    // Ordered is checked before the toggled signal is connected, so this first setting does not
    // reach the drills.
    optOrdered->setChecked(true);
    auto* order = new QHBoxLayout;
    order->addWidget(optOrdered);
    order->addWidget(optRandom);
    order->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(picDrill);
    left->addLayout(order);
    left->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(picStats, 0, Qt::AlignTop);
    middle->addStretch();  // a wider row of buttons leaves the felt and the panel together

    cmdHit = Button(this, "&Hit", "cmdHit");
    cmdStand = Button(this, "&Stand", "cmdStand");
    cmdDouble = Button(this, "&Double", "cmdDouble");
    cmdSplit = Button(this, "S&plit", "cmdSplit");
    cmdSurrender = Button(this, "Su&rrender", "cmdSurrender");
    // This array is indexed by play number in H, S, D, P, R order. cmdAction_Click and the Keys
    // table in keyPressEvent use the same numbering.
    cmdAction_ = {cmdHit, cmdStand, cmdDouble, cmdSplit, cmdSurrender};
    cmdDeal = Button(this, "De&al", "cmdDeal");
    cmdViewLog = Button(this, "&View Error Log", "cmdViewLog");
    cmdClose = Button(this, "&Close", "cmdClose");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : cmdAction_)
        buttons->addWidget(button);
    buttons->addSpacing(12);
    buttons->addWidget(cmdDeal);
    buttons->addStretch();
    buttons->addWidget(new HelpPicture(game_.Messages(), this));
    buttons->addWidget(cmdViewLog);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A click does not answer directly. It goes to answers_.Command, so an answer given while the
    // guide speaks is held until the guide stops. The play is captured by value, so each button
    // keeps its own number.
    for (int play = 0; play < 5; ++play) {
        connect(cmdAction_[static_cast<std::size_t>(play)], &QPushButton::clicked, this,
                [this, play] { answers_.Command([this, play] { cmdAction_Click(play); }); });
    }
    // A click is ignored while the guide is busy. The button is disabled before Deal runs, so a
    // second click cannot deal again from here.
    connect(cmdDeal, &QPushButton::clicked, this, [this] {
        if (guard_.GuideBusy())
            return;
        cmdDeal->setEnabled(false);
        Deal();
    });
    connect(cmdViewLog, &QPushButton::clicked, this, [this] {
        if (!guard_.GuideBusy())
            frmErrorLog::Run(game_, this);
    });
    // Close goes through the overridden reject, so it too waits while the guide is busy.
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    // Only optRandom is connected. Because the radio buttons are exclusive, checking Ordered
    // arrives here as false. The null check covers a toggle made before drills_ exists.
    connect(optRandom, &QRadioButton::toggled, this, [this](bool random) {
        if (drills_)
            drills_->SetOrder(random ? DrillOrder::Random : DrillOrder::Ordered);
    });

    // The drill card window is attached before drills_ exists, because StrategyDrills draws its
    // hands through this window.
    cards_.Attach(CardWindow::Drill, picDrill, DrillCardAt);
    // The drill's hands are dealt from here on: the table's records keep out of it.
    guard_.SetDrillsOpen(true);
    drills_ = std::make_unique<StrategyDrills>(game_);
    // Only the base name of the strategy file path is shown.
    lblStrategy->setText(QString::fromStdString(BaseName(game_.Settings().BasicStrategy())));
    ShowStats();
    // Logging is read once: the button stays as the window opened.
    cmdViewLog->setVisible(game_.Settings().Options().LoggingMode);
    QApplication::restoreOverrideCursor();
    cmdDeal->setFocus();
}

// This covers a window destroyed without done being called. closed_ makes the call a no-op when
// done has already closed the drill.
frmDrills::~frmDrills() {
    CloseDrill();
}

// Refuses to open while the guide is busy, or when no strategy is in use, which is shown by
// TrainingMode being off. The window lives on the stack, so exec blocks and the destructor runs
// when exec returns.
int frmDrills::Run(Game& game, InputGuard& guard, QtCardLibrary& cards, QWidget* parent) {
    if (guard.GuideBusy())
        return QDialog::Rejected;
    if (!game.Settings().Master().TrainingMode) {
        AttentionBox(parent, "Please Select a Basic Strategy.", BoxIcon::Information);
        return QDialog::Rejected;
    }
    frmDrills window(game, guard, cards, parent);
    return window.exec();
}

// The headings are placed at the card x positions. "Your Hand" starts at 13 and "Dealer" starts at
// 231, and 231 + 80 = 311 fits inside the felt width of 316.
void frmDrills::BuildFelt() {
    picDrill = new CardSurface(this);
    picDrill->setObjectName(QStringLiteral("picDrill"));
    picDrill->setFixedSize(FeltSize);
    QPixmap cloth(FeltSize);
    cloth.fill(FeltColor());
    picDrill->SetBackground(cloth);
    picDrill->setFocusPolicy(Qt::StrongFocus);
    const QFont font = PanelFont(true);
    auto* player = new ShadowLabel(QStringLiteral("Your Hand"), font, Qt::AlignLeft, picDrill);
    player->setGeometry(CardXs[0], 10, 150, CaptionHeight);
    auto* dealer = new ShadowLabel(QStringLiteral("Dealer"), font, Qt::AlignLeft, picDrill);
    dealer->setGeometry(CardXs[2], 10, 80, CaptionHeight);
}

void frmDrills::BuildStats() {
    picStats = new QWidget(this);
    picStats->setObjectName(QStringLiteral("picStats"));
    picStats->setFixedSize(StatsSize);
    picStats->setAutoFillBackground(true);
    QPalette green = picStats->palette();
    green.setColor(QPalette::Window, FeltColor().darker(115));
    picStats->setPalette(green);
    picStats->setFocusPolicy(Qt::StrongFocus);

    const QFont font = PanelFont();
    const auto caption = [&](const QString& text, QRect where,
                             Qt::Alignment alignment = Qt::AlignLeft) {
        auto* label = new ShadowLabel(text, font, alignment, picStats);
        label->setGeometry(where);
        return label;
    };
    // Each line puts a caption 110 pixels wide at x 10 and an empty value label at x 122. The
    // value label is 292 - 130 = 162 pixels wide and is the one returned to be filled in later.
    const auto line = [&](int y, const char* text, const char* valueName) {
        caption(QString::fromLatin1(text), QRect(10, y, 110, CaptionHeight));
        ShadowLabel* value =
            caption(QString(), QRect(122, y, StatsSize.width() - 130, CaptionHeight));
        value->setObjectName(QString::fromLatin1(valueName));
        return value;
    };
    lblStrategy = line(8, "Current Strategy:", "lblStrategy");
    lblHandsPlayed = line(28, "Hands Played:", "lblHandsPlayed");

    const auto cellX = [](int column) { return GridLeft + column * (CellWidth + CellGap); };
    // Rows start 19 pixels below the column headings at GridTop, so row 0 is at 73 and each row
    // after it is 22 lower.
    const auto cellY = [](int gridRow) {
        return GridTop + CaptionHeight + 2 + gridRow * (CellHeight + CellGap);
    };
    for (int column = 0; column < 5; ++column) {
        caption(QString::fromLatin1(StrategyDrills::Plays[static_cast<std::size_t>(column)]),
                QRect(cellX(column), GridTop, CellWidth, CaptionHeight), Qt::AlignHCenter);
    }
    // The outer loop runs over the play made and the inner loop over the right play, matching the
    // lblCount[made][right] order.
    for (int made = 0; made < 5; ++made) {
        caption(QString::fromLatin1(RowHeadings[made]),
                QRect(10, cellY(made) + 2, GridLeft - 14, CaptionHeight));
        for (int right = 0; right < 5; ++right) {
            auto* cell = new QLabel(picStats);
            // The object name joins the two play codes. For made 0 and right 1 the name is lblHS.
            cell->setObjectName(
                QStringLiteral("lbl") +
                QString::fromLatin1(StrategyDrills::Plays[static_cast<std::size_t>(made)]) +
                QString::fromLatin1(StrategyDrills::Plays[static_cast<std::size_t>(right)]));
            cell->setGeometry(cellX(right), cellY(made), CellWidth, CellHeight);
            cell->setAlignment(Qt::AlignCenter);
            cell->setFont(font);
            // The diagonal holds the right answers.
            cell->setStyleSheet(made == right ? QStringLiteral("background-color: rgb(192, 255, "
                                                               "192); color: black;")
                                              : QStringLiteral("background-color: white; color: "
                                                               "black;"));
            lblCount[static_cast<std::size_t>(made)][static_cast<std::size_t>(right)] = cell;
        }
    }
    // cellY(5) + 6 = 189, which places this line one row below the last grid row.
    lblAccuracy = line(cellY(5) + 6, "Accuracy:", "lblAccuracy");
}

// When StrategyDrills reports no deal, the dialog closes as accepted instead of showing a hand.
void frmDrills::Deal() {
    if (!drills_->Deal()) {
        accept();
        return;
    }
    ShowHand();
    ShowStats();
}

// Answers queued before the drill closed can still arrive. closed_ drops them so they never reach
// drills_ after Close.
void frmDrills::cmdAction_Click(int play) {
    if (closed_)
        return;
    // Ignored changes nothing, so the counters are not refreshed. Finished closes the dialog.
    // Right redraws the felt. Wrong leaves the same hand showing. Both Right and Wrong refresh the
    // counters.
    switch (drills_->Answer(StrategyDrills::Plays[static_cast<std::size_t>(play)])) {
        case DrillAnswer::Ignored:
            return;
        case DrillAnswer::Finished:
            accept();
            return;
        case DrillAnswer::Right:
            ShowHand();
            break;
        case DrillAnswer::Wrong:
            break;
    }
    ShowStats();
}

// The surface is cleared first so no card from the previous hand is left on the felt.
void frmDrills::ShowHand() {
    picDrill->Clear();
    drills_->DrawHand();
}

// All 25 counters are read back from StrategyDrills on every refresh.
void frmDrills::ShowStats() {
    lblHandsPlayed->setText(QString::number(drills_->HandsPlayed()));
    lblAccuracy->setText(QString::fromStdString(drills_->AccuracyText()));
    for (std::size_t made = 0; made < 5; ++made) {
        for (std::size_t right = 0; right < 5; ++right) {
            lblCount[made][right]->setText(QString::number(
                drills_->Counter(StrategyDrills::Plays[made], StrategyDrills::Plays[right])));
        }
    }
}

// Escape also reaches this method through QDialog::keyPressEvent, after the answers queue has
// declined it.
void frmDrills::reject() {
    // The guide may be explaining an answer: the window stays until it is done.
    if (!guard_.GuideBusy())
        QDialog::reject();
}

// Escape is offered to the answers queue first, and the event is consumed only when the queue
// takes it. Keys held with Ctrl or Alt go to QDialog so they are not read as bare play keys. A
// play key clicks its button, so it follows the same queued path as a mouse click.
void frmDrills::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && answers_.Escape()) {
        event->accept();
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The same H, S, D, P, R order as cmdAction_.
    static constexpr std::array<int, 5> Keys = {Qt::Key_H, Qt::Key_S, Qt::Key_D, Qt::Key_P,
                                                Qt::Key_R};
    for (std::size_t play = 0; play < Keys.size(); ++play) {
        if (event->key() == Keys[play]) {
            event->accept();
            // A held key's repeats add nothing to the answer already given.
            if (!(answers_.Occupied() && event->isAutoRepeat()))
                cmdAction_[play]->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// Closing the drill here covers both accept and reject before the base class hides the window.
void frmDrills::done(int result) {
    CloseDrill();
    QDialog::done(result);
}

// The drill card window is detached before the drills close, and the guard is told the drills are
// shut last. closed_ keeps a second call from repeating any of this.
void frmDrills::CloseDrill() {
    if (closed_)
        return;
    closed_ = true;
    cards_.Detach(CardWindow::Drill);
    if (drills_)
        drills_->Close();
    guard_.SetDrillsOpen(false);
}

}  // namespace dravik
