/*
 * Builds the House Rules dialog and keeps its controls and the rule values in step. Six option
 * frames use the rule value itself as each button's id, and ten check boxes reach their rule
 * fields through the GeneralRules table of member pointers. A user click writes straight into
 * rules_.Values() and refreshes both figures. ShowValues does the reverse, pushing the values into
 * the controls with Loading set so the handlers ignore the changes. The exact edge is worked out
 * on a pool thread, kept per rule set, and shown only for the latest request.
 */
#include "ui/config/frmHouseRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <initializer_list>
#include <utility>

#include "analysis/TableRules.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {

namespace {

using RuleField = std::int16_t HouseRuleValues::*;

// The general rules in the order of the check-box array.
constexpr std::array<std::pair<RuleField, const char*>, 10> GeneralRules = {{
    {&HouseRuleValues::DoubleDownAfterSplit, "Allow Double Down after splitting"},
    {&HouseRuleValues::DoubleDownSoft, "Allow Double Down on Soft Hands"},
    {&HouseRuleValues::DoubleDownAnyNumber, "Allow Double Down on any number of cards"},
    {&HouseRuleValues::HitSoft17, "Dealer Hits Soft 17"},
    {&HouseRuleValues::ResplitAces, "Allow Resplitting of Aces"},
    {&HouseRuleValues::DrawToSplitAce, "Allow Drawing to Split Aces"},
    {&HouseRuleValues::SixCardPlayerWin, "Six Cards Automatic Win"},
    {&HouseRuleValues::PlayerLosesTie, "Player Loses Ties"},
    {&HouseRuleValues::PlayerBlackJackAutoWin, "Player Automatically Wins on BlackJack"},
    {&HouseRuleValues::Insurance, "Insurance"},
}};

// A frame of option buttons, each button with the rule value as its id.
QGroupBox* OptionFrame(QWidget* parent, const QString& title, const QString& name,
                       QButtonGroup*& group,
                       std::initializer_list<std::pair<int, const char*>> choices) {
    // `group` is an out-parameter, so the caller's member pointer is set here; the frame parents
    // the group and buttons, and each button is named by its id, so "optDoubleDown" with id 2
    // becomes "optDoubleDown2".
    auto* frame = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(frame);
    group = new QButtonGroup(frame);
    group->setObjectName(name);
    for (const auto& [index, caption] : choices) {
        auto* button = new QRadioButton(caption, frame);
        button->setObjectName(name + QString::number(index));
        group->addButton(button, index);
        column->addWidget(button);
    }
    column->addStretch();
    return frame;
}

// An id with no button, such as 0 in a group whose ids start at 1, leaves the group's checked
// button as it was.
void Select(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index))
        button->setChecked(true);
}

}  // namespace

