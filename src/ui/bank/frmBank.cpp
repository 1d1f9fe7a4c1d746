/*
 * Shows a modal dialog of players, their statistics and the commands that change them, and leaves
 * every decision to bank_. The constructor lays out the name list, a green panel of shadowed
 * captions and values, and the buttons, then loads bank_. After each command, ShowBank refills the
 * list and every value label from bank_'s names, selection and caption strings. The dialog ends
 * only through Finish, where bank_ decides whether OK or the close box keeps it open, closes it or
 * starts a new game; Run reads that outcome once exec returns.
 */
#include "ui/bank/frmBank.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <utility>

#include "Game.h"
#include "ui/widgets/HelpPicture.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/ShadowLabel.h"

namespace dravik {

namespace {

constexpr int White = 0xFFFFFF;
const QColor PanelGreen(0, 100, 0);

// Converts points to pixels at 96 dots per inch, so the panel's text keeps one pixel size on any
// screen: 8.25 points gives 11 pixels and 9.75 gives 13.
QFont ArialPixels(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

QPushButton* Button(QWidget* parent, const char* text, const char* name, const char* tip) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    if (tip)
        button->setToolTip(QString::fromLatin1(tip));
    // With auto-default off, a focused button does not take Enter; only cmdOk, made the default
    // below, does.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmBank::frmBank(Game& game, const InputGuard& guard, bool handInPlay, QWidget* parent)
    : QDialog(parent),
      game_(game),
      guard_(guard),
      bank_(game, handInPlay),
      playerForm_(game, this) {
    setObjectName("frmBank");
    setWindowTitle("Bank/Player Statistics");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* heading =
        new QLabel("Add, Remove Players...Change Stakes and View Statistics Below...", this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 2);
    heading->setFont(headingFont);

    lstNames = new QListWidget(this);
    lstNames->setObjectName("lstNames");
    QFont listFont = lstNames->font();
    listFont.setBold(true);
    lstNames->setFont(listFont);
    lstNames->setStyleSheet("QListWidget { background: rgb(0, 100, 0); color: white; }");
    lstNames->setFixedWidth(170);
    // ShowBank sets showing_ while it refills the list and sets its row, so the signals it raises
    // come back here and are dropped instead of reaching SelectPlayer again. A row of -1 comes
    // from an emptied list.
    connect(lstNames, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_ || row < 0)
            return;
        bank_.SelectPlayer(row);
        ShowBank();
    });

    BuildStatsPanel();

    cmdNew = Button(this, "&New", "cmdNew", "Create a New Player.");
    cmdDelete = Button(this, "&Delete", "cmdDelete", "Delete the currently selected Player.");
    cmdStake = Button(this, "&Stakes...", "cmdStake",
                      "Enter how much money you want to bring to the Table.");
    cmdReset = Button(this, "&Reset Player", "cmdReset", "Reset the Current Player's Statistics.");
    cmdOk = Button(this, "&OK", "cmdOk", nullptr);
    cmdOk->setDefault(true);
    // PlayerForm, when set, is used instead of the dialog's own form; it is read on every click,
    // so setting it after construction still takes effect.
    const auto form = [this]() -> GamblerWindow& { return PlayerForm ? *PlayerForm : playerForm_; };
    // The command is skipped while the guide is busy, but ShowBank runs either way, so after any
    // click the panel matches bank_.
    const auto unlessBusy = [this](std::function<void()> command) {
        return [this, command = std::move(command)] {
            if (!guard_.GuideBusy())
                command();
            ShowBank();
        };
    };
    connect(cmdNew, &QPushButton::clicked, this, unlessBusy([this, form] { bank_.New(form()); }));
    connect(cmdDelete, &QPushButton::clicked, this, unlessBusy([this] { bank_.Delete(); }));
    connect(cmdStake, &QPushButton::clicked, this,
            unlessBusy([this, form] { bank_.Stakes(form()); }));
    connect(cmdReset, &QPushButton::clicked, this,
            unlessBusy([this] { bank_.ResetPlayerStats(); }));
    // While the guide is busy, OK keeps the dialog open; otherwise bank_.Ok chooses how it closes.
    connect(cmdOk, &QPushButton::clicked, this,
            [this] { Finish(guard_.GuideBusy() ? BankClose::KeepOpen : bank_.Ok()); });

