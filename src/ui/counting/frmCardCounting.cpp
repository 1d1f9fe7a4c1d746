/*
 * Builds the Card Counting Systems dialog: a start-count scroll bar and ten tag scroll bars, one
 * per card value from Ace to Ten, each mirrored in a number label. The scroll bars hold the
 * dialog's only copy of the values. `Values` reads them into a `CountingValues` and `ShowValues`
 * writes one back, and every command passes those values through `system_`. The page from
 * `BuildDataFilePage` supplies the name line and the Open, Save, OK and Cancel buttons. OK becomes
 * Use, the name line becomes lblSystem, and a Stop Using button is placed before Cancel. When
 * counting mode is on, the system named in the settings is loaded as the dialog opens.
 */
#include "ui/counting/frmCardCounting.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "Game.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {

namespace {

// Indexed by card value from 1 to 10, like hsb1 and lblCount; slot 0 is never used.
constexpr const char* RowCaptions[11] = {
    "", "Ace:", "Two:", "Three:", "Four:", "Five:", "Six:", "Seven:", "Eight:", "Nine:", "Ten:"};

// Every bar gets the same steps, 1 per arrow and 5 per page, over the range given, so the start
// count and the tags differ only in their limits.
QScrollBar* Bar(QWidget* parent, const QString& name, int low, int high) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(low, high);
    bar->setSingleStep(1);
    bar->setPageStep(5);
    bar->setMinimumWidth(220);
    // Arrow keys, Page Up/Down, Home and End move a bar that has the focus.
    bar->setFocusPolicy(Qt::StrongFocus);
    // A scroll bar's keys run backwards by default; here Right and Page Down raise the value.
    bar->setInvertedControls(false);
    return bar;
}

// The label starts as "0" and afterwards changes only through the valueChanged connection made in
// addRow.
QLabel* ValueLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel("0", parent);
    label->setObjectName(name);
    label->setMinimumWidth(28);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

frmCardCounting::frmCardCounting(Game& game, const InputGuard& guard,
                                 std::function<void(const std::string&)> updateTrainingMode,
                                 QWidget* parent)
    : QDialog(parent), game_(game), guard_(guard), system_(game), chooser_(game.Messages(), this) {
    setObjectName("frmCardCounting");
    setWindowTitle("Card Counting Systems");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    system_.UpdateTrainingMode = std::move(updateTrainingMode);

    auto* grid = new QGridLayout;
    // The caption is the bar's buddy, so its mnemonic moves focus to the bar. Row 0 is the start
    // count and rows 1 to 10 follow the card values.
    auto addRow = [&](int row, const QString& caption, QScrollBar* bar, QLabel* label) {
        auto* heading = new QLabel(caption, this);
        heading->setBuddy(bar);
        grid->addWidget(heading, row, 0);
        grid->addWidget(bar, row, 1);
        grid->addWidget(label, row, 2);
        connect(bar, &QScrollBar::valueChanged, label,
                [label](int value) { label->setText(QString::number(value)); });
    };
    hsb2 = Bar(this, "hsb2", MinStartCount, MaxStartCount);
    lblStartCount = ValueLabel(this, "lblStartCount");
    addRow(0, "Start Count:", hsb2, lblStartCount);
    // Only indexes 1 to 10 are filled; hsb1[0] and lblCount[0] stay null.
    for (int value = 1; value <= 10; ++value) {
        const auto i = static_cast<std::size_t>(value);
        hsb1[i] = Bar(this, "hsb1_" + QString::number(value), MinTag, MaxTag);
        lblCount[i] = ValueLabel(this, "lblCount" + QString::number(value));
        addRow(value, QString::fromLatin1(RowCaptions[value]), hsb1[i], lblCount[i]);
    }

    DataFileCommands commands;
    commands.Ok = [this] { UseSystem(); };
    commands.Open = [this] { Open(); };
    commands.Save = [this] { Save(); };
    // The page's buttons and name line are copied into this dialog here; the renaming and rewiring
    // below depends on them being set.
    static_cast<DataFilePage&>(*this) = BuildDataFilePage(
        this, guard_, game_.Messages(), "Card Counting...", "Load a Saved Counting System.",
        "Save the Current Counting System.", grid, commands);
    cmdOpen->setText("&Open");
    lblSystem = lblName;
    lblSystem->setObjectName("lblSystem");
    // The page's OK is this dialog's Use; Stop Using stands beside it.
    cmdUse = cmdOk;
    cmdUse->setText("&Use");
    cmdUse->setObjectName("cmdUse");
    cmdUse->setToolTip("Start Counting Mode.");
    cmdDontUse = new QPushButton("S&top Using", this);
    cmdDontUse->setObjectName("cmdDontUse");
    cmdDontUse->setToolTip("Stop Counting Mode.");
    // Stop Using is inserted just before Cancel, in the last layout of the row that holds Cancel.
    // If either layout is not a QBoxLayout, the button is created but placed in no layout.
    if (auto* row = qobject_cast<QBoxLayout*>(cmdCancel->parentWidget()->layout()))
        if (auto* buttons = qobject_cast<QBoxLayout*>(row->itemAt(row->count() - 1)->layout()))
            buttons->insertWidget(buttons->indexOf(cmdCancel), cmdDontUse);
    // Like the page's own commands, Stop Using does nothing while the guide is busy.
    connect(cmdDontUse, &QPushButton::clicked, this, [this] {
        if (!guard_.GuideBusy())
            StopUsing();
    });

    // The system named in the settings is loaded over the bars' current values, and the name line
    // changes only when a name comes back. With counting mode off, the bars keep their starting
    // values and the name reads User Defined.
    if (game_.Settings().Master().CountingMode) {
        CountingValues values = Values();
        const auto name =
            system_.LoadCountingSystem(chooser_, game_.Settings().CountingSystem(), values);
        ShowValues(values);
        if (name)
            lblSystem->setText(QString::fromStdString(*name));
    } else {
        lblSystem->setText("User Defined");
    }
}