frmHouseRules::frmHouseRules(DataStore& store, const InputGuard& guard,
                             const HouseRulesInForce& inForce, int numDecks, QWidget* parent)
    : QDialog(parent),
      store_(store),
      rules_(store, inForce.Rules, inForce.File),
      numDecks_(numDecks),
      chooser_(store.Messages(), this) {
    setObjectName("frmHouseRules");
    setWindowTitle("House Rules");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* doubleDown = OptionFrame(this, "Double Down", "optDoubleDown", optDoubleDown,
                                   {{1, "Any Value"}, {2, "On 9, 10 or 11"}, {3, "On 10 or 11"}});
    auto* splits = OptionFrame(this, "N&umber of Splits", "OptNumSplits", OptNumSplits,
                               {{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Four"}});
    auto* splitBase = OptionFrame(this, "Split Base", "optSplitBase", optSplitBase,
                                  {{1, "Based on Value"}, {2, "Based on Index"}});
    auto* peeks = OptionFrame(this, "Dealer Peeks", "optDealerPeeks", optDealerPeeks,
                              {{0, "Never"}, {1, "Under Ace"}, {2, "Under Ace and 10"}});
    auto* surrender =
        OptionFrame(this, "Surrender", "optSurrender", optSurrender, {{1, "Never"}, {2, "Late"}});
    auto* sideBets = OptionFrame(this, "Side Bets", "OptSideBet", OptSideBet,
                                 {{1, "Off"}, {2, "Super 7's"}, {3, "Over/Under 13"}});

    auto* general = new QGroupBox("&General Rules", this);
    auto* generalColumn = new QVBoxLayout(general);
    // Box i belongs to GeneralRules[i]. `clicked` fires only for user clicks, not for setChecked
    // from ShowValues.
    for (std::size_t i = 0; i < GeneralRules.size(); ++i) {
        chkRules[i] = new QCheckBox(GeneralRules[i].second, general);
        chkRules[i]->setObjectName("chkRules" + QString::number(i));
        generalColumn->addWidget(chkRules[i]);
        connect(chkRules[i], &QCheckBox::clicked, this, [this] { CheckClicked(); });
    }
    generalColumn->addStretch();
    lblAdvantage = new QLabel(general);
    lblAdvantage->setObjectName("lblAdvantage");
    lblAdvantage->setToolTip("To see how this figure is calculated, see House Rules in Help.");
    QFont advantageFont = lblAdvantage->font();
    advantageFont.setBold(true);
    lblAdvantage->setFont(advantageFont);
    generalColumn->addWidget(lblAdvantage);
    lblExactEdge = new QLabel(general);
    lblExactEdge->setObjectName("lblExactEdge");
    lblExactEdge->setToolTip(
        "The player's expected value of a round, in percent of the bet, for these rules and "
        "the number of decks, playing the best strategy for them.");
    generalColumn->addWidget(lblExactEdge);

    // idClicked passes the button id, which is the rule value, so OptionClicked stores it without
    // any mapping.
    for (QButtonGroup* group :
         {optSplitBase, OptNumSplits, optDoubleDown, optDealerPeeks, optSurrender, OptSideBet}) {
        connect(group, &QButtonGroup::idClicked, this,
                [this, group](int index) { OptionClicked(group, index); });
    }

    auto* options = new QGridLayout;
    options->addWidget(doubleDown, 0, 0);
    options->addWidget(splits, 0, 1);
    options->addWidget(splitBase, 1, 0);
    options->addWidget(peeks, 1, 1);
    options->addWidget(surrender, 2, 0);
    options->addWidget(sideBets, 2, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(options);
    middle->addWidget(general);

    DataFileCommands commands;
    // OK runs SaveValues, which also takes the side bet, since OptionClicked never changes it.
    commands.Ok = [this] {
        SaveValues();
        accept();
    };
    // The controls are refreshed only when a file was actually opened.
    commands.Open = [this] {
        if (rules_.OpenHouseRules(chooser_))
            ShowValues();
    };
    // TakeControls is passed in so that what is saved matches the screen. The name label and both
    // figures are refreshed only after a successful save.
    commands.Save = [this] {
        if (rules_.SaveHouseRules(chooser_, [this] { TakeControls(); })) {
            lblName->setText(QString::fromStdString(rules_.NameLabel()));
            ShowAdvantage();
        }
    };
    // Only the DataFilePage base part is assigned; the dialog's own members are left as they are.
    static_cast<DataFilePage&>(*this) =
        BuildDataFilePage(this, guard, store_.Messages(), "House Rules", "Load Saved House Rules.",
                          "Save Current House Rules", middle, commands);

    // LoadValues comes last, after the data file page is built, because ShowValues sets lblName's
    // text.
    Loading = true;
    LoadValues();
    Loading = false;
}

// While the guide is busy, Rejected is returned without showing anything, and `inForce` is left
// unchanged.
int frmHouseRules::Run(DataStore& store, const InputGuard& guard, HouseRulesInForce& inForce,
                       int numDecks, QWidget* parent) {
    if (guard.GuideBusy())
        return QDialog::Rejected;
    frmHouseRules dialog(store, guard, inForce, numDecks, parent);
    const int result = dialog.exec();
    // Closed without OK, the rules of the current file are in force again.
    if (result != QDialog::Accepted)
        dialog.rules_.LoadValues();
    inForce = dialog.InForce();
    return result;
}

void frmHouseRules::LoadValues() {
    rules_.LoadValues();
    // The controls always show the live rules, also after a key that could not be read, so
    // that OK never writes what the screen did not show.
    ShowValues();
}

void frmHouseRules::ShowValues() {
    // The previous flag is restored, not cleared, so a call made while the constructor has Loading
    // set does not end that state early.
    const bool wasLoading = Loading;
    Loading = true;
    const HouseRuleValues& r = rules_.Values();
    lblName->setText(QString::fromStdString(rules_.NameLabel()));
    Select(optSplitBase, r.SplitBase);
    Select(OptNumSplits, r.NumSplits);
    Select(optDoubleDown, r.DoubleDown);
    Select(optDealerPeeks, r.DealerPeeks);
    Select(optSurrender, r.Surrender);
    Select(OptSideBet, r.Sidebet);
    for (std::size_t i = 0; i < GeneralRules.size(); ++i)
        chkRules[i]->setChecked(r.*GeneralRules[i].first != 0);
    ShowAdvantage();
    Loading = wasLoading;
}

void frmHouseRules::TakeControls() {
    HouseRuleValues& r = rules_.Values();
    // checkedId is -1 when no button is checked, for example after Select found no button for the
    // stored value. The stored value is then kept.
    auto take = [](QButtonGroup* group, std::int16_t& value) {
        if (group->checkedId() != -1)
            value = static_cast<std::int16_t>(group->checkedId());
    };
    take(optSplitBase, r.SplitBase);
    take(OptNumSplits, r.NumSplits);
    take(optDoubleDown, r.DoubleDown);
    take(optDealerPeeks, r.DealerPeeks);
    take(optSurrender, r.Surrender);
    take(OptSideBet, r.Sidebet);
    for (std::size_t i = 0; i < GeneralRules.size(); ++i)
        r.*GeneralRules[i].first = chkRules[i]->isChecked() ? 1 : 0;
}

// The controls are taken before storing, so the stored rules include the side bet shown on screen.
void frmHouseRules::SaveValues() {
    TakeControls();
    rules_.SaveValues();
    ShowAdvantage();
}

void frmHouseRules::ShowAdvantage() {
    lblAdvantage->setText(QString::fromStdString(rules_.AdvantageLabel(numDecks_)));
    ShowExactEdge();
}

void frmHouseRules::ShowExactEdge() {
    // The cache key is the rule set combined with the deck count, so the same house rules with a
    // different number of decks are worked out separately.
    const analysis::Rules rules = analysis::RulesForTable(rules_.Values(), numDecks_);
    // The counter is bumped before the cache lookup, so an older computation still running cannot
    // overwrite a cached figure shown now.
    const int request = ++exactRequest_;
    // The search is linear, using SameFigures for equality. A hit shows the figure at once and
    // starts no thread.
    for (const auto& [known, value] : exactEdges_) {
        if (analysis::SameFigures(known, rules)) {
            lblExactEdge->setText(QString::fromStdString(analysis::ExactEdgeLabel(value)));
            return;
        }
    }
    lblExactEdge->setText("Exact edge for these rules: ...");
    // The watcher is parented to the dialog and frees itself with deleteLater once its result has
    // been read.
    auto* watcher = new QFutureWatcher<double>(this);
    connect(watcher, &QFutureWatcher<double>::finished, this, [this, watcher, request, rules] {
        const double value = watcher->result();
        watcher->deleteLater();
        // Every answer is cached, even a stale one, so clicking back to those rules later finds
        // it.
        exactEdges_.emplace_back(rules, value);
        if (request == exactRequest_)
            lblExactEdge->setText(QString::fromStdString(analysis::ExactEdgeLabel(value)));
    });
    // `rules` is captured by value, so the worker thread touches nothing in the dialog.
    watcher->setFuture(
        QtConcurrent::run([rules] { return analysis::AnalyzeGame(rules).ExpectedValue; }));
}

// The id arrives as `index` and is narrowed to int16. A click on the side-bet group falls through
// every branch and changes nothing.
void frmHouseRules::OptionClicked(QButtonGroup* group, int index) {
    if (Loading)
        return;
    HouseRuleValues& r = rules_.Values();
    const auto value = static_cast<std::int16_t>(index);
    // The side bet changes only on OK or Save as, together with the table's side-bet panels.
    if (group == optSplitBase)
        r.SplitBase = value;
    else if (group == OptNumSplits)
        r.NumSplits = value;
    else if (group == optDoubleDown)
        r.DoubleDown = value;
    else if (group == optDealerPeeks)
        r.DealerPeeks = value;
    else if (group == optSurrender)
        r.Surrender = value;
    // The figures are refreshed for every group, the side-bet group included.
    ShowAdvantage();
}

void frmHouseRules::CheckClicked() {
    if (Loading)
        return;
    // All ten boxes are read again, not just the clicked one. This keeps the values matching the
    // screen whichever box changed.
    for (std::size_t i = 0; i < GeneralRules.size(); ++i)
        rules_.Values().*GeneralRules[i].first = chkRules[i]->isChecked() ? 1 : 0;
    ShowAdvantage();
}

}  // namespace dravik
