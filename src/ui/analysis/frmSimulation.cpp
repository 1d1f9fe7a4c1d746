/*
 * Builds a modal dialog that turns its fields into a SimulationSetup and runs either a blackjack
 * simulation or an index-play search on a worker thread, then shows the figures and charts or
 * saves the plays found. The constructor builds the widgets, fills them from the table's settings
 * and connects the buttons. Each start copies the setup into running_, makes a fresh control_
 * whose raw pointer the worker gets, sets expected_ for the progress timer, and gives the future
 * to one of two watchers. Both watchers report to Finished, which acts on whichever watcher holds
 * a result. Cancel only sets control_'s flag, while StopAndWait also blocks until both jobs end;
 * close, reject and the destructor call it, so no job outlives control_.
 */
#include "ui/analysis/frmSimulation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "Game.h"
#include "analysis/IndexFile.h"
#include "analysis/TableRules.h"
#include "config/DravikError.h"
#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "config/GameOptions.h"
#include "config/IniManager.h"
#include "counting/CountingSystem.h"
#include "training/StrategyTables.h"
#include "ui/media/Charts.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {

namespace {

namespace fs = std::filesystem;
using analysis::SimulationSetup;

// The data files of one kind, found under any letter case of their extension.
std::vector<fs::path> DataFiles(const Game& game, const std::string& extension) {
    std::vector<fs::path> files;
    // Using the error_code overload means a missing or unreadable data folder gives an empty list
    // instead of throwing.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(game.DataFolder(), error)) {
        std::string ext = entry.path().extension().string();
        // The extension is upper-cased, so ".dvs" and ".Dvs" both match; the extension argument
        // must therefore be upper-case and include the dot, as in ".DVS".
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (ext == extension)
            files.push_back(entry.path());
    }
    // Directory iteration order is unspecified, so sorting keeps the combo boxes in the same
    // alphabetical order on every opening.
    std::sort(files.begin(), files.end());
    return files;
}

// Takes a fraction, not a percentage: Percent(0.01234) gives "1.234%".
QString Percent(double fraction, int decimals = 3) {
    return QString::number(fraction * 100, 'f', decimals) + QLatin1Char('%');
}

}  // namespace

