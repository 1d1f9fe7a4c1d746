/*
 * Builds the frame shared by the data-file dialogs: a large bold heading with the help picture at
 * its right, then the name label, the caller's body layout, and finally Open and Save as on the
 * left with OK and Cancel on the right. Every widget is parented to the dialog, and the returned
 * DataFilePage only points at them. Each button click passes through a wrapper that drops it while
 * the guard reports the guide busy.
 */
#include "ui/widgets/DataFilePage.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/HelpPicture.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {

namespace {

// Parenting to the dialog makes the dialog own the button, and the object name gives the button a
// fixed name to be found by.
QPushButton* Button(QDialog* dialog, const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(text), dialog);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

DataFilePage BuildDataFilePage(QDialog* dialog, const InputGuard& guard, Presenter& messages,
                               const QString& heading, const QString& openTip,
                               const QString& saveTip, QLayout* body,
                               const DataFileCommands& commands) {
    auto* title = new QLabel(heading, dialog);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);

    DataFilePage page;
    page.lblName = new QLabel(dialog);
    page.lblName->setObjectName("lblName");
    page.cmdOpen = Button(dialog, "Ope&n", "cmdOpen");
    page.cmdOpen->setToolTip(openTip);
    page.cmdSave = Button(dialog, "&Save as...", "cmdSave");
    page.cmdSave->setToolTip(saveTip);
    page.cmdOk = Button(dialog, "&OK", "cmdOk");
    // As the default button, OK is clicked when Enter is pressed in the dialog.
    page.cmdOk->setDefault(true);
    page.cmdCancel = Button(dialog, "&Cancel", "cmdCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(page.cmdOpen);
    buttons->addWidget(page.cmdSave);
    buttons->addStretch();
    buttons->addWidget(page.cmdOk);
    buttons->addWidget(page.cmdCancel);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(title);
    headingRow->addStretch();
    headingRow->addWidget(new HelpPicture(messages, dialog));
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(headingRow);
    layout->addWidget(page.lblName);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The dialog is held at the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Wraps a command so that a click does nothing while the guide is busy or when the command is
    // empty, which lets a caller leave Open or Save unset. The guard is read at click time, not
    // when the page is built.
    const auto unlessBusy = [&guard](const std::function<void()>& command) {
        return [&guard, command] {
            if (!guard.GuideBusy() && command)
                command();
        };
    };
    QObject::connect(page.cmdOk, &QPushButton::clicked, dialog, unlessBusy(commands.Ok));
    QObject::connect(page.cmdCancel, &QPushButton::clicked, dialog,
                     unlessBusy([dialog] { dialog->reject(); }));
    QObject::connect(page.cmdOpen, &QPushButton::clicked, dialog, unlessBusy(commands.Open));
    QObject::connect(page.cmdSave, &QPushButton::clicked, dialog, unlessBusy(commands.Save));
    return page;
}

}  // namespace dravik
