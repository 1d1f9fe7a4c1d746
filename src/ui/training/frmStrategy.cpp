/*
 * Edits one of three strategy tables, hard totals, soft totals or pairs, shown as a 10 by 10 grid
 * of clickable coloured cells with a legend below it. Cell codes are read from game_.Strategy() by
 * SetTable. A click goes through strategy_.EditCell, and the code it returns is redrawn. Open and
 * Save go through strategy_ and the Chooser pointer. Generate runs the analysis on a worker thread
 * and writes its tables back into game_.Strategy(). Every button action is skipped while the guide
 * is busy.
 */
#include "ui/training/frmStrategy.h"

#include <QBoxLayout>
#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

#include "Game.h"
#include "analysis/TableRules.h"
#include "config/FileOps.h"
#include "ui/widgets/HelpPicture.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/ShadowLabel.h"

namespace dravik {

namespace {

const QColor Felt(0, 96, 32);
constexpr int Yellow = 65535;

// The grid's geometry in pixels of picTable: a gap parts the dealer's weak cards (2 to 6)
// from the strong ones, so that the two halves read as blocks.
constexpr int Margin = 12;
constexpr int RowHeadingWidth = 44;
constexpr int CellWidth = 42;
constexpr int CellHeight = 26;
constexpr int Gap = 2;
constexpr int BlockGap = 10;
constexpr int GridLeft = Margin + RowHeadingWidth + 6;
constexpr int ColumnHeadingTop = 62;
constexpr int GridTop = ColumnHeadingTop + 24;

// Columns are numbered from 1, and columns 6 to 10 are pushed right by BlockGap. CellX(1) = 62,
// CellX(5) = 238 and CellX(6) = 62 + 5 × 44 + 10 = 292.
int CellX(int column) {
    return GridLeft + (column - 1) * (CellWidth + Gap) + (column > 5 ? BlockGap : 0);
}

// Rows are numbered from 1. Row 1 is at 86 and row 10 at 86 + 9 × 28 = 338.
int CellY(int row) {
    return GridTop + (row - 1) * (CellHeight + Gap);
}

// GridRight = 62 + 440 + 10 = 512, the right edge of column 10 plus its gap. GridBottom = 86 + 280
// = 366.
constexpr int GridRight = GridLeft + 10 * (CellWidth + Gap) + BlockGap;
constexpr int GridBottom = GridTop + 10 * (CellHeight + Gap);

QString ColorName(std::int32_t bgr) {
    return ColorFromNumber(bgr).name();
}

// Grid cells and legend swatches share this style, so each legend entry looks exactly like the
// cells it describes.
QString CellStyle(std::int32_t background, std::int32_t text) {
    return QStringLiteral("background-color: %1; color: %2; border: 1px solid #003010;")
        .arg(ColorName(background), ColorName(text));
}

QFont BoldFont(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// An empty tip string leaves the button with no tooltip.
QPushButton* Button(QWidget* parent, const char* text, const char* name, const char* tip = "") {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    if (*tip)
        button->setToolTip(QString::fromLatin1(tip));
    return button;
}

}  // namespace

ChoiceCell::ChoiceCell(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFont(BoldFont(14));
    setCursor(Qt::PointingHandCursor);
}

// Accepting the press makes this label receive the matching release, instead of letting the press
// pass up to picTable.
void ChoiceCell::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// A release counts only inside the cell, so dragging off the cell before letting go cancels the
// click. The button is passed on so left and right clicks can differ.
void ChoiceCell::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (OnRelease && rect().contains(event->position().toPoint()))
        OnRelease(event->button());
}

frmStrategy::frmStrategy(Game& game, const InputGuard& guard, TrainingDisplay& caption,
                         QWidget* parent)
    : QDialog(parent),
      game_(game),
      guard_(guard),
      caption_(caption),
      strategy_(game),
      chooser_(game.Messages(), this) {
    setObjectName(QStringLiteral("frmStrategy"));
    setWindowTitle(QStringLiteral("Basic Strategy"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAutoFillBackground(true);
    QPalette green = palette();
    green.setColor(QPalette::Window, Felt);
    setPalette(green);
    // Open and Save call through this public pointer, which by default points at the dialog's own
    // chooser_.
    Chooser = &chooser_;

    auto* title =
        new ShadowLabel(QStringLiteral("Basic Strategy"), BoldFont(24), Qt::AlignLeft, this);
    title->SetColor(Yellow);
    title->setFixedHeight(32);
    lblName = new ShadowLabel(QString(), BoldFont(14), Qt::AlignLeft, this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->SetColor(Yellow);
    lblName->setFixedHeight(20);

    cmdHardTotals = Button(this, "&Hard", "cmdHardTotals");
    cmdSoftTotals = Button(this, "So&ft", "cmdSoftTotals");
    cmdPairs = Button(this, "&Pairs", "cmdPairs");
    auto* choose = new QHBoxLayout;
    choose->addWidget(cmdHardTotals);
    choose->addWidget(cmdSoftTotals);
    choose->addWidget(cmdPairs);
    choose->addStretch();

    BuildGrid();

    cmdOpen = Button(this, "&Open", "cmdOpen", "Load a Saved Strategy.");
    cmdSave = Button(this, "&Save as...", "cmdSave", "Save the Current Strategy.");
    cmdGenerate = Button(this, "&Generate for these rules", "cmdGenerate",
                         "Fill the tables with the best strategy for the house rules and the "
                         "number of decks in force.");
    cmdUse = Button(this, "&Use", "cmdUse", "Start Training Mode.");
    cmdDontUse = Button(this, "S&top Using", "cmdDontUse", "Stop Training Mode.");
    cmdCancel = Button(this, "&Cancel", "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new HelpPicture(game_.Messages(), this));
    for (QPushButton* button : {cmdOpen, cmdSave, cmdGenerate})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {cmdUse, cmdDontUse, cmdCancel})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lblName);
    layout->addLayout(choose);
    layout->addWidget(picTable);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each command is wrapped so that a click made while the guide is busy does nothing.
    const auto unlessBusy = [this](std::function<void()> command) {
        return [this, command = std::move(command)] {
            if (!guard_.GuideBusy())
                command();
        };
    };
    connect(cmdHardTotals, &QPushButton::clicked, this,
            unlessBusy([this] { ShowTable(StrategyKind::Hard); }));
    connect(cmdSoftTotals, &QPushButton::clicked, this,
            unlessBusy([this] { ShowTable(StrategyKind::Soft); }));
    connect(cmdPairs, &QPushButton::clicked, this,
            unlessBusy([this] { ShowTable(StrategyKind::Pairs); }));
    // An empty line means nothing was loaded, and the name and table are left as they were. After
    // a load, the hard table is shown.
    connect(cmdOpen, &QPushButton::clicked, this, unlessBusy([this] {
                const std::string line = strategy_.LoadStrategy(*Chooser);
                if (line.empty())
                    return;
                SetName(line);
                ShowTable(StrategyKind::Hard);
            }));
    // When Save returns no line, the name shown stays the same.
    connect(cmdSave, &QPushButton::clicked, this, unlessBusy([this] {
                if (const auto line = strategy_.SaveStrategy(*Chooser))
                    SetName(*line);
            }));
    connect(cmdGenerate, &QPushButton::clicked, this, unlessBusy([this] { Generate(); }));
    // The dialog closes only when strategy_.Use reports success. Otherwise it stays open.
    connect(cmdUse, &QPushButton::clicked, this, unlessBusy([this] {
                if (strategy_.Use(caption_))
                    accept();
            }));
    connect(cmdDontUse, &QPushButton::clicked, this, unlessBusy([this] {
                strategy_.StopUsing(caption_);
                accept();
            }));
    connect(cmdCancel, &QPushButton::clicked, this, unlessBusy([this] { reject(); }));

    // The tables in memory are the ones in force at the table, edits included, so the dialog
    // shows them as they are rather than reading the file again.
    if (game_.Settings().Master().TrainingMode &&
        BaseName(game_.Settings().BasicStrategy()).empty())
        game_.Settings().SetTrainingMode(false);
    // Training mode was just switched off when the strategy path had no base name, so this label
    // never reads a bare "Name: ".
    SetName(game_.Settings().Master().TrainingMode
                ? "Name: " + BaseName(game_.Settings().BasicStrategy())
                : "Name: None");
    ShowTable(StrategyKind::Hard);
}

int frmStrategy::Run(Game& game, const InputGuard& guard, TrainingDisplay& caption,
                     QWidget* parent) {
    if (guard.GuideBusy())
        return QDialog::Rejected;
    frmStrategy dialog(game, guard, caption, parent);
    return dialog.exec();
}

// Every cell first shows "S" until ShowTable fills in the codes of the current table.
void frmStrategy::BuildGrid() {
    picTable = new QWidget(this);
    picTable->setObjectName(QStringLiteral("picTable"));
    picTable->setAutoFillBackground(true);
    QPalette green = picTable->palette();
    green.setColor(QPalette::Window, Felt.darker(115));
    picTable->setPalette(green);

    lblTableTitle = new ShadowLabel(QString(), BoldFont(18), Qt::AlignHCenter, picTable);
    lblTableTitle->setObjectName(QStringLiteral("lblTableTitle"));
    lblTableTitle->SetColor(Yellow);
    lblTableTitle->setGeometry(GridLeft, 8, GridRight - GridLeft, 26);

    auto* upCard = new ShadowLabel(QStringLiteral("Dealer's Up Card"), BoldFont(13),
                                   Qt::AlignHCenter, picTable);
    upCard->SetColor(Yellow);
    upCard->setGeometry(GridLeft, 38, GridRight - GridLeft, 20);
    auto* yourHand =
        new ShadowLabel(QStringLiteral("Hand"), BoldFont(13), Qt::AlignHCenter, picTable);
    yourHand->SetColor(Yellow);
    yourHand->setGeometry(Margin, ColumnHeadingTop, RowHeadingWidth, 22);

    for (int column = 1; column <= 10; ++column) {
        auto* heading = new QLabel(
            QString::fromLatin1(ColumnHeadings()[static_cast<std::size_t>(column - 1)]), picTable);
        heading->setAlignment(Qt::AlignCenter);
        heading->setFont(BoldFont(13));
        // Columns 6 to 10 are shaded grey, matching the BlockGap that sets them apart from the
        // first five.
        const bool strong = column >= 6;
        heading->setStyleSheet(
            QStringLiteral("background-color: %1; color: black; border: 1px "
                           "solid #003010;")
                .arg(strong ? QStringLiteral("#e0e0e0") : QStringLiteral("white")));
        heading->setGeometry(CellX(column), ColumnHeadingTop, CellWidth, 22);
    }
    for (int row = 1; row <= 10; ++row) {
        auto* heading = new QLabel(picTable);
        heading->setObjectName(QStringLiteral("lblRow%1").arg(row));
        heading->setAlignment(Qt::AlignCenter);
        heading->setFont(BoldFont(13));
        heading->setStyleSheet(
            QStringLiteral("background-color: white; color: black; border: 1px solid #003010;"));
        heading->setGeometry(Margin, CellY(row), RowHeadingWidth, CellHeight);
        lblRow[static_cast<std::size_t>(row - 1)] = heading;
        for (int column = 1; column <= 10; ++column) {
            // Indices run from 1 to 100, the same range SetTable reads from the table and uses to
            // index lblChoice.
            const int index = CellIndex(row, column);
            auto* cell = new ChoiceCell(picTable);
            cell->setObjectName(QStringLiteral("lblChoice%1").arg(index));
            cell->setGeometry(CellX(column), CellY(row), CellWidth, CellHeight);
            // Each cell captures its own index, so a click reports which cell was released.
            cell->OnRelease = [this, index](Qt::MouseButton button) {
                CellReleased(index, button);
            };
            lblChoice[static_cast<std::size_t>(index)] = cell;
            ShowCell(index, "S");
        }
    }

    // The legend: each code in its colours with its caption, four to a line.
    const int legendTop = GridBottom + 12;
    constexpr int itemWidth = 138;
    // Rounds up to whole lines of four items, so 9 codes need (9 + 3) / 4 = 3 lines.
    const int legendLines = (static_cast<int>(CellCodes().size()) + 3) / 4;
    int item = 0;
    for (const CellCode& code : CellCodes()) {
        // Item 5 falls in column 1 of the second line: x = 12 + 138 = 150, and y = legendTop + 28.
        const int x = Margin + (item % 4) * itemWidth;
        const int y = legendTop + (item / 4) * 28;
        auto* swatch = new QLabel(QString::fromLatin1(code.Code), picTable);
        swatch->setAlignment(Qt::AlignCenter);
        swatch->setFont(BoldFont(13));
        swatch->setStyleSheet(CellStyle(code.Background, code.Text));
        swatch->setGeometry(x, y, 32, 22);
        auto* caption = new ShadowLabel(QString::fromLatin1(code.Caption), BoldFont(12),
                                        Qt::AlignLeft, picTable);
        caption->SetColor(16777215);  // white
        caption->setGeometry(x + 36, y, itemWidth - 38, 22);
        ++item;
    }
    int lineTop = legendTop + legendLines * 28 + 4;
    for (const char* text : {FallbackLegend, PairSurrenderLegend}) {
        auto* line =
            new ShadowLabel(QString::fromLatin1(text), BoldFont(12), Qt::AlignLeft, picTable);
        line->SetColor(Yellow);
        line->setGeometry(Margin, lineTop, 4 * itemWidth, 22);
        lineTop += 22;
    }
    // The width is the larger of the grid plus its margin (524) and four legend items with two
    // margins (576). The height follows the last legend line.
    picTable->setFixedSize(std::max(GridRight + Margin, Margin + 4 * itemWidth + Margin),
                           lineTop + 8);
}

// Updates are switched off while 10 headings and 100 cells change, so the table repaints once
// instead of once per change.
void frmStrategy::ShowTable(StrategyKind kind) {
    picTable->setUpdatesEnabled(false);
    currentTable_ = kind;
    lblTableTitle->setText(QString::fromLatin1(TableTitle(kind)));
    for (std::size_t row = 0; row < 10; ++row)
        lblRow[row]->setText(QString::fromLatin1(RowHeadings(kind)[row]));
    SetTable();
    picTable->setUpdatesEnabled(true);
}

// An empty code in the table is shown as "S".
void frmStrategy::SetTable() {
    const StrategyCells& table = game_.Strategy().Table(currentTable_);
    for (int index = 1; index <= 100; ++index) {
        const std::string& code = table[static_cast<std::size_t>(index)];
        ShowCell(index, code.empty() ? std::string("S") : code);
    }
}

void frmStrategy::ShowCell(int index, const std::string& code) {
    ChoiceCell* cell = lblChoice[static_cast<std::size_t>(index)];
    cell->setText(QString::fromStdString(code));
    cell->setToolTip(QString::fromStdString(code));
    // A text that is no code of the table keeps the colours the cell had.
    if (const CellCode* known = FindCellCode(code); known && IsCodeOf(currentTable_, code)) {
        cell->setStyleSheet(CellStyle(known->Background, known->Text));
        cell->setToolTip(QString::fromLatin1(known->Caption));
    }
}

// A left click passes true to EditCell and any other button passes false. The code EditCell
// returns is what the cell then shows.
void frmStrategy::CellReleased(int index, Qt::MouseButton button) {
    if (guard_.GuideBusy())
        return;
    ShowCell(index, strategy_.EditCell(currentTable_, index, button == Qt::LeftButton));
}

void frmStrategy::SetName(const std::string& line) {
    lblName->setText(QString::fromStdString(line));
}

// generating_ keeps a second run from starting. The rules are built here on the dialog's thread
// and captured by value, so the worker never touches game_.
void frmStrategy::Generate() {
    if (generating_)
        return;
    generating_ = true;
    cmdGenerate->setEnabled(false);
    cmdGenerate->setText(QStringLiteral("Generating..."));
    const analysis::Rules rules =
        analysis::RulesForTable(game_.Settings().Rules(), game_.Settings().Options().NumDecks);
    // The watcher belongs to the dialog: closed before the work ends, the result is dropped.
    auto* watcher = new QFutureWatcher<analysis::StrategyTables>(this);
    // The watcher emits finished on the dialog's thread. deleteLater only schedules the deletion,
    // so the watcher's result is still readable on the next line.
    connect(watcher, &QFutureWatcher<analysis::StrategyTables>::finished, this, [this, watcher] {
        watcher->deleteLater();
        TakeGenerated(watcher->result());
        generating_ = false;
        cmdGenerate->setText(QStringLiteral("&Generate for these rules"));
        cmdGenerate->setEnabled(true);
    });
    watcher->setFuture(
        QtConcurrent::run([rules] { return analysis::AnalyzeGame(rules).Strategy; }));
}

// Cell i of the engine's array becomes cell i + 1 of the table, so cells[0] goes to cell 1 and
// cells[99] to cell 100. The current table is then redrawn from the new values.
void frmStrategy::TakeGenerated(const analysis::StrategyTables& generated) {
    // The engine numbers cells from 0, the tables from 1.
    const auto take = [this](StrategyKind kind, const std::array<std::string, 100>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            game_.Strategy().SetCell(kind, static_cast<int>(i) + 1, cells[i]);
    };
    take(StrategyKind::Hard, generated.Hard);
    take(StrategyKind::Soft, generated.Soft);
    take(StrategyKind::Pairs, generated.Pairs);
    ShowTable(currentTable_);
}

}  // namespace dravik
