/*
 * Builds the Flash Cards window and drives a `FlashCards` drill from it. Three lists set the cards
 * per flip, the flip speed and an optional count-down. A felt surface shows the flipped cards, a
 * status panel shows the counts, system, decks and shoe gauge, and a line edit checks the player's
 * own running count. A flip comes from the Flip button, the F key or `tmrFlip`, whose interval
 * comes from the drill and is reset whenever a list changes while it runs. The constructor
 * attaches the felt to the card library and tells the guard the flash cards are open. `CloseDrill`
 * undoes both once, from `done` or the destructor, and calls `afterClose` only when the drill's
 * `Close` returns true.
 */
#include "ui/counting/frmFlashCards.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "Game.h"
#include "config/FileOps.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/HelpPicture.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/QtCardLibrary.h"
#include "ui/widgets/ShadowLabel.h"
#include "ui/widgets/ShoeGauge.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {

namespace {

// Room for four cards side by side, 15 pixels round them.
constexpr QSize FlashSize(338, 140);
// Panel rows start 8 pixels down and are 17 pixels apart; the shoe gauge sits under the fifth row.
constexpr int PanelRowHeight = 17;

// Where the cards of a flip lie: side by side, 8 pixels apart.
QPoint FlashCardAt(const CardPlace& place) {
    // Cards are counted from 1, and each one sits 79 pixels right of the one before. With the
    // 8-pixel gap that makes a card 71 wide: card 4 starts at 15 + 3 * 79 = 252 and ends at 323,
    // leaving 15 pixels of the 338 width.
    return QPoint(15 + 79 * (place.Card - 1), 22);
}

QFont PanelFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

}  // namespace

