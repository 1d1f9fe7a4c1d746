/*
 * The trip stake dialog reads five figures, validates them with ValidateStakeFields, works out the
 * stake and chance of ruin with CalculateStake, and shows both at once. Each accepted calculation
 * then starts a simulation of the player's own game on a worker thread through QtConcurrent, and
 * the trip_ watcher carries its result back to lblSimulatedRuin. The worker and the dialog share
 * the SimulationControl in control_: before a new run or the dialog's destruction, the old run is
 * told to cancel and waited for, and only then is control_ replaced or freed. Help, Calculate and
 * Close do nothing while the guard reports the guide busy.
 */
#include "ui/bank/frmStakeCalculator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "Game.h"
#include "analysis/TableRules.h"
#include "config/ErrorReport.h"
#include "ui/widgets/HelpPicture.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/ShadowLabel.h"
#include "ui/widgets/TextBoxFilters.h"

namespace dravik {

namespace {

// White in 0xRRGGBB form, the integer colour that SetColor takes.
constexpr int White = 0xFFFFFF;

// Turns a point size into a fixed pixel size at 96 pixels per inch, so the text keeps its size on
// any screen: 9.75 pt * 96 / 72 = 13 px.
QFont ArialPixels(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

}  // namespace

frmStakeCalculator::frmStakeCalculator(Game& game, const InputGuard& guard, QWidget* parent)
    : QDialog(parent), game_(game), guard_(guard) {
    setObjectName("frmStakeCalculator");
    setWindowTitle("Trip Stake Calculator");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* heading = new QLabel(
        "Calculate your Trip Stake.  For a detailed explanation see \"Trip Stake Calculator\" in "
        "Help.",
        this);
    heading->setWordWrap(true);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // Only the percentage and expectation boxes pass the extra arguments to the key filter; all
    // five share the locale's decimal symbol.
    const auto field = [this](const char* name, int maxLength, const char* tip, bool decimals) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        box->setToolTip(tip);
        if (decimals)
            NumericKeyFilterQt::Install(box, &game_.Settings().Locale().DecimalSymbol, true, 2);
        else
            NumericKeyFilterQt::Install(box, &game_.Settings().Locale().DecimalSymbol);
        SelectAllOnFocus::Install(box);
        return box;
    };
    // The length caps bound the typed figures: hours at 2 characters, days at 3, and the maximum
    // bet at 5.
    txtHours = field("txtHours", 2, "Enter how many hours per day you will play.", false);
    txtDays = field("txtDays", 3, "Enter the number of days in your trip.", false);
    txtMaxBet = field("txtMaxBet", 5,
                      "If you plan on betting between $5 and $25 per hand, enter $25 here.", false);
    txtMaxBetPercentage =
        field("txtMaxBetPercentage", 5, "Enter the percentage as a whole number.  e.g. 40%", true);
    txtExpectation = field("txtExpectation", 5, "Enter Players Expectation here. eg 1.67%", true);

    auto* fields = new QFormLayout;
    fields->addRow("Hours Per Day of Play:", txtHours);
    fields->addRow("Number of Days:", txtDays);
    fields->addRow("Maximum Bet:", txtMaxBet);
    fields->addRow("Max Bet Percentage:", txtMaxBetPercentage);
    fields->addRow("Expectation:", txtExpectation);

    // The results on a green panel, drawn with their shadows.
    auto* results = new QWidget(this);
    results->setObjectName("picResults");
    // The panel is fixed at 330 by 80; the three rows sit at y 8, 30 and 52, each 20 high, so the
    // last ends at 72, inside the panel.
    results->setFixedSize(330, 80);
    results->setAutoFillBackground(true);
    QPalette green = results->palette();
    green.setColor(QPalette::Window, QColor(0, 100, 0));
    results->setPalette(green);
    const QFont resultFont = ArialPixels(9.75, true);
    // Each row pairs an unnamed caption at x 10, 170 wide, with a named value at x 184, 140 wide;
    // only the value gets an object name, which is the one tests look up.
    const auto result = [&](const char* text, const char* name, const char* initial, int y) {
        auto* caption =
            new ShadowLabel(QString::fromLatin1(text), resultFont, Qt::AlignLeft, results);
        caption->SetColor(White);
        caption->setGeometry(10, y, 170, 20);
        auto* value =
            new ShadowLabel(QString::fromLatin1(initial), resultFont, Qt::AlignLeft, results);
        value->setObjectName(name);
        value->SetColor(White);
        value->setGeometry(184, y, 140, 20);
        return value;
    };
    lblRuin = result("Your Chance of Ruin is:", "lblRuin", "0%", 8);
    lblStake = result("Playing Stake Required:", "lblStake", "$0", 30);
    // Starts empty, shows "Simulating..." while a run is in progress, and then shows its result.
    lblSimulatedRuin = result("Ruin in your own game:", "lblSimulatedRuin", "", 52);
    lblSimulatedRuin->setToolTip(
        "The chance of losing the stake on the trip in a simulation of the game at the table: "
        "its rules, strategy and count, flat bets of the maximum bet, 100 rounds an hour.");
    // Created before any run, so SimulateTrip and the destructor can always dereference control_.
    control_ = std::make_unique<analysis::SimulationControl>();
    // A result is shown only when the future was not cancelled, actually holds a result, and the
    // current control has not been told to cancel. The double is narrowed to float for RuinText,
    // which formats it with the locale's decimal symbol.
    connect(&trip_, &QFutureWatcher<double>::finished, this, [this] {
        if (!trip_.isCanceled() && trip_.future().resultCount() > 0 && !control_->Cancel)
            lblSimulatedRuin->setText(QString::fromStdString(RuinText(
                static_cast<float>(trip_.result()), game_.Settings().Locale().DecimalSymbol)));
    });

