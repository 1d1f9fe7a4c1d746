/*
 * The player dialog fills three line edits from a GamblerForm held by reference, lets the user
 * edit them, and on OK passes the typed text to CheckGambler. The check's result decides
 * everything: the text to show again, the messages, the box to focus, and whether to accept. Only
 * an accepted check writes the name, balance and stake back into the same GamblerForm and sets
 * OKClicked. QtGamblerWindow::Show clears OKClicked, runs the dialog modally on its own stack, and
 * leaves the caller to read the form once Show returns.
 */
#include "ui/bank/frmGambler.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Game.h"
#include "config/ErrorReport.h"
#include "ui/widgets/TextBoxFilters.h"

namespace dravik {

// form_ is a reference, so the GamblerForm must outlive the dialog; Show keeps both on its own
// stack for the length of exec.
frmGambler::frmGambler(Game& game, GamblerForm& form, QWidget* parent)
    : QDialog(parent), game_(game), form_(form) {
    setObjectName("frmGambler");
    setWindowTitle("Player");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* heading = new QLabel("Enter Player's Details Below...", this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 2);
    heading->setFont(headingFont);

    // Each box gets a length cap, a tip and select-on-focus; the stake box takes at most 5
    // characters and the balance box 7.
    const auto field = [this](const char* name, int maxLength, const char* tip) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        box->setToolTip(tip);
        SelectAllOnFocus::Install(box);
        return box;
    };
    txtName = field("txtName", 100, "Enter your name.");
    NameKeyFilterQt::Install(txtName);
    txtStake = field("txtStake", 5,
                     "Enter your Playing Stake (How much money you want to bring to the table) "
                     "between $1 and $10,000.");
    NumericKeyFilterQt::Install(txtStake, &game_.Settings().Locale().DecimalSymbol);
    txtBalance = field("txtBalance", 7, "Enter your Starting Bank Balance.");
    NumericKeyFilterQt::Install(txtBalance, &game_.Settings().Locale().DecimalSymbol);

    txtName->setText(QString::fromStdString(form.GamblersName));
    txtStake->setText(QString::number(form.Stake));
    txtBalance->setText(QString::number(form.Balance));
    txtName->setEnabled(form.NameEnabled);
    txtBalance->setEnabled(form.BalanceEnabled);
    // In new-player mode the name box starts empty even when the form carries a name, while stake
    // and balance keep the form's numbers.
    if (form.EditMode == GamblerMode::NewPlayer)
        txtName->clear();

    auto* fields = new QFormLayout;
    fields->addRow("&Name:", txtName);
    fields->addRow("Current &Stake:", txtStake);
    fields->addRow("Bank &Balance:", txtBalance);

    cmdOk = new QPushButton("&OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    connect(cmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    // Cancel clears OKClicked itself; the close box and Escape reach reject() without this, so
    // Show clears the flag beforehand as well.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        form_.OKClicked = false;
        reject();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    (form.NameEnabled ? txtName : txtStake)->setFocus();
}

// None and any unlisted value give nullptr, so callers must test the box before focusing it.
QLineEdit* frmGambler::Field(GamblerField field) const {
    switch (field) {
        case GamblerField::Name:
            return txtName;
        case GamblerField::Balance:
            return txtBalance;
        case GamblerField::Stake:
            return txtStake;
        case GamblerField::None:
            break;
    }
    return nullptr;
}

void frmGambler::CmdOk_Click() {
    Trap(game_.Messages(), "frmGambler.CmdOk_Click", [&] {
        const GamblerFields typed{txtName->text().toStdString(), txtBalance->text().toStdString(),
                                  txtStake->text().toStdString()};
        const GamblerCheck check = CheckGambler(game_, form_.EditMode, typed);
        // The boxes are rewritten with the check's shown text even when it is refused, so the user
        // sees the input as CheckGambler returned it.
        txtName->setText(QString::fromStdString(check.Shown.Name));
        txtBalance->setText(QString::fromStdString(check.Shown.Balance));
        txtStake->setText(QString::fromStdString(check.Shown.Stake));
        for (const std::string& message : check.Messages)
            game_.Messages().ShowBox("Attention", message, BoxIcon::Information);
        if (!check.Accepted) {
            // Only an enabled box takes the focus, so a refusal that names the disabled balance
            // leaves the focus where it was.
            if (QLineEdit* box = Field(check.Focus); box && box->isEnabled())
                box->setFocus();
            return;
        }
        // The form changes only on acceptance, so a refused attempt leaves the caller's values
        // untouched.
        form_.GamblersName = check.Name;
        form_.Balance = check.Balance;
        form_.Stake = check.Stake;
        form_.OKClicked = true;
        accept();
    });
}

void QtGamblerWindow::Show(GamblerForm& form) {
    // Cleared before the dialog runs, so any way of closing other than an accepted OK reads as not
    // OK.
    form.OKClicked = false;
    frmGambler dialog(game_, form, parent_);
    dialog.exec();
}

}  // namespace dravik
