/*
 * Provides a file dialog confined to the one folder in InitDir, plus the Attention message
 * helpers. The caller sets DialogMode, InitDir, DialogTitle and Filter, and exec then clears
 * FileName and fills the folder list, drive box and file list. In save mode OK checks the typed
 * name and asks before replacing; any other mode resolves the name to an existing file. Cancel
 * leaves FileName empty. The Delete key or context menu removes the selected file after asking,
 * and Trap sends loading, deleting and validation failures to the Presenter. Choose and
 * QtFileChooser turn all of this into one call that returns a path.
 */
#include "ui/config/frmOpenDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "config/ErrorReport.h"
#include "config/FileOps.h"
#include "ui/widgets/MessageBoxes.h"

namespace dravik {

namespace fs = std::filesystem;

void AttentionBox(QWidget* parent, const std::string& text, BoxIcon icon) {
    ShowMessageBox(parent, "Attention", text, icon);
}

bool AttentionQuestion(QWidget* parent, const std::string& text) {
    return AskQuestion(parent, "Attention", text, false);
}

// The folder list and drive box are disabled and only show the path. The event filter on File1
// catches the Delete key.
frmOpenDialog::frmOpenDialog(Presenter& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName("frmOpenDialog");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* lblFileName = new QLabel("File Name:", this);
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName("txtFileName");
    lblFileName->setBuddy(txtFileName);
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    File1->setContextMenuPolicy(Qt::CustomContextMenu);
    File1->installEventFilter(this);

    auto* lblFolders = new QLabel("Folders:", this);
    dirFolders = new QListWidget(this);
    dirFolders->setObjectName("dirFolders");
    dirFolders->setEnabled(false);
    auto* lblDrives = new QLabel("Drives:", this);
    drvDrive = new QComboBox(this);
    drvDrive->setObjectName("drvDrive");
    drvDrive->setEnabled(false);
    lblFileTypes = new QLabel(this);
    lblFileTypes->setObjectName("lblFileTypes");

    cmdOk = new QPushButton("&OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    mnuFile = new QMenu(this);
    mnuDelete = mnuFile->addAction("Delete");
    mnuDelete->setObjectName("mnuDelete");

    auto* names = new QVBoxLayout;
    names->addWidget(lblFileName);
    names->addWidget(txtFileName);
    names->addWidget(File1);
    auto* folders = new QVBoxLayout;
    folders->addWidget(lblFolders);
    folders->addWidget(dirFolders);
    folders->addWidget(lblDrives);
    folders->addWidget(drvDrive);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addLayout(names, 0, 0);
    grid->addLayout(folders, 0, 1);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(lblFileTypes, 1, 0, 1, 3);
    File1->setFixedSize(180, 170);
    dirFolders->setFixedSize(180, 120);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Picking a file copies its name into the box. During RefreshList the guard keeps items that
    // become current while the list is rebuilt from replacing the typed name.
    connect(File1, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!refreshing_ && !name.isEmpty())
            txtFileName->setText(name);
    });
    // The item under the cursor is made current before the menu opens, so Delete acts on it. A
    // click on empty space keeps the current item.
    connect(File1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QListWidgetItem* item = File1->itemAt(at))
            File1->setCurrentItem(item);
        mnuFile->popup(File1->viewport()->mapToGlobal(at));
    });
    connect(mnuDelete, &QAction::triggered, this, [this] { DeleteFile(); });
}

// FileName is cleared first, so a dialog reused for several exec calls never returns an old
// choice.
int frmOpenDialog::exec() {
    FileName.clear();
    FormLoad();
    return QDialog::exec();
}

void frmOpenDialog::FormLoad() {
    Trap(messages_, "frmOpenDialog.FormLoad", [&] {
        setWindowTitle(DialogTitle);
        lblFileTypes->setText("File Types: " + Filter);
        dirFolders->clear();
        // The folder is split into its parts. For "/home/u/Data" the drive is "/" and the list
        // holds "/", "home", "u", "Data"; for "C:/Data" the drive is "C:" and the list holds "C:",
        // "Data". The last entry is selected.
        const QString folder = QDir::cleanPath(InitDir);
        QString root = folder.startsWith('/') ? QString("/") : QString();
        drvDrive->clear();
        drvDrive->addItem(root.isEmpty() ? folder.section('/', 0, 0) : root);
        if (!root.isEmpty())
            dirFolders->addItem(root);
        for (const QString& part : folder.split('/', Qt::SkipEmptyParts))
            dirFolders->addItem(part);
        dirFolders->setCurrentRow(dirFolders->count() - 1);
        RefreshList();
    });
}