// control_ exists from the start because the Cancel button and StopAndWait write its flag even
// before any job has run.
frmSimulation::frmSimulation(Game& game, const InputGuard& guard, QWidget* parent)
    : QDialog(parent),
      game_(game),
      guard_(guard),
      control_(std::make_unique<analysis::SimulationControl>()) {
    setObjectName("frmSimulation");
    setWindowTitle("Simulation");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The game.
    auto* rules = new QGroupBox("Rules and shoe", this);
    cboDecks = new QComboBox(rules);
    cboDecks->setObjectName("cboDecks");
    for (const char* decks : DeckChoices)
        cboDecks->addItem(decks);
    cboShufflePoint = new QComboBox(rules);
    cboShufflePoint->setObjectName("cboShufflePoint");
    for (const char* point : ShufflePointTexts)
        cboShufflePoint->addItem(point);
    cboDouble = new QComboBox(rules);
    cboDouble->setObjectName("cboDouble");
    // The item order is a contract: FillFromTable maps DoubleDown 1..3 to index 0..2, and Setup
    // maps index 1 to NineToEleven, 2 to TenOrEleven and anything else to AnyTwo.
    cboDouble->addItems({"Any two cards", "On 9, 10 or 11", "On 10 or 11"});
    spnHands = new QSpinBox(rules);
    spnHands->setObjectName("spnHands");
    // Counts hands, not splits: FillFromTable shows NumSplits + 1, so 3 splits appear as 4 hands.
    spnHands->setRange(1, 8);
    chkHitSoft17 = new QCheckBox("Dealer hits soft 17", rules);
    chkDoubleAfterSplit = new QCheckBox("Double after split", rules);
    chkSurrender = new QCheckBox("Late surrender", rules);
    chkResplitAces = new QCheckBox("Resplit aces", rules);
    chkInsurance = new QCheckBox("Insurance offered", rules);
    auto* rulesLayout = new QGridLayout(rules);
    rulesLayout->addWidget(new QLabel("Decks:"), 0, 0);
    rulesLayout->addWidget(cboDecks, 0, 1);
    rulesLayout->addWidget(new QLabel("Shuffle at:"), 1, 0);
    rulesLayout->addWidget(cboShufflePoint, 1, 1);
    rulesLayout->addWidget(new QLabel("Double down:"), 2, 0);
    rulesLayout->addWidget(cboDouble, 2, 1);
    rulesLayout->addWidget(new QLabel("Most hands by splits:"), 3, 0);
    rulesLayout->addWidget(spnHands, 3, 1);
    rulesLayout->addWidget(chkHitSoft17, 4, 0);
    rulesLayout->addWidget(chkDoubleAfterSplit, 4, 1);
    rulesLayout->addWidget(chkSurrender, 5, 0);
    rulesLayout->addWidget(chkResplitAces, 5, 1);
    rulesLayout->addWidget(chkInsurance, 6, 0);

    // The player.
    auto* player = new QGroupBox("Strategy and count", this);
    cboStrategy = new QComboBox(player);
    cboStrategy->setObjectName("cboStrategy");
    cboCount = new QComboBox(player);
    cboCount->setObjectName("cboCount");
    cboTrueCount = new QComboBox(player);
    cboTrueCount->setObjectName("cboTrueCount");
    // Setup picks the exact method only for index 1; every other index means the estimate.
    cboTrueCount->addItems({"By the decks estimate, as shown", "By the exact decks left"});
    cboIndexes = new QComboBox(player);
    cboIndexes->setObjectName("cboIndexes");
    auto* playerLayout = new QFormLayout(player);
    playerLayout->addRow("Strategy:", cboStrategy);
    playerLayout->addRow("Counting system:", cboCount);
    playerLayout->addRow("True count:", cboTrueCount);
    playerLayout->addRow("Index plays:", cboIndexes);

    // Six rows but only five are filled, so the last row starts empty and Setup skips it until the
    // user types into it.
    grdRamp = new QTableWidget(6, 2, this);
    grdRamp->setObjectName("grdRamp");
    grdRamp->setHorizontalHeaderLabels({"True count from", "Bet (units)"});
    grdRamp->verticalHeader()->setVisible(false);
    grdRamp->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdRamp->setToolTip(
        "The bet for each true count; a bet holds up to the next count. Leave a "
        "row empty to leave it out.");
    // A first step from -99, the lowest count Setup allows after clamping, makes the 1-unit bet
    // cover every count below 2.
    const int ramp[][2] = {{-99, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 12}};
    for (int row = 0; row < 5; ++row) {
        grdRamp->setItem(row, 0, new QTableWidgetItem(QString::number(ramp[row][0])));
        grdRamp->setItem(row, 1, new QTableWidgetItem(QString::number(ramp[row][1])));
    }
    grdRamp->setMinimumHeight(150);
    auto* rampBox = new QGroupBox("Bet ramp", this);
    auto* rampLayout = new QVBoxLayout(rampBox);
    rampLayout->addWidget(grdRamp);

    auto* run = new QGroupBox("Run", this);
    spnRounds = new QSpinBox(run);
    spnRounds->setObjectName("spnRounds");
    // The value is in thousands, and Setup multiplies by 1000: the default 10,000 means 10 million
    // rounds.
    spnRounds->setRange(10, 10'000'000);
    spnRounds->setSingleStep(1000);
    spnRounds->setValue(10'000);
    spnRounds->setSuffix(" thousand");
    spnBankroll = new QSpinBox(run);
    spnBankroll->setObjectName("spnBankroll");
    spnBankroll->setRange(1, 10'000'000);
    spnBankroll->setValue(1000);
    spnBankroll->setSuffix(" units");
    spnRoundsPerHour = new QSpinBox(run);
    spnRoundsPerHour->setRange(1, 1000);
    spnRoundsPerHour->setValue(100);
    spnSeed = new QSpinBox(run);
    spnSeed->setObjectName("spnSeed");
    spnSeed->setRange(0, 1'000'000'000);
    spnSeed->setValue(1);
    auto* runLayout = new QFormLayout(run);
    runLayout->addRow("Rounds:", spnRounds);
    runLayout->addRow("Bankroll:", spnBankroll);
    runLayout->addRow("Rounds an hour:", spnRoundsPerHour);
    runLayout->addRow("Seed:", spnSeed);

    cmdRun = new QPushButton("&Run", this);
    cmdRun->setObjectName("cmdRun");
    cmdRun->setDefault(true);
    cmdFindIndexes = new QPushButton("&Find Index Plays", this);
    cmdFindIndexes->setObjectName("cmdFindIndexes");
    cmdFindIndexes->setToolTip(
        "Find the true count of each index play for these rules and count, and save them for "
        "the play checker.");
    cmdCancel = new QPushButton("C&ancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    prgProgress = new QProgressBar(this);
    prgProgress->setObjectName("prgProgress");
    // A 0..1000 range gives the bar tenth-of-a-percent steps; the timer scales the done fraction
    // by 1000.
    prgProgress->setRange(0, 1000);
    prgProgress->setValue(0);
    lblStatus = new QLabel("Ready.", this);
    lblStatus->setObjectName("lblStatus");

    lblFigures = new QLabel(this);
    lblFigures->setObjectName("lblFigures");
    lblFigures->setTextFormat(Qt::PlainText);
    lblFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A fixed-width font lines up the space-padded columns that ShowResult and ShowIndexes write
    // into this label.
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(12);
    lblFigures->setFont(fixed);
    lblFigures->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblFigures->setMinimumWidth(430);
    tabCharts = new QTabWidget(this);
    tabCharts->setObjectName("tabCharts");

    auto* left = new QVBoxLayout;
    left->addWidget(rules);
    left->addWidget(player);
    auto* middle = new QVBoxLayout;
    middle->addWidget(rampBox);
    middle->addWidget(run);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(middle);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRun);
    buttons->addWidget(cmdFindIndexes);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(prgProgress, 1);
    buttons->addWidget(cmdClose);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblFigures);
    bottom->addWidget(tabCharts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);
    layout->addLayout(bottom, 1);

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        // expected_ is 0 until a job has started, and returning here avoids dividing by zero.
        if (expected_ == 0)
            return;
        const double done =
            static_cast<double>(control_->RoundsDone.load()) / static_cast<double>(expected_);
        // The done fraction is capped at 1, so more work reported than expected_ still shows a
        // full bar rather than an overflowing one.
        prgProgress->setValue(static_cast<int>(std::min(1.0, done) * 1000));
    });
    connect(cmdRun, &QPushButton::clicked, this, [this] {
        // The Running check also stops a second start from replacing control_ while a worker still
        // holds a pointer to the old one.
        if (!guard_.GuideBusy() && !Running())
            StartSimulation();
    });
    connect(cmdFindIndexes, &QPushButton::clicked, this, [this] {
        if (!guard_.GuideBusy() && !Running())
            StartIndexFinder();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // This only sets the flag the job was given; the dialog stays busy until a watcher reports
        // finished.
        control_->Cancel = true;
        lblStatus->setText("Cancelling...");
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // reject, overridden below, waits for any job before the dialog closes.
        if (!guard_.GuideBusy())
            reject();
    });
    // Both watchers share Finished, which finds out which of the two jobs produced a result.
    connect(&simulation_, &QFutureWatcher<analysis::SimulationResult>::finished, this,
            [this] { Finished(); });
    connect(&finder_, &QFutureWatcher<std::vector<analysis::IndexEstimate>>::finished, this,
            [this] { Finished(); });

    FillFromTable();
    // Puts the buttons in their idle state: Run and Find enabled, Cancel disabled, timer stopped.
    SetBusy(false);
    resize(1100, 860);
}

