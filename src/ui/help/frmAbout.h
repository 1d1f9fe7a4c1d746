#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>

class QLabel;
class QPushButton;

namespace dravik {

// What the system can tell about itself, for the "System Info..." window, with the folder the
// program keeps its settings and players in.
QString SystemInfoText(const std::filesystem::path& dataFolder);

// The About box of the Help menu.
class frmAbout : public QDialog {
    Q_OBJECT

  public:
    explicit frmAbout(std::filesystem::path dataFolder, QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    // Shows the system details; tests look at the window it opens.
    void StartSysInfo();

  private:
    std::filesystem::path dataFolder_;
};

}  // namespace dravik