    cmdCalculate = new QPushButton("C&alculate", this);
    cmdCalculate->setObjectName("cmdCalculate");
    cmdCalculate->setDefault(true);
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setAutoDefault(false);
    // While the guide is busy, Calculate and Close are ignored rather than queued.
    connect(cmdCalculate, &QPushButton::clicked, this, [this] {
        if (!guard_.GuideBusy())
            Calculate();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (!guard_.GuideBusy())
            accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new HelpPicture(game_.Messages(), this));
    buttons->addStretch();
    buttons->addWidget(cmdCalculate);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(results);
    layout->addLayout(buttons);
    // SetFixedSize locks the dialog to its layout's size hint; the heading is fixed at the panel's
    // 330 width, so its word wrap, and with it the dialog's height, stays the same.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    heading->setFixedWidth(330);
}

// None and any unlisted value give nullptr, so a refusal without a field neither clears nor
// focuses a box.
QLineEdit* frmStakeCalculator::Field(StakeField field) const {
    switch (field) {
        case StakeField::Hours:
            return txtHours;
        case StakeField::Days:
            return txtDays;
        case StakeField::MaxBet:
            return txtMaxBet;
        case StakeField::MaxBetPercentage:
            return txtMaxBetPercentage;
        case StakeField::Expectation:
            return txtExpectation;
        case StakeField::None:
            break;
    }
    return nullptr;
}

// ValidateStakeFields either fills values or returns a refusal that names a field, whether to
// clear it, and a message. On a refusal the named box may be cleared, the message is shown and the
// box takes the focus, and no figure on the panel changes.
void frmStakeCalculator::Calculate() {
    Trap(game_.Messages(), "frmStakeCalculator.Calculate", [&] {
        const StakeFields typed{txtHours->text().toStdString(), txtDays->text().toStdString(),
                                txtMaxBet->text().toStdString(),
                                txtMaxBetPercentage->text().toStdString(),
                                txtExpectation->text().toStdString()};
        StakeValues values;
        if (const auto refusal =
                ValidateStakeFields(typed, game_.Settings().Locale().DecimalSymbol, values)) {
            QLineEdit* box = Field(refusal->Field);
            if (box && refusal->Clear)
                box->clear();
            game_.Messages().ShowBox("Attention", refusal->Message, BoxIcon::Information);
            if (box)
                box->setFocus();
            return;
        }
        // The figures are all computed before any is shown, so a failure leaves the old ones.
        const StakeFigures figures = CalculateStake(values, game_.Settings().Locale());
        lblStake->setText(QString::fromStdString(figures.StakeText));
        lblRuin->setText(QString::fromStdString(figures.RuinText));
        // The simulation uses the RequiredStake just computed, so the simulated ruin refers to the
        // stake now shown.
        SimulateTrip(values, figures.RequiredStake);
    });
}

// The worker holds a raw pointer to the control, so the run must be cancelled and finished before
// control_ is freed with the dialog.
frmStakeCalculator::~frmStakeCalculator() {
    control_->Cancel = true;
    trip_.waitForFinished();
}

// The order matters: cancel, wait, then replace. Replacing control_ before the wait would free the
// control that a still-running worker reads.
void frmStakeCalculator::SimulateTrip(const StakeValues& values, std::int32_t stake) {
    control_->Cancel = true;
    trip_.waitForFinished();
    control_ = std::make_unique<analysis::SimulationControl>();
    // The setup is built on the window's thread from the game and copied into the worker's lambda,
    // so the worker never reads the game itself.
    analysis::SimulationSetup setup =
        analysis::TripSimulation(game_, values.Hours, values.Days, values.MaxBet, stake);
    lblSimulatedRuin->setText("Simulating...");
    analysis::SimulationControl* control = control_.get();
    // mutable lets the worker change its own captured copy of setup when it fills in the strategy
    // before simulating.
    trip_.setFuture(QtConcurrent::run([setup, control]() mutable {
        analysis::FillExactStrategy(setup);
        return analysis::Simulate(setup, control).SimulatedRuin();
    }));
}

// While the guide is busy, the dialog is not even built.
void frmStakeCalculator::Run(Game& game, const InputGuard& guard, QWidget* parent) {
    if (guard.GuideBusy())
        return;
    frmStakeCalculator dialog(game, guard, parent);
    dialog.exec();
}

}  // namespace dravik