// The list is rebuilt from ListFiles for InitDir and Filter. Row -1 leaves nothing selected, so a
// name only reaches the box by a click.
void frmOpenDialog::RefreshList() {
    refreshing_ = true;
    File1->clear();
    for (const std::string& name : ListFiles(InitDir.toStdString(), Filter.toStdString()))
        File1->addItem(QString::fromStdString(name));
    File1->setCurrentRow(-1);
    refreshing_ = false;
}

// Nothing happens unless an item is both current and selected. The file is removed only if it is
// present and the user answers Yes. The name box is cleared and the list refreshed even when the
// user declines.
void frmOpenDialog::DeleteFile() {
    Trap(messages_, "frmOpenDialog.DeleteFile", [&] {
        QListWidgetItem* item = File1->currentItem();
        if (!item || !item->isSelected())
            return;
        const std::string name = item->text().toStdString();
        const fs::path path = fs::path(InitDir.toStdString()) / name;
        if (FileIsPresent(path.string()) && AttentionQuestion(this, DeleteQuestion(name)))
            fs::remove(path);
        txtFileName->clear();
        RefreshList();
    });
}

// On failure the message is shown and the box is cleared and focused. An exception also yields
// false through TrapOr. On success the checked name is kept for CmdOk_Click.
bool frmOpenDialog::ValidateFileName() {
    return TrapOr(messages_, "frmOpenDialog.ValidateFileName", false, [&] {
        const FileNameCheck check =
            dravik::ValidateFileName(txtFileName->text().toStdString(), Filter.toStdString());
        if (!check.Valid) {
            AttentionBox(this, check.Message, check.Icon);
            txtFileName->clear();
            txtFileName->setFocus();
            return false;
        }
        validatedName_ = check.Name;
        return true;
    });
}

void frmOpenDialog::CmdOk_Click() {
    const fs::path folder(InitDir.toStdString());
    if (DialogMode == 2) {
        if (!ValidateFileName())
            return;
        // The path is resolved within InitDir from the validated name, not from the raw text.
        const std::string path = MatchInFolder(folder, validatedName_).string();
        // Saving over a file throws its contents away for good, so the player says so first.
        if (FileIsPresent(path) &&
            !AskQuestion(this, "Attention",
                         BaseName(path) + " already exists.\r\nDo you want to replace it?",
                         false)) {
            txtFileName->setFocus();
            return;
        }
        FileName = QString::fromStdString(path);
    } else {
        // An empty path from OpenModePath means no matching file exists, so the dialog stays open
        // with the box cleared.
        const std::string typed = txtFileName->text().toStdString();
        const std::string path = OpenModePath(folder, typed);
        if (path.empty()) {
            AttentionBox(this, FileMissingMessage(typed), BoxIcon::Warning);
            txtFileName->clear();
            txtFileName->setFocus();
            return;
        }
        FileName = QString::fromStdString(path);
    }
    accept();
}

// Cancel, Esc and closing the window all come through here, so FileName is empty after any of
// them.
void frmOpenDialog::reject() {
    FileName.clear();
    QDialog::reject();
}

// The Delete key on the file list is consumed here and never reaches the list.
bool frmOpenDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == File1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteFile();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The exec result is not used. FileName alone tells the caller the outcome, and it is empty after
// a cancel.
std::string frmOpenDialog::Choose(Presenter& messages, QWidget* parent,
                                  const FileDialogRequest& request) {
    frmOpenDialog dialog(messages, parent);
    dialog.DialogMode = static_cast<std::int16_t>(request.DialogMode);
    dialog.InitDir = QString::fromStdString(request.InitDir);
    dialog.DialogTitle = QString::fromStdString(request.DialogTitle);
    dialog.Filter = QString::fromStdString(request.Filter);
    dialog.exec();
    return dialog.FileName.toStdString();
}

// parent_ is a QPointer, so if the parent widget has been destroyed the dialog opens with no
// parent.
std::string QtFileChooser::Choose(const FileDialogRequest& request) {
    return frmOpenDialog::Choose(messages_, parent_, request);
}

}  // namespace dravik