    auto* players = new QVBoxLayout;
    players->addWidget(new QLabel("Players:", this));
    players->addWidget(lstNames);
    auto* stats = new QVBoxLayout;
    stats->addWidget(new QLabel("Player's Statistics:", this));
    stats->addWidget(picStats);
    auto* middle = new QHBoxLayout;
    middle->addLayout(players);
    middle->addLayout(stats);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new HelpPicture(game_.Messages(), this));
    for (QPushButton* button : {cmdNew, cmdDelete, cmdStake, cmdReset, cmdOk})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    bank_.Load();
    ShowBank();
}

void frmBank::BuildStatsPanel() {
    picStats = new QWidget(this);
    picStats->setObjectName("picStats");
    // Labels are placed by absolute rectangles inside this fixed size: the last side-bet row
    // starts at 231 and ends at 250, inside the 262-pixel height.
    picStats->setFixedSize(450, 262);
    picStats->setAutoFillBackground(true);
    QPalette green = picStats->palette();
    green.setColor(QPalette::Window, PanelGreen);
    picStats->setPalette(green);

    const QFont groupFont = ArialPixels(9.75, true);
    const QFont rowFont = ArialPixels(8.25, true);
    const auto caption = [&](const char* text, const QFont& font, QRect at) {
        auto* label = new ShadowLabel(QString::fromLatin1(text), font, Qt::AlignLeft, picStats);
        label->SetColor(White);
        label->setGeometry(at);
    };
    const auto value = [&](const char* name, QRect at, Qt::Alignment alignment = Qt::AlignLeft) {
        auto* label = new ShadowLabel(QStringLiteral("0"), rowFont, alignment, picStats);
        label->setObjectName(QString::fromLatin1(name));
        label->SetColor(White);
        label->setGeometry(at);
        // Values are kept by object name; ShowBank finds them by the same names.
        values_[QString::fromLatin1(name)] = label;
    };

    constexpr int rowHeight = 19;
    caption("Statistics:", groupFont, QRect(8, 6, 150, 20));
    static const std::pair<const char*, const char*> statistics[] = {
        {"Name:", "lblName"},
        {"Hands Played:", "lblHands"},
        {"Wins:", "lblWins"},
        {"Losses:", "lblLosses"},
        {"Pushes:", "lblPushes"},
        {"Surrenders:", "lblSurrenders"},
        {"BlackJacks:", "lblBlackJacks"}};
    // Seven rows of 19 pixels from y 28: the last starts at 142 and ends at 161, above the Side
    // Bets caption at 170.
    int y = 28;
    for (const auto& [text, name] : statistics) {
        caption(text, rowFont, QRect(12, y, 90, rowHeight));
        value(name, QRect(102, y, 130, rowHeight));
        y += rowHeight;
    }

    caption("Bank:", groupFont, QRect(240, 6, 150, 20));
    static const std::pair<const char*, const char*> bank[] = {
        {"Current Balance:", "lblCurrentBalance"},
        {"Current Stake:", "lblCurrentStake"},
        {"Balance High:", "lblBalanceHigh"},
        {"Balance Low:", "lblBalanceLow"}};
    y = 28;
    for (const auto& [text, name] : bank) {
        caption(text, rowFont, QRect(244, y, 100, rowHeight));
        value(name, QRect(344, y, 102, rowHeight));
        y += rowHeight;
    }

    caption("Side Bets:", groupFont, QRect(8, 170, 150, 20));
    // The same x positions serve the headers and the values, so each value stands under its
    // header.
    constexpr int columns[] = {130, 210, 260, 340};
    static const char* const headers[] = {"Won $", "%", "Lost $", "%"};
    for (int i = 0; i < 4; ++i)
        caption(headers[i], rowFont, QRect(columns[i], 192, 70, rowHeight));
    static const std::pair<const char*, const char*> rows[] = {{"Super Sevens:", "S7"},
                                                               {"Over/Under 13:", "OU"}};
    y = 212;
    for (const auto& [text, prefix] : rows) {
        caption(text, rowFont, QRect(12, y, 110, rowHeight));
        static const char* const suffixes[] = {"_Wins", "_WinsP", "_Losses", "_LossesP"};
        for (int i = 0; i < 4; ++i) {
            // Builds names such as lblS7_Wins and lblOU_LossesP, the keys ShowBank fills.
            const std::string name = std::string("lbl") + prefix + suffixes[i];
            value(name.c_str(), QRect(columns[i], y, 72, rowHeight));
        }
        y += rowHeight;
    }
}