frmSimulation::~frmSimulation() {
    StopAndWait();
}

void frmSimulation::StopAndWait() {
    // The flag is set before the waits so that a running job is asked to stop instead of being
    // waited on in full; the waits block the window's thread.
    control_->Cancel = true;
    simulation_.waitForFinished();
    finder_.waitForFinished();
}

// Closing by the title bar takes this path and reject takes the next one, so each way out waits
// for the worker.
void frmSimulation::closeEvent(QCloseEvent* event) {
    StopAndWait();
    QDialog::closeEvent(event);
}

void frmSimulation::reject() {
    StopAndWait();
    QDialog::reject();
}

bool frmSimulation::Running() const {
    return simulation_.isRunning() || finder_.isRunning();
}

void frmSimulation::FillFromTable() {
    const HouseRuleValues& r = game_.Settings().Rules();
    // setCurrentText on a non-editable combo box selects only an existing item; a deck count or
    // shuffle text not in the lists leaves the first item selected.
    cboDecks->setCurrentText(QString::number(game_.Settings().Options().NumDecks));
    cboShufflePoint->setCurrentText(
        QString::fromStdString(game_.Settings().Options().ShufflePointText));
    // Out-of-range rule values are clamped, so 2 selects index 1, "On 9, 10 or 11", and 0 falls
    // back to "Any two cards".
    cboDouble->setCurrentIndex(std::clamp<int>(r.DoubleDown, 1, 3) - 1);
    spnHands->setValue(std::clamp<int>(r.NumSplits, 0, 7) + 1);
    chkHitSoft17->setChecked(r.HitSoft17 != 0);
    chkDoubleAfterSplit->setChecked(r.DoubleDownAfterSplit != 0);
    // Only the value 2 counts as late surrender here; every other value leaves the box unchecked.
    chkSurrender->setChecked(r.Surrender == 2);
    // Both resplitting and drawing to split aces must be on, matching Setup, which forces drawing
    // on whenever resplitting is chosen.
    chkResplitAces->setChecked(r.ResplitAces != 0 && r.DrawToSplitAce != 0);
    chkInsurance->setChecked(r.Insurance != 0);

    // The item data tells Setup which source to use: an empty string computes the exact strategy,
    // "*" takes the strategy in use, and anything else is a strategy file path.
    cboStrategy->addItem("Exact strategy for these rules", QString());
    if (!game_.Settings().BasicStrategy().empty())
        cboStrategy->addItem("The strategy in use", QStringLiteral("*"));
    for (const fs::path& file : DataFiles(game_, ".DVS"))
        cboStrategy->addItem(QString::fromStdString(file.stem().string()),
                             QString::fromStdString(file.string()));
    // Index 1 is "The strategy in use", which is added only when that strategy is not empty, so
    // the two conditions agree.
    cboStrategy->setCurrentIndex(game_.Settings().BasicStrategy().empty() ? 0 : 1);

    cboCount->addItem("Hi-Lo", QString());
    int selected = 0;
    // The count stays Hi-Lo unless counting mode is on and a file's stem equals the base name of
    // the system in use.
    const std::string inUse = BaseName(game_.Settings().CountingSystem());
    for (const fs::path& file : DataFiles(game_, ".DVC")) {
        const QString name = QString::fromStdString(file.stem().string());
        cboCount->addItem(name, QString::fromStdString(file.string()));
        if (game_.Settings().Master().CountingMode && file.stem().string() == inUse)
            selected = cboCount->count() - 1;
    }
    cboCount->setCurrentIndex(selected);

    cboIndexes->addItem("None");
    cboIndexes->addItem("Published (Illustrious 18, Fab 4)");
    cboIndexes->addItem(QString::fromLatin1(analysis::IndexFileName));
    // Defaults to the saved index file when it exists, otherwise to the published plays.
    cboIndexes->setCurrentIndex(fs::exists(game_.DataFolder() / analysis::IndexFileName) ? 2 : 1);
}