// Returns QDialog::Rejected without opening while the guide is busy; otherwise it returns exec's
// result.
int frmCardCounting::Run(Game& game, const InputGuard& guard,
                         std::function<void(const std::string&)> updateTrainingMode,
                         QWidget* parent) {
    if (guard.GuideBusy())
        return QDialog::Rejected;
    frmCardCounting dialog(game, guard, std::move(updateTrainingMode), parent);
    return dialog.exec();
}

// Each bar's int value is narrowed to int16. Tags[0] keeps whatever a default CountingValues
// holds.
CountingValues frmCardCounting::Values() const {
    CountingValues values;
    values.StartCount = static_cast<std::int16_t>(hsb2->value());
    for (int value = 1; value <= 10; ++value) {
        const auto i = static_cast<std::size_t>(value);
        values.Tags[i] = static_cast<std::int16_t>(hsb1[i]->value());
    }
    return values;
}

// setValue clamps each value to its bar's range, and a changed value reaches its label through the
// valueChanged connection.
void frmCardCounting::ShowValues(const CountingValues& values) {
    hsb2->setValue(values.StartCount);
    for (int value = 1; value <= 10; ++value) {
        const auto i = static_cast<std::size_t>(value);
        hsb1[i]->setValue(values.Tags[i]);
    }
}

// Unlike the constructor, no file is named here, so which file is loaded is left to system_ and
// chooser_.
void frmCardCounting::Open() {
    CountingValues values = Values();
    const auto name = system_.LoadCountingSystem(chooser_, std::nullopt, values);
    // After a failed load the values read before the bad key show, and the name stays.
    ShowValues(values);
    if (name)
        lblSystem->setText(QString::fromStdString(*name));
}

// The name line changes only when the save returns a name.
void frmCardCounting::Save() {
    if (const auto name = system_.SaveCountingSystem(chooser_, Values()))
        lblSystem->setText(QString::fromStdString(*name));
}

// If Use fails, the dialog stays open with the bars unchanged.
void frmCardCounting::UseSystem() {
    if (system_.Use(Values()))
        accept();
}

// Stopping also closes with Accepted, so Run's caller gets the same result as after Use.
void frmCardCounting::StopUsing() {
    system_.StopUsing();
    accept();
}

}  // namespace dravik