// Returns null for a name the panel does not hold.
ShadowLabel* frmBank::Value(const QString& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : found->second;
}

void frmBank::ShowBank() {
    showing_ = true;
    QStringList names;
    for (const std::string& name : bank_.Names())
        names << QString::fromStdString(name);
    QStringList shown;
    for (int i = 0; i < lstNames->count(); ++i)
        shown << lstNames->item(i)->text();
    // The list is rebuilt only when the names differ, so a refresh after a click keeps the items
    // as they are.
    if (shown != names) {
        lstNames->clear();
        lstNames->addItems(names);
    }
    // A selection below zero sets no current row, and the selection is also cleared so no name
    // stays highlighted.
    lstNames->setCurrentRow(bank_.Selected());
    if (bank_.Selected() < 0)
        lstNames->clearSelection();

    const PlayerStatsCaptions& s = bank_.Stats();
    const std::pair<const char*, const std::string*> captions[] = {
        {"lblName", &s.Name},
        {"lblHands", &s.Hands},
        {"lblWins", &s.Wins},
        {"lblLosses", &s.Losses},
        {"lblPushes", &s.Pushes},
        {"lblSurrenders", &s.Surrenders},
        {"lblBlackJacks", &s.BlackJacks},
        {"lblCurrentBalance", &s.CurrentBalance},
        {"lblCurrentStake", &s.CurrentStake},
        {"lblBalanceHigh", &s.BalanceHigh},
        {"lblBalanceLow", &s.BalanceLow},
        {"lblS7_Wins", &s.S7_Wins},
        {"lblS7_WinsP", &s.S7_WinsP},
        {"lblS7_Losses", &s.S7_Losses},
        {"lblS7_LossesP", &s.S7_LossesP},
        {"lblOU_Wins", &s.OU_Wins},
        {"lblOU_WinsP", &s.OU_WinsP},
        {"lblOU_Losses", &s.OU_Losses},
        {"lblOU_LossesP", &s.OU_LossesP}};
    // Each name here must be one BuildStatsPanel made: at throws std::out_of_range for any other.
    for (const auto& [name, text] : captions)
        values_.at(QString::fromLatin1(name))->setText(QString::fromStdString(*text));
    showing_ = false;
}

// KeepOpen only refreshes the panel. Otherwise the outcome is recorded first, and bank_ is asked
// about skipping the finish prompt only when a new game follows.
void frmBank::Finish(BankClose close) {
    if (close == BankClose::KeepOpen) {
        ShowBank();
        return;
    }
    outcome_.NewGame = close == BankClose::NewGame;
    outcome_.SkipFinishPrompt = outcome_.NewGame && bank_.SkipFinishPrompt();
    done(QDialog::Accepted);
}

// The window's close box arrives here through reject, and bank_.CloseBox decides whether the
// dialog closes.
void frmBank::reject() {
    Finish(bank_.CloseBox());
}

void frmBank::keyPressEvent(QKeyEvent* event) {
    // The dialog has no Cancel: Escape leaves it open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// While the guide is busy, no dialog is shown and the default outcome is returned.
BankOutcome frmBank::Run(Game& game, const InputGuard& guard, bool handInPlay, QWidget* parent) {
    if (guard.GuideBusy())
        return {};
    frmBank dialog(game, guard, handInPlay, parent);
    dialog.exec();
    return dialog.Outcome();
}

}  // namespace dravik
