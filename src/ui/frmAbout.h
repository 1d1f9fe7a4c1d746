#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace dravik {

// What the system can tell about itself, for the "System Info..." window.
QString SystemInfoText();

// The About box of the Help menu.
class frmAbout : public QDialog {
    Q_OBJECT

  public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    // Shows the system details; tests look at the window it opens.
    void StartSysInfo();
};

}  // namespace dravik
