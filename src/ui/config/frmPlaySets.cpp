/*
 * Builds the Play Sets dialog on a shared data-file page: four combo boxes, one per play-set part,
 * are filled from `PlaySets` lists and set to the current play set's choices. The OK, Open and
 * Save commands are closures given to `BuildDataFilePage`. Each reads the boxes through `Choices`
 * and passes them to `sets_`, and Open and Save then rewrite the name line from
 * `sets_.NameLabel()`. Every list must be filled before `Select` runs, because selecting only
 * looks up entries already in the boxes. `Run` opens the dialog modally and copies the dialog's
 * play set into `inForce` however it closes.
 */
#include "ui/config/frmPlaySets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "config/DataStore.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {

namespace {

// The heading text is used twice: it is passed to the page, and afterwards it is compared with
// each label's text to find the heading label so it can be given word wrap.
constexpr const char* Heading =
    "Combine your Basic Strategy, House Rules, Game Options and Counting System into one "
    "convenient Play Set...";

}  // namespace

frmPlaySets::frmPlaySets(DataStore& store, const InputGuard& guard, const PlaySetInForce& inForce,
                         QWidget* parent)
    : QDialog(parent), store_(store), sets_(store, inForce), chooser_(store.Messages(), this) {
    setObjectName("frmPlaySets");
    setWindowTitle("Play Sets");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* lists = new QFormLayout;
    // Each box is read-only and at least 260 pixels wide, and its keys pass through this dialog's
    // eventFilter. Rows are added to the form in call order, so House Rules is the top row even
    // though LoadList below fills Strategy first.
    const auto list = [&](const char* caption, const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(false);
        box->setMinimumWidth(260);
        box->installEventFilter(this);
        lists->addRow(QString::fromLatin1(caption), box);
        return box;
    };
    cboHouseRules = list("House Rules:", "cboHouseRules");
    cboGameOptions = list("Game Options:", "cboGameOptions");
    cboStrategy = list("Basic Strategy:", "cboStrategy");
    cboCountingSystem = list("Counting System:", "cboCountingSystem");

    DataFileCommands commands;
    // The dialog closes only when StoreChoices reports success; otherwise it stays open with the
    // boxes as they were.
    commands.Ok = [this] {
        if (sets_.StoreChoices(Choices()))
            accept();
    };
    commands.Open = [this] {
        PlaySetChoices choices = Choices();
        // The boxes are reselected only after a successful open, but the name line is refreshed
        // either way.
        if (sets_.OpenPlaySet(chooser_, choices))
            Select(choices);
        lblName->setText(QString::fromStdString(sets_.NameLabel()));
    };
    commands.Save = [this] {
        sets_.SavePlaySet(chooser_, Choices());
        lblName->setText(QString::fromStdString(sets_.NameLabel()));
    };
    // Assigning through the DataFilePage base copies the built page's members, such as cmdOk and
    // lblName, into this dialog. cmdOk is used on the next line and lblName further down, so this
    // assignment must come first.
    static_cast<DataFilePage&>(*this) =
        BuildDataFilePage(this, guard, store_.Messages(), Heading, "Open a Saved Play Set.",
                          "Save the Current Play Set", lists, commands);
    cmdOk->setToolTip("Start using the Current Play Set.");
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->text() == QLatin1String(Heading)) {
            label->setWordWrap(true);
            label->setMinimumWidth(420);
        }
    }

    // The lists first, then the current play set selected in them.
    for (PlaySetPart part : {PlaySetPart::Strategy, PlaySetPart::GameOptions,
                             PlaySetPart::CountingSystem, PlaySetPart::HouseRules})
        LoadList(part);
    lblName->setText(QString::fromStdString(sets_.NameLabel()));
    // The stored values are selected only after all four lists hold their entries.
    Select(sets_.LoadValues());
}

// While the guide is busy nothing opens and false is returned. inForce.File is overwritten even
// after Cancel, because Open and Save may already have changed the current play set.
bool frmPlaySets::Run(DataStore& store, const InputGuard& guard, PlaySetInForce& inForce,
                      QWidget* parent) {
    if (guard.GuideBusy())
        return false;
    frmPlaySets dialog(store, guard, inForce, parent);
    const bool stored = dialog.exec() == QDialog::Accepted;
    inForce.File = dialog.PlaySet();
    return stored;
}

// Strategy, and any value not named in the switch, falls through to cboStrategy, so a box is
// always returned.
QComboBox* frmPlaySets::List(PlaySetPart part) const {
    switch (part) {
        case PlaySetPart::HouseRules:
            return cboHouseRules;
        case PlaySetPart::GameOptions:
            return cboGameOptions;
        case PlaySetPart::CountingSystem:
            return cboCountingSystem;
        case PlaySetPart::Strategy:
            break;
    }
    return cboStrategy;
}

// Refills one box from the names listed for that part's mask, then selects the first. If the list
// is empty, the box has no current item and its currentText is empty.
void frmPlaySets::LoadList(PlaySetPart part) {
    QComboBox* box = List(part);
    box->clear();
    for (const std::string& name : sets_.LoadList(PlaySets::Mask(part)))
        box->addItem(QString::fromStdString(name));
    box->setCurrentIndex(0);
}

// For each part, ListEntry maps the stored choice onto one of the box's texts. If findText still
// misses and returns -1, std::max turns that into the first entry, so no box is left without a
// selection.
void frmPlaySets::Select(const PlaySetChoices& choices) {
    for (PlaySetPart part : PlaySetParts) {
        QComboBox* box = List(part);
        std::vector<std::string> entries;
        for (int i = 0; i < box->count(); ++i)
            entries.push_back(box->itemText(i).toStdString());
        const std::string entry = PlaySets::ListEntry(entries, choices[part]);
        box->setCurrentIndex(std::max(0, box->findText(QString::fromStdString(entry))));
    }
}

// This is the inverse of Select. Each box's shown text becomes its choice, except that the entry
// "None" is stored as an empty string.
PlaySetChoices frmPlaySets::Choices() const {
    PlaySetChoices choices;
    for (PlaySetPart part : PlaySetParts) {
        const QString text = List(part)->currentText();
        choices[part] = text == QLatin1String("None") ? std::string() : text.toStdString();
    }
    return choices;
}

// Only a Down key on a combo box is taken. Any other event or widget goes to the default filter.
bool frmPlaySets::eventFilter(QObject* watched, QEvent* event) {
    // The Down-arrow key opens a list, as a click on it does.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        if (auto* box = qobject_cast<QComboBox*>(watched)) {
            box->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace dravik