frmFlashCards::frmFlashCards(Game& game, InputGuard& guard, QtCardLibrary& cards,
                             std::function<void()> afterClose, QWidget* parent)
    : QDialog(parent),
      game_(game),
      guard_(guard),
      cards_(cards),
      afterClose_(std::move(afterClose)) {
    setObjectName("frmFlashCards");
    setWindowTitle("Flash Cards");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Stays true until the end of the constructor, so the lists' starting selections are never
    // sent to the drill.
    Loading = true;

    lblNote = new QLabel(
        "Flipping is based on Current Game Options.  If you wish to change Counting Strategy or "
        "Number of Decks you can do so from the Main Screen.",
        this);
    lblNote->setObjectName("lblNote");
    lblNote->setWordWrap(true);

    const auto list = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(false);
        return box;
    };
    cboCards = list("cboCards");
    // Index n - 1 stands for n cards; the change handler passes index + 1 to ChooseCards.
    for (int n = 1; n <= 4; ++n)
        cboCards->addItem("Flip " + QString::number(n));
    cboSpeed = list("cboSpeed");
    // Indexes 0 to 5 go to ChooseSpeed as 1 to 6. Index 1, "1.0 Sec", is chosen below as the
    // start.
    for (const char* speed : {"0.5 Sec", "1.0 Sec", "1.5 Sec", "2.0 Sec", "2.5 Sec", "3.0 Sec"})
        cboSpeed->addItem(QString::fromLatin1(speed));
    // Index 0 means no count-down. Index i from 1 on stands for CountDownTimes()[i - 1], which is
    // the mapping the change handler reverses.
    cboCountDown = list("cboCountDown");
    cboCountDown->addItem("N/A");
    for (int seconds : FlashCards::CountDownTimes())
        cboCountDown->addItem(QString::number(seconds));
    cboCards->setCurrentIndex(0);
    cboSpeed->setCurrentIndex(1);
    cboCountDown->setCurrentIndex(0);

    auto* lists = new QHBoxLayout;
    const auto headed = [&](const char* heading, QComboBox* box) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(QString::fromLatin1(heading), this);
        label->setBuddy(box);
        column->addWidget(label);
        column->addWidget(box);
        lists->addLayout(column);
    };
    headed("Cards:", cboCards);
    headed("Speed:", cboSpeed);
    headed("Count Down:", cboCountDown);

    const QPixmap felt = TableArtwork::Felt();
    picFlash = new CardSurface(this);
    picFlash->setObjectName("picFlash");
    picFlash->setFixedSize(FlashSize);
    // Plain cloth in the felt's colour, without the table's printing.
    QPixmap cloth(FlashSize);
    // The cloth takes a single colour, sampled from pixel (4, 4) of the felt.
    cloth.fill(felt.toImage().pixelColor(4, 4));
    picFlash->SetBackground(cloth);
    // With the 338-pixel width this is (267, -96): one card's width in from the right edge, and
    // above the top of the surface.
    picFlash->SetDealOrigin(QPoint(FlashSize.width() - 71, -96));
    picFlash->setFocusPolicy(Qt::StrongFocus);

    auto* panel = new CardSurface(this);
    panel->setObjectName("picPanel");
    panel->setFixedSize(TableArtwork::StatusRect.size());
    panel->SetBackground(TableArtwork::StatusWindow(felt));
    panel->setFocusPolicy(Qt::StrongFocus);
    const QFont font = PanelFont();
    // The caption sits at x 14 and the value runs from x 112 to 8 pixels short of the panel's
    // right edge. A row without a value name gets only a caption and returns null.
    const auto row = [&](int index, const QString& caption, const char* valueName) {
        const int y = 8 + index * PanelRowHeight;
        auto* captionLabel = new ShadowLabel(caption, font, Qt::AlignLeft, panel);
        captionLabel->setGeometry(14, y, 96, PanelRowHeight);
        if (!valueName)
            return static_cast<ShadowLabel*>(nullptr);
        auto* value = new ShadowLabel(QString(), font, Qt::AlignLeft, panel);
        value->setObjectName(QString::fromLatin1(valueName));
        value->setGeometry(112, y, panel->width() - 112 - 8, PanelRowHeight);
        return value;
    };
    lblRunningCount = row(0, "Running Count:", "lblRunningCount");
    lblTrueCount = row(1, "True Count:", "lblTrueCount");
    lblSystem = row(2, "System:", "lblSystem");
    lblDecks = row(3, "Decks:", "lblDecks");
    row(4, "Cards Remaining...", nullptr);
    picGauge = new ShoeGauge(panel);
    picGauge->setObjectName("picGauge");
    // Under the fifth row: y = 8 + 5 * 17 + 2 = 95.
    picGauge->setGeometry(QRect(QPoint(14, 8 + 5 * PanelRowHeight + 2), TableArtwork::GaugeSize));

    auto* felts = new QHBoxLayout;
    felts->addWidget(picFlash);
    felts->addWidget(panel);

    const auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // No button becomes the default, so Enter in txtMyCount checks the count instead of
        // pressing a button.
        b->setAutoDefault(false);
        return b;
    };
    cmdFlip = button("&Flip", "cmdFlip");
    cmdAutoFlip = button("&Auto Flip", "cmdAutoFlip");
    cmdShowCount = button("&Show Count", "cmdShowCount");
    cmdClose = button("&Close", "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new HelpPicture(game_.Messages(), this));
    buttons->addWidget(cmdFlip);
    buttons->addWidget(cmdAutoFlip);
    buttons->addWidget(cmdShowCount);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    // The player's own count, checked on Enter.
    auto* myCountLabel = new QLabel("&Your count:", this);
    txtMyCount = new QLineEdit(this);
    txtMyCount->setObjectName("txtMyCount");
    // Only whole numbers from -9999 to 9999 can be typed; CheckMyCount still ignores text that
    // does not convert.
    txtMyCount->setValidator(new QIntValidator(-9999, 9999, txtMyCount));
    txtMyCount->setMaximumWidth(70);
    txtMyCount->setToolTip("Type the running count you kept and press Enter.");
    myCountLabel->setBuddy(txtMyCount);
    lblCheck = new QLabel(this);
    lblCheck->setObjectName("lblCheck");
    lblCheck->setMinimumWidth(150);
    lblTally = new QLabel(this);
    lblTally->setObjectName("lblTally");
    auto* check = new QHBoxLayout;
    check->addWidget(myCountLabel);
    check->addWidget(txtMyCount);
    check->addWidget(lblCheck);
    check->addStretch();
    check->addWidget(lblTally);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNote);
    layout->addLayout(lists);
    layout->addLayout(felts);
    layout->addLayout(check);
    layout->addLayout(buttons);
    // The window takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    tmrFlip = new QTimer(this);
    tmrFlip->setObjectName("tmrFlip");

    // Wraps a member command so that a click does nothing while the guide is busy.
    const auto unlessBusy = [this](void (frmFlashCards::*command)()) {
        return [this, command] {
            if (!guard_.GuideBusy())
                (this->*command)();
        };
    };
    connect(cmdFlip, &QPushButton::clicked, this, unlessBusy(&frmFlashCards::Flip));
    connect(cmdAutoFlip, &QPushButton::clicked, this, unlessBusy(&frmFlashCards::AutoFlip));
    connect(cmdShowCount, &QPushButton::clicked, this, unlessBusy(&frmFlashCards::ShowHideCount));
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (!guard_.GuideBusy())
            reject();
    });
    // The timer calls Flip directly; Flip's own guards stop it during a flip or after close.
    connect(tmrFlip, &QTimer::timeout, this, [this] { Flip(); });
    connect(txtMyCount, &QLineEdit::returnPressed, this, [this] { CheckMyCount(); });

    // Only the file's base name is shown, not its path.
    lblSystem->setText(QString::fromStdString(BaseName(game_.Settings().CountingSystem())));
    lblDecks->setText(QString::number(game_.Settings().Options().NumDecks));
    // "." stands in the count lines until the counts are shown.
    lblRunningCount->setText(".");
    lblTrueCount->setText(".");

    // The felt is registered with the card library before the drill is made, and FlashCardAt
    // places each card of a flip.
    cards_.Attach(CardWindow::FlashCards, picFlash, FlashCardAt);
    drill_ = std::make_unique<FlashCards>(game_);
    // The practice shoe deals from here on: the table's gauge and count line keep out of it.
    guard_.SetFlashCardsOpen(true);
    // The gauge starts from the new drill's undealt share.
    picGauge->Draw(drill_->PercentUndealt(), QString());
    lblTally->setText("Checks passed: 0 of 0");

    // index + 1 cards go to the drill. A running timer is given the drill's FlipInterval afresh,
    // so the change takes effect without pausing.
    connect(cboCards, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!Loading)
            drill_->ChooseCards(index + 1);
        if (tmrFlip->isActive())
            tmrFlip->setInterval(drill_->FlipInterval());
    });
    connect(cboSpeed, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Loading)
            return;
        drill_->ChooseSpeed(index + 1);
        if (tmrFlip->isActive())
            tmrFlip->setInterval(drill_->FlipInterval());
    });
    // Index 0 clears the count-down and any other index picks a time. Speed can be chosen only
    // outside count-down mode.
    connect(cboCountDown, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Loading)
            return;
        drill_->ChooseCountDown(
            index == 0 ? std::nullopt
                       : std::optional<int>(
                             FlashCards::CountDownTimes()[static_cast<std::size_t>(index - 1)]));
        cboSpeed->setEnabled(!drill_->CountDownMode());
        if (tmrFlip->isActive())
            tmrFlip->setInterval(drill_->FlipInterval());
    });
    // From here on, list changes reach the drill.
    Loading = false;
    // F, P and S work at once; a list with the focus would take the letters for itself.
    picFlash->setFocus();
}

