/*
 * Shows the strategy error log in an unwrapped text box, loaded once when the dialog is built.
 * Edits made in the box do not touch the log. Clear Log empties both the stored log, through
 * ClearErrorLog, and the box. OK accepts, and Run shows the dialog modally on the stack.
 */
#include "ui/training/frmErrorLog.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Game.h"
#include "training/ErrorLog.h"

namespace dravik {

frmErrorLog::frmErrorLog(Game& game, QWidget* parent) : QDialog(parent), game_(game) {
    setObjectName(QStringLiteral("frmErrorLog"));
    setWindowTitle(QStringLiteral("Dravik Error Log"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLog->setStyleSheet(QStringLiteral("color: rgb(0, 64, 0); background-color: white;"));
    QString text = QString::fromStdString(game_.Strategy().ErrorLogText());
    // Each CR LF line end becomes a single line break in the box.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtLog->setPlainText(text);
    txtLog->setMinimumSize(560, 320);

    cmdClear = new QPushButton(QStringLiteral("&Clear Log"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // As the default button, OK is pressed by Enter when focus is outside the text box.
    cmdOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtLog);
    layout->addLayout(buttons);

    // Clears the stored log and the box together, so the box never shows text that has already
    // been removed.
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        ClearErrorLog(game_);
        txtLog->clear();
    });
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
}

int frmErrorLog::Run(Game& game, QWidget* parent) {
    frmErrorLog window(game, parent);
    return window.exec();
}

}  // namespace dravik
