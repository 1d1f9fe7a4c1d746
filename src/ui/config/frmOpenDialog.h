#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <string>

#include "config/DataFiles.h"
#include "ports/Presenter.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace dravik {

// The plain message boxes of the dialogs, titled "Attention". CR LF in the text breaks lines.
void AttentionBox(QWidget* parent, const std::string& text, BoxIcon icon);
// A Yes/No question with the question icon; true for Yes.
bool AttentionQuestion(QWidget* parent, const std::string& text);

// The program's own file dialog: every data file is opened, saved and deleted through it, and
// the user stays in the folder the caller names (the Data folder).
class frmOpenDialog : public QDialog {
    Q_OBJECT

  public:
    // `messages` hears what goes wrong with a file.
    explicit frmOpenDialog(Presenter& messages, QWidget* parent = nullptr);

    // Set by the caller before exec(), read back after it.
    std::int16_t DialogMode = 1;  // 1 open (the file must exist), 2 save (the name is checked)
    QString InitDir;              // the folder shown
    QString DialogTitle;          // the window title, "Open House Rules"
    QString Filter;               // "*.HRL"; its last three characters are the extension
    QString FileName;             // out: the full path chosen, or empty when cancelled

    int exec() override;

    // Shows the dialog for one request; the full path chosen, or empty.
    static std::string Choose(Presenter& messages, QWidget* parent,
                              const FileDialogRequest& request);

    // Deletes the file selected in the list after asking; the list is refreshed either way.
    void DeleteFile();

    // The controls, for the window tests.
    QLineEdit* txtFileName = nullptr;
    QListWidget* File1 = nullptr;
    QListWidget* dirFolders = nullptr;
    QComboBox* drvDrive = nullptr;
    QLabel* lblFileTypes = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuDelete = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void FormLoad();
    void RefreshList();
    bool ValidateFileName();
    void CmdOk_Click();

    Presenter& messages_;
    std::string validatedName_;
    bool refreshing_ = false;
};

// The file-dialog port of the core, answered by frmOpenDialog over `parent`.
class QtFileChooser : public FileChooser {
  public:
    QtFileChooser(Presenter& messages, QWidget* parent) : messages_(messages), parent_(parent) {}
    std::string Choose(const FileDialogRequest& request) override;

  private:
    Presenter& messages_;
    QPointer<QWidget> parent_;
};

}  // namespace dravik