// Closes the drill for a window destroyed without passing through done; closed_ makes a second
// call do nothing.
frmFlashCards::~frmFlashCards() {
    CloseDrill();
}

// Returns Rejected without opening while the guide is busy, or when counting mode is off, after
// telling the player to choose a system.
int frmFlashCards::Run(Game& game, InputGuard& guard, QtCardLibrary& cards,
                       std::function<void()> afterClose, QWidget* parent) {
    if (guard.GuideBusy())
        return QDialog::Rejected;
    if (!game.Settings().Master().CountingMode) {
        AttentionBox(parent, "Please Select a Counting System.", BoxIcon::Information);
        return QDialog::Rejected;
    }
    frmFlashCards window(game, guard, cards, std::move(afterClose), parent);
    return window.exec();
}

// True while auto flipping runs, not during a single flip.
bool frmFlashCards::Flipping() const {
    return tmrFlip->isActive();
}

// closed_ also stops a timer event queued before the close from dealing again.
void frmFlashCards::Flip() {
    // A card's slide lets timer events in; one flip ends before the next begins.
    if (flipping_ || closed_)
        return;
    flipping_ = true;
    picFlash->Clear();
    drill_->Flip();
    if (ShowCount)
        ShowCounts();
    picGauge->Draw(drill_->PercentUndealt(), QString());
    flipping_ = false;
}