// Builds a new setup on each call and reads any chosen strategy, count or index file again from
// disk, so file errors surface here.
SimulationSetup frmSimulation::Setup() const {
    SimulationSetup setup;
    const int decks = cboDecks->currentText().toInt();
    analysis::Rules& rules = setup.GameRules;
    // Starts from the table's own rules and then overrides them with the widgets, so rule fields
    // that have no widget keep the table's values.
    rules = analysis::RulesForTable(game_.Settings().Rules(), decks);
    rules.HitSoft17 = chkHitSoft17->isChecked();
    rules.DoubleAfterSplit = chkDoubleAfterSplit->isChecked();
    rules.Surrender = chkSurrender->isChecked();
    rules.ResplitAces = chkResplitAces->isChecked();
    // The table resplits aces only where split aces may draw.
    rules.DrawToSplitAces = rules.DrawToSplitAces || rules.ResplitAces;
    rules.MaxHands = spnHands->value();
    // Same index mapping as the items added in the constructor: 1 for 9-11, 2 for 10-11, otherwise
    // any two cards.
    rules.Double = cboDouble->currentIndex() == 1   ? analysis::DoubleRule::NineToEleven
                   : cboDouble->currentIndex() == 2 ? analysis::DoubleRule::TenOrEleven
                                                    : analysis::DoubleRule::AnyTwo;
    rules.Insurance = chkInsurance->isChecked();
    setup.ShufflePoint =
        analysis::ShufflePointCards(cboShufflePoint->currentText().toStdString(), decks);

    const QString strategy = cboStrategy->currentData().toString();
    if (strategy.isEmpty()) {
        // AnalyzeGame runs on the rules built above, so the exact strategy follows the boxes as
        // they are checked, not the table's rules.
        setup.Strategy = analysis::AnalyzeGame(rules).Strategy;
    } else if (strategy == QStringLiteral("*")) {
        setup.Strategy =
            analysis::StrategyFromCells(game_.Strategy().HardTable(), game_.Strategy().SoftTable(),
                                        game_.Strategy().PairTable());
    } else {
        const StrategyFileCells cells = ReadStrategyFile(strategy.toStdString());
        setup.Strategy = analysis::StrategyFromCells(cells.Hard, cells.Soft, cells.Pairs);
    }
    const QString count = cboCount->currentData().toString();
    if (count.isEmpty()) {
        setup.Count = analysis::HiLoTags();
    } else {
        CountingValues values;
        ReadCountingValues(count.toStdString(), values);
        setup.Count = analysis::CountFromTags(values.Tags, values.StartCount);
    }
    setup.Method = cboTrueCount->currentIndex() == 1 ? analysis::TrueCountMethod::Exact
                                                     : analysis::TrueCountMethod::Estimated;
    // Index 0, "None", leaves Indexes as the setup's default.
    if (cboIndexes->currentIndex() == 1)
        setup.Indexes = analysis::PublishedIndexPlays();
    else if (cboIndexes->currentIndex() == 2)
        setup.Indexes = analysis::ReadIndexFile(game_.DataFolder() / analysis::IndexFileName);

    // A row counts only if both cells parse and the bet is above zero; counts are clamped to
    // -99..99 and the steps are sorted by count, so rows (3,4), (-99,1), (2,2) become (-99,1),
    // (2,2), (3,4).
    std::vector<std::pair<int, double>> steps;
    for (int row = 0; row < grdRamp->rowCount(); ++row) {
        const QTableWidgetItem* countItem = grdRamp->item(row, 0);
        const QTableWidgetItem* betItem = grdRamp->item(row, 1);
        bool countOk = false, betOk = false;
        const int from = countItem ? countItem->text().toInt(&countOk) : 0;
        const double bet = betItem ? betItem->text().toDouble(&betOk) : 0;
        if (countOk && betOk && bet > 0)
            steps.emplace_back(std::clamp(from, -99, 99), bet);
    }
    std::sort(steps.begin(), steps.end());
    // With no valid row the ramp is a flat 1-unit bet starting at count 0.
    if (steps.empty())
        steps.emplace_back(0, 1.0);
    setup.Ramp.Steps = steps;

    // The spin box counts thousands: 250 becomes 250,000 rounds.
    setup.Rounds = static_cast<std::uint64_t>(spnRounds->value()) * 1000;
    setup.Seed = static_cast<std::uint64_t>(spnSeed->value());
    setup.Bankroll = spnBankroll->value();
    setup.RoundsPerHour = spnRoundsPerHour->value();
    // Enough paths for the ruin to mean something, each as long as a few sessions allow.
    setup.PathRounds =
        static_cast<int>(std::clamp<std::uint64_t>(setup.Rounds / 200, 1000, 100'000));
    return setup;
}

void frmSimulation::SetBusy(bool busy) {
    cmdRun->setEnabled(!busy);
    cmdFindIndexes->setEnabled(!busy);
    cmdCancel->setEnabled(busy);
    // The progress timer runs only while a job is busy, so it never reads the counter of an idle
    // control_.
    if (busy)
        progressTimer_->start();
    else
        progressTimer_->stop();
}

void frmSimulation::StartSimulation() {
    Trap(game_.Messages(), "frmSimulation.Run", [&] {
        // The index plays chosen must be there to play: a file that cannot be read would run
        // the simulation without them, unsaid.
        if (cboIndexes->currentIndex() == 2) {
            try {
                // The file is read here only to prove that it can be read; its contents are
                // discarded, and Setup reads it again.
                ReadFileContents(game_.DataFolder() / analysis::IndexFileName);
            } catch (const DravikError& e) {
                game_.Messages().ShowBox("Attention",
                                         "The index plays could not be read.\r\n" +
                                             std::string(e.what()) +
                                             ".\r\nThe simulation has not run: choose other "
                                             "index plays, or find them again.",
                                         BoxIcon::Information);
                lblStatus->setText("Not run: the index plays could not be read.");
                return;
            }
        }
        // running_ keeps the setup of this run for ShowResult, so fields edited during the run do
        // not change the bankroll or hourly figures shown.
        running_ = Setup();
        // A fresh control clears any Cancel flag and progress count left from the previous job.
        control_ = std::make_unique<analysis::SimulationControl>();
        expected_ = running_.Rounds;
        prgProgress->setValue(0);
        lblStatus->setText("Simulating...");
        SetBusy(true);
        // The worker gets a copy of the setup and a raw pointer to the control, not this, so it
        // never touches widgets or running_; the control must outlive the job, which StopAndWait
        // ensures.
        analysis::SimulationControl* control = control_.get();
        const SimulationSetup setup = running_;
        simulation_.setFuture(
            QtConcurrent::run([setup, control] { return analysis::Simulate(setup, control); }));
    });
}

void frmSimulation::StartIndexFinder() {
    Trap(game_.Messages(), "frmSimulation.FindIndexes", [&] {
        // Minutes of work must not end in a file that cannot be saved.
        try {
            // The check happens before any work, so a folder that cannot take the file stops the
            // search before it begins.
            CheckReplaceable(game_.DataFolder() / analysis::IndexFileName);
        } catch (const DravikError& e) {
            game_.Messages().ShowBox("Attention",
                                     "The index plays cannot be saved.\r\n" +
                                         std::string(e.what()) +
                                         ".\r\nThey are not looked for until they can be.",
                                     BoxIcon::Information);
            lblStatus->setText("Not started: the index plays could not be saved.");
            return;
        }
        running_ = Setup();
        // The setup given to FindIndexes carries no index plays, whatever cboIndexes selects.
        running_.Indexes.clear();
        control_ = std::make_unique<analysis::SimulationControl>();
        const auto plays = analysis::PublishedIndexPlays();
        // The deals for each play follow the rounds asked for, within reason.
        const std::uint64_t samples =
            std::clamp<std::uint64_t>(running_.Rounds / 4, 100'000, 5'000'000);
        // The bar for this job measures samples times the number of plays, not rounds.
        expected_ = samples * plays.size();
        prgProgress->setValue(0);
        lblStatus->setText("Finding the index plays...");
        SetBusy(true);
        analysis::SimulationControl* control = control_.get();
        const SimulationSetup setup = running_;
        finder_.setFuture(QtConcurrent::run([setup, plays, samples, control] {
            return analysis::FindIndexes(setup, plays, samples, control);
        }));
    });
}

void frmSimulation::Finished() {
    // Both watchers lead here, so it returns while either job is still running.
    if (Running())
        return;
    SetBusy(false);
    // After a cancel the bar stays where the job stopped; otherwise it is filled.
    prgProgress->setValue(control_->Cancel ? prgProgress->value() : prgProgress->maximum());
    Trap(game_.Messages(), "frmSimulation.Finished", [&] {
        // Resetting each watcher to an empty future after taking its result keeps a later call
        // from showing the same result again.
        if (simulation_.future().isValid() && simulation_.future().resultCount() > 0) {
            const analysis::SimulationResult result = simulation_.result();
            simulation_.setFuture(QFuture<analysis::SimulationResult>());
            ShowResult(result);
        } else if (finder_.future().isValid() && finder_.future().resultCount() > 0) {
            const auto estimates = finder_.result();
            finder_.setFuture(QFuture<std::vector<analysis::IndexEstimate>>());
            // A cancelled search shows and saves nothing, even though some estimates came back.
            if (control_->Cancel) {
                lblStatus->setText("Cancelled: no index plays were saved.");
                return;
            }
            ShowIndexes(estimates);
        }
    });
}

void frmSimulation::ShowResult(const analysis::SimulationResult& r) {
    // s is the setup the run started with, not the current fields.
    const SimulationSetup& s = running_;
    if (r.Cancelled) {
        lblStatus->setText(QStringLiteral("Cancelled after %L1 rounds; the figures are those of "
                                          "the rounds played.")
                               .arg(r.Rounds));
    } else {
        lblStatus->setText(QStringLiteral("Done: %L1 rounds.").arg(r.Rounds));
    }
    // Zero rounds clears the figures and charts; it also keeps the frequency below from dividing
    // by zero.
    if (r.Rounds == 0) {
        lblFigures->clear();
        tabCharts->clear();
        return;
    }
    const double perHour = s.RoundsPerHour;
    QString text;
    text += QStringLiteral("Rounds:                 %L1\n").arg(r.Rounds);
    text += QStringLiteral("Average bet:            %1 units\n").arg(r.AverageBet(), 0, 'f', 3);
    text += QStringLiteral("EV per round:           %1 units\n").arg(r.ExpectedValue(), 0, 'f', 5);
    text += QStringLiteral("EV per initial bet:     %1\n").arg(Percent(r.ExpectedValuePerBet()));
    text += QStringLiteral("Standard deviation:     %1 units a round\n")
                .arg(r.StandardDeviation(), 0, 'f', 4);
    text += QStringLiteral("Standard error:         %1 units\n").arg(r.StandardError(), 0, 'f', 5);
    text += QStringLiteral("Win rate:               %1 units per 100 rounds\n")
                .arg(r.WinRatePer100(), 0, 'f', 3);
    // Hourly EV grows linearly and deviation by the square root: at 100 rounds an hour, a
    // deviation of 1.15 a round becomes 11.5 an hour.
    text += QStringLiteral("At %1 rounds an hour:  %2 units an hour, deviation %3\n")
                .arg(perHour, 0, 'f', 0)
                .arg(r.ExpectedValue() * perHour, 0, 'f', 2)
                .arg(r.StandardDeviation() * std::sqrt(perHour), 0, 'f', 1);
    // N0 is shown only when it is finite and the EV is positive; otherwise a "no edge" line takes
    // its place.
    if (std::isfinite(r.N0()) && r.ExpectedValue() > 0)
        text += QStringLiteral("N0:                     %L1 rounds (%2 hours)\n")
                    .arg(static_cast<qlonglong>(std::llround(r.N0())))
                    .arg(r.N0() / perHour, 0, 'f', 0);
    else
        text += QStringLiteral("N0:                     none, the game has no edge\n");
    text += QStringLiteral("Risk of ruin, %1 units:\n").arg(s.Bankroll, 0, 'f', 0);
    text += QStringLiteral("  by the formula:       %1\n").arg(Percent(r.RiskOfRuin(s.Bankroll)));
    // Two figures for the same bankroll: the formula from the result, and the share of simulated
    // paths that went broke.
    text += QStringLiteral("  in %L1 rounds, %2 paths: %3\n")
                .arg(r.PathRounds)
                .arg(r.Paths)
                .arg(Percent(r.SimulatedRuin()));
    lblFigures->setText(text);

    tabCharts->clear();
    // EV by true count, and how often each count comes.
    ChartSpec ev;
    ev.Title = "EV per initial bet (%) by true count";
    ev.X = {"True count", analysis::MinTrueCount, analysis::MaxTrueCount, 11, true, {}};
    ev.Lines.emplace_back();
    ChartSpec share;
    share.Title = "Rounds at each true count (%)";
    share.BarsName = "Rounds";
    double evLow = 0, evHigh = 0, shareHigh = 0;
    // Bin i holds true count i + MinTrueCount; the first and last bins get "-" and "+" labels.
    for (int i = 0; i < analysis::TrueCountBins; ++i) {
        const analysis::TrueCountBin& bin = r.ByTrueCount[static_cast<std::size_t>(i)];
        const int tc = i + analysis::MinTrueCount;
        QString label = QString::number(tc);
        if (i == 0)
            label = QStringLiteral("%1-").arg(tc);
        else if (i == analysis::TrueCountBins - 1)
            label = QStringLiteral("%1+").arg(tc);
        share.X.Categories << label;
        const double frequency =
            100.0 * static_cast<double>(bin.Rounds) / static_cast<double>(r.Rounds);
        share.Bars.push_back(frequency);
        shareHigh = std::max(shareHigh, frequency);
        // Counts seen too seldom would only draw noise.
        if (bin.Rounds >= 2000 && bin.Bets > 0) {
            // EV is won over bet, in percent: 150 units won on 10,000 units bet gives 1.5.
            const double value = bin.Won / bin.Bets * 100;
            ev.Lines.back().emplace_back(tc, value);
            evLow = std::min(evLow, value);
            evHigh = std::max(evHigh, value);
        }
    }
    // evLow and evHigh start at 0, so the axis always includes zero and is padded by half a point
    // before rounding outward.
    ev.Y = {"EV %", std::floor(evLow - 0.5), std::ceil(evHigh + 0.5), 0, false, {}};
    // A line needs two counts seen often enough; after a short run the player learns why
    // the chart is empty.
    if (ev.Lines.back().size() < 2)
        ev.Title += " (too few rounds at each count: run more rounds to draw it)";
    tabCharts->addTab(CreateChartView(ev), "EV by true count");
    // The frequency axis runs from 0 to at least one point above the highest bar.
    share.Y = {{}, 0, std::ceil(shareHigh + 1), 0, false, {}};
    tabCharts->addTab(CreateChartView(share), "True count frequency");

    ChartSpec paths;
    paths.Title = QStringLiteral("Bankroll paths of %L1 rounds").arg(r.PathRounds);
    paths.X = {"Rounds", 0, static_cast<double>(r.PathRounds), 0, true, {}};
    // Starting low at 0 and high at the bankroll keeps zero and the starting bankroll on the axis
    // even when no path reaches them.
    double low = 0, high = s.Bankroll;
    for (const std::vector<double>& path : r.SamplePaths) {
        std::vector<QPointF>& line = paths.Lines.emplace_back();
        // Points are spread evenly over the path's rounds: 101 points over 10,000 rounds gives a
        // step of 100; a single point uses a step of 1.
        const double step = path.size() > 1 ? static_cast<double>(r.PathRounds) /
                                                  static_cast<double>(path.size() - 1)
                                            : 1;
        for (std::size_t i = 0; i < path.size(); ++i) {
            line.emplace_back(static_cast<double>(i) * step, path[i]);
            low = std::min(low, path[i]);
            high = std::max(high, path[i]);
        }
    }
    paths.Y = {"Bankroll (units)", std::floor(low), std::ceil(high), 0, false, {}};
    tabCharts->addTab(CreateChartView(paths), "Bankroll paths");
}

// Pairs estimates[i] with published[i] by position, so it relies on estimates matching
// PublishedIndexPlays in order and number.
void frmSimulation::ShowIndexes(const std::vector<analysis::IndexEstimate>& estimates) {
    std::vector<analysis::IndexPlay> found;
    QString text = QStringLiteral("Index play              published  found\n");
    const auto published = analysis::PublishedIndexPlays();
    for (std::size_t i = 0; i < estimates.size(); ++i) {
        const analysis::IndexEstimate& e = estimates[i];
        // -24 left-aligns the name in 24 characters and 6 right-aligns the published index, to
        // line up under the heading.
        text += QStringLiteral("%1 %2")
                    .arg(QString::fromStdString(e.Play.Name), -24)
                    .arg(published[i].Index, 6);
        if (e.Found) {
            text += QStringLiteral("  %1\n").arg(e.Index, 5);
            // Only the plays that were found are written to the file.
            found.push_back(e.Play);
        } else {
            text += QStringLiteral("      -\n");
        }
    }
    lblFigures->setText(text);
    // Worked: 6 decks, dealer hits soft 17, Hi-Lo count gives "6 decks, H17, Hi-Lo".
    std::string about = std::to_string(running_.GameRules.Decks);
    about += " decks";
    about += running_.GameRules.HitSoft17 ? ", H17" : ", S17";
    about += ", ";
    about += cboCount->currentText().toStdString();
    const fs::path file = game_.DataFolder() / analysis::IndexFileName;
    // If the write fails, the table stays on show and the status says so; only success reports the
    // count saved.
    try {
        analysis::WriteIndexFile(file, found, about);
    } catch (const DravikError& e) {
        // The plays found stay on show; only the file is missing.
        game_.Messages().ShowBox("Attention",
                                 "The index plays found were not saved.\r\n" +
                                     std::string(e.what()) + ".\r\nThey stay on show here.",
                                 BoxIcon::Information);
        lblStatus->setText("The index plays found were not saved.");
        return;
    }
    lblStatus->setText(QStringLiteral("%1 index plays saved in %2 for the play checker.")
                           .arg(found.size())
                           .arg(QString::fromLatin1(analysis::IndexFileName)));
    // The file becomes a choice for the next run when it first exists, without making a second
    // entry.
    if (cboIndexes->findText(QString::fromLatin1(analysis::IndexFileName)) < 0)
        cboIndexes->addItem(QString::fromLatin1(analysis::IndexFileName));
}

void frmSimulation::Run(Game& game, const InputGuard& guard, QWidget* parent) {
    // Guarded like the buttons: while the guide is busy no dialog opens.
    if (guard.GuideBusy())
        return;
    // The dialog lives on the stack, and exec returns only after it closes; its destructor then
    // waits for any job.
    frmSimulation dialog(game, guard, parent);
    dialog.exec();
}

}  // namespace dravik
