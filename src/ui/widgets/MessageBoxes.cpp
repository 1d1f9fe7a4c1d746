/*
 * Wraps QMessageBox in two modal calls that take the game's std::string texts, convert them to
 * QString with CRLF breaks turned into plain newlines, and block until the user closes the box.
 */
#include "ui/widgets/MessageBoxes.h"

#include <QMessageBox>

namespace dravik {

namespace {

QMessageBox::Icon IconOf(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Warning:
            return QMessageBox::Warning;
        case BoxIcon::Critical:
            return QMessageBox::Critical;
        case BoxIcon::Question:
            return QMessageBox::Question;
        case BoxIcon::Information:
            // Information falls through to the return after the switch, which also covers any
            // value outside the enum.
            break;
    }
    return QMessageBox::Information;
}

}  // namespace

QString BoxText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace("\r\n", "\n");
    return shown;
}

void ShowMessageBox(QWidget* parent, const std::string& title, const std::string& text,
                    BoxIcon icon) {
    QMessageBox box(IconOf(icon), QString::fromStdString(title), BoxText(text), QMessageBox::Ok,
                    parent);
    box.exec();
}

bool AskQuestion(QWidget* parent, const std::string& title, const std::string& text,
                 bool yesByDefault) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
    // Any result but Yes counts as No, including closing the box without pressing a button.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace dravik