// P toggles the same way, and the Pause label's mnemonic matches that key.
void frmFlashCards::AutoFlip() {
    if (tmrFlip->isActive()) {
        tmrFlip->stop();
        cmdAutoFlip->setText("&Auto Flip");
    } else {
        tmrFlip->start(drill_->FlipInterval());
        cmdAutoFlip->setText("&Pause");
    }
}

// Hiding blanks both count lines. While shown, every Flip refreshes them through ShowCounts.
void frmFlashCards::ShowHideCount() {
    if (ShowCount) {
        lblRunningCount->setText(QString());
        lblTrueCount->setText(QString());
        cmdShowCount->setText("&Show Count");
        ShowCount = false;
    } else {
        ShowCounts();
        cmdShowCount->setText("&Hide Count");
        ShowCount = true;
    }
}

void frmFlashCards::ShowCounts() {
    lblRunningCount->setText(QString::fromStdString(drill_->RunningCountText()));
    lblTrueCount->setText(QString::fromStdString(drill_->TrueCountText()));
}

// Empty or non-numeric text is ignored and the tally is left alone. Selecting the text lets the
// next count be typed straight over it.
void frmFlashCards::CheckMyCount() {
    bool number = false;
    const int kept = txtMyCount->text().toInt(&number);
    if (!number)
        return;
    if (drill_->CheckCount(kept)) {
        lblCheck->setText("Right!");
    } else {
        lblCheck->setText(QString::number(kept) + " is not the count.");
    }
    lblTally->setText("Checks passed: " + QString::number(drill_->ChecksPassed()) + " of " +
                      QString::number(drill_->ChecksMade()));
    txtMyCount->selectAll();
}

// With Ctrl or Alt held, or while the guide is busy, keys go to QDialog, so shortcuts are not
// taken for F, P or S. Keys that a focused list or line edit takes never reach here.
void frmFlashCards::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || guard_.GuideBusy()) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_F:
            Flip();
            break;
        case Qt::Key_P:
            AutoFlip();
            break;
        case Qt::Key_S:
            ShowHideCount();
            break;
        default:
            QDialog::keyPressEvent(event);
            return;
    }
    event->accept();
}

// Accept, reject, Close and Escape all pass through done, so the drill closes before the window
// hides.
void frmFlashCards::done(int result) {
    CloseDrill();
    QDialog::done(result);
}

// closed_ is set before anything else, so Flip refuses from now on. The guard is cleared and
// afterClose runs only when the drill's Close returns true.
void frmFlashCards::CloseDrill() {
    if (closed_)
        return;
    closed_ = true;
    tmrFlip->stop();
    cards_.Detach(CardWindow::FlashCards);
    if (drill_ && drill_->Close()) {
        guard_.SetFlashCardsOpen(false);
        if (afterClose_)
            afterClose_();
    }
}

}  // namespace dravik
