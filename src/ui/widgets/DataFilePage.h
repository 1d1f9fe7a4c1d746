#pragma once

#include <QString>
#include <functional>

class QDialog;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace dravik {

class InputGuard;
class Presenter;

// What every dialog that edits a data file shows around its own controls: a heading, the
// "Name: " line, "Ope&n" and "&Save as..." on the left and "&OK" and "&Cancel" on the right.
struct DataFilePage {
    QLabel* lblName = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdSave = nullptr;
};

// The dialog's own controls (`body`) go between the name line and the buttons. The four
// buttons do nothing while the guard says the guide speaks; Cancel closes the dialog. The help
// picture has `messages` explain the dialog.
struct DataFileCommands {
    std::function<void()> Ok, Open, Save;
};
DataFilePage BuildDataFilePage(QDialog* dialog, const InputGuard& guard, Presenter& messages,
                               const QString& heading, const QString& openTip,
                               const QString& saveTip, QLayout* body,
                               const DataFileCommands& commands);

}  // namespace dravik
